#include "support/BookFixture.h"
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "ChartPaneTestSupport.h"

#include "charts_reports/EditReportInBookPane.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "core/books/Book.h"
#include "core/books/BookSavedReportSection.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/reports/ReportEditorController.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/ReportEditorView.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QMessageBox>
#include <QSlider>

using namespace MainWindowFixture;
using ChartPaneTestSupport::answerAlertWithCommonText;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::visibleMessageBox;

namespace {

// Stands in for the book editor under the report editor of its items.
class BookEditorStandInPane : public BaseFunctionPaneController
{
    Q_OBJECT
public:
    using BaseFunctionPaneController::BaseFunctionPaneController;
    static QString displayNameWithDescription(const FunctionPaneDescription &) { return QStringLiteral("Book"); }
};

// Expected texts are looked up by key in the CoreBooks table, so the comparisons don't depend on
// the language the tests run in.
QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

// Adds one heading and then the paragraphs, so reportData(1) serializes two added nodes. Setting
// the title is separate from adding the heading.
QByteArray reportData(int paragraphs)
{
    ReportNodesContainer report;
    report.setTitle(QStringLiteral("Descendants of Anna"));
    report.addNode(ReportNode::heading(QStringLiteral("Descendants of Anna"), 1));
    for (int i = 0; i < paragraphs; ++i)
        report.addNode(ReportNode::paragraph(QStringLiteral("Generation %1 lived in the valley.").arg(i + 1)));
    return report.serialize();
}

// Data that can't be read gives -1 instead of 0, so a missing edited report can't pass for an
// empty one in the comparisons.
int nodesCount(const QByteArray &data)
{
    auto report = ReportNodesContainer::deserializeFromData(data);
    return report ? report->nodesCount() : -1;
}

// The context may still list objects that are marked as deleted; they are left out of the count.
int storedReportsCount(ManagedObjectContext &context)
{
    int count = 0;
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("SavedReport")))
        count += o->isDeleted() ? 0 : 1;
    return count;
}

} // namespace

class TestEditReportInBookPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;
    std::unique_ptr<Book> m_book;
    // Points into m_book's tree and is not owned here; makeBook sets it again whenever it replaces
    // the book.
    BookBaseItem *m_item = nullptr;
    int m_storedReports = 0;
    // Goes up with each bookItemChanged signal for m_item, which lets a test tell "written once"
    // from "not written at all".
    int m_editedReportWrites = 0;
    // Null unless a test sets it. openItem reads it, so it has to be set before the editor is
    // opened.
    SavedBook *m_savedBook = nullptr;

    PathPaneContainerController *path() const { return m_shown->window->pathPaneContainerController(); }
    // Null whenever another kind of pane is on top, which makes it usable as a condition while
    // waiting.
    EditReportInBookPane *currentEditor() const
    {
        return qobject_cast<EditReportInBookPane *>(path()->currentPaneController());
    }

    // As the book editor does: its own pane first, then the item's report (the edited one when
    // there is one) in the book's report editor on top of it.
    EditReportInBookPane *openItem(BookBaseItem *item)
    {
        if (m_shown->lastPaneName() != EditReportInBookPane::BookEditorPaneName) {
            path()->appendFunctionPaneWithFunctionPaneDescription(
                FunctionPaneDescription::create(EditReportInBookPane::BookEditorPaneName, m_shown->context.get()));
            ShownWindow::settle();
        }
        QByteArray data = item->serializedNodesContainerDataFromEditedReport();
        // An item without an edited report is asked for its original one. The handler writes to
        // the local variable by reference, so the data must have arrived before the description is
        // filled below.
        if (data.isEmpty())
            item->reportNodesContainerDataToUseForEditWithCompletionHandler([&](const QByteArray &d) { data = d; });
        auto description = FunctionPaneDescription::create(QStringLiteral("EditReportInBookPane"), m_shown->context.get());
        description->setAttribute(QStringLiteral("nodesContainerData"), data);
        description->setAttribute(QStringLiteral("bookItem"), Book::variantForObject(item));
        description->setAttribute(QStringLiteral("book"), Book::variantForObject(item->containingBook()));
        // Without a saved book the attribute is left out altogether, not set to a null object.
        if (m_savedBook)
            description->setAttribute(QStringLiteral("savedBook"),
                                      QVariant::fromValue(static_cast<BaseObject *>(m_savedBook)));
        path()->appendFunctionPaneWithFunctionPaneDescription(description);
        // The pane can be current before its report is loaded, so both are waited for. After ten
        // seconds the result is null, which the callers check before they go on.
        if (!QTest::qWaitFor([this] { return currentEditor() && currentEditor()->reportNodesContainer(); }, 10000))
            return nullptr;
        ShownWindow::settle(200);
        return currentEditor();
    }

    bool addHeading(EditReportInBookPane *pane)
    {
        return pane->editorController()->performEditOperation(ReportEditorController::AddHeadingOperation);
    }

    // The book of two stored reports of the window's tree; its first section is the edited item.
    void makeBook()
    {
        ManagedObjectContext *context = m_shown->context.get();
        m_book = BookFixture::bookOfSavedReports(
            context, QStringLiteral("Our Family Book"),
            {BookFixture::addSavedReport(context, QStringLiteral("Descendants of Anna"), 3),
             BookFixture::addSavedReport(context, QStringLiteral("Anna's Travels"), 1)});
        // The book's first child is a container, and the sections are its children. The first
        // section comes from the report created with 3, the second from the one created with 1.
        m_item = m_book->children().first()->children().first();
        // Counted after the fixture has stored its own two reports, so they belong to the baseline
        // and any extra report shows as a difference.
        m_storedReports = storedReportsCount(*context);
        m_editedReportWrites = 0;
        // Connected after the book is complete, so building it isn't counted. The connection ends
        // with the book, and a second makeBook connects to the new one.
        connect(m_book.get(), &Book::bookItemChanged, this, [this](BookBaseItem *item) {
            if (item == m_item)
                ++m_editedReportWrites;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerFunctionPane<BookEditorStandInPane>(EditReportInBookPane::BookEditorPaneName);
    }
    void init()
    {
        // Stored defaults are cleared before the window is created, so that settings of an earlier
        // test don't shape it.
        clearDefaults();
        m_shown = ChartPaneTestSupport::windowWithTree(false, 0);
        makeBook();
        m_savedBook = nullptr;
    }
    void cleanup()
    {
        // A test that stopped at a failed check can leave its question open; it is dismissed while
        // its window still exists.
        if (QMessageBox *box = visibleMessageBox())
            box->reject();
        // The window goes before the book, because its panes were handed the book and the item
        // through their descriptions.
        m_shown.reset();
        m_book.reset();
        QCoreApplication::processEvents();
    }

    void theBookVariantKeepsOnlyItsOwnTools()
    {
        EditReportInBookPane *pane = openItem(m_item);
        QVERIFY(pane);
        // The fixture report created with 3 opens as 4 nodes. The later counts build on this: one
        // added heading gives 5, two give 6.
        QCOMPARE(pane->reportNodesContainer()->nodesCount(), 4);
        QCOMPARE(pane->displayName(), L10n::core("_FunctionTitle_EditReportInBookPaneName", "CoreFunctionPaneNames"));
        QCOMPARE(pane->pathPaneBackgroundMode(), 1);
        QVERIFY(!EditReportInBookPane::canBeDeferedFromMainWindow());
        QCOMPARE(pane->reportEditorView()->zoomFactor(), EditReportPane::InitialZoomFactor);
        // The bottom bar has the zoom controls only.
        QVERIFY(pane->zoomSlider() && pane->zoomSlider()->isVisible());
        QVERIFY(!pane->saveAsPopupButton() && !pane->sharePopupButton() && !pane->pageStyleButton());
        // The editing bar is the report editor's.
        QVERIFY(pane->undoButton() && pane->deleteButton() && pane->addNodesPopupButton()->isEnabled());
        QVERIFY(pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(
            pane->finishButtonBarButton()));
        QCOMPARE(pane->finishButtonBarButton()->label(),
                 L10n::app("_EditReportInBookPane_FinishEditing", "BooksPane"));
    }

    // Finishing goes back to the book editor after the question, which comes even without changes.
    void finishingAsksWhetherToKeepTheReportInTheBook_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("editedNodes"); // in the item afterwards, -1 for none
        // The count is 4 + 1 for the added heading. Saving without a change still puts the 4 nodes
        // into the item, which then counts as edited; discarding leaves it without an edited
        // report in both cases.
        QTest::newRow("changed, save") << true << QByteArray("_Common_Save") << 5;
        QTest::newRow("unchanged, save") << false << QByteArray("_Common_Save") << 4;
        QTest::newRow("changed, discard") << true << QByteArray("_Common_Discard") << -1;
        QTest::newRow("unchanged, discard") << false << QByteArray("_Common_Discard") << -1;
    }
    void finishingAsksWhetherToKeepTheReportInTheBook()
    {
        QFETCH(bool, change);
        QFETCH(QByteArray, button);
        QFETCH(int, editedNodes);
        EditReportInBookPane *pane = openItem(m_item);
        QVERIFY(pane);
        if (change)
            QVERIFY(addHeading(pane));
        pane->closeEditReport();
        // The question doesn't hold up closeEditReport; the event loop has to run before the box
        // can be found.
        ShownWindow::settle();
        QVERIFY(visibleMessageBox());
        QCOMPARE(visibleMessageBox()->text(), booksText("_BookEditor_ShouldSaveEditedReportInBookMessage"));
        QCOMPARE(visibleMessageBox()->informativeText(), booksText("_BookEditor_ShouldSaveEditedReportInBookInformative"));
        QVERIFY(answerAlertWithCommonText(button.constData()));
        QTRY_COMPARE(m_shown->lastPaneName(), EditReportInBookPane::BookEditorPaneName);
        // The expected count also says whether the item should be edited: -1 means no, any real
        // count means yes.
        QCOMPARE(m_item->isEdited(), editedNodes >= 0);
        if (editedNodes >= 0)
            QCOMPARE(nodesCount(m_item->serializedNodesContainerDataFromEditedReport()), editedNodes);
        // Keeping the report in the book must not create a SavedReport beside the ones the book
        // was made from.
        QCOMPARE(storedReportsCount(*m_shown->context), m_storedReports);
    }

    void aKeptReportReopensEdited()
    {
        EditReportInBookPane *pane = openItem(m_item);
        QVERIFY(addHeading(pane));
        QVERIFY(addHeading(pane));
        pane->closeEditReport();
        ShownWindow::settle();
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QTRY_COMPARE(m_shown->lastPaneName(), EditReportInBookPane::BookEditorPaneName);
        // The item now has edited data, so openItem takes that and doesn't ask for the original: 4
        // nodes plus the two headings.
        pane = openItem(m_item);
        QVERIFY(pane);
        QCOMPARE(pane->reportNodesContainer()->nodesCount(), 6);
        // Loading the kept version is the new starting point, so it doesn't count as a change.
        QVERIFY(!pane->reportHasBeenChangedAfterSave());
    }

    // Leaving the book editor's path: Save stores the item's report and then the whole book,
    // before the new pane comes; Cancel stays in the editor.
    void leavingElsewhereStoresTheBook()
    {
        // Inserted before openItem, which passes it on in the pane description.
        m_savedBook = static_cast<SavedBook *>(m_shown->context->insertNewObject(QStringLiteral("SavedBook")));
        EditReportInBookPane *pane = openItem(m_item);
        QVERIFY(pane);
        QVERIFY(addHeading(pane));
        bool editorShownWhenStored = false;
        // Runs at the moment the book's data is written and notes whether the editor is still on
        // top. This proves the order: first store, then change the pane.
        m_shown->context->observeValue(this, m_savedBook, QStringLiteral("bookData"), [&](BaseObject *, const QString &) {
            editorShownWhenStored = currentEditor() == pane;
        });
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        ShownWindow::settle();
        QVERIFY(visibleMessageBox());
        QCOMPARE(visibleMessageBox()->text(), booksText("_BookEditor_ShouldSaveEditedBookMessage"));
        QVERIFY(answerAlertWithCommonText("_Common_CancelButton"));
        // Cancel leaves the same pane object in place and writes nothing to the item, so the added
        // heading is still only in the editor.
        QCOMPARE(currentEditor(), pane);
        QCOMPARE(m_shown->lastPaneName(), QStringLiteral("EditReportInBookPane"));
        QVERIFY(!m_item->isEdited());

        // The cancelled change of function is not remembered, so it has to be asked for again.
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        ShownWindow::settle();
        QCOMPARE(visibleMessageBox()->text(), booksText("_BookEditor_ShouldSaveEditedBookMessage"));
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("SavedReportsPane"));
        QVERIFY(editorShownWhenStored);
        QCOMPARE(nodesCount(m_item->serializedNodesContainerDataFromEditedReport()), 5);
        QCOMPARE(m_savedBook->title(), QStringLiteral("Our Family Book"));
        // The observer refers to local variables of this test and is taken off before they go out
        // of scope.
        m_shown->context->removeValueObservers(this);
        Error error;
        // The stored bytes are read back into a second book, so the checks below look at what was
        // saved and not at the objects in memory. The first section must have 5 nodes, the second
        // must be untouched.
        auto stored = Book::bookFromSerializedContents(m_savedBook->bookData(), m_shown->context.get(), &error);
        QCOMPARE(error, Error());
        const QList<BookBaseItem *> sections = stored->children().first()->children();
        QCOMPARE(sections.size(), 2);
        QCOMPARE(nodesCount(sections.first()->serializedNodesContainerDataFromEditedReport()), 5);
        QVERIFY(!sections.last()->isEdited());
        QCOMPARE(storedReportsCount(*m_shown->context), m_storedReports);
    }

    // With no SavedBook in the description the question is the same, but Save has just the item in
    // memory to write to.
    void leavingElsewhereWithoutASavedBookKeepsTheReportInTheItem()
    {
        EditReportInBookPane *pane = openItem(m_item);
        QVERIFY(addHeading(pane));
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        ShownWindow::settle();
        QCOMPARE(visibleMessageBox()->text(), booksText("_BookEditor_ShouldSaveEditedBookMessage"));
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("SavedReportsPane"));
        QCOMPARE(nodesCount(m_item->serializedNodesContainerDataFromEditedReport()), 5);
    }

    // Saving the document writes a changed report into the book item, never into a stored report.
    void savingTheDocumentWritesIntoTheBookItem()
    {
        EditReportInBookPane *pane = openItem(m_item);
        QVERIFY(pane);
        CoreDataPackageController *package = m_shown->context->coreDataPackageController();
        // With a package controller the save is announced by notification, which also tests that
        // the pane listens for it; without one the pane's handler is called directly.
        const auto documentSaves = [&] {
            if (package)
                NotificationCenter::defaultCenter().postNotification(CoreDataPackageControllerWillSave, package);
            else
                pane->coreDataPackageControllerWillSave();
        };
        documentSaves();
        QCOMPARE(m_editedReportWrites, 0); // unchanged: nothing written
        QVERIFY(addHeading(pane));
        documentSaves();
        // One save after one change means exactly one write; the unchanged save before it added
        // none.
        QCOMPARE(m_editedReportWrites, 1);
        QCOMPARE(nodesCount(m_item->serializedNodesContainerDataFromEditedReport()), 5);
        QVERIFY(!pane->reportHasBeenChangedAfterSave());
        QCOMPARE(storedReportsCount(*m_shown->context), m_storedReports);
        QVERIFY(!pane->savedReport());
    }

    void aDeletedSavedBookDropsThePane_data()
    {
        QTest::addColumn<int>("savedBook"); // 0 none, 1 live, 2 deleted
        QTest::addColumn<bool>("valid");
        QTest::newRow("without a saved book") << 0 << true;
        QTest::newRow("with its saved book") << 1 << true;
        QTest::newRow("its saved book deleted") << 2 << false;
    }
    // Validity is asked of a description alone, with no pane opened. A missing saved book is fine,
    // but one that is named and deleted makes the pane invalid.
    void aDeletedSavedBookDropsThePane()
    {
        QFETCH(int, savedBook);
        QFETCH(bool, valid);
        ManagedObjectContext &context = *m_shown->context;
        FunctionPaneDescription description(QStringLiteral("EditReportInBookPane"), &context);
        description.setAttribute(QStringLiteral("nodesContainerData"), reportData(1));
        if (savedBook) {
            BaseObject *saved = context.insertNewObject(QStringLiteral("SavedBook"));
            description.setAttribute(QStringLiteral("savedBook"), QVariant::fromValue(saved));
            if (savedBook == 2) {
                context.deleteObject(saved);
                // The deletion is processed before validity is asked, so the description refers to
                // an object that is really gone.
                context.processPendingChanges();
            }
        }
        QCOMPARE(EditReportInBookPane::isPaneValidForFunctionPaneDescription(description), valid);
    }

    void screenshots_data() { ChartPaneTestSupport::addAppearanceAndTreeRows(); }
    void screenshots()
    {
        const QString tag = ChartPaneTestSupport::showWindowForAppearanceRow(m_shown);
        // The book is built again in the context that m_shown holds now, after the window has been
        // set up for this row.
        makeBook();
        EditReportInBookPane *pane = openItem(m_item);
        QVERIFY(pane);
        pane->editorController()->setSelectedNodeIndexes({1});
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "editreportinbookpane-" + tag);
        pane->closeEditReport();
        ShownWindow::settle();
        QVERIFY(visibleMessageBox());
        TestSupport::grabToPng(visibleMessageBox(), "editreportinbookpane-question-" + tag);
        QVERIFY(answerAlertWithCommonText("_Common_Discard"));
        // The appearance is put back to light, so that later tests don't start in the dark one.
        setDarkAppearance(false);
    }
};

// The classes with Q_OBJECT are declared in this source file, so their generated moc code has to
// be included at its end.
ALR_TEST_MAIN(TestEditReportInBookPane)
#include "tst_editreportinbookpane.moc"
