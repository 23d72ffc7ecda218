#pragma once

#include <QString>

// What the parts of the importer that read persons, families and their events share.
namespace GedcomImportSupport {

inline const QString PersonEventType = QStringLiteral("ConclusionPersonEventType");
inline const QString FamilyEventType = QStringLiteral("ConclusionFamilyEventType");
inline const QString PersonFactType = QStringLiteral("ConclusionPersonFactType");

// The conclusion type of an event or fact tag of the entity ("BIRT" of a person); empty when
// the tag is none.
QString eventIdentifier(const QString &entity, const QString &tag);

// text.simplified(), without making a copy where the text is simple already (no white space
// at its ends, none but single spaces within), as most names and places are.
QString simplifiedText(const QString &text);

} // namespace GedcomImportSupport
