/*
 * Drives the website editor through a real main window, mostly with the clicks and key strokes a
 * user would make, and checks what reaches the site record, the preview, the disk and the alerts.
 * The helpers at the top find widgets by their visible text, and most of them settle the event
 * loop after acting, so a test can go on with the next step. A test usually starts with addSite
 * and openEditor, then works on the pane that openEditor returns. Menus, the folder panel, the
 * sharing folder and the opening of URLs go through replaceable hooks, which have to be in place
 * before the action that uses them. init builds a new window with a filled tree for each test and
 * cleanup takes the hooks away again.
 */
#include "support/TestSupport.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/widgets/FileChooserDialog.h"

#include "PublishingTestSupport.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/MainWindow.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/database/Question.h"
#include "core/database/ZipReader.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedWebsite.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteBaseTheme.h"
#include "core/web/WebSiteConfiguration.h"
#include "core/web/WebSiteExportController.h"
#include "corewidgets/EmbeddedWebView.h"
#include "corewidgets/WebSitePreviewView.h"
#include "corewidgets/WebSitesView.h"
#include "lists/inspector/SegmentedInspectorSelectionView.h"
#include "media/TiledImagesViewer.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "publishing/ManageWebSiteThemesSheet.h"
#include "publishing/WebSiteExportEditWebSitePane.h"
#include "publishing/WebSiteExportPaneSubViewControllers.h"
#include "publishing/WebSiteExportThemeSelectionView.h"
#include "publishing/WebSiteExportWebSitesPane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace MainWindowFixture;
using PublishingTestSupport::visibleMessageBox;

namespace {

// Looks the key up in the same string table as the website export interface, so that expected
// texts follow the localization instead of repeating it.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

// Both conditions are needed: the preview can be available and still be unusable here on the
// offscreen platform. Tests that get false leave out the checks on rendered pages and keep those
// on the generated contents.
bool webEngineRuns()
{
    return WebSitePreviewView::isAvailable() && QGuiApplication::platformName() != QLatin1String("offscreen");
}

// The texts come back sorted, so a comparison does not depend on the order in which the platform
// lays out the buttons. Expected lists have to be sorted the same way, capitals before small
// letters: "OK", "Open Folder", "Open in Browser".
QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// The button of that text on the alert that shows it.
QAbstractButton *alertButton(const QString &buttonText)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            for (QAbstractButton *button : box->buttons())
                if (button->text() == buttonText)
                    return button;
    // Null means that no visible message box has such a button, which is what answerAlert polls
    // for.
    return nullptr;
}

// Clicks the button once an alert shows it, then waits until that alert has gone, so that
// the next question is never taken for it.
bool answerAlert(const QString &buttonText)
{
    // The alert may come some turns of the event loop after the action that causes it, so the
    // button is polled for up to five seconds.
    if (!QTest::qWaitFor([&] { return alertButton(buttonText) != nullptr; }, 5000)) {
        // The warning names the buttons that are there, since a false result alone does not tell a
        // missing alert from one with other buttons.
        if (QMessageBox *box = visibleMessageBox())
            qWarning() << "no button" << buttonText << "in" << buttonTexts(box);
        return false;
    }
    QAbstractButton *button = alertButton(buttonText);
    // The box is looked up before the click because the click may delete it, and the button with
    // it. The QPointer then turns null, which the wait below counts as gone.
    QPointer<QMessageBox> box(qobject_cast<QMessageBox *>(button->window()));
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 5000);
    ShownWindow::settle();
    return true;
}

// Waits for an alert saying that; on a time-out says which alerts are there instead.
bool waitForAlert(const QString &message, int timeoutMs = 60000)
{
    // The text has to match exactly. An alert with another text does not end the wait, so an
    // unexpected question shows up as a time-out followed by the warnings below. The default of a
    // minute leaves room for a whole export.
    if (QTest::qWaitFor([&] { return visibleMessageBox() && visibleMessageBox()->text() == message; }, timeoutMs))
        return true;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            qWarning() << "alert instead:" << box->text() << box->informativeText();
    return false;
}

// A failed check in here marks the running test as failed but returns from this helper only, so
// the calling test carries on with its next line.
void click(QWidget *button)
{
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), "the button is disabled");
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ShownWindow::settle();
}

// Menus shown by the controls are recorded here, and the item of that title (if any) is chosen.
struct MenuChooser
{
    // Compared with the whole action text, and read when the menu is shown, so it has to be set
    // before the click. Left empty, the menu is only recorded.
    QString choice;
    // The three lists run in parallel, one entry for each action, with separators as "-". Index 2
    // in one list is the same action as index 2 in the others.
    QStringList titles;
    QList<bool> checked;
    QList<bool> enabled;
    MenuChooser()
    {
        // The hook keeps a pointer to this object, so a chooser has to stay where it was built and
        // live as long as menus are to be caught. There is one hook for the program: a second
        // chooser takes the place of the first.
        ControlsMenuPresenter::setHookForTesting([this](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
            // Cleared for each menu, so the lists describe the latest one shown.
            titles.clear();
            checked.clear();
            enabled.clear();
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
                checked << action->isChecked();
                enabled << action->isEnabled();
                // A disabled action is recorded but not chosen, as a user could not choose it
                // either.
                if (!action->isSeparator() && action->text() == choice && action->isEnabled())
                    chosen = action;
            }
            // The states were recorded before this trigger, so they show the menu as it was
            // opened, not as the choice leaves it.
            if (chosen)
                chosen->trigger();
            return chosen;
        });
    }
    // Without this the hook would go on pointing at a destroyed object when the next menu opens.
    ~MenuChooser() { ControlsMenuPresenter::setHookForTesting({}); }
};

