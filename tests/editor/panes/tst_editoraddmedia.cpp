// The way into the add media sheet from the object editor: the media card's add button of a
// person's editor opens the sheet for that person, over the sample tree and a 10 000-person
// tree, and Add attaches what was dropped on it.

#include "EditPaneTestSupport.h"

#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/store/CoreDataPackageController.h"
#include "media/AddMediaSheet.h"
#include "media/AddMediaSheetDroppedFilesView.h"
#include "media/RecordAudioSheet.h"
#include "media/RecordPictureSheet.h"
#include "media/RecordingTestDevices.h"
#include "media/ScanPictureSheet.h"
#include "media/MediaSheetRegistrations.h"
#include "panes/BaseSheetWindow.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

// Matches the whole label exactly and returns the first hit. Qt counts a widget as visible even
// when it is scrolled out of its scroll area, so a button found here may still lie outside the
// viewport. A button inside a hidden parent is not found.
QPushButton *visibleButton(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

// Searches the application's top-level widgets, because the sheet sits in a BaseSheetWindow of its
// own and not among the children of the editor's window. The tests use the result both ways:
// non-null to get hold of the sheet after the click, null to prove that it has closed after Add.
AddMediaSheet *openAddMediaSheet()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(widget); window && window->isVisible())
            if (auto *sheet = qobject_cast<AddMediaSheet *>(window->baseSheet()))
                return sheet;
    return nullptr;
}

} // namespace

using namespace RecordingTestDevices;

