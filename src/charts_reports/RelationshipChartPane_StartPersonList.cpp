/*
 * Gives the start list its localized header title and makes the header as tall as the default
 * navigation bar without additional views, then registers the column class.
 */
#include "RelationshipChartPane_StartPersonList.h"

#include "panes/PathPaneContainerController.h"

#include "platform/L10n.h"

QString RelationshipChartPane_StartPersonList::subViewDisplayName() const
{
    return L10n::app(QStringLiteral("_RelationshipChartPane_StartPersonListName"), QStringLiteral("ChartPanes"));
}

int RelationshipChartPane_StartPersonList::headerTabHeight() const
{
    return PathPaneContainerController::navigationBarDefaultHeightWithoutAdditionalViews();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(RelationshipChartPane_StartPersonList)
