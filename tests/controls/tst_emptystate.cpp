/*
 * Checks the placeholder shown for empty content and the error badge laid over a host widget.
 * Placeholder tests with exact heights use a subclass that returns set measurements, so the sums
 * do not depend on fonts; the others use the real class. Height comes first, from the width, then
 * the resize, then the layout of the parts, or one call does it all inside a host rectangle. Fades
 * and resizes that need the event loop are awaited with the QTRY macros.
 */
#include "support/TestSupport.h"

#include "ControlsTestHelpers.h"

#include "controls/ErrorBadgeLayer.h"
#include "controls/PlaceholderBackgroundView.h"
#include "controls/PlaceholderView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// A placeholder whose parts measure given heights.
class MeasuredPlaceholder : public PlaceholderView
{
public:
    // Set these before asking for a height or a layout; a part left at 0 still exists but measures
    // nothing.
    double titleHeight = 0, messageHeight = 0, buttonHeight = 0, buttonWidth = 80;

protected:
    // Replaces the measuring step only, so margins, gaps and rounding stay those of the base
    // class. A part that has not been created returns an empty size, and the icon is still
    // measured by the base class.
    QSizeF fittingSizeOfPart(Part part, const QSizeF &limit) const override
    {
        switch (part) {
        case TitlePart:
            return titleLabel() ? QSizeF(limit.width(), titleHeight) : QSizeF();
        case MessagePart:
            return messageLabel() ? QSizeF(limit.width(), messageHeight) : QSizeF();
        case ButtonPart:
            return button() ? QSizeF(buttonWidth, buttonHeight) : QSizeF();
        case IconPart:
            return PlaceholderView::fittingSizeOfPart(part, limit);
        }
        return QSizeF();
    }
};

} // namespace