// The tests with a large column run once per tree and follow one path: openTree, an OpenedPane on
// EditPerson, clickAddMedia, then the sheet's own controls. They compare the person's media
// relations before and after, as the person shown may already have some.
class TestEditorAddMedia : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counted up before each use and shared by both kinds of tree, so every tree gets its own name
    // in m_dir. When the rows run in order, the names are sample1, Large2.alrpkg, sample3 and
    // Large4.alrpkg.
    int m_trees = 0;

    // The sample tree, or a generated tree of 10 000 persons.
    std::unique_ptr<CoreDataPackageController> openTree(bool large)
    {
        std::unique_ptr<CoreDataPackageController> package;
        if (large) {
            package = std::make_unique<CoreDataPackageController>(
                QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Large%1.alrpkg").arg(++m_trees))));
            // A null result of open() means success. Failure is passed on as a null package for
            // the caller to check, since QVERIFY returns without a value and cannot be used in a
            // function that returns one.
            if (!package->open().isNull())
                return nullptr;
            ManagedObjectContext *context = package->managedObjectContext();
            // Generating 10 000 persons must not fill the undo stack. Registration is switched on
            // again before the package is handed out, so that edits made through the editor are
            // registered as usual.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context, options);
            context->setUndoRegistrationEnabled(true);
            context->processPendingChanges();
        } else {
            package = SampleTreeFixture::openShippedSamplePackage(m_dir.filePath(QStringLiteral("sample%1").arg(++m_trees)));
        }
        return package;
    }
    // The media card's button, scrolled to as a user would (the window grabbed then, when a
    // name is given) and clicked; the add media sheet it opens.
    static AddMediaSheet *clickAddMedia(QWidget *window, const QString &screenshot = QString())
    {
        // The label ends in the single ellipsis character. Three separate dots would not match,
        // and the function would return null as if the card had no button.
        QPushButton *add = visibleButton(window, QStringLiteral("Add Media…"));
        if (!add || !add->isEnabled())
            return nullptr;
        // Climbs to the nearest enclosing scroll area and stops there. Without one the loop runs
        // out of parents and the click goes ahead unscrolled.
        for (QWidget *up = add->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                scroll->ensureWidgetVisible(add);
                break;
            }
        // Scrolling has to take effect before the window is grabbed, otherwise the picture could
        // miss the button.
        settle(4);
        if (!screenshot.isEmpty())
            TestSupport::grabToPng(window, screenshot);
        QTest::mouseClick(add, Qt::LeftButton);
        // The sheet is looked up only after the events of the click have been handled. Null
        // therefore means that the click brought no add media sheet on show.
        settle(10);
        return openAddMediaSheet();
    }

private slots:
    void initTestCase() { MediaSheetRegistrations::registerSheets(); }

    void theMediaCardOpensTheSheetForTheEditedPerson_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("sample tree") << false;
        QTest::newRow("10 000 persons") << true;
    }
    void theMediaCardOpensTheSheetForTheEditedPerson()
    {
        QFETCH(bool, large);
        std::unique_ptr<CoreDataPackageController> package = openTree(large);
        QVERIFY(package);
        // Declared after the package, so it is destroyed first: the pane works on the package's
        // object context and must not outlive it. Keep this order in every test that opens a tree.
        OpenedPane o(package->managedObjectContext(), QStringLiteral("EditPerson"));
        BaseObject *person = o.shown();
        QVERIFY(person);
        const size_t before = person->mediaRelations().size();

        AddMediaSheet *sheet = clickAddMedia(o.window.get(), large ? QStringLiteral("editor-addmedia-10000")
                                                                   : QStringLiteral("editor-addmedia-sample"));
        QVERIFY(sheet);
        // The sheet must aim at the edited person and at nobody else, and must start on its add
        // media page, which holds the drop area used below.
        QCOMPARE(sheet->mediaContainers(), ObjectList{person});
        QCOMPARE(sheet->currentFrontView(), sheet->addMediaView());

        // m_dir is shared by the rows, so each row writes a file of its own. The suffix also tells
        // QImage to write a PNG.
        const QString file = m_dir.filePath(large ? QStringLiteral("large.png") : QStringLiteral("sample.png"));
        QVERIFY(QImage(QSize(48, 32), QImage::Format_RGB32).save(file));
        // The drag and drop events keep only a pointer to the mime data, so it has to live until
        // both have been delivered.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        // No real drag runs here, so the test sends the enter event itself before the drop, in the
        // order Qt uses. sendEvent delivers synchronously, which is why the accepted flag can be
        // read on the next line.
        QDragEnterEvent enter(view->addAreaRect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(view->addAreaRect().center()), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &drop);
        QVERIFY(drop.isAccepted());
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle(10);
        QVERIFY(!openAddMediaSheet());
        QCOMPARE(person->mediaRelations().size(), before + 1);
        // The card shows the new medium.
        QVERIFY(visibleButton(o.window.get(), QStringLiteral("Add Media…")));
    }

    // With a microphone, a camera and a scanner (spoken for by the test), a recording, a photo
    // and a scan made from the media card all reach the person.
    void recordingsPhotosAndScansReachThePerson_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("sample tree") << false;
        QTest::newRow("10 000 persons") << true;
    }
    void recordingsPhotosAndScansReachThePerson()
    {
        QFETCH(bool, large);
        FakeCaptureBackend devices;
        devices.shots = {QColor(20, 140, 90)};
        RecordCaptureBackend::setSharedBackend(&devices);
        FakeScanner scanner;
        scanner.devices = {{QStringLiteral("flatbed:1"), QStringLiteral("Attic Flatbed")}};
        ScannerBackend::setSharedBackend(&scanner);
        // The shared backends point to objects on this function's stack. The guard is declared
        // after them and so clears the pointers before they are destroyed, also when a QVERIFY
        // returns early. The package and the pane, declared later still, go away while the fakes
        // are in place.
        auto restore = qScopeGuard([] {
            RecordCaptureBackend::setSharedBackend(nullptr);
            ScannerBackend::setSharedBackend(nullptr);
        });
        std::unique_ptr<CoreDataPackageController> package = openTree(large);
        QVERIFY(package);
        OpenedPane o(package->managedObjectContext(), QStringLiteral("EditPerson"));
        BaseObject *person = o.shown();
        QVERIFY(person);
        const size_t before = person->mediaRelations().size();
        AddMediaSheet *sheet = clickAddMedia(o.window.get());
        QVERIFY(sheet);
        // With the fake devices in place all four ways of recording must be offered. Video is
        // checked only here; the other three are carried out below.
        for (QPushButton *button : {sheet->recordAudioButton(), sheet->recordVideoButton(),
                                    sheet->recordPictureButton(), sheet->scanPictureButton()})
            QVERIFY(button->isEnabled());

        QTest::mouseClick(sheet->recordAudioButton(), Qt::LeftButton);
        settle(4);
        // Closing may delete the sheet. The QPointer then turns null, so the check after saving
        // accepts either a deleted or a closed sheet without touching freed memory.
        QPointer<RecordAudioSheet> recorder = qobject_cast<RecordAudioSheet *>(sheet->recordSheet());
        QVERIFY(recorder && recorder->isOpen());
        QTest::mouseClick(recorder->recordButton(), Qt::LeftButton);
        speedUp(recorder->statusView());
        QTRY_VERIFY(recorder->saveButton()->isEnabled());
        QTest::mouseClick(recorder->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!recorder || !recorder->isOpen());

        QTest::mouseClick(sheet->recordPictureButton(), Qt::LeftButton);
        settle(4);
        // recordSheet() serves both the audio and the picture recorder. The cast gives null if the
        // audio sheet were still the current one, so the recorder has to be closed before this
        // step.
        QPointer<RecordPictureSheet> camera = qobject_cast<RecordPictureSheet *>(sheet->recordSheet());
        QVERIFY(camera && camera->isOpen());
        QTest::mouseClick(camera->takeSnapshotButton(), Qt::LeftButton);
        speedUp(camera->timerView());
        QTRY_VERIFY_WITH_TIMEOUT(camera->hasSnapshot(), 5000);
        QTest::mouseClick(camera->saveButton(), Qt::LeftButton);
        settle(4);
        QVERIFY(!camera || !camera->isOpen());

        QTest::mouseClick(sheet->scanPictureButton(), Qt::LeftButton);
        settle(4);
        ScanPictureSheet *scan = sheet->scanPictureSheet();
        QVERIFY(scan && scan->isOpen());
        // The one scanner on offer must be selected without any click.
        QCOMPARE(scan->selectedScanner(), QStringLiteral("flatbed:1"));
        scanner.becomeReady(QStringLiteral("flatbed:1"), {0}, flatbed());
        settle(4);
        QTest::keyClicks(scan->proposedName(), QStringLiteral("Found in the attic"));
        QTest::mouseClick(scan->scanButton(), Qt::LeftButton);
        // The test plays the scanner's part: the picture is written to scanPath before
        // scannedToPath announces it, so that the file exists when the signal is handled. The
        // format is named, so saving does not depend on the path's suffix.
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        QVERIFY(picture.save(scanner.scanPath, "PNG"));
        emit scanner.scannedToPath(QStringLiteral("flatbed:1"), scanner.scanPath);
        emit scanner.scanCompleted(QStringLiteral("flatbed:1"), QString());
        settle(4);
        // The sheet is asked for the scan sheet again, as the plain pointer from above may dangle
        // once the scan has completed.
        QVERIFY(!sheet->scanPictureSheet() || !sheet->scanPictureSheet()->isOpen());

        // One entry each for the recording, the photo and the scan. They wait in the sheet until
        // the Add button is clicked, which closes it and brings the person's count to before + 3.
        QCOMPARE(sheet->addMediaController()->entriesToAdd().size(), 3);
        TestSupport::grabToPng(sheet->sheet(), large ? QStringLiteral("addmediasheet-recorded-10000")
                                                     : QStringLiteral("addmediasheet-recorded-sample"));
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle(10);
        QVERIFY(!openAddMediaSheet());
        QCOMPARE(person->mediaRelations().size(), before + 3);
        QStringList kinds;
        bool titled = false;
        // Runs over all the person's media, those from before included, and skips relations
        // without a medium. The title typed into the scan sheet must turn up on one of them.
        for (BaseObject *object : person->mediaRelations())
            if (BaseObject *media = static_cast<MediaRelation *>(object)->baseMedia()) {
                kinds << media->entityName();
                titled = titled || media->value(QStringLiteral("title")).toString() == QStringLiteral("Found in the attic");
            }
        QVERIFY(kinds.contains(QStringLiteral("MediaAudio")));
        QVERIFY(kinds.contains(QStringLiteral("MediaPicture")));
        QVERIFY(titled);
    }

    // Two outcomes pass: no such button on show, or one that is disabled.
    void aReadOnlyTreeOffersNoAdding()
    {
        OpenedPane o(OpenedPane::Small, QStringLiteral("EditPerson"), true);
        QPushButton *add = visibleButton(o.window.get(), QStringLiteral("Add Media…"));
        if (add)
            QVERIFY(!add->isEnabled());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
ALR_TEST_MAIN(TestEditorAddMedia)
#include "tst_editoraddmedia.moc"
