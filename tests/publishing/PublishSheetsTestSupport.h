#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class BaseSheet;
class CoreDataPackageController;
class MainWindow;
class ManagedObjectContext;
class QAbstractButton;
class QLineEdit;
class QMessageBox;
class QWidget;
class SavedWebsite;
class WebSiteExportEditWebSitePane;
class WebSiteExportWebSitesPane;

namespace PublishSheetsTestSupport {

// The running program's window over a package holding the sample tree or a tree of that many
// synthetic persons, with one saved web site.
struct PublishWindow
{
    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    std::unique_ptr<MainWindow> window;
    SavedWebsite *site = nullptr;

    explicit PublishWindow(int syntheticPersons = 0, const QString &siteTitle = QStringLiteral("Ashgrove pages"));
    ~PublishWindow();

    // The web sites pane, shown as the user picks it in the sidebar.
    WebSiteExportWebSitesPane *showWebSitesPane();
    // The editor of the site, opened as the user does: its row in the list, then Edit.
    WebSiteExportEditWebSitePane *openEditor();
    // Chooses the item of the editor's Publish menu and answers the sheet that opened (or null).
    BaseSheet *choosePublishItem(WebSiteExportEditWebSitePane *editor, const QString &itemTitle);
    // The titles and enabled states of the Publish menu, and the tool tips of its items.
    QStringList publishMenuTitles(WebSiteExportEditWebSitePane *editor, QList<bool> *enabled = nullptr,
                                  QStringList *toolTips = nullptr);
    // The sheet open on the window, if any.
    BaseSheet *openSheet() const;
};

// The local FTP server (tests/publishing/ftp_server.py) on a free port of 127.0.0.1.
class FtpTestServer
{
public:
    FtpTestServer();
    ~FtpTestServer();
    // Options as ftp_server.py takes them ("--tls", certificate, "--rate", ...).
    bool start(const QStringList &options = {});
    void stop();
    int port() const { return m_port; }
    QString home() const { return m_home.path(); }
    static QString user() { return QStringLiteral("publisher"); }
    static QString password() { return QStringLiteral("s3cret-pass"); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// A self-signed certificate for 127.0.0.1 (key and certificate in one PEM file), and the
// SHA-256 fingerprint openssl reads from it ("AB:CD:…").
struct TestCertificate
{
    QString pemPath;
    QString fingerprint;
};
TestCertificate makeSelfSignedCertificate(const QString &folder, const QString &name);

// Alerts: the button of that text on a visible alert, clicking it once it shows (then waiting
// until the alert has gone), and waiting for an alert of that message.
QAbstractButton *alertButton(const QString &buttonText);
bool answerAlert(const QString &buttonText, int timeoutMs = 20000);
QMessageBox *waitForAlert(const QString &message, int timeoutMs = 60000);

void click(QWidget *widget);
void retype(QLineEdit *edit, const QString &content);
void settle(int ms = 50);

// The export folders of the publish sheets still below the program's temporary folder.
QStringList leftOverExportFolders();
// Files below the folder (relative paths, sorted) whose bytes differ from those below the other
// folder, or that only one of them holds.
QStringList differingFiles(const QString &folder, const QString &otherFolder);
// Every file below the folder that holds the text.
QStringList filesHolding(const QString &folder, const QByteArray &text);

} // namespace PublishSheetsTestSupport
