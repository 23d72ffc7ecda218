// Interactive tree benchmark, on synthetic trees: building the tree around a root with four
// generations up and down (many roots, the slowest and the median), all descendants of the
// founder with most descendants, the same roots with FamilySearch relatives attached while
// signed out, frames painted into a 1920 × 1080 picture while panning over
// that tree at three zoom levels, a root change, and the memory each card takes. For the 3D
// tree: collecting and laying out three generations around the same roots, all generations
// (capped) and picking a card. With OpenGL (run under Xvfb: xvfb-run -a env QT_QPA_PLATFORM=xcb
// LIBGL_ALWAYS_SOFTWARE=1 bench_trees), frames of the 3D tree at 1280 × 800 for a tree of about
// 300 cards and for the capped "all generations" scene, frames of the interactive tree's 3D
// viewer, the texture atlas's size and the resident memory.
//   bench_trees [persons ...]      default: 10000 100000

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewFamilySearchRelatives.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "core/trees/InteractiveTreeViewRenderer.h"
#include "core/trees/VirtualTreeCamera.h"
#include "core/trees/VirtualTreeScene.h"

#include "core/trees/VirtualTreeConfiguration.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/VirtualTreeRenderer.h"
#include "corewidgets/VirtualTreeView.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The timer keeps running, so one timer can be read several times. Nanoseconds are divided by a
// million as a double, which keeps the fraction: 250,000 ns is 0.25 ms, where elapsed() would give
// 0.
double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Both times are milliseconds over the counted frames. cardsDrawn is the largest number of infos
// in view in one frame, not a sum over the pan.
struct FrameFigures
{
    double worst = 0;
    double average = 0;
    int cardsDrawn = 0;
};

// Frames of a pan across the tree's bounds, each painted in full as the viewer does.
FrameFigures panFrames(const InteractiveTreeViewInfoContainer &container, qreal zoom)
{
    const QSize size(1920, 1080);
    // Premultiplied ARGB is a format QPainter's raster engine draws into without converting each
    // pixel, so the figures show the renderer and not a format conversion.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    InteractiveTreeViewRenderer renderer;
    InteractiveTreeViewRenderOptions options;
    options.zoom = zoom;
    options.rootInfo = container.rootObjectInfo();
    const QRectF bounds = container.bounds();
    FrameFigures f;
    const int frames = 30;
    // Frame -1 warms the font and glyph caches up and is not counted.
    for (int i = -1; i < frames; ++i) {
        // The pan runs from 0 at frame 0 to 1 at frame 29, hence the division by frames - 1. Frame
        // -1 is clamped to 0 and paints the same view as frame 0, so its caches are the ones the
        // first counted frame needs.
        const qreal t = qreal(std::max(i, 0)) / (frames - 1);
        // The focus crosses the full width, but vertically it goes just from 30 % to 70 % of the
        // height. In bounds of 10000 by 2000 starting at 0,0 it moves from (0, 600) to (10000,
        // 1400).
        const QPointF focus(bounds.left() + bounds.width() * t,
                            bounds.top() + bounds.height() * (0.3 + 0.4 * t));
        // The part of the tree the picture shows, in tree coordinates and centred on the focus. At
        // zoom 0.3 the 1920 by 1080 picture covers 6400 by 3600, beginning 3200 left of the focus
        // and 1800 above it.
        const QRectF visible(focus - QPointF(size.width(), size.height()) / (2 * zoom),
                             QSizeF(size) / zoom);
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&image);
        painter.fillRect(image.rect(), InteractiveTreeViewRenderer::backgroundColor(false));
        // QPainter applies the transformation set last to a point first: the focus is moved to the
        // origin, scaled, then put at the picture's centre (960, 540). In another order the focus
        // would leave the centre and the drawing would no longer match the visible rectangle.
        painter.translate(size.width() / 2.0, size.height() / 2.0);
        painter.scale(zoom, zoom);
        painter.translate(-focus);
        renderer.paint(&painter, container, visible, options);
        // The painter is ended before the timer is read, so the work of closing it belongs to the
        // frame.
        painter.end();
        const double ms = msSince(timer);
        if (i < 0)
            continue;
        f.worst = std::max(f.worst, ms);
        f.average += ms / frames;
        // This lookup comes after the time was taken, so counting the infos does not add to the
        // frame.
        f.cardsDrawn = std::max(f.cardsDrawn, int(container.infosInRect(visible).size()));
    }
    return f;
}

