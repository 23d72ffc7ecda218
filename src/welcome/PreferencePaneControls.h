#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QMenu;
class QVBoxLayout;
class QWidget;

// Small building blocks shared by the simple preference panes: the pane's margins, headings
// and explanations, and pop-ups whose items carry integer codes kept in the user defaults.
namespace PreferencePaneControls {

// A vertical layout with the panes' standard margins on the view.
QVBoxLayout *paneLayout(QWidget *view);
QLabel *heading(const QString &text, QWidget *parent);
// Wrapped text in the secondary label colour.
QLabel *explanation(const QString &text, QWidget *parent);

// A pop-up with the menu's items (their tags as item data); the menu is deleted.
QComboBox *popUpFromMenu(QMenu *menu, QWidget *parent);
// Selects the item whose tag is the key's integer value (a value no item carries leaves the
// selection as it is; an unset key selects the fallback tag when one is given) and stores the
// tag of every item the user picks under the key.
void bindPopUpToIntegerDefault(QComboBox *popUp, const QString &key, int fallbackTag = -1);
// Selects the item with the tag; false (nothing changes) when no item carries it.
bool selectItemWithTag(QComboBox *popUp, int tag);

} // namespace PreferencePaneControls
