#include "core/content/ContentDownloadManager.h"
#include "core/places/GazetteerBuilder.h"
#include "support/StoredZip.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Download = ContentDownloadManagerPackageInformationAvailableDownload;

struct RecordingDelegate : ContentDownloadManagerDelegate
{
    QVector<double> progress;
    QVector<Error> errors;
    int changes = 0;
    std::function<void(ContentDownloadManager *)> onChange;
    void contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *manager) override
    {
        ++changes;
        for (const auto &package : manager->packageInformationsForIdentifiers(std::nullopt))
            for (const auto &download : package->availableDownloads)
                if (download->isCurrentlyDownloading())
                    progress << download->downloadProgress();
        if (onChange)
            onChange(manager);
    }
    bool contentDownloadManagerWantsToDisplayError(ContentDownloadManager *, const Error &error) override
    {
        errors << error;
        return true;
    }
    QString majorVersionForContentDownloadPackageWithIdentifier(const QString &identifier) override
    {
        return identifier == QLatin1String("GeographicDatabase") ? QStringLiteral("1") : QString();
    }
};

QJsonObject readCatalogueEntry(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("catalogue.json")));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll())[QStringLiteral("packages")][0].toObject();
}

void writeCatalogueEntry(const QString &folder, const QJsonObject &entry)
{
    QFile file(QDir(folder).filePath(QStringLiteral("catalogue.json")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("packages"), QJsonArray{entry}}}).toJson());
}