// Times the scene without drawing it: small builds around the roots, one build without a
// generation limit from the first root, then picks in that large scene. One scene object serves
// all builds, so later ones start with what the earlier ones left in it.
void run3D(const std::vector<Person *> &roots)
{
    // Without a root there would be no median to index and no front() to build from.
    if (roots.empty())
        return;
    VirtualTreeScene scene;
    std::vector<double> times;
    for (Person *root : roots) {
        QElapsedTimer t;
        t.start();
        scene.build(root, 2);
        times.push_back(msSince(t));
    }
    // Sorting puts the median in the middle and the slowest at the end. For an even count the
    // upper of the two middle values is taken: index 30 of 60.
    std::sort(times.begin(), times.end());
    std::printf("3D three generations, %d roots: median %.2f ms, slowest %.2f ms\n", int(roots.size()),
                times[times.size() / 2], times.back());
    // Read while the scene still holds the last three-generation tree, so the heap figure printed
    // below is the growth over that tree and not over an empty scene.
    const double before = BenchSupport::heapMegabytesInUse();
    QElapsedTimer t;
    t.start();
    scene.build(roots.front(), 0);
    const double allMs = msSince(t);
    std::printf("3D all generations: %.2f ms, %d cards%s, heap +%.1f MB, peak resident %.0f MB\n",
                allMs, int(scene.cards().size()),
                scene.isCardLimitReached() ? " (card limit reached)" : "",
                BenchSupport::heapMegabytesInUse() - before, BenchSupport::peakResidentMegabytes());
    VirtualTreeCamera camera;
    camera.setViewportSize(QSizeF(1280, 800));
    // The camera looks at the first card of the large scene, so the picks near the viewport's
    // centre, (640, 400) of 1280 by 800, are aimed at a place where a card stands. front() needs a
    // scene with at least one card.
    camera.setTarget(scene.cards().front().position);
    const int picks = 200;
    int hits = 0;
    // The timer of the large build is started anew here; allMs was saved before.
    t.start();
    // The x coordinate cycles through 640 to 646, so neighbouring picks differ slightly. A result
    // of 0 or more counts as a hit, and the sum also uses the result of each pick.
    for (int i = 0; i < picks; ++i)
        hits += scene.cardAtPoint(camera, QPointF(640 + i % 7, 400)) >= 0;
    std::printf("3D picking over %d cards: %.3f ms per pick (%d hits)\n", int(scene.cards().size()),
                msSince(t) / picks, hits);
}

// Runs the event loop until the window system has exposed the window, for at most five seconds.
// The result is false when the time is up, and the callers then leave their frames out.
bool waitUntilExposed(QWidget *widget)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The native window handle is null until the widget's window has been created, so it is
        // tested before isExposed().
        if (widget->windowHandle() && widget->windowHandle()->isExposed())
            return true;
    }
    return false;
}

