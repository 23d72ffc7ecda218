/*
 * Drives the publish sheets of the running application for tests. PublishWindow builds a package
 * in a temporary folder, opens a main window over it and works through it with mouse events, each
 * step resting on the one before: the web sites pane, the site's editor, an item of the Publish
 * menu, then the sheet. The free functions answer alerts, press controls and compare the files an
 * export wrote, while FtpTestServer and makeSelfSignedCertificate run outside programs for the far
 * end of an upload. Waiting on the window goes through settle() and QTest::qWaitFor, so the event
 * loop keeps turning.
 */
#include "PublishSheetsTestSupport.h"

#include "app/MainWindow.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedWebsite.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteConfiguration.h"
#include "corewidgets/WebSitesView.h"
#include "panes/BaseSheet.h"
#include "panes/BaseSheetWindow.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ShareService.h"
#include "publishing/WebSiteExportEditWebSitePane.h"
#include "publishing/WebSiteExportWebSitesPane.h"
#include "support/SampleTreeFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtTest/QtTest>

namespace PublishSheetsTestSupport {

// Alternates event handling with short waits, so events posted in one round are handled in the
// next. The default 50 ms becomes five waits of 10 ms; the division is whole-numbered, so less
// than 5 ms gives waits of 0.
void settle(int ms)
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(ms / 5);
    }
}

PublishWindow::PublishWindow(int syntheticPersons, const QString &siteTitle)
{
    package = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Publish.alrpkg"))));
    // A true result ends the construction here, with context, site and window still null;
    // openSheet() and the destructor allow for the missing window.
    if (package->open())
        return;
    context = package->managedObjectContext();
    if (syntheticPersons > 0) {
        context->setUndoRegistrationEnabled(false);
        SyntheticTreeOptions options;
        options.personCount = syntheticPersons;
        SyntheticTreeGenerator::generate(context, options);
        context->setUndoRegistrationEnabled(true);
    } else {
        SampleTreeFixture::importSampleTree(context);
    }
    site = context->insertNew<SavedWebsite>(QStringLiteral("SavedWebsite"));
    WebSite webSite;
    webSite.webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, siteTitle);
    site->storeWebSite(webSite);
    // Ends the undo group of the set-up, so that it is not shared with what a test changes later
    // in the window.
    context->processPendingChanges();
    context->closeUndoGroup();
    window = std::make_unique<MainWindow>(context, package.get(), QStringLiteral("Publish"));
    window->resize(1280, 820);
    window->initializeContent();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning() << "the window did not show";
    settle();
}

PublishWindow::~PublishWindow()
{
    // Alerts go first, then the sheet below them, then the window, as a modal dialog left open
    // would still block what lies under it.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            box->done(0);
    if (BaseSheet *sheet = openSheet())
        sheet->close();
    settle();
    // teardown() comes before the window is destroyed, and the window before the package whose
    // context it uses. dir is the first member declared, so the folder is removed last.
    if (window)
        window->teardown();
    window.reset();
    package.reset();
    QCoreApplication::processEvents();
}

WebSiteExportWebSitesPane *PublishWindow::showWebSitesPane()
{
    window->selectFunctionWithIdentifier(QStringLiteral("WebSiteExportWebSites"));
    settle(200);
    return qobject_cast<WebSiteExportWebSitesPane *>(window->pathPaneContainerController()->currentPaneController());
}

WebSiteExportEditWebSitePane *PublishWindow::openEditor()
{
    WebSiteExportWebSitesPane *list = showWebSitesPane();
    if (!list)
        return nullptr;
    // The row is clicked on the viewport, since that is the part of an item view that receives
    // mouse events.
    const QRect row = list->webSitesView()->visualRectOfWebSite(site);
    QTest::mouseClick(list->webSitesView()->listView()->viewport(), Qt::LeftButton, {}, row.center());
    settle();
    QTest::mouseClick(list->editWebSiteButton(), Qt::LeftButton, {}, list->editWebSiteButton()->rect().center());
    PathPaneContainerController *path = window->pathPaneContainerController();
    if (!QTest::qWaitFor([path] { return qobject_cast<WebSiteExportEditWebSitePane *>(path->currentPaneController()); },
                         10000))
        return nullptr;
    settle(300);
    // Asked again instead of keeping the polled result, as the current pane may have changed while
    // settling; the answer can then be null.
    return qobject_cast<WebSiteExportEditWebSitePane *>(path->currentPaneController());
}

