/*
 * Drives the sheets for editing labels and source repositories against an imported sample tree,
 * checking stored data, undo and change notifications. init() gives each test its own window and
 * context and registers observers that count the posts of both sheets; cleanup() takes all of that
 * down again. The tests call sheet methods such as add() and remove() directly, then read the
 * outcome from the context, the selection and the counters. A sheet works on the context through a
 * raw pointer, so it has to be gone before the context is.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "EntryTestSupport.h"

#include "app/DocumentMenuActions.h"
#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "entry/EditLabelsSheet.h"
#include "entry/EditSourceRepositoriesSheet.h"
#include "entry/EntrySheetRegistrations.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

// Searches all descendants of the window, not just direct children, and gives null if no alert is
// showing. The visibility test matters because a dismissed box can still exist as a child.
QMessageBox *openAlert(QWidget *window)
{
    for (QMessageBox *box : window->findChildren<QMessageBox *>())
        if (box->isVisible())
            return box;
    return nullptr;
}

} // namespace

// The labels and repositories sheets.
class TestLabelsRepositoriesSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ManagedObjectContext> m_context;
    // Both counters are raised by the observers set up in init(), so a test can compare them with
    // exact numbers.
    int m_labelsPosts = 0;
    int m_repositoriesPosts = 0;

private slots:
    void init()
    {
        // labelsAddRemoveAndUndo() silences the delete question by identifier. Without this reset
        // that choice could reach another test, where remove() would no longer ask.
        Question::resetAllDoNotAskAgainQuestions();
        m_window = EntryTestSupport::shownWindow(QSize(1000, 800));
        QVERIFY(m_window);
        m_context = std::make_unique<ManagedObjectContext>();
        QVERIFY(SampleTreeFixture::importSampleTree(m_context.get()));
        // The counters start at zero after the import and before the observers exist, so nothing
        // posted by the import is counted.
        m_labelsPosts = m_repositoriesPosts = 0;
        NotificationCenter::defaultCenter().addObserver(
            this, EditLabelsSheet::LabelsChangedNotificationName,
            [this](const Notification &) { ++m_labelsPosts; });
        NotificationCenter::defaultCenter().addObserver(
            this, EditSourceRepositoriesSheet::SourceRepositoriesChangedNotificationName,
            [this](const Notification &) { ++m_repositoriesPosts; });
    }
    void cleanup()
    {
        // The observers capture this, and the same test object serves all tests. Leaving them
        // registered would carry them over into the next init().
        NotificationCenter::defaultCenter().removeObserver(this);
        // The window goes before the context, so no widget in it outlives the objects it shows.
        m_window.reset();
        m_context.reset();
        // Done here rather than in screenshots(), because a failing QVERIFY returns from the test
        // early while cleanup() still runs.
        TestSupport::setDarkAppearance(false);
    }

    // With n labels at the start, the count goes to n + 1 on add, stays there on Cancel, drops to
    // n on the silenced removal and returns to n + 1 on undo.
    void labelsAddRemoveAndUndo()
    {
        auto sheet = std::make_shared<EditLabelsSheet>(m_context.get());
        sheet->openAsSheetModalForWindow(m_window.get());
        QVERIFY(sheet->sheet()->minimumWidth() >= 450 && sheet->sheet()->minimumHeight() >= 500);
        const int before = m_context->countForEntity(QStringLiteral("Label"));
        sheet->add();
        QCOMPARE(m_context->countForEntity(QStringLiteral("Label")), before + 1);
        QCOMPARE(sheet->selectedObjects().size(), size_t(1));
        QCOMPARE(m_labelsPosts, 1);
        // In-place renaming is one undo step; names are trimmed.
        const QModelIndex index =
            sheet->tableModel()->index(sheet->tableModel()->rowOfObject(sheet->selectedObjects().front()), 0);
        // Keeps the object rather than its row, so the label can be found again after the rename
        // whatever the table order is.
        BaseObject *added = sheet->tableModel()->objectAtRow(index.row());
        QVERIFY(sheet->tableModel()->setData(index, QStringLiteral("  Emigrants "), Qt::EditRole));
        QCOMPARE(added->value(QStringLiteral("name")).toString(), QStringLiteral("Emigrants"));
        // The stored name is already "Emigrants" after trimming, so setting it again is no change
        // and setData() reports false.
        QVERIFY(!sheet->tableModel()->setData(sheet->tableModel()->index(
                                                  sheet->tableModel()->rowOfObject(added), 0),
                                              QStringLiteral("Emigrants"), Qt::EditRole));
        // Removing asks; Cancel keeps the label.
        sheet->selectObject(sheet->tableModel()->objects().front());
        sheet->remove();
        // remove() returns while its alert is still open, which is why the box can be looked up
        // and answered from here.
        QMessageBox *box = openAlert(sheet->sheet());
        QVERIFY(box);
        box->reject();
        QCoreApplication::processEvents();
        QCOMPARE(m_context->countForEntity(QStringLiteral("Label")), before + 1);
        // Once silenced, removing happens at once.
        Question silenced;
        // A separate Question object is enough to silence the sheet's own one, since the choice is
        // kept by identifier and not by instance.
        silenced.setQuestionIdentifierToTrackDoNotAskAgain(EditLabelsSheet::DeleteLabelQuestionIdentifier);
        silenced.setQuestionAsDoNotAskAgain();
        sheet->selectObject(sheet->tableModel()->objects().front());
        sheet->remove();
        // Retries while events are processed, so the removal may also finish shortly after
        // remove() has returned.
        QTRY_COMPARE(m_context->countForEntity(QStringLiteral("Label")), before);
        QVERIFY(!openAlert(sheet->sheet()));
        // Undo in the sheet undoes the last change of the database.
        m_context->undo();
        m_context->processPendingChanges();
        QCOMPARE(m_context->countForEntity(QStringLiteral("Label")), before + 1);
        // Takes the count just before closing, so the check needs no assumption about how many
        // posts the rename, removal and undo made.
        const int posts = m_labelsPosts;
        sheet->close();
        QCOMPARE(m_labelsPosts, posts + 1);
    }

    // Nothing is edited, so the single post must come from close(); opening a sheet must not post
    // either.
    void closingPostsOnceEvenWithoutChanges()
    {
        auto labels = std::make_shared<EditLabelsSheet>(m_context.get());
        labels->openAsSheetModalForWindow(m_window.get());
        labels->close();
        QCOMPARE(m_labelsPosts, 1);
        auto repositories = std::make_shared<EditSourceRepositoriesSheet>(m_context.get());
        repositories->openAsSheetModalForWindow(m_window.get());
        repositories->close();
        QCOMPARE(m_repositoriesPosts, 1);
    }

    void repositoriesAddSelectAndRemoveWithUndo()
    {
        auto sheet = std::make_shared<EditSourceRepositoriesSheet>(m_context.get());
        sheet->openAsSheetModalForWindow(m_window.get());
        QCOMPARE(sheet->sheet()->width(), 766);
        QCOMPARE(sheet->sheet()->maximumHeight(), 1200);
        sheet->add();
        QCOMPARE(sheet->selectedObjects().size(), size_t(1));
        BaseObject *repository = sheet->selectedObjects().front();
        QVERIFY(sheet->nameTextField()->isEnabled());
        sheet->nameTextField()->setText(QStringLiteral("County Record Office"));
        // setText() does not emit editingFinished(), which QLineEdit sends on Return or loss of
        // focus. It is emitted by hand so that the sheet stores the name.
        emit sheet->nameTextField()->editingFinished();
        QCOMPARE(repository->value(QStringLiteral("name")).toString(),
                 QStringLiteral("County Record Office"));
        // A source that uses it loses the link with the removal, and undo gives it back.
        BaseObject *source = m_context->anySourceInContext();
        QVERIFY(source);
        // The link is made outside undo recording, so the undo() below takes back the removal and
        // not this preparation.
        m_context->withoutUndoRecording(
            [&] { source->setToOne(QStringLiteral("repository"), repository); });
        m_context->processPendingChanges();
        sheet->selectObject(repository);
        sheet->remove();
        // The pointer is still used after the removal: a deleted object stays allocated, and undo
        // revives the same instance, as the pointer comparison below confirms.
        QVERIFY(repository->isDeleted());
        QVERIFY(!source->toOne(QStringLiteral("repository")));
        m_context->undo();
        m_context->processPendingChanges();
        QVERIFY(!repository->isDeleted());
        QCOMPARE(source->toOne(QStringLiteral("repository")), repository);
        // Read before close(), which would add a post of its own.
        QCOMPARE(m_repositoriesPosts, 2);
        sheet->close();
    }

    void menuCommandsComeAlive()
    {
        // Registration alone must make the commands available; no sheet is opened here.
        EntrySheetRegistrations::registerSheets();
        QVERIFY(DocumentMenuActions::isActionAvailable(QStringLiteral("openEditLabelsSheet")));
        QVERIFY(
            DocumentMenuActions::isActionAvailable(QStringLiteral("openEditSourceRepositoriesSheet")));
        QVERIFY(DocumentMenuActions::isActionAvailable(QStringLiteral("openAdressBookImport")));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        TestSupport::setDarkAppearance(dark);
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto labels = std::make_shared<EditLabelsSheet>(m_context.get());
        labels->openAsSheetModalForWindow(m_window.get());
        labels->add();
        // Gives the event loop time to lay out and paint the sheet before it is grabbed.
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(labels->sheet(), "entry-labels-sheet-" + suffix).isEmpty());
        labels->close();
        auto repositories = std::make_shared<EditSourceRepositoriesSheet>(m_context.get());
        repositories->openAsSheetModalForWindow(m_window.get());
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(repositories->sheet(), "entry-repositories-empty-" + suffix)
                     .isEmpty());
        repositories->add();
        repositories->nameTextField()->setText(QStringLiteral("Parish Archive of St Mary"));
        emit repositories->nameTextField()->editingFinished();
        QTest::qWait(30);
        QVERIFY(!TestSupport::grabToPng(repositories->sheet(), "entry-repositories-sheet-" + suffix)
                     .isEmpty());
        repositories->close();
    }
};

ALR_TEST_MAIN(TestLabelsRepositoriesSheets)
#include "tst_labelsrepositoriessheets.moc"
