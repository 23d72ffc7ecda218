// The image editing sheet as a user meets it: opened on a picture of a tree in the main window,
// the options panel changing the preview, the hover strip showing the unedited picture, zoom by
// slider and Ctrl+wheel, the loupe next to the mouse, the crop-and-rotate mode with its
// controls and mouse drags, Save (as one undoable change, closing once stored), a failing Save
// (alert, sheet stays), Cancel, and a refused sign-in.

#include "MediaPaneTestSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewSliderControl.h"
#include "core/media/ImageEditingController.h"
#include "core/media/ImageEditingControllerImageSettings.h"
#include "core/model/MediaPicture.h"
#include "media/ImageEditingSheet.h"
#include "media/ImageEditingSheetPreviewView.h"
#include "media/MediaSheetRegistrations.h"
#include "panes/BaseSheetWindow.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/TovaneID.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QNativeGestureEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUndoStack>
#include <QWheelEvent>

using namespace MediaPaneTestSupport;
using Settings = ImageEditingControllerImageSettings;

namespace {

// Looks an alert text up by its key, so the comparison holds in whatever language the test runs.
// It covers the app's own strings; titles from the core are fetched with L10n::core and a table
// name instead.
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

// A picture with structure: a colour ramp with a dark band.
QImage rampPicture(const QSize &size)
{
    // Later checks lean on these numbers. In a 600 x 400 picture red runs from 40 at the left
    // towards 220 at the right, so pixel (300, 100) has red 130 and pixel (500, 100) has red 190,
    // while blue is 120 outside the band.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(40 + 180 * x / size.width(), 60 + 150 * y / size.height(), 120));
    // The band begins at two thirds of the height: in a picture 400 high it covers rows 266 to
    // 331, well below row 100, where the tests read pixels. The temporary painter ends with this
    // statement, so no painter is active on the image when it is returned.
    QPainter(&image).fillRect(0, size.height() * 2 / 3, size.width(), size.height() / 6, QColor(30, 30, 40));
    return image;
}

// Fixture with a tree, a window on it and one picture to edit. The order of the members matters:
// they are destroyed in reverse, so the sheet's pointer is released before the tree that owns the
// picture and the window.
struct Editing
{
    MediaTree tree;
    Person *ann = nullptr;
    MediaPicture *picture = nullptr;
    std::shared_ptr<ImageEditingSheet> sheet;

    // Builds the tree and finds or makes the picture, but opens no sheet; that is left to open(),
    // so a test can note the old file name or change the sign-in state first. With sample set, the
    // size is not used and ann stays null.
    explicit Editing(const QSize &pictureSize = QSize(600, 400), bool sample = false) : tree(sample)
    {
        if (sample) {
            // Takes the first picture whose file really exists on disk. Where there is none,
            // picture stays null, and the test has to check that before it calls open().
            for (BaseObject *object : tree.context->allObjectsOfEntity(QStringLiteral("MediaPicture")))
                if (!picture && !static_cast<MediaPicture *>(object)->mediaFilePath().isEmpty()
                    && QFile::exists(static_cast<MediaPicture *>(object)->mediaFilePath()))
                    picture = static_cast<MediaPicture *>(object);
        } else {
            ann = tree.addPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
            BaseMedia *medium = tree.addPicture(ann, QStringLiteral("Ann Portrait"), QColor(200, 80, 60), pictureSize);
            picture = static_cast<MediaPicture *>(medium);
            const QString path = picture->mediaFilePath();
            // Overwrites the plain-coloured file made by addPicture with the ramp, before a sheet
            // can read it. QVERIFY returns on failure; inside the lambda this leaves the lambda
            // only, so the test is marked as failed but the window is still set up.
            [&] { QVERIFY(rampPicture(pictureSize).save(path)); }();
        }
        tree.showWindow(QSize(1300, 820));
    }
    // Also runs when a failed QVERIFY leaves a test early, so a sheet that is still open is closed
    // here. Teardown follows for a closed sheet too, and the short event loop lets queued work
    // finish while the tree and the window still exist.
    ~Editing()
    {
        if (sheet && sheet->isOpen())
            sheet->close();
        if (sheet)
            sheet->teardown();
        runEventLoop(20);
    }
    // Opens the sheet on the window and waits for the first picture.
    bool open()
    {
        // Returns false when the controller is not ready or no picture is shown in time, which is
        // why callers wrap it in QVERIFY. Both conditions are needed: a ready controller alone
        // does not prove that the preview already has its image.
        sheet = std::make_shared<ImageEditingSheet>(picture);
        sheet->openAsSheetModalForWindow(tree.window.get());
        return waitUntil([&] {
            return sheet->imageEditingController()->state() == ImageEditingController::ReadyState
                   && !sheet->previewView()->imageRefToDisplay().isNull();
        }, 20000);
    }
    // This accessor and the next go through sheet, which is null until open() or the test itself
    // has made one.
    ImageEditingController *controller() const { return sheet->imageEditingController(); }
    ImageEditingSheetPreviewView *preview() const { return sheet->previewView(); }
    int imagesShown = 0;
};

// The numeric field of the panel's slider for that property.
QLineEdit *numericFieldFor(ConfigurationView *panel, const QString &property)
{
    // Matches on the property name in the control's configuration, not on the visible label, so
    // translated labels don't matter. Without a matching slider the result is null.
    for (auto *control : panel->findChildren<ConfigurationViewSliderControl *>())
        if (control->userInterfaceControlConfiguration()->propertyName() == property)
            return control->findChild<QLineEdit *>();
    return nullptr;
}

// Finds a button by its translated title. Hidden buttons with the same title are skipped, as a
// user could not click them; null means that no visible one exists.
QPushButton *buttonWithText(QWidget *root, const QString &title)
{
    for (auto *button : root->findChildren<QPushButton *>())
        if (button->text() == title && button->isVisible())
            return button;
    return nullptr;
}

// Enters a number as a user does. Selecting everything first makes the digits replace the old
// value: typing 0 into a field holding 1 gives 0, not 10. Return commits the entry, so the setting
// can be read straight afterwards.
void typeNumber(QLineEdit *field, const QString &number)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, number);
    QTest::keyClick(field, Qt::Key_Return);
}

