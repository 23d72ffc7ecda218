#pragma once

#include <QStringView>

// One line of GEDCOM text split into its parts: level, optional xref, tag and optional value.
// The views point into the text that was parsed. Leading white space is allowed (some writers
// indent their files); the value is everything after the single space that follows the tag.
struct GedcomLine
{
    enum class Result {
        Ok,
        Blank,          // only white space
        NoLevel,        // does not start with a level number
        LevelTooLarge,  // a level above MaxLevel
        BadXref,        // "@" without a closing "@", or an empty xref
        BadTag,         // no tag, or a tag with characters other than letters, digits and "_"
    };

    static constexpr int MaxLevel = 99;

    int level = 0;
    QStringView xref;  // without the at-signs; empty when the line has none
    QStringView tag;
    QStringView value; // raw value, escapes not yet resolved
    bool hasValue = false;

    static Result parse(QStringView text, GedcomLine &line);

    // True when the value has something other than white space.
    bool hasVisibleValue() const;

    // A value of the form "@X@" that points at a record (not "@@…" and not "@#D…@" escapes).
    static bool isPointer(QStringView value);
};
