/*
 * Gives the target list its own localized header title, with the same height rule as the start
 * list, so both headers match, and registers the column class.
 */
#include "RelationshipChartPane_TargetPersonList.h"

#include "panes/PathPaneContainerController.h"

#include "platform/L10n.h"

QString RelationshipChartPane_TargetPersonList::subViewDisplayName() const
{
    return L10n::app(QStringLiteral("_RelationshipChartPane_TargetPersonListName"), QStringLiteral("ChartPanes"));
}

int RelationshipChartPane_TargetPersonList::headerTabHeight() const
{
    return PathPaneContainerController::navigationBarDefaultHeightWithoutAdditionalViews();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(RelationshipChartPane_TargetPersonList)
