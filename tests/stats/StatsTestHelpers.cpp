#include "StatsTestHelpers.h"

#include "stats/TovaneStats.h"
#include "stats/ZipFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

void TestStatsDelegate::updateStatisticValuesBeforeFinishedForStats(TovaneStats *stats)
{
    ++updates;
    if (onUpdate)
        onUpdate(stats);
}

namespace StatsTest {

QString statsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/Stats");
}

void resetFiles()
{
    QFile::remove(TovaneStats::configFilePath());
    QDir(statsFolder()).removeRecursively();
}

void writeConfig(const QString &id, bool collect, const QDateTime &created,
                 const QDateTime &asked, const QDateTime &sent)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("collect_stats"), collect);
    if (created.isValid())
        object.insert(QStringLiteral("created"), created.toUTC().toString(Qt::ISODateWithMs));
    if (asked.isValid())
        object.insert(QStringLiteral("asked"), asked.toUTC().toString(Qt::ISODateWithMs));
    if (sent.isValid())
        object.insert(QStringLiteral("sent"), sent.toUTC().toString(Qt::ISODateWithMs));
    const QString path = TovaneStats::configFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, QJsonDocument(object).toJson());
}

QJsonObject readConfig()
{
    return QJsonDocument::fromJson(readFile(TovaneStats::configFilePath())).object();
}

QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

QMap<QString, QByteArray> unzipBytes(const QByteArray &zipBytes)
{
    QMap<QString, QByteArray> entries;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.zip"));
    writeFile(path, zipBytes);
    ZipFile zip;
    if (zip.open(path, ZipFile::Mode::Unzip))
        return entries;
    for (const FileInZipInfo &info : zip.listFileInZipInfos()) {
        if (zip.locateFileInZip(info.name))
            entries.insert(info.name, zip.readCurrentFileData(1 << 24));
    }
    return entries;
}

} // namespace StatsTest
