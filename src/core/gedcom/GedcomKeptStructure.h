#pragma once

#include "core/gedcom/GedcomNode.h"

#include <QString>

class BaseObject;

// A GEDCOM structure the model has no place for, kept as a note of its owner so that it is
// neither lost nor silently changed: the note's title names the tag ("GEDCOM REFN") and its
// text holds the structure's lines with levels counted from 0. The exporter writes such a note
// back as the structure it came from.
//
// Pointers inside the structure are kept as "@uid:<unique ID>@" of the object they named, so
// that the exporter can point at that object's record again.
namespace GedcomKeptStructure {

inline constexpr QStringView TitlePrefix = u"GEDCOM ";

QString noteTitle(const QString &tag);
QString noteText(const GedcomNode &node);
bool isKeptStructure(const BaseObject *note);
// The structure as a reader would like it in a plain note: "TAG value", substructures indented.
QString readableText(const GedcomNode &node);
// The structure of a kept note; false when the note is not one or its text is damaged.
bool structureOfNote(const BaseObject *note, GedcomNode *out);

} // namespace GedcomKeptStructure
