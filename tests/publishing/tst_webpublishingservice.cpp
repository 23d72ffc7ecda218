/*
 * Runs the web publishing sheets against a FakePublishingService on this machine and compares what
 * the widgets show with the requests and data the fake recorded. A test usually opens the publish
 * sheet from the editor's Publish menu with openPublishSheet(), signs in with logIn(), picks a
 * tree with selectTree() and ends an upload with finishUpload(). Sheets appear and close
 * asynchronously, so they are looked up again by class with waitForSheet() and openSheetOf() after
 * each step. The login belongs to the document and is shared by its sheets, which several tests
 * rely on. init() starts a new fake for each test, and cleanup() removes its settings again.
 */
#include "support/TestSupport.h"

#include "PublishSheetsTestSupport.h"
#include "support/FakePublishingService.h"

#include "app/MainWindow.h"
#include "controls/ButtonBarButton.h"
#include "controls/PlaceholderView.h"
#include "core/database/ZipArchive.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseSheetWindow.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ProgressWindow.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "publishing/ArborloreWebFormSheets.h"
#include "publishing/ArborloreWebWebSiteExportPublishSheet.h"
#include "publishing/WebSiteExportEditWebSitePane.h"
#include "publishing/WebSiteExportWebSitesPane.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTreeWidget>

using namespace PublishSheetsTestSupport;

namespace {

// Looks the text up in the same table as the program, so that comparisons with alerts and menu
// titles do not depend on the wording. The key has to be plain Latin-1.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

// Same lookup for the texts shared across the program, here the titles of alert buttons.
QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// The open sheet of that class, wherever it is attached.
template<typename T>
T *openSheetOf()
{
    // Goes through all widgets and not just the top-level ones, because a sheet's window may be a
    // child of the window it is attached to. Hidden windows are passed over, so a sheet that has
    // closed but is not yet destroyed does not count as open. The returned pointer is not owned
    // and is good only while the sheet exists.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(widget); window && window->isVisible())
            if (auto *sheet = dynamic_cast<T *>(window->baseSheet()))
                return sheet;
    return nullptr;
}

// Returns null if no such sheet appears in time. The sheet is looked up a second time after
// settling, so one that closed again in the meantime is not returned; callers have to check the
// result.
template<typename T>
T *waitForSheet(int timeoutMs = 10000)
{
    QTest::qWaitFor([] { return openSheetOf<T>() != nullptr; }, timeoutMs);
    settle(100);
    return openSheetOf<T>();
}

// Expects the login view to be showing with empty fields: the button has to be disabled at first,
// still disabled with just a user name, and usable once the password is typed. A failed check
// returns from this helper alone, not from the calling test.
void logIn(ArborloreWebContainerView *container, const QString &user, const QString &password)
{
    ArborloreWebLoginView *login = container->loginView();
    QVERIFY(login);
    QVERIFY(!login->loginButton()->isEnabled());
    retype(login->userNameTextField(), user);
    QVERIFY(!login->loginButton()->isEnabled());
    retype(login->passwordTextField(), password);
    click(login->loginButton());
    // On a timeout the visible alerts are printed, since their text usually tells why the login
    // was refused. The check after the loop is what fails the test.
    if (!QTest::qWaitFor([container] { return container->treesListView() != nullptr; }, 10000))
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                qWarning() << "alert:" << box->text() << box->informativeText();
    QVERIFY(container->treesListView());
    // The first download of the list is awaited here, so callers can select a tree or count
    // requests right after logging in.
    QTRY_VERIFY(!container->treesListView()->isCurrentlyDownloadingTrees());
}

// Selects with a real mouse click, so the table reacts as it does for a user. visualItemRect()
// gives viewport coordinates, which is why the click goes to the viewport and not to the table.
// The list must be loaded already; a name that is not in it fails here.
void selectTree(ArborloreWebContainerView *container, const QString &name)
{
    QTreeWidget *table = container->treesListView()->tableView();
    for (int row = 0; row < table->topLevelItemCount(); ++row)
        if (table->topLevelItem(row)->text(0) == name) {
            const QRect rect = table->visualItemRect(table->topLevelItem(row));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
            settle();
            return;
        }
    QFAIL("no such tree in the list");
}

} // namespace

