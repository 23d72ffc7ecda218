/*
 * Adds the target person, the choice of path and the blood line switch to the base chart options.
 * The path menu is made from the names the builder left in this configuration, and the tag of an
 * entry is the index by which the builder picks the path, so names and paths must keep the same
 * order.
 */
#include "RelationshipChartBuilderConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}
} // namespace

QList<ConfigurationPropertyDescription> RelationshipChartBuilderConfiguration::propertyDescriptions() const
{
    auto list = BasePersonBasedChartBuilderConfiguration::propertyDescriptions();
    // The menu lists the paths of the last build, numbered; before any, one empty entry.
    auto paths = [](const BaseConfiguration *configuration) {
        auto control = std::make_shared<PopupConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ChartBuilder_RelationPath"));
        // The names are read when the control is made, not when the options are described, so a
        // menu made after a build shows that build's paths.
        const auto *self = static_cast<const RelationshipChartBuilderConfiguration *>(configuration);
        QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
        const QStringList names = self ? self->currentPathsGeneratedByBuilder() : QStringList();
        for (int i = 0; i < names.size(); ++i) {
            PopupItemConfigurationUserInterfaceControlConfiguration item;
            // The label counts from 1, the tag from 0: the second path reads "2." and has tag 1.
            // The name is filled in last, so a percent sign in it is not taken for a place marker.
            item.setTitle(QStringLiteral("%1. %2").arg(i + 1).arg(names[i]));
            item.setTag(i);
            items.push_back(item);
        }
        if (items.isEmpty()) {
            PopupItemConfigurationUserInterfaceControlConfiguration none;
            none.setTitle(text("_ChartBuilder_RelationPath_None"));
            // The same as the option's default, so this entry stands for a valid index too.
            none.setTag(0);
            items.push_back(none);
        }
        control->setPopupItems(items);
        return control;
    };
    auto bloodlines = [](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text("_ChartBuilder_ShowOnlyBloodlines"));
        return control;
    };
    list.push_back({TargetPersonKey, QString()});
    list.push_back({SelectedRelationPathIndexKey, 0, paths});
    list.push_back({ShowOnlyBloodlinesKey, false, bloodlines});
    return list;
}
