#pragma once

#include <QList>
#include <QString>

// The GEDCOM versions this program reads and writes. The numbers are those kept in the export
// options.
enum class GedcomVersion { Gedcom551 = 0, Gedcom70 = 1 };

namespace GedcomVersions {

// The version a HEAD.GEDC.VERS value stands for; 5.5.1 for anything before 7.
GedcomVersion fromVersionText(const QString &text);
// The value written to HEAD.GEDC.VERS.
QString versionText(GedcomVersion version);
QString displayName(GedcomVersion version);
QList<int> allAvailableVersionNumbers();

} // namespace GedcomVersions
