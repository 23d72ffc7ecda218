/*
 * Turns an issue into English text for reports. The kind gives the fixed opening words, and the
 * line number, tag and detail follow when they are set. Nothing here changes the issue, so the
 * text can be built as often as needed.
 */
#include "core/gedcom/GedcomIssue.h"

QString GedcomIssue::kindName(Kind kind)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a kind that was added without its text.
    switch (kind) {
    case Kind::InvalidLine: return QStringLiteral("Invalid line");
    case Kind::LevelOutOfRange: return QStringLiteral("Level out of range");
    case Kind::LevelJump: return QStringLiteral("Level skipped");
    case Kind::LineBeforeFirstRecord: return QStringLiteral("Line before the first record");
    case Kind::LineTooLong: return QStringLiteral("Line too long");
    case Kind::OrphanContinuation: return QStringLiteral("Misplaced continuation line");
    case Kind::EmptyFile: return QStringLiteral("Empty file");
    case Kind::MissingHeader: return QStringLiteral("Missing header");
    case Kind::MissingTrailer: return QStringLiteral("Missing trailer");
    case Kind::DataAfterTrailer: return QStringLiteral("Data after the trailer");
    case Kind::EncodingMissing: return QStringLiteral("Character set not declared");
    case Kind::EncodingUnknown: return QStringLiteral("Unknown character set");
    case Kind::EncodingContradicted: return QStringLiteral("Character set does not match");
    case Kind::UndecodableBytes: return QStringLiteral("Unreadable characters");
    case Kind::ControlCharacters: return QStringLiteral("Control characters removed");
    case Kind::UnknownTag: return QStringLiteral("Unknown tag");
    case Kind::MisplacedTag: return QStringLiteral("Misplaced tag");
    case Kind::BrokenPointer: return QStringLiteral("Broken pointer");
    case Kind::DuplicateXref: return QStringLiteral("Duplicate identifier");
    case Kind::InvalidDate: return QStringLiteral("Unreadable date");
    case Kind::MissingMediaFile: return QStringLiteral("Missing media file");
    case Kind::UnsafeMediaPath: return QStringLiteral("Media path outside the media folder");
    case Kind::CyclicAncestry: return QStringLiteral("Person is their own ancestor");
    case Kind::ForeignRecord: return QStringLiteral("Pointer to a record of another kind");
    case Kind::StandardTagKept: return QStringLiteral("Standard tag kept as note");
    case Kind::RepeatedValue: return QStringLiteral("Repeated value kept as note");
    case Kind::ConflictingValue: return QStringLiteral("Conflicting value kept as note");
    case Kind::MovedStructure: return QStringLiteral("Structure moved to its owner");
    case Kind::EmptyStructure: return QStringLiteral("Empty structure left out");
    case Kind::NoRecords: return QStringLiteral("File holds no records");
    }
    // Reached for a value that matches none of the cases. The result is then an empty string, and
    // description() would start directly with the line number or tag.
    return QString();
}

QString GedcomIssue::description() const
{
    QString text = kindName(kind);
    if (lineNumber > 0)
        text += QStringLiteral(" (line %1)").arg(lineNumber);
    if (!tag.isEmpty())
        text += QStringLiteral(" ") + tag;
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text;
}
