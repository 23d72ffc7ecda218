/*
 * Checks how the appearance setting and the application palette decide between light and dark,
 * when the change notification is posted, and how colors are chosen and blended. The setting is 0
 * to follow the system, 1 to force light and 2 to force dark, while the resulting appearance is 0
 * for light and 1 for dark. A change to the setting or palette takes effect at once, so the tests
 * check it on the next line. init() creates the controller and an observer that counts the posts;
 * cleanup() takes both away again.
 */
#include "support/TestSupport.h"

#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include <QApplication>

class TestAppearance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void forcedAppearancePostsOncePerChange();
    void paletteChangeAloneIsNoticed();
    void colorsFollowAppearance();
    void blendingMixesPerComponent_data();
    void blendingMixesPerComponent();

private:
    int m_posts = 0;
    // Holds the appearance from the latest post. init() resets only the counter, so this value
    // means something only when m_posts is above 0.
    int m_lastPosted = -1;
    std::unique_ptr<AppearanceController> m_controller;
};

void TestAppearance::init()
{
    // Cleared before the controller exists, so that it starts out following the system.
    UserDefaults::standardUserDefaults().removeObjectForKey(
        CommonColorsHelper::AppAppearanceDefaultsKey);
    m_controller = std::make_unique<AppearanceController>(qApp);
    // Settles any change left over from the previous test before the observer is added, so that
    // each test starts counting from 0.
    CommonColorsHelper::userInterfaceAppearanceChanged();
    m_posts = 0;
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &n) {
            ++m_posts;
            m_lastPosted = n.userInfo.value(QStringLiteral("userInterfaceAppearance")).toInt();
        });
}

void TestAppearance::cleanup()
{
    // The observer goes first, so removing the setting below can no longer change the counters.
    // init() registers it anew for the next test.
    NotificationCenter::defaultCenter().removeObserver(this);
    UserDefaults::standardUserDefaults().removeObjectForKey(
        CommonColorsHelper::AppAppearanceDefaultsKey);
    m_controller->teardown();
    m_controller->teardown(); // safe twice
    m_controller.reset();
}

void TestAppearance::forcedAppearancePostsOncePerChange()
{
    auto &defaults = UserDefaults::standardUserDefaults();
    // The offscreen platform starts light.
    QCOMPARE(CommonColorsHelper::userInterfaceAppearance(), 0);

    // Setting 2 gives appearance 1: the two scales differ by one because the setting also has a
    // value for following the system.
    defaults.setInteger(CommonColorsHelper::AppAppearanceDefaultsKey, 2);
    QCOMPARE(CommonColorsHelper::userInterfaceAppearance(), 1);
    QVERIFY(CommonColorsHelper::isDarkAppearance());
    QCOMPARE(m_posts, 1);
    QCOMPARE(m_lastPosted, 1);
    // The application palette has to follow as well, otherwise widgets would keep drawing in light
    // colors.
    QVERIFY(CommonColorsHelper::lightnessOfColor(QApplication::palette().color(QPalette::Window))
            < 0.5);

    // Dark again: nothing changed, nothing posted.
    defaults.setInteger(CommonColorsHelper::AppAppearanceDefaultsKey, 2);
    // Asking for a check by hand must not post either: a post needs a different appearance, not
    // just a call.
    CommonColorsHelper::userInterfaceAppearanceChanged();
    QCOMPARE(m_posts, 1);

    defaults.setInteger(CommonColorsHelper::AppAppearanceDefaultsKey, 1);
    QCOMPARE(CommonColorsHelper::userInterfaceAppearance(), 0);
    QCOMPARE(m_posts, 2);
    QCOMPARE(m_lastPosted, 0);

    // Forced light to following the (light) system: no change of appearance.
    defaults.setInteger(CommonColorsHelper::AppAppearanceDefaultsKey, 0);
    QCOMPARE(CommonColorsHelper::userInterfaceAppearance(), 0);
    QCOMPARE(m_posts, 2);
}

