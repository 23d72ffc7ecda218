/*
 * Click handling for a list's options button: a click that finds a popover open or just closed at
 * the button ends there; otherwise the list's configuration goes into a panel, or a column menu
 * pops up below the button.
 */
#include "SectionedMultiColumnListViewOptions.h"

#include "SectionedMultiColumnListView.h"

#include "configuration/ConfigurationView.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/configuration/BaseConfiguration.h"

#include <QMenu>

void SectionedMultiColumnListViewOptions::showOptionsOfListAttachedToView(
    SectionedMultiColumnListView *list, QWidget *button, int width,
    QPointer<ConfigurationView> &panel)
{
    if (!list || !button ||
        BaseFloatingWidget::
            closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(button))
        return;
    BaseConfiguration *configuration = list->viewConfiguration();
    if (!configuration) {
        QMenu *menu = list->newColumnOptionsMenu(button);
        ControlsMenuPresenter::popUpMenu(menu, QPoint(0, button->height()), button);
        menu->deleteLater();
        return;
    }
    const ConfigurationView::Objects objects{configuration};
    // The panel reference is the host's own QPointer, so a new panel is stored there, and one
    // destroyed meanwhile reads as null and is rebuilt.
    if (!panel)
        panel =
            new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    else
        panel->setConfigurationUserInterfaceObjectsToDisplay(objects);
    panel->showAsPopoverAttachedToView(button, BaseFloatingWidget::Edge::Bottom, width);
}
