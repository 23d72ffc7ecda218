#pragma once

// Makes the person-choosing, contacts-import, labels and repositories sheets available by class
// name (to the lists, editors, exports and slicing that open them) and to the menu commands, and
// gives the person chooser its person-context popover. Safe to call more than once.
namespace EntrySheetRegistrations {
void registerSheets();
}
