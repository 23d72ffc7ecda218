#pragma once

// Makes the merge sheet available by class name ("MergeDatabasesSheet"), which enables the
// menu's Merge Databases command. Safe to call more than once.
namespace MergeSheetRegistrations {
void registerSheets();
}
