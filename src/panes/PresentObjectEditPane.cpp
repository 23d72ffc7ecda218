/*
 * Builds an edit description for an object and hands it to the path container of the pane, giving
 * up before it closes any widget if either is missing.
 */
#include "panes/PresentObjectEditPane.h"

#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PathPaneContainerController.h"

bool presentObjectEditPane(BaseFunctionPaneController *pane, BaseObject *object, bool forceEditing)
{
    FunctionPaneDescriptionPtr description = object ? objectEditFunctionPaneDescription(object) : nullptr;
    PathPaneContainerController *container = pane ? pane->pathPaneContainerController() : nullptr;
    if (!description || !container)
        return false;
    // Set before the hand-over, so the container receives a description that already carries the
    // attribute.
    if (forceEditing)
        description->setAttribute(QStringLiteral("forceEnterEditingMode"), true);
    if (QWidget *content = pane->contentView())
        BaseFloatingWidget::closeCurrentWidgetsInWindow(content->window());
    container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
    return true;
}
