// The status sheet's Discussions, Records, Memories and Ordinances sections over a linked
// person: each shows its content for the person; the Memories section downloads every memory
// into the tree in one go and uploads one of the person's pictures.

#include "FamilySearchSignedInWindow.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/database/Question.h"
#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchMemoryEditSheet.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewDiscussionsView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewMemoriesView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewOrdinancesView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewRecordsView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/SheetRegistry.h"
#include "panes/WindowAdditions.h"
#include "support/TestSupport.h"

#include <QTabBar>

using namespace FamilySearchTesting;

namespace {

// Opens the sheet for a local person, for a FamilySearch ID alone when person is null, or for
// both. Returns null when the sheet does not open or is not ready in time.
FamilySearchPersonStatusSectionedView *openStatusSheet(SignedInWindow &w, Person *person, const QString &id,
                                                       const QString &front = QString())
{
    SheetRequest request;
    request.managedObjectContext = w.context;
    // A null person must not be added to the list; the sheet then has only the ID to go by.
    if (person)
        request.objects.push_back(person);
    request.arguments.insert(QStringLiteral("familySearchPersonID"), id);
    request.arguments.insert(FamilySearchPersonStatusSectionedView::FrontSectionArgument, front);
    request.arguments.insert(QStringLiteral("size"),
                             WindowAdditions::sizeForSheetWithXSpacing(w.window.get(), 50, 200, QSize(1000, 750)));
    if (!SheetRegistryHelper::openSheet(FamilySearchPersonStatusSectionedView::SheetClassName, request, w.window.get()))
        return nullptr;
    // Up to 500 rounds of about 10 ms. Ready means visible, handler idle and more than one
    // section; which section is in front is not checked, so callers pick theirs with showSection.
    for (int i = 0; i < 500; ++i) {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(widget);
                view && view->isVisible() && view->handler() && !view->handler()->isBusy() && view->sectionViews().size() > 1)
                return view;
        runEventLoop(10);
    }
    return nullptr;
}

// Brings a section to the front by its tab, as the user does.
template<typename Section>
Section *showSection(FamilySearchPersonStatusSectionedView *view)
{
    QTabBar *tabs = view->sectionViewsSegmentedControl();
    if (!tabs)
        return nullptr;
    // The index in sectionViews() doubles as the tab index, so both must keep the same order. Null
    // means that the person has no such section.
    for (int i = 0; i < int(view->sectionViews().size()); ++i) {
        if (qobject_cast<Section *>(view->sectionViews().at(i).get())) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            runEventLoop(50);
            // Reads the front section back from the view, so a click without effect ends in null.
            return qobject_cast<Section *>(view->frontSectionView());
        }
    }
    return nullptr;
}

// Closes the sheet through its visible Done button. If there is none, nothing is clicked and no
// failure is raised. The view must not be used afterwards.
void closeSheetOf(FamilySearchPersonStatusSectionedView *view)
{
    for (QPushButton *button : view->window()->findChildren<QPushButton *>(QStringLiteral("doneButton")))
        if (button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            // The list of buttons was taken before the click and closing may delete them, so the
            // loop has to stop here.
            break;
        }
    runEventLoop(100);
}

// Adds a picture to the tree and attaches it to the container, which may be a person or an event.
// The returned relation is what the upload test later compares with the one in the edit sheet.
MediaRelation *localPicture(SignedInWindow &w, BaseObject *container)
{
    Error error;
    // The package stores the image data and returns the file name it chose, which the medium needs
    // to find its file.
    const QString name = w.package->addMediaFileWithData(FakeFamilySearchService::memoryImage(QStringLiteral("LOCAL"), false),
                                                         QStringLiteral("png"), &error);
    auto *medium = w.context->insertNew<BaseMedia>(QStringLiteral("MediaPicture"));
    medium->setValue(QStringLiteral("fileName"), name);
    medium->setValue(QStringLiteral("title"), QStringLiteral("A picture to share"));
    MediaRelation *relation = MediaRelation::createMediaRelation(container, medium);
    w.context->processPendingChanges();
    // Ends the undo step, so the new picture does not share one with what the test does next.
    w.context->closeUndoGroup();
    return relation;
}

} // namespace

