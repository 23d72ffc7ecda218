#include "support/TestSupport.h"

#include "PublishSheetsTestSupport.h"

#include "app/MainWindow.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedWebsite.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/FTPUploadController.h"
#include "core/web/KeychainManager.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteConfiguration.h"
#include "core/web/WebSiteExportController.h"
#include "core/web/WebSiteWriter.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ProgressWindow.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "publishing/FTPWebSiteExportPublishSheet.h"
#include "publishing/WebSiteExportEditWebSitePane.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

using namespace PublishSheetsTestSupport;

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

} // namespace

// The FTP sheet of the web site editor, driven as the user does against a local FTP server:
// typing the form, uploading, cancelling, retrying and trusting a certificate.
class TestFTPPublishSheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_certificates;

    FTPWebSiteExportPublishSheet *openFtpSheet(PublishWindow &w)
    {
        WebSiteExportEditWebSitePane *editor = w.openEditor();
        if (!editor)
            return nullptr;
        return dynamic_cast<FTPWebSiteExportPublishSheet *>(
            w.choosePublishItem(editor, text("_WebSiteExport_UploadToFTPMenuItem")));
    }

    // Types the form as the user does.
    static void fillForm(FTPWebSiteExportPublishSheet *sheet, const FtpTestServer &server, const QString &path, bool tls)
    {
        retype(sheet->serverTextField(), QStringLiteral("127.0.0.1"));
        retype(sheet->portTextField(), QString::number(server.port()));
        retype(sheet->pathTextField(), path);
        retype(sheet->userTextField(), FtpTestServer::user());
        retype(sheet->passwordSecureTextField(), FtpTestServer::password());
        if (sheet->useTLSCheckBox()->isChecked() != tls)
            click(sheet->useTLSCheckBox());
    }

    static bool uploadFinished()
    {
        QMessageBox *box = waitForAlert(text("_FTPWebSiteExportPublish_UploadFinishedTitle"), 90000);
        if (!box)
            return false;
        const bool durationShown =
            QRegularExpression(QStringLiteral("in \\d\\d:\\d\\d:\\d\\d\\.$")).match(box->informativeText()).hasMatch();
        if (!durationShown)
            qWarning() << "finished:" << box->informativeText();
        return answerAlert(commonText("_Common_OKButton")) && durationShown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Q_INIT_RESOURCE(arborlore_sample_tree);
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
    }
    void cleanup()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                box->done(0);
        settle();
    }

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("url");
        QTest::newRow("host") << "ftp.example.com" << "" << "ftp://ftp.example.com";
        QTest::newRow("scheme kept") << "ftp://ftp.example.com" << "" << "ftp://ftp.example.com";
        QTest::newRow("port 0") << "ftp.example.com" << "0" << "ftp://ftp.example.com";
        QTest::newRow("port 2121") << "ftp.example.com" << "2121" << "ftp://ftp.example.com:2121";
        QTest::newRow("address") << "127.0.0.1" << "21" << "ftp://127.0.0.1:21";
        QTest::newRow("spaces") << "  ftp.example.com " << "" << "ftp://ftp.example.com";
        QTest::newRow("user and password") << "ftp://u:p@ftp.example.com" << "" << "";
        QTest::newRow("user") << "u@ftp.example.com" << "" << "";
        QTest::newRow("path") << "ftp.example.com/www" << "" << "";
        QTest::newRow("query") << "ftp.example.com?x=1" << "" << "";
        QTest::newRow("other scheme") << "http://ftp.example.com" << "" << "";
        QTest::newRow("empty") << "" << "21" << "";
        QTest::newRow("port too large") << "ftp.example.com" << "70000" << "";
    }
    void serverAddresses()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, url);
        Error error;
        const QUrl made = FTPUploadController::serverURLFromText(server, port, &error);
        QCOMPARE(made.toString(), url);
        QCOMPARE(error.isNull(), !url.isEmpty());
    }

    void durations_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0.0 << "00:00:00";
        QTest::newRow("83 s") << 83.2 << "00:01:23";
        QTest::newRow("hours") << 3.0 * 3600 + 7 * 60 + 9 << "03:07:09";
    }
    void durations()
    {
        QFETCH(double, seconds);
        QFETCH(QString, shown);
        QCOMPARE(FTPWebSiteExportPublishSheet::durationText(seconds), shown);
    }

    // A refused address is said before anything is exported; a plain upload then puts every
    // file of the site below the path with the same bytes, and the temporary folder goes.
    void aPlainUploadPutsEveryFileUnderThePath()
    {
        FtpTestServer server;
        QVERIFY(server.start());
        PublishWindow w;
        FTPWebSiteExportPublishSheet *sheet = openFtpSheet(w);
        QVERIFY(sheet);
        // A new site uploads over TLS; without it a warning shows.
        QVERIFY(sheet->useTLSCheckBox()->isChecked());
        QVERIFY(!sheet->tlsWarningLabel()->isVisible());
        fillForm(sheet, server, QStringLiteral("family/site"), false);
        QVERIFY(sheet->tlsWarningLabel()->isVisible());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("ftp-sheet-without-tls"));

        retype(sheet->serverTextField(), QStringLiteral("ftp://publisher:s3cret@127.0.0.1"));
        click(sheet->uploadButton());
        QVERIFY(waitForAlert(text("_FTPUpload_InvalidServer").arg(QStringLiteral("ftp://publisher:s3cret@127.0.0.1")), 5000));
        QVERIFY(!sheet->progressWindow());
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        QVERIFY(sheet->uploadButton()->isEnabled());

        retype(sheet->serverTextField(), QStringLiteral("127.0.0.1"));
        click(sheet->uploadButton());
        QVERIFY(!sheet->serverTextField()->isEnabled());
        QVERIFY(uploadFinished());
        QVERIFY(!w.openSheet());
        QCOMPARE(leftOverExportFolders(), QStringList());

        QTemporaryDir reference;
        const QString expected = referenceExportOf(w, reference);
        QVERIFY(!expected.isEmpty());
        const QString uploaded = QDir(server.home()).filePath(QStringLiteral("family/site"));
        QVERIFY(QFile::exists(QDir(uploaded).filePath(QStringLiteral("index.html"))));
        QCOMPARE(differingFiles(uploaded, expected), QStringList());
    }

    // Unticking TLS shows the warning below the fields: the sheet grows by it, and shrinks back
    // when TLS is ticked again.
    void theTlsWarningMakesRoomAndGivesItBack()
    {
        PublishWindow w;
        FTPWebSiteExportPublishSheet *sheet = openFtpSheet(w);
        QVERIFY(sheet);
        QVERIFY(sheet->useTLSCheckBox()->isChecked());
        settle();
        const int height = sheet->sheet()->height();
        const QList<QLineEdit *> fields = {sheet->serverTextField(), sheet->portTextField(),
                                           sheet->pathTextField(), sheet->userTextField(),
                                           sheet->passwordSecureTextField()};
        const auto fieldsKeepTheirHeight = [&] {
            for (QLineEdit *field : fields)
                if (field->height() < field->sizeHint().height())
                    return false;
            return true;
        };
        QVERIFY(fieldsKeepTheirHeight());
        for (int round = 0; round < 2; ++round) {
            click(sheet->useTLSCheckBox());
            QTRY_VERIFY(sheet->tlsWarningLabel()->isVisible());
            settle();
            QVERIFY(fieldsKeepTheirHeight());
            QVERIFY(sheet->sheet()->height() > height);
            const QRect warning = sheet->tlsWarningLabel()->geometry();
            QVERIFY(warning.top() >= sheet->useTLSCheckBox()->geometry().bottom());
            QVERIFY(warning.height() >= sheet->tlsWarningLabel()->heightForWidth(warning.width()));
            if (round == 0)
                TestSupport::grabToPng(sheet->sheet(), QStringLiteral("ftp-sheet-tls-warning"));
            click(sheet->useTLSCheckBox());
            QTRY_VERIFY(!sheet->tlsWarningLabel()->isVisible());
            settle();
            QCOMPARE(sheet->sheet()->height(), height);
            QVERIFY(fieldsKeepTheirHeight());
        }
    }

    // Over a slow server the progress shows megabytes at most once a second; Cancel ends the
    // upload with the form usable again and the temporary folder gone.
    void progressIsThrottledAndCancelEndsTheUpload()
    {
        FtpTestServer server;
        QVERIFY(server.start({QStringLiteral("--stor-delay"), QStringLiteral("0.1")}));
        PublishWindow w;
        FTPWebSiteExportPublishSheet *sheet = openFtpSheet(w);
        QVERIFY(sheet);
        fillForm(sheet, server, QStringLiteral("slow"), false);
        click(sheet->uploadButton());
        QList<qint64> changes;
        QString last;
        QElapsedTimer clock;
        clock.start();
        QString shown;
        while (clock.elapsed() < 60000 && changes.size() < 4) {
            QTest::qWait(10);
            ProgressWindow *progress = sheet->progressWindow();
            if (!progress || !progress->informativeText())
                continue;
            const QString now = progress->informativeText()->text();
            if (now != last && now.contains(QLatin1String("MB"))) {
                changes << clock.elapsed();
                last = now;
                shown = now;
            }
        }
        QVERIFY2(changes.size() >= 3, qPrintable(QStringLiteral("%1 progress texts").arg(changes.size())));
        for (int i = 1; i < changes.size(); ++i)
            QVERIFY2(changes.at(i) - changes.at(i - 1) >= 950, qPrintable(QString::number(changes.at(i) - changes.at(i - 1))));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d MB of \\d+\\.\\d\\d MB sent$")).match(shown).hasMatch());
        TestSupport::grabToPng(sheet->progressWindow()->progressWindow(), QStringLiteral("ftp-upload-progress"));
        QPushButton *cancel = sheet->progressWindow()->cancelButton();
        QVERIFY(cancel && cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return sheet->uploadButton()->isEnabled(); }, 10000));
        QVERIFY(!sheet->progressWindow());
        QVERIFY(sheet->serverTextField()->isEnabled());
        QVERIFY(sheet->isOpen());
        QCOMPARE(leftOverExportFolders(), QStringList());
    }

    // A self-signed server asks with its fingerprint, Cancel being the default; accepting pins
    // it and the next upload asks nothing; another certificate asks again.
    void anUntrustedCertificateIsShownAndPinned()
    {
        const TestCertificate first = makeSelfSignedCertificate(m_certificates.path(), QStringLiteral("first"));
        const TestCertificate second = makeSelfSignedCertificate(m_certificates.path(), QStringLiteral("second"));
        QVERIFY(!first.pemPath.isEmpty() && !second.pemPath.isEmpty());
        FtpTestServer server;
        QVERIFY(server.start({QStringLiteral("--tls"), first.pemPath}));
        PublishWindow w;
        FTPWebSiteExportPublishSheet *sheet = openFtpSheet(w);
        QVERIFY(sheet);
        fillForm(sheet, server, QStringLiteral("tls"), true);
        click(sheet->uploadButton());
        QMessageBox *box = waitForAlert(text("_WebSiteExport_Export_Upload_Server_X_NotTrusted_Continue").arg(QStringLiteral("127.0.0.1")));
        QVERIFY(box);
        QVERIFY2(box->informativeText().contains(first.fingerprint), qPrintable(box->informativeText()));
        QVERIFY(box->defaultButton());
        QCOMPARE(box->defaultButton()->text(), commonText("_Common_CancelButton"));
        TestSupport::grabToPng(box, QStringLiteral("ftp-untrusted-certificate"));
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        QVERIFY(uploadFinished());
        QVERIFY(QFile::exists(QDir(server.home()).filePath(QStringLiteral("tls/index.html"))));

        // Trusted from now on: the next upload asks nothing.
        QFile::remove(QDir(server.home()).filePath(QStringLiteral("tls/index.html")));
        WebSiteExportEditWebSitePane *editor =
            qobject_cast<WebSiteExportEditWebSitePane *>(w.window->pathPaneContainerController()->currentPaneController());
        sheet = dynamic_cast<FTPWebSiteExportPublishSheet *>(w.choosePublishItem(editor, text("_WebSiteExport_UploadToFTPMenuItem")));
        QVERIFY(sheet);
        QTRY_COMPARE(sheet->passwordSecureTextField()->text(), FtpTestServer::password());
        click(sheet->uploadButton());
        QVERIFY(uploadFinished());
        QVERIFY(QFile::exists(QDir(server.home()).filePath(QStringLiteral("tls/index.html"))));

        // The server shows another certificate: asked again; Cancel leaves the form usable.
        server.stop();
        QVERIFY(server.start({QStringLiteral("--tls"), second.pemPath}));
        sheet = dynamic_cast<FTPWebSiteExportPublishSheet *>(w.choosePublishItem(editor, text("_WebSiteExport_UploadToFTPMenuItem")));
        QVERIFY(sheet);
        QTRY_COMPARE(sheet->passwordSecureTextField()->text(), FtpTestServer::password());
        retype(sheet->portTextField(), QString::number(server.port()));
        click(sheet->uploadButton());
        box = waitForAlert(text("_WebSiteExport_Export_Upload_Server_X_NotTrusted_Continue").arg(QStringLiteral("127.0.0.1")));
        QVERIFY(box);
        QVERIFY(box->informativeText().contains(second.fingerprint));
        QVERIFY(answerAlert(commonText("_Common_CancelButton")));
        QVERIFY(QTest::qWaitFor([&] { return sheet->uploadButton()->isEnabled(); }, 10000));
        QCOMPARE(leftOverExportFolders(), QStringList());
    }

    // A server that ends the connection in the middle offers Retry, which completes the upload.
    void aServerThatStopsMidwayOffersRetry()
    {
        FtpTestServer server;
        QVERIFY(server.start({QStringLiteral("--fail-after"), QStringLiteral("3")}));
        PublishWindow w;
        FTPWebSiteExportPublishSheet *sheet = openFtpSheet(w);
        QVERIFY(sheet);
        fillForm(sheet, server, QStringLiteral("retry"), false);
        click(sheet->uploadButton());
        QVERIFY(waitForAlert(text("_FTPWebSiteExportPublish_UploadFailed")));
        TestSupport::grabToPng(visibleAlert(), QStringLiteral("ftp-upload-retry"));
        QVERIFY(answerAlert(commonText("_Common_RetryButton")));
        QVERIFY(uploadFinished());
        QTemporaryDir reference;
        const QString expected = referenceExportOf(w, reference);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(differingFiles(QDir(server.home()).filePath(QStringLiteral("retry")), expected), QStringList());
    }

    // Closing without uploading keeps the form: the server, port, path and TLS choice in the
    // site's settings, the login in the keychain; the password is in no file.
    void theFormComesBackAndThePasswordStaysInTheKeychain()
    {
        PublishWindow w;
        FTPWebSiteExportPublishSheet *sheet = openFtpSheet(w);
        QVERIFY(sheet);
        retype(sheet->serverTextField(), QStringLiteral("ftp.ashgrove.example"));
        retype(sheet->portTextField(), QStringLiteral("2121"));
        retype(sheet->pathTextField(), QStringLiteral("www/family"));
        retype(sheet->userTextField(), QStringLiteral("ashgrove"));
        retype(sheet->passwordSecureTextField(), QStringLiteral("hidden-Pa55word"));
        click(sheet->useTLSCheckBox());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("ftp-sheet"));
        click(sheet->closeButton());
        QTRY_VERIFY(!w.openSheet());

        WebSiteExportEditWebSitePane *editor =
            qobject_cast<WebSiteExportEditWebSitePane *>(w.window->pathPaneContainerController()->currentPaneController());
        sheet = dynamic_cast<FTPWebSiteExportPublishSheet *>(w.choosePublishItem(editor, text("_WebSiteExport_UploadToFTPMenuItem")));
        QVERIFY(sheet);
        QCOMPARE(sheet->serverTextField()->text(), QStringLiteral("ftp.ashgrove.example"));
        QCOMPARE(sheet->portTextField()->text(), QStringLiteral("2121"));
        QCOMPARE(sheet->pathTextField()->text(), QStringLiteral("www/family"));
        QVERIFY(!sheet->useTLSCheckBox()->isChecked());
        QVERIFY(sheet->tlsWarningLabel()->isVisible());
        QTRY_COMPARE(sheet->userTextField()->text(), QStringLiteral("ashgrove"));
        QTRY_COMPARE(sheet->passwordSecureTextField()->text(), QStringLiteral("hidden-Pa55word"));
        click(sheet->closeButton());
        QTRY_VERIFY(!w.openSheet());

        // Stored with the site and saved: the password is in none of the files.
        bool stored = false;
        editor->webSiteExportController()->storeWebSiteWithCompletionHandler([&] { stored = true; });
        QTRY_VERIFY(stored);
        QVERIFY(!w.package->save());
        UserDefaults::standardUserDefaults().synchronize();
        const std::unique_ptr<WebSite> saved = w.site->restoreWebSite();
        QCOMPARE(saved->webSiteConfiguration()->ftpServer(), QStringLiteral("ftp.ashgrove.example"));
        QCOMPARE(saved->webSiteConfiguration()->ftpPort(), 2121);
        QCOMPARE(filesHolding(TestSupport::temporaryHome(), "hidden-Pa55word"), QStringList());
        QCOMPARE(filesHolding(w.dir.path(), "hidden-Pa55word"), QStringList());
    }

    // In the running program over the sample tree and a large tree the FTP sheet opens from the
    // editor's Publish menu.
    void theSheetOpensFromThePublishMenu_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("sample tree") << 0;
        QTest::newRow("10000 persons") << 10000;
    }
    void theSheetOpensFromThePublishMenu()
    {
        QFETCH(int, persons);
        PublishWindow w(persons);
        FTPWebSiteExportPublishSheet *sheet = openFtpSheet(w);
        QVERIFY(sheet);
        QVERIFY(sheet->sheet()->isVisible());
        QCOMPARE(sheet->titleForHeader(), text("_FTPWebSiteExportPublish_Title"));
        click(sheet->closeButton());
        QTRY_VERIFY(!w.openSheet());
    }

private:
    static QWidget *visibleAlert()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                return box;
        return nullptr;
    }
    static QString referenceExportOf(PublishWindow &w, QTemporaryDir &into)
    {
        auto *editor =
            qobject_cast<WebSiteExportEditWebSitePane *>(w.window->pathPaneContainerController()->currentPaneController());
        if (!editor)
            return QString();
        bool done = false;
        editor->webSiteExportController()->exportWebSiteToURL(into.path(), WebSiteWriter::WebServerExportMode, {},
                                                              [&](const Error &, const QStringList &) { done = true; });
        QTest::qWaitFor([&] { return done; }, 60000);
        return done ? into.path() : QString();
    }
};

ALR_TEST_MAIN(TestFTPPublishSheet)
#include "tst_ftppublishsheet.moc"