namespace {

// Pops the Publish menu through the presenter's hook; the action of that title is chosen.
QStringList popPublishMenu(WebSiteExportEditWebSitePane *editor, const QString &choice, QList<bool> *enabled,
                           QStringList *toolTips)
{
    // The lists run in step, with one entry per action, separators included: an item, a separator
    // and an item give the titles "A", "-", "B" and an empty tool tip in the middle.
    QStringList titles;
    // The hook receives the menu in place of a user. It holds references to locals and arguments
    // of this call, so it has to be removed before the function returns.
    ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (enabled)
                *enabled << action->isEnabled();
            if (toolTips)
                *toolTips << (action->isSeparator() ? QString() : action->toolTip());
            // A disabled item is listed but not chosen; should two enabled items share the title,
            // the later one wins.
            if (!action->isSeparator() && action->text() == choice && action->isEnabled())
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        return chosen;
    });
    ButtonBarPopUpButton *button = editor->startExportPopupButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
    ControlsMenuPresenter::setHookForTesting({});
    return titles;
}

} // namespace

QStringList PublishWindow::publishMenuTitles(WebSiteExportEditWebSitePane *editor, QList<bool> *enabled,
                                             QStringList *toolTips)
{
    // A null choice equals no item that has a title, so the menu is read without triggering one.
    return popPublishMenu(editor, QString(), enabled, toolTips);
}

BaseSheet *PublishWindow::choosePublishItem(WebSiteExportEditWebSitePane *editor, const QString &itemTitle)
{
    popPublishMenu(editor, itemTitle, nullptr, nullptr);
    // The result of the wait is not needed: if the item is missing or disabled and no sheet is
    // open, the 5 seconds run out and openSheet() answers null.
    QTest::qWaitFor([this] { return openSheet() != nullptr; }, 5000);
    settle(100);
    return openSheet();
}

BaseSheet *PublishWindow::openSheet() const
{
    if (!window)
        return nullptr;
    // Sheets below the window, at whatever depth, take precedence; the top-level widgets are
    // searched afterwards for one with another parent or none. A closed sheet may still exist as
    // an object, hence the check for visibility.
    for (BaseSheetWindow *sheet : window->findChildren<BaseSheetWindow *>())
        if (sheet->isVisible())
            return sheet->baseSheet();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *sheet = qobject_cast<BaseSheetWindow *>(widget); sheet && sheet->isVisible())
            return sheet->baseSheet();
    return nullptr;
}

FtpTestServer::FtpTestServer() = default;

FtpTestServer::~FtpTestServer()
{
    stop();
}

bool FtpTestServer::start(const QStringList &options)
{
    stop();
    const QString script = QDir(QStringLiteral(ARBORLORE_TEST_DATA_DIR)).absoluteFilePath(QStringLiteral("../publishing/ftp_server.py"));
    if (!QFile::exists(script))
        return false;
    // Debian's interpreter, which has pyftpdlib; another python3 first on the path may not.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    m_process = std::make_unique<QProcess>();
    // Standard error stays apart, so log lines cannot mix with the port line and can be quoted
    // when the start fails.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(python, QStringList{script, QStringLiteral("--home"), m_home.path(), QStringLiteral("--user"), user(),
                                         QStringLiteral("--password"), password()}
                                 + options);
    if (!m_process->waitForStarted(10000))
        return false;
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // Reads in steps of at most half a second until a line break has come, the process has ended
    // or 20 seconds are over. Waiting for the line break matters, as a port number cut in two by
    // the pipe would otherwise be taken as complete.
    while (!out.contains('\n') && timer.elapsed() < 20000) {
        if (!m_process->waitForReadyRead(500) && m_process->state() != QProcess::Running)
            break;
        out += m_process->readAllStandardOutput();
    }
    // "PORT 40123" gives 40123.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("PORT (\\d+)")).match(QString::fromLatin1(out));
    if (!match.hasMatch()) {
        qWarning() << "the FTP server did not start:" << m_process->readAllStandardError();
        return false;
    }
    // Set on success only, so after stop() or a failed start port() still answers the number of
    // the last server that ran.
    m_port = match.captured(1).toInt();
    return true;
}

void FtpTestServer::stop()
{
    if (!m_process)
        return;
    // Closing its input ends the server; a server that does not go is killed.
    m_process->closeWriteChannel();
    // Allows three seconds to leave unaided and three more after the kill. The process object is
    // dropped only then, because destroying a QProcess that still runs kills it with a warning.
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    m_process.reset();
}

