// The slideshow: its order, advance and pause, keys and controller panel, the prints it shows,
// and the configuration sheet that picks the pictures and keeps the settings.

#include "media/MediaSheetRegistrations.h"
#include "media/SlideshowConfigurationSheet.h"
#include "media/SlideshowControllerView.h"
#include "media/SlideshowInformationView.h"
#include "media/SlideshowView.h"
#include "media/SlideshowViewFullscreenWindow.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/SheetRegistry.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives the first visible message box among the top-level windows, or null. Hidden boxes are
// passed over, so an alert that was closed but not yet deleted does not count.
QMessageBox *visibleAlert()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Ends each visible message box with result 0, then runs the event loop once so that queued work
// from the closing is done before the caller goes on.
void closeAlerts()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            box->done(0);
    QApplication::processEvents();
}

// Lists the full-screen windows now on screen. The sheet test uses it to find the show it started,
// and cleanup uses it to close what a test left open.
QList<SlideshowViewFullscreenWindow *> slideshowWindows()
{
    QList<SlideshowViewFullscreenWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<SlideshowViewFullscreenWindow *>(widget); window && window->isVisible())
            windows.append(window);
    return windows;
}

} // namespace

// Each test, and each data row, gets its own package from init and loses it in cleanup. The tests
// make pictures with addPicture and hand them to a SlideshowView or to the configuration sheet. A
// show presents its first picture from the event loop, so tests wait with QTRY macros after
// setObjects and then check single steps directly.
class TestSlideshow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers packages and picture files alike and is not reset between tests, so names do not
    // repeat: the first init makes Show1.alrpkg and the picture after it is p2.png.
    int m_count = 0;
    // Set from init to cleanup. context() uses it without a check, so it may be called just in
    // between.
    std::unique_ptr<CoreDataPackageController> m_package;
    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }

    // Writes a PNG into the package's media folder and inserts a MediaPicture that refers to it by
    // file name alone. The folder has to exist, which init sees to. Without a valid date,
    // dateForSorting stays unset.
    MediaPicture *addPicture(const QString &title, const QColor &colour, const QDate &date = {},
                             const QSize &size = QSize(160, 120))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // Darkens the left third, so a 160 pixel wide picture gets a band of 53 pixels. The
        // painter is a temporary and ends with this statement, before the image is saved.
        QPainter(&image).fillRect(0, 0, size.width() / 3, size.height(), colour.darker(200));
        const QString name = QStringLiteral("p%1.png").arg(++m_count);
        // QVERIFY returns without a value, which this function cannot do, so it sits in a lambda.
        // A failed save marks the test as failed, but the object is still inserted.
        [&] { QVERIFY(image.save(QDir(m_package->mediaFolderPath()).filePath(name))); }();
        auto *picture = context()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("title"), title);
        picture->setValue(QStringLiteral("fileName"), name);
        if (date.isValid())
            picture->setValue(QStringLiteral("dateForSorting"), date);
        return picture;
    }
    QStringList titlesOf(const ObjectList &objects)
    {
        QStringList titles;
        for (BaseObject *object : objects)
            titles.append(object->value(QStringLiteral("title")).toString());
        return titles;
    }
    // A show that is not animated and not full screen, in a window of its own.
    std::unique_ptr<SlideshowView> makeShow(float seconds = 4.0f)
    {
        auto show = std::make_unique<SlideshowView>();
        show->setAnimateSlideshow(false);
        show->setSecondsToNextObject(seconds);
        // 5 is not one of the sorting orders, so the pictures stay as given and tests can predict
        // the title behind an index.
        show->setSortingOrder(5);
        show->resize(800, 600);
        show->show();
        return show;
    }