// The web-publishing service sheets against a local fake of the service: logging in, the trees,
// uploading as a new tree or in place of one, managing the trees and the account, and the four
// small forms, all driven through their widgets.
class TestWebPublishingService : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePublishingService> m_service;
    // Addresses the program asked to open in a browser, in the order of the requests. The opener
    // set in init() fills it, so no browser is started.
    QList<QUrl> m_opened;

    // Uses the editor pane if it is the current one and opens it otherwise, so a test can call
    // this again and again in one window. Returns null when there is no editor or the sheet does
    // not appear. Each call yields a new pointer; the one from a closed sheet must not be used any
    // more.
    ArborloreWebWebSiteExportPublishSheet *openPublishSheet(PublishWindow &w, WebSiteExportEditWebSitePane **editorOut = nullptr)
    {
        WebSiteExportEditWebSitePane *editor =
            qobject_cast<WebSiteExportEditWebSitePane *>(w.window->pathPaneContainerController()->currentPaneController());
        if (!editor)
            editor = w.openEditor();
        if (!editor)
            return nullptr;
        if (editorOut)
            *editorOut = editor;
        // The menu entry is chosen by its translated title, the same text that
        // withoutAServiceTheItemsSayWhy() looks for.
        w.choosePublishItem(editor, text("_WebSiteExport_UploadToArborloreWebMenuItem"));
        return waitForSheet<ArborloreWebWebSiteExportPublishSheet>();
    }

    // Call this after starting an upload from the publish sheet. It waits for the success alert,
    // confirms it and waits until the publish sheet has closed as a result.
    void finishUpload()
    {
        // A missing alert is not yet a failure here; the requests received so far are printed
        // first to show how far the upload came. The shorter wait below then fails the test.
        if (!waitForAlert(text("_WebSiteExport_ALRExport_Successful")))
            for (const FakeHttpServer::Request &request : m_service->requests())
                qWarning() << "request:" << request.method << request.target;
        // While the success alert is up, the publish sheet has to be open still, and the form for
        // a new tree has to be gone.
        QVERIFY(openSheetOf<ArborloreWebWebSiteExportPublishSheet>() && !openSheetOf<ArborloreWebRegisterNewTreeSheet>());
        QVERIFY(waitForAlert(text("_WebSiteExport_ALRExport_Successful"), 1000));
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        QTRY_VERIFY(!openSheetOf<ArborloreWebWebSiteExportPublishSheet>());
    }

