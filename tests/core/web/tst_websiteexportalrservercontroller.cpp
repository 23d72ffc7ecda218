// The upload to the web-publishing service against a local fake of it: an answer that arrives
// while a delegate lets events through (as a progress window redrawing does) still ends the
// upload, and an answer that never comes ends it at the deadline with a clear error.

#include "core/database/ZipArchive.h"
#include "core/web/WebSiteExportALRServerController.h"
#include "core/web/WebSiteWriter.h"

#include "platform/L10n.h"
#include "support/FakePublishingService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QDirIterator>
#include <QTest>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

const QString TreeName = QStringLiteral("Ashgrove Family");

// Records how an upload ends. When told to, the first callback of the chosen kind after the
// upload has started runs the event loop until the service has answered, the way a progress
// window does while it redraws.
struct Recorder : WebSiteExportALRServerControllerDelegateProtocol
{
    enum class SpinIn { Nothing, InformativeText, Level };
    SpinIn spinIn = SpinIn::Nothing;
    std::function<bool()> answered;
    bool spun = false;
    bool answeredWhileSpinning = false;
    QStringList uploaded;
    QList<Error> errors;
    int ended = 0;

    void spinOnce()
    {
        if (spun || !answered)
            return;
        spun = true;
        answeredWhileSpinning = QTest::qWaitFor(answered, 20000);
        QTest::qWait(300);
    }
    void uploadDidReachProgressInformativeText(Controller *, const QString &informative) override
    {
        if (spinIn == SpinIn::InformativeText && informative == text("_ArborloreWeb_UploadingWebsite"))
            spinOnce();
    }
    void uploadDidReachLevel(Controller *, double) override
    {
        if (spinIn == SpinIn::Level)
            spinOnce();
    }
    void uploadedTree(Controller *, const QString &treeName) override
    {
        uploaded << treeName;
        ++ended;
    }
    void failed(const Error &error)
    {
        errors << error;
        ++ended;
    }
    void uploadFailedWithError(Controller *, const Error &error) override { failed(error); }
    void receivedServerError(Controller *, const Error &error) override { failed(error); }
    void receivedClientError(Controller *, const Error &error) override { failed(error); }
    void receivedUnknownError(Controller *, const Error &error) override { failed(error); }
    void receivedConnectionError(Controller *, const Error &error) override { failed(error); }
    void currentTaskCanceled(Controller *) override { failed(Error::userCancelled()); }
};

} // namespace

Q_DECLARE_METATYPE(Recorder::SpinIn)

