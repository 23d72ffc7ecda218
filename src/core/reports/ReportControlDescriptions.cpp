/*
 * Builds the functions that make the controls of an options panel. Each public function returns a
 * Maker, which creates a new control and fills in its title and settings when it is run, not when
 * the property is described. Most go through titled(), which sets the title and applies an
 * optional set-up step; action() builds its control itself because it needs the configuration.
 */
#include "ReportControlDescriptions.h"

#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

#include <QCoreApplication>

namespace ReportControlDescriptions {

namespace {
QString title(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreReports"));
}

// The Maker keeps the key as a bare pointer and reads it when run, so the key must outlive it;
// string literals do. The same holds for the keys given to popup() and action().
template <typename Control> Maker titled(const char *titleKey, std::function<void(Control &)> setUp = {})
{
    return [titleKey, setUp](const BaseConfiguration *) {
        auto control = std::make_shared<Control>();
        control->setTitle(title(titleKey));
        // Calling an empty std::function would throw, and the plain controls come without a set-up
        // step.
        if (setUp)
            setUp(*control);
        return control;
    };
}
} // namespace

Maker checkbox(const char *titleKey)
{
    return titled<CheckboxConfigurationUserInterfaceControlConfiguration>(titleKey);
}

Maker number(const char *titleKey, double minimum, double maximum, double increment)
{
    // The limits are captured by value because the step runs after number() has returned.
    return titled<NumberConfigurationUserInterfaceControlConfiguration>(
        titleKey, [=](NumberConfigurationUserInterfaceControlConfiguration &control) {
            control.setMinimumRange(minimum);
            control.setMaximumRange(maximum);
            control.setIncrement(increment);
        });
}

Maker color(const char *titleKey)
{
    return titled<ColorConfigurationUserInterfaceControlConfiguration>(titleKey);
}

Maker text(const char *titleKey)
{
    return titled<TextConfigurationUserInterfaceControlConfiguration>(titleKey);
}

Maker popup(const char *titleKey, const QList<const char *> &itemTitleKeys)
{
    return titled<PopupConfigurationUserInterfaceControlConfiguration>(
        titleKey, [itemTitleKeys](PopupConfigurationUserInterfaceControlConfiguration &control) {
            QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
            for (int i = 0; i < itemTitleKeys.size(); ++i) {
                PopupItemConfigurationUserInterfaceControlConfiguration item;
                item.setTitle(title(itemTitleKeys.at(i)));
                // The tag is the item's place in the list: three keys give 0, 1 and 2. Adding a
                // key in the middle shifts the tags behind it, and values already stored would
                // then mean other items.
                item.setTag(i);
                items.append(item);
            }
            control.setPopupItems(items);
        });
}

// Unlike the other makers, this one uses the configuration it is handed, since the button has to
// work on that object.
Maker action(const char *titleKey, const char *buttonTitleKey,
             std::function<void(BaseConfiguration *)> run)
{
    return [titleKey, buttonTitleKey, run](const BaseConfiguration *configuration) {
        auto control = std::make_shared<ActionsConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(title(titleKey));
        ActionItemConfigurationUserInterfaceControlConfiguration item;
        item.setTitle(title(buttonTitleKey));
        // The panel holds the configuration while it shows this button.
        auto *target = const_cast<BaseConfiguration *>(configuration);
        // The application object merely fills the place of the target; the action ignores the
        // object it is given and takes the configuration from its capture.
        item.setTarget(QCoreApplication::instance());
        // Captures the configuration as a raw pointer, so it must still exist when the button is
        // pressed. With no function or no configuration, the button does nothing.
        item.setAction([target, run](QObject *, ActionItemConfigurationUserInterfaceControlConfiguration::Sender) {
            if (run && target)
                run(target);
        });
        control->setActions({item});
        return control;
    };
}

} // namespace ReportControlDescriptions