private Q_SLOTS:
    // Qt needs this call when a resource is linked in from a static library. It runs once, before
    // the first test opens the sample tree.
    void initTestCase() { Q_INIT_RESOURCE(arborlore_sample_tree); }
    void init()
    {
        // The fake has to listen before its settings are applied, because they lead the program to
        // it. The one account added here is the one most tests log in with; it starts without
        // trees.
        m_service = std::make_unique<FakePublishingService>();
        QVERIFY(m_service->listen());
        m_service->applySettings();
        m_service->addUser(QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"), QStringLiteral("ash@example.org"));
        m_opened.clear();
        // Returning true reports the address as opened. The lambda holds this object, and
        // cleanup() replaces it with an empty opener.
        ShareService::setUrlOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }
    void cleanup()
    {
        // Closes alerts that a failed test left open, so that they are not found by the next
        // test's search for alerts.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                box->done(0);
        ShareService::setUrlOpener({});
        FakePublishingService::clearSettings();
        m_service.reset();
        settle();
    }

    // Without a service address the menu item and the Manage button are disabled and say why.
    void withoutAServiceTheItemsSayWhy()
    {
        // Takes back what init() has set, and does so before the window is created.
        FakePublishingService::clearSettings();
        PublishWindow w;
        WebSiteExportWebSitesPane *list = w.showWebSitesPane();
        QVERIFY(list);
        QVERIFY(!list->manageTreesOnArborloreWebButton()->isEnabled());
        QCOMPARE(list->manageTreesOnArborloreWebButton()->toolTip(), text("_ArborloreWeb_NotSetUp"));
        WebSiteExportEditWebSitePane *editor = w.openEditor();
        QVERIFY(editor);
        QList<bool> enabled;
        QStringList toolTips;
        const QStringList titles = w.publishMenuTitles(editor, &enabled, &toolTips);
        // The position is looked up once and used for the later calls too, so the menu has to keep
        // its order whatever the state of the service address.
        const int item = int(titles.indexOf(text("_WebSiteExport_UploadToArborloreWebMenuItem")));
        QVERIFY(item >= 0);
        QVERIFY(!enabled.at(item));
        QCOMPARE(toolTips.at(item), text("_ArborloreWeb_NotSetUp"));
        // An address that is not allowed is refused the same way.
        UserDefaults::standardUserDefaults().setString(QStringLiteral("ArborloreWebServiceURL"), QStringLiteral("http://example.org/"));
        // Emptied before each call, so that the entry at this position surely comes from the menu
        // as it is now.
        enabled.clear();
        toolTips.clear();
        w.publishMenuTitles(editor, &enabled, &toolTips);
        QVERIFY(!enabled.at(item));
        QCOMPARE(toolTips.at(item), text("_ArborloreWeb_AddressNotAllowed"));
        // Set up, the item is offered.
        m_service->applySettings();
        enabled.clear();
        w.publishMenuTitles(editor, &enabled);
        QVERIFY(enabled.at(item));
    }

    // Login, the empty list, an upload as a new tree (the form first), a replacement, the
    // manage sheet sharing the login, deleting, and logging out everywhere.
    void publishReplaceManageAndLogOut()
    {
        PublishWindow w;
        ArborloreWebWebSiteExportPublishSheet *sheet = openPublishSheet(w);
        QVERIFY(sheet);
        ArborloreWebContainerView *container = sheet->containerView();
        QVERIFY(container->loginView());
        QVERIFY(!sheet->uploadAsNewTreeButton()->isEnabled());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("arborloreweb-login"));
        logIn(container, QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"));
        QTRY_VERIFY(container->noTreesPlaceholder());
        QVERIFY(container->noTreesPlaceholder()->isVisible());
        QVERIFY(!container->treesListViewTopHintTextField()->isVisible());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("arborloreweb-no-trees"));
        QVERIFY(sheet->uploadAsNewTreeButton()->isEnabled());
        // There is no tree to replace yet, so uploading as a new tree is the one upload on offer.
        QVERIFY(!sheet->replaceExistingTreeButton()->isEnabled());

        // As a new tree: the form first, with the name trimmed.
        click(sheet->uploadAsNewTreeButton());
        auto *form = waitForSheet<ArborloreWebRegisterNewTreeSheet>();
        QVERIFY(form);
        QVERIFY(form->usePasswordCheckBoxButton()->isChecked());
        QVERIFY(form->hideTreeCheckBoxButton()->isChecked());
        // The blanks on both sides have to be gone in the request: "  Ashgrove Family  " arrives
        // as "Ashgrove Family", and the fake files the tree under that name.
        retype(form->treeNameTextField(), QStringLiteral("  Ashgrove Family  "));
        retype(form->passwordSecureTextField(), QStringLiteral("visit"));
        retype(form->confirmPasswordSecureTextField(), QStringLiteral("visit"));
        TestSupport::grabToPng(form->sheet(), QStringLiteral("arborloreweb-register-tree"));
        click(form->actionButton());
        finishUpload();
        const QVariantMap registered = m_service->lastBody("POST /trees");
        QCOMPARE(registered.value(QStringLiteral("name")).toString(), QStringLiteral("Ashgrove Family"));
        QCOMPARE(registered.value(QStringLiteral("password")).toString(), QStringLiteral("visit"));
        QCOMPARE(registered.value(QStringLiteral("hidden")).toBool(), true);
        QCOMPARE(registered.value(QStringLiteral("databaseID")).toString(), w.package->databaseIdentifier());
        // A tree stored under any other name would leave this archive empty and fail the next
        // check.
        const QByteArray archive = m_service->trees[QStringLiteral("ashgrove")][QStringLiteral("Ashgrove Family")].archive;
        QVERIFY(!archive.isEmpty());
        QTemporaryDir unpacked;
        QFile zip(QDir(unpacked.path()).filePath(QStringLiteral("site.zip")));
        QVERIFY(zip.open(QIODevice::WriteOnly));
        zip.write(archive);
        // Closing writes out the buffered bytes; unzipping before that could meet an incomplete
        // archive.
        zip.close();
        QDir(unpacked.path()).mkdir(QStringLiteral("out"));
        // A false result from unzipToFolder() means success, as with the package's open().
        QVERIFY(!ZipArchive::unzipToFolder(zip.fileName(), QDir(unpacked.path()).filePath(QStringLiteral("out"))));
        QVERIFY(QFile::exists(QDir(unpacked.path()).filePath(QStringLiteral("out/Data/index.html"))));
        // The site is exported to a folder on disk before it is uploaded, and nothing of that may
        // remain once the upload is done.
        QCOMPARE(leftOverExportFolders(), QStringList());

        // The document keeps the login: the next sheet shows the list at once; replace.
        sheet = openPublishSheet(w);
        QVERIFY(sheet);
        container = sheet->containerView();
        QVERIFY(!container->loginView());
        QTRY_VERIFY(container->treesListView() && container->treesListView()->anyTreesPresent());
        QVERIFY(container->treesListViewTopHintTextField()->isVisible());
        QVERIFY(!container->noTreesPlaceholder());
        selectTree(container, QStringLiteral("Ashgrove Family"));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("arborloreweb-trees"));
        QVERIFY(sheet->replaceExistingTreeButton()->isEnabled());
        // Counted before the click, so the later comparison with puts + 1 shows that the
        // replacement sent exactly one PUT.
        const int puts = m_service->countOf("PUT /trees/Ashgrove Family");
        click(sheet->replaceExistingTreeButton());
        finishUpload();
        QCOMPARE(m_service->countOf("PUT /trees/Ashgrove Family"), puts + 1);

        // The manage sheet opened from the publish sheet shares its login; delete, then log out.
        sheet = openPublishSheet(w);
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->containerView()->treesListView() && sheet->containerView()->treesListView()->anyTreesPresent());
        click(sheet->manageArborloreWebButton());
        auto *manage = waitForSheet<ManageArborloreWebSheet>();
        QVERIFY(manage);
        // Both sheets work on the same controller object, which is why the logout further down
        // shows in both.
        QCOMPARE(manage->webSiteExportALRServerController(), sheet->webSiteExportALRServerController());
        QTRY_VERIFY(manage->containerView()->treesListView() && manage->containerView()->treesListView()->anyTreesPresent());
        // Deleting needs a selected tree, and the new sheet starts without one.
        QVERIFY(!manage->deleteTreeButton()->isEnabled());
        selectTree(manage->containerView(), QStringLiteral("Ashgrove Family"));
        TestSupport::grabToPng(manage->sheet(), QStringLiteral("arborloreweb-manage"));
        click(manage->openTreeInBrowserButton());
        // The blank in the tree's name has to be percent-encoded in the address.
        QCOMPARE(m_opened.value(0), QUrl(QStringLiteral("https://trees.example.org/Ashgrove%20Family/")));
        click(manage->deleteTreeButton());
        QMessageBox *box = waitForAlert(text("_ManageArborloreWeb_DeleteTree_Message"));
        QVERIFY(box);
        // The question has to name the tree that is about to be deleted.
        QCOMPARE(box->informativeText(), text("_ManageArborloreWeb_DeleteTree_Informative").arg(QStringLiteral("Ashgrove Family")));
        QVERIFY(answerAlert(commonText("_Common_DeleteButton")));
        QTRY_VERIFY(manage->containerView()->noTreesPlaceholder());
        QVERIFY(m_service->trees[QStringLiteral("ashgrove")].isEmpty());

        // Publishing twice and managing went through one login, so the fake has handed out a
        // single token. It is noted here because the logout has to revoke exactly this one.
        QCOMPARE(m_service->tokens.size(), 1);
        const QString token = m_service->tokens.firstKey();
        click(manage->logoutButton());
        QTRY_COMPARE(m_service->revokedTokens, QStringList{token});
        QVERIFY(manage->containerView()->loginView());
        QVERIFY(!manage->logoutButton()->isVisible());
        // The publish sheet below goes back to its login view as well, although the logout was
        // pressed in the manage sheet.
        QVERIFY(sheet->containerView()->loginView());
        // The manage sheet lies on top of the publish sheet, so it is closed first; the publish
        // sheet has to be still logged out afterwards.
        click(manage->closeButton());
        QTRY_VERIFY(!openSheetOf<ManageArborloreWebSheet>());
        QVERIFY(sheet->containerView()->loginView());
        QVERIFY(!sheet->uploadAsNewTreeButton()->isEnabled());
        click(sheet->closeButton());
        QTRY_VERIFY(!openSheetOf<ArborloreWebWebSiteExportPublishSheet>());
        // Forgotten by the document too: the next sheet asks for the login.
        sheet = openPublishSheet(w);
        QVERIFY(sheet && sheet->containerView()->loginView());
    }

    // Cancel during an upload ends it with nothing left behind; both upload buttons are
    // disabled while it runs.
    void cancelDuringAnUpload()
    {
        FakePublishingService::Tree tree;
        tree.name = QStringLiteral("Ashgrove Family");
        m_service->addTree(QStringLiteral("ashgrove"), tree);
        // Holds the answer to the upload back for 20 seconds, so the upload is surely still
        // running when Cancel is pressed.
        m_service->uploadDelayMilliseconds = 20000;
        PublishWindow w;
        ArborloreWebWebSiteExportPublishSheet *sheet = openPublishSheet(w);
        QVERIFY(sheet);
        logIn(sheet->containerView(), QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"));
        selectTree(sheet->containerView(), QStringLiteral("Ashgrove Family"));
        click(sheet->replaceExistingTreeButton());
        // Checked right after the click, before any request is sent, and again once the PUT has
        // arrived: the buttons have to be disabled during the export as well as during the
        // transfer.
        QVERIFY(!sheet->uploadAsNewTreeButton()->isEnabled());
        QVERIFY(!sheet->replaceExistingTreeButton()->isEnabled());
        // The longer limit covers exporting the site, which has to finish before the PUT can
        // start.
        QTRY_VERIFY_WITH_TIMEOUT(m_service->countOf("PUT /trees/Ashgrove Family") == 1, 30000);
        QVERIFY(sheet->progressWindow());
        QPushButton *cancel = sheet->progressWindow()->cancelButton();
        QTRY_VERIFY(cancel->isVisible());
        QVERIFY(!sheet->uploadAsNewTreeButton()->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!sheet->progressWindow());
        QVERIFY(sheet->uploadAsNewTreeButton()->isEnabled());
        QVERIFY(sheet->isOpen());
        // Waits half a second for a success alert that must not come. The sheet itself stays open,
        // ready for another try.
        QVERIFY(!waitForAlert(text("_WebSiteExport_ALRExport_Successful"), 500));
        QCOMPARE(leftOverExportFolders(), QStringList());
    }

    // Logging out while the list of trees still loads stops the loading without an alert in
    // either sheet; both show the login.
    void loggingOutWhileTheListLoadsSaysNothing()
    {
        FakePublishingService::Tree tree;
        tree.name = QStringLiteral("Ashgrove Family");
        m_service->addTree(QStringLiteral("ashgrove"), tree);
        PublishWindow w;
        ArborloreWebWebSiteExportPublishSheet *sheet = openPublishSheet(w);
        QVERIFY(sheet);
        logIn(sheet->containerView(), QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"));
        // Logging in has already fetched the list, so the requests are counted from here.
        const int listed = m_service->countOf("GET /trees");
        // Set after the login, which would otherwise be held up too. The manage sheet's own
        // request then hangs for 30 seconds, and the logout falls in the middle of it.
        m_service->treesDelayMilliseconds = 30000;
        click(sheet->manageArborloreWebButton());
        auto *manage = waitForSheet<ManageArborloreWebSheet>();
        QVERIFY(manage);
        QTRY_COMPARE(m_service->countOf("GET /trees"), listed + 1);
        QVERIFY(manage->containerView()->treesListView()->isCurrentlyDownloadingTrees());
        click(manage->logoutButton());
        QTRY_VERIFY(manage->containerView()->loginView());
        QVERIFY(sheet->containerView()->loginView());
        const auto visibleAlerts = [] {
            QStringList texts;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                    texts << box->text() + QLatin1Char('|') + box->informativeText();
            return texts;
        };
        // Gives an alert about the interrupted request a second to show up before the check that
        // there is none. The texts are collected as strings, so a failure prints what the alert
        // said.
        settle(1000);
        QCOMPARE(visibleAlerts(), QStringList());
        QCOMPARE(m_service->revokedTokens.size(), 1);
    }

    // The account forms: creating one from the login view, editing only the password, and a
    // profile that cannot be read.
    void theAccountForms()
    {
        PublishWindow w;
        ArborloreWebWebSiteExportPublishSheet *sheet = openPublishSheet(w);
        QVERIFY(sheet);
        click(sheet->containerView()->loginView()->registerButton());
        auto *registration = waitForSheet<ArborloreWebRegisterNewUserSheet>();
        QVERIFY(registration);
        QCOMPARE(registration->emailTextField()->text(), QString());
        retype(registration->userTextField(), QStringLiteral("rowan"));
        retype(registration->passwordSecureTextField(), QStringLiteral("berries"));
        // Differs from the first password in its last letter. The form has to notice this by
        // itself, so the fake must not have received a request.
        retype(registration->confirmPasswordSecureTextField(), QStringLiteral("berried"));
        retype(registration->emailTextField(), QStringLiteral("rowan@example.org"));
        TestSupport::grabToPng(registration->sheet(), QStringLiteral("arborloreweb-register-user"));
        click(registration->actionButton());
        QVERIFY(waitForAlert(text("_ArborloreWeb_PasswordsDiffer")));
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        QCOMPARE(m_service->countOf("POST /users"), 0);
        // Just the second field is typed again, so the form has to keep its other entries after
        // the alert.
        retype(registration->confirmPasswordSecureTextField(), QStringLiteral("berries"));
        click(registration->actionButton());
        QTRY_VERIFY(!openSheetOf<ArborloreWebRegisterNewUserSheet>());
        QCOMPARE(m_service->users.value(QStringLiteral("rowan")).email, QStringLiteral("rowan@example.org"));

        // Logging in with the new account proves that it works. It also checks that the login
        // fields are still empty after registering.
        logIn(sheet->containerView(), QStringLiteral("rowan"), QStringLiteral("berries"));
        click(sheet->manageArborloreWebButton());
        auto *manage = waitForSheet<ManageArborloreWebSheet>();
        QVERIFY(manage);
        click(manage->editUserButton());
        auto *edit = waitForSheet<ArborloreWebEditUserSheet>();
        QVERIFY(edit);
        // The profile is fetched from the service, so the fields fill some time after the form has
        // opened. The password fields stay empty.
        QTRY_COMPARE(edit->userTextField()->text(), QStringLiteral("rowan"));
        QCOMPARE(edit->emailTextField()->text(), QStringLiteral("rowan@example.org"));
        QCOMPARE(edit->passwordSecureTextField()->text(), QString());
        QCOMPARE(edit->confirmPasswordSecureTextField()->text(), QString());
        TestSupport::grabToPng(edit->sheet(), QStringLiteral("arborloreweb-edit-user"));
        retype(edit->passwordSecureTextField(), QStringLiteral("rowanberries"));
        retype(edit->confirmPasswordSecureTextField(), QStringLiteral("rowanberries"));
        click(edit->actionButton());
        QTRY_VERIFY(!openSheetOf<ArborloreWebEditUserSheet>());
        const QVariantMap changes = m_service->lastBody("PATCH /users/me");
        // The whole body is compared, so user name and email must not be sent along when they have
        // not changed.
        QCOMPARE(changes, (QVariantMap{{QStringLiteral("password"), QStringLiteral("rowanberries")}}));
        QCOMPARE(m_service->users.value(QStringLiteral("rowan")).password, QStringLiteral("rowanberries"));

        // A profile that cannot be read closes the form after saying so.
        m_service->failures.insert("GET /users/me", 500);
        click(manage->editUserButton());
        QVERIFY(waitForAlert(QStringLiteral("The service refused this on purpose.")));
        QVERIFY(openSheetOf<ArborloreWebEditUserSheet>());
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        QTRY_VERIFY(!openSheetOf<ArborloreWebEditUserSheet>());
        QVERIFY(openSheetOf<ManageArborloreWebSheet>());
    }

    // The tree forms' password box: off it empties both fields and saving sends none
    // (register) or empty ones (edit); on with an empty password the edit form says so and
    // sends nothing.
    void theTreeFormsPasswordBox()
    {
        // A public tree with a password, so in the edit form the password box and the hide box
        // have to start in opposite states.
        FakePublishingService::Tree tree;
        tree.name = QStringLiteral("Ashgrove Family");
        tree.password = QStringLiteral("secret");
        tree.hidden = false;
        m_service->addTree(QStringLiteral("ashgrove"), tree);
        PublishWindow w;
        ArborloreWebWebSiteExportPublishSheet *sheet = openPublishSheet(w);
        QVERIFY(sheet);
        logIn(sheet->containerView(), QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"));

        click(sheet->uploadAsNewTreeButton());
        auto *form = waitForSheet<ArborloreWebRegisterNewTreeSheet>();
        QVERIFY(form);
        retype(form->treeNameTextField(), QStringLiteral("Open Branch"));
        retype(form->passwordSecureTextField(), QStringLiteral("typed"));
        retype(form->confirmPasswordSecureTextField(), QStringLiteral("typed"));
        // The box is on when the form opens, so one click turns it off, which has to empty and
        // disable the fields typed into just before.
        click(form->usePasswordCheckBoxButton());
        QCOMPARE(form->passwordSecureTextField()->text(), QString());
        QCOMPARE(form->confirmPasswordSecureTextField()->text(), QString());
        QVERIFY(!form->passwordSecureTextField()->isEnabled());
        // This box starts checked too; the click makes the new tree public, which the request has
        // to show as false.
        click(form->hideTreeCheckBoxButton());
        click(form->actionButton());
        finishUpload();
        const QVariantMap registered = m_service->lastBody("POST /trees");
        // For a new tree, no password means that the key is missing from the request altogether.
        QVERIFY(!registered.contains(QStringLiteral("password")));
        QCOMPARE(registered.value(QStringLiteral("hidden")).toBool(), false);

        sheet = openPublishSheet(w);
        QVERIFY(sheet);
        click(sheet->manageArborloreWebButton());
        auto *manage = waitForSheet<ManageArborloreWebSheet>();
        QVERIFY(manage);
        QTRY_VERIFY(manage->containerView()->treesListView() && manage->containerView()->treesListView()->anyTreesPresent());
        selectTree(manage->containerView(), QStringLiteral("Ashgrove Family"));
        click(manage->editTreePropertiesButton());
        auto *edit = waitForSheet<ArborloreWebEditTreeSheet>();
        QVERIFY(edit);
        // The box follows the tree; the fields start empty; a public tree is not hidden.
        QCOMPARE(edit->treeNameTextField()->text(), QStringLiteral("Ashgrove Family"));
        // Checked because the tree has a password, although the password itself is not filled in.
        QVERIFY(edit->usePasswordCheckBoxButton()->isChecked());
        QCOMPARE(edit->passwordSecureTextField()->text(), QString());
        QVERIFY(!edit->hideTreeCheckBoxButton()->isChecked());
        TestSupport::grabToPng(edit->sheet(), QStringLiteral("arborloreweb-edit-tree"));
        retype(edit->treeNameTextField(), QStringLiteral("Ashgrove Family Tree"));
        // Noted before saving, so that the comparison after the alert shows that no request went
        // out.
        const int patches = m_service->countOf("PATCH /trees/Ashgrove Family");
        click(edit->actionButton());
        QVERIFY(waitForAlert(text("_ArborloreWebEditTree_NoPasswordEntered"), 5000));
        QVERIFY(answerAlert(commonText("_Common_OKButton")));
        // A request sent in spite of the alert would get time to arrive before the count is
        // compared.
        settle(200);
        QCOMPARE(m_service->countOf("PATCH /trees/Ashgrove Family"), patches);
        QVERIFY(edit->treeNameTextField()->isEnabled());
        click(edit->usePasswordCheckBoxButton());
        QVERIFY(!edit->passwordSecureTextField()->isEnabled());
        click(edit->actionButton());
        QTRY_VERIFY(!openSheetOf<ArborloreWebEditTreeSheet>());
        const QVariantMap edited = m_service->lastBody("PATCH /trees/Ashgrove Family");
        QCOMPARE(edited.value(QStringLiteral("name")).toString(), QStringLiteral("Ashgrove Family Tree"));
        // Tells an empty password from a missing one, since value() gives an empty string for
        // both. For an existing tree the empty password has to be sent, because that is what
        // removes the old one.
        QVERIFY(edited.contains(QStringLiteral("password")));
        QCOMPARE(edited.value(QStringLiteral("password")).toString(), QString());
        // The tree is looked up under its new name, so this covers the renaming as well.
        QVERIFY(m_service->trees[QStringLiteral("ashgrove")].value(QStringLiteral("Ashgrove Family Tree")).password.isEmpty());
        // The list reloaded after the edit.
        QTRY_VERIFY(manage->containerView()->treesListView()->tableView()->findItems(QStringLiteral("Ashgrove Family Tree"), Qt::MatchExactly).size() == 1);
    }

    // In the running program over the sample tree and a large one, the service sheet opens
    // from the Publish menu and the manage sheet from the web sites pane.
    void theSheetsOpenFromTheMenuAndThePane_data()
    {
        QTest::addColumn<int>("persons");
        // With 0 the window opens the sample tree; a larger number asks for a tree with that many
        // persons.
        QTest::newRow("sample tree") << 0;
        QTest::newRow("10000 persons") << 10000;
    }
    void theSheetsOpenFromTheMenuAndThePane()
    {
        QFETCH(int, persons);
        PublishWindow w(persons);
        WebSiteExportWebSitesPane *list = w.showWebSitesPane();
        QVERIFY(list);
        QVERIFY(list->manageTreesOnArborloreWebButton()->isEnabled());
        click(list->manageTreesOnArborloreWebButton());
        auto *manage = waitForSheet<ManageArborloreWebSheet>();
        QVERIFY(manage);
        // Opened from the pane, with no publish sheet before it, the manage sheet has no login to
        // share and has to ask for one.
        QVERIFY(manage->containerView()->loginView());
        click(manage->closeButton());
        QTRY_VERIFY(!openSheetOf<ManageArborloreWebSheet>());
        // The current pane is now the list of web sites, so openPublishSheet() has to open the
        // editor first.
        ArborloreWebWebSiteExportPublishSheet *sheet = openPublishSheet(w);
        QVERIFY(sheet);
        click(sheet->closeButton());
        QTRY_VERIFY(!openSheetOf<ArborloreWebWebSiteExportPublishSheet>());
    }
};

ALR_TEST_MAIN(TestWebPublishingService)
#include "tst_webpublishingservice.moc"