// Frames of the 3D tree of everyone connected to the root (capped), the camera turning a little
// between frames. The first frames paint the card pictures; the steady ones find them resident.
void runGLTree(ManagedObjectContext *context, Person *root, const char *what)
{
    auto *configuration = new VirtualTreeConfiguration;
    configuration->increaseUsageCountOfConfiguration();
    configuration->setCollectMode(VirtualTreeConfiguration::AllGenerations);
    // Taken before the view exists, so the heap figure at the end covers the view, its scene and
    // its pictures together.
    const double before = BenchSupport::heapMegabytesInUse();
    {
        VirtualTreeView view(QRect(0, 0, 1280, 800), context);
        view.setVirtualTreeConfiguration(configuration);
        view.selectObject(root, false);
        view.show();
        if (!waitUntilExposed(&view)) {
            std::printf("3D tree frames: the window did not show\n");
            return;
        }
        QElapsedTimer t;
        t.start();
        view.grabScene();
        const double first = msSince(t);
        // Until every picture is painted.
        for (int i = 0; i < 80; ++i) {
            // These 80 small turns are not timed. They add up to 40 in the units of
            // changeTargetRotationBy(), and the 30 timed turns of 1 go on from there.
            view.changeTargetRotationBy(QPointF(0.5, 0));
            view.grabScene();
        }
        const int frames = 30;
        double worst = 0;
        double total = 0;
        for (int i = 0; i < frames; ++i) {
            // The camera is turned before the timer restarts, so the measured stretch is
            // grabScene() alone.
            view.changeTargetRotationBy(QPointF(1, 0));
            t.start();
            view.grabScene();
            const double ms = msSince(t);
            worst = std::max(worst, ms);
            total += ms;
        }
        // Picks at the same points as run3D(), but with the view's own scene and its camera as the
        // turns have left it. The results are dropped; the time is what counts.
        t.start();
        const int picks = 200;
        for (int i = 0; i < picks; ++i)
            view.scene().cardAtPoint(view.camera(), QPointF(640 + i % 7, 400));
        const double pick = msSince(t) / picks;
        // The card count, the atlas size and the heap are read from the living view, so this line
        // has to stay ahead of teardown().
        std::printf("3D tree frame 1280x800, %s, %d cards%s: first %.1f ms, steady average %.1f ms, worst %.1f ms; "
                    "picking %.3f ms; texture atlas %.0f MB; heap +%.1f MB, peak resident %.0f MB\n",
                    what, int(view.scene().cards().size()), view.scene().isCardLimitReached() ? " (capped)" : "",
                    first, total / frames, worst, pick, view.textureAtlasBytes() / 1048576.0,
                    BenchSupport::heapMegabytesInUse() - before, BenchSupport::peakResidentMegabytes());
        view.teardown();
    }
    // Stands behind the inner block so that the view using the configuration is already destroyed
    // when it is returned.
    configuration->returnConfiguration();
}

// Frames of the interactive tree's 3D viewer at 1280 × 800 around the root, panning.
void runGLInteractive(ManagedObjectContext *context, Person *root)
{
    InteractiveTreeView view(QRect(0, 0, 1280, 800), nullptr, 0, QString(), nullptr, QString());
    view.setManagedObjectContext(context);
    // The 3D viewer is chosen before viewer() is asked for, because the qobject_cast below gives
    // null for a viewer of another class.
    view.configuration()->setViewerClassName(InteractiveTreeView::ThreeDViewerClassName);
    auto *viewer = qobject_cast<InteractiveTreeView3DViewer *>(view.viewer());
    viewer->setSkipCameraOrderInAnimation(true);
    view.show();
    if (!waitUntilExposed(&view))
        return;
    view.setRootObject(interactiveTreeSelectionValue(root));
    view.rebuildNow();
    viewer->setZoom(0.5f);
    // Twenty untimed pictures at the final zoom come first, so that the work of the first frames
    // stays out of the average.
    for (int i = 0; i < 20; ++i)
        viewer->screenshot(QSize(1280, 800));
    const int frames = 30;
    double worst = 0;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        // The focus moves in a straight line from (0, 0, 0) in the first frame to (2.9, 0, 1.45)
        // in the last, relative to the root. It is set before the timer starts.
        viewer->setCameraFocusPositionInSceneRelativeToRootObject(QVector3D(0.1f * i, 0, 0.05f * i));
        QElapsedTimer t;
        t.start();
        viewer->screenshot(QSize(1280, 800));
        const double ms = msSince(t);
        worst = std::max(worst, ms);
        total += ms;
    }
    std::printf("interactive 3D viewer frame 1280x800 at zoom 0.5, %d infos built: average %.1f ms, worst %.1f ms; "
                "texture atlas %.0f MB\n",
                view.infoContainer()->count(), total / frames, worst, viewer->textureAtlasBytes() / 1048576.0);
    view.teardown();
}

// Without OpenGL a line says the frames were left out and the benchmark goes on; its exit code
// does not change.
void runGL(ManagedObjectContext *context, Person *root)
{
    if (!VirtualTreeRenderer::isOpenGLAvailable()) {
        std::printf("OpenGL frames: left out (no OpenGL; run under xvfb-run with QT_QPA_PLATFORM=xcb "
                    "LIBGL_ALWAYS_SOFTWARE=1)\n");
        return;
    }
    runGLTree(context, root, "all generations");
    runGLInteractive(context, root);
}

