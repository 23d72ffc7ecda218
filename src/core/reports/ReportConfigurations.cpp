/*
 * Implements the option sets for a report's theme, text style and page style, and registers their
 * classes. Each set describes its properties with a default and the control that edits it. Colours
 * are held as QColor in memory but stored as text, so the sets with a colour convert that one
 * property on the way to and from the store. Typed readers such as accentColor() and values() turn
 * the properties into what the report uses.
 */
#include "ReportConfigurations.h"

#include "ReportControlDescriptions.h"

#include "core/configuration/ConfigurationController.h"

#include "platform/NotificationCenter.h"

#include <QColor>

namespace {

// Writes the alpha too: opaque white becomes "#ffffffff". colorFromStore() reads the same form
// back.
QVariant colorForStore(const QVariant &value)
{
    return value.value<QColor>().name(QColor::HexArgb);
}

// Missing or unreadable text gives an invalid QColor, and the fallback takes its place, so a
// colour read from the store is valid as long as the fallback is.
QVariant colorFromStore(const QVariant &stored, const QColor &fallback)
{
    const QColor color(stored.toString());
    return QVariant::fromValue(color.isValid() ? color : fallback);
}

} // namespace

QList<ConfigurationPropertyDescription> ReportNodesCompositorConfiguration::propertyDescriptions() const
{
    // The same colour is the fallback in valueFromStore(); change both, or an unreadable stored
    // value would give another colour than the default.
    return {{AccentColorKey, QVariant::fromValue(QColor(0x2a, 0x5d, 0x8f)),
             ReportControlDescriptions::color("_ReportTheme_AccentColor")}};
}

QColor ReportNodesCompositorConfiguration::accentColor() const
{
    return value(AccentColorKey).value<QColor>();
}

QVariant ReportNodesCompositorConfiguration::valueForStore(const QString &name,
                                                           const QVariant &value) const
{
    return name == AccentColorKey ? colorForStore(value) : value;
}

QVariant ReportNodesCompositorConfiguration::valueFromStore(const QString &name,
                                                            const QVariant &stored) const
{
    return name == AccentColorKey ? colorFromStore(stored, QColor(0x2a, 0x5d, 0x8f)) : stored;
}

QList<ConfigurationPropertyDescription> ReportStylerConfiguration::propertyDescriptions() const
{
    // ReportCreator::runRebuild() bounds the size to the same 6 to 36 once more, so a new range
    // has to be entered there too.
    return {{FontFamilyKey, QStringLiteral("Sans Serif"),
             ReportControlDescriptions::text("_ReportStyle_FontFamily")},
            {FontSizeKey, 10.0, ReportControlDescriptions::number("_ReportStyle_FontSize", 6, 36, 1)}};
}

QList<ConfigurationPropertyDescription>
ReportPageBackgroundRendererConfiguration::propertyDescriptions() const
{
    using namespace ReportControlDescriptions;
    // An entry for a button, not for a value, hence the empty default. The cast holds because this
    // description belongs to this class and is run on its own configuration.
    return {{PageSetupActionKey, QVariant(),
             action("_ReportPageStyle_PageSetup", "_ReportPageStyle_PageSetupButton",
                    [](BaseConfiguration *configuration) {
                        static_cast<ReportPageBackgroundRendererConfiguration *>(configuration)
                            ->openPageSetup();
                    })},
            {BackgroundColorKey, QVariant::fromValue(QColor(Qt::white)), color("_ReportPageStyle_Background")},
            {DrawsBorderKey, false, checkbox("_ReportPageStyle_DrawsBorder")},
            {HeaderTextKey, QString(), text("_ReportPageStyle_HeaderText")},
            {ShowsPageNumbersKey, true, checkbox("_ReportPageStyle_ShowsPageNumbers")},
            {ExtraMarginKey, 0.0, number("_ReportPageStyle_ExtraMargin", 0, 144, 6)}};
}

ReportPageBackgroundRendererValues ReportPageBackgroundRendererConfiguration::values() const
{
    ReportPageBackgroundRendererValues v;
    v.backgroundColor = value(BackgroundColorKey).value<QColor>();
    v.drawsBorder = value(DrawsBorderKey).toBool();
    v.headerText = value(HeaderTextKey).toString();
    v.showsPageNumbers = value(ShowsPageNumbersKey).toBool();
    // Bounded to the range of the control, since a value need not have come through it: 200 gives
    // 144, and -5 gives 0.
    v.extraMargin = qBound(0.0, value(ExtraMarginKey).toDouble(), 144.0);
    return v;
}

void ReportPageBackgroundRendererConfiguration::openPageSetup()
{
    // Only announces the wish, with this object as the sender; opening the page setup is left to
    // whoever observes the notification.
    NotificationCenter::defaultCenter().postNotification(OpenPageSetupNotification, this);
}

QVariant ReportPageBackgroundRendererConfiguration::valueForStore(const QString &name,
                                                                  const QVariant &value) const
{
    return name == BackgroundColorKey ? colorForStore(value) : value;
}

QVariant ReportPageBackgroundRendererConfiguration::valueFromStore(const QString &name,
                                                                   const QVariant &stored) const
{
    // White is also the default in propertyDescriptions().
    return name == BackgroundColorKey ? colorFromStore(stored, Qt::white) : stored;
}

void registerReportConfigurationClasses()
{
    // Skips names already registered, so the function may be called again; both constructors of
    // ReportCreator do so.
    auto add = [](const QString &name, ConfigurationController::Factory factory) {
        if (!ConfigurationController::isConfigurationClassRegistered(name))
            ConfigurationController::registerConfigurationClass(name, std::move(factory));
    };
    add(ReportNodesCompositorConfiguration::ClassName,
        [] { return new ReportNodesCompositorConfiguration; });
    add(ReportStylerConfiguration::ClassName, [] { return new ReportStylerConfiguration; });
    add(ReportPageBackgroundRendererConfiguration::ClassName,
        [] { return new ReportPageBackgroundRendererConfiguration; });
}
