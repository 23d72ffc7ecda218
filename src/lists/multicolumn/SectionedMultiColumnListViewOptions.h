#pragma once

#include <QPointer>

class ConfigurationView;
class QWidget;
class SectionedMultiColumnListView;

// What the hosts of a multi-column list share for its options button: the list's view
// configuration in an options panel (kept by the host in panel and reused while it shows the
// same configuration), or the column menu for a list without one. A second click on the button
// only closes the open popover.
namespace SectionedMultiColumnListViewOptions {

void showOptionsOfListAttachedToView(SectionedMultiColumnListView *list, QWidget *button, int width,
                                     QPointer<ConfigurationView> &panel);

} // namespace SectionedMultiColumnListViewOptions