// Measures one tree size from start to end. One configuration, one builder and one container serve
// all the builds of the flat tree, so the order of the sections matters: the limit on generations
// down is raised after the builds that need the default, and the painted frames use the container
// as the last build left it.
void run(int personCount)
{
    ManagedObjectContext context;
    // Undo registration stays off for this context's whole life, since nothing here is undone and
    // its records would add to the time and the heap.
    context.setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = personCount;
    const SyntheticTreeStatistics stats = SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
    std::printf("\n== %d persons, %d families ==\n", stats.persons, stats.families);

    InteractiveTreeViewConfiguration configuration;
    auto builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName({});
    // The builder is given the address of this object. The section on all descendants changes the
    // same object later without handing it over again.
    builder->setConfiguration(&configuration);
    InteractiveTreeViewInfoContainer container;

    // Four generations up and down around roots spread over the whole tree, each with
    // grandparents and grandchildren.
    const ObjectList persons = context.allPersonsInContext();
    // Looks two generations up and stops at the first parent who has a parent. Roots without
    // grandparents would make small trees and pull the median down.
    auto hasGrandparents = [](Person *p) {
        for (BaseObject *parent : p->allParents())
            if (!static_cast<Person *>(parent)->allParents().empty())
                return true;
        return false;
    };
    auto hasGrandchildren = [](Person *p) {
        for (BaseObject *child : p->allChildren())
            if (!static_cast<Person *>(child)->allChildren().empty())
                return true;
        return false;
    };
    std::vector<Person *> candidates;
    for (BaseObject *o : persons) {
        auto *p = static_cast<Person *>(o);
        if (hasGrandparents(p) && hasGrandchildren(p))
            candidates.push_back(p);
    }
    std::vector<double> times;
    int mostCards = 0;
    // At most 60 roots, fewer when there are fewer candidates. With none, the loops below do not
    // run, so they do not divide by zero.
    const int roots = std::min<int>(60, int(candidates.size()));
    for (int i = 0; i < roots; ++i) {
        // Spreads the roots evenly over the candidates: with 6000 of them and 60 roots every
        // hundredth is taken, 0 to 5900. When there are no more than 60, each is taken once.
        // size_t keeps the product in wide arithmetic.
        BaseObject *root = candidates[size_t(i) * candidates.size() / roots];
        QElapsedTimer t;
        t.start();
        builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));
        times.push_back(msSince(t));
        mostCards = std::max(mostCards, container.cardCount());
    }
    std::sort(times.begin(), times.end());
    // A single 0 keeps the median and back() valid when no candidate was found.
    if (times.empty())
        times.push_back(0);
    std::printf("4 up / 4 down, %d roots: median %.2f ms, slowest %.2f ms, up to %d cards\n", roots,
                times[times.size() / 2], times.back(), mostCards);

    // The same roots as an open tree builds them while signed out of FamilySearch: the
    // FamilySearch relatives are attached but must cost nothing.
    {
        InteractiveTreeViewFamilySearchRelatives signedOut(nullptr, {});
        builder->setFamilySearchRelatives(&signedOut);
        std::vector<double> signedOutTimes;
        for (int i = 0; i < roots; ++i) {
            // The same formula as above picks the same roots in the same order, so the two medians
            // can be compared directly.
            BaseObject *root = candidates[size_t(i) * candidates.size() / roots];
            QElapsedTimer t;
            t.start();
            builder->buildInfoContainer(&container, interactiveTreeSelectionValue(root));
            signedOutTimes.push_back(msSince(t));
        }
        // Detached before the block ends: signedOut is a local of this block, and the builder
        // would otherwise keep a pointer to a destroyed object for the builds that follow.
        builder->setFamilySearchRelatives(nullptr);
        std::sort(signedOutTimes.begin(), signedOutTimes.end());
        if (signedOutTimes.empty())
            signedOutTimes.push_back(0);
        std::printf("4 up / 4 down signed out of FamilySearch, %d roots: median %.2f ms, slowest %.2f ms "
                    "(%d reads asked)\n",
                    roots, signedOutTimes[signedOutTimes.size() / 2], signedOutTimes.back(),
                    signedOut.readsInFlight());
    }

    // Root change: from one person to a child of theirs.
    Person *from = nullptr;
    Person *to = nullptr;
    // Searches from the middle of the list for the first person with a child. If nobody in the
    // second half has one, both pointers stay null and the measurement is left out.
    for (size_t i = persons.size() / 2; i < persons.size() && !to; ++i) {
        auto *p = static_cast<Person *>(persons[i]);
        if (!p->allChildren().empty()) {
            from = p;
            to = static_cast<Person *>(p->allChildren().front());
        }
    }
    if (from && to) {
        // This build is not timed. It fills the container with the parent's tree, so the timed
        // build starts from a filled container as a root change does.
        builder->buildInfoContainer(&container, interactiveTreeSelectionValue(from));
        QElapsedTimer t;
        t.start();
        builder->buildInfoContainer(&container, interactiveTreeSelectionValue(to));
        std::printf("root change to a child: %.2f ms (%d cards)\n", msSince(t), container.cardCount());
    }

    // All descendants of the founder with most descendants.
    Person *founder = BenchSupport::founderWithMostDescendants(&context);
    // Just the limit downwards is raised; the one upwards stays as it was.
    configuration.setValue(InteractiveTreeViewConfiguration::GenerationsDownKey,
                           InteractiveTreeViewConfiguration::MaximumGenerations);
    // Emptied before the heap is read. With the previous tree still in it, the difference would
    // show the growth over that tree and not the cost of this one.
    container.clear();
    const double before = BenchSupport::heapMegabytesInUse();
    QElapsedTimer t;
    t.start();
    builder->buildInfoContainer(&container, interactiveTreeSelectionValue(founder));
    const double buildMs = msSince(t);
    const double after = BenchSupport::heapMegabytesInUse();
    const int cards = container.cardCount();
    std::printf("all descendants of the founder: %.2f ms, %d cards, %d infos, %d lines%s\n", buildMs,
                cards, container.count(), int(container.lines().size()),
                container.isTruncated() ? " (card limit reached)" : "");
    // Two views of the same memory: the container's own estimate, and the growth of the whole
    // process heap during the build. Where the heap cannot be read, both readings are -1 and the
    // difference prints as 0. The divisor is at least 1, so a build without cards does not divide
    // by zero.
    std::printf("memory: %.0f bytes per card (container's own count), heap +%.1f MB = %.0f bytes "
                "per card, peak resident %.0f MB\n",
                double(container.approximateMemoryUsage()) / std::max(cards, 1), after - before,
                (after - before) * 1024 * 1024 / std::max(cards, 1),
                BenchSupport::peakResidentMegabytes());
    // The container still holds all descendants of the founder. At zoom 0.08 a frame spans 24000
    // by 13500 tree units, at zoom 1.0 just 1920 by 1080.
    for (qreal zoom : {1.0, 0.3, 0.08}) {
        const FrameFigures f = panFrames(container, zoom);
        std::printf("pan frame 1920x1080 at zoom %.2f: average %.2f ms, worst %.2f ms, up to %d infos in view\n",
                    zoom, f.average, f.worst, f.cardsDrawn);
    }
    std::vector<Person *> roots3D;
    for (int i = 0; i < roots; ++i)
        roots3D.push_back(candidates[size_t(i) * candidates.size() / roots]);
    run3D(roots3D);
    // run3D() copes with an empty list by itself, but front() does not.
    if (!roots3D.empty())
        runGL(&context, roots3D.front());
}

// A small tree whose "all generations" scene holds about 300 cards.
void runGLSmallTree()
{
    // Returns without a message; runGL() prints the reason when the larger trees get there.
    if (!VirtualTreeRenderer::isOpenGLAvailable())
        return;
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = 300;
    SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
    std::printf("\n== 300 persons, OpenGL ==\n");
    runGLTree(&context, BenchSupport::founderWithMostDescendants(&context), "300-person tree");
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_trees: interactive and 3D trees built around many roots and painted while panning (figures, no baseline)");
    // Offscreen unless told otherwise (under Xvfb, xcb gives OpenGL).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while QApplication is constructed, so QT_QPA_PLATFORM has to
    // be set before this line.
    QApplication app(argc, argv);
    std::vector<int> sizes;
    // Each argument is one tree size, run in the order given. toInt() yields 0 for text that is
    // not a number.
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = {10000, 100000};
    // The small tree goes first because the peak resident size is a high-water mark of the
    // process: after a large tree its figure would show that tree's peak. For the same reason
    // sizes are best given in ascending order.
    runGLSmallTree();
    for (int size : sizes)
        run(size);
    return 0;
}
