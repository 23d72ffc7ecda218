/*
 * Builds the functions that describe one control each of an options panel. A call such as checkbox
 * or popup creates no control; it captures its arguments, and the control with its translated
 * title is made when the returned function runs. Keys are captured as bare pointers, so they must
 * outlive that function, as string literals do.
 */
#include "ChartWriterOptionControls.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"

#include "core/reports/ReportPageFormat.h"
#include "platform/L10n.h"

namespace ChartWriterOptionControls {

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}
} // namespace

Maker checkbox(const char *titleKey)
{
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        return control;
    };
}

Maker number(const char *titleKey, double minimum, double maximum, double increment,
             int fractionDigits)
{
    return [=](const BaseConfiguration *) {
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        control->setMinimumRange(minimum);
        control->setMaximumRange(maximum);
        control->setIncrement(increment);
        control->setSupportedFractionDigits(fractionDigits);
        return control;
    };
}

Maker pageLength(const char *titleKey, double minimumPoints, double maximumPoints)
{
    // The user's unit is read on each run, not when the maker is built. Range and increment stay
    // in points: a step of 0.5 in a unit of 72 points gives an increment of 36.
    return [=](const BaseConfiguration *) {
        const ReportPageFormat::LengthUnit unit = ReportPageFormat::userLengthUnit();
        auto control = std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey).arg(unit.abbreviation));
        control->setMinimumRange(minimumPoints);
        control->setMaximumRange(maximumPoints);
        control->setIncrement(unit.step * unit.pointsPerUnit);
        control->setSupportedFractionDigits(unit.fractionDigits);
        control->setStoredUnitsPerShownUnit(unit.pointsPerUnit);
        return control;
    };
}

Maker popup(const char *titleKey, const QList<std::pair<int, const char *>> &items)
{
    // items is captured by copy because callers may pass a temporary list; the key pointers inside
    // it are still shared.
    return [titleKey, items](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> popupItems;
        for (const auto &[tag, key] : items) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(text(key));
            item.setTag(tag);
            popupItems.push_back(item);
        }
        control->setPopupItems(popupItems);
        return control;
    };
}

// These literals must equal the property names of the option sets, or the page counts would stay
// enabled with pagination off.
bool isPageCountProperty(const QString &propertyName)
{
    return propertyName == QLatin1String("pagesAcross")
           || propertyName == QLatin1String("pagesDown");
}

} // namespace ChartWriterOptionControls
