/*
 * Describes the single theme option of a chart and resolves a stored choice to a theme identifier.
 * The option's control is built by a lambda handed over with the description, and each thumbnail
 * image comes from a further callback, so asking for the descriptions draws nothing by itself.
 */
#include "ChartCompositorConfiguration.h"

#include "ChartCompositorTheme.h"

#include "core/configuration/ThumbnailSelectionConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
constexpr int ThumbnailWidth = 150;
constexpr int ThumbnailHeight = 100;
} // namespace

QList<ConfigurationPropertyDescription> ChartCompositorConfiguration::propertyDescriptions() const
{
    auto themes = [](const BaseConfiguration *) {
        auto control = std::make_shared<ThumbnailSelectionConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(L10n::core(QStringLiteral("_ChartCompositor_Theme"), QStringLiteral("CoreCharts")));
        control->setThumbnailDisplayWidth(ThumbnailWidth);
        control->setThumbnailDisplayHeight(ThumbnailHeight);
        // Twice the thumbnail height with 40 added to each: 2 * (100 + 40) = 280.
        control->setThumbnailSelectionControlHeight(2 * (ThumbnailHeight + 40));
        QList<ThumbnailItemConfigurationUserInterfaceControlConfiguration> items;
        for (const ChartCompositorTheme &theme : ChartCompositorTheme::allThemes()) {
            ThumbnailItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(theme.localizedName());
            item.setRepresentedObject(theme.identifier());
            // The image callback can run long after this loop, when theme is gone, so it captures
            // the identifier by value and looks the theme up again.
            const QString identifier = theme.identifier();
            // Drawn when the grid first shows the item.
            item.setGeneratePlatformImageCallback(
                [identifier](ThumbnailItemConfigurationUserInterfaceControlConfiguration::ImageCompletion done) {
                    done(ChartCompositorTheme::themeWithIdentifier(identifier).thumbnailImage(
                        QSize(ThumbnailWidth, ThumbnailHeight)));
                });
            items << item;
        }
        control->setThumbnailItems(items);
        return control;
    };
    return {{ThemeKey, ChartCompositorTheme::ClassicIdentifier, themes}};
}

QString ChartCompositorConfiguration::themeIdentifierOfConfiguration(const BaseConfiguration *configuration)
{
    // The stored text is not returned directly: it passes through the theme lookup first, so
    // callers get the identifier of the theme that lookup really picks.
    const QString identifier = configuration ? configuration->value(ThemeKey).toString() : QString();
    return ChartCompositorTheme::themeWithIdentifier(identifier).identifier();
}
