/*
 * Checks that a view animator moves and fades widgets to their targets, and that a frame changes
 * at once when animation is not wanted. Each test first sets AnimateGUIElements in the shared
 * defaults, because the value set by an earlier test would otherwise still apply. The animator
 * lives in an inner scope, and the state is checked after it has gone, before the event loop has
 * had a chance to run.
 */
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QWidget>

class TestViewAnimator : public QObject
{
    Q_OBJECT

private slots:
    void framesMoveOnlyWhenAnimatedAndPlaced_data();
    void framesMoveOnlyWhenAnimatedAndPlaced();
    void fadesEndWithoutAnEffect();
    void directChangeStopsAnAnimation();
};

void TestViewAnimator::framesMoveOnlyWhenAnimatedAndPlaced_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<QRect>("start");
    QTest::addColumn<bool>("moves");
    QTest::newRow("animated, placed") << true << true << QRect(0, 0, 50, 20) << true;
    // An empty start rectangle stands for a widget never placed: it has nowhere to move from, so
    // it must jump.
    QTest::newRow("animated, never placed") << true << true << QRect() << false;
    QTest::newRow("not animated") << true << false << QRect(0, 0, 50, 20) << false;
    QTest::newRow("AnimateGUIElements off") << false << true << QRect(0, 0, 50, 20) << false;
}

void TestViewAnimator::framesMoveOnlyWhenAnimatedAndPlaced()
{
    QFETCH(bool, enabled);
    QFETCH(bool, animated);
    QFETCH(QRect, start);
    QFETCH(bool, moves);
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), enabled);
    QWidget parent;
    QWidget child(&parent);
    child.setGeometry(start);
    const QRect target(40, 30, 80, 20);
    {
        ViewAnimator animator(animated, 0.05);
        animator.setFrame(&child, target);
    }
    QCOMPARE(ViewAnimator::targetFrame(&child), target);
    QCOMPARE(ViewAnimator::isAnimating(&child), moves);
    // No events have been handled yet, so an animated child is still away from its target, though
    // targetFrame() already names it.
    QCOMPARE(child.geometry() == target, !moves);
    // QTRY_COMPARE runs the event loop while it waits, which lets the animation finish.
    QTRY_COMPARE(child.geometry(), target);
    QTRY_VERIFY(!ViewAnimator::isAnimating(&child));
}

void TestViewAnimator::fadesEndWithoutAnEffect()
{
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), true);
    QWidget widget;
    ViewAnimator::setAlphaDirectly(&widget, 0.0);
    QCOMPARE(ViewAnimator::alpha(&widget), 0.0);
    QVERIFY(widget.graphicsEffect());
    {
        ViewAnimator animator(true, 0.05);
        animator.setAlpha(&widget, 1.0);
    }
    QVERIFY(ViewAnimator::isAnimating(&widget));
    QTRY_VERIFY(!widget.graphicsEffect()); // fully opaque again: no effect left to paint through
    QCOMPARE(ViewAnimator::alpha(&widget), 1.0);
}

void TestViewAnimator::directChangeStopsAnAnimation()
{
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), true);
    QWidget parent;
    QWidget child(&parent);
    child.setGeometry(0, 0, 10, 10);
    {
        // 5.0 instead of 0.05 keeps the animation far from finished when the direct change comes.
        ViewAnimator animator(true, 5.0);
        animator.setFrame(&child, QRect(100, 100, 10, 10));
    }
    QVERIFY(ViewAnimator::isAnimating(&child));
    ViewAnimator::setFrameDirectly(&child, QRect(5, 5, 10, 10));
    QVERIFY(!ViewAnimator::isAnimating(&child));
    // Gives a leftover animation time to move the child away from (5, 5) again, which would fail
    // the last comparison.
    QTest::qWait(50);
    QCOMPARE(child.geometry(), QRect(5, 5, 10, 10));
}

ALR_TEST_MAIN(TestViewAnimator)
#include "tst_viewanimator.moc"
