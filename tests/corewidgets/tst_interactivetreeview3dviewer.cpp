// The interactive tree's 3D viewer: its zoom range, the camera kept relative to the root, the
// ground mapping behind picking, the glide of zoom and focus, the order-in flight, the top
// border factor, and (under Xvfb, where Mesa's software renderer gives OpenGL) screenshots of
// the requested size and pictures light and dark; without OpenGL, the message.

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "corewidgets/VirtualTreeRenderer.h"

#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QTest>

#include <cmath>
#include <limits>

namespace {
// Counts camera notices. The total is never checked by itself: a test notes it before an action
// and asks for a higher one afterwards, so notices sent while the viewer was being made do no
// harm.
struct Delegate : InteractiveTreeViewDelegate
{
    int cameraChanges = 0;
    void interactiveTreeViewDidChangeCamera(InteractiveTreeView *) override { ++cameraChanges; }
};

// The sample tree in an untitled package, shown in a tree view whose viewer is the 3D one.
struct Fixture
{
    // The context comes from the package and is held here as a bare pointer, so it must not be
    // used once the destructor has closed the package. A failed import leaves loaded false instead
    // of stopping the run, and initTestCase turns that into a skip.
    Fixture()
    {
        package = std::make_unique<CoreDataPackageController>(QUrl());
        // What open answers tests true on failure. The process ends there, since the context and
        // everything built on it depend on an opened package.
        if (package->open())
            qFatal("cannot open an untitled package");
        context = package->managedObjectContext();
        loaded = SampleTreeFixture::importSampleTree(context);
        context->processPendingChanges();
    }
    // Returns a viewer with a rooted and rebuilt tree, or null when the view made another class of
    // viewer or its window was not exposed in time; callers check for null before going on. The
    // viewer belongs to the view, and a second call would replace that view.
    InteractiveTreeView3DViewer *makeViewer(bool show = false, bool skipOrderIn = true)
    {
        // The tests count on this size: its middle, (500, 350), is where the focused point has to
        // appear on the screen.
        view = std::make_unique<InteractiveTreeView>(QRect(0, 0, 1000, 700), package.get(), 0, QString(),
                                                     &delegate, QString());
        // The class name has to be set before viewer() is asked for just below, as the viewer that
        // comes back is the one under test.
        view->configuration()->setViewerClassName(InteractiveTreeView::ThreeDViewerClassName);
        auto *viewer = qobject_cast<InteractiveTreeView3DViewer *>(view->viewer());
        if (!viewer)
            return nullptr;
        // Set before the view is shown, because showing it is what starts the order-in flight.
        viewer->setSkipCameraOrderInAnimation(skipOrderIn);
        if (show) {
            view->show();
            if (!QTest::qWaitForWindowExposed(view.get()))
                return nullptr;
        }
        // Hands the viewer its size directly, so the mapping between screen and ground also works
        // in the tests that never show the view.
        viewer->surfaceResized(viewer->size());
        Person *root = context->startPerson() ? context->startPerson() : context->anyPersonInContext();
        view->setRootObject(interactiveTreeSelectionValue(root));
        // Rebuilds at once, so the info container has the root and its cards when this returns and
        // no test has to wait for them.
        view->rebuildNow();
        return viewer;
    }
    ~Fixture()
    {
        // The view goes before the package closes, since it was given bare pointers to the package
        // and to the delegate. It is null when a test never called makeViewer, as in initTestCase.
        if (view)
            view->teardown();
        view.reset();
        package->close();
    }

    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    bool loaded = false;
    Delegate delegate;
    std::unique_ptr<InteractiveTreeView> view;
};

// The same colour but for rounding in the GL pipeline.
bool sameColour(const QColor &a, const QColor &b)
{
    // Compares each channel on the scale of 0 to 255 and leaves alpha out: a red of 118 matches
    // 120, while 117 does not.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

// Checks each axis by itself, so (500.4, 350.5) is near (500, 350) at the default tolerance
// although both axes are off. A coordinate that is not a number fails the comparison and so is
// never near.
bool near(const QPointF &a, const QPointF &b, qreal tolerance = 0.5)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}
} // namespace

