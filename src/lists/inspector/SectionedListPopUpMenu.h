#pragma once

class QAction;
class QMenu;
class QWidget;

// Pops a bar's menu up so that its marked item lies over the bar's label, centred on it.
namespace SectionedListPopUpMenu {
void popUpMenuPositioningItem(QMenu *menu, QAction *item, QWidget *label);
}
