#include "DatabaseFixtures.h"

#include "core/database/PackageMetadata.h"
#include "core/database/SQLiteFile.h"
#include "core/store/PackageFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest/QtTest>

namespace DatabaseFixtures {

QString makePackage(const QString &folder, const QString &name, int userVersion,
                    const QVariantMap &metadata)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".alrpkg");
    if (!QDir().mkpath(path + QStringLiteral("/Media")))
        qFatal("cannot make package");
    const Error error = SQLiteFile::createDatabase(path + QLatin1Char('/')
                                                       + PackageFormat::DatabaseFileName,
                                                   userVersion);
    if (error)
        qFatal("cannot make database: %s", qPrintable(error.localizedDescription()));
    QVariantMap values = metadata;
    if (!values.contains(PackageFormat::MetadataSchemaVersion))
        values.insert(PackageFormat::MetadataSchemaVersion, userVersion);
    if (PackageMetadata::writeToPackage(path, values))
        qFatal("cannot write metadata");
    return path;
}

QString makeLegacyFile(const QString &folder, const QString &fileName, int userVersion)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + fileName;
    if (SQLiteFile::createDatabase(path, userVersion))
        qFatal("cannot make legacy database");
    return path;
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList listing(const QString &folder)
{
    QStringList result;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QFile file(it.filePath());
        file.open(QIODevice::ReadOnly);
        const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
        result.append(QDir(folder).relativeFilePath(it.filePath()) + QLatin1Char(' ')
                      + QString::fromLatin1(hash.toHex()));
    }
    result.sort();
    return result;
}

} // namespace DatabaseFixtures