class TestWebSiteExportALRServerController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePublishingService> m_service;
    QTemporaryDir m_folder;

    // A logged-in controller (the service knows its token) and an exported site to send.
    std::unique_ptr<WebSiteExportALRServerController> loggedInController()
    {
        m_service->tokens.insert(QStringLiteral("token-1"), QStringLiteral("ashgrove"));
        return std::make_unique<WebSiteExportALRServerController>(
            QVariantMap{{WebSiteExportALRServerController::TokenKey, QStringLiteral("token-1")},
                        {WebSiteExportALRServerController::UserKey, QStringLiteral("ashgrove")}});
    }
    QString exportedSite()
    {
        const QString site = QDir(m_folder.path()).filePath(QStringLiteral("site"));
        QDir().mkpath(site + QStringLiteral("/Data"));
        QFile index(site + QStringLiteral("/Data/index.html"));
        if (index.open(QIODevice::WriteOnly))
            index.write("<html><body>Ashgrove</body></html>");
        return site;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_folder.isValid());
        m_service = std::make_unique<FakePublishingService>();
        QVERIFY(m_service->listen());
        m_service->applySettings();
        m_service->addUser(QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"));
        FakePublishingService::Tree tree;
        tree.name = TreeName;
        m_service->addTree(QStringLiteral("ashgrove"), tree);
    }
    void cleanup()
    {
        FakePublishingService::clearSettings();
        m_service.reset();
    }

    // The service's answer arrives while a delegate's callback lets events through, before the
    // callback has returned: the upload still ends, once, with the tree uploaded.
    void anAnswerDuringACallbackEndsTheUpload_data()
    {
        QTest::addColumn<Recorder::SpinIn>("spinIn");
        QTest::newRow("no callback lets events through") << Recorder::SpinIn::Nothing;
        QTest::newRow("the informative text") << Recorder::SpinIn::InformativeText;
        QTest::newRow("the level") << Recorder::SpinIn::Level;
    }
    void anAnswerDuringACallbackEndsTheUpload()
    {
        QFETCH(Recorder::SpinIn, spinIn);
        auto controller = loggedInController();
        Recorder recorder;
        recorder.spinIn = spinIn;
        recorder.answered = [this] { return m_service->countOf("PUT /trees/" + TreeName.toUtf8()) == 1; };
        controller->addDelegate(&recorder);
        controller->uploadTree(TreeName, exportedSite(), {});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended > 0, 30000);
        QVERIFY2(recorder.errors.isEmpty(), qPrintable(recorder.errors.value(0).localizedDescription()));
        QCOMPARE(recorder.uploaded, QStringList{TreeName});
        QCOMPARE(recorder.answeredWhileSpinning, spinIn != Recorder::SpinIn::Nothing);
        QVERIFY(!m_service->trees[QStringLiteral("ashgrove")][TreeName].archive.isEmpty());
        QVERIFY(!controller->isBusy());
        QTest::qWait(200);
        QCOMPARE(recorder.ended, 1);
    }

    // The archive sent holds the web site without the marker that tells export folders.
    void theMarkerOfExportFoldersIsNotSent()
    {
        auto controller = loggedInController();
        Recorder recorder;
        controller->addDelegate(&recorder);
        const QString site = exportedSite();
        QFile marker(QDir(site).filePath(WebSiteWriter::MarkerFileName));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        controller->uploadTree(TreeName, site, {});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended > 0, 30000);
        QVERIFY2(recorder.errors.isEmpty(), qPrintable(recorder.errors.value(0).localizedDescription()));
        const QByteArray archive = m_service->trees[QStringLiteral("ashgrove")][TreeName].archive;
        QVERIFY(!archive.isEmpty());
        QTemporaryDir unpacked;
        const QString zip = QDir(unpacked.path()).filePath(QStringLiteral("sent.zip"));
        QFile file(zip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(archive);
        file.close();
        const QString target = QDir(unpacked.path()).filePath(QStringLiteral("sent"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(!ZipArchive::unzipToFolder(zip, target));
        QStringList files;
        QDirIterator it(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QFileInfo(it.next()).fileName();
        QVERIFY2(files.contains(QStringLiteral("index.html")), qPrintable(files.join(u',')));
        QVERIFY2(!files.contains(WebSiteWriter::MarkerFileName), qPrintable(files.join(u',')));
    }

    // A service that takes the upload and never answers holds it only until the deadline, which
    // ends it with an error that says so.
    void anUnansweredUploadEndsAtTheDeadline()
    {
        m_service->uploadDelayMilliseconds = 60000;
        auto controller = loggedInController();
        controller->setUploadTimeoutMilliseconds(1500);
        Recorder recorder;
        controller->addDelegate(&recorder);
        QElapsedTimer clock;
        clock.start();
        controller->uploadTree(TreeName, exportedSite(), {});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended > 0, 30000);
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_service->countOf("PUT /trees/" + TreeName.toUtf8()), 1);
        QCOMPARE(recorder.uploaded, QStringList());
        QCOMPARE(recorder.errors.size(), 1);
        const Error error = recorder.errors.first();
        QCOMPARE(error.code(), int(WebSiteExportALRServerController::ConnectionCode));
        QCOMPARE(error.localizedDescription(), text("_ArborloreWeb_TimedOut"));
        QVERIFY(!controller->isBusy());
    }
};

ALR_TEST_MAIN(TestWebSiteExportALRServerController)
#include "tst_websiteexportalrservercontroller.moc"
