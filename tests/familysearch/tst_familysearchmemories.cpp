// FamilySearch memories of a person: the grid with its upload tile and thumbnails arriving one
// by one, the memory sheet (save, download into the tree, delete after asking, upload after the
// content-submission agreement) and the agreement sheet.

#include "FamilySearchSignedInWindow.h"

#include "core/database/Question.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchTransport.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchMemoriesContentView.h"
#include "familysearch/FamilySearchMemoriesPolicySheet.h"
#include "familysearch/FamilySearchMemoryEditSheet.h"
#include "support/HandMadePdf.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

using namespace FamilySearchTesting;

namespace {

// The memories the service lists for a person.
QList<FamilySearchMemory> memoriesOf(SignedInWindow &w, const QString &personID)
{
    // Asks the service directly through the transport, so callers compare what the service holds
    // and not what a view or sheet still shows. The handler writes to these locals by reference
    // and so has to run before the function returns. If no answer comes within 300 rounds the list
    // stays empty, which looks the same as a person without memories.
    QList<FamilySearchMemory> memories;
    bool done = false;
    w.manager()->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::PersonMemories, personID),
                                  FamilySearchRoutes::JsonMediaType, [&](const FamilySearchResponse &response) {
        memories = FamilySearchMemory::listFromJson(QJsonDocument::fromJson(response.body).object());
        done = true;
    });
    for (int i = 0; i < 300 && !done; ++i)
        runEventLoop(10);
    return memories;
}

// Answers the grid's questions and records its clicks, memories and upload tile apart, so a test
// can tell which tile was passed on. The view is given the address of a local object, so the
// delegate must outlive the view; the tests delete the view before leaving the scope.
struct RecordingDelegate : FamilySearchMemoriesContentViewDelegate
{
    // Decides whether the grid has one tile more than there are memories, so a test sets it before
    // the view gets the delegate.
    bool uploadAllowed = true;
    QList<FamilySearchMemory> clicked;
    int uploadClicks = 0;
    void familySearchMemoriesContentViewDidClickOnMemory(FamilySearchMemoriesContentView *, const FamilySearchMemory &memory) override
    {
        clicked << memory;
    }
    bool familySearchMemoriesContentViewShouldShowUploadItem(FamilySearchMemoriesContentView *) override { return uploadAllowed; }
    QString familySearchMemoriesContentViewRequestsTitleForUploadItem(FamilySearchMemoriesContentView *) override
    {
        return QStringLiteral("Upload a Picture");
    }
    void familySearchMemoriesContentViewDidClickOnUploadItem(FamilySearchMemoriesContentView *, QWidget *, const QRect &) override
    {
        ++uploadClicks;
    }
};

// Opens the sheet in one of two modes. With a memory and no relation it shows what the service
// holds; with std::nullopt and a relation it offers that local medium for upload. It then waits,
// up to 300 rounds, for the memory handler to finish. The caller shares ownership and must keep
// the pointer while it works with the sheet.
std::shared_ptr<FamilySearchMemoryEditSheet> openMemorySheet(SignedInWindow &w, const std::optional<FamilySearchMemory> &memory,
                                                             const QString &personID, Person *person, MediaRelation *relation)
{
    auto sheet = std::make_shared<FamilySearchMemoryEditSheet>(w.manager(), memory, personID, person, relation);
    sheet->openAsSheetModalForWindow(w.window.get());
    for (int i = 0; i < 300 && sheet->memoryHandler()->state() != FamilySearchBaseHandler::StateFinished; ++i)
        runEventLoop(10);
    // Gives the sheet time to act on the finished handler before the caller reads its controls.
    runEventLoop(30);
    return sheet;
}

// A picture of the person in the database, as a local medium to upload.
MediaRelation *localPicture(SignedInWindow &w, Person *person)
{
    Error error;
    // The file goes into the package first, because the medium below refers to it by the name
    // returned here.
    const QString name = w.package->addMediaFileWithData(FakeFamilySearchService::memoryImage(QStringLiteral("LOCAL"), false),
                                                         QStringLiteral("png"), &error);
    auto *medium = w.context->insertNew<BaseMedia>(QStringLiteral("MediaPicture"));
    medium->setValue(QStringLiteral("fileName"), name);
    medium->setValue(QStringLiteral("title"), QStringLiteral("The summer farm"));
    MediaRelation *relation = MediaRelation::createMediaRelation(person, medium);
    // Pending changes are processed before the undo group is closed, so that this preparation
    // forms a step of its own and does not mix with what the test does next.
    w.context->processPendingChanges();
    w.context->closeUndoGroup();
    return relation;
}

