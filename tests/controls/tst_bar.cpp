/*
 * Checks how a bar creates, keeps, places and fades its background, separators, shadows and tint.
 * Many checks compare view pointers, because setting an unchanged value must leave the existing
 * views in place. Separator strength depends on window activation and fades run over time, so
 * those results are polled, while geometry and unanimated changes are compared at once.
 */
#include "support/TestSupport.h"

#include "controls/Bar.h"

#include <QApplication>

class TestBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingTheSameValueRebuildsNothing()
    {
        Bar bar(QRect(0, 0, 300, 30));
        // A new bar already has its material background, so setting that mode again must change
        // nothing.
        BarBackgroundView *material = bar.backgroundVisualEffectView();
        QVERIFY(material);
        bar.setBackgroundMode(Bar::MaterialBackground);
        QCOMPARE(bar.backgroundVisualEffectView(), material);
        // Glass is shown as the material; switching back keeps the same view.
        bar.setBackgroundMode(Bar::GlassBackground);
        QCOMPARE(bar.backgroundVisualEffectView(), material);
        bar.setBackgroundMode(Bar::MaterialBackground);
        QCOMPARE(bar.backgroundVisualEffectView(), material);

        bar.setHasSeparatorOnTop(true);
        BarSeparatorView *top = bar.topSeparator();
        QVERIFY(top);
        top->setColor(Qt::red); // a recomputation would replace it
        bar.setHasSeparatorOnTop(true);
        QCOMPARE(bar.topSeparator(), top);
        QCOMPARE(top->color(), QColor(Qt::red));

        bar.setHasShadowOnBottom(true);
        BarShadowView *shadow = bar.bottomShadowView();
        bar.setHasShadowOnBottom(true);
        QCOMPARE(bar.bottomShadowView(), shadow);

        bar.setVisualEffectTintColor(QColor(200, 0, 0));
        QVERIFY(bar.hasTintOverlay());
        bar.setVisualEffectTintColor(QColor(200, 0, 0));
        QVERIFY(bar.hasTintOverlay());
        // An invalid colour means no tint and removes the overlay.
        bar.setVisualEffectTintColor(QColor());
        QVERIFY(!bar.hasTintOverlay());

        bar.setHasSeparatorOnTop(false);
        QVERIFY(!bar.topSeparator());
        bar.setHasShadowOnBottom(false);
        QVERIFY(!bar.bottomShadowView());
    }

    // The separator lives inside the background view while there is one. Removing the background
    // must move it to the content container first, or it would be deleted along with its parent.
    void withoutBackgroundContentAndSeparatorsShareTheContainer()
    {
        Bar bar(QRect(0, 0, 200, 30));
        bar.setHasSeparatorOnBottom(true);
        QCOMPARE(bar.bottomSeparator()->parentWidget(), bar.backgroundVisualEffectView());
        bar.setBackgroundMode(Bar::NoBackground);
        QVERIFY(!bar.backgroundVisualEffectView());
        QCOMPARE(bar.viewToAddSubViews()->parentWidget(), &bar);
        QCOMPARE(bar.bottomSeparator()->parentWidget(), bar.viewToAddSubViews());
        // Hiding the background fades the whole bar.
        bar.setBackgroudIsVisible(false, false);
        QCOMPARE(bar.backgroundAlpha(), 0.0);
        QVERIFY(bar.graphicsEffect());
    }

    // The limit is half of the shorter side: 200x30 allows 15 and 20x30 allows 10. The requested
    // radius is still reported unchanged by cornerRadius().
    void cornerRadiusIsClampedToHalfTheSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("effective");
        QTest::newRow("half the height") << QSize(200, 30) << 40.0 << 15.0;
        QTest::newRow("half the width") << QSize(20, 30) << 40.0 << 10.0;
        QTest::newRow("small radius kept") << QSize(200, 30) << 5.0 << 5.0;
    }
    void cornerRadiusIsClampedToHalfTheSize()
    {
        QFETCH(QSize, size);
        QFETCH(double, requested);
        QFETCH(double, effective);
        Bar bar(QRect(QPoint(0, 0), size));
        bar.setCornerRadius(requested);
        QCOMPARE(bar.cornerRadius(), requested);
        QCOMPARE(bar.effectiveCornerRadius(), effective);
    }

    void separatorsFollowTheMainWindow()
    {
        QWidget window;
        window.resize(300, 100);
        auto *bar = new Bar(QRect(0, 0, 300, 30), &window);
        bar->setHasSeparatorOnTop(true);
        bar->setHasSeparatorOnBottom(true);
        // Not in a shown window: 1 point at half the alpha.
        QCOMPARE(bar->bottomSeparator()->thickness(), 1.0);
        // Half of the 0.225 expected in the active window; the tolerance absorbs the rounding of
        // alpha inside QColor.
        QVERIFY(qAbs(bar->bottomSeparator()->color().alphaF() - 0.1125) < 1e-3);

        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(qAbs(bar->bottomSeparator()->color().alphaF() - 0.225) < 1e-3);
        QVERIFY(qAbs(bar->topSeparator()->color().alphaF() - 0.225) < 1e-3);
        // The line is one device pixel thick, yet its view stays a whole point high: at a ratio of
        // 2 a line of 0.5 is drawn in a view of height 1.
        QCOMPARE(bar->bottomSeparator()->thickness(), 1.0 / bar->devicePixelRatioF());
        QCOMPARE(bar->bottomSeparator()->geometry(), QRect(0, 29, 300, 1));
        QCOMPARE(bar->topSeparator()->geometry(), QRect(0, 0, 300, 1));

        QWidget other;
        other.resize(100, 100);
        other.show();
        // Activating another window must weaken the separators again, although the bar's own
        // window stays visible.
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(qAbs(bar->bottomSeparator()->color().alphaF() - 0.1125) < 1e-3);

        other.hide();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(qAbs(bar->bottomSeparator()->color().alphaF() - 0.225) < 1e-3);

        // A resize moves the separators with the edges.
        bar->resize(250, 40);
        // The bottom separator keeps to the last row: height 40 puts it at y 39, as height 30 put
        // it at y 29.
        QCOMPARE(bar->bottomSeparator()->geometry(), QRect(0, 39, 250, 1));
    }

    void shadowsCreatedWhileHiddenStartInvisible()
    {
        Bar bar(QRect(0, 0, 200, 30));
        // Hidden before the shadows exist, so they have to take over the current state when they
        // are created.
        bar.setBackgroudIsVisible(false, false);
        bar.setHasShadowOnBottom(true);
        bar.setHasShadowOnTop(true);
        QCOMPARE(bar.bottomShadowView()->alphaValue(), 0.0);
        // Visibility is held in alphaValue; the shadow's own opacity keeps its value while hidden,
        // ready for when it is shown.
        QCOMPARE(bar.bottomShadowView()->shadowOpacity(), 0.125);
        // Shadows are 3 points high and overlap the bar by one: the bottom one covers y 29 to 31
        // and the top one y -2 to 0.
        QCOMPARE(bar.bottomShadowView()->geometry(), QRect(0, 29, 200, 3));
        QCOMPARE(bar.topShadowView()->geometry(), QRect(0, -2, 200, 3));
        bar.setBackgroudIsVisible(true, false);
        QCOMPARE(bar.bottomShadowView()->alphaValue(), 1.0);
        QCOMPARE(bar.backgroundAlpha(), 1.0);
    }

    void animatedFadeEndsAtTheTarget()
    {
        Bar bar(QRect(0, 0, 200, 30));
        bar.setHasShadowOnBottom(true);
        bar.setBackgroudIsVisible(false, true);
        // The flag gives the target state at once, while the alpha values get there during the
        // animation.
        QVERIFY(!bar.backgroundIsVisible());
        QTRY_COMPARE_WITH_TIMEOUT(bar.backgroundAlpha(), 0.0, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(bar.bottomShadowView()->alphaValue(), 0.0, 1000);
    }

    void teardownTwiceIsHarmless()
    {
        Bar bar(QRect(0, 0, 100, 20));
        bar.teardown();
        bar.teardown();
        // The container outlives the teardown but no longer refers to the bar.
        QVERIFY(!bar.contentContainerView()->bar());
    }
};

ALR_TEST_MAIN(TestBar)
#include "tst_bar.moc"
