// The picture canvas: fit and zoom, the rectangles of the persons a picture shows (moved and
// resized with the mouse inside the picture, a name click, the remove menu), the faces the
// scanner found, and a rectangle cutting the same part of the picture in the person's thumbnail.

#include "media/MediaView.h"
#include "media/MediaViewPictureContentView.h"
#include "media/MediaViewPictureContentViewScrollViewContentView.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/media/VisionMediaScanner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaRelationAssignmentPicture.h"
#include "core/model/Person.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

using Canvas = MediaViewPictureContentViewScrollViewContentView;

// Notes the relations the view asks to open, in order. The pointers are not owned and belong to
// the package of the running test, which is why init() empties the list.
struct Delegate : MediaViewDelegate
{
    QList<MediaRelation *> opened;
    bool canMediaViewEditObjectForMediaRelation(MediaView *, MediaRelation *) override { return true; }
    void mediaViewRequestsEditObjectForMediaRelation(MediaView *, MediaRelation *relation) override
    {
        opened.append(relation);
    }
};

// Builds the event by hand and delivers it with sendEvent, so the widget has handled it when the
// call returns and a test can check the result on its next line.
void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &pos, Qt::MouseButtons buttons)
{
    // Qt's convention: a move names no button of its own and carries the held ones in buttons,
    // while a release names the left button but no longer has it among buttons. Callers therefore
    // pass NoButton for buttons on a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press, a drag in steps and a release, in widget coordinates.
void drag(QWidget *widget, const QPointF &from, const QPointF &to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The last step lands on the end point itself: a drag of 40 points sends moves at 10, 20, 30
    // and 40.
    for (int step = 1; step <= 4; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Press and release fall on the same point with no move between them, which is what separates a
// click from drag().
void click(QWidget *widget, const QPointF &at)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Four quadrants: red top left, green top right, blue bottom left, yellow bottom right.
QImage quadrants(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Halves are rounded down and the right and bottom parts take the rest, so an odd size is
    // still painted to its last column and row: a width of 5 gives 2 and 3.
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

// Wide limits let a pixel keep its name after scaling or blending has shifted it a little. At most
// one condition can hold, since each colour needs a channel above 180 that another wants below 90.
QString colourName(const QColor &c)
{
    if (c.red() > 180 && c.green() > 180 && c.blue() < 90)
        return QStringLiteral("yellow");
    if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
        return QStringLiteral("red");
    if (c.green() > 180 && c.red() < 90 && c.blue() < 90)
        return QStringLiteral("green");
    if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
        return QStringLiteral("blue");
    // A blended or foreign colour comes back as its hex name, so a failed comparison prints what
    // was really there.
    return c.name();
}

} // namespace

// Each test gets its own package, with one picture of 400 by 300 pixels in m_picture. Tests attach
// it to persons, show it and talk to the canvas with mouse events. Canvas points and relative
// rectangles count y upwards from the lower left, while widget points and image pixels count it
// downwards from the top.
class TestPictureCanvas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by the package names and the picture names and never set back, so no name repeats
    // during a run: the first init() makes Canvas1.alrpkg and then c2.png.
    int m_count = 0;
    std::unique_ptr<CoreDataPackageController> m_package;
    std::unique_ptr<MediaView> m_view;
    Delegate m_delegate;
    MediaPicture *m_picture = nullptr;

    // Valid only between init() and cleanup(), as it reads through m_package.
    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }

    // Writes the image into the package's media folder and inserts an object that refers to it by
    // its bare file name. The folder must exist already, since QImage::save creates none.
    MediaPicture *makePicture(const QImage &image)
    {
        const QString name = QStringLiteral("c%1.png").arg(++m_count);
        // QVERIFY returns without a value when it fails, which would not compile in a function
        // returning a pointer. Inside the lambda it only leaves the lambda: the failure is
        // recorded and the helper goes on.
        [&] { QVERIFY(image.save(QDir(m_package->mediaFolderPath()).filePath(name))); }();
        auto *picture = context()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("fileName"), name);
        picture->setValue(QStringLiteral("title"), QStringLiteral("Family %1").arg(m_count));
        return picture;
    }
    // The last name is fixed, so a name shown on the canvas can be foretold: "Ida" is displayed as
    // "Ida Lind".
    Person *personNamed(const QString &first)
    {
        Person *person = context()->createNewPerson();
        person->setFirstName(first);
        person->setLastName(QStringLiteral("Lind"));
        return person;
    }
    // The picture shown alone in a view of that size; answers its canvas once it shows the
    // picture.
    Canvas *show(const QList<MediaRelation *> &relations, const QSize &size = QSize(1000, 1000))
    {
        // Replaces the view of an earlier call. The member owns it, so the canvas returned is good
        // only until the next view is made or cleanup() runs.
        m_view = std::make_unique<MediaView>();
        m_view->setDelegate(&m_delegate);
        m_view->resize(size);
        m_view->show();
        // Waits for the window to be on screen before it gets its content, so the sizes the tests
        // compare come from a window really laid out.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_view.get())); }();
        m_view->setMediaRelationsToDisplay(relations);
        auto *content = qobject_cast<MediaViewPictureContentView *>(m_view->currentContentViews().first());
        Canvas *canvas = content ? content->pictureContentViewScrollViewContentView() : nullptr;
        // The picture and the scroll area appear only after the event loop has run, hence the
        // retrying checks. They sit in a lambda for the same reason as in makePicture().
        [&] {
            QVERIFY(canvas);
            QTRY_VERIFY(!canvas->image().isNull());
            QTRY_VERIFY(content->scrollView()->isVisible());
        }();
        // The events are synthetic and the real pointer may be anywhere, so the canvas is told
        // that the mouse is over it.
        canvas->setMouseIsInside(true);
        return canvas;
    }
    // Tests think in canvas points, but mouse events and grabbed images need widget points. Going
    // through the canvas's own conversion keeps the flipped y axis out of the tests.
    QPointF widgetPoint(Canvas *canvas, const QPointF &canvasPoint) const
    {
        return canvas->widgetRectFromCanvasRect(QRectF(canvasPoint, QSizeF())).topLeft();
    }
    // Not a plain query: it flushes pending changes and closes the open undo group before
    // counting. Called before an action, it shuts the setup into steps of its own, so that the
    // action adds exactly one and a single undo takes back that action alone.
    int undoSteps()
    {
        context()->processPendingChanges();
        context()->closeUndoGroup();
        return context()->undoStack()->count();
    }

private slots:
    // Runs once before the first init(), so the environment is set apart before a package is
    // opened.
    void initTestCase() { TestSupport::isolateEnvironment(); }
    // Runs before each test function and again for each data row, so rows share no objects or undo
    // steps.
    void init()
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Canvas%1.alrpkg").arg(++m_count))));
        // A null answer from open() means that it worked.
        QVERIFY(m_package->open().isNull());
        QVERIFY(QDir().mkpath(m_package->mediaFolderPath()));
        m_picture = makePicture(quadrants(QSize(400, 300)));
        m_delegate.opened.clear();
    }
    void cleanup()
    {
        // The hooks capture local variables of a test by reference, and those are gone by now, so
        // the hook must not outlive the test.
        ControlsMenuPresenter::setHookForTesting({});
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        // The view goes before the package, because it shows objects that live in the package's
        // context.
        m_view.reset();
        // Lets the event loop run, deferred deletions included, while the package is still open.
        QTest::qWait(20);
        m_package->close();
        m_package.reset();
    }

    // The 1000 by 1000 area would allow 1000 / 400 = 2.5, but the factor stops at 2. That gives
    // 800 by 600, with margins of (1000 - 800) / 2 = 100 at the sides and (1000 - 600) / 2 = 200
    // above and below.
    void fitScalesByAtMostTwoCentred()
    {
        Canvas *canvas = show({personNamed("Ida")->addMedia(m_picture)});
        QCOMPARE(canvas->size(), QSize(1000, 1000));
        QCOMPARE(canvas->rectForImage(), QRectF(100, 200, 800, 600));
        QCOMPARE(canvas->currentZoomFactorInUse(), 2.0);
    }

    // The canvas is never smaller than the visible area here: at zoom 1 the picture takes 400 by
    // 300 within 800 by 600, at zoom 3 it needs 1200 by 900 and the canvas grows with it.
    void zoomSizesTheCanvas_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("canvas");
        QTest::newRow("zoom 1 fits the visible area") << 1.0 << QSize(800, 600);
        QTest::newRow("zoom 3 is larger") << 3.0 << QSize(1200, 900);
    }
    void zoomSizesTheCanvas()
    {
        QFETCH(double, zoom);
        QFETCH(QSize, canvas);
        Canvas *shown = show({personNamed("Ida")->addMedia(m_picture)}, QSize(800, 600));
        m_view->setZoomFactor(zoom);
        QCOMPARE(shown->size(), canvas);
        QCOMPARE(shown->rectForImage().size(), QSizeF(400 * zoom, 300 * zoom));
    }

    // The window is smaller than the picture even at zoom 1, so there is something to scroll in
    // both directions.
    void zoomKeepsTheMiddleInTheMiddle()
    {
        Canvas *canvas = show({personNamed("Ida")->addMedia(m_picture)}, QSize(300, 200));
        auto *content = canvas->mediaViewPictureContentView();
        QScrollArea *scroll = content->scrollView();
        m_view->setZoomFactor(1);
        m_view->setZoomFactor(2);
        m_view->setZoomFactor(1);
        scroll->horizontalScrollBar()->setValue(60);
        scroll->verticalScrollBar()->setValue(50);
        // Gives the point in the middle of the viewport in unzoomed units, so values from
        // different zooms compare. With a viewport 300 wide and the bar at 60, the middle is 210
        // at zoom 1; at zoom 2 the bar has to stand at 270, as (270 + 150) / 2 is 210 again.
        const auto middle = [&] {
            const QPointF visible(scroll->horizontalScrollBar()->value() + scroll->viewport()->width() / 2.0,
                                  scroll->verticalScrollBar()->value() + scroll->viewport()->height() / 2.0);
            return visible / canvas->currentZoomFactorInUse();
        };
        const QPointF before = middle();
        m_view->setZoomFactor(2);
        const QPointF after = middle();
        // Scroll bars hold whole numbers, so the middle cannot be met exactly; 1.5 units of drift
        // are allowed.
        QVERIFY2(std::abs(after.x() - before.x()) <= 1.5 && std::abs(after.y() - before.y()) <= 1.5,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
    }

    // Handles count anticlockwise from the lower left: 0 lower left, 1 lower right, 2 upper right,
    // 3 upper left. A positive y in "by" moves up.
    void handlesAndMovesStayInsideThePicture_data()
    {
        QTest::addColumn<int>("handle"); // -1 the body
        QTest::addColumn<QPointF>("by");
        QTest::addColumn<QRectF>("expected"); // canvas points
        // The rectangle is (300, 350, 400, 300) in canvas points, the picture (100, 200, 800, 600).
        QTest::newRow("lower left past the width keeps 10 points, the right edge fixed")
            << 0 << QPointF(500, 0) << QRectF(690, 350, 10, 300);
        QTest::newRow("lower left out of the picture stops at its corner")
            << 0 << QPointF(-400, -400) << QRectF(100, 200, 600, 450);
        QTest::newRow("upper right grows up to the picture's edges")
            << 2 << QPointF(500, 500) << QRectF(300, 350, 600, 450);
        // The lower right corner stays put: the left edge goes from 300 to 250 and the top from
        // 650 to 670, so the width becomes 450 and the height 320, while y remains 350.
        QTest::newRow("upper left") << 3 << QPointF(-50, 20) << QRectF(250, 350, 450, 320);
        QTest::newRow("lower right") << 1 << QPointF(50, 40) << QRectF(300, 390, 450, 260);
        // The size is kept and only the position is limited: the picture ends at 100 + 800 = 900,
        // so x can reach 900 - 400 = 500.
        QTest::newRow("moving past the right edge stops on it")
            << -1 << QPointF(1000, 0) << QRectF(500, 350, 400, 300);
        QTest::newRow("moving down stops at the bottom") << -1 << QPointF(0, -1000) << QRectF(300, 200, 400, 300);
    }
    void handlesAndMovesStayInsideThePicture()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, by);
        QFETCH(QRectF, expected);
        MediaRelation *relation = personNamed("Ida")->addMedia(m_picture);
        // Relative to the picture, from the lower left: x is 100 + 0.25 * 800 = 300 and y is 200 +
        // 0.25 * 600 = 350, with a size of 400 by 300.
        relation->setRect(QRectF(0.25, 0.25, 0.5, 0.5));
        Canvas *canvas = show({relation});
        QCOMPARE(canvas->assignmentViews().size(), 1);
        auto *view = canvas->assignmentViews().begin().value();
        QCOMPARE(view->assignmentRect(), QRectF(300, 350, 400, 300));
        const QPointF start = handle >= 0 ? view->handlePoint(handle) : view->assignmentRect().center();
        // Taken before the press, so that setRect() above is closed into an earlier step and the
        // undo below cannot take it back too.
        const int steps = undoSteps();
        // The events are sent one by one instead of through drag(), because the state between the
        // last move and the release has to be checked.
        sendMouse(canvas, QEvent::MouseButtonPress, widgetPoint(canvas, start), Qt::LeftButton);
        sendMouse(canvas, QEvent::MouseMove, widgetPoint(canvas, start + by / 2), Qt::LeftButton);
        sendMouse(canvas, QEvent::MouseMove, widgetPoint(canvas, start + by), Qt::LeftButton);
        // Nothing is written while dragging.
        QCOMPARE(relation->rect(), QRectF(0.25, 0.25, 0.5, 0.5));
        QCOMPARE(view->assignmentRect(), expected);
        sendMouse(canvas, QEvent::MouseButtonRelease, widgetPoint(canvas, start + by), Qt::NoButton);
        const QRectF p = canvas->rectForImage();
        // Turns the expected canvas rectangle back into a share of the picture. For the row moving
        // down, (300, 200, 400, 300) becomes (0.25, 0, 0.5, 0.5).
        const QRectF relative((expected.x() - p.x()) / p.width(), (expected.y() - p.y()) / p.height(),
                              expected.width() / p.width(), expected.height() / p.height());
        QCOMPARE(relation->rect(), relative);
        // One change of the database for the whole drag.
        QCOMPARE(undoSteps(), steps + 1);
        context()->undo();
        QCOMPARE(relation->rect(), QRectF(0.25, 0.25, 0.5, 0.5));
    }

    void aClickOnTheNameOpensThePersonElsewhereOffersRemoval()
    {
        MediaRelation *relation = personNamed("Ida")->addMedia(m_picture);
        relation->setRect(QRectF(0.25, 0.25, 0.5, 0.5));
        Canvas *canvas = show({relation});
        auto *view = canvas->assignmentViews().begin().value();
        QCOMPARE(view->nameToDisplay(), QStringLiteral("Ida Lind"));
        click(canvas, widgetPoint(canvas, view->rectForName().center()));
        QCOMPARE(m_delegate.opened, QList<MediaRelation *>{relation});

        QStringList offered;
        // The hook takes the place of the user: it sees the menu and answers the action to be
        // chosen. value(0) gives null instead of failing if the menu is empty.
        ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
            for (QAction *action : menu->actions())
                offered << action->text();
            return menu->actions().value(0);
        });
        // Counted after the click on the name, so only the removal can add to it.
        const int steps = undoSteps();
        click(canvas, widgetPoint(canvas, view->assignmentRect().center()));
        QCOMPARE(offered, QStringList{QStringLiteral("Remove Rectangle")});
        QVERIFY(!relation->pictureAssignment());
        QCOMPARE(undoSteps(), steps + 1);
        // The relation loses its assignment at once, but the canvas may drop the view later, so
        // this check retries.
        QTRY_VERIFY(canvas->assignmentViews().isEmpty());
        context()->undo();
        QVERIFY(relation->pictureAssignment());
    }

    // With two media in the view, a drag of 40 points from the middle of the rectangle must leave
    // the relation untouched, although the rectangle is still displayed.
    void besideOtherMediaThePictureTakesNoClicks()
    {
        MediaRelation *relation = personNamed("Ida")->addMedia(m_picture);
        relation->setRect(QRectF(0.25, 0.25, 0.5, 0.5));
        MediaRelation *other = personNamed("Eva")->addMedia(makePicture(quadrants(QSize(200, 200))));
        m_view = std::make_unique<MediaView>();
        m_view->resize(1200, 600);
        m_view->show();
        m_view->setMediaRelationsToDisplay({relation, other});
        auto *content = qobject_cast<MediaViewPictureContentView *>(m_view->currentContentViews().first());
        Canvas *canvas = content->pictureContentViewScrollViewContentView();
        QTRY_VERIFY(!canvas->image().isNull());
        canvas->setMouseIsInside(true);
        QCOMPARE(canvas->assignmentViews().size(), 1);
        auto *view = canvas->assignmentViews().begin().value();
        drag(canvas, widgetPoint(canvas, view->assignmentRect().center()),
             widgetPoint(canvas, view->assignmentRect().center() + QPointF(40, 0)));
        QCOMPARE(relation->rect(), QRectF(0.25, 0.25, 0.5, 0.5));
    }

    // The rectangle itself stays visible; what has to be absent is the reaction to a handle, the
    // reaction to the body and the marking of faces.
    void withoutEditingNoHandlesNoMovesNoFaces()
    {
        MediaRelation *relation = personNamed("Ida")->addMedia(m_picture);
        relation->setRect(QRectF(0.25, 0.25, 0.5, 0.5));
        // A fixed answer for any image makes the test independent of real face detection. It is
        // set before start(), so that no scan runs with another detector.
        m_package->visionMediaScanner()->setDetector([](const QImage &) { return QList<QRect>{QRect(40, 30, 80, 60)}; });
        m_package->visionMediaScanner()->start();
        m_view = std::make_unique<MediaView>();
        m_view->setMediaDecorationEditable(false);
        m_view->resize(1000, 1000);
        m_view->show();
        m_view->setMediaRelationsToDisplay({relation});
        auto *content = qobject_cast<MediaViewPictureContentView *>(m_view->currentContentViews().first());
        Canvas *canvas = content->pictureContentViewScrollViewContentView();
        QTRY_VERIFY(!canvas->image().isNull());
        canvas->setMouseIsInside(true);
        auto *view = canvas->assignmentViews().begin().value();
        QVERIFY(view->isVisible());
        drag(canvas, widgetPoint(canvas, view->handlePoint(0)), widgetPoint(canvas, view->handlePoint(0) + QPointF(50, 50)));
        drag(canvas, widgetPoint(canvas, view->assignmentRect().center()),
             widgetPoint(canvas, view->assignmentRect().center() + QPointF(50, 0)));
        QCOMPARE(relation->rect(), QRectF(0.25, 0.25, 0.5, 0.5));
        // Something that must not appear cannot be waited for with a retrying check, so the
        // scanner gets a fixed time in which a face could have turned up.
        QTest::qWait(100);
        QVERIFY(canvas->faceViews().isEmpty());
        QVERIFY(canvas->facesHidden());
    }

    void aFaceOffersThePersonsWithoutRectangle()
    {
        VisionMediaScanner *scanner = m_package->visionMediaScanner();
        // Image pixels from the top left. In 400 by 300 this is x = 40 / 400 = 0.1 and, counted
        // from below, y = (300 - 30 - 60) / 300 = 0.7, with a size of 0.2 by 0.2. On the canvas x
        // is 100 + 80 = 180 and y is 200 + 420 = 620.
        scanner->setDetector([](const QImage &) { return QList<QRect>{QRect(40, 30, 80, 60)}; });
        scanner->start();
        Person *ida = personNamed("Ida");
        MediaRelation *relation = ida->addMedia(m_picture);
        Canvas *canvas = show({relation});
        // The scanner's result arrives through the event loop, so the face is waited for.
        QTRY_COMPARE(canvas->faceViews().size(), 1);
        auto *face = canvas->faceViews().begin().value();
        // The face, relative and from the lower left: (0.1, 0.7, 0.2, 0.2).
        QCOMPARE(face->faceRect(), QRectF(180, 620, 160, 120));
        QVERIFY(face->isVisible());
        // Looked at, nothing is written.
        QVERIFY(!relation->pictureAssignment());
        TestSupport::grabToPng(m_view.get(), QStringLiteral("picturecanvas-face"));

        QStringList offered;
        ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
            for (QAction *action : menu->actions())
                offered << (action->isSeparator() ? QStringLiteral("--") : action->text());
            return menu->actions().value(0);
        });
        click(canvas, widgetPoint(canvas, face->faceRect().center()));
        // One person without a rectangle, a separator and the entry for choosing somebody else.
        // The hook picks the first, so Ida's existing relation receives the face's rectangle.
        QCOMPARE(offered.size(), 3);
        QCOMPARE(offered.at(0), ida->objectDescription());
        QCOMPARE(offered.at(1), QStringLiteral("--"));
        QCOMPARE(offered.at(2), QStringLiteral("Select Person…"));
        QVERIFY(relation->pictureAssignment());
        QCOMPARE(relation->rect(), QRectF(0.1, 0.7, 0.2, 0.2));
        QTRY_COMPARE(canvas->assignmentViews().size(), 1);
    }

    void aFaceWithEveryRelationAssignedOpensThePicker()
    {
        VisionMediaScanner *scanner = m_package->visionMediaScanner();
        scanner->setDetector([](const QImage &) { return QList<QRect>{QRect(40, 30, 80, 60)}; });
        scanner->start();
        Person *ida = personNamed("Ida");
        Person *eva = personNamed("Eva");
        MediaRelation *relation = ida->addMedia(m_picture);
        // Ida already has a rectangle, clear of the face, which ends at x = 0.3. That leaves
        // nobody to offer in a menu, and the click has to lead straight to the picker.
        relation->setRect(QRectF(0.5, 0, 0.4, 0.4));
        Canvas *canvas = show({relation});
        QTRY_COMPARE(canvas->faceViews().size(), 1);
        auto *face = canvas->faceViews().begin().value();
        bool menuShown = false;
        ControlsMenuPresenter::setHookForTesting([&](QMenu *, const QPoint &, QWidget *) -> QAction * {
            menuShown = true;
            return nullptr;
        });
        click(canvas, widgetPoint(canvas, face->faceRect().center()));
        QVERIFY(!menuShown);
        PersonSelectionWidget *picker = nullptr;
        // The picker is a floating widget in the view's window rather than a return value, so it
        // is looked up by type.
        for (BaseFloatingWidget *widget : BaseFloatingWidget::currentWidgetsInWindow(m_view.get()))
            if (auto *p = qobject_cast<PersonSelectionWidget *>(widget))
                picker = p;
        QVERIFY(picker);
        QCOMPARE(picker->filteredPersons(), ObjectList{ida});
        // The person chosen gets the picture with the face's rectangle, shown at once.
        canvas->selectFromPersonForFace(eva, face);
        QTRY_COMPARE(canvas->assignmentViews().size(), 2);
        // Eva has the picture by now, so addMedia() has to answer that same relation; a new one
        // would not carry the face's rectangle.
        MediaRelation *evas = eva->addMedia(m_picture);
        QCOMPARE(evas->rect(), QRectF(0.1, 0.7, 0.2, 0.2));
        QCOMPARE(relation->rect(), QRectF(0.5, 0, 0.4, 0.4));
    }

    // Each rectangle lies wholly inside one quadrant, so its middle has one colour. The first has
    // its middle at (0.75, 0.25) from the lower left, which is yellow; code counting y from the
    // top would find green there.
    void aRectangleOnTheCanvasCutsTheSameForTheThumbnail_data()
    {
        QTest::addColumn<QRectF>("relative");
        QTest::addColumn<QString>("colour");
        QTest::newRow("lower right") << QRectF(0.55, 0.05, 0.4, 0.4) << "yellow";
        QTest::newRow("upper left") << QRectF(0.05, 0.55, 0.4, 0.4) << "red";
        QTest::newRow("lower left") << QRectF(0.05, 0.05, 0.4, 0.4) << "blue";
    }
    void aRectangleOnTheCanvasCutsTheSameForTheThumbnail()
    {
        QFETCH(QRectF, relative);
        QFETCH(QString, colour);
        Person *ida = personNamed("Ida");
        MediaRelation *relation = ida->addMedia(m_picture);
        relation->setRect(relative);
        Canvas *canvas = show({relation});
        auto *view = canvas->assignmentViews().begin().value();
        const QImage shot = canvas->grab().toImage();
        const QPoint centre = widgetPoint(canvas, view->assignmentRect().center()).toPoint();
        // grab() answers an image in device pixels, so the widget point is multiplied by the
        // ratio: at a ratio of 2, (700, 650) is read at (1400, 1300).
        QCOMPARE(colourName(shot.pixelColor(centre * shot.devicePixelRatio())), colour);
        // Emptied so that the thumbnail is cut with the rectangle set above and not taken from an
        // earlier drawing.
        ThumbnailCache::sharedCache().clear();
        const QImage thumbnail = ida->bestThumbnailImageWithSize(QSize(24, 24), true);
        QCOMPARE(colourName(thumbnail.pixelColor(12, 12)), colour);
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
        VisionMediaScanner *scanner = m_package->visionMediaScanner();
        // This face touches neither of the two rectangles below, so all three show separately in
        // the image.
        scanner->setDetector([](const QImage &) { return QList<QRect>{QRect(250, 40, 70, 70)}; });
        scanner->start();
        MediaRelation *ida = personNamed("Ida")->addMedia(m_picture);
        ida->setRect(QRectF(0.08, 0.5, 0.3, 0.4));
        MediaRelation *eva = personNamed("Eva")->addMedia(m_picture);
        eva->setRect(QRectF(0.3, 0.1, 0.35, 0.35));
        Canvas *canvas = show({ida}, QSize(700, 520));
        QTRY_COMPARE(canvas->faceViews().size(), 1);
        // Only Ida's relation was given to the view, yet Eva's rectangle shows as well: the canvas
        // marks the persons of the picture, not just the relation displayed.
        QCOMPARE(canvas->assignmentViews().size(), 2);
        QTest::qWait(50);
        QVERIFY(!TestSupport::grabToPng(m_view.get(), dark ? QStringLiteral("picturecanvas-dark")
                                                           : QStringLiteral("picturecanvas-light"))
                     .isEmpty());
        // The appearance outlasts the test, so it goes back to light for those that follow.
        TestSupport::setDarkAppearance(false);
    }

    // By hand: ARBORLORE_FACE_PHOTO names a photograph of one person facing the camera; the
    // real detector's one face is marked on the canvas, over the face, for a look.
    void aPhotographsFaceIsMarkedOnTheCanvas()
    {
        // Without the variable the path is empty and the test is skipped, so an ordinary run does
        // not depend on a photograph.
        const QString path = qEnvironmentVariable("ARBORLORE_FACE_PHOTO");
        const QImage photo(path);
        if (path.isEmpty() || photo.isNull())
            QSKIP("no face photograph given (ARBORLORE_FACE_PHOTO)");
        MediaPicture *picture = makePicture(photo);
        VisionMediaScanner *scanner = m_package->visionMediaScanner();
        scanner->setDetector(&VisionMediaScanner::defaultDetector);
        scanner->start();
        MediaRelation *relation = personNamed(QStringLiteral("Ida"))->addMedia(picture);
        Canvas *canvas = show({relation}, QSize(700, 700));
        // Real detection can take far longer than the fixed answers of the other tests, hence up
        // to 20 seconds instead of the default wait.
        QTRY_COMPARE_WITH_TIMEOUT(canvas->faceViews().size(), 1, 20000);
        QTest::qWait(50);
        QVERIFY(!TestSupport::grabToPng(m_view.get(), QStringLiteral("picturecanvas-face-photo")).isEmpty());
    }
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is declared in
// this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestPictureCanvas)
#include "tst_picturecanvas.moc"