// Delivers a wheel event to the middle of the widget, synchronously, so the effect can be checked
// on the next line. An ordinary wheel has no pixel delta and 120 angle units per notch; a trackpad
// gives pixels and a scroll phase.
void sendWheel(QWidget *widget, const QPoint &pixelDelta, const QPoint &angleDelta, Qt::KeyboardModifiers modifiers,
               Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    const QPointF position = QRectF(widget->rect()).center();
    QWheelEvent event(position, widget->mapToGlobal(position), pixelDelta, angleDelta, Qt::NoButton, modifiers, phase,
                      false);
    QApplication::sendEvent(widget, &event);
}

// Drags with the left button from one point of the preview to another, in steps.
void drag(QWidget *view, const QPoint &from, const QPoint &to, bool release = true)
{
    // With release set to false the button stays down, so that the caller can look at the state in
    // mid-drag; the caller must then send the release itself.
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) {
        // Multiplying before dividing makes the fifth step land exactly on the target. For a drag
        // by (-60, -40) the steps are (-12, -8), (-24, -16) and so on up to the full distance.
        const QPoint at = from + (to - from) * step / 5;
        // The event is built by hand to report the left button as held down; without that the view
        // would see a plain hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    if (release)
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

// Sends the enter and move events directly as well, so the widget gets both in this order without
// depending on how the platform reports a simulated mouse. No button is held, which sets this
// apart from drag().
void hoverOver(QWidget *widget, const QPoint &at)
{
    QTest::mouseMove(widget, at);
    QEnterEvent enter(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &enter);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Counterpart of hoverOver(): the widget hears at once that the mouse has gone, although the
// pointer itself is not moved.
void leave(QWidget *widget)
{
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(widget, &leaveEvent);
}

// One call to the crop validator, reduced to the arguments that the tests check. In the recorded
// calls edge is -1 when no corner is being dragged and 3 for the right bottom corner; the initial
// -2 is neither, so an unfilled record cannot pass for a real answer.
struct RecordedQuestion
{
    bool restrict = false;
    bool expand = false;
    int edge = -2;
};

} // namespace

// Tests that need a sheet build their own Editing, so no tree, picture or sheet passes from one to
// the next. What they do share is process-wide: the sheet registry, filled once, and the sign-in
// override, cleared after each test.
class TestImageEditingSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before the tests: creating a sheet by its name, as the last functional test
        // does, relies on this registration.
        MediaSheetRegistrations::registerSheets();
    }
    void cleanup()
    {
        // QtTest calls cleanup after every test function and data row, failed ones included.
        // Without this reset the refused sign-in of one test would close the sheets of the tests
        // that follow.
        TovaneID::setUserLoggedInOverrideForTesting(std::nullopt);
    }

    void opensTheSizeOfItsWindowAndFitsThePicture()
    {
        Editing e(QSize(600, 400));
        QVERIFY(e.open());
        const QSize window = e.tree.window->frameGeometry().size();
        // The sheet's size is taken from the window's outer frame, including any title bar. A
        // frame of 1300 x 820 gives a sheet of 1110 x 700.
        QCOMPARE(e.sheet->sheet()->size(), QSize(window.width() - 190, window.height() - 120));
        QVERIFY(!e.sheet->progressIndicator()->isVisible());
        QVERIFY(e.sheet->saveButton()->isEnabled());
        // Fitted: the whole picture shows, never above 200 %, and the slider says so.
        const double zoom = e.preview()->zoomFactor();
        QVERIFY(zoom > 0.05 && zoom <= 2.0);
        // The slider works in whole percent, so the exact fitting zoom has to be rounded before it
        // is compared: 1.234 is 123 on the slider.
        QCOMPARE(e.sheet->zoomSlider()->value(), int(std::round(zoom * 100)));
        const QRect viewport = e.sheet->previewViewScrollView()->viewport()->rect();
        QVERIFY(600 * zoom <= viewport.width() && 400 * zoom <= viewport.height());
        // No option changes the picture yet: the hover strip is off.
        QVERIFY(!e.sheet->hoverToShowOriginalAreaView()->isHoverEnabled());
    }

    void aSmallPictureIsCentredAndNeverFittedBeyondTwo()
    {
        Editing e(QSize(50, 40));
        QVERIFY(e.open());
        // At 50 x 40 the picture could be enlarged far more before it filled the preview, so the
        // result shows the upper limit of the fit: 2.0, which makes the layer 100 x 80.
        QCOMPARE(e.preview()->zoomFactor(), 2.0);
        const QRectF layer = e.preview()->imageLayerRect();
        QCOMPARE(layer.size(), QSizeF(100, 80));
        const QPointF centre = QRectF(e.preview()->rect()).center();
        // One point of tolerance allows for a centre that falls between whole points.
        QVERIFY(std::abs(layer.center().x() - centre.x()) <= 1 && std::abs(layer.center().y() - centre.y()) <= 1);
    }

    void anOptionChangesThePreviewAndTheHoverStripShowsTheOriginal()
    {
        Editing e;
        QVERIFY(e.open());
        // Keeps the unedited picture for two purposes: its cache key tells when another image has
        // arrived, and its pixels are the measure for the brightening.
        const QImage first = e.preview()->imageRefToDisplay();
        QLineEdit *exposure = numericFieldFor(e.sheet->configurationView(), Settings::ExposureKey);
        QVERIFY(exposure);
        typeNumber(exposure, QStringLiteral("1"));
        // The setting changes as soon as the number is committed, while the picture is computed in
        // the background. That is why this line needs no wait and the next one does.
        QCOMPARE(e.controller()->settings()->value(Settings::ExposureKey).toDouble(), 1.0);
        QVERIFY(waitUntil([&] { return e.preview()->imageRefToDisplay().cacheKey() != first.cacheKey(); }, 20000));
        const QImage edited = e.preview()->imageRefToDisplay();
        // In the ramp this pixel has red 130, so there is room for a clear rise before the channel
        // reaches 255.
        QVERIFY(qRed(edited.pixel(300, 100)) > qRed(first.pixel(300, 100)) + 30);
        auto *hover = e.sheet->hoverToShowOriginalAreaView();
        QVERIFY(hover->isHoverEnabled());
        hoverOver(hover, hover->rect().center());
        QVERIFY(hover->isInside());
        QVERIFY(e.preview()->isTemporarilyDisplayingOriginal());
        // Equal cache keys mean the very same image data, which is a stronger check than equal
        // pixels: the preview shows the controller's before picture, not one of its own.
        QCOMPARE(e.preview()->imageRefOrOriginalImageRefToDisplayDependingOnHoverState().cacheKey(),
                 e.controller()->imageToDisplayForCompareAsBefore().cacheKey());
        leave(hover);
        QVERIFY(!e.preview()->isTemporarilyDisplayingOriginal());
        QCOMPARE(e.preview()->imageRefOrOriginalImageRefToDisplayDependingOnHoverState().cacheKey(), edited.cacheKey());
        // Back at the neutral value, the strip is off again.
        typeNumber(exposure, QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return !hover->isHoverEnabled(); }, 20000));
    }

    void zoomLimitsAndObservers_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("stored");
        // Zoom is kept between 0.05 and 10, which is 5 % to 1000 % on the slider. Requests outside
        // are moved to the nearer limit, not refused.
        QTest::newRow("above the maximum") << 20.0 << 10.0;
        QTest::newRow("below the minimum") << 0.01 << 0.05;
        QTest::newRow("inside") << 1.5 << 1.5;
    }
    void zoomLimitsAndObservers()
    {
        QFETCH(double, asked);
        QFETCH(double, stored);
        Editing e;
        QVERIFY(e.open());
        // Connected after open(), so the signals from fitting the first picture are not counted.
        QSignalSpy heard(e.preview(), &ImageEditingSheetPreviewView::zoomFactorChanged);
        e.preview()->setZoomFactor(asked);
        QCOMPARE(e.preview()->zoomFactor(), stored);
        // One signal even when the value was clamped. The row with 1.5 also needs a fitted zoom
        // that is not already 1.5, because an unchanged zoom sends nothing.
        QCOMPARE(heard.size(), 1);
        // The slider must reach both limits: were its range narrower than 5 to 1000, it would
        // clamp the value and no longer agree with the preview.
        QCOMPARE(e.sheet->zoomSlider()->value(), int(std::round(stored * 100)));
        // The same zoom again does nothing, unless forced.
        e.preview()->setZoomFactor(stored);
        QCOMPARE(heard.size(), 1);
        e.preview()->setZoomFactor(stored, true, true);
        QCOMPARE(heard.size(), 2);
    }

    void theZoomSliderAndCtrlWheelZoom_data()
    {
        QTest::addColumn<QPoint>("pixelDelta");
        QTest::addColumn<QPoint>("angleDelta");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("phase");
        QTest::addColumn<double>("factor");
        // The factor column is the zoom expected afterwards, starting from exactly 1.0. With Ctrl
        // held, 150 trackpad points or 25 wheel notches (25 * 120 = 3000 angle units) both lead to
        // 2.0; the last two rows must leave the zoom as it was.
        QTest::newRow("trackpad 150 points with Ctrl doubles") << QPoint(0, 150) << QPoint(0, 150) << int(Qt::ControlModifier) << int(Qt::ScrollUpdate) << 2.0;
        QTest::newRow("wheel 25 lines with Ctrl doubles") << QPoint() << QPoint(0, 25 * 120) << int(Qt::ControlModifier) << int(Qt::NoScrollPhase) << 2.0;
        QTest::newRow("momentum is ignored") << QPoint(0, 150) << QPoint(0, 150) << int(Qt::ControlModifier) << int(Qt::ScrollMomentum) << 1.0;
        QTest::newRow("without Ctrl it scrolls") << QPoint() << QPoint(0, 120) << int(Qt::NoModifier) << int(Qt::NoScrollPhase) << 1.0;
    }
    void theZoomSliderAndCtrlWheelZoom()
    {
        QFETCH(QPoint, pixelDelta);
        QFETCH(QPoint, angleDelta);
        QFETCH(int, modifiers);
        QFETCH(int, phase);
        QFETCH(double, factor);
        Editing e;
        QVERIFY(e.open());
        // The slider's keys change the zoom.
        QSlider *slider = e.sheet->zoomSlider();
        slider->setFocus();
        // Puts the zoom at exactly 1.0, since the fitted zoom after opening depends on the size of
        // the preview.
        slider->setValue(100);
        QCOMPARE(e.preview()->zoomFactor(), 1.0);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(e.preview()->zoomFactor(), (100 + slider->singleStep()) / 100.0);
        // Undoes the key step, so that the wheel starts from 1.0 again and the factor can be
        // compared directly with the zoom.
        slider->setValue(100);
        sendWheel(e.preview(), pixelDelta, angleDelta, Qt::KeyboardModifiers(modifiers), Qt::ScrollPhase(phase));
        QCOMPARE(e.preview()->zoomFactor(), factor);
    }

    // The first picture is fitted with a forced relayout, even when the fitting zoom is the one
    // the view already has; a pinch adds twice its magnification.
    void theFirstPictureIsAlwaysLaidOutAndPinchingZooms()
    {
        // Uses the preview on its own, without sheet or controller, so that the size of the
        // viewport is known exactly. No frame and no scroll bars means that all of the 432 x 332
        // belongs to the viewport.
        QScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(432, 332);
        auto *preview = new ImageEditingSheetPreviewView;
        // The scroll area takes ownership of the preview and deletes it at the end of the test, so
        // the teardown at the bottom has to come before that.
        area.setWidget(preview);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QSignalSpy heard(preview, &ImageEditingSheetPreviewView::zoomFactorChanged);
        // 400 x 200 in a 400 x 300 area (16 points of margin each side): the fit is exactly 1.
        QImage picture(400, 200, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::darkCyan);
        // The zoom before any picture is set is already the fitting one. Without this the signal
        // counted below could come from an ordinary change and would prove nothing about the
        // forced layout.
        QCOMPARE(preview->zoomFactor(), 1.0);
        preview->setImageRefToDisplay(picture, picture);
        QCOMPARE(preview->zoomFactor(), 1.0);
        QCOMPARE(heard.size(), 1);
        // Width fits exactly between the margins of 16. The height leaves 332 - 200 = 132 points,
        // half of them above the picture, hence 66.
        QCOMPARE(preview->imageLayerRect(), QRectF(16, 66, 400, 200));
        // A magnification of 0.25 counts double, so the zoom goes from 1.0 to 1.5.
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(100, 100),
                                  QPointF(100, 100), preview->mapToGlobal(QPointF(100, 100)), 0.25, QPointF(), 0);
        QApplication::sendEvent(preview, &pinch);
        QCOMPARE(preview->zoomFactor(), 1.5);
        preview->teardown();
    }

    void zoomingKeepsThePictureCentre()
    {
        Editing e(QSize(1200, 900));
        QVERIFY(e.open());
        // At 2.0 the picture measures 2400 x 1800 points, more than the preview can show, so there
        // is something to scroll.
        e.preview()->setZoomFactor(2.0);
        QScrollArea *area = e.sheet->previewViewScrollView();
        // Gives the centre of the visible area as a fraction of the picture, 0 to 1 in both
        // directions. Unlike a position in points, it can be compared across different zooms.
        const auto centreInPicture = [&] {
            const QRectF frame = e.preview()->outerFrameOfImageLayerZoomed(true);
            const QPointF centre = QRectF(e.preview()->visibleRectangle()).center();
            return QPointF((centre.x() - frame.x()) / frame.width(), (centre.y() - frame.y()) / frame.height());
        };
        // Scrolls away from the middle horizontally. With the view centred, a zoom that merely
        // jumped back to the picture's centre would pass as well.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum() / 4);
        const QPointF before = centreInPicture();
        e.preview()->setZoomFactor(3.0);
        const QPointF after = centreInPicture();
        // Scroll bars move in whole points, so the fractions cannot agree exactly; the tolerance
        // is one hundredth of the picture's width or height.
        QVERIFY2(std::abs(before.x() - after.x()) < 0.01 && std::abs(before.y() - after.y()) < 0.01,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
    }

    void theLoupeFollowsTheMouseAndFlipsNearTheEdges()
    {
        Editing e(QSize(900, 700));
        QVERIFY(e.open());
        QLineEdit *contrast = numericFieldFor(e.sheet->configurationView(), Settings::ContrastKey);
        typeNumber(contrast, QStringLiteral("0.5"));
        // The strip is off while no option changes the picture, so its turning on tells that the
        // contrast edit has taken effect.
        QVERIFY(waitUntil([&] { return e.sheet->hoverToShowOriginalAreaView()->isHoverEnabled(); }, 20000));
        ImageEditingSheetPreviewView *preview = e.preview();
        const QRect frame = preview->outerFrameOfImageLayerZoomed(true).toRect();
        const QRect visible = preview->visibleRectangle();
        hoverOver(preview, frame.topLeft() + QPoint(30, 30));
        ImageEditingSheetPreviewViewOverlayView *loupe = preview->overlayView();
        QVERIFY(loupe);
        QVERIFY(loupe->isVisible());
        const QSize areaSize = e.sheet->previewViewScrollView()->size();
        // The loupe takes 40 % of the scroll area each way: an area of 800 x 600 gives 320 x 240.
        QCOMPARE(loupe->size(), QSize(int(std::round(areaSize.width() * 0.4)), int(std::round(areaSize.height() * 0.4))));
        // Right of and below the mouse, away from the edges.
        const QPoint m = frame.topLeft() + QPoint(30, 30);
        QCOMPARE(loupe->geometry().topLeft(), m + QPoint(20, 20));
        // Near the right edge it moves to the left of the mouse, near the bottom above it.
        const QPoint corner(std::min(frame.right(), visible.right()) - 10, std::min(frame.bottom(), visible.bottom()) - 10);
        hoverOver(preview, corner);
        QVERIFY(preview->overlayView());
        // QRect::right() is left + width - 1. A loupe that ends 20 points before the mouse
        // therefore has its right edge at x - 21, and the same goes for the bottom.
        QCOMPARE(preview->overlayView()->geometry().right(), corner.x() - 20 - 1);
        QCOMPARE(preview->overlayView()->geometry().bottom(), corner.y() - 20 - 1);
        // The point in the picture is where the mouse is, in before-picture pixels.
        const QImage before = preview->imageToDisplayAsBeforeInOverlayView();
        const QPointF expected((corner.x() - frame.x()) / double(frame.width()) * before.width(),
                               (corner.y() - frame.y()) / double(frame.height()) * before.height());
        // The frame was rounded to whole points above, so the expected position can be off by a
        // fraction of a pixel; hence the tolerance.
        QVERIFY((preview->overlayView()->pointInOriginalImage() - expected).manhattanLength() < 1.5);
        TestSupport::grabToPng(e.sheet->sheet(), QStringLiteral("imageeditingsheet-loupe"));
        // Gone while saving and in the crop-and-rotate mode.
        preview->setIsExecutingFunction([] { return true; });
        preview->updateOverlayView();
        QVERIFY(!preview->overlayView());
        // An empty function counts as not executing: the next hover brings the loupe back, which
        // shows that the one before was hidden by the save state alone.
        preview->setIsExecutingFunction({});
        hoverOver(preview, m);
        QVERIFY(preview->overlayView());
        // Entering the mode has to remove a loupe that is already there, without waiting for the
        // mouse to move; the hover after it checks that none is made anew.
        e.sheet->enterTransformMode();
        QVERIFY(!preview->overlayView());
        hoverOver(preview, m);
        QVERIFY(!preview->overlayView());
        leave(preview);
    }

    void loupeMagnification_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("magnification");
        // The rows expect four times the zoom, rounded down to a whole number and never below 4:
        // 1.2 gives 4.8 and so 4, 1.25 gives exactly 5, and 0.1 gives 0.4, which is raised to 4.
        QTest::newRow("1") << 1.0 << 4;
        QTest::newRow("1.2") << 1.2 << 4;
        QTest::newRow("1.25") << 1.25 << 5;
        QTest::newRow("2") << 2.0 << 8;
        QTest::newRow("0.1") << 0.1 << 4;
    }
    void loupeMagnification()
    {
        QFETCH(double, zoom);
        QFETCH(int, magnification);
        QCOMPARE(ImageEditingSheetPreviewViewOverlayView::magnificationForZoomFactor(zoom), magnification);
        // A point with fractions is used on purpose: the source rectangle begins on a whole pixel,
        // so the destination has to be shifted by the remainder for the point to stay in the
        // middle.
        const auto g = ImageEditingSheetPreviewViewOverlayView::geometryFor(QSizeF(200, 120), QPointF(50.5, 40.25), zoom,
                                                                            QSize(400, 300), QSize(400, 300));
        // Every source pixel covers k x k points and the point lies in the middle.
        QCOMPARE(g.destinationRect.width(), g.sourceRect.width() * double(magnification));
        // Converts the point back to loupe coordinates: its distance from the source corner in
        // pixels, times the magnification, added to the destination corner. For a loupe of 200 x
        // 120 this must come to (100, 60).
        const QPointF pointOnScreen = g.destinationRect.topLeft()
                                      + (QPointF(50.5, 40.25) - QPointF(g.sourceRect.topLeft())) * magnification;
        QVERIFY((pointOnScreen - QPointF(100, 60)).manhattanLength() < 1e-6);
    }

    void theLoupeShowsBeforeOnTheLeftAndTheResultOnTheRight()
    {
        Editing e;
        QVERIFY(e.open());
        ImageEditingSheetPreviewView *preview = e.preview();
        // A before picture with a red left half, a result twice as wide with a blue left half:
        // around the same point both halves show the picture's left half.
        QImage before(100, 80, QImage::Format_ARGB32_Premultiplied);
        before.fill(Qt::white);
        QPainter(&before).fillRect(0, 0, 50, 80, Qt::red);
        QImage result(200, 160, QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::white);
        QPainter(&result).fillRect(0, 0, 100, 160, Qt::blue);
        // Replaces the pictures that the loupe reads from the preview. The sheet's own before and
        // result images would not have such clear colours on either side.
        preview->setImageToDisplayAsBeforeInOverlayView(before);
        preview->setImageToDisplayAsResultInOverlayView(result);
        // A child of the preview that lives on the stack. Declared after the fixture, it is
        // destroyed first and leaves its parent in time; the other way round the preview would try
        // to delete it.
        ImageEditingSheetPreviewViewOverlayView loupe(QRect(0, 0, 160, 100), preview);
        loupe.show();
        loupe.setPointInOriginalImage(QPointF(20, 40));
        loupe.raise();
        // What is seen where the loupe lies (with its shadow, over the preview).
        const auto seen = [&] { return preview->grab(loupe.geometry()).toImage(); };
        const QImage shown = seen();
        // With the point (20, 40) in the middle at x = 80 and a magnification of 4, x = 40 shows
        // before pixel 20 - 40 / 4 = 10, in the red half. x = 120 stands for before pixel 30,
        // which is result pixel 60, in the blue half.
        QCOMPARE(QColor(shown.pixel(40, 50)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(120, 50)), QColor(Qt::blue));
        // Where the result ends the right half is black ground, the before picture is not there.
        loupe.setPointInOriginalImage(QPointF(99, 40));
        const QImage edge = seen();
        // At magnification 4, x = 150 would be before pixel 99 + 70 / 4, about 116, beyond the
        // width of 100, so only the ground shows. x = 70 is about pixel 96, still in the white
        // part.
        QCOMPARE(QColor(edge.pixel(150, 50)), QColor(Qt::black));
        QCOMPARE(QColor(edge.pixel(70, 50)), QColor(Qt::white));
        const auto g = ImageEditingSheetPreviewViewOverlayView::geometryFor(QSizeF(160, 100), QPointF(20, 40), 1.0,
                                                                            before.size(), result.size());
        // The result has twice the pixels of the before picture each way, so the same part of the
        // scene is a rectangle with position and size doubled.
        QCOMPARE(g.resultSourceRect, QRect(g.sourceRect.topLeft() * 2, g.sourceRect.size() * 2));
    }

    void cropAndRotateModeSwapsTheControlsAndIgnoresNewImages()
    {
        Editing e;
        QVERIFY(e.open());
        // The title is looked up in the core's string table, so the button is found in whatever
        // language the test runs.
        QPushButton *cropButton = buttonWithText(e.sheet->configurationView(),
                                                 L10n::core(QStringLiteral("_ImageEditingController_CropAndRotate"),
                                                            QStringLiteral("CoreImageEditingController")));
        QVERIFY(cropButton);
        QTest::mouseClick(cropButton, Qt::LeftButton);
        QVERIFY(e.sheet->isInTransformMode());
        // Sheet and preview each keep their own mode, and both must switch: the sheet swaps the
        // controls, the preview handles the crop rectangle.
        QVERIFY(e.preview()->isInTransformMode());
        QVERIFY(e.sheet->transformSettingsView()->isVisible());
        QVERIFY(!e.sheet->configurationScrollView()->isVisible());
        QVERIFY(!e.sheet->saveButton()->isEnabled());
        QVERIFY(!e.sheet->cancelButton()->isEnabled());
        QVERIFY(!e.sheet->hoverToShowOriginalAreaView()->isVisible());
        // The zero crop rectangle is the whole picture; nothing to reset yet.
        QCOMPARE(e.preview()->currentCropRect(), QRectF(0, 0, 600, 400));
        QVERIFY(!e.sheet->transformResetButton()->isEnabled());
        // A new picture from the controller is not shown in the mode.
        const qint64 shown = e.preview()->imageRefToDisplay().cacheKey();
        const qint64 current = e.controller()->currentImageToDisplay().cacheKey();
        // Set directly on the controller, as the options panel is hidden in this mode. Waiting for
        // the controller's own picture to change makes the next check meaningful: a new image
        // exists and the preview still holds the old one.
        e.controller()->settings()->setValue(Settings::WarmthKey, 0.6);
        QVERIFY(waitUntil([&] { return e.controller()->currentImageToDisplay().cacheKey() != current; }, 20000));
        QCOMPARE(e.preview()->imageRefToDisplay().cacheKey(), shown);
        // Save and Cancel do nothing in the mode, even when asked directly.
        e.sheet->saveAndClose();
        e.sheet->cancel();
        QVERIFY(e.sheet->isOpen());
        // Done: all five values are written (the whole picture for the untouched crop), and the
        // current picture shows.
        QTest::mouseClick(e.sheet->exitTransformModeButton(), Qt::LeftButton);
        QVERIFY(!e.sheet->isInTransformMode());
        QCOMPARE(e.controller()->settings()->transformCropRect(), QRectF(0, 0, 600, 400));
        QCOMPARE(e.controller()->settings()->transformCenterRotation(), 0.0);
        // Leaving writes new values, which can start another computation. The preview has caught
        // up when it shows the same image as the controller, including the warmth change held back
        // during the mode.
        QVERIFY(waitUntil([&] {
            return e.preview()->imageRefToDisplay().cacheKey() == e.controller()->currentImageToDisplay().cacheKey();
        }, 20000));
        QVERIFY(e.sheet->saveButton()->isEnabled());
        QVERIFY(e.sheet->cancelButton()->isEnabled());
        QVERIFY(e.sheet->configurationScrollView()->isVisible());
    }

    void rotationsStayWithinAHalfTurn_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("expected");
        // Angles are brought into the range of a half turn by adding or subtracting 360: 190 - 360
        // = -170. The rows with an action pass the limit through a button: 135 + 90 = 225, which
        // becomes -135.
        QTest::newRow("190 is -170") << 190.0 << "" << -170.0;
        QTest::newRow("-190 is 170") << -190.0 << "" << 170.0;
        QTest::newRow("135 turned right is -135") << 135.0 << "right" << -135.0;
        QTest::newRow("-135 turned left is 135") << -135.0 << "left" << 135.0;
        QTest::newRow("0 turned right is 90") << 0.0 << "right" << 90.0;
    }
    void rotationsStayWithinAHalfTurn()
    {
        QFETCH(double, start);
        QFETCH(QString, action);
        QFETCH(double, expected);
        Editing e;
        QVERIFY(e.open());
        e.sheet->enterTransformMode();
        // The setter itself brings the angle into range, so the first two rows need no button at
        // all.
        e.preview()->setCurrentCenterRotation(start);
        if (action == u"right")
            QTest::mouseClick(e.sheet->rotateRightButton(), Qt::LeftButton);
        else if (action == u"left")
            QTest::mouseClick(e.sheet->rotateLeftButton(), Qt::LeftButton);
        QCOMPARE(e.preview()->currentCenterRotation(), expected);
        // The slider must follow turns made by button or by code; otherwise the next key press on
        // it would start from an old angle.
        QCOMPARE(e.sheet->transformRotationSlider()->value(), int(expected));
        QVERIFY(e.sheet->transformResetButton()->isEnabled());
    }

    void aQuarterTurnKeepsTheWholeTurnedPicture()
    {
        Editing e;
        QVERIFY(e.open());
        e.sheet->enterTransformMode();
        QTest::mouseClick(e.sheet->rotateRightButton(), Qt::LeftButton);
        const QRectF crop = e.preview()->currentCropRect();
        // Turned by 90 degrees, the 600 x 400 picture is 400 wide and 600 high, and the untouched
        // crop grows to match it. The rotation is calculated with floating point, hence a
        // tolerance and no exact comparison.
        QVERIFY2(std::abs(crop.width() - 400) < 1e-6 && std::abs(crop.height() - 600) < 1e-6,
                 qPrintable(QStringLiteral("%1 x %2").arg(crop.width()).arg(crop.height())));
        QTest::mouseClick(e.sheet->exitTransformModeButton(), Qt::LeftButton);
        // During the mode only the preview knows the new crop. The controller's picture takes the
        // turned size after Done has written the values and the picture has been computed again.
        QVERIFY(waitUntil([&] { return e.controller()->currentImageToDisplay().size() == QSize(400, 600); }, 20000));
    }

    void rotationAsksToExpandOnlyUntilTheCropWasDragged()
    {
        Editing e;
        QVERIFY(e.open());
        QList<RecordedQuestion> questions;
        // Records each question and then hands it on to the regular validation, so the preview
        // acts as it would without the test listening.
        e.preview()->setCropValidator([&questions](const QRectF &proposed, const QSizeF &size, double rotation,
                                                   bool restrict, bool expand, int edge) {
            questions.append({restrict, expand, edge});
            return Settings::validateNewCropRectAndClampToImage(proposed, size, rotation, restrict, expand, edge);
        });
        e.sheet->enterTransformMode();
        QSlider *rotation = e.sheet->transformRotationSlider();
        rotation->setFocus();
        QTest::keyClick(rotation, Qt::Key_Right);
        QCOMPARE(e.preview()->currentCenterRotation(), 1.0);
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.last().restrict);
        // Nobody has touched the crop yet, so it may grow to hold the turned picture.
        QVERIFY(questions.last().expand);
        QCOMPARE(questions.last().edge, -1);
        // Drag the right bottom corner inwards.
        const QRectF onScreen = e.preview()->cropRectInView();
        questions.clear();
        drag(e.preview(), onScreen.bottomRight().toPoint(), (onScreen.bottomRight() - QPointF(60, 40)).toPoint());
        QVERIFY(e.preview()->cropRectHasBeenManuallyChanged());
        // The drag sends five moves and a release. While the mouse moves, the rectangle is not yet
        // forced into the picture, but the questions name the corner that is held.
        QVERIFY(questions.size() >= 2);
        for (int i = 0; i + 1 < questions.size(); ++i) {
            QVERIFY(!questions[i].restrict);
            QCOMPARE(questions[i].edge, 3);
        }
        // The release asks with the keep-inside flag (on by default) and no corner.
        QVERIFY(questions.last().restrict);
        QCOMPARE(questions.last().edge, -1);
        questions.clear();
        QTest::keyClick(rotation, Qt::Key_Right);
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.last().restrict);
        // Once dragged, the crop is the user's choice: turning may still push it back inside the
        // picture but must not enlarge it.
        QVERIFY(!questions.last().expand);
        // Reset makes the crop untouched again.
        QTest::mouseClick(e.sheet->transformResetButton(), Qt::LeftButton);
        QVERIFY(!e.preview()->cropRectHasBeenManuallyChanged());
        QCOMPARE(e.preview()->currentCenterRotation(), 0.0);
        QCOMPARE(e.preview()->currentCropRect(), QRectF(0, 0, 600, 400));
        QVERIFY(!e.sheet->transformResetButton()->isEnabled());
    }

    void movingTheWholeRectangleKeepsTheGrabOffset()
    {
        Editing e;
        QVERIFY(e.open());
        e.sheet->enterTransformMode();
        ImageEditingSheetPreviewView *preview = e.preview();
        // Make it smaller first: the left top corner a third of the way in.
        QRectF onScreen = preview->cropRectInView();
        // A third of 600 x 400 takes the left top corner to about (200, 133) and leaves a width of
        // about 400, which the loose limits below accept. The whole-picture crop would have no
        // room to be moved.
        drag(preview, onScreen.topLeft().toPoint(), (onScreen.topLeft() + QPointF(onScreen.width() / 3, onScreen.height() / 3)).toPoint());
        const QRectF start = preview->currentCropRect();
        QVERIFY(start.width() < 450 && start.x() > 150);
        onScreen = preview->cropRectInView();
        // Off the centre by (7, -5), so that a rectangle jumping to centre itself on the mouse
        // would be noticed.
        const QPoint grab = (onScreen.center() + QPointF(7, -5)).toPoint();
        const QPointF grabInPicture = preview->unzoomedPointInImageLayerRect(grab);
        // A short way left and up, towards the space freed before. The rectangle must not meet the
        // picture's edge, as being stopped there would change the offset.
        const QPoint to = grab - QPoint(40, 30);
        // The button stays down, because the offset and the dragging flag are to be seen before
        // the release has the rectangle validated.
        drag(preview, grab, to, false);
        QVERIFY(preview->isDraggingWholeCropRect());
        const QPointF offsetAfter = preview->unzoomedPointInImageLayerRect(to) - preview->currentCropRect().topLeft();
        // The mouse must be as far from the rectangle's left top corner as when it was grabbed,
        // measured in picture coordinates. Together with the unchanged size this means that the
        // rectangle was moved, not resized.
        QVERIFY((offsetAfter - (grabInPicture - start.topLeft())).manhattanLength() < 1e-6);
        QCOMPARE(preview->currentCropRect().size(), start.size());
        QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
        QVERIFY(!preview->isDraggingWholeCropRect());
    }

    void withKeepInsideOffTheReleaseDoesNotRestrict()
    {
        Editing e;
        QVERIFY(e.open());
        QList<RecordedQuestion> questions;
        e.preview()->setCropValidator([&questions](const QRectF &proposed, const QSizeF &size, double rotation,
                                                   bool restrict, bool expand, int edge) {
            questions.append({restrict, expand, edge});
            return Settings::validateNewCropRectAndClampToImage(proposed, size, rotation, restrict, expand, edge);
        });
        e.sheet->enterTransformMode();
        QCheckBox *keepInside = e.sheet->keepInsideCheckBox();
        QVERIFY(keepInside->isChecked());
        QTest::mouseClick(keepInside, Qt::LeftButton);
        QVERIFY(!e.preview()->currentMakeSureThatCropRectIsCompletelyInImageRect());
        // Switching the option asks the validator at once, now with neither flag set. The list
        // must have an entry here, since last() needs one.
        QVERIFY(!questions.last().restrict && !questions.last().expand);
        e.preview()->setCurrentCenterRotation(20);
        // Drag the left top corner out beyond the turned picture: with keep-inside off the
        // rectangle may cover the empty corners.
        const QRectF onScreen = e.preview()->cropRectInView();
        // Cleared after the rotation, so the loop below sees the questions of the drag and its
        // release, and no earlier ones.
        questions.clear();
        drag(e.preview(), onScreen.topLeft().toPoint(), (onScreen.topLeft() - QPointF(30, 30)).toPoint());
        QVERIFY(!questions.isEmpty());
        for (const RecordedQuestion &question : questions)
            QVERIFY(!question.restrict);
        QCOMPARE(questions.last().edge, -1);
        // The crop's corner lies where the picture turned by 20 degrees does not reach, so the
        // rectangle was really left outside and not quietly pulled back.
        QVERIFY(!Settings::rotatedImageContainsPoint(QSizeF(600, 400), 20, e.preview()->currentCropRect().topLeft()));
        QTest::mouseClick(e.sheet->exitTransformModeButton(), Qt::LeftButton);
        // The option belongs to the edit: leaving the mode writes it to the settings along with
        // the crop.
        QVERIFY(!e.controller()->settings()->makeSureThatCropRectIsCompletelyInImageRect());
    }

    void saveStoresTheEditAndUndoBringsTheOldPictureBack()
    {
        Editing e;
        QVERIFY(e.open());
        const QString oldName = e.picture->fileName();
        typeNumber(numericFieldFor(e.sheet->configurationView(), Settings::SaturationKey), QStringLiteral("-1"));
        QTest::mouseClick(e.sheet->saveButton(), Qt::LeftButton);
        // While the full-size picture is computed Save is off and the progress shows.
        QVERIFY(e.controller()->isCurrentlyExecuting());
        QVERIFY(!e.sheet->saveButton()->isEnabled());
        QVERIFY(e.sheet->progressIndicator()->isVisible());
        QVERIFY(waitUntil([&] { return !e.sheet->isOpen(); }, 20000));
        // A changed name shows that the record now points to another file. This is what undo can
        // turn back below.
        QVERIFY(e.picture->fileName() != oldName);
        const QImage saved(e.picture->mediaFilePath());
        QCOMPARE(saved.size(), QSize(600, 400));
        const QRgb p = saved.pixel(500, 100);
        // At this place the ramp has red 190 and blue 120. Without saturation the two must meet;
        // the difference of 2 leaves room for rounding.
        QVERIFY(std::abs(qRed(p) - qBlue(p)) <= 2);
        // Undo works on closed groups. The pending changes are first taken into the group, which
        // is then closed, so that a single undo() has to take back the whole save.
        e.tree.context->processPendingChanges();
        e.tree.context->closeUndoGroup();
        e.tree.context->undo();
        QCOMPARE(e.picture->fileName(), oldName);
    }

    void aFailedSaveShowsTheErrorAndKeepsTheSheet()
    {
        Editing e;
        QVERIFY(e.open());
        const QString oldName = e.picture->fileName();
        typeNumber(numericFieldFor(e.sheet->configurationView(), Settings::ExposureKey), QStringLiteral("0.5"));
        const QString folder = e.tree.package->mediaFolderPath();
        // Makes writing fail for certain: the media folder is moved away and an ordinary file
        // takes its name, so the folder can neither be used nor created again.
        QVERIFY(QDir().rename(folder, folder + QStringLiteral(".away")));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTest::mouseClick(e.sheet->saveButton(), Qt::LeftButton);
        // The save runs in the background, so the alert appears some time after the click.
        QVERIFY(waitUntil([] { return visibleMessageBox() != nullptr; }, 20000));
        QCOMPARE(visibleMessageBox()->text(), text("_ImageEditingSheet_ErrorMessage"));
        QVERIFY(!visibleMessageBox()->informativeText().isEmpty());
        QVERIFY(e.sheet->isOpen());
        QCOMPARE(e.picture->fileName(), oldName);
        QVERIFY(answerAlert(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon"))));
        // After the alert the sheet is usable again and the edit is kept: the second save further
        // down works without typing the number once more.
        QVERIFY(e.sheet->saveButton()->isEnabled());
        // The blocking file has to go first, as the rename back fails while something of that name
        // exists.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(folder + QStringLiteral(".away"), folder));
        QTest::mouseClick(e.sheet->saveButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !e.sheet->isOpen(); }, 20000));
        QVERIFY(e.picture->fileName() != oldName);
    }

    void cancelLeavesThePictureAlone()
    {
        Editing e;
        QVERIFY(e.open());
        const QString oldName = e.picture->fileName();
        // Counted before the edit. Comparing the number of undo steps would also reveal a change
        // that left the file name alone.
        const int undoSteps = e.tree.context->undoStack()->count();
        typeNumber(numericFieldFor(e.sheet->configurationView(), Settings::ContrastKey), QStringLiteral("0.4"));
        QTest::mouseClick(e.sheet->cancelButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !e.sheet->isOpen(); }));
        QCOMPARE(e.picture->fileName(), oldName);
        QCOMPARE(e.tree.context->undoStack()->count(), undoSteps);
    }

    void withoutASignedInUserTheSheetClosesUnsaved()
    {
        // Set before the sheet is made and opened. The test does not use open(), which waits for a
        // ready controller; here the controller ends up cancelled, so that wait would only time
        // out.
        TovaneID::setUserLoggedInOverrideForTesting(false);
        Editing e;
        const QString oldName = e.picture->fileName();
        e.sheet = std::make_shared<ImageEditingSheet>(e.picture);
        e.sheet->openAsSheetModalForWindow(e.tree.window.get());
        QVERIFY(waitUntil([&] { return !e.sheet->isOpen(); }));
        QCOMPARE(e.picture->fileName(), oldName);
        QCOMPARE(e.sheet->imageEditingController()->state(), ImageEditingController::CancelledState);
    }

    void theEditorsEditImageOpensTheSheetByName()
    {
        Editing e;
        SheetRequest request;
        request.managedObjectContext = e.tree.context;
        request.objects = {e.picture};
        // The registry gives back an owned sheet, or null when the request does not suit it; the
        // two refusals below rely on that.
        std::unique_ptr<BaseSheet> made = SheetRegistry::instance().create(QStringLiteral("ImageEditingSheet"), request);
        QVERIFY(made);
        QVERIFY(qobject_cast<ImageEditingSheet *>(made.get()));
        // Not for other media, nor in a read-only tree.
        request.objects = {e.ann};
        QVERIFY(!SheetRegistry::instance().create(QStringLiteral("ImageEditingSheet"), request));
        request.objects = {e.picture};
        // The same request that succeeded above, so the read-only state alone is the reason for
        // the refusal.
        e.tree.context->setReadOnly(true);
        QVERIFY(!SheetRegistry::instance().create(QStringLiteral("ImageEditingSheet"), request));
        e.tree.context->setReadOnly(false);
        // This sheet was never given to the fixture, whose destructor only looks after its own, so
        // it is torn down here.
        made->teardown();
    }

    void screenshots()
    {
        Editing e(QSize(), true);
        // Needed before open(): the sample tree might hold no picture with an existing file, and
        // then the pointer is null.
        QVERIFY(e.picture);
        QVERIFY(e.open());
        typeNumber(numericFieldFor(e.sheet->configurationView(), Settings::ContrastKey), QStringLiteral("0.4"));
        typeNumber(numericFieldFor(e.sheet->configurationView(), Settings::WarmthKey), QStringLiteral("0.5"));
        QVERIFY(waitUntil([&] { return e.sheet->hoverToShowOriginalAreaView()->isHoverEnabled(); }, 20000));
        // The strip may already be on because of the contrast alone. The extra time lets the
        // warmth edit reach the preview too, so that the image shows both.
        runEventLoop(500);
        const QRect frame = e.preview()->outerFrameOfImageLayerZoomed(true).toRect();
        hoverOver(e.preview(), frame.center());
        QVERIFY(e.preview()->overlayView());
        runEventLoop(50);
        TestSupport::grabToPng(e.sheet->sheet(), QStringLiteral("imageeditingsheet-sample"));
        leave(e.preview());
        e.sheet->enterTransformMode();
        // Sets the angle on the preview and then brings the slider to the same value, so that the
        // control in the screenshot agrees with the picture.
        e.preview()->transformRotationChanged(30);
        e.sheet->transformRotationSlider()->setValue(30);
        runEventLoop(400);
        QCOMPARE(e.preview()->currentCenterRotation(), 30.0);
        TestSupport::grabToPng(e.sheet->sheet(), QStringLiteral("imageeditingsheet-crop-30"));
    }
};

// The moc include after this line has to stay: the class with Q_OBJECT is declared in a .cpp file,
// and the generated code, through which QtTest finds the test slots, needs its full declaration.
ALR_TEST_MAIN(TestImageEditingSheet)
#include "tst_imageeditingsheet.moc"
