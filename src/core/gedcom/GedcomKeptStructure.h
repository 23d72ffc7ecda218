#pragma once

#include "core/gedcom/GedcomNode.h"

#include <QString>
#include <QStringList>

class BaseObject;

// A GEDCOM structure the model has no place for, kept as a note of its owner so that it is
// neither lost nor silently changed: the note's title names the tag ("GEDCOM REFN") and its
// text holds the structure's lines with levels counted from 0. The exporter writes such a note
// back as the structure it came from.
//
// Pointers inside the structure are kept as "@uid:<unique ID>@" of the object they named, so
// that the exporter can point at that object's record again.
//
// A structure that stood below a line the model keeps in its own way (a name, a change date,
// a family link) is kept "in" that line: the kept text starts with a copy of the line (and of
// the lines above it, outermost first) and the title names those lines ("GEDCOM in FILE.FORM").
// The exporter puts the structure back below the line it writes for the same thing.
namespace GedcomKeptStructure {

inline constexpr QStringView TitlePrefix = u"GEDCOM ";

QString noteTitle(const QString &tag);
// The title of a structure kept in the lines of the path ("FILE.FORM").
QString anchoredNoteTitle(const QString &path);
QString noteText(const GedcomNode &node);
bool isKeptStructure(const BaseObject *note);
// The structure as a reader would like it in a plain note: "TAG value", substructures indented.
QString readableText(const GedcomNode &node);
// The structure of a kept note; false when the note is not one or its text is damaged.
// anchorDepth tells how many of the structure's first lines are copies of the lines it stood
// below (0: none, the structure itself).
bool structureOfNote(const BaseObject *note, GedcomNode *out, int *anchorDepth = nullptr);
// Whether structureOfNote() reads the text noteText(node) gives back as node itself (its tags,
// values and pointers) with anchorDepth lines of copies, so that a writer holding the node need
// not read its text back. False where the text reads back otherwise: a value that looks like a
// pointer, a pointer that does not, a CONT line of its own, a tag that is empty or holds a
// space, copied lines that do not each hold the next.
bool readsBackAsItIs(const GedcomNode &node, int anchorDepth);

// An extension structure the user let the importer keep as a plain note: the note's title is
// the tag ("_FSID") and its text the readable form of the structure (readableText). False when
// the note is no such note, its text no longer reads as one, or it holds pointers (which named
// records of the imported file).
bool structureOfExtensionNote(const BaseObject *note, GedcomNode *out);

// A shared note record of the file (SNOTE, or a NOTE record of 5.5.1) lives on as a copy in
// each owner that pointed at it, and as one note of the tree titled SharedNoteTitle: its text
// holds the record's lines (its text and substructures but the citations, which each copy has)
// and a "_COPY @uid:<unique ID>@" line per copy, so that the exporter can write the record once
// again and point at it from every copy that still says what the record said.
inline constexpr QStringView SharedNoteTitle = u"GEDCOM shared note";
inline constexpr QStringView SharedNoteTag = u"SNOTE";
inline constexpr QStringView SharedNoteCopyTag = u"_COPY";
bool isSharedNoteRecord(const BaseObject *note);
// The record (without its copy lines) and the unique IDs of its copies.
bool sharedNoteOfNote(const BaseObject *note, GedcomNode *out, QStringList *copies);

} // namespace GedcomKeptStructure
