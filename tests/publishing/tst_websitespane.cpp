/*
 * Drives the web sites pane inside a real main window and checks what a user would see: the empty
 * state, which buttons are enabled, duplicating, deleting and the count in the sidebar. A new
 * window is built before each test function or data row and destroyed after it, so the sites a
 * test adds exist only in that window's context. Tests usually prepare the context first, then
 * open the pane, act through simulated mouse clicks and compare the pane, its controller, the
 * context and the sidebar. State that may follow an action late is polled with the QTRY macros,
 * the rest is compared directly.
 */
#include "support/TestSupport.h"

#include "PublishingTestSupport.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/MainWindow.h"
#include "controls/ButtonBarButton.h"
#include "controls/PlaceholderView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedWebsite.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteConfiguration.h"
#include "corewidgets/WebSitesView.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryFunction.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "publishing/WebSiteExportWebSitesPane.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace MainWindowFixture;
using PublishingTestSupport::visibleMessageBox;

namespace {

// The title goes into a separate WebSite value first, and storeWebSite() then writes that value to
// the managed object, so the configuration has to be complete before the store. Pending changes
// are processed before returning. Tests keep the returned pointer to find the row and to compare
// with the selection.
SavedWebsite *addSite(ManagedObjectContext &context, const QString &title)
{
    auto *site = context.insertNew<SavedWebsite>(QStringLiteral("SavedWebsite"));
    WebSite webSite;
    webSite.webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, title);
    site->storeWebSite(webSite);
    context.processPendingChanges();
    return site;
}

// Presses the button whose text matches exactly in the visible message box. Returns false when no
// box is showing or no button has that text, so callers wrap it in QVERIFY after waiting for the
// box.
bool answerAlert(const QString &buttonText)
{
    QMessageBox *box = visibleMessageBox();
    if (!box)
        return false;
    for (QAbstractButton *button : box->buttons())
        if (button->text() == buttonText) {
            // The click may hide the box or delete it. QPointer turns null on deletion, so the
            // wait below can test both outcomes without touching a dead object.
            QPointer<QMessageBox> answered(box);
            QTest::mouseClick(button, Qt::LeftButton);
            // The next question is never taken for this one.
            QTest::qWaitFor([&] { return !answered || !answered->isVisible(); }, 5000);
            ShownWindow::settle();
            return true;
        }
    return false;
}

// Returns void because QVERIFY leaves the function with a bare return. The enabled check matters
// since a disabled widget ignores the click, and the test would then fail later with a less direct
// message.
void click(QWidget *button)
{
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), "the button is disabled");
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ShownWindow::settle();
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one. The helpers
// above the slots section are plain methods, so they are not run as tests.
class TestWebSitesPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;

    // Selects the pane by its function identifier and lets the window settle before reading the
    // current controller. The result is null if the controller then showing is of another type.
    WebSiteExportWebSitesPane *openPane()
    {
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("WebSiteExportWebSites"));
        ShownWindow::settle(200);
        return qobject_cast<WebSiteExportWebSitesPane *>(
            m_shown->window->pathPaneContainerController()->currentPaneController());
    }
    // The number the Publish sidebar shows beside the web sites.
    int sidebarCount() const
    {
        for (const PaneCategoryPtr &category : m_shown->window->allAvailablePaneCategories()->categories())
            for (const auto &function : category->functions())
                if (auto *f = qobject_cast<PaneCategoryFunction *>(function.get());
                    f && f->functionIdentifier() == QLatin1String("WebSiteExportWebSites"))
                    return f->countToDisplay();
        // Differs from the counts the tests expect (0, 1 and 2), so a missing sidebar entry fails
        // the comparison instead of passing as an empty list.
        return -2;
    }
    void clickRow(WebSiteExportWebSitesPane *pane, SavedWebsite *site)
    {
        // An item view takes mouse input on its viewport, so the row's centre is clicked there. An
        // empty rectangle means there is no visible row to hit, and the check stops before
        // clicking.
        WebSitesView *view = pane->webSitesView();
        const QRect row = view->visualRectOfWebSite(site);
        QVERIFY(!row.isEmpty());
        QTest::mouseClick(view->listView()->viewport(), Qt::LeftButton, {}, row.center());
        ShownWindow::settle();
    }

