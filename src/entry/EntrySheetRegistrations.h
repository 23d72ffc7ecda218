#pragma once

// Makes the person-choosing and contacts-import sheets available by class name (to the lists,
// editors, exports and slicing that open them) and to the File menu's address-book command.
// Safe to call more than once.
namespace EntrySheetRegistrations {
void registerSheets();
}
