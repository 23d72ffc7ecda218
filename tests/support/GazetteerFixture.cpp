/*
 * Produces a ready gazetteer database for tests by running the real packaging step and then
 * unpacking its zip as an installation would. Both helpers answer something truthy on failure, so
 * each failed step returns an empty path.
 */
#include "GazetteerFixture.h"

#include "TestSupport.h"

#include "core/database/ZipArchive.h"
#include "core/places/GazetteerBuilder.h"

#include <QDir>
#include <QFile>

QString GazetteerFixture::buildFixtureDatabase(const QString &folder)
{
    if (GazetteerBuilder::buildPackage(TestSupport::fixturePath(QStringLiteral("gazetteer")), folder, QStringLiteral("1.0")))
        return {};
    const QString unpacked = folder + QStringLiteral("/unpacked");
    QDir().mkpath(unpacked);
    // The zip's name is fixed here, so it has to match the one buildPackage writes into the
    // folder.
    if (ZipArchive::unzipToFolder(folder + QStringLiteral("/GeographicDatabase-1.zip"), unpacked))
        return {};
    const QString path = unpacked + QStringLiteral("/GeographicDatabase/") + GazetteerBuilder::DatabaseFileName;
    // Unpacking can succeed without the database being at this place, so the path is given out
    // once the file has been seen.
    return QFile::exists(path) ? path : QString();
}