private Q_SLOTS:
    void init()
    {
        // Defaults are cleared before the window is built, so that it cannot start from settings
        // left by an earlier test.
        clearDefaults();
        m_shown = std::make_unique<ShownWindow>(false, QSize(1180, 760));
        fillTree(*m_shown->context, 0, true);
    }
    void cleanup()
    {
        // Open message boxes are closed while the window still exists. Events left over from the
        // teardown are then processed here and not during the next test.
        PublishingTestSupport::closeMessageBoxes();
        m_shown.reset();
        QCoreApplication::processEvents();
    }

    void theEmptyStateAddsTheFirstWebSite()
    {
        WebSiteExportWebSitesPane *pane = openPane();
        QVERIFY(pane);
        QTRY_VERIFY(pane->placeholderView() && pane->placeholderView()->isVisible());
        QCOMPARE(pane->placeholderView()->titleLabel()->text(), QStringLiteral("No Websites"));
        QVERIFY(!pane->webSitesView()->isVisible());
        QCOMPARE(sidebarCount(), 0);
        // Once the placeholder has faded in.
        QTest::qWait(1500);
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("websites-empty"));

        QPushButton *button = pane->placeholderView()->button();
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Add Website"));
        click(button);
        // The button adds the site directly: the placeholder goes away, the list appears and the
        // context holds one object.
        QTRY_VERIFY(!pane->placeholderView());
        QVERIFY(pane->webSitesView()->isVisible());
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedWebsite")), 1);
        QTRY_COMPARE(sidebarCount(), 1);
        // The new web site is the selection.
        QCOMPARE(pane->webSitesView()->listView()->selectionModel()->selectedRows().size(), 1);
        QVERIFY(pane->deleteWebSiteButton()->isEnabled());
    }

    // The first two columns are the inputs, the other four the expected enabled states. In a
    // read-only tree with a selection only the edit button stays enabled, while add, duplicate and
    // remove are off.
    void buttonsFollowSelectionAndWritability_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("remove");
        QTest::newRow("no selection") << false << false << true << false << false << false;
        QTest::newRow("a selection") << true << false << true << true << true << true;
        QTest::newRow("read-only, no selection") << false << true << false << false << false << false;
        QTest::newRow("read-only, a selection") << true << true << false << true << false << false;
    }
    void buttonsFollowSelectionAndWritability()
    {
        QFETCH(bool, select);
        QFETCH(bool, readOnly);
        QFETCH(bool, add);
        QFETCH(bool, edit);
        QFETCH(bool, duplicate);
        QFETCH(bool, remove);
        SavedWebsite *site = addSite(*m_shown->context, QStringLiteral("Ashgrove pages"));
        addSite(*m_shown->context, QStringLiteral("Brightwater pages"));
        // Set after the two sites are inserted and before the pane opens, so the pane meets the
        // read-only state from the start.
        m_shown->context->setReadOnly(readOnly);
        WebSiteExportWebSitesPane *pane = openPane();
        QVERIFY(pane);
        QVERIFY(!pane->placeholderView());
        if (select)
            clickRow(pane, site);
        QCOMPARE(pane->webSitesController()->selectedWebsite(), select ? site : nullptr);
        // The edit button also depends on the edit pane being available. In the "a selection" row
        // edit is true, yet the button is expected to be disabled if that pane is not available.
        const bool editorThere = pane->isFunctionPaneAvailable(WebSiteExportWebSitesPane::EditPaneName);
        QCOMPARE(pane->addWebSiteButton()->isEnabled(), add);
        QCOMPARE(pane->editWebSiteButton()->isEnabled(), edit && editorThere);
        QCOMPARE(pane->duplicateWebSiteButton()->isEnabled(), duplicate);
        QCOMPARE(pane->deleteWebSiteButton()->isEnabled(), remove);
        // Managing published trees needs the web-publishing service, which is not set up here.
        QVERIFY(!pane->manageTreesOnArborloreWebButton()->isEnabled());
        QVERIFY(pane->manageTreesOnArborloreWebButton()->toolTip().contains(QLatin1String("not set up")));
        if (select && !readOnly)
            TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("websites-list"));
    }

    void aDuplicateBecomesTheSelection()
    {
        SavedWebsite *site = addSite(*m_shown->context, QStringLiteral("Ashgrove pages"));
        WebSiteExportWebSitesPane *pane = openPane();
        clickRow(pane, site);
        click(pane->duplicateWebSiteButton());
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedWebsite")), 2);
        SavedWebsite *copy = pane->webSitesController()->selectedWebsite();
        QVERIFY(copy && copy != site);
        QCOMPARE(copy->titleToDisplay(), QStringLiteral("Ashgrove pages copy"));
        // The highlighted row must be the copy's index in the controller's list, which ties the
        // view's selection to the controller's. With no selected row, value(0) gives an invalid
        // index whose row is -1, and the comparison fails.
        QCOMPARE(pane->webSitesView()->listView()->selectionModel()->selectedRows().value(0).row(),
                 int(pane->webSitesController()->websites().indexOf(copy)));
        QTRY_COMPARE(sidebarCount(), 2);
    }

    void deletingAsksFirstAndTheCountFollows()
    {
        SavedWebsite *site = addSite(*m_shown->context, QStringLiteral("Ashgrove pages"));
        addSite(*m_shown->context, QStringLiteral("Brightwater pages"));
        WebSiteExportWebSitesPane *pane = openPane();
        QTRY_COMPARE(sidebarCount(), 2);
        clickRow(pane, site);
        click(pane->deleteWebSiteButton());
        // This point is reached only if the click returns while the question is still open. A box
        // run with a blocking exec() would hold the test inside the click.
        QTRY_VERIFY(visibleMessageBox());
        QVERIFY(visibleMessageBox()->text().contains(QLatin1String("Ashgrove pages")));
        QVERIFY(answerAlert(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon"))));
        // Cancelling leaves both sites in place and the selection intact, so the delete button can
        // be pressed again without another row click.
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedWebsite")), 2);
        click(pane->deleteWebSiteButton());
        QTRY_VERIFY(visibleMessageBox());
        QVERIFY(answerAlert(QStringLiteral("Delete")));
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedWebsite")), 1);
        QTRY_COMPARE(sidebarCount(), 1);
        QCOMPARE(pane->webSitesController()->websites().size(), 1);
        // One site remains but the button is off, so deleting must not move the selection on to
        // the remaining row.
        QVERIFY(!pane->deleteWebSiteButton()->isEnabled());
    }

    void placeholderRequestsUpdateOneView()
    {
        WebSiteExportWebSitesPane *pane = openPane();
        QTRY_VERIFY(pane->placeholderView());
        // Kept to compare identity: a second request has to change the text of this same view,
        // with the fade-in count staying at 1.
        PlaceholderView *first = pane->placeholderView();
        QCOMPARE(pane->placeholderFadeInCount(), 1);
        pane->webSitesControllerWantsToDisplayPlaceholder(pane->webSitesController(), QStringLiteral("Other"),
                                                          QStringLiteral("Message"), QString(), {});
        QCOMPARE(pane->placeholderView(), first);
        QCOMPARE(pane->placeholderFadeInCount(), 1);
        QCOMPARE(first->titleLabel()->text(), QStringLiteral("Other"));
        QVERIFY(!first->button() || !first->button()->isVisible());
        // The placeholder fills the content view as the window is resized.
        m_shown->window->resize(900, 640);
        ShownWindow::settle();
        // geometry() is relative to the parent and rect() to the content view itself, so these
        // checks rely on both sharing an origin. The two pixels of tolerance below absorb rounding
        // of the centres.
        QVERIFY(pane->contentView()->rect().contains(first->geometry().center()));
        QVERIFY(qAbs(first->geometry().center().x() - pane->contentView()->rect().center().x()) <= 2);
        // A request without title, message or button text takes the placeholder down at once,
        // hence a direct check with no polling.
        pane->webSitesControllerWantsToDisplayPlaceholder(pane->webSitesController(), QString(), QString(), QString(), {});
        QVERIFY(!pane->placeholderView());
    }

    void aReadOnlyTreeOffersNoButtonInTheEmptyState()
    {
        // Must come before the pane opens, because the empty state is expected to appear without a
        // usable button from the beginning.
        m_shown->context->setReadOnly(true);
        WebSiteExportWebSitesPane *pane = openPane();
        QTRY_VERIFY(pane->placeholderView());
        QVERIFY(!pane->placeholderView()->button() || !pane->placeholderView()->button()->isVisible());
        QVERIFY(!pane->addWebSiteButton()->isEnabled());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after the
// class definition.
ALR_TEST_MAIN(TestWebSitesPane)
#include "tst_websitespane.moc"
