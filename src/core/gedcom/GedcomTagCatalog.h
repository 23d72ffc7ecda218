#pragma once

#include <QString>
#include <QStringView>

// What the standard (5.5.1 and 7.0) says about tags: which tags exist, and which may stand
// directly below each kind of record.
namespace GedcomTagCatalog {

bool isStandardTag(QStringView tag);
bool isExtensionTag(QStringView tag); // "_" tags
bool isRecordTag(QStringView tag);    // tags that may open a level-0 record
// Whether a standard tag may stand directly below a record of the given kind. Unknown record
// kinds accept everything.
bool isAllowedInRecord(QStringView recordTag, QStringView tag);
// Tags of event structures (BIRT, MARR, EVEN …).
bool isEventTag(QStringView tag);

// The media type of a file extension ("jpg" → "image/jpeg"; "application/octet-stream" when
// unknown) and the usual extension of a media type (empty when unknown).
QString mimeTypeForExtension(const QString &extension);
QString extensionForMimeType(const QString &mimeType);

} // namespace GedcomTagCatalog