// Fields are found by what they show at the moment, so the caller has to know the present content.
// The first visible match wins; null is returned when there is none, and retype reports that as a
// failure.
QLineEdit *lineEditWithText(QWidget *parent, const QString &content)
{
    for (QLineEdit *edit : parent->findChildren<QLineEdit *>())
        if (edit->text() == content && edit->isVisible())
            return edit;
    return nullptr;
}

// Replaces the content by key strokes instead of setText, so the field emits the signals of real
// editing. The Return at the end commits the entry, which is what the inspector's settings react
// to.
void retype(QLineEdit *edit, const QString &content)
{
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, content);
    QTest::keyClick(edit, Qt::Key_Return);
    ShownWindow::settle();
}

// Whether a folder moved to the trash holds the file (relative to that folder).
bool isInTrash(const QString &relativePath)
{
    // Only the folders directly in the trash are looked into, whatever their names, since a
    // trashed folder can be renamed there to avoid a clash. For "surnames/notes.txt" a folder
    // "earlier" matches through earlier/surnames/notes.txt. A trash that does not exist yet has no
    // entries and gives false.
    const QString trash = TestSupport::temporaryHome() + QStringLiteral("/.local/share/Trash/files");
    for (const QString &entry : QDir(trash).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(trash + u'/' + entry + u'/' + relativePath))
            return true;
    return false;
}

} // namespace

namespace {
// Finds a window by its object name among the visible ones only, so one that has been closed but
// not yet deleted is passed over. Null if there is none.
QWidget *visibleTopLevel(const char *objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == QLatin1String(objectName))
            return widget;
    return nullptr;
}
} // namespace

// The window is replaced for every test, while the temporary folder is shared by the whole run.
// Pointers to panes, sites and views therefore hold only until m_shown is reset.
class TestWebSiteEditorPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;
    // Shared by all tests of the run, so each test uses a subfolder name of its own, such as
    // "thesis" or "earlier". A name used twice would meet the files of the other test and bring up
    // the question about replacing a folder.
    QTemporaryDir m_folders;
    // URLs handed to the opener installed in init, recorded here instead of being opened on the
    // desktop.
    QList<QUrl> m_opened;

    SavedWebsite *addSite(const QString &title)
    {
        // The site belongs to the context of the current window. A test that resets m_shown has to
        // add a new one.
        auto *site = m_shown->context->insertNew<SavedWebsite>(QStringLiteral("SavedWebsite"));
        WebSite webSite;
        webSite.webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, title);
        site->storeWebSite(webSite);
        // Has the context work off the insertion now, so that the list of sites can know the new
        // site before a test looks for its row.
        m_shown->context->processPendingChanges();
        return site;
    }

    // The editor of the site, opened as the user does: its row in the list, then Edit.
    WebSiteExportEditWebSitePane *openEditor(SavedWebsite *site)
    {
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("WebSiteExportWebSites"));
        ShownWindow::settle(200);
        auto *list = qobject_cast<WebSiteExportWebSitesPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
        // Null tells the caller that the list of sites did not become the current pane; the tests
        // check the result with QVERIFY before using it.
        if (!list)
            return nullptr;
        // The click selects the row, and the Edit button then acts on the selected site.
        const QRect row = list->webSitesView()->visualRectOfWebSite(site);
        QTest::mouseClick(list->webSitesView()->listView()->viewport(), Qt::LeftButton, {}, row.center());
        ShownWindow::settle();
        QTest::mouseClick(list->editWebSiteButton(), Qt::LeftButton, {}, list->editWebSiteButton()->rect().center());
        // Edit does not open the pane within the click but on a later turn of the event loop, so
        // the pane's name is waited for before the current controller is fetched.
        if (!QTest::qWaitFor([this] { return m_shown->lastPaneName() == QLatin1String("WebSiteExportEditWebSitePane"); }, 5000))
            return nullptr;
        ShownWindow::settle(300);
        return qobject_cast<WebSiteExportEditWebSitePane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
    }

    // Null while the pane has no inspector controller.
    SegmentedInspectorView *inspectorOf(WebSiteExportEditWebSitePane *pane)
    {
        return pane->inspectorSubViewController() ? pane->inspectorSubViewController()->segmentedInspectorView() : nullptr;
    }

    // Clicks the inspector's segment of that page.
    void showInspectorPage(WebSiteExportEditWebSitePane *pane, int page)
    {
        SegmentedInspectorView *inspector = inspectorOf(pane);
        QVERIFY(inspector);
        SegmentedInspectorSelectionView *segments = inspector->segmentedInspectorSelectionView();
        QVERIFY(segments);
        // The segments are found by probing along the middle of the bar in steps of 4 pixels from
        // x = 2. The click goes 8 pixels past the first hit, to be clear of the edge: for a
        // segment that starts at 100, the probes 98 and 102 give a hit at 102 and a click at 110.
        // A segment must be at least 12 pixels wide for this to work.
        for (int x = 2; x < segments->width(); x += 4)
            if (segments->indexOfSegmentAtPoint(QPoint(x, segments->height() / 2)) == page) {
                QTest::mouseClick(segments, Qt::LeftButton, {}, QPoint(x + 8, segments->height() / 2));
                ShownWindow::settle();
                break;
            }
        // This also catches a page for which no segment was found: nothing was clicked then, and
        // the selection is compared all the same.
        QCOMPARE(inspector->selectedSegmentedInspectorContentView(), inspector->segmentedInspectorContentViews().value(page));
    }

    // The themes are on page 1, while the tests find the site's title on page 0. The cast gives
    // null if another view is there.
    WebSiteExportInspectorThemesContentView *themesPage(WebSiteExportEditWebSitePane *pane)
    {
        showInspectorPage(pane, 1);
        return qobject_cast<WebSiteExportInspectorThemesContentView *>(
            inspectorOf(pane)->selectedSegmentedInspectorContentView());
    }

    // Goes from the export menu to the question about the kind of export and answers it. A folder
    // chooser that stands in for the panel has to be set before the call. The function can return
    // with the export still to finish, so callers wait for the closing alert. The menu hook ends
    // with this function.
    void exportWithMode(WebSiteExportEditWebSitePane *pane, const QString &modeButton)
    {
        MenuChooser chooser;
        chooser.choice = text("_WebSiteExport_ExportToFolderMenuItem");
        click(pane->startExportPopupButton());
        QVERIFY(answerAlert(modeButton));
    }

    // The count covers the loads since the view was made. To wait for a further load, read the
    // count before starting it and pass that plus one; at-least is enough, as a page may load more
    // than once.
    void waitForPreview(WebSiteExportEditWebSitePane *pane, int loads)
    {
        QVERIFY(QTest::qWaitFor([&] { return pane->previewView()->finishedLoadCount() >= loads; }, 30000));
        ShownWindow::settle(100);
    }

