/*
 * Describes the options of the person charts and registers the configuration classes of the chart
 * code. Each propertyDescriptions starts from its parent class's list and appends to it, so shared
 * options come first and a new one in the base reaches every subclass. A description pairs a key
 * and a default with an optional maker, which builds the control when called and not when the list
 * is made. registerChartConfigurationClasses then ties each class name to a factory, so that
 * configurations can be created by name.
 */
#include "BasePersonBasedChartBuilderConfiguration.h"

#include "ChartCompositorConfiguration.h"
#include "ChartCompositorStyleConfiguration.h"
#include "FractalCircularTreeChartsBuilder.h"
#include "FractalFractalTreeChartsBuilder.h"
#include "FractalHTreeChartsBuilder.h"
#include "FractalHVTreeChartsBuilder.h"
#include "FractalSymmetricalTreeChartsBuilder.h"
#include "GenogramChartBuilderConfiguration.h"
#include "RelationshipChartBuilderConfiguration.h"
#include "SociogramChartBuilderConfiguration.h"
#include "DistributionChartBuilder.h"
#include "StatisticsChartBuilder.h"
#include "TimelineChartBuilder.h"
#include "ChartsBitmapCGContextViewerConfiguration.h"
#include "ChartsPDFCGContextViewerConfiguration.h"
#include "ChartCompositorObjectsContainerPrintInfo.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
// The key must be plain Latin-1; it is looked up in the "CoreCharts" strings.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}

// The maker keeps the bare pointer, not a copy of the text, so titleKey has to outlive it. String
// literals do; the buffer of a temporary string would not.
ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey)
{
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(titleKey));
        return control;
    };
}
} // namespace

// These defaults apply to every person chart, except that the orientation comes from the virtual
// defaultOrientation, which lets a subclass change it without repeating the list.
QList<ConfigurationPropertyDescription>
BasePersonBasedChartBuilderConfiguration::propertyDescriptions() const
{
    auto orientation = [](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ChartBuilder_Orientation"));
        PopupItemConfigurationUserInterfaceControlConfiguration across, down;
        across.setTitle(text("_ChartBuilder_Orientation_Horizontal"));
        // The tags are the enum values that gatherBuildInput compares the option with, so the
        // order of the items can change freely but the tags can't.
        across.setTag(HorizontalOrientation);
        down.setTitle(text("_ChartBuilder_Orientation_Vertical"));
        down.setTag(VerticalOrientation);
        control->setPopupItems({across, down});
        return control;
    };
    // The person has no control maker here, and its empty default makes gatherBuildInput take the
    // start person.
    return {{PersonKey, QString()},
            {OrientationKey, defaultOrientation(), orientation},
            {ShowDatesKey, true, checkbox("_ChartBuilder_ShowDates")},
            {ShowPlacesKey, true, checkbox("_ChartBuilder_ShowPlaces")},
            {ShowPhotosKey, false, checkbox("_ChartBuilder_ShowPhotos")}};
}

// Shared by the ancestor, descendant and hourglass options so that they offer the same range. Like
// checkbox, the returned maker holds on to the titleKey pointer, which must stay valid.
ConfigurationPropertyDescription
BasePersonBasedChartBuilderConfiguration::generationsProperty(const QString &name, int defaultValue,
                                                              const char *titleKey)
{
    return {name, defaultValue, [titleKey](const BaseConfiguration *) {
                auto control =
                    std::make_shared<NumberConfigurationUserInterfaceControlConfiguration>();
                control->setTitle(text(titleKey));
                control->setMinimumRange(1);
                // The same upper limit as the clamp in gatherBuildInput; raising it here alone
                // would offer numbers that the builder cuts back to 99.
                control->setMaximumRange(99);
                control->setIncrement(1);
                return control;
            }};
}

QList<ConfigurationPropertyDescription> AncestorChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedChartBuilderConfiguration::propertyDescriptions();
    // The default is 5 here but 4 for descendants, although both classes use the key
    // "generations".
    list.push_back(generationsProperty(GenerationsKey, 5, "_ChartBuilder_Generations"));
    return list;
}

QList<ConfigurationPropertyDescription>
DescendantChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedChartBuilderConfiguration::propertyDescriptions();
    list.push_back(generationsProperty(GenerationsKey, 4, "_ChartBuilder_Generations"));
    list.push_back({ShowSpousesKey, true, checkbox("_ChartBuilder_ShowSpouses")});
    return list;
}

// Two separate counts, one for each direction, replace the single "generations" option of the
// ancestor and descendant charts.
QList<ConfigurationPropertyDescription> HourglassChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedChartBuilderConfiguration::propertyDescriptions();
    list.push_back(
        generationsProperty(AncestorGenerationsKey, 4, "_ChartBuilder_AncestorGenerations"));
    list.push_back(
        generationsProperty(DescendantGenerationsKey, 3, "_ChartBuilder_DescendantGenerations"));
    return list;
}