// Cast to int because QCOMPARE wants the same type on both sides and size() returns a wider one.
int mediaOf(Person *person)
{
    return int(person->mediaRelations().size());
}

} // namespace

class TestFamilySearchMemories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // Deleting a memory asks first, and the tests need that question to appear each time.
        Question::resetAllDoNotAskAgainQuestions();
    }

    // The expected number of tiles is the number of memories, plus one if upload is allowed: 2 + 1
    // = 3 for the third row, 1 + 0 = 1 for the last.
    void gridShowsMemoriesAndTheUploadTile_data()
    {
        QTest::addColumn<QString>("personID");
        QTest::addColumn<bool>("uploadAllowed");
        QTest::addColumn<int>("tiles");
        QTest::newRow("no memories, upload allowed: the upload tile alone") << "KW7S-P03" << true << 1;
        QTest::newRow("no memories, no upload: an empty grid") << "KW7S-P03" << false << 0;
        QTest::newRow("two memories and the upload tile") << "KW7S-GP3" << true << 3;
        QTest::newRow("one memory without upload") << "KW7S-GP1" << false << 1;
    }

    // Checks the tiles twice: before start(), when they must already be complete in number, and
    // after the thumbnails have arrived. Then it clicks through them all.
    void gridShowsMemoriesAndTheUploadTile()
    {
        QFETCH(QString, personID);
        QFETCH(bool, uploadAllowed);
        QFETCH(int, tiles);
        SignedInWindow w;
        RecordingDelegate delegate;
        delegate.uploadAllowed = uploadAllowed;
        auto *view = new FamilySearchMemoriesContentView(w.manager(), w.window.get());
        view->setGeometry(40, 60, 800, 500);
        view->show();
        view->raise();
        // The delegate is set before the memories, since its answer about the upload tile counts
        // towards the rows.
        view->setDelegate(&delegate);
        const QList<FamilySearchMemory> memories = memoriesOf(w, personID);
        view->setMemoriesToDisplay(memories);
        QCOMPARE(view->model()->rowCount(), tiles);
        view->start();
        // Each thumbnail reloads its own tile once; the upload tile never waits.
        QTRY_COMPARE(view->reloadedRows().size(), int(memories.size()));
        // Thumbnails may arrive in any order, so the rows are sorted on a copy. Arrivals 1, 0
        // become 0, 1 and match the indexes; a tile reloaded twice or a reload of the upload tile
        // would break the match.
        QList<int> rows = view->reloadedRows();
        std::sort(rows.begin(), rows.end());
        for (int i = 0; i < memories.size(); ++i) {
            QCOMPARE(rows.at(i), i);
            QVERIFY(!view->model()->index(i, 0).data(Qt::DecorationRole).value<QImage>().isNull());
            QVERIFY(!view->model()->index(i, 0).data(FamilySearchMemoriesContentViewModel::IsLoadingRole).toBool());
        }
        // A click passes the tile on and leaves nothing selected.
        for (int i = 0; i < tiles; ++i) {
            const QRect rect = view->rectForItemAtIndex(i);
            QTest::mouseClick(view->collectionView()->viewport(), Qt::LeftButton, {}, rect.center());
            QVERIFY(view->collectionView()->selectionModel()->selectedIndexes().isEmpty());
        }
        // Clicking from left to right must give the memories in their listed order. The upload
        // tile comes last and shows up in the counter, not in this list.
        QCOMPARE(delegate.clicked, memories);
        QCOMPARE(delegate.uploadClicks, uploadAllowed ? 1 : 0);
        if (personID == QLatin1String("KW7S-GP3") && uploadAllowed) {
            runEventLoop(100);
            TestSupport::grabToPng(view, QStringLiteral("familysearch-memories-grid"));
        }
        view->teardown();
        delete view;
    }

    void memorySheetSavesDownloadsAndDeletes_data()
    {
        QTest::addColumn<int>("tree");
        // The tree is passed as an int, a type the test data can hold without registration, and
        // cast back in the test.
        QTest::newRow("sample tree") << int(SignedInWindow::Sample);
        QTest::newRow("10 000 persons") << int(SignedInWindow::Large);
    }

    // A chain of steps on one memory: edit, download, undo and redo, then a failed, a cancelled
    // and a confirmed delete. Later checks use earlier results; the downloaded medium, for
    // instance, has to carry the title saved just before.
    void memorySheetSavesDownloadsAndDeletes()
    {
        QFETCH(int, tree);
        SignedInWindow w{SignedInWindow::Tree(tree)};
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP3"));
        // The person may already have media in the tree, so later checks compare with this count
        // and not with fixed numbers.
        const int mediaBefore = mediaOf(person);
        const QList<FamilySearchMemory> memories = memoriesOf(w, QStringLiteral("KW7S-GP3"));
        QCOMPARE(memories.size(), 2);
        // The second memory may be edited and deleted by the user. The first belongs to somebody
        // else and is used at the end.
        const FamilySearchMemory wedding = memories.at(1);
        auto sheet = openMemorySheet(w, wedding, QStringLiteral("KW7S-GP3"), person, nullptr);
        QCOMPARE(sheet->titleForHeader(), QStringLiteral("FamilySearch Memory"));
        QCOMPARE(sheet->titleTextField()->text(), QStringLiteral("Wedding 1948"));
        QCOMPARE(sheet->dateTextField()->text(), QStringLiteral("12 June 1948"));
        QCOMPARE(sheet->descriptionTextView()->toPlainText(), QStringLiteral("Oskar and Tilde on their wedding day."));
        QCOMPARE(sheet->saveButton()->text(), QStringLiteral("Save"));
        // Nothing has been edited yet, so there is nothing to save.
        QVERIFY(!sheet->saveButton()->isEnabled());
        QVERIFY(sheet->deleteButton()->isVisible() && sheet->deleteButton()->isEnabled());
        QVERIFY(sheet->downloadToLocalFamilyTreeButton()->isEnabled());
        // The picture is loaded apart from the memory's data, so it can still be missing when
        // openMemorySheet() returns.
        QTRY_VERIFY(!sheet->memoryPreviewContentView()->shownImage().isNull());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-memory-sheet"));

        // Edits are saved on the service.
        sheet->titleTextField()->selectAll();
        QTest::keyClicks(sheet->titleTextField(), QStringLiteral("The wedding, 1948"));
        QVERIFY(sheet->saveButton()->isEnabled());
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        const QString memoryPath = FamilySearchRoutes::path(FamilySearchRoutes::Memory, wedding.familySearchID);
        QTRY_COMPARE(w.requestsTo(memoryPath, "POST"), 1);
        // The content is hidden during an update, so its return marks the end of the save. Save
        // must then be off again, because the saved text is now the text to compare with.
        QTRY_VERIFY(sheet->viewToHideWhenUpdating()->isVisible());
        QVERIFY(!sheet->saveButton()->isEnabled());
        QCOMPARE(memoriesOf(w, QStringLiteral("KW7S-GP3")).at(1).title, QStringLiteral("The wedding, 1948"));

        // Downloading adds a medium of the person; acknowledging the report closes the sheet.
        QTest::mouseClick(sheet->downloadToLocalFamilyTreeButton(), Qt::LeftButton);
        QTRY_VERIFY(openAlert());
        QVERIFY(openAlert()->text().contains(QStringLiteral("added to the family tree")));
        // The sheet stays open behind the report and closes only when that is acknowledged.
        QVERIFY(sheet->isOpen());
        QVERIFY(pressAlertButton());
        QTRY_VERIFY(!sheet->isOpen());
        QCOMPARE(mediaOf(person), mediaBefore + 1);
        auto *relation = static_cast<MediaRelation *>(person->mediaRelations().back());
        auto *medium = static_cast<BaseMedia *>(relation->baseMedia());
        QCOMPARE(medium->title(), QStringLiteral("The wedding, 1948"));
        // The medium keeps the ID of the memory it came from, so the two can be matched even when
        // titles change.
        QCOMPARE(FamilySearchMemory::memoryIDOfMedium(medium), wedding.familySearchID);
        QVERIFY(medium->mediaFilePath().startsWith(w.package->mediaFolderPath()));
        QVERIFY(QFile::exists(medium->mediaFilePath()));
        // One undo takes it away again.
        w.context->undo();
        QCOMPARE(mediaOf(person), mediaBefore);
        // The redo is needed for what follows: the next sheet must find the medium in the tree to
        // refuse a second download.
        w.context->redo();
        QCOMPARE(mediaOf(person), mediaBefore + 1);

        // Once it is local it is not downloaded twice; a failed delete keeps the sheet open.
        sheet = openMemorySheet(w, wedding, QStringLiteral("KW7S-GP3"), person, nullptr);
        QVERIFY(!sheet->downloadToLocalFamilyTreeButton()->isEnabled());
        // Set after the sheet has loaded, because loading it could otherwise use up the failure
        // meant for the delete.
        w.service->failNextRequestPathPrefix = memoryPath;
        QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
        QVERIFY(pressAlertButton(QStringLiteral("Delete")));
        // The question itself contains "Delete" and may still be the open alert, so the condition
        // waits for an alert without that word, the error report.
        QTRY_VERIFY(openAlert() && !openAlert()->text().contains(QStringLiteral("Delete")));
        QVERIFY(pressAlertButton());
        QVERIFY(sheet->isOpen());
        QTRY_VERIFY(sheet->viewToHideWhenUpdating()->isVisible());
        // Cancelling the question sends nothing; confirming deletes and closes.
        const int deletes = w.requestsTo(memoryPath, "DELETE");
        QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
        QVERIFY(pressAlertButton(QStringLiteral("Cancel")));
        // Leaves time for a wrongly sent request to arrive; without it the comparison could pass
        // too early.
        runEventLoop(100);
        QCOMPARE(w.requestsTo(memoryPath, "DELETE"), deletes);
        QVERIFY(sheet->isOpen());
        QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
        QVERIFY(pressAlertButton(QStringLiteral("Delete")));
        QTRY_VERIFY(!sheet->isOpen());
        QCOMPARE(memoriesOf(w, QStringLiteral("KW7S-GP3")).size(), 1);

        // Somebody else's memory: nothing to save or delete.
        sheet = openMemorySheet(w, memories.at(0), QStringLiteral("KW7S-GP3"), person, nullptr);
        QVERIFY(sheet->titleTextField()->isReadOnly());
        QVERIFY(!sheet->deleteButton()->isEnabled());
        QVERIFY(!sheet->saveButton()->isEnabled());
        sheet->close(sheet.get());
    }

    // A memory's bytes are the service's: only raster pictures are drawn and stored. A drawing
    // that shows a file of this computer and a PDF whose page tree loops are neither shown in
    // the grid or the sheet nor added to the tree, and nothing waits for them.
    void onlyRasterPicturesAndCheckedDocumentsAreTaken_data()
    {
        // An empty body tells the test to build the drawing itself, since it needs the path of a
        // file in a package that does not exist yet. The reason column is a piece of the
        // explanation the failed download must show.
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("drawing of a local file") << QByteArray("image/svg+xml") << QByteArray() << "neither a picture";
        // The same drawing under a picture's content type: what counts is the bytes, not what the
        // service calls them.
        QTest::newRow("drawing, said to be PNG") << QByteArray("image/png") << QByteArray() << "neither a picture";
        QTest::newRow("PDF whose pages loop") << QByteArray("application/pdf") << HandMadePdf::selfLoopingPageTree()
                                              << "leads back to itself";
        QTest::newRow("PDF of two nodes in a loop, said to be PNG")
            << QByteArray("image/png") << HandMadePdf::twoNodeLoopingPageTree() << "leads back to itself";
    }
    // Replaces the content of the second memory and takes it through grid, preview and download.
    // The first memory keeps its normal picture, so the grid also shows that one refused tile does
    // not hold up the others.
    void onlyRasterPicturesAndCheckedDocumentsAreTaken()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        SignedInWindow w;
        if (body.isEmpty()) {
            // The drawing points to a real picture that can be read. If the file were missing, an
            // empty preview would prove nothing about the drawing being refused.
            const QString local = QDir(w.package->mediaFolderPath()).filePath(QStringLiteral("private.png"));
            QDir().mkpath(w.package->mediaFolderPath());
            QFile file(local);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(FakeFamilySearchService::memoryImage(QStringLiteral("PRIVATE"), false));
            file.close();
            body = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                   "width=\"64\" height=\"64\"><image xlink:href=\"" + QUrl::fromLocalFile(local).toEncoded()
                   + "\" width=\"64\" height=\"64\"/></svg>";
        }
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP3"));
        const int mediaBefore = mediaOf(person);
        const QList<FamilySearchMemory> memories = memoriesOf(w, QStringLiteral("KW7S-GP3"));
        QCOMPARE(memories.size(), 2);
        const FamilySearchMemory hostile = memories.at(1);
        FakeHttpServer::Route route;
        route.contentType = contentType;
        route.body = body;
        // Must be in place before the grid starts, so that the first thumbnail request already
        // gets the replaced content.
        w.service->memoryContent.insert(hostile.familySearchID, route);
        // Covers the grid, the sheet and the download together. A page tree followed round its
        // loop would not end, which the limit of 10 000 ms below would expose.
        QElapsedTimer timer;
        timer.start();

        RecordingDelegate delegate;
        auto *view = new FamilySearchMemoriesContentView(w.manager(), w.window.get());
        view->setGeometry(40, 60, 800, 500);
        view->show();
        view->setDelegate(&delegate);
        view->setMemoriesToDisplay(memories);
        view->start();
        // The refused thumbnail has to be reported as well. Its tile ends up without a picture but
        // no longer loading, instead of waiting forever.
        QTRY_COMPARE(view->reloadedRows().size(), 2);
        QVERIFY(!view->model()->index(0, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        QVERIFY(view->model()->index(1, 0).data(Qt::DecorationRole).value<QImage>().isNull());
        QVERIFY(!view->model()->index(1, 0).data(FamilySearchMemoriesContentViewModel::IsLoadingRole).toBool());
        view->teardown();
        delete view;

        auto sheet = openMemorySheet(w, hostile, QStringLiteral("KW7S-GP3"), person, nullptr);
        const QString artifact = FamilySearchRoutes::path(FamilySearchRoutes::MemoryArtifact, hostile.familySearchID);
        // Requests for the artifact and the thumbnail are added up, so it does not matter which of
        // them the grid or the sheet uses. An empty preview is also the state before loading, so
        // the check below means something only after the requests have gone out and the loop has
        // run on.
        QTRY_VERIFY(w.requestsTo(artifact, "GET") + w.requestsTo(FamilySearchRoutes::path(FamilySearchRoutes::MemoryThumbnail,
                                                                                          hostile.familySearchID), "GET") >= 2);
        runEventLoop(200);
        QVERIFY(sheet->memoryPreviewContentView()->shownImage().isNull());

        QTest::mouseClick(sheet->downloadToLocalFamilyTreeButton(), Qt::LeftButton);
        QTRY_VERIFY(openAlert());
        // Prints the actual explanation on failure, which tells a wrong reason from a missing one.
        QVERIFY2(openAlert()->informativeText().contains(reason), qPrintable(openAlert()->informativeText()));
        QCOMPARE(openAlert()->text(), QStringLiteral("The memory could not be added to the family tree."));
        QVERIFY(pressAlertButton());
        QCOMPARE(mediaOf(person), mediaBefore);
        QVERIFY2(timer.elapsed() < 10000, QByteArray::number(timer.elapsed()).constData());
        // The test does not demand that the sheet stay open after a failed download, so it closes
        // it only if needed.
        if (sheet->isOpen())
            sheet->close(sheet.get());
    }

    // Follows one picture through a declined, a dismissed and an accepted agreement, then uploads
    // a second picture. POST requests to the person's memories count the uploads: 0, 0, 1 and
    // finally 2.
    void uploadAsksForTheAgreementOnce()
    {
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-P03"));
        MediaRelation *relation = localPicture(w, person);
        const QString uploads = FamilySearchRoutes::path(FamilySearchRoutes::PersonMemories, QStringLiteral("KW7S-P03"));
        auto sheet = openMemorySheet(w, std::nullopt, QStringLiteral("KW7S-P03"), person, relation);
        QCOMPARE(sheet->titleForHeader(), QStringLiteral("Upload Memory to FamilySearch"));
        QCOMPARE(sheet->saveButton()->text(), QStringLiteral("Upload"));
        // Unlike Save on an existing memory, Upload is available without any edit, and the title
        // is taken from the local medium.
        QVERIFY(sheet->saveButton()->isEnabled());
        QVERIFY(!sheet->downloadToLocalFamilyTreeButton()->isVisible());
        QVERIFY(!sheet->deleteButton()->isVisible());
        QCOMPARE(sheet->titleTextField()->text(), QStringLiteral("The summer farm"));
        QTRY_VERIFY(!sheet->memoryPreviewContentView()->shownImage().isNull());

        // Declining, and closing the agreement otherwise, upload nothing.
        for (const bool decline : {true, false}) {
            QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
            QTRY_VERIFY(sheet->policySheet() && sheet->policySheet()->isOpen());
            FamilySearchMemoriesPolicySheet *policy = sheet->policySheet();
            QVERIFY(!policy->acceptButton()->isEnabled());
            if (decline) {
                TestSupport::grabToPng(policy->sheet(), QStringLiteral("familysearch-memories-agreement"));
                QTest::mouseClick(policy->declineButton(), Qt::LeftButton);
            } else {
                policy->close(policy);
            }
            // The sheet lets go of the policy sheet once that has closed, so the pointer is
            // fetched anew each time it opens.
            QTRY_VERIFY(!sheet->policySheet());
            runEventLoop(100);
            QCOMPARE(w.requestsTo(uploads, "POST"), 0);
            QVERIFY(!w.manager()->memoriesAgreementAccepted());
            // After a refusal the user must be able to try again, and the next round needs the
            // button too.
            QTRY_VERIFY(sheet->saveButton()->isEnabled());
        }

        // Accept works only while the box is ticked.
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->policySheet() && sheet->policySheet()->isOpen());
        FamilySearchMemoriesPolicySheet *policy = sheet->policySheet();
        // Clicks near the left end, at the box, and not in the middle of the widget, which is
        // where QTest clicks by default. Three clicks tick, untick and tick again, so Accept goes
        // on, off and on.
        QTest::mouseClick(policy->checkboxButton(), Qt::LeftButton, {}, QPoint(8, policy->checkboxButton()->height() / 2));
        QVERIFY(policy->acceptButton()->isEnabled());
        QTest::mouseClick(policy->checkboxButton(), Qt::LeftButton, {}, QPoint(8, policy->checkboxButton()->height() / 2));
        QVERIFY(!policy->acceptButton()->isEnabled());
        QTest::mouseClick(policy->checkboxButton(), Qt::LeftButton, {}, QPoint(8, policy->checkboxButton()->height() / 2));
        QTest::mouseClick(policy->acceptButton(), Qt::LeftButton);
        // Accepting continues the upload that was waiting; Upload is not pressed a second time.
        QTRY_COMPARE(w.requestsTo(uploads, "POST"), 1);
        QVERIFY(w.manager()->memoriesAgreementAccepted());
        // Once on the service, the sheet shows the memory as one of the service's.
        QTRY_COMPARE(sheet->saveButton()->text(), QStringLiteral("Save"));
        QTRY_VERIFY(sheet->deleteButton()->isVisible());
        QCOMPARE(memoriesOf(w, QStringLiteral("KW7S-P03")).size(), 1);
        QCOMPARE(memoriesOf(w, QStringLiteral("KW7S-P03")).first().title, QStringLiteral("The summer farm"));
        sheet->close(sheet.get());

        // The acceptance is remembered in the package's side file: the next upload asks nothing.
        QFile side(w.manager()->sideFilePath());
        QVERIFY(side.open(QIODevice::ReadOnly));
        // Compares raw text, so it relies on the file being written as compact JSON without a
        // space after the colon.
        QVERIFY(side.readAll().contains("\"memoriesAgreementAccepted\":true"));
        // A new medium is made for the second upload, because the first one has already been sent.
        sheet = openMemorySheet(w, std::nullopt, QStringLiteral("KW7S-P03"), person, localPicture(w, person));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requestsTo(uploads, "POST"), 2);
        // Checked once the second upload has gone out, so the sheet did not stop for the agreement
        // on the way.
        QVERIFY(!sheet->policySheet());
        sheet->close(sheet.get());
    }
};

ALR_TEST_MAIN(TestFamilySearchMemories)
#include "tst_familysearchmemories.moc"
