/*
 * Plays mouse and key events into a chart editor shown in a window and checks what they do to the
 * selection, the frames and the undo stack. init() gives each test a new chart of three boxes and
 * a new viewer at zoom 1, where a step of one pixel is one unit of the chart. Tests name places in
 * chart coordinates, at() turns them into viewport pixels, and click() and drag() build on
 * mouse(); the results are read back from the chart itself and from the viewer's editor.
 */
#include "support/TestSupport.h"

#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartsEditor.h"
#include "corewidgets/ChartsCoreAnimationEditViewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>
#include <QtTest>

namespace {

// Boxes a (0,0), b (300,0) and c (0,200), each 100 x 40.
std::shared_ptr<ChartCompositorObjectsContainer> chart()
{
    auto c = std::make_shared<ChartCompositorObjectsContainer>();
    // The same short text serves as identifier, person ID and label, so object("a") finds the box
    // by the name used in the tests.
    const auto add = [&](const char *id, const QRectF &frame) {
        auto *box = c->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QString::fromLatin1(id));
        box->setPersonUniqueID(QString::fromLatin1(id));
        box->setFrame(frame);
        box->setTextLines({QString::fromLatin1(id)});
    };
    add("a", QRectF(0, 0, 100, 40));
    add("b", QRectF(300, 0, 100, 40));
    add("c", QRectF(0, 200, 100, 40));
    return c;
}

} // namespace

class TestChartsCoreAnimationEditViewer : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChartsCoreAnimationEditViewer> m_viewer;
    std::shared_ptr<ChartCompositorObjectsContainer> m_chart;

    BaseChartCompositorObject *object(const char *id) const
    {
        return m_chart->rootNode()->findSubObjectWithIdentifier(QString::fromLatin1(id));
    }
    // Rounded to whole pixels, since mouse positions are passed on as QPoint.
    QPoint at(const QPointF &containerPoint) const
    {
        return m_viewer->convertPointFromContainerSpace(containerPoint).toPoint();
    }
    // "buttons" is the state after the event: the left button for a press or a move while
    // dragging, none for a release. A move has no button of its own, so Qt::NoButton is passed as
    // its cause. sendEvent() delivers at once, so the effect can be checked on return.
    void mouse(QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, point, m_viewer->viewport()->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(m_viewer->viewport(), &event);
    }
    void click(const QPoint &point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
    }
    void drag(const QPoint &from, const QPoint &to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four moves, the last exactly at the target. For an offset of (60, 130) they lie at (15,
        // 33), (30, 65), (45, 98) and (60, 130); the rounding on the way doesn't reach the end
        // point.
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QList<BaseChartCompositorObject *> selection() const { return m_viewer->chartsEditor()->selectedObjects(); }

private Q_SLOTS:
    void init()
    {
        m_chart = chart();
        m_viewer = std::make_unique<ChartsCoreAnimationEditViewer>();
        m_viewer->resize(800, 600);
        m_viewer->show();
        // The window has to be on screen before points are converted or events are sent.
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        m_viewer->setChartCompositorObjectsContainer(m_chart);
        // The drag tests add pixel offsets and compare them with chart units, which needs a zoom
        // of exactly 1.
        m_viewer->setZoomFactor(1.0);
    }
    void cleanup()
    {
        // The viewer goes before the test lets go of the chart it shows.
        m_viewer.reset();
        m_chart.reset();
    }

    void clicksSelect()
    {
        // (50, 20) is the middle of a and (350, 20) that of b. With Shift a click adds a box, and
        // on a selected box it takes that box out again; (200, 120) lies between the boxes and
        // clears the selection.
        click(at({50, 20}));
        QCOMPARE(selection(), QList<BaseChartCompositorObject *>{object("a")});
        click(at({350, 20}), Qt::ShiftModifier);
        QCOMPARE(selection(), (QList<BaseChartCompositorObject *>{object("a"), object("b")}));
        click(at({50, 20}), Qt::ShiftModifier);
        QCOMPARE(selection(), QList<BaseChartCompositorObject *>{object("b")});
        click(at({200, 120}));
        QVERIFY(selection().isEmpty());
        // One object selected: eight handles.
        click(at({50, 220}));
        QCOMPARE(m_viewer->selectionHandleRectsInViewport().size(), 8);
    }

    void aRubberBandSelectsWhatItMeets()
    {
        // The band spans x from -20 to 120 and y from -20 to 250. That takes in a and c, while b
        // begins at x = 300.
        drag(at({-20, -20}), at({120, 250}));
        QCOMPARE(selection().size(), 2);
        QVERIFY(selection().contains(object("a")) && selection().contains(object("c")));
        QVERIFY(!m_viewer->isCurrentlyAlteringObjects());
    }

    void aDragIsOneUndoStep()
    {
        click(at({50, 20}));
        // Counted after the click, so the step found later belongs to the drag. Its four mouse
        // moves must end up as one entry, and one undo takes the box all the way back.
        const int steps = m_chart->undoStack()->count();
        drag(at({50, 20}), at({50, 20}) + QPoint(60, 130));
        QCOMPARE(object("a")->frame().topLeft(), QPointF(60, 130));
        QCOMPARE(m_chart->undoStack()->count(), steps + 1);
        m_chart->undoStack()->undo();
        QCOMPARE(object("a")->frame().topLeft(), QPointF(0, 0));
    }

    void dragsSnapToOtherObjects()
    {
        click(at({50, 220}));
        // Three points short of b's left edge: it lands on it.
        drag(at({50, 220}), at({50, 220}) + QPoint(297, 0));
        // c starts at x = 0, so the drag alone would leave it at 297.
        QCOMPARE(object("c")->frame().left(), 300.0);
    }

    void theHandleResizes()
    {
        click(at({50, 20}));
        // Handle 4 acts as the lower right corner: dragging it by (50, 20) turns 100 x 40 into 150
        // x 60, and the upper left corner stays in place.
        const QPoint corner = m_viewer->selectionHandleRectsInViewport().at(4).center().toPoint();
        drag(corner, corner + QPoint(50, 20));
        QCOMPARE(object("a")->frame().size(), QSizeF(150, 60));
        QCOMPARE(object("a")->frame().topLeft(), QPointF(0, 0));
    }

    void keysMoveAndDelete()
    {
        click(at({50, 20}));
        // An arrow key moves by 1 and with Shift by 10, hence (1, 10).
        QTest::keyClick(m_viewer.get(), Qt::Key_Right);
        QTest::keyClick(m_viewer.get(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(object("a")->frame().topLeft(), QPointF(1, 10));
        // The pointer is kept because the checks ask for this very object: undo has to bring back
        // the same one and not a copy.
        BaseChartCompositorObject *a = object("a");
        QTest::keyClick(m_viewer.get(), Qt::Key_Delete);
        QVERIFY(!m_chart->containsObject(a));
        QVERIFY(selection().isEmpty());
        m_chart->undoStack()->undo();
        QVERIFY(m_chart->containsObject(a));
    }

    void readOnlyChangesNothing()
    {
        // Read-only mode also stops selecting, so the drag afterwards finds nothing it could move.
        m_viewer->setIsInReadOnlyMode(true);
        click(at({50, 20}));
        QVERIFY(selection().isEmpty());
        drag(at({50, 20}), at({150, 20}));
        QCOMPARE(object("a")->frame().topLeft(), QPointF(0, 0));
    }
};

ALR_TEST_MAIN(TestChartsCoreAnimationEditViewer)
#include "tst_chartscoreanimationeditviewer.moc"