// Builds on the hourglass list, so the tree chart gets both generation counts and their defaults,
// 4 up and 3 down, before its own two checkboxes.
QList<ConfigurationPropertyDescription> TreeChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = HourglassChartBuilderConfiguration::propertyDescriptions();
    list.push_back({ShowSpousesKey, true, checkbox("_ChartBuilder_ShowSpouses")});
    list.push_back({ShowSiblingsKey, true, checkbox("_ChartBuilder_ShowSiblings")});
    return list;
}

// Extends the ancestor list, so the fan chart also has "generations" with its default of 5.
QList<ConfigurationPropertyDescription> FanChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = AncestorChartBuilderConfiguration::propertyDescriptions();
    auto angle = [](const BaseConfiguration *) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ChartBuilder_FanAngle"));
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
        for (auto [degrees, key] : {std::pair{180, "_ChartBuilder_FanAngle_Half"},
                                    std::pair{270, "_ChartBuilder_FanAngle_ThreeQuarter"},
                                    std::pair{360, "_ChartBuilder_FanAngle_Full"}}) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            item.setTitle(text(key));
            // The tag is the angle itself in degrees, so whoever reads the option needs no table
            // to translate it.
            item.setTag(degrees);
            items.push_back(item);
        }
        control->setPopupItems(items);
        return control;
    };
    // The default has to be one of the tags above for the popup to have a matching item; 270 is
    // the three-quarter fan.
    list.push_back({FanAngleKey, 270, angle});
    return list;
}

// A class added to the charts needs a line here under the exact name its configurationClassName
// answers, or it can't be created by that name.
void registerChartConfigurationClasses()
{
    // Names already registered are skipped, so calling the function again does no harm and an
    // earlier registration keeps its factory.
    auto add = [](const QString &name, ConfigurationController::Factory factory) {
        if (!ConfigurationController::isConfigurationClassRegistered(name))
            ConfigurationController::registerConfigurationClass(name, std::move(factory));
    };
    add(AncestorChartBuilderConfiguration::ClassName,
        [] { return new AncestorChartBuilderConfiguration; });
    add(DescendantChartBuilderConfiguration::ClassName,
        [] { return new DescendantChartBuilderConfiguration; });
    add(HourglassChartBuilderConfiguration::ClassName,
        [] { return new HourglassChartBuilderConfiguration; });
    add(TreeChartBuilderConfiguration::ClassName, [] { return new TreeChartBuilderConfiguration; });
    // This class inherits all its options from the ancestor chart and needs its own entry only
    // because its name differs.
    add(DoubleAncestorChartBuilderConfiguration::ClassName,
        [] { return new DoubleAncestorChartBuilderConfiguration; });
    add(FanChartBuilderConfiguration::ClassName, [] { return new FanChartBuilderConfiguration; });
    add(RelationshipChartBuilderConfiguration::ClassName,
        [] { return new RelationshipChartBuilderConfiguration; });
    add(SociogramChartBuilderConfiguration::ClassName, [] { return new SociogramChartBuilderConfiguration; });
    add(GenogramChartBuilderConfiguration::ClassName, [] { return new GenogramChartBuilderConfiguration; });
    // The five fractal builders share one configuration class, told apart by the name handed to
    // its constructor.
    for (const QString &builder :
         {FractalHVTreeChartsBuilder::ClassName, FractalCircularTreeChartsBuilder::ClassName,
          FractalSymmetricalTreeChartsBuilder::ClassName, FractalFractalTreeChartsBuilder::ClassName,
          FractalHTreeChartsBuilder::ClassName}) {
        // Must be formed exactly as in BaseFractalTreeChartsBuilder::configurationClassName, since
        // that is the name a builder asks for.
        const QString name = builder + QStringLiteral("Configuration");
        // The name is captured by value because the factory lives on after this turn of the loop,
        // when the local is gone.
        add(name, [name] { return new FractalTreeChartsBuilderConfiguration(name); });
    }
    add(DistributionChartBuilderConfiguration::ClassName,
        [] { return new DistributionChartBuilderConfiguration; });
    add(StatisticsChartBuilderConfiguration::ClassName,
        [] { return new StatisticsChartBuilderConfiguration; });
    add(TimelineChartBuilderConfiguration::ClassName,
        [] { return new TimelineChartBuilderConfiguration; });
    add(ChartCompositorConfiguration::ClassName, [] { return new ChartCompositorConfiguration; });
    add(ChartCompositorStyleConfiguration::ClassName,
        [] { return new ChartCompositorStyleConfiguration; });
    add(ChartsBitmapCGContextViewerConfiguration::ClassName,
        [] { return new ChartsBitmapCGContextViewerConfiguration; });
    add(ChartsPDFCGContextViewerConfiguration::ClassName,
        [] { return new ChartsPDFCGContextViewerConfiguration; });
    add(ChartCompositorObjectsContainerPrintInfo::ClassName,
        [] { return new ChartCompositorObjectsContainerPrintInfo; });
}
