/*
 * Converts between version texts and the two supported versions.
 */
#include "core/gedcom/GedcomVersion.h"

namespace GedcomVersions {

GedcomVersion fromVersionText(const QString &text)
{
    // Only the first character after trimming decides: " 7.0" gives Gedcom70, while "5.5" and an
    // empty text give Gedcom551.
    return text.trimmed().startsWith(u'7') ? GedcomVersion::Gedcom70 : GedcomVersion::Gedcom551;
}

QString versionText(GedcomVersion version)
{
    return version == GedcomVersion::Gedcom70 ? QStringLiteral("7.0") : QStringLiteral("5.5.1");
}

QString displayName(GedcomVersion version)
{
    return QStringLiteral("GEDCOM ") + versionText(version);
}

QList<int> allAvailableVersionNumbers()
{
    return {int(GedcomVersion::Gedcom551), int(GedcomVersion::Gedcom70)};
}

} // namespace GedcomVersions
