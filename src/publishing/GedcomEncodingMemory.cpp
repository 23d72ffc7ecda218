/*
 * Remembers in the user defaults which encoding was used for which GEDCOM file, as a list of path
 * and encoding pairs with the newest first. Writing keeps one entry per path and a limited length;
 * reading returns 0 when nothing usable is stored.
 */
#include "publishing/GedcomEncodingMemory.h"

#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomEncoding.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QVariantList>
#include <QVariantMap>

namespace {

const QString PathKey = QStringLiteral("path");
const QString EncodingKey = QStringLiteral("encoding");

QString normalizedPath(const QString &path)
{
    // Makes relative and absolute spellings of a path compare equal. The file need not exist, and
    // symbolic links are not resolved.
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

} // namespace

namespace GedcomEncodingMemory {

quint32 previouslyUsedEncodingForFile(const QString &gedcomFilePath)
{
    const QString path = normalizedPath(gedcomFilePath);
    if (path.isEmpty())
        return 0;
    const QVariantList entries =
        UserDefaults::standardUserDefaults().arrayForKey(EncodingsOfFilesKey);
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        if (map.value(PathKey).toString() == path) {
            const int encoding = map.value(EncodingKey).toInt();
            // A stored number that is not a supported encoding counts as not remembered.
            return GedcomEncoding::isSupported(encoding) ? quint32(encoding) : 0;
        }
    }
    return 0;
}

void rememberEncodingForFile(const QString &gedcomFilePath, quint32 encoding)
{
    const QString path = normalizedPath(gedcomFilePath);
    if (path.isEmpty() || !GedcomEncoding::isSupported(int(encoding)))
        return;
    // Files unpacked from a GEDZIP archive are gone after the import: keeping them would only
    // push real files out of the list.
    const QString temporary =
        QFileInfo(DatabasesManager::pathToArborloreTempFolder()).absoluteFilePath();
    // The added slash limits the match to files inside the folder: with "/tmp/a", the file
    // "/tmp/ab/x.ged" is still remembered.
    if (path.startsWith(temporary + u'/'))
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QVariantList entries = defaults.arrayForKey(EncodingsOfFilesKey);
    // Most recent first.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (entries.at(i).toMap().value(PathKey).toString() == path)
            entries.removeAt(i);
    entries.prepend(QVariantMap{{PathKey, path}, {EncodingKey, int(encoding)}});
    // The oldest entries are at the end, so they are dropped first.
    while (entries.size() > MaximumRememberedFiles)
        entries.removeLast();
    defaults.setObject(EncodingsOfFilesKey, entries);
}

} // namespace GedcomEncodingMemory