TestCertificate makeSelfSignedCertificate(const QString &folder, const QString &name)
{
    // Both fields stay empty on the early returns below, so an empty pemPath tells the caller that
    // no certificate was made. That includes an openssl that cannot be started, for which
    // waitForFinished() answers false.
    TestCertificate certificate;
    const QString key = QDir(folder).filePath(name + QStringLiteral(".key"));
    const QString cert = QDir(folder).filePath(name + QStringLiteral(".crt"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return certificate;
    QFile both(QDir(folder).filePath(name + QStringLiteral(".pem")));
    QFile keyFile(key), certFile(cert);
    if (!both.open(QIODevice::WriteOnly) || !keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return certificate;
    both.write(keyFile.readAll());
    both.write(certFile.readAll());
    // Closed before the path is handed out, so the buffered bytes are in the file when another
    // program reads it.
    both.close();
    QProcess fingerprint;
    fingerprint.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-in"), cert, QStringLiteral("-noout"),
                                                  QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
    fingerprint.waitForFinished(30000);
    const QString out = QString::fromLatin1(fingerprint.readAllStandardOutput()).trimmed();
    // The digits follow an equals sign: "sha256 Fingerprint=ab:cd" becomes "AB:CD". If openssl
    // prints nothing, the fingerprint is empty although pemPath is set.
    certificate.fingerprint = out.section(QLatin1Char('='), 1).trimmed().toUpper();
    certificate.pemPath = both.fileName();
    return certificate;
}

QAbstractButton *alertButton(const QString &buttonText)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            for (QAbstractButton *button : box->buttons())
                if (button->text() == buttonText)
                    return button;
    return nullptr;
}

bool answerAlert(const QString &buttonText, int timeoutMs)
{
    if (!QTest::qWaitFor([&] { return alertButton(buttonText) != nullptr; }, timeoutMs)) {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                qWarning() << "no button" << buttonText << "on the alert" << box->text() << box->informativeText();
        return false;
    }
    QAbstractButton *button = alertButton(buttonText);
    // The click can destroy the alert, so it is watched through a guarded pointer; a null one
    // counts as gone, just like a hidden one.
    QPointer<QMessageBox> box(qobject_cast<QMessageBox *>(button->window()));
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 5000);
    settle();
    // True means that the button was clicked; an alert still visible after the 5 seconds does not
    // change the answer.
    return true;
}

QMessageBox *waitForAlert(const QString &message, int timeoutMs)
{
    QMessageBox *found = nullptr;
    // Compares the main text exactly, not the informative text, and keeps the last match when
    // several alerts show it.
    const auto look = [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible() && box->text() == message)
                found = box;
        return found != nullptr;
    };
    if (QTest::qWaitFor(look, timeoutMs))
        return found;
    // Names the alerts that did show up, so the log tells which message came in place of the
    // expected one.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            qWarning() << "alert instead:" << box->text() << box->informativeText();
    return nullptr;
}

void click(QWidget *widget)
{
    if (!widget || !widget->isEnabled()) {
        qWarning() << "cannot click" << widget;
        return;
    }
    // A check box takes clicks on its box and its title only, which sit at its left.
    const QPoint where = qobject_cast<QCheckBox *>(widget) ? QPoint(8, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, where);
    settle();
}

void retype(QLineEdit *edit, const QString &content)
{
    if (!edit)
        return;
    // Key events are used instead of setText(), so the field emits textEdited as it does for a
    // user. Empty content leaves the field cleared.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, content);
    settle(20);
}

QStringList leftOverExportFolders()
{
    const QString parent = ShareService::privateSharingFolder();
    return QDir(parent).entryList({QStringLiteral("WebSiteExport*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

namespace {
QStringList relativeFiles(const QString &folder)
{
    QStringList files;
    // Hidden files count as well. The list is sorted below because the iterator promises no order.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QStringList differingFiles(const QString &folder, const QString &otherFolder)
{
    const QStringList mine = relativeFiles(folder);
    const QStringList theirs = relativeFiles(otherFolder);
    QStringList differing;
    // Bytes are compared only for names found on both sides, and the second loop adds just the
    // names missing here, so no file is listed twice. With a and b here, b and c there and equal
    // bytes in b, the result is a, c.
    for (const QString &file : mine)
        if (!theirs.contains(file) || contents(QDir(folder).filePath(file)) != contents(QDir(otherFolder).filePath(file)))
            differing << file;
    for (const QString &file : theirs)
        if (!mine.contains(file))
            differing << file;
    return differing;
}

QStringList filesHolding(const QString &folder, const QByteArray &text)
{
    QStringList holding;
    for (const QString &file : relativeFiles(folder))
        if (contents(QDir(folder).filePath(file)).contains(text))
            holding << file;
    return holding;
}

} // namespace PublishSheetsTestSupport