// Each test opens a window of its own and sets the person's link itself. The expected numbers
// belong to the ID used: GP2 has no memories, GP3 has two and GP1 has one.
class TestFamilySearchStatusSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // A question once answered with "do not ask again" would stay away, and tests that wait
        // for an alert would then run into their timeout.
        Question::resetAllDoNotAskAgainQuestions();
    }

    // The same checks run on a small and a large tree. The enum value is passed as an int and
    // turned back into a Tree in the test.
    void sectionsShowTheirContentForThePerson_data()
    {
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(SignedInWindow::Sample);
        QTest::newRow("10 000 persons") << int(SignedInWindow::Large);
    }

    void sectionsShowTheirContentForThePerson()
    {
        QFETCH(int, tree);
        SignedInWindow w{SignedInWindow::Tree(tree)};
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP2"));
        FamilySearchPersonStatusSectionedView *view = openStatusSheet(w, person, QString());
        QVERIFY(view);
        // The roster is checked before any tab is clicked, so a missing section is reported by
        // name rather than as a null from showSection.
        const QStringList roster = view->sectionViewClassNames();
        for (const char *name : {"FamilySearchPersonStatusSectionedViewDiscussionsView", "FamilySearchPersonStatusSectionedViewRecordsView",
                                 "FamilySearchPersonStatusSectionedViewMemoriesView", "FamilySearchPersonStatusSectionedViewOrdinancesView"})
            QVERIFY2(roster.contains(QLatin1String(name)), name);

        auto *records = showSection<FamilySearchPersonStatusSectionedViewRecordsView>(view);
        QVERIFY(records);
        QTRY_COMPARE(records->recordsContentView()->recordMatches().size(), 2);
        QCOMPARE(records->recordsContentView()->person(), person);
        // Gives each tree its own picture name, so that the second run does not overwrite the
        // first.
        const QString suffix = tree == SignedInWindow::Sample ? QStringLiteral("sample") : QStringLiteral("10000");
        TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-section-records-") + suffix);

        auto *discussions = showSection<FamilySearchPersonStatusSectionedViewDiscussionsView>(view);
        QVERIFY(discussions);
        QCOMPARE(discussions->discussionsContentView()->familySearchPersonID(), QStringLiteral("KW7S-GP2"));
        // An empty list is also what the section has before the answer arrives, so the size may be
        // compared only once updating has ended.
        QTRY_VERIFY(!discussions->discussionsContentView()->isUpdating());
        QCOMPARE(discussions->discussionsContentView()->discussionsToDisplay().size(), 0);

        auto *ordinances = showSection<FamilySearchPersonStatusSectionedViewOrdinancesView>(view);
        QVERIFY(ordinances);
        QCOMPARE(ordinances->ordinancesContentView()->familySearchPersonID(), QStringLiteral("KW7S-GP2"));
        // Waits for the handler's finished state, so a request that ends in another state fails
        // here.
        QTRY_COMPARE(ordinances->ordinancesContentView()->personOrdinancesHandler()->state(),
                     int(FamilySearchBaseHandler::StateFinished));

        auto *memories = showSection<FamilySearchPersonStatusSectionedViewMemoriesView>(view);
        QVERIFY(memories);
        // Without memories the download button stays off; the upload tile is there.
        QCOMPARE(memories->memoriesContentView()->memoriesToDisplay().size(), 0);
        QVERIFY(!memories->downloadAllMemoriesToLocalButton()->isEnabled());
        // The grid counts the upload tile as a row: 0 memories + 1 tile = 1.
        QCOMPARE(memories->memoriesContentView()->model()->rowCount(), 1);
        closeSheetOf(view);
    }

    void memoriesSectionDownloadsEveryMemoryOnce()
    {
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP3"));
        // The person may have media already, so the checks below compare with this number instead
        // of a fixed one.
        const int media = int(person->mediaRelations().size());
        FamilySearchPersonStatusSectionedView *view = openStatusSheet(w, person, QString());
        QVERIFY(view);
        auto *memories = showSection<FamilySearchPersonStatusSectionedViewMemoriesView>(view);
        QVERIFY(memories);
        QTRY_COMPARE(memories->memoriesContentView()->memoriesToDisplay().size(), 2);
        // Waits until both rows have been reloaded, so the picture taken below does not show a
        // half-filled grid.
        QTRY_COMPARE(memories->memoriesContentView()->reloadedRows().size(), 2);
        QVERIFY(memories->downloadAllMemoriesToLocalButton()->isEnabled());
        runEventLoop(200);
        TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-section-memories"));
        // Slows the answers down so that the download is still running while the next checks look
        // at the button, the spinner and the hidden grid.
        w.service->answerDelayMilliseconds = 150;
        QTest::mouseClick(memories->downloadAllMemoriesToLocalButton(), Qt::LeftButton);
        // While the download runs: the spinner instead of the grid, and no second click.
        QVERIFY(!memories->downloadAllMemoriesToLocalButton()->isEnabled());
        QVERIFY(memories->progressIndicator()->isVisible());
        QVERIFY(!memories->memoriesContentView()->isVisible());
        // The alert marks the end of the download. Only after it may the number of media be
        // compared.
        QTRY_VERIFY_WITH_TIMEOUT(openAlert(), 10000);
        QVERIFY(openAlert()->informativeText().contains(QStringLiteral("2 memories were added")));
        QVERIFY(pressAlertButton());
        w.service->answerDelayMilliseconds = 0;
        QCOMPARE(int(person->mediaRelations().size()), media + 2);
        QVERIFY(memories->memoriesContentView()->isVisible());
        // Every memory is local now.
        QVERIFY(!memories->downloadAllMemoriesToLocalButton()->isEnabled());
        // One undo takes the whole download back.
        w.context->undo();
        QCOMPARE(int(person->mediaRelations().size()), media);
        // The undo was made directly on the context, so the section is told to refresh itself
        // before its button is checked. The two memories are no longer local and can be downloaded
        // again.
        memories->updateUserInterfaceState();
        QVERIFY(memories->downloadAllMemoriesToLocalButton()->isEnabled());

        // A second download replaces the first: only the second reports.
        w.service->answerDelayMilliseconds = 100;
        memories->downloadAllMemoriesToLocal();
        // A QPointer, because the second call is expected to delete this handler; a plain pointer
        // could not show that.
        QPointer<FamilySearchPersonMemoriesBatchDownloadHandler> first = memories->personMemoriesBatchDownloadHandler();
        memories->downloadAllMemoriesToLocal();
        // Checked without running the event loop, so the first handler has to be gone by the time
        // the second call returns.
        QVERIFY(!first);
        QVERIFY(memories->personMemoriesBatchDownloadHandler());
        QTRY_VERIFY_WITH_TIMEOUT(openAlert(), 10000);
        QVERIFY(pressAlertButton());
        // Leaves time for a late report of the replaced download. A second alert, or more than two
        // new media, would mean that both had run to the end.
        runEventLoop(600);
        QVERIFY(!openAlert());
        w.service->answerDelayMilliseconds = 0;
        QCOMPARE(int(person->mediaRelations().size()), media + 2);
        closeSheetOf(view);
    }

    // Only a picture attached to the person itself leads to the edit sheet. One that hangs on an
    // event is offered in the picker, but choosing it opens nothing.
    void uploadTilePicksOneOfThePersonsPictures()
    {
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP3"));
        MediaRelation *own = localPicture(w, person);
        // A picture of one of the person's events has no relation to the person itself.
        BaseObject *event = person->events().empty() ? nullptr : person->events().front();
        // Stays null when the person has no events; the event part of the test is then skipped.
        MediaRelation *ofEvent = event ? localPicture(w, event) : nullptr;
        FamilySearchPersonStatusSectionedView *view = openStatusSheet(w, person, QString());
        QVERIFY(view);
        auto *memories = showSection<FamilySearchPersonStatusSectionedViewMemoriesView>(view);
        QVERIFY(memories);
        // Two memories and the upload tile make three rows, so the tile is the last one, at index
        // 2, where the click below goes.
        QTRY_COMPARE(memories->memoriesContentView()->model()->rowCount(), 3);
        const ObjectList offered = FamilySearchPersonStatusSectionedViewMemoriesView::allMediaIncludingFromEventsAndFacts(person);
        QVERIFY(std::find(offered.begin(), offered.end(), own->baseMedia()) != offered.end());
        if (ofEvent)
            QVERIFY(std::find(offered.begin(), offered.end(), ofEvent->baseMedia()) != offered.end());
        // The event picture comes first because it must leave no edit sheet behind. After the
        // person's own picture a sheet has been opened, and that check would mean nothing.
        for (MediaRelation *picked : {ofEvent, own}) {
            if (!picked)
                continue;
            QListView *grid = memories->memoriesContentView()->collectionView();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, memories->memoriesContentView()->rectForItemAtIndex(2).center());
            QTRY_VERIFY(memories->mediaSelectionWidget());
            MediaSelectionWidget *picker = memories->mediaSelectionWidget();
            // The selection is set in code instead of by clicks; the confirm button is then waited
            // for, as it becomes enabled only with a selection.
            picker->setSelectedObjects({picked->baseMedia()});
            QTRY_VERIFY(picker->confirmButton() && picker->confirmButton()->isEnabled());
            QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
            runEventLoop(100);
            if (picked == ofEvent) {
                // The edit sheet works on a relation between medium and person, and this medium
                // has none.
                QVERIFY(!memories->memoryEditSheet());
                continue;
            }
            QTRY_VERIFY(memories->memoryEditSheet() && memories->memoryEditSheet()->isOpen());
            FamilySearchMemoryEditSheet *sheet = memories->memoryEditSheet();
            QTRY_COMPARE(sheet->saveButton()->text(), QStringLiteral("Upload"));
            // The sheet must work on the relation that already exists, not on a new one for the
            // same picture.
            QCOMPARE(sheet->memoryHandler()->alrMediaRelation(), own);
            QCOMPARE(sheet->titleTextField()->text(), QStringLiteral("A picture to share"));
            // Closes the sheet without pressing Upload, so nothing is sent and the section can be
            // closed afterwards.
            sheet->close(sheet);
        }
        closeSheetOf(view);
    }

    // The person is null here, so the sheet knows only the ID. Memories can be shown, but there is
    // no one in the tree to attach them to.
    void personKnownOnlyByIDDownloadsNothing()
    {
        SignedInWindow w;
        FamilySearchPersonStatusSectionedView *view = openStatusSheet(w, nullptr, QStringLiteral("KW7S-GP1"));
        QVERIFY(view);
        auto *memories = showSection<FamilySearchPersonStatusSectionedViewMemoriesView>(view);
        QVERIFY(memories);
        QTRY_COMPARE(memories->memoriesContentView()->memoriesToDisplay().size(), 1);
        // A memory is there, unlike in the test with GP2, so it is the lack of a local person that
        // keeps the button off. The single row counted below is that memory and not the tile.
        QVERIFY(!memories->downloadAllMemoriesToLocalButton()->isEnabled());
        // No upload tile without a local person.
        QCOMPARE(memories->memoriesContentView()->model()->rowCount(), 1);
        // Without a local person there are no record hints to show.
        QVERIFY(!view->sectionViewClassNames().contains(QStringLiteral("FamilySearchPersonStatusSectionedViewRecordsView")));
        closeSheetOf(view);
    }
};

// The class above is declared in this source file, so its moc output has to be included at the
// end.
ALR_TEST_MAIN(TestFamilySearchStatusSections)
#include "tst_familysearchstatussections.moc"
