#pragma once

#include <QString>
#include <QStringList>

// The media files a GEDCOM file links (its FILE lines), read before an import to decide whether
// the user must be asked where they are.
namespace GedcomMediaReferences {

// The FILE values of the file that name local files (web addresses are left out), as written.
QStringList linkedLocalFiles(const QString &gedcomPath);
// Those linked files that the import does not find beside the GEDCOM file: relative to its
// folder, or at an absolute path inside that folder.
QStringList filesMissingBesideGedcom(const QString &gedcomPath);

} // namespace GedcomMediaReferences