private slots:
    void initTestCase()
    {
        // Comes before anything that touches the user defaults, which init and the sheets read and
        // change.
        TestSupport::isolateEnvironment();
        MediaSheetRegistrations::registerSheets();
    }
    void init()
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Show%1.alrpkg").arg(++m_count))));
        // open() hands back an error, and a null one means success.
        QVERIFY(m_package->open().isNull());
        QVERIFY(QDir().mkpath(m_package->mediaFolderPath()));
        // The defaults are shared by the whole process, so settings written by one test would
        // reach the next. The sheet tests count on missing keys being filled with the standard
        // values.
        for (const QString &key : UserDefaults::standardUserDefaults().allKeys())
            if (key.startsWith(QLatin1String("Slideshow_")))
                UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }
    void cleanup()
    {
        // Also runs after a failed test, which may have left windows or alerts open. Shows go
        // before the package is closed, because they hold pictures that belong to its context.
        for (SlideshowViewFullscreenWindow *window : slideshowWindows())
            window->close();
        closeAlerts();
        QApplication::processEvents();
        m_package->close();
        m_package.reset();
    }

    void advancesPausesOnTheLastAndPlayStartsAgain()
    {
        ObjectList pictures = {addPicture("A", Qt::red), addPicture("B", Qt::green),
                               addPicture("C", Qt::blue)};
        auto show = makeShow(0.05f);
        show->setObjects(pictures);
        // setObjects does not show a picture by itself; -1 stands until the event loop runs.
        QCOMPARE(show->currentObjectIndex(), -1);
        QTRY_COMPARE(show->currentObjectIndex(), 0);
        QVERIFY(!show->isPaused());
        QTRY_COMPARE(show->currentObjectIndex(), 2);
        // The last picture gets its interval too: the show reaches index 2 first and pauses
        // afterwards, without going back to the start.
        QTRY_VERIFY(show->isPaused());
        QCOMPARE(show->currentObjectIndex(), 2);
        SlideshowControllerView *controller = show->controllerView();
        QCOMPARE(controller->playPauseImageName(), QStringLiteral("SlideshowPlayButton"));
        QVERIFY(!controller->nextButton()->isEnabled());
        QVERIFY(controller->previousButton()->isEnabled());
        // The label counts from one, so index 2 of three pictures reads "3 of 3". At this end the
        // next button is off and the previous one on.
        QCOMPARE(controller->countLabel()->text(), QStringLiteral("3 of 3"));
        // Play on the last picture starts from the first one at once. A longer interval from
        // here on, so that the step to the second picture is seen before the show moves on.
        show->setSecondsToNextObject(0.4f);
        QTest::mouseClick(controller->playPauseButton(), Qt::LeftButton);
        // Checked without waiting: the click itself has to bring back the first picture and clear
        // the pause.
        QCOMPARE(show->currentObjectIndex(), 0);
        QVERIFY(!show->isPaused());
        QCOMPARE(controller->playPauseImageName(), QStringLiteral("SlideshowPauseButton"));
        QTRY_COMPARE(show->currentObjectIndex(), 1);
        // Pause holds the picture.
        QTest::mouseClick(controller->playPauseButton(), Qt::LeftButton);
        QVERIFY(show->isPaused());
        const int held = show->currentObjectIndex();
        QTest::qWait(150);
        QCOMPARE(show->currentObjectIndex(), held);
    }

    void arrowsAndButtonsStepAndRestartTheInterval()
    {
        ObjectList pictures = {addPicture("A", Qt::red), addPicture("B", Qt::green),
                               addPicture("C", Qt::blue)};
        // Long enough for the key presses and clicks below to run within one interval; otherwise
        // the show's own advance would shift the expected index.
        auto show = makeShow(0.4f);
        show->setObjects(pictures);
        QTRY_COMPARE(show->currentObjectIndex(), 0);
        // The keys are handled by the show itself, so it takes the focus. Left and Up go back,
        // Right and Down go forward.
        show->setFocus();
        // Back from the first picture keeps it; the previous button is off there.
        QTest::keyClick(show.get(), Qt::Key_Left);
        QCOMPARE(show->currentObjectIndex(), 0);
        QVERIFY(!show->controllerView()->previousButton()->isEnabled());
        QTest::keyClick(show.get(), Qt::Key_Right);
        QCOMPARE(show->currentObjectIndex(), 1);
        QTest::keyClick(show.get(), Qt::Key_Up);
        QCOMPARE(show->currentObjectIndex(), 0);
        QTest::keyClick(show.get(), Qt::Key_Down);
        QCOMPARE(show->currentObjectIndex(), 1);
        QTest::mouseClick(show->controllerView()->nextButton(), Qt::LeftButton);
        QCOMPARE(show->currentObjectIndex(), 2);
        QCOMPARE(show->controllerView()->countLabel()->text(), QStringLiteral("3 of 3"));
        // Next restarted the interval: 0.25 s later the show has not paused yet.
        QTest::qWait(250);
        QVERIFY(!show->isPaused());
        // No further step is made, so the interval running out on the last picture is what pauses
        // the show.
        QTRY_VERIFY(show->isPaused());
    }

    void ordering_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        // The dates are 1900 for Zoe, 1920 for Eva and 1950 for Émile, so the oldest comes first.
        QTest::newRow("by date") << 0 << QStringList{"Zoe", "Eva", "Émile"};
        // Compared by character code, É comes after Z and Émile would be last. Compared as E, "Em"
        // comes before "Ev", which puts Émile first.
        QTest::newRow("by description, accents by their letters")
            << 1 << QStringList{"Émile", "Eva", "Zoe"};
        QTest::newRow("other values keep the order") << 5 << QStringList{"Eva", "Zoe", "Émile"};
    }
    void ordering()
    {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        ObjectList pictures = {addPicture("Eva", Qt::red, QDate(1920, 1, 1)),
                               addPicture("Zoe", Qt::green, QDate(1900, 1, 1)),
                               addPicture("Émile", Qt::blue, QDate(1950, 1, 1))};
        // This show is never made visible. The sorting happens in setObjects, so the list can be
        // read back at once, without the event loop.
        SlideshowView show;
        show.setSortingOrder(order);
        show.setObjects(pictures);
        QCOMPARE(titlesOf(show.objects()), expected);
    }

    // Both title lists are sorted before they are compared, so a lost or doubled picture is
    // noticed. The order itself is not checked, since a shuffle may by chance give back the order
    // it was given.
    void randomOrderKeepsEveryPicture()
    {
        ObjectList pictures;
        for (int i = 0; i < 12; ++i)
            pictures.push_back(addPicture(QString::number(i), Qt::gray));
        SlideshowView show;
        show.setSortingOrder(2);
        show.setObjects(pictures);
        QStringList shown = titlesOf(show.objects());
        QStringList given = titlesOf(pictures);
        shown.sort();
        given.sort();
        QCOMPARE(shown, given);
    }

    void requiredSizeAndBorder_data()
    {
        QTest::addColumn<bool>("upscale");
        QTest::addColumn<QSizeF>("required");
        // A border of 25 on both sides adds 50 each way: 100 + 50 = 150 and 80 + 50 = 130.
        QTest::newRow("as it is") << false << QSizeF(150, 130);
        // Upscaling asks for a hundred times the picture, but the border keeps its width: 100 *
        // 100 + 50 = 10050 and 80 * 100 + 50 = 8050.
        QTest::newRow("upscaled") << true << QSizeF(10050, 8050);
    }
    void requiredSizeAndBorder()
    {
        QFETCH(bool, upscale);
        QFETCH(QSizeF, required);
        QCOMPARE(SlideshowPictureLayer::requiredSizeForImageSize(QSizeF(100, 80), upscale), required);
        // The picture sits 25 points inside the print's frame.
        QCOMPARE(SlideshowPictureLayer::imageRectForFrame(QRectF(10, 10, 150, 130)),
                 QRectF(35, 35, 100, 80));
        // On the stage: small pictures stay small unless upscaled.
        ObjectList pictures = {addPicture("A", Qt::red, {}, QSize(100, 80))};
        auto show = makeShow();
        show->setUpscaleImages(upscale);
        show->setObjects(pictures);
        QTRY_VERIFY(show->currentLayer());
        // Upscaled, the required 10050 x 8050 is far larger than the stage, so the print is
        // reduced until its height fills it. Not upscaled, 150 x 130 fits and is used unchanged.
        const QRectF frame = show->currentLayer()->frame;
        if (upscale)
            QCOMPARE(frame.height(), show->stageRect().height());
        else
            QCOMPARE(frame.size(), QSizeF(150, 130));
        QVERIFY(show->stageRect().contains(frame));
    }

    void animationFadesTheOldPictureAndNoAnimationDropsIt()
    {
        ObjectList pictures = {addPicture("A", Qt::red), addPicture("B", Qt::green)};
        // With 60 seconds between pictures the show does not advance during the test, so the steps
        // are the ones made here.
        auto show = makeShow(60);
        show->setObjects(pictures);
        QTRY_COMPARE(show->currentObjectIndex(), 0);
        show->showNextObject();
        QCOMPARE(show->layersCurrentlyRemovingCount(), 0);
        QVERIFY(!show->isAnimating());

        show->setAnimateSlideshow(true);
        show->showPreviousObject();
        // With animation the old print stays in a list of layers being removed while it fades. The
        // show counts as animating until that list is empty, and by then the new print has to be
        // fully opaque.
        QCOMPARE(show->layersCurrentlyRemovingCount(), 1);
        QVERIFY(show->isAnimating());
        QTRY_COMPARE_WITH_TIMEOUT(show->layersCurrentlyRemovingCount(), 0, 5000);
        QVERIFY(!show->isAnimating());
        QCOMPARE(show->currentLayer()->opacity, 1.0);
    }

    void tiltStaysWithinItsRange()
    {
        ObjectList pictures;
        for (int i = 0; i < 20; ++i)
            pictures.push_back(addPicture(QString::number(i), Qt::gray));
        auto show = makeShow(60);
        show->setRotateImages(true);
        show->setObjects(pictures);
        QTRY_VERIFY(show->currentLayer());
        // The tilt may differ from print to print, so many are sampled. The range is not
        // symmetric, from -0.125 to 0.115, and 1e-6 allows for rounding.
        for (int i = 0; i < 19; ++i) {
            QVERIFY(show->currentLayer()->rotation >= -0.125 - 1e-6);
            QVERIFY(show->currentLayer()->rotation <= 0.115 + 1e-6);
            show->showNextObject();
        }
        show->setRotateImages(false);
        // The tilt is read again after another print is shown; with tilting off it has to be
        // exactly 0.
        show->showFirstObject();
        QCOMPARE(show->currentLayer()->rotation, 0.0);
    }

    void informationPanelNamesTitleContainersAndNarrative()
    {
        MediaPicture *picture = addPicture("Wedding", Qt::red);
        Person *person = context()->createNewPerson();
        person->setFirstName(QStringLiteral("Anna"));
        person->setLastName(QStringLiteral("Berg"));
        // Links the picture to Anna, who then has to appear in the panel as one of its containers.
        person->addMedia(picture);
        auto show = makeShow(60);
        show->setObjects({picture});
        QTRY_COMPARE(show->currentObjectIndex(), 0);
        SlideshowInformationView *information = show->informationView();
        QVERIFY(information->isVisible());
        const QString text = information->plainText();
        // The title stands on a line of its own, followed by an empty line and then the rest.
        QVERIFY2(text.startsWith(QStringLiteral("Wedding\n\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Anna")));
        const int shortLength = text.size();
        show->setShowNarrativeReportInDescription(true);
        // The text is rebuilt by this call before it is measured. Only its growth is checked, so
        // the wording of the narrative may change freely.
        information->updateContentsAndSize();
        QVERIFY2(information->plainText().size() > shortLength, qPrintable(information->plainText()));
        QCOMPARE(information->pos(), QPoint(16, 16));
    }

    void pictureArrivesAndTheShowLooksRight()
    {
        ObjectList pictures = {addPicture("Harbour", QColor(40, 110, 200), {}, QSize(400, 300))};
        auto show = makeShow(60);
        show->setRotateImages(true);
        show->setObjects(pictures);
        // The layer can be there before its image has arrived, so both are waited for.
        QTRY_VERIFY(show->currentLayer() && !show->currentLayer()->image().isNull());
        QCOMPARE(show->currentLayer()->image().size(), QSize(400, 300));
        const QString path = TestSupport::grabToPng(show.get(), QStringLiteral("slideshow"));
        QVERIFY(!path.isEmpty());
        // The print is white around a blue picture on the dark stage.
        const QImage shot = show->grab().toImage();
        const QPoint centre = show->currentLayer()->frame.center().toPoint();
        // The picture is 400 wide, so its dark band ends 133 pixels from the left, about 67 left
        // of the centre. A point 60 to the right lies on the plain colour, with blue 200 and red
        // 40. In the band blue would be halved to 100 and fail.
        const QColor middle = shot.pixelColor(centre + QPoint(60, 0));
        QVERIFY2(middle.blue() > 150 && middle.red() < 100, qPrintable(middle.name()));
        // The information panel starts at 16, 16, so this point shows the bare stage.
        const QColor corner = shot.pixelColor(5, 5);
        QVERIFY2(corner.red() < 80, qPrintable(corner.name()));
    }

    void controllerFadesAfterRestAndComesBackOnMovement()
    {
        ObjectList pictures = {addPicture("A", Qt::red)};
        auto show = makeShow(60);
        show->setObjects(pictures);
        QTRY_VERIFY(show->controllerView()->isVisible());
        // targetOpacity is where the fade is heading and opacity is where it is now. The target is
        // checked at once, the present value with time for the fade to finish.
        QCOMPARE(show->controllerView()->targetOpacity(), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(show->controllerView()->opacity(), 0.0, 8000);
        QTest::mouseMove(show.get(), QPoint(100, 100));
        // The second position differs from the first, so the show sees a real movement, which has
        // to turn the target back to 1 straight away.
        QTest::mouseMove(show.get(), QPoint(120, 110));
        QCOMPARE(show->controllerView()->targetOpacity(), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(show->controllerView()->opacity(), 1.0, 1000);
    }

    void fullScreenWindowClosesOnEscapeAndCloseButton()
    {
        ObjectList pictures = {addPicture("A", Qt::red), addPicture("B", Qt::green)};
        for (const bool byKey : {true, false}) {
            // Made with new and not deleted here: the full-screen window takes the show over and
            // destroys it when it closes.
            auto *show = new SlideshowView;
            show->setAnimateSlideshow(false);
            show->setObjects(pictures);
            show->openInFullscreenWindow();
            // A QPointer turns null when its object is deleted, so both can be tested after the
            // closing without touching freed memory.
            QPointer<SlideshowView> guard(show);
            QPointer<SlideshowViewFullscreenWindow> window(show->windowForFullScreen());
            QVERIFY(window);
            QTRY_VERIFY(window->isVisible());
            QTRY_COMPARE(show->currentObjectIndex(), 0);
            if (byKey) {
                QTest::keyClick(show, Qt::Key_Escape);
            } else {
                QTest::mouseClick(show->controllerView()->closeButton(), Qt::LeftButton);
            }
            // The window takes the show with it.
            QTRY_VERIFY(!window);
            // Not waited for: once the window is gone, the show has to be gone with it.
            QVERIFY(!guard);
        }
    }

    void sheetPicksThePicturesToShow()
    {
        MediaPicture *first = addPicture("First", Qt::red);
        MediaPicture *second = addPicture("Second", Qt::green);
        BaseObject *video = context()->insertNewObject(QStringLiteral("MediaVideo"));
        BaseObject *pdf = context()->insertNewObject(QStringLiteral("MediaPDF"));
        addPicture("Third", Qt::blue);
        SlideshowConfigurationSheet sheet(context());
        // Not given any: every picture of the database.
        QCOMPARE(sheet.mediaPictureObjectsToShow().size(), size_t(3));
        // The video and the PDF are dropped, and the two pictures keep the order in which they
        // were given.
        sheet.setAvailableObjects({video, first, pdf, second});
        QCOMPARE(sheet.mediaPictureObjectsToShow(), (ObjectList{first, second}));
        // An empty list is not the same as no list: it means nothing to show, and does not fall
        // back to the three pictures in the database.
        sheet.setAvailableObjects({});
        QVERIFY(sheet.mediaPictureObjectsToShow().empty());
    }

    void noPicturesGiveAnAlertAndNoSheet_data()
    {
        QTest::addColumn<bool>("databaseHasPictures");
        QTest::addColumn<bool>("givenEmptyList");
        QTest::newRow("database without pictures") << false << false;
        // Here the database does hold a picture, so the alert can come only from the empty list
        // being respected.
        QTest::newRow("empty list given") << true << true;
    }
    void noPicturesGiveAnAlertAndNoSheet()
    {
        QFETCH(bool, databaseHasPictures);
        QFETCH(bool, givenEmptyList);
        if (databaseHasPictures)
            addPicture("A", Qt::red);
        QWidget window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto sheet = std::make_shared<SlideshowConfigurationSheet>(context());
        if (givenEmptyList)
            sheet->setAvailableObjects({});
        // -1 cannot come from the sheet's answer here, so a 0 afterwards proves that the handler
        // was called, and before the opening call returned.
        int handlerResult = -1;
        sheet->openAsSheetModalForWindow(&window, [&](qint64 result) { handlerResult = int(result); });
        QVERIFY(!sheet->isOpen());
        QCOMPARE(handlerResult, 0);
        // The alert may appear later than the handler's answer, so it is waited for.
        QTRY_VERIFY(visibleAlert());
        QCOMPARE(visibleAlert()->text(), QStringLiteral("There are no pictures to show"));
        closeAlerts();
        // The handler is optional, so refusing to open has to work without one too. The alert from
        // this second attempt is left for cleanup.
        sheet->openAsSheetModalForWindow(&window);
        QVERIFY(!sheet->isOpen());
    }

    void settingsAreWrittenOnceAndKept()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setDouble(SlideshowConfigurationSheet::SecondsToNextObjectKey, 10);
        {
            // Creating the sheet is enough to write the missing settings; it need not be opened.
            // The 10 set before has to survive, while the others get their standard values.
            SlideshowConfigurationSheet sheet(context());
        }
        QCOMPARE(defaults.doubleForKey(SlideshowConfigurationSheet::SecondsToNextObjectKey), 10.0);
        QCOMPARE(defaults.boolForKey(SlideshowConfigurationSheet::AnimateKey), true);
        QCOMPARE(defaults.integerForKey(SlideshowConfigurationSheet::SortingOrderKey), 0);
        QCOMPARE(defaults.boolForKey(SlideshowConfigurationSheet::ShowNarrativeReportInDescriptionKey), true);
        QCOMPARE(defaults.boolForKey(SlideshowConfigurationSheet::UpscaleImagesKey), true);
        QCOMPARE(defaults.boolForKey(SlideshowConfigurationSheet::RotateImagesKey), true);
        // The background is not written; it reads as the dark one.
        QVERIFY(defaults.objectIsMissing(SlideshowConfigurationSheet::BackgroundKey));
        // Once the key is gone, the next sheet treats it as never written and puts back 4 seconds.
        defaults.removeObjectForKey(SlideshowConfigurationSheet::SecondsToNextObjectKey);
        SlideshowConfigurationSheet again(context());
        QCOMPARE(defaults.doubleForKey(SlideshowConfigurationSheet::SecondsToNextObjectKey), 4.0);
    }

    void sheetControlsChangeTheSettingsAndStartTheShow()
    {
        addPicture("A", Qt::red);
        addPicture("B", Qt::green);
        QWidget window;
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SheetRequest request;
        request.managedObjectContext = context();
        request.objects = context()->allObjectsOfEntity(QStringLiteral("MediaPicture"));
        // The editor's request opens the sheet by its class name.
        std::shared_ptr<BaseSheet> made(
            SheetRegistry::instance().create(QStringLiteral("SlideshowConfigurationSheet"), request));
        // The registry hands out a BaseSheet, and the cast gives null if the name was registered
        // for another class. The registration comes from initTestCase.
        auto sheet = std::dynamic_pointer_cast<SlideshowConfigurationSheet>(made);
        QVERIFY(sheet);
        sheet->openAsSheetModalForWindow(&window);
        QVERIFY(sheet->isOpen());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("slideshow-sheet"));

        sheet->secondsToNextObjectField()->clear();
        sheet->secondsToNextObjectField()->setFocus();
        QTest::keyClicks(sheet->secondsToNextObjectField(), QStringLiteral("7"));
        // Tab takes the focus out of the field and so finishes the edit; the new value is read
        // from the defaults right after.
        QTest::keyClick(sheet->secondsToNextObjectField(), Qt::Key_Tab);
        // init removed the stored settings, so the box starts out ticked and one click turns
        // tilting off.
        QTest::mouseClick(sheet->rotateImagesCheckBox(), Qt::LeftButton);
        // The index in the pop-up is the value that is stored, and the show gets the same 2 as its
        // background.
        sheet->backgroundPopUp()->setCurrentIndex(2);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        QCOMPARE(defaults.doubleForKey(SlideshowConfigurationSheet::SecondsToNextObjectKey), 7.0);
        QCOMPARE(defaults.boolForKey(SlideshowConfigurationSheet::RotateImagesKey), false);
        QCOMPARE(defaults.integerForKey(SlideshowConfigurationSheet::BackgroundKey), 2);

        QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
        QVERIFY(!sheet->isOpen());
        // The sheet closes during the click, but the window may come up later. It has to be the
        // only one, and it stays open for cleanup to close.
        QTRY_COMPARE(slideshowWindows().size(), 1);
        SlideshowView *show = slideshowWindows().first()->slideshowView();
        // The values are read from the running show, so this proves that the settings went from
        // the sheet's controls all the way to the view.
        QCOMPARE(show->secondsToNextObject(), 7.0f);
        QVERIFY(!show->rotateImages());
        QCOMPARE(show->background(), 2);
        QCOMPARE(show->objects().size(), size_t(2));
        QTRY_COMPARE(show->currentObjectIndex(), 0);
    }
};

// Creates the QApplication that the widgets need before the test object is made. The temporary
// folder with its packages is removed when that object is destroyed at the end.
QTEST_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
