#pragma once

// Makes the merge sheets available by class name ("MergeDatabasesSheet",
// "MergeDuplicateEntriesSheet"), which enables the menu's merge commands and the duplicate
// searches of the edit panes and lists. Safe to call more than once.
namespace MergeSheetRegistrations {
void registerSheets();
}