private Q_SLOTS:
    void init()
    {
        // Stored defaults and remembered answers are cleared before the window is built, so that
        // nothing an earlier test saved, such as an inspector width, shapes the new one.
        clearDefaults();
        // A question answered earlier with "do not ask again" would otherwise not appear, and the
        // tests that wait for it would time out.
        Question::resetAllDoNotAskAgainQuestions();
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        fillTree(*m_shown->context, 0, true);
        m_opened.clear();
        // Installed anew for each test, as cleanup removes it. The list is emptied just before, so
        // its size counts this test's URLs only.
        ShareService::setUrlOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }
    void cleanup()
    {
        // Alerts left by a test that stopped early are closed while the window is still there.
        PublishingTestSupport::closeMessageBoxes();
        // The choosers set by the tests refer to local variables of the test function, which no
        // longer exist at this point, so they must not be called again.
        WebSiteExportEditWebSitePane::setFolderChooser({});
        WebSiteExportEditWebSitePane::setSharingFolderForTesting({});
        ShareService::setUrlOpener({});
        m_shown.reset();
        // Lets events posted during the teardown run now and not in the next test.
        QCoreApplication::processEvents();
    }

    // Checks the two ways into the editor and the moment between the request and the pane change,
    // then the publishing menu of the opened site.
    void editOpensAfterTheProgressMark()
    {
        SavedWebsite *site = addSite(QStringLiteral("Ashgrove pages"));
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("WebSiteExportWebSites"));
        ShownWindow::settle(200);
        auto *list = qobject_cast<WebSiteExportWebSitesPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
        // The controller is called directly because openEditor would run the event loop past the
        // state that is to be seen.
        QVERIFY(list);
        // An edit request turns the mark on the row at once; the editor comes on the next turn.
        list->webSitesController()->editWebsite(site);
        // No event has been processed since the request, so the mark is set while the list is
        // still the current pane. The QTRY_COMPARE below is what lets the editor open.
        QCOMPARE(list->webSitesView()->progressIndicatorWebSite(), site);
        QCOMPARE(m_shown->lastPaneName(), QStringLiteral("WebSiteExportWebSitesPane"));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("WebSiteExportEditWebSitePane"));
        QCOMPARE(list->webSitesView()->progressIndicatorWebSite(), nullptr);
        // Back in the list, a double click on the row opens the editor as well.
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("WebSiteExportWebSites"));
        ShownWindow::settle(200);
        // The current controller is fetched again, since going back to the list can bring a new
        // pane.
        list = qobject_cast<WebSiteExportWebSitesPane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
        QVERIFY(list);
        const QRect row = list->webSitesView()->visualRectOfWebSite(site);
        QTest::mouseClick(list->webSitesView()->listView()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->webSitesView()->listView()->viewport(), Qt::LeftButton, {}, row.center());
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("WebSiteExportEditWebSitePane"));
        auto *pane = qobject_cast<WebSiteExportEditWebSitePane *>(m_shown->window->pathPaneContainerController()->currentPaneController());
        QVERIFY(pane);
        QCOMPARE(pane->savedWebsite(), site);
        QCOMPARE(WebSiteExportEditWebSitePane::displayNameWithDescription(*m_shown->path()->lastFunctionPaneDescription()),
                 QStringLiteral("Website 'Ashgrove pages'"));
        // The ways to publish whose sheets are there are offered; the others say why not.
        MenuChooser chooser;
        // The chooser has no choice set, so the menu is recorded and nothing is started.
        click(pane->startExportPopupButton());
        QCOMPARE(chooser.titles, (QStringList{text("_WebSiteExport_ExportToFolderMenuItem"), "-",
                                              text("_WebSiteExport_UploadToArborloreWebMenuItem"),
                                              text("_WebSiteExport_UploadToFTPMenuItem"), "-",
                                              text("_WebSiteExport_BurnCDMenuItem")}));
        // The two separators, at index 1 and 4, are counted as enabled. The only disabled entry is
        // the upload at index 2.
        QCOMPARE(chooser.enabled, (QList<bool>{true, true, false, true, true, true}));
    }

    // The inspector is on the right, so a negative delta, a drag to the left, widens it: 319 with
    // -30 gives 349. The drags of 5000 pixels go far beyond the window and show the limits, 519 at
    // the widest and 289 at the narrowest.
    void theInspectorStaysWithinItsLimits_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("inspectorWidth");
        QTest::newRow("as it comes") << 0 << 319;
        QTest::newRow("a little wider") << -30 << 349;
        QTest::newRow("far left") << -5000 << 519;
        QTest::newRow("far right") << 5000 << 289;
    }
    void theInspectorStaysWithinItsLimits()
    {
        QFETCH(int, delta);
        QFETCH(int, inspectorWidth);
        SavedWebsite *site = addSite(QStringLiteral("Ashgrove pages"));
        WebSiteExportEditWebSitePane *pane = openEditor(site);
        QVERIFY(pane);
        FunctionPaneContainerView *view = pane->functionPaneContainerView();
        FunctionPaneContainerViewSplitterView *splitter =
            view->splitterForIdentifier(SavedObjectEditorSupport::InspectorSplitterIdentifier);
        QVERIFY(splitter);
        // The drag is passed to the pane as a distance instead of as mouse moves, so that the test
        // gives the exact number of pixels.
        pane->splitterHasBeenDraggedByDelta(splitter, delta, view->rect());
        ShownWindow::settle();
        auto *column = view->functionPaneSubViewControllerWithName(WebSiteExportEditWebSitePane::InspectorColumnName);
        // The width is taken from the pane's own layout calculation for the column, the same one
        // that is asked again after the restart.
        QCOMPARE(pane->rectOfSubViewController(column, view->rect(), view).width(), inspectorWidth);
        // The width survives a restart of the program.
        m_shown.reset();
        // The defaults are not cleared between the two windows, so the second one can find the
        // stored width. The old pane, view and site went with the first window.
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        fillTree(*m_shown->context, 0, true);
        // Another site is opened on purpose: the width belongs to the editor and not to one site.
        pane = openEditor(addSite(QStringLiteral("Again")));
        QVERIFY(pane);
        view = pane->functionPaneContainerView();
        column = view->functionPaneSubViewControllerWithName(WebSiteExportEditWebSitePane::InspectorColumnName);
        QCOMPARE(pane->rectOfSubViewController(column, view->rect(), view).width(), inspectorWidth);
        // The view inside the column may be a little narrower than the column, but has to keep 280
        // pixels even at the lower limit of 289.
        QCOMPARE(column->contentView()->width() >= 280, true);
    }

    // Follows one typed title from the field to the controller, the path bar, the generated page
    // and, at the saving of the tree, the stored record.
    void settingsTypedInTheInspectorReachThePreviewAndTheRecord()
    {
        // The context is given a pointer to this local object, so the window has to go first; that
        // is why the test resets m_shown itself at its end instead of leaving it to cleanup.
        CoreDataPackageController package;
        m_shown->context->setCoreDataPackageController(&package);
        SavedWebsite *site = addSite(QStringLiteral("Ashgrove pages"));
        WebSiteExportEditWebSitePane *pane = openEditor(site);
        QVERIFY(pane);
        showInspectorPage(pane, 0);
        QLineEdit *title = lineEditWithText(inspectorOf(pane), QStringLiteral("Ashgrove pages"));
        QVERIFY(title);
        // The angle brackets test the escaping: the configuration and the path bar show them as
        // typed, while the generated page must contain &lt; and &gt;.
        retype(title, QStringLiteral("The <Ashgrove> story"));
        WebSiteExportController *controller = pane->webSiteExportController();
        QCOMPARE(controller->webSiteConfiguration()->websiteTitle(), QStringLiteral("The <Ashgrove> story"));
        QVERIFY(controller->webSiteWasModified());
        // The path names the site by the title typed, before it is stored or exported.
        PathPaneContainerNavigationBarTitleView *pathTitle =
            m_shown->window->pathPaneContainerController()->navigationBar()->titleView();
        QTRY_VERIFY2(pathTitle->paneNameString().contains(QStringLiteral("The <Ashgrove> story")),
                     qPrintable(pathTitle->paneNameString()));
        // Asks the controller for the page's bytes, so the check also runs where no web engine
        // does.
        QTRY_VERIFY(controller->previewContentsOfPath(QStringLiteral("/")).contains("The &lt;Ashgrove&gt; story"));
        if (webEngineRuns()) {
            // The browser decodes the entities again, so its title has the plain brackets.
            QTRY_VERIFY_WITH_TIMEOUT(pane->previewView()->webView()->title().contains(QLatin1String("The <Ashgrove> story")),
                                     30000);
        }
        // Saving the tree stores the changed site.
        NotificationCenter::defaultCenter().postNotification(CoreDataPackageControllerWillSave, &package);
        QCOMPARE(site->title(), QStringLiteral("The <Ashgrove> story"));
        QVERIFY(!controller->webSiteWasModified());
        m_shown.reset();
    }

    void leavingAChangedSiteAsksSaveOrDiscard_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("discard") << false;
    }
    void leavingAChangedSiteAsksSaveOrDiscard()
    {
        QFETCH(bool, save);
        SavedWebsite *site = addSite(QStringLiteral("Ashgrove pages"));
        WebSiteExportEditWebSitePane *pane = openEditor(site);
        QVERIFY(pane);
        showInspectorPage(pane, 0);
        retype(lineEditWithText(inspectorOf(pane), QStringLiteral("Ashgrove pages")), QStringLiteral("Renamed"));
        // Kept before leaving, as the pane is replaced by the list of books while its description
        // is still needed for the name in the history.
        const FunctionPaneDescriptionPtr description = pane->functionPaneDescription();
        // With unsaved changes this does not switch at once; the question comes first, and the
        // list of books opens after the answer.
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("Books"));
        QTRY_VERIFY(visibleMessageBox());
        QCOMPARE(visibleMessageBox()->text(), text("_WebSiteExport_ShouldSaveModifiedWebSite_MessageText"));
        // Save or Discard, no way to stay.
        QCOMPARE(buttonTexts(visibleMessageBox()), (QStringList{QStringLiteral("Discard"), QStringLiteral("Save")}));
        QVERIFY(answerAlert(save ? QStringLiteral("Save") : QStringLiteral("Discard")));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("BooksPane"));
        // The path's history names the site as it is stored.
        const QString named = WebSiteExportEditWebSitePane::displayNameWithDescription(*description);
        QVERIFY2(named.contains(save ? QStringLiteral("Renamed") : QStringLiteral("Ashgrove pages")), qPrintable(named));
        QCOMPARE(site->title(), save ? QStringLiteral("Renamed") : QStringLiteral("Ashgrove pages"));
        // The title on the record and the stored site are two separate values, so the site is
        // restored from the record to see that both were saved or both left alone.
        QCOMPARE(site->restoreWebSite()->webSiteConfiguration()->websiteTitle(),
                 save ? QStringLiteral("Renamed") : QStringLiteral("Ashgrove pages"));
    }

    void anUnchangedSiteIsLeftWithoutAQuestion()
    {
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("Books"));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("BooksPane"));
        // Checked after the pane has changed, when a question about leaving would already have
        // been asked.
        QVERIFY(!visibleMessageBox());
    }

    // The mode is a plain number here because it also goes into the name of the target folder,
    // which keeps the two rows from exporting into the same one.
    void exportToAFolder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("modeButton");
        QTest::newRow("for local viewing") << int(WebSiteWriter::LocalViewingExportMode)
                                           << text("_WebSitesController_ExportWebSiteToFolder_ForLocalViewing");
        QTest::newRow("for a web server") << int(WebSiteWriter::WebServerExportMode)
                                          << text("_WebSitesController_ExportWebSiteToFolder_ForWebServer");
    }
    void exportToAFolder()
    {
        QFETCH(int, mode);
        QFETCH(QString, modeButton);
        SavedWebsite *site = addSite(QStringLiteral("Ashgrove pages"));
        WebSiteExportEditWebSitePane *pane = openEditor(site);
        QVERIFY(pane);
        const QString target = m_folders.filePath(QStringLiteral("site-%1").arg(mode));
        QString proposed;
        // Stands in for the folder panel: it notes the proposed name and reports the target at
        // once through the callback. It refers to the local variables here, which live until the
        // test ends.
        WebSiteExportEditWebSitePane::setFolderChooser([&](QWidget *, const QString &name, auto done) {
            proposed = name;
            done(target);
        });
        exportWithMode(pane, modeButton);
        QCOMPARE(proposed, QStringLiteral("Ashgrove pages"));
        QVERIFY(waitForAlert(text("_WebSitesController_ExportedWebSiteToFolder")));
        // By the time the closing alert is up, the progress window must be gone.
        QVERIFY(!pane->progressWindow());
        // Opening in the browser is offered only for the local kind of export.
        const QStringList expected = mode == WebSiteWriter::LocalViewingExportMode
                                         ? QStringList{"OK", "Open Folder", "Open in Browser"}
                                         : QStringList{"OK", "Open Folder"};
        QCOMPARE(buttonTexts(visibleMessageBox()), expected);
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/index.html")));
        QVERIFY(site->lastExportDate().isValid());
        QFile index(target + QStringLiteral("/index.html"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        // Links in a local export name index.html in full, because a browser reading from disk
        // does not turn a folder into its index page as a web server does. The server export must
        // not contain the long form.
        QCOMPARE(index.readAll().contains("surnames/1/index.html"), mode == WebSiteWriter::LocalViewingExportMode);
        if (mode == WebSiteWriter::LocalViewingExportMode) {
            QVERIFY(answerAlert(QStringLiteral("Open in Browser")));
            // The browser gets the index page, the other button the folder itself.
            QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(target + QStringLiteral("/index.html"))});
        } else {
            QVERIFY(answerAlert(QStringLiteral("Open Folder")));
            QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(target)});
        }
    }

    // Without a stand-in the folder panel asks: it chooses an existing folder, also an earlier
    // export's for a second export, instead of entering it.
    void theFolderPanelChoosesAnExistingFolder()
    {
        // An empty function brings back the real panel.
        WebSiteExportEditWebSitePane::setFolderChooser({});
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        const QString target = m_folders.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(target));
        // The first round meets an empty folder, the second one the export of the first.
        for (int round = 0; round < 2; ++round) {
            exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForLocalViewing"));
            FileChooserDialog *panel = nullptr;
            // The assignment inside the condition is intended: it is repeated until the panel is
            // visible, and leaves the pointer for the lines below.
            QTRY_VERIFY((panel = qobject_cast<FileChooserDialog *>(visibleTopLevel("publishingFolderPanel"))));
            QCOMPARE(panel->fileMode(), QFileDialog::Directory);
            auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QCOMPARE(name->text(), QStringLiteral("Ashgrove pages"));
            // The user goes to the folder that holds it and picks it by its name.
            panel->setDirectory(m_folders.path());
            // The proposed name is still in the field and has to go, or the typed name would be
            // added to it.
            name->clear();
            QTest::keyClicks(name, QStringLiteral("chosen"));
            QTest::keyClick(name, Qt::Key_Return);
            // In the second round this also shows that no question about replacing came up, since
            // an unanswered one would let the wait time out.
            QVERIFY(waitForAlert(text("_WebSitesController_ExportedWebSiteToFolder")));
            QVERIFY(QFileInfo::exists(target + QStringLiteral("/index.html")));
            // The alert has to be closed before the next round, whose wait looks for the same
            // text.
            QVERIFY(answerAlert(QStringLiteral("OK")));
        }
    }

    void aForeignFolderIsKeptUnlessTheUserAgrees()
    {
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        const QString target = m_folders.filePath(QStringLiteral("thesis"));
        QDir().mkpath(target);
        {
            // The inner block closes the file, so that its contents are on disk before the export
            // looks at the folder.
            QFile thesis(target + QStringLiteral("/thesis.txt"));
            QVERIFY(thesis.open(QIODevice::WriteOnly));
            thesis.write("years of work");
        }
        WebSiteExportEditWebSitePane::setFolderChooser([&](QWidget *, const QString &, auto done) { done(target); });
        exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForLocalViewing"));
        QTRY_VERIFY(visibleMessageBox());
        QVERIFY(visibleMessageBox()->text().contains(QLatin1String("thesis")));
        // Cancel must leave the folder as it was: the user's file is there, no page has been
        // written and no progress window stays open.
        QVERIFY(answerAlert(QStringLiteral("Cancel")));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/thesis.txt")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/index.html")));
        QVERIFY(!pane->progressWindow());

        exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForLocalViewing"));
        // The cancelled try changed nothing, so the same question comes again. This time the
        // folder is moved to the trash as a whole and the export gets a new one in its place.
        QVERIFY(answerAlert(text("_WebSitesController_ExportWebSiteToFolder_ReplaceFolder_MoveToTrash")));
        QVERIFY(waitForAlert(text("_WebSitesController_ExportedWebSiteToFolder")));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/index.html")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/thesis.txt")));
        QVERIFY(isInTrash(QStringLiteral("thesis.txt")));
        // The success alert of this export must be gone before the next one, or the wait below
        // would be met by the old alert.
        PublishingTestSupport::closeMessageBoxes();
        // An export of ours is replaced without a question.
        exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForWebServer"));
        QVERIFY(waitForAlert(text("_WebSitesController_ExportedWebSiteToFolder")));
    }

    // The marker of an earlier export lists what it wrote: a file of the user's beside them
    // makes the folder one to ask about, and it is never deleted.
    void aFileBesideAnEarlierExportSurvives()
    {
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        const QString target = m_folders.filePath(QStringLiteral("earlier"));
        WebSiteExportEditWebSitePane::setFolderChooser([&](QWidget *, const QString &, auto done) { done(target); });
        exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForLocalViewing"));
        QVERIFY(waitForAlert(text("_WebSitesController_ExportedWebSiteToFolder")));
        PublishingTestSupport::closeMessageBoxes();
        // The marker is what lets a later export recognise the folder as one of its own.
        QVERIFY(QFileInfo::exists(target + u'/' + WebSiteWriter::MarkerFileName));
        // The file is put in a subfolder that the site uses too, so it is found only if the folder
        // is compared with the marker's list below the top level as well.
        const QString mine = target + QStringLiteral("/surnames/notes.txt");
        {
            QDir().mkpath(QFileInfo(mine).path());
            QFile notes(mine);
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("my notes");
        }

        exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForWebServer"));
        QTRY_VERIFY(visibleMessageBox());
        QVERIFY(visibleMessageBox()->text().contains(QLatin1String("earlier")));
        QVERIFY(answerAlert(QStringLiteral("Cancel")));
        QVERIFY(QFileInfo::exists(mine));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/index.html")));
        QVERIFY(!pane->progressWindow());

        exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForWebServer"));
        QVERIFY(answerAlert(text("_WebSitesController_ExportWebSiteToFolder_ReplaceFolder_MoveToTrash")));
        QVERIFY(waitForAlert(text("_WebSitesController_ExportedWebSiteToFolder")));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/index.html")));
        // The notes leave the target together with the old export and are found in the trash under
        // the same relative path.
        QVERIFY(!QFileInfo::exists(mine));
        QVERIFY(isInTrash(QStringLiteral("surnames/notes.txt")));
        PublishingTestSupport::closeMessageBoxes();
    }

    void anExportThatFailsSaysSo()
    {
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        // A plain file takes the place where a folder would be needed, so plain-file/below/site
        // cannot be created and the export has to fail.
        const QString plain = m_folders.filePath(QStringLiteral("plain-file"));
        {
            QFile file(plain);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        WebSiteExportEditWebSitePane::setFolderChooser([&](QWidget *, const QString &, auto done) {
            done(plain + QStringLiteral("/below/site"));
        });
        exportWithMode(pane, text("_WebSitesController_ExportWebSiteToFolder_ForLocalViewing"));
        QTRY_VERIFY(visibleMessageBox());
        QCOMPARE(visibleMessageBox()->text(), text("_WebSitesController_ExportWebSiteToFolder_Failed"));
        // The alert has to give a reason in its second text besides the general message.
        QVERIFY(!visibleMessageBox()->informativeText().isEmpty());
        QVERIFY(answerAlert(QStringLiteral("OK")));
        // No success question follows.
        QTest::qWait(300);
        QVERIFY(!visibleMessageBox());
        QVERIFY(!pane->progressWindow());
    }

    // Shares twice: the first time to look at the archive and what lies beside it, the second time
    // to see the old folder go and a service receive the file.
    void shareLeavesOnlyTheArchive()
    {
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        const QString sharing = m_folders.filePath(QStringLiteral("sharing"));
        QDir().mkpath(sharing);
        // Must be set before the share button is clicked, so that the working files end up in the
        // test's own folder.
        WebSiteExportEditWebSitePane::setSharingFolderForTesting(sharing);
        MenuChooser chooser;
        click(pane->shareButton());
        // Sharing ends without an alert, so the end is seen from the archive's path, which is
        // empty until then.
        QTRY_VERIFY_WITH_TIMEOUT(!pane->lastShareArchivePath().isEmpty(), 60000);
        const QFileInfo archive(pane->lastShareArchivePath());
        QCOMPARE(archive.fileName(), QStringLiteral("Website.zip"));
        // Hidden entries are listed as well, so a leftover dot file or the unpacked site would
        // make the lists differ.
        QCOMPARE(QDir(archive.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Website.zip")});
        ZipReader reader(archive.filePath());
        QVERIFY(reader.readEntries());
        QStringList names;
        for (const auto &entry : reader.entries())
            names << entry.name;
        QVERIFY(names.contains(QStringLiteral("Website/index.html")));
        // The sharing services are offered for the archive.
        QVERIFY(chooser.titles.size() >= 2);
        // The first share only recorded the menu. The title noted there is now set as the choice,
        // so the second share triggers that service.
        chooser.choice = chooser.titles.first();
        // A second share replaces the first one's folder.
        click(pane->shareButton());
        // The old path stays or is emptied while the second share runs, so the new one has to be
        // both different and not empty.
        QTRY_VERIFY_WITH_TIMEOUT(pane->lastShareArchivePath() != archive.filePath() && !pane->lastShareArchivePath().isEmpty(),
                                 60000);
        QVERIFY(!QFileInfo::exists(archive.path()));
        // One URL only: the first share chose nothing from its menu, and the second handed over
        // its own archive.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first(), QUrl::fromLocalFile(pane->lastShareArchivePath()));
    }

    void theThemeBarSwitchesAndFollowsNames()
    {
        SavedWebsite *site = addSite(QStringLiteral("Ashgrove pages"));
        WebSiteExportEditWebSitePane *pane = openEditor(site);
        QVERIFY(pane);
        WebSiteExportController *controller = pane->webSiteExportController();
        // Added before the themes page is opened, so the site has two themes and the bar has
        // something to switch to. Classic stays the selected one.
        WebSiteBaseTheme *modern = controller->webSite()->addWebSiteThemeWithIdentifier(WebSiteModernTheme::Identifier,
                                                                                         m_shown->context.get());
        WebSiteExportInspectorThemesContentView *page = themesPage(pane);
        QVERIFY(page && page->themeSelectionView());
        QCOMPARE(page->themeSelectionView()->textField()->text(), QStringLiteral("Classic"));
        {
            MenuChooser chooser;
            chooser.choice = QStringLiteral("Modern");
            QTest::mouseClick(page->themeSelectionView(), Qt::LeftButton, {}, page->themeSelectionView()->rect().center());
            ShownWindow::settle();
            QCOMPARE(chooser.titles, (QStringList{"Classic", "Modern", "-", text("_WebSiteExport_Show_ManageThemes_MenuTitle")}));
            // The ticks were noted before the choice was carried out, so Classic is still ticked
            // although the same click goes on to select Modern.
            QCOMPARE(chooser.checked.mid(0, 2), (QList<bool>{true, false}));
        }
        QCOMPARE(controller->selectedWebSiteTheme(), modern);
        QCOMPARE(page->themeSelectionView()->textField()->text(), QStringLiteral("Modern"));
        QVERIFY(page->configurationView());
        // The colour is one that the style sheet holds once Modern is selected; it is awaited
        // because the preview contents follow the selection later.
        QTRY_VERIFY(controller->previewContentsOfPath(QStringLiteral("/style.css")).contains("#1f6fc5"));
        if (webEngineRuns()) {
            // The preview shows the new theme: the header band in its colour.
            QWidget *preview = pane->previewView();
            // The grab is taken from the whole window, so the point near the preview's upper left
            // corner is converted to window coordinates.
            const QPoint spot = preview->mapTo(m_shown->window.get(), QPoint(12, 12));
            QTRY_VERIFY_WITH_TIMEOUT(m_shown->window->grab().toImage().pixelColor(spot) == QColor(0x10, 0x2a, 0x43), 30000);
        }
        // Renaming the theme in its settings shows at once in the bar.
        retype(lineEditWithText(page, QStringLiteral("Modern")), QStringLiteral("Blue evening"));
        // The bar follows the new name without the theme being selected again.
        QCOMPARE(page->themeSelectionView()->textField()->text(), QStringLiteral("Blue evening"));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("websiteeditor-themes"));
    }

    // Runs the sheet through a list that grows from one theme to three and shrinks to two,
    // comparing the controller's themes with the items shown at each stage.
    void theThemesSheetReordersResetsRemovesAndAdds()
    {
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        WebSiteExportController *controller = pane->webSiteExportController();
        WebSiteExportInspectorThemesContentView *page = themesPage(pane);
        {
            MenuChooser chooser;
            chooser.choice = text("_WebSiteExport_Show_ManageThemes_MenuTitle");
            QTest::mouseClick(page->themeSelectionView(), Qt::LeftButton, {}, page->themeSelectionView()->rect().center());
            ShownWindow::settle(200);
        }
        // The sheet may be deleted when it closes, so the pointer is a guarded one, and the last
        // check accepts both a deleted and a hidden view.
        QPointer<ManageWebSiteThemesView> view;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                if (auto *found = widget->findChild<ManageWebSiteThemesView *>())
                    view = found;
        QVERIFY(view);
        QCOMPARE(view->themesImagesViewer()->countOfItemViews(), 1);
        // The only theme can be reset but not removed.
        {
            // The menu is built for the caller, who has to delete it.
            std::unique_ptr<QMenu> menu(view->optionsMenuForRepresentedObject(
                ManageWebSiteThemesView::representedObjectForTheme(controller->themes().first())));
            QVERIFY(menu);
            // With one theme the menu has the reset only. With three, further down, a separator
            // and Remove are added.
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), text("_WebSiteExport_ResetThemeToDefaults"));
        }
        // The add button's chooser adds the same kind twice in a row.
        QPushButton *add = nullptr;
        for (QPushButton *button : view->window()->findChildren<QPushButton *>())
            if (button->text() == text("_WebSiteExport_AddThemeButton"))
                add = button;
        QVERIFY(add);
        for (int round = 0; round < 2; ++round) {
            click(add);
            QTRY_VERIFY(view->addThemeConfigurationView() && view->addThemeConfigurationView()->isVisible());
            TiledImagesViewerItemView *modernItem = nullptr;
            // The function is called on each try until the item is there, as the chooser can fill
            // after it has become visible. It asks for the view anew each time and copes with
            // null.
            QTRY_VERIFY([&] {
                ConfigurationView *chooser = view->addThemeConfigurationView();
                for (auto *item : chooser ? chooser->findChildren<TiledImagesViewerItemView *>() : QList<TiledImagesViewerItemView *>())
                    if (item->title() == QLatin1String("Modern") && item->isVisible())
                        modernItem = item;
                return modernItem != nullptr;
            }());
            if (round == 0)
                TestSupport::grabToPng(view->addThemeConfigurationView()->window(), QStringLiteral("websiteeditor-addtheme"));
            QTest::mouseClick(modernItem, Qt::LeftButton, {}, modernItem->rect().center());
            ShownWindow::settle(100);
            // The site starts with one theme, so the first round has to give two and the second
            // three.
            QTRY_COMPARE(controller->themes().size(), 2 + round);
            // An empty identifier shows that the addition is finished; only then is the button
            // pressed again.
            QTRY_VERIFY(view->identifierOfThemeToAdd().isEmpty());
            // Waits 50 milliseconds longer than the time in which a floating widget counts as very
            // recently closed, so that the next click on the button opens the chooser again.
            QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
        }
        QCOMPARE(controller->themes().at(1)->themeIdentifier(), WebSiteModernTheme::Identifier);
        QCOMPARE(controller->themes().at(2)->themeIdentifier(), WebSiteModernTheme::Identifier);
        QCOMPARE(view->themesImagesViewer()->countOfItemViews(), 3);
        TestSupport::grabToPng(view->window(), QStringLiteral("websiteeditor-themessheet"));

        // Reorder, reset and remove reach the site.
        WebSiteBaseTheme *last = controller->themes().last();
        // Position 0 puts the last theme in front: Classic, Modern A, Modern B becomes Modern B,
        // Classic, Modern A.
        view->reorderItemWithRepresentedObject(ManageWebSiteThemesView::representedObjectForTheme(last), 0);
        QCOMPARE(controller->themes().first(), last);
        // Any size other than the default of 16 would do; the reset below has to bring 16 back.
        last->setValue(WebSiteBaseTheme::FontSizeKey, 22);
        {
            std::unique_ptr<QMenu> menu(view->optionsMenuForRepresentedObject(ManageWebSiteThemesView::representedObjectForTheme(last)));
            QVERIFY(menu);
            QStringList titles;
            for (QAction *action : menu->actions())
                titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
            QCOMPARE(titles, (QStringList{text("_WebSiteExport_ResetThemeToDefaults"), "-", "Remove"}));
            menu->actions().first()->trigger();
            QCOMPARE(last->fontSize(), 16);
            // Removes the theme that last points to, so last must not be used from here on. Two of
            // the three themes are left.
            menu->actions().last()->trigger();
        }
        QCOMPARE(controller->themes().size(), 2);
        QVERIFY(controller->webSiteWasModified());
        QCOMPARE(view->themesImagesViewer()->countOfItemViews(), 2);
        QPushButton *done = nullptr;
        for (QPushButton *button : view->window()->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Done"))
                done = button;
        click(done);
        QTRY_VERIFY(!view || !view->isVisible());
    }

    void thePreviewFollowsLinksBackAndForth()
    {
        // Everything below depends on pages that really load, so without the engine the test is
        // skipped and not failed.
        if (!webEngineRuns())
            QSKIP("the web engine needs a display here");
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        WebSitePreviewView *preview = pane->previewView();
        // The first page must have finished before the count is read, or its end could be taken
        // for that of the next page.
        waitForPreview(pane, 1);
        QCOMPARE(preview->url(), WebSitePreviewView::urlForPath(QStringLiteral("index.html")));
        QVERIFY(!pane->navigateBackButton()->isEnabled());
        // Read before the load is started, so that a quick load is counted too.
        const int loads = preview->finishedLoadCount();
        // Loads the address straight into the view, which stands for following a link and adds a
        // step to the history.
        preview->load(WebSitePreviewView::urlForPath(QStringLiteral("places/index.html")));
        waitForPreview(pane, loads + 1);
        QTRY_VERIFY(pane->navigateBackButton()->isEnabled());
        QVERIFY(!pane->navigateForwardButton()->isEnabled());
        click(pane->navigateBackButton());
        QTRY_COMPARE(preview->url(), WebSitePreviewView::urlForPath(QStringLiteral("index.html")));
        // Going back is what makes a step forward possible; until then the forward button was
        // disabled.
        QTRY_VERIFY(pane->navigateForwardButton()->isEnabled());
        click(pane->navigateForwardButton());
        QTRY_COMPARE(preview->url(), WebSitePreviewView::urlForPath(QStringLiteral("places/index.html")));
    }

    void screenshotsInLightAndDark_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshotsInLightAndDark()
    {
        QFETCH(bool, dark);
        // The window from init is dropped because the appearance is to be set before a window is
        // built. The new one has a new context, so the tree is filled again.
        m_shown.reset();
        setDarkAppearance(dark);
        m_shown = std::make_unique<ShownWindow>(false, QSize(1280, 800));
        fillTree(*m_shown->context, 0, true);
        WebSiteExportEditWebSitePane *pane = openEditor(addSite(QStringLiteral("Ashgrove pages")));
        QVERIFY(pane);
        // Without the engine the count of loads would not rise and the wait would fail.
        if (webEngineRuns())
            waitForPreview(pane, 1);
        QTest::qWait(500);
        TestSupport::grabToPng(m_shown->window.get(), dark ? QStringLiteral("websiteeditor-dark") : QStringLiteral("websiteeditor-light"));
        // Put back for the tests that follow, as init does not set the appearance itself.
        setDarkAppearance(false);
    }
};

// The class has Q_OBJECT and is defined in a source file, so the moc output has to be included
// after it.
ALR_TEST_MAIN(TestWebSiteEditorPane)
#include "tst_websiteeditorpane.moc"