void TestAppearance::paletteChangeAloneIsNoticed()
{
    // A dark system palette (no forced setting) is seen through the palette-change event.
    const QPalette before = QApplication::palette();
    // init() removed the setting, so the palette alone decides here. Setting it is enough; no call
    // to the helper is needed.
    QApplication::setPalette(AppearanceController::darkPalette());
    QCOMPARE(CommonColorsHelper::userInterfaceAppearance(), 1);
    QCOMPARE(m_posts, 1);
    // Forcing light wins over the dark palette.
    UserDefaults::standardUserDefaults().setInteger(CommonColorsHelper::AppAppearanceDefaultsKey,
                                                    1);
    QCOMPARE(CommonColorsHelper::userInterfaceAppearance(), 0);
    QCOMPARE(m_posts, 2);
    // The palette belongs to the whole application, and other tests count on a light start.
    QApplication::setPalette(before);
}

void TestAppearance::colorsFollowAppearance()
{
    auto &defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(CommonColorsHelper::AppAppearanceDefaultsKey, 1);
    const QColor lightBg = CommonColorsHelper::predominentBackgroundColor();
    QCOMPARE(lightBg, QColor(Qt::white));
    QCOMPARE(CommonColorsHelper::invertedPredominantBackgroundColor(), QColor(Qt::black));
    // Factor 0 is the plain background and 1 the fully inverted one. A factor of 3 is treated as
    // 1, so it also ends at black.
    QCOMPARE(CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0), lightBg);
    QCOMPARE(CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(1),
             QColor(Qt::black));
    // Out of range factors are clamped.
    QCOMPARE(CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(3),
             QColor(Qt::black));
    QVERIFY(CommonColorsHelper::lightnessOfColor(CommonColorsHelper::labelColor()) < 0.5);

    defaults.setInteger(CommonColorsHelper::AppAppearanceDefaultsKey, 2);
    const QColor darkBg = CommonColorsHelper::predominentBackgroundColor();
    // The light background is exactly white, but for dark only limits are checked, so the shade
    // may be tuned. Labels must lie on the opposite side of 0.5 from their background.
    QVERIFY(CommonColorsHelper::lightnessOfColor(darkBg) < 0.2);
    QVERIFY(CommonColorsHelper::lightnessOfColor(CommonColorsHelper::labelColor()) > 0.5);
    QVERIFY(CommonColorsHelper::lightnessOfColor(
                CommonColorsHelper::invertedPredominantBackgroundColor())
            > 0.8);
}

void TestAppearance::blendingMixesPerComponent_data()
{
    // The fraction is the weight of b: a + (b - a) * fraction for each component. In the first row
    // red goes from 200 towards 0 and green from 0 towards 200, and at 0.5 both reach 100.
    QTest::addColumn<QColor>("a");
    QTest::addColumn<qreal>("fraction");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("half") << QColor(200, 0, 100) << 0.5 << QColor(0, 200, 100)
                          << QColor(100, 100, 100);
    QTest::newRow("none") << QColor(10, 20, 30) << 0.0 << QColor(255, 255, 255)
                          << QColor(10, 20, 30);
    QTest::newRow("all") << QColor(10, 20, 30) << 1.0 << QColor(40, 50, 60) << QColor(40, 50, 60);
    // Alpha is mixed like the other components: halfway between 0 and 200 is 100.
    QTest::newRow("alpha mixes") << QColor(0, 0, 0, 0) << 0.5 << QColor(0, 0, 0, 200)
                                 << QColor(0, 0, 0, 100);
    // With one invalid color there is nothing to mix, so the other is returned unchanged and the
    // fraction of 0.3 has no effect.
    QTest::newRow("invalid side") << QColor() << 0.3 << QColor(1, 2, 3) << QColor(1, 2, 3);
    // Without the limit of 1, red would become 0 + 50 * 2 = 100 instead of 50.
    QTest::newRow("over one clamps") << QColor(0, 0, 0) << 2.0 << QColor(50, 60, 70)
                                     << QColor(50, 60, 70);
}

void TestAppearance::blendingMixesPerComponent()
{
    QFETCH(QColor, a);
    QFETCH(qreal, fraction);
    QFETCH(QColor, b);
    QFETCH(QColor, expected);
    const QColor r = CommonColorsHelper::blendedColor(a, fraction, b);
    // One step of difference is allowed per component, since rounding to whole values may go
    // either way. The message prints the color because one condition covers four comparisons.
    QVERIFY2(qAbs(r.red() - expected.red()) <= 1 && qAbs(r.green() - expected.green()) <= 1
                 && qAbs(r.blue() - expected.blue()) <= 1
                 && qAbs(r.alpha() - expected.alpha()) <= 1,
             qPrintable(r.name(QColor::HexArgb)));
}

ALR_TEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
