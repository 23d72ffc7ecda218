#include "core/content/ContentDownloadManager.h"
#include "core/places/GazetteerBuilder.h"
#include "platform/UserDefaults.h"
#include "support/FakeHttpServer.h"
#include "support/StoredZip.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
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

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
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

    void cleanup()
    {
        m_manager.reset();
        UserDefaults::standardUserDefaults().removeObjectForKey(ContentDownloadManager::CatalogueURLKey);
    }

    // Serves the fixture's catalogue and package under /content/ and points the manager at it.
    void serveOverHttp(FakeHttpServer &server, const QByteArray &package = {})
    {
        QVERIFY(server.listen());
        const QString fileName = readCatalogueEntry(m_catalogue)[QStringLiteral("file")].toString();
        server.routes.insert("/content/catalogue.json",
                             {200, readFile(QDir(m_catalogue).filePath(QStringLiteral("catalogue.json")))});
        server.routes.insert("/content/" + fileName.toLatin1(),
                             {200, package.isNull() ? readFile(QDir(m_catalogue).filePath(fileName)) : package});
        UserDefaults::standardUserDefaults().setString(ContentDownloadManager::CatalogueURLKey,
                                                       server.baseUrl().toString() + QStringLiteral("content/catalogue.json"));
        m_manager->setLocalCatalogueFolder(m_dir.filePath(QStringLiteral("no-such-folder")));
        m_manager->requeryAndRevalidatePackagesIfNecessary();
        QVERIFY(!m_manager->anyValidPackageInformationUnavailableReason().isEmpty()); // while fetching
        QTRY_VERIFY(onlyDownload());
        QCOMPARE(m_manager->anyValidPackageInformationUnavailableReason(), QString());
    }

    // Starts the only download and expects it to fail with the code, leaving nothing behind.
    void downloadFails(int code)
    {
        Download *download = onlyDownload();
        QVERIFY(download);
        m_manager->startDownloadToLocalOfAvailableDownload(download);
        QTRY_VERIFY(!download->isCurrentlyDownloading());
        QCOMPARE(m_delegate.errors.size(), 1);
        QCOMPARE(m_delegate.errors[0].code(), code);
        QVERIFY(!m_delegate.errors[0].localizedDescription().isEmpty());
        QVERIFY(!download->isDownloadedAndAvailableLocally());
        QTRY_COMPARE(leftovers(m_content), QStringList());
    }

    QByteArray packagePath() const
    {
        return "/content/" + readCatalogueEntry(m_catalogue)[QStringLiteral("file")].toString().toLatin1();
    }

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
        downloadFails(code);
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

    void installsOverHttp()
    {
        FakeHttpServer server;
        serveOverHttp(server);
        Download *download = onlyDownload();
        QVERIFY(m_manager->canDownloadAvailableDownloadToLocal(download));
        m_manager->startDownloadToLocalOfAvailableDownload(download);
        QTRY_VERIFY(!download->isCurrentlyDownloading());
        QVERIFY2(m_delegate.errors.isEmpty(), qPrintable(m_delegate.errors.value(0).localizedDescription()));
        QVERIFY(download->isDownloadedAndAvailableLocally());
        QVERIFY(m_delegate.progress.contains(1.0));
        QVERIFY(QFile::exists(m_content + QStringLiteral("/GeographicDatabase/1/") + GazetteerBuilder::DatabaseFileName));
        QCOMPARE(leftovers(m_content), QStringList{QStringLiteral("GeographicDatabase")});
        QCOMPARE(server.requests.last().target, packagePath());
    }

    void failsOnBadServerAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("code");
        QTest::newRow("changed byte") << "byte" << int(ContentDownloadManager::ChecksumMismatch);
        QTest::newRow("longer than announced") << "longer" << int(ContentDownloadManager::SizeMismatch);
        QTest::newRow("longer, no length") << "longer-unannounced" << int(ContentDownloadManager::SizeMismatch);
        QTest::newRow("cut short") << "shorter" << int(ContentDownloadManager::SizeMismatch);
        QTest::newRow("not found") << "404" << int(ContentDownloadManager::ServerFailed);
        QTest::newRow("redirect") << "redirect" << int(ContentDownloadManager::ServerFailed);
    }

    void failsOnBadServerAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, code);
        FakeHttpServer server;
        serveOverHttp(server);
        FakeHttpServer::Route &route = server.routes[packagePath()];
        if (answer == QLatin1String("byte"))
            route.body[route.body.size() / 3] = char(route.body[route.body.size() / 3] ^ 1);
        else if (answer.startsWith(QLatin1String("longer"))) {
            route.body += QByteArray(100000, 'x');
            route.withLength = answer == QLatin1String("longer");
        } else if (answer == QLatin1String("shorter"))
            route.body.chop(10);
        else if (answer == QLatin1String("404"))
            route.status = 404;
        else {
            route.status = 302;
            route.headers = "Location: " + server.baseUrl().toEncoded() + "elsewhere.zip\r\n";
        }
        downloadFails(code);
        for (const FakeHttpServer::Request &request : std::as_const(server.requests))
            QVERIFY(request.target != "/elsewhere.zip"); // the redirect is not followed
    }

    void cancelOverHttpLeavesNothing()
    {
        FakeHttpServer server;
        serveOverHttp(server);
        server.routes[packagePath()].hangHalfway = true;
        Download *download = onlyDownload();
        bool sawHalf = false;
        m_delegate.onChange = [&](ContentDownloadManager *manager) {
            if (download->isCurrentlyDownloading() && download->downloadProgress() >= 0.4) {
                sawHalf = true;
                manager->cancelDownloadToLocalOfAvailableDownload(download);
            }
        };
        m_manager->startDownloadToLocalOfAvailableDownload(download);
        QTRY_VERIFY(sawHalf);
        QVERIFY(!download->isCurrentlyDownloading());
        m_delegate.onChange = {};
        QTRY_COMPARE(leftovers(m_content), QStringList());
        QVERIFY(m_delegate.errors.isEmpty());
    }

    void catalogueAddressRules_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("plain http to a name") << "http://downloads.example.org/catalogue.json" << "only https";
        QTest::newRow("user and password") << "https://user:secret@downloads.example.org/c.json" << "only https";
        QTest::newRow("file") << "file:///etc/catalogue.json" << "only https";
        QTest::newRow("nothing listening") << "http://127.0.0.1:9/catalogue.json" << "could not be fetched";
    }

    void catalogueAddressRules()
    {
        QFETCH(QString, address);
        QFETCH(QString, reasonPart);
        UserDefaults::standardUserDefaults().setString(ContentDownloadManager::CatalogueURLKey, address);
        m_manager->setLocalCatalogueFolder(m_catalogue); // present, but the address wins
        m_manager->requeryAndRevalidatePackagesIfNecessary();
        QTRY_VERIFY2(m_manager->anyValidPackageInformationUnavailableReason().contains(reasonPart),
                     qPrintable(m_manager->anyValidPackageInformationUnavailableReason()));
        QVERIFY(m_manager->packageInformationsForIdentifiers(std::nullopt).isEmpty());
        QVERIFY(!m_manager->anyValidPackageInformationUnavailableReason().contains(QLatin1String("secret")));
    }

    // A catalogue server that sends a byte now and then is never silent for long; the fetch
    // still ends at its deadline, or at once when cancelled, and says the list could not be had.
    void slowCatalogueEndsAtTheDeadlineOrACancel_data()
    {
        QTest::addColumn<int>("deadline");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("deadline") << 600 << false;
        QTest::newRow("cancel") << 60000 << true;
    }
    void slowCatalogueEndsAtTheDeadlineOrACancel()
    {
        QFETCH(int, deadline);
        QFETCH(bool, cancel);
        FakeHttpServer server;
        QVERIFY(server.listen());
        FakeHttpServer::Route route;
        route.body = readFile(QDir(m_catalogue).filePath(QStringLiteral("catalogue.json")));
        route.trickleMilliseconds = 40; // the whole list would take many seconds
        QVERIFY(route.body.size() * 40 > 10000);
        server.routes.insert("/content/catalogue.json", route);
        UserDefaults::standardUserDefaults().setString(ContentDownloadManager::CatalogueURLKey,
                                                       server.baseUrl().toString() + QStringLiteral("content/catalogue.json"));
        m_manager->setCatalogueDeadline(deadline);
        m_manager->setLocalCatalogueFolder(m_dir.filePath(QStringLiteral("no-such-folder")));
        QElapsedTimer timer;
        timer.start();
        m_manager->requeryAndRevalidatePackagesIfNecessary();
        QTRY_VERIFY(!server.requests.isEmpty());
        if (cancel)
            m_manager->cancelCatalogueRequery();
        QTRY_VERIFY_WITH_TIMEOUT(m_manager->anyValidPackageInformationUnavailableReason().contains(
                                     QLatin1String("could not be fetched")),
                                 5000);
        QVERIFY(timer.elapsed() >= (cancel ? 0 : deadline - 100));
        QVERIFY(m_manager->packageInformationsForIdentifiers(std::nullopt).isEmpty());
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

ALR_TEST_MAIN(TestContentDownloadManager)
#include "tst_contentdownloadmanager.moc"