// Replaces the package file and its catalogue entry (size and checksum made to match).
void replacePackage(const QString &folder, const QByteArray &data)
{
    QJsonObject entry = readCatalogueEntry(folder);
    QFile file(QDir(folder).filePath(entry[QStringLiteral("file")].toString()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    entry[QStringLiteral("size")] = double(data.size());
    entry[QStringLiteral("sha256")] = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    writeCatalogueEntry(folder, entry);
}

QStringList leftovers(const QString &contentFolder)
{
    QStringList found;
    for (const QFileInfo &info : QDir(contentFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        found << info.fileName();
    return found;
}

} // namespace

class TestContentDownloadManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_catalogue, m_content;
    std::unique_ptr<ContentDownloadManager> m_manager;
    RecordingDelegate m_delegate;

    Download *onlyDownload()
    {
        const auto packages = m_manager->packageInformationsForIdentifiers(QSet<QString>{QStringLiteral("GeographicDatabase")});
        return packages.size() == 1 && packages[0]->availableDownloads.size() == 1
                   ? packages[0]->availableDownloads[0].get()
                   : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_catalogue = m_dir.filePath(QStringLiteral("catalogue"));
        QVERIFY(!GazetteerBuilder::buildPackage(TestSupport::fixturePath(QStringLiteral("gazetteer")), m_catalogue, QStringLiteral("1.0")));
    }

    void init()
    {
        m_content = m_dir.filePath(QStringLiteral("content-") + QString::fromLatin1(QTest::currentTestFunction())
                                   + QString::fromLatin1(QTest::currentDataTag()));
        m_delegate = RecordingDelegate();
        m_manager = std::make_unique<ContentDownloadManager>();
        m_manager->setLocalCatalogueFolder(m_catalogue);
        m_manager->setContentFolder(m_content);
        m_manager->addDelegate(&m_delegate);
        m_manager->requeryAndRevalidatePackagesIfNecessary();
    }

    void cleanup() { m_manager.reset(); }

    void listsThePackage()
    {
        QCOMPARE(m_manager->anyValidPackageInformationUnavailableReason(), QString());
        const auto all = m_manager->packageInformationsForIdentifiers(std::nullopt);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0]->localizedTitle, QStringLiteral("Geographic Database"));
        QVERIFY(all[0]->localizedSubTitle.contains(QStringLiteral("GeoNames, CC BY 4.0")));
        Download *download = onlyDownload();
        QVERIFY(download);
        QVERIFY(!download->isDownloadedAndAvailableLocally());
        QVERIFY(m_manager->canDownloadAvailableDownloadToLocal(download));
        m_manager->requeryAndRevalidatePackagesIfNecessary();
        QCOMPARE(onlyDownload(), download); // the same objects across calls
        QVERIFY(m_manager->packageInformationsForIdentifiers(QSet<QString>{QStringLiteral("Other")}).isEmpty());
    }

    void installsFindsAgainAndDeletes()
    {
        Download *download = onlyDownload();
        m_manager->startDownloadToLocalOfAvailableDownload(download);
        QVERIFY(download->isCurrentlyDownloading());
        QTRY_VERIFY(!download->isCurrentlyDownloading());
        QVERIFY2(m_delegate.errors.isEmpty(), qPrintable(m_delegate.errors.value(0).localizedDescription()));
        QVERIFY(download->isDownloadedAndAvailableLocally());
        QVERIFY(m_delegate.progress.contains(-1));
        QVERIFY(m_delegate.progress.contains(1.0));
        const QString installed = m_content + QStringLiteral("/GeographicDatabase/1");
        QCOMPARE(m_manager->installedFolderForPackageWithIdentifier(QStringLiteral("GeographicDatabase")), installed);
        QVERIFY(QFile::exists(installed + QStringLiteral("/") + GazetteerBuilder::DatabaseFileName));
        QCOMPARE(leftovers(m_content), QStringList{QStringLiteral("GeographicDatabase")});

        // Found again by a new manager.
        ContentDownloadManager again;
        again.setLocalCatalogueFolder(m_catalogue);
        again.setContentFolder(m_content);
        again.requeryAndRevalidatePackagesIfNecessary();
        QVERIFY(again.packageInformationsForIdentifiers(std::nullopt)[0]->availableDownloads[0]->isDownloadedAndAvailableLocally());

        m_manager->deleteLocalAvailableDownload(download);
        QVERIFY(!download->isDownloadedAndAvailableLocally());
        QVERIFY(!QFile::exists(installed));
        QVERIFY(!m_manager->isPackageInstalled(QStringLiteral("GeographicDatabase")));
    }

    void cancelLeavesNothing()
    {
        Download *download = onlyDownload();
        m_delegate.onChange = [download](ContentDownloadManager *manager) {
            if (download->isCurrentlyDownloading() && download->downloadProgress() >= 0)
                manager->cancelDownloadToLocalOfAvailableDownload(download);
        };
        m_manager->startDownloadToLocalOfAvailableDownload(download);
        QTRY_VERIFY(!download->isCurrentlyDownloading());
        m_delegate.onChange = {};
        QTRY_COMPARE(leftovers(m_content), QStringList());
        QVERIFY(!download->isDownloadedAndAvailableLocally());
        QVERIFY(m_delegate.errors.isEmpty());
    }

    void failsOnDamagedPackages_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("code");
        QTest::newRow("changed byte") << "byte" << int(ContentDownloadManager::ChecksumMismatch);
        QTest::newRow("wrong size") << "size" << int(ContentDownloadManager::SizeMismatch);
        QTest::newRow("dot-dot entry") << "dotdot" << int(ContentDownloadManager::BadPackage);
        QTest::newRow("no manifest") << "manifest" << int(ContentDownloadManager::BadPackage);
    }

    void failsOnDamagedPackages()
    {
        QFETCH(QString, damage);
        QFETCH(int, code);
        QTemporaryDir copy;
        const QJsonObject entry = readCatalogueEntry(m_catalogue);
        const QString fileName = entry[QStringLiteral("file")].toString();
        QFile::copy(QDir(m_catalogue).filePath(fileName), copy.filePath(fileName));
        QFile::copy(QDir(m_catalogue).filePath(QStringLiteral("catalogue.json")), copy.filePath(QStringLiteral("catalogue.json")));
        if (damage == QLatin1String("byte")) {
            QFile file(copy.filePath(fileName));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray data = file.readAll();
            data[data.size() / 2] = char(data[data.size() / 2] ^ 1);
            file.seek(0);
            file.write(data);
        } else if (damage == QLatin1String("size")) {
            QJsonObject changed = entry;
            changed[QStringLiteral("size")] = entry[QStringLiteral("size")].toDouble() - 1;
            writeCatalogueEntry(copy.path(), changed);
        } else if (damage == QLatin1String("dotdot")) {
            replacePackage(copy.path(), storedZip({{"GeographicDatabase/manifest.json", "{}"}, {"../evil.txt", "x"}}));
        } else {
            replacePackage(copy.path(), storedZip({{"GeographicDatabase/gazetteer.sqlite", "x"}}));
        }
        m_manager->setLocalCatalogueFolder(copy.path());
        m_manager->requeryAndRevalidatePackagesIfNecessary();
        Download *download = onlyDownload();
        QVERIFY(download);
        m_manager->startDownloadToLocalOfAvailableDownload(download);
        QTRY_VERIFY(!download->isCurrentlyDownloading());
        QCOMPARE(m_delegate.errors.size(), 1);
        QCOMPARE(m_delegate.errors[0].code(), code);
        QVERIFY(!m_delegate.errors[0].localizedDescription().isEmpty());
        QVERIFY(!download->isDownloadedAndAvailableLocally());
        QCOMPARE(leftovers(m_content), QStringList());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("evil.txt"))));
    }

    void rejectsBadCatalogueEntries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("path as file") << "file" << QJsonValue(QStringLiteral("../GeographicDatabase-1.zip"));
        QTest::newRow("identifier with slash") << "identifier" << QJsonValue(QStringLiteral("a/b"));
        QTest::newRow("huge size") << "size" << QJsonValue(1e15);
        QTest::newRow("short checksum") << "sha256" << QJsonValue(QStringLiteral("abc"));
        QTest::newRow("other major version") << "majorVersion" << QJsonValue(QStringLiteral("2"));
    }

    void rejectsBadCatalogueEntries()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QTemporaryDir copy;
        QJsonObject entry = readCatalogueEntry(m_catalogue);
        entry[field] = value;
        writeCatalogueEntry(copy.path(), entry);
        m_manager->setLocalCatalogueFolder(copy.path());
        m_manager->requeryAndRevalidatePackagesIfNecessary();
        QVERIFY(m_manager->packageInformationsForIdentifiers(std::nullopt).isEmpty());
        QVERIFY(!m_manager->anyValidPackageInformationUnavailableReason().isEmpty());
    }

    void removesWhatABrokenOffDownloadLeft()
    {
        QDir().mkpath(m_content + QStringLiteral("/.incoming-1234/unpacked"));
        ContentDownloadManager again;
        again.setLocalCatalogueFolder(m_catalogue);
        again.setContentFolder(m_content);
        again.requeryAndRevalidatePackagesIfNecessary();
        QCOMPARE(leftovers(m_content), QStringList());
    }

    void removedDelegateIsNotCalled()
    {
        RecordingDelegate other;
        m_manager->addDelegate(&other);
        m_manager->removeDelegate(&other);
        m_manager->requeryAndRevalidatePackagesIfNecessary();
        QCOMPARE(other.changes, 0);
        QVERIFY(m_delegate.changes > 0);
    }
};

QTEST_GUILESS_MAIN(TestContentDownloadManager)
#include "tst_contentdownloadmanager.moc"
