#pragma once

#include <QtGlobal>

// The place of one object in a sectioned list: the section's index and the object's index in it.
struct SectionedListIndexPath
{
    int sectionIndex = -1;
    int rowIndex = -1;

    int section() const { return sectionIndex; }
    int row() const { return rowIndex; }
    bool isValid() const { return sectionIndex >= 0 && rowIndex >= 0; }
    friend bool operator==(const SectionedListIndexPath &a, const SectionedListIndexPath &b)
    {
        return a.sectionIndex == b.sectionIndex && a.rowIndex == b.rowIndex;
    }
};