class TestInteractiveTreeView3DViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Fixture f;
        // A skip in initTestCase makes Qt Test skip every test function of the class, so the
        // others need not look at loaded themselves.
        if (!f.loaded)
            QSKIP("sample tree missing");
    }

    void offeredAmongTheViewers()
    {
        QVERIFY(InteractiveTreeView::availableViewerClasses().contains(InteractiveTreeView::ThreeDViewerClassName));
        QCOMPARE(InteractiveTreeView::localizedNameForViewerClass(InteractiveTreeView::ThreeDViewerClassName),
                 QStringLiteral("3D Tree"));
        const QImage normal = InteractiveTreeView::platformPreviewImageForViewerClass(
            InteractiveTreeView::ThreeDViewerClassName, false);
        const QImage selected = InteractiveTreeView::platformPreviewImageForViewerClass(
            InteractiveTreeView::ThreeDViewerClassName, true);
        QVERIFY(!normal.isNull() && !selected.isNull());
        // The two previews must differ in their pixels, or a chooser could not show which viewer
        // is selected.
        QVERIFY(normal != selected);
    }

    void zoomStaysInItsRange_data()
    {
        QTest::addColumn<float>("requested");
        QTest::addColumn<bool>("glide");
        QTest::addColumn<float>("expected");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Runs the four requests through both setters, which makes eight rows: the limits have to
        // hold whether the zoom jumps or glides.
        for (bool glide : {false, true}) {
            const char *how = glide ? "gliding" : "at once";
            QTest::newRow(qPrintable(QStringLiteral("below the minimum, %1").arg(how))) << 0.01f << glide << 0.1f;
            QTest::newRow(qPrintable(QStringLiteral("inside, %1").arg(how))) << 1.7f << glide << 1.7f;
            QTest::newRow(qPrintable(QStringLiteral("above the maximum, %1").arg(how))) << 50.0f << glide << 3.0f;
            // Not a number leaves the zoom where it was (the default here).
            QTest::newRow(qPrintable(QStringLiteral("not a number, %1").arg(how))) << nan << glide << 1.0f;
        }
    }
    void zoomStaysInItsRange()
    {
        QFETCH(float, requested);
        QFETCH(bool, glide);
        QFETCH(float, expected);
        // The rows above hold 0.1 and 3.0 as plain numbers, so the limits are pinned here; a
        // changed limit then fails with a clear cause.
        QCOMPARE(InteractiveTreeView3DViewer::minimumZoom(), 0.1f);
        QCOMPARE(InteractiveTreeView3DViewer::maximumZoom(), 3.0f);
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer();
        QVERIFY(viewer);
        // The rows for not a number expect 1.0, which holds only if a fresh viewer starts at its
        // default zoom.
        QCOMPARE(viewer->zoom(), InteractiveTreeView3DViewer::defaultZoom());
        if (glide)
            viewer->setNewZoomFactorImmideatlyBypassingUpdateAtTime(requested);
        else
            viewer->setZoom(requested);
        // Read before the animations are finished: even when gliding, zoom() answers the limited
        // target at once, so a request of 50 reads 3.0 straight away.
        QCOMPARE(viewer->zoom(), expected);
        // Ends the glide first, so that the matrices below belong to the final zoom and not to a
        // step on the way.
        viewer->finishAnimations();
        // A bad zoom that got past the limits would spread into the camera, so all 16 elements of
        // the combined matrix must be finite.
        const QMatrix4x4 m = viewer->camera().projectionMatrix() * viewer->camera().viewMatrix();
        for (int i = 0; i < 16; ++i)
            QVERIFY(std::isfinite(m.constData()[i]));
    }

    void cameraFocusIsKeptRelativeToTheRoot()
    {
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer();
        QVERIFY(viewer);
        // A fresh camera looks at the root's card, at the middle of the viewer.
        QCOMPARE(viewer->cameraFocusPositionInSceneRelativeToRootObject(), QVector3D());
        InteractiveTreeViewBaseInfo *root = f.view->infoContainer()->rootObjectInfo();
        // Goes through the whole mapping from tree to screen, which also shows that the camera
        // looks at the centre of the card and not at its corner.
        QVERIFY(near(viewer->screenPointFromTreePoint(root->rect().center()), QPointF(500, 350)));
        // The focus lies on the ground: a height is dropped; it survives a rebuild.
        const int changes = f.delegate.cameraChanges;
        // The height of 5 is there to be dropped; the other two coordinates are off the root so
        // that a reset would be noticed.
        viewer->setCameraFocusPositionInSceneRelativeToRootObject(QVector3D(1.2f, 5.0f, -0.4f));
        QCOMPARE(viewer->cameraFocusPositionInSceneRelativeToRootObject(), QVector3D(1.2f, 0, -0.4f));
        QVERIFY(f.delegate.cameraChanges > changes);
        f.view->rebuildNow();
        QCOMPARE(viewer->cameraFocusPositionInSceneRelativeToRootObject(), QVector3D(1.2f, 0, -0.4f));
        // Not a number puts the focus back on the root.
        viewer->setCameraFocusPositionInSceneRelativeToRootObject(
            QVector3D(std::numeric_limits<float>::infinity(), 0, 0));
        // The focus was at (1.2, 0, -0.4) before this call, so a zero vector shows that the bad
        // value moved it back and was not merely ignored.
        QCOMPARE(viewer->cameraFocusPositionInSceneRelativeToRootObject(), QVector3D());
    }

    // Takes each card from its info to a screen point and back again, by the info found there and
    // by the tree point. The two directions of the mapping have to agree for both to pass.
    void pickingFindsTheCardUnderItsScreenPoint()
    {
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer();
        QVERIFY(viewer);
        // Below 1 the camera is further away, which brings more cards into the viewer and so gives
        // the loop more to check.
        viewer->setZoom(0.6f);
        int picked = 0;
        const QRectF viewport(0, 0, 1000, 700);
        for (const auto &info : f.view->infoContainer()->infos()) {
            if (info->kind() != InteractiveTreeViewBaseInfo::PersonKind)
                continue;
            const QPointF point = viewer->screenPointOfInfo(info.get());
            // A null point, (0, 0), stands for a card that is not shown.
            if (point.isNull()) {
                // Reported as not shown only when its centre is off the viewer.
                QVERIFY(!viewport.contains(viewer->screenPointFromTreePoint(info->rect().center())));
                continue;
            }
            QCOMPARE(viewer->infoAtScreenPoint(point), info.get());
            QPointF back;
            QVERIFY(viewer->treePointFromScreenPoint(point, &back));
            // The way back may be off by 2 tree units on each axis, a wider margin than the usual
            // 0.5, as the point went through the perspective twice.
            QVERIFY(near(back, info->rect().center(), 2));
            ++picked;
        }
        // Without this the test would pass even if every card had been reported as not shown.
        QVERIFY(picked >= 3);
        // Above the horizon there is no ground.
        viewer->setZoom(InteractiveTreeView3DViewer::minimumZoom());
        QPointF nothing;
        // The point is far above the top edge, where the line of sight does not meet the ground.
        // The mapping must say so by answering false, and the search for an info must answer null.
        QVERIFY(!viewer->treePointFromScreenPoint(QPointF(500, -5000), &nothing));
        QCOMPARE(viewer->infoAtScreenPoint(QPointF(500, -5000)), nullptr);
    }

    void zoomAndFocusGlideTogether()
    {
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer(true);
        QVERIFY(viewer);
        // Lies 200 to the right of the middle and 100 above it, so the camera has a visible way to
        // go.
        const QPointF clicked(700, 250);
        QPointF ground;
        // Remembers the tree point under the click while the camera is still at rest. The checks
        // below follow this one point across the screen.
        QVERIFY(viewer->treePointFromScreenPoint(clicked, &ground));
        // The double-click of the pane: the new zoom at once, the camera on its way.
        viewer->setNewZoomFactorImmideatlyBypassingUpdateAtTime(2.25f);
        viewer->setCameraFocusPositionFromScreenPoint(clicked);
        QCOMPARE(viewer->zoom(), 2.25f);
        QVERIFY(viewer->isAnimating());
        // The glide has begun, but the picture must not have jumped: the point is still under the
        // click to within a pixel.
        QVERIFY(near(viewer->screenPointFromTreePoint(ground), clicked, 1));
        // Noted after both setters, so only notices sent during the glide itself can raise the
        // count.
        const int changes = f.delegate.cameraChanges;
        // Waiting this way keeps the event loop running, which the animation needs to move on;
        // 3000 ms is only the upper bound.
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isAnimating(), 3000);
        QVERIFY(f.delegate.cameraChanges > changes);
        // Where the click was is now the middle.
        QVERIFY(near(viewer->screenPointFromTreePoint(ground), QPointF(500, 350), 1));
    }

    void orderInFlightUnlessSkipped_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("flies in") << false;
        QTest::newRow("skipped") << true;
    }
    void orderInFlightUnlessSkipped()
    {
        QFETCH(bool, skip);
        Fixture f;
        // Made without showing it, so the flight cannot begin before the test shows the view
        // itself.
        InteractiveTreeView3DViewer *viewer = f.makeViewer(false, skip);
        QVERIFY(viewer);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        // Long enough for the flight to start and short enough that it is still under way when
        // isAnimating is asked.
        QTest::qWait(60);
        QCOMPARE(viewer->isAnimating(), !skip);
        viewer->finishAnimations();
        QCOMPARE(viewer->zoom(), InteractiveTreeView3DViewer::defaultZoom());
        // Holds in both rows: a skip that was asked for is used up by the first showing and does
        // not stay set.
        QVERIFY(!viewer->skipsCameraOrderInAnimation());
    }

    void topBorderFactorFollowsTheCards()
    {
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer();
        QVERIFY(viewer);
        // Far down the ground nothing reaches the top; with the tree below the top border it does.
        viewer->setCameraFocusPositionInSceneRelativeToRootObject(QVector3D(0, 0, 200));
        // Qt compares doubles relative to their size, so against 0.0 only an exact zero passes.
        QCOMPARE(viewer->objectsNearTopBorderFactor(), 0.0);
        viewer->setZoom(0.5f);
        InteractiveTreeViewBaseInfo *root = f.view->infoContainer()->rootObjectInfo();
        float depth = 0;
        // Looks for the place instead of assuming it: the focus moves in steps of 0.1 until the
        // top of the root's card is within 20 pixels of the upper edge, or is already past it.
        for (; depth < 40; depth += 0.1f) {
            viewer->setCameraFocusPositionInSceneRelativeToRootObject(QVector3D(0, 0, depth));
            if (viewer->screenRectOfInfo(root).top() < 20)
                break;
        }
        // The card must still reach into the viewer; had it gone past the edge entirely, the
        // factor would be tested on a card nobody sees.
        QVERIFY(viewer->screenRectOfInfo(root).bottom() > 0);
        QVERIFY(viewer->objectsNearTopBorderFactor() > 0);
    }

    void withoutOpenGLSaysSoAndAnswers()
    {
        if (VirtualTreeRenderer::isOpenGLAvailable())
            QSKIP("OpenGL is available here");
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer(true);
        QVERIFY(viewer);
        QVERIFY(viewer->isShowingNoOpenGLMessage());
        auto *label = viewer->findChild<QLabel *>();
        // A label counts as visible only when its window is shown, which is why the viewer was
        // made with show set.
        QVERIFY(label && label->isVisible());
        QVERIFY(label->text().contains(QStringLiteral("OpenGL")));
        QVERIFY(!viewer->canCreateHighResolutionScreenshot());
        QVERIFY(viewer->generateHighResolutionScreenshotAsPlatformImage().isNull());
        QVERIFY(viewer->screenshot(QSize(300, 200)).isNull());
        // These calls have no result to compare. They stand here because each must come back
        // without a GL context to work with.
        viewer->setZoom(2);
        viewer->sizeToFitZoomForAllContent();
        viewer->forceHideOverlayViews();
        viewer->reshowOverlayViews();
        QCOMPARE(viewer->viewForFirstResponder(), viewer);
        // teardown must bear being repeated, also because the fixture's destructor tears the view
        // down once more.
        viewer->teardown();
        viewer->teardown();
    }

    void screenshotHasTheRequestedSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("made");
        QTest::newRow("small") << QSize(320, 200) << true;
        QTest::newRow("other shape") << QSize(900, 1200) << true;
        // Larger than the view of 1000 x 700, so the picture cannot simply be a copy of what is on
        // the screen.
        QTest::newRow("for printing") << QSize(3000, 2100) << true;
        QTest::newRow("empty") << QSize(0, 0) << false;
        QTest::newRow("beyond the largest") << QSize(9000, 100) << false;
    }
    void screenshotHasTheRequestedSize()
    {
        if (!VirtualTreeRenderer::isOpenGLAvailable())
            QSKIP("no OpenGL here (the render tests run under xvfb-run)");
        QFETCH(QSize, size);
        QFETCH(bool, made);
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer(true);
        QVERIFY(viewer);
        QVERIFY(!viewer->isShowingNoOpenGLMessage());
        const QImage image = viewer->screenshot(size);
        QCOMPARE(image.isNull(), !made);
        // A null image has no pixels to look at, so the rows that expect none end here.
        if (!made)
            return;
        QCOMPARE(image.size(), size);
        image.save(TestSupport::outputDirectory()
                   + QStringLiteral("/interactivetree3d-screenshot-%1x%2.png").arg(size.width()).arg(size.height()));
        // The root's card is drawn at the middle: not the background there.
        const QColor background = InteractiveTreeViewRenderer::backgroundColor(false);
        QVERIFY(!sameColour(image.pixelColor(size.width() / 2, size.height() / 2), background));
        bool backgroundSeen = false;
        // Samples every ninth pixel both ways and stops at the first match; a 320 x 200 picture
        // needs at most 36 x 23 = 828 looks. Together with the check of the middle it shows that
        // the picture is not one flat colour.
        for (int y = 0; y < size.height() && !backgroundSeen; y += 9)
            for (int x = 0; x < size.width() && !backgroundSeen; x += 9)
                backgroundSeen = sameColour(image.pixelColor(x, y), background);
        QVERIFY(backgroundSeen);
    }

    void drawsAgainInAnotherWindow()
    {
        if (!VirtualTreeRenderer::isOpenGLAvailable())
            QSKIP("no OpenGL here (the render tests run under xvfb-run)");
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer(true);
        QVERIFY(viewer);
        const QColor background = InteractiveTreeViewRenderer::backgroundColor(false);
        QVERIFY(!sameColour(viewer->screenshot(QSize(400, 300)).pixelColor(200, 150), background));
        // A move into another window gives the surface a new context: its program and
        // textures are made again and the tree is drawn as before.
        QWidget window;
        window.resize(1000, 700);
        // Changing the parent hides a widget in Qt, so the view is shown again below once its new
        // window is up.
        f.view->setParent(&window);
        f.view->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        f.view->show();
        QTest::qWait(50);
        QVERIFY(!sameColour(viewer->screenshot(QSize(400, 300)).pixelColor(200, 150), background));
        // The window was declared after the fixture and is destroyed first, and it would delete
        // its children. Taking the view out leaves it to the fixture, which owns it.
        f.view->setParent(nullptr);
    }

    void pictures_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<float>("zoom");
        QTest::newRow("light") << false << 1.0f;
        QTest::newRow("dark") << true << 1.0f;
        QTest::newRow("light far") << false << 0.3f;
    }
    void pictures()
    {
        if (!VirtualTreeRenderer::isOpenGLAvailable())
            QSKIP("no OpenGL here (the render tests run under xvfb-run)");
        QFETCH(bool, dark);
        QFETCH(float, zoom);
        // Set before the fixture is made, so the view and its viewer start out in the wanted
        // appearance.
        TestSupport::setDarkAppearance(dark);
        Fixture f;
        InteractiveTreeView3DViewer *viewer = f.makeViewer(true);
        QVERIFY(viewer);
        viewer->setZoom(zoom);
        // The root is both selected and hovered, so the saved picture shows a card in these states
        // too.
        f.view->setSelectedInfos({f.view->infoContainer()->rootObjectInfo()});
        viewer->setHoveredInfo(f.view->infoContainer()->rootObjectInfo());
        // Pictures come in over a few frames.
        for (int i = 0; i < 10; ++i)
            QTest::qWait(30);
        // The zoom goes into the name as a percentage: 0.3 in the light gives
        // interactivetree3d-30-light.
        const QString name = QStringLiteral("interactivetree3d-%1-%2").arg(int(zoom * 100)).arg(dark ? "dark" : "light");
        QVERIFY(!TestSupport::grabToPng(f.view.get(), name).isEmpty());
        // The high-resolution picture has three times the viewer's size each way, so 1000 x 700
        // becomes 3000 x 2100.
        QVERIFY(viewer->generateHighResolutionScreenshotAsPlatformImage().size() == viewer->size() * 3);
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestInteractiveTreeView3DViewer)
#include "tst_interactivetreeview3dviewer.moc"
