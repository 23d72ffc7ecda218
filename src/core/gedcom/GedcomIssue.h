#pragma once

#include <QString>

// One problem found while reading a GEDCOM file. Reading goes on after every issue; an issue
// says what was found where and what the reader did about it.
struct GedcomIssue
{
    enum class Kind {
        // Lines
        InvalidLine,          // not "level [xref] tag [value]"; kept as text of the line before
        LevelOutOfRange,      // a level above 99
        LevelJump,            // a level more than one below its parent; attached to the parent
        LineBeforeFirstRecord,
        LineTooLong,          // over 255 characters (GEDCOM 5.5.1)
        OrphanContinuation,   // CONC/CONT at level 0 or after the value's children
        // File
        EmptyFile,
        MissingHeader,
        MissingTrailer,       // the file ends without "0 TRLR": perhaps truncated
        DataAfterTrailer,
        // Characters
        EncodingMissing,      // no HEAD.CHAR although the file has non-ASCII bytes
        EncodingUnknown,      // a HEAD.CHAR this reader does not know
        EncodingContradicted, // the bytes do not fit the declared HEAD.CHAR
        UndecodableBytes,     // bytes invalid in the encoding used, shown as U+FFFD
        ControlCharacters,    // NUL and other control characters, removed from the line
        // Content (found by the importer and the analyser)
        UnknownTag,
        MisplacedTag,
        BrokenPointer,
        DuplicateXref,
        InvalidDate,
        MissingMediaFile,
        UnsafeMediaPath,      // a media path that leaves its folder; the file is not read
        CyclicAncestry,       // a person who is their own ancestor
        ForeignRecord,        // a pointer to a record of another kind
        StandardTagKept,      // a standard structure the model has no place for, kept as a note
        RepeatedValue,        // a second value where one is allowed; the first is used
        ConflictingValue,     // a value that contradicts another of the same structure
        MovedStructure,       // a structure attached to the owner of the one it was under
        EmptyStructure,       // a structure without value or substructures; left out
        NoRecords,            // a file with a header (and submitter) but no records
    };

    Kind kind = Kind::InvalidLine;
    int lineNumber = 0; // 0 when the issue is about the whole file
    QString tag;        // the tag concerned, where there is one
    QString detail;     // the text found (shortened), or a few words about it

    // English sentence describing the issue, for reports.
    QString description() const;
    static QString kindName(Kind kind);
};