class TestEmptyState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requiredHeightExamples()
    {
        MeasuredPlaceholder plate;
        plate.setHasBackground(true);
        plate.setTitle(QStringLiteral("No persons"));
        plate.titleHeight = 31;
        // The 64 are the plate's margins, 32 above and 32 below.
        QCOMPARE(plate.requiredHeightForWidth(450), 31 + 64);

        MeasuredPlaceholder full;
        full.setIcon(ControlsTestHelpers::maskImage(QSize(64, 64)));
        full.setTitle(QStringLiteral("No persons"));
        full.setMessage(QStringLiteral("Add a person to begin."));
        full.setButtonTitle(QStringLiteral("Add Person"));
        full.titleHeight = 31.2;
        full.messageHeight = 15.6;
        full.buttonHeight = 21;
        // In order: icon 64 plus a gap of 12, title 31.2 rounded up to 32, gap 8, message 15.6
        // rounded up to 16, gap 24, button raised from 21 to 24, and two margins of 12. The total
        // is 204.
        QCOMPARE(full.requiredHeightForWidth(450), 76 + 32 + 8 + 16 + 24 + 24 + 24);
        // Without the icon its 76 points go.
        full.setIcon(QImage());
        QVERIFY(!full.iconView());
        QCOMPARE(full.requiredHeightForWidth(450), 32 + 8 + 16 + 24 + 24 + 24);
    }

    void layoutStacksThePartsFromTheTop()
    {
        MeasuredPlaceholder view;
        view.setIcon(ControlsTestHelpers::maskImage(QSize(64, 64)));
        view.setTitle(QStringLiteral("No persons"));
        view.setMessage(QStringLiteral("Add a person to begin."));
        view.setButtonTitle(QStringLiteral("Add Person"));
        view.titleHeight = 31.2;
        view.messageHeight = 15.6;
        view.buttonHeight = 21;
        view.resize(300, view.requiredHeightForWidth(300));
        // Called directly, so the geometry can be read without showing the view.
        view.layoutParts();
        QCOMPARE(view.iconView()->geometry(), QRect(16, 12, 268, 64));
        QCOMPARE(view.titleLabel()->geometry(), QRect(16, 88, 268, 32));
        // Positions add up the unrounded heights: 88 + 31.2 + 8 = 127.2 gives 127, not the 128
        // that the rounded title height would suggest.
        QCOMPARE(view.messageLabel()->geometry(), QRect(16, 127, 268, 16));
        // The top is 127.2 + 15.6 + 24 = 166.8, cut to 166. The width is the measured 80 plus 16,
        // centred on 150.
        QCOMPARE(view.button()->geometry(), QRect(150 - 48, 142 + 24, 96, 24));
    }

    // The rows fit a width of the usable width less 64, capped at 450: 165 gives 101, and 1000
    // would give 936 but stops at 450. At 164 only 100 would be left, and the view hides.
    void placementInTheHostArea_data()
    {
        QTest::addColumn<int>("usableWidth");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("width");
        QTest::newRow("164 hides") << 164 << false << 0;
        QTest::newRow("165 shows 101") << 165 << true << 101;
        QTest::newRow("1000 gives 450") << 1000 << true << 450;
    }
    void placementInTheHostArea()
    {
        QFETCH(int, usableWidth);
        QFETCH(bool, visible);
        QFETCH(int, width);
        QWidget host;
        host.resize(1200, 800);
        auto *view = new MeasuredPlaceholder;
        view->setParent(&host);
        view->setTitle(QStringLiteral("No persons"));
        view->titleHeight = 40;
        // The host must be on screen first, because isVisible() is false for any child of a hidden
        // parent. The side insets use up the extra 30 of width, and the top inset leaves 580 of
        // the 600 in height.
        host.show();
        // Insets of 10 on the left and 20 on the top.
        view->setFrameAndLayoutInRect(QRect(0, 0, usableWidth + 30, 600), QMargins(10, 20, 20, 0));
        QCOMPARE(view->isVisible(), visible);
        if (!visible)
            return;
        QCOMPARE(view->width(), width);
        const int H = view->requiredHeightForWidth(width);
        QCOMPARE(view->height(), H);
        const double midX = 10 + usableWidth / 2.0;
        // width / 2 is an integer division: for 165 the middle is 92.5, and 92.5 - 50 = 42.5
        // rounds to 43.
        QCOMPARE(view->x(), int(std::round(midX - width / 2)));
        // 5 % of the free height above the centre.
        const int F = 580 - H;
        // With H = 64, for example, F is 516 and y = 20 + 290 - 32 - 25.8 = 252.2, so 252. The
        // shift upwards shrinks as the content grows.
        QCOMPARE(view->y(), int(std::round(20 + 290.0 - H / 2 - 0.05 * F)));
    }

    void buttonFiresOnceOrAgain_data()
    {
        QTest::addColumn<bool>("disables");
        QTest::addColumn<int>("calls");
        QTest::newRow("disabled after firing") << true << 1;
        QTest::newRow("can fire again") << false << 2;
    }
    void buttonFiresOnceOrAgain()
    {
        QFETCH(bool, disables);
        QFETCH(int, calls);
        PlaceholderView view;
        int fired = 0;
        view.setButtonTitle(QStringLiteral("Add"));
        view.setButtonAction([&](QWidget *) { ++fired; });
        view.setDisablesButtonOnceActionHasFired(disables);
        view.resize(300, 200);
        view.show();
        QTest::mouseClick(view.button(), Qt::LeftButton);
        // In the first row the button has been disabled by the first click, and Qt drops mouse
        // input to a disabled widget, so the count stays at 1.
        QTest::mouseClick(view.button(), Qt::LeftButton);
        QCOMPARE(fired, calls);
        QCOMPARE(view.button()->isEnabled(), !disables);
    }

    void emptyButtonTitleKeepsButtonWhileActionIsSet()
    {
        PlaceholderView view;
        view.setButtonTitle(QStringLiteral("Add"));
        view.setButtonAction([](QWidget *) {});
        // The button exists as long as it has a title or an action, so it goes only when the
        // second of the two is cleared, in whichever order. The title label depends on its text
        // alone.
        view.setButtonTitle(QString());
        QVERIFY(view.button());
        view.setButtonAction(nullptr);
        QVERIFY(!view.button());
        view.setTitle(QStringLiteral("T"));
        QCOMPARE(view.title(), QStringLiteral("T"));
        view.setTitle(QString());
        QVERIFY(!view.titleLabel());
        QVERIFY(view.title().isNull());
    }

    void orderInDurations()
    {
        PlaceholderView view;
        view.setIcon(ControlsTestHelpers::maskImage());
        view.setTitle(QStringLiteral("T"));
        view.setMessage(QStringLiteral("M"));
        view.setButtonTitle(QStringLiteral("B"));
        // The size check comes first, as the loop indexes both lists by the length of the first.
        // The tolerance is there because sums such as 2.5 + 0.8 are not exact in binary.
        auto near = [](const QList<double> &a, const QList<double> &b) {
            if (a.size() != b.size())
                return false;
            for (int i = 0; i < a.size(); ++i)
                if (qAbs(a[i] - b[i]) > 1e-9)
                    return false;
            return true;
        };
        // One increasing value for each part, from icon to button, with steps of 1.0, 0.8 and 1.5.
        QVERIFY(near(view.orderInDurations(), {1.5, 2.5, 3.3, 4.8}));
        view.setHasBackground(true);
        QCOMPARE(view.leftRightMargin(), 48);
        QCOMPARE(view.topBottomMargin(), 32);
        // The background goes first with 1.25 and moves the other parts back by 0.75, so the icon
        // goes from 1.5 to 2.25 while the steps between the parts stay the same.
        QVERIFY(near(view.orderInDurations(), {1.25, 2.25, 3.25, 4.05, 5.55}));
        view.addOrderInAnimation();
        // Starting the animation must set the opacity to 0 at once, or the plate would flash at
        // full strength before fading in.
        QCOMPARE(view.backgroundView()->fadeOpacity(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(view.backgroundView()->fadeOpacity(), 1.0, 2500);
    }

    // Writes one picture for each appearance and compares it with nothing; only a host that never
    // gets exposed makes it fail.
    void screenshotOfEmptyState_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshotOfEmptyState()
    {
        QFETCH(bool, dark);
        // Must come before the palette is built, because the window colour is computed once from
        // the current appearance and then stays fixed in the palette.
        ControlsTestHelpers::setDarkAppearance(dark);
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(
            QPalette::Window,
            CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.06));
        host.setPalette(palette);
        host.resize(900, 420);
        auto *plain = new PlaceholderView(&host);
        plain->setIcon(TQDrawing_ImagesHelper::imageConfiguredAsTemplate(
            ControlsTestHelpers::maskImage(QSize(64, 64)), true));
        plain->setTitle(QStringLiteral("No Persons"));
        plain->setMessage(
            QStringLiteral("This tree has no persons yet. Add the first one to begin."));
        plain->setButtonTitle(QStringLiteral("Add Person"));
        plain->setFrameAndLayoutInRect(QRect(0, 0, 450, 420));
        auto *plate = new PlaceholderView(&host);
        plate->setHasBackground(true);
        plate->setTitle(QStringLiteral("No Sources"));
        plate->setMessage(QStringLiteral("Sources you cite appear here."));
        plate->setFrameAndLayoutInRect(QRect(450, 0, 450, 420));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        TestSupport::grabToPng(&host, dark ? QStringLiteral("emptystate_dark")
                                           : QStringLiteral("emptystate_light"));
        ControlsTestHelpers::setDarkAppearance(false);
    }

    void errorBadgePlateGeometry()
    {
        QWidget host;
        host.resize(1000, 800);
        // The badge becomes a child of the host and covers it, so it is deleted together with the
        // host.
        ErrorBadgeLayer *badge = ErrorBadgeLayer::showErrorBadgeWithString(
            QStringLiteral("The chart could not be created."), &host, 0, 0, 0, 0);
        QCOMPARE(badge->parentWidget(), &host);
        QCOMPARE(badge->geometry(), host.rect());
        const QRectF plate = badge->plateRect();
        const double h = badge->textRect().height();
        // The plate is the 500-wide text column plus 25 on either side; its height is the text
        // plus 125 above and 25 below.
        QCOMPARE(plate.size(), QSizeF(550, h + 150));
        QCOMPARE(plate.center(), QPointF(500, 400));
        // Both inner rectangles are relative to the plate, not to the host. The icon is centred,
        // (550 - 300) / 2 = 125, and ends at 115, which leaves 10 above the text.
        QCOMPARE(badge->textRect(), QRectF(25, 125, 500, h));
        QCOMPARE(badge->iconRect(), QRectF(125, 15, 300, 100));
        QCOMPARE(badge->iconName(), QStringLiteral("LargeWarningSign"));
        // Asymmetric insets move the plate: top 100 puts its centre 50 lower.
        badge->updateInsets(100, 0, 0, 0);
        // The free area is 700 high below the inset, so its centre lies at 100 + 350 = 450.
        QCOMPARE(badge->plateRect().center(), QPointF(500, 450));
        // A long message wraps within 500 points and makes the plate taller.
        ErrorBadgeLayer *longer = ErrorBadgeLayer::showErrorBadgeWithString(
            QStringLiteral("word ").repeated(80), &host, 0, 0, 0, 0);
        QVERIFY(longer->textRect().height() > 2 * h);
        QCOMPARE(longer->plateRect().height(), longer->textRect().height() + 150);
        // The badge follows the host's size.
        host.resize(600, 500);
        // Qt holds back the resize event of a hidden widget until it is shown, so the badge may
        // only follow the new size after this call.
        host.show();
        QTRY_COMPARE(badge->geometry(), QRect(0, 0, 600, 500));
        QTRY_COMPARE_WITH_TIMEOUT(badge->popUpOpacity(), 1.0, 2500);
        // Read once the opacity has reached 1, so the scale must have settled by then too.
        QCOMPARE(badge->popUpScale(), 1.0);
    }

    void errorBadgeColours()
    {
        QWidget host;
        host.resize(600, 400);
        ErrorBadgeLayer *plain =
            ErrorBadgeLayer::showErrorBadgeWithString(QStringLiteral("x"), &host, 0, 0, 0, 0);
        QCOMPARE(plain->effectiveColor(), CommonColorsHelper::invertedPredominantBackgroundColor());
        ControlsTestHelpers::setDarkAppearance(true);
        // The same badge is asked again after the switch, so the default colour has to follow the
        // appearance and must not be kept from creation.
        QCOMPARE(plain->effectiveColor(), CommonColorsHelper::invertedPredominantBackgroundColor());
        ControlsTestHelpers::setDarkAppearance(false);
        ErrorBadgeLayer *red = ErrorBadgeLayer::showErrorBadgeWithString(
            QStringLiteral("x"), QColor(255, 0, 0), &host, 0, 0, 0, 0);
        // The icon checks apply only if an image could be loaded; a null image has no pixels to
        // look at.
        if (!red->iconImage().isNull()) {
            const QImage icon = red->iconImage().convertToFormat(QImage::Format_ARGB32);
            bool allRed = true;
            for (int y = 0; y < icon.height(); y += 4)
                for (int x = 0; x < icon.width(); x += 4) {
                    const QColor c = icon.pixelColor(x, y);
                    // Only nearly opaque pixels count, since soft edges can hold rounded colour
                    // values. Every fourth pixel in both directions is enough to notice an icon
                    // that was not tinted.
                    if (c.alpha() > 200 && (c.green() > 10 || c.red() < 240))
                        allRed = false;
                }
            QVERIFY(allRed);
        }
    }
};

ALR_TEST_MAIN(TestEmptyState)
#include "tst_emptystate.moc"
