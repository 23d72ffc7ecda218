/*
 * Drives the button bar controls with hand-built mouse, enter and leave events and checks their
 * widths, rectangles, colours and callback counts through getters. The press, drag and release
 * helpers go through one sender that delivers at once, so a test can assert on the next line. One
 * delegate class answers both kinds of menu request and counts them, while a recorder, set up
 * before the first press, lists the menus shown. Expected text sizes are measured at run time, so
 * the numbers hold for whatever font is installed.
 */
#include "support/TestSupport.h"

#include "ControlsTestHelpers.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarImage.h"
#include "controls/ButtonBarLongPressButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ButtonBarTextWithSubtitle.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace {

// sendEvent calls the widget directly and does no hit testing, so a position outside the widget
// still reaches it, as it would during a real drag that began inside.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    // Qt reports a move with NoButton as the causing button; the buttons still held travel in the
    // separate buttons argument.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void press(QWidget *w, const QPoint &p)
{
    sendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
}
void drag(QWidget *w, const QPoint &p)
{
    sendMouse(w, QEvent::MouseMove, p, Qt::LeftButton);
}
// The buttons argument is the state after the event, so a release of the only held button passes
// NoButton.
void release(QWidget *w, const QPoint &p)
{
    sendMouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

// Stands in for both delegate roles, so asked is one total over both kinds of request. The menu is
// made without a parent and no pointer to it is kept here.
class MenuDelegate : public ButtonBarPopUpButtonDelegateProtocol,
                     public ButtonBarLongPressButtonMenuDelegate
{
public:
    bool returnMenu = true;
    int asked = 0;
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *) override { return make(); }
    QMenu *longPressButtonRequestsPopUpMenu(ButtonBarLongPressButton *) override { return make(); }

private:
    QMenu *make()
    {
        // Counted before the refusal check, so a request answered with null still shows up in
        // asked.
        ++asked;
        if (!returnMenu)
            return nullptr;
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Ann"));
        menu->addAction(QStringLiteral("Bob"));
        return menu;
    }
};

} // namespace

class TestButtonBarButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requiredWidthAndGeometry()
    {
        const QImage icon = ControlsTestHelpers::maskImage(QSize(32, 32));
        ButtonBarButton iconOnly(icon, QString(), QString(), {});
        QCOMPARE(iconOnly.requiredWidth().value(), 4 + 16);
        // The square icon is limited by the shorter side, 22, and the 2 points left over across
        // are split evenly: x = 2 + 6 + 1 = 9 and y = 2 + 6 = 8.
        iconOnly.resize(40, 40);
        // Area between the insets (2, 2, 36, 34), less 6 on every side: 24 by 22.
        QCOMPARE(iconOnly.imageRect(), QRectF(9, 8, 22, 22));

        ButtonBarButton captionOnly(QImage(), QStringLiteral("Print"), QString(), {});
        const double w = QFontMetricsF(captionOnly.labelFont()).horizontalAdvance("Print");
        // The added 1 makes the truncation round a fractional text width up, so the caption is not
        // cut: 30.4 gives int(35.4) = 35 where 34.4 is needed.
        QCOMPARE(captionOnly.requiredWidth().value(), int(4 + w + 1));
        captionOnly.resize(60, 40);
        const int lh = int(QFontMetricsF(captionOnly.labelFont()).height());
        // lh is an int, so the halving drops a remainder: a line height of 15 puts the top at 20 -
        // 7 = 13. The width is 60 less 2 on either side.
        QCOMPARE(captionOnly.labelRect(), QRectF(2, 20 - lh / 2, 56, lh));
        QVERIFY(captionOnly.imageRect().isNull());

        ButtonBarButton both(icon, QStringLiteral("A very long caption"), QString(), {});
        both.resize(80, 50);
        // QRectF::bottom() is y plus height, without the minus one of QRect, so the caption ends
        // exactly 4 above the lower edge. The icon must then end at least 6 above the caption.
        QCOMPARE(both.labelRect().bottom(), 50.0 - 4);
        QVERIFY(both.imageRect().bottom() <= both.labelRect().top() - 6);
    }

    void alphaFollowsStateAndWindow()
    {
        ButtonBarButton button(ControlsTestHelpers::maskImage(), "Go", QString(), {});
        button.resize(40, 40);
        QCOMPARE(button.contentAlpha(), 0.6); // not in a main window
        button.setEnabled(false);
        // Disabling multiplies the alpha instead of replacing it: 0.6 * 0.35 = 0.21.
        QVERIFY(qAbs(button.contentAlpha() - 0.21) < 1e-9);
        button.setBackgroundColor(QColor(0, 0, 255));
        // The background keeps 0.6 although the button is still disabled, so the disabled factor
        // touches the content only. The tolerance is wide because QColor stores alpha as an
        // integer.
        QVERIFY(qAbs(button.currentBackgroundFillColor().alphaF() - 0.6) < 1e-3);

        QWidget window;
        auto *inWindow =
            new ButtonBarButton(ControlsTestHelpers::maskImage(), "Go", QString(), {}, &window);
        inWindow->resize(40, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        // Activation arrives through the event loop; read before it, the alpha could still be that
        // of an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(inWindow->contentAlpha(), 1.0);
        press(inWindow, QPoint(5, 5));
        QCOMPARE(inWindow->contentAlpha(), 0.7);
        release(inWindow, QPoint(5, 5));
    }

    void hoverHighlightGrowsAndDarkensWhenPressed()
    {
        ButtonBarButton button(ControlsTestHelpers::maskImage(), QString(), QString(), {});
        button.resize(40, 40);
        button.setHighlightsOnHover(true);
        // An invalid colour means that there is no fill at all, which differs from a fill with
        // alpha 0.
        QVERIFY(!button.currentBackgroundFillColor().isValid());
        // The real pointer is not over this unshown widget, so the enter event is built by hand,
        // and so is the leave event further down.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
        QVERIFY(button.hoverMouseIsInside());
        QCOMPARE(button.currentBackgroundRect(), button.imageRect().adjusted(-4, -4, 4, 4));
        QVERIFY(qAbs(button.currentBackgroundFillColor().alphaF() - 0.1) < 1e-3);
        press(&button, QPoint(5, 5));
        QVERIFY(qAbs(button.currentBackgroundFillColor().alphaF() - 0.2) < 1e-3);
        release(&button, QPoint(5, 5));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QVERIFY(!button.currentBackgroundFillColor().isValid());
    }

    void badgeIsARedPillAtTheIconsTopRight()
    {
        ButtonBarButton button(ControlsTestHelpers::maskImage(QSize(32, 32)), "Tasks", QString(),
                               {});
        // The icon is centred, not enlarged: x = (60 - 32) / 2 = 14 and y = 4 + (37 - 32) / 2 =
        // 6.5. The pill shares its right edge, 46, and its top, 6.5.
        button.resize(60, 60);
        QVERIFY(button.badgeRect().isNull());
        button.setBadgeString(QStringLiteral("12"));
        const QRectF pill = button.badgeRect();
        const double tw = QFontMetricsF(TQDrawing_FontHelper::systemFontOfSize(10, QFont::Bold))
                              .horizontalAdvance("12");
        // The icon fitted into (0, 4, 60, 37) is 32 by 32 at (14, 6.5).
        QCOMPARE(pill.height(), 16.0);
        QCOMPARE(pill.width(), tw + 10);
        QCOMPARE(pill.right(), 14.0 + 32);
        QCOMPARE(pill.top(), 4 + (37 - 32) / 2.0);
        // The pill is drawn in red.
        const QImage img = button.grab().toImage();
        // Sampled near the left end at half height, to hit the fill and not the digits; the limits
        // leave room for a red that is not pure.
        const QColor c = img.pixelColor(int(pill.left() + 3), int(pill.center().y()));
        QVERIFY2(c.red() > 200 && c.green() < 60, qPrintable(c.name()));
    }

    void glowPulsesAndStopsWhenLeavingTheWindow()
    {
        // The four samples fit 0.625 + 0.375 * cos(7t): 1 at the start, 0.25 after half a period
        // at pi / 7, 1 again at 2 pi / 7, and the mean 0.625 at a quarter period.
        QCOMPARE(ButtonBarButton::glowAlphaFactor(0), 1.0);
        QVERIFY(qAbs(ButtonBarButton::glowAlphaFactor(M_PI / 7) - 0.25) < 1e-6);
        QVERIFY(qAbs(ButtonBarButton::glowAlphaFactor(2 * M_PI / 7) - 1.0) < 1e-6);
        QVERIFY(qAbs(ButtonBarButton::glowAlphaFactor(M_PI / 14) - 0.625) < 1e-6);

        QWidget window;
        auto *button =
            new ButtonBarButton(ControlsTestHelpers::maskImage(), "Go", QString(), {}, &window);
        button->resize(40, 40);
        window.show();
        button->setGlows(true);
        // Turning the glow on twice must leave a single timer, or the second one would go on
        // running beside the first.
        button->setGlows(true);
        QCOMPARE(button->findChildren<QTimer *>().size(), 1);
        QCOMPARE(button->findChild<QTimer *>()->interval(), 50);
        QVERIFY(button->glows());
        // Taking the button out of its window must end the glow. It also ends the window's
        // ownership, hence the delete below.
        button->setParent(nullptr);
        QVERIFY(!button->glows());
        delete button;
    }

    void contentColourOutsideAndInsideABar()
    {
        ControlsTestHelpers::TintedWindow window(QColor(255, 0, 0));
        auto *loose =
            new ButtonBarButton(ControlsTestHelpers::maskImage(), "Go", QString(), {}, &window);
        // Outside a bar the window's tint is ignored and the content is black.
        QCOMPARE(loose->tintedColorForContent(), QColor(Qt::black));
        auto *barPointer = new ButtonBar(QRect(0, 0, 200, 40), &window);
        ButtonBar &bar = *barPointer;
        auto *inBar = new ButtonBarButton(ControlsTestHelpers::maskImage(), "Go", QString(), {});
        bar.addView(inBar, true, ButtonBar::Left);
        // Comparing rgb() leaves alpha out, so only the hue taken from the window's tint is
        // tested.
        QCOMPARE(inBar->tintedColorForContent().rgb(), QColor(255, 0, 0).rgb());
        // Set after the button was added, so the factor must reach buttons already in the bar: 255
        // * 0.5 = 127.5, rounded to 128.
        bar.setTintColorFactorForContent(0.5);
        QCOMPARE(inBar->tintedColorForContent().red(), 128);
        QCOMPARE(inBar->tintedColorForContent().green(), 0);
        window.setTint(QColor());
        QCOMPARE(inBar->tintedColorForContent(), QColor(Qt::black));
    }

    void clickDragOutAndBackIn()
    {
        // Declared before the button so that they outlive the lambda that captures them by
        // reference.
        int calls = 0;
        QWidget *sender = nullptr;
        ButtonBarButton button(QImage(), "Go", QString(), [&](QWidget *s) {
            ++calls;
            sender = s;
        });
        button.resize(40, 40);
        press(&button, QPoint(10, 10));
        // x = 80 lies beyond the 40-wide button. Leaving only suspends the press: a release out
        // there performs nothing, while coming back before the release counts as one click.
        drag(&button, QPoint(80, 10));
        QVERIFY(!button.mouseIsDownAndInside());
        release(&button, QPoint(80, 10));
        QCOMPARE(calls, 0);
        press(&button, QPoint(10, 10));
        drag(&button, QPoint(80, 10));
        drag(&button, QPoint(20, 10));
        release(&button, QPoint(20, 10));
        QCOMPARE(calls, 1);
        QCOMPARE(sender, &button);
        // A disabled button sends nothing.
        button.setEnabled(false);
        press(&button, QPoint(10, 10));
        release(&button, QPoint(10, 10));
        QCOMPARE(calls, 1);
    }

    void popUpButtonMenus()
    {
        MenuDelegate delegate;
        int calls = 0;
        ButtonBarPopUpButton button(ControlsTestHelpers::maskImage(QSize(20, 20)), "Options",
                                    QString(), [&](QWidget *) { ++calls; });
        // The 20-wide image comes back 36 wide, so the constructor has added 16 to it.
        QCOMPARE(button.maskImage().width(), 36);
        button.resize(40, 40);
        ControlsTestHelpers::MenuRecorder recorder;
        // No delegate menu and no menu of its own: only the press highlight.
        press(&button, QPoint(5, 5));
        QVERIFY(recorder.shown.isEmpty());
        QVERIFY(!button.mouseIsDown());
        button.setDelegate(&delegate);
        delegate.returnMenu = false;
        // The press alone asks the delegate. A null answer is counted but shows nothing, which is
        // why asked stands at 2 once a menu has really appeared.
        press(&button, QPoint(5, 5));
        QCOMPARE(delegate.asked, 1);
        QVERIFY(recorder.shown.isEmpty());
        delegate.returnMenu = true;
        press(&button, QPoint(5, 5));
        QCOMPARE(recorder.shown.size(), 1);
        QCOMPARE(recorder.shown[0].titles, (QStringList{"Ann", "Bob"}));
        QCOMPARE(recorder.shown[0].view, &button);
        // The action passed to the constructor stays uncalled, since the press was already spent
        // on the menu.
        release(&button, QPoint(5, 5));
        QCOMPARE(calls, 0);
        // Disabled: no menu.
        button.setEnabled(false);
        press(&button, QPoint(5, 5));
        QCOMPARE(recorder.shown.size(), 1);
        QCOMPARE(delegate.asked, 2);
        // The fallback menu when the delegate has none.
        button.setEnabled(true);
        delegate.returnMenu = false;
        QMenu own;
        own.addAction(QStringLiteral("Own"));
        button.setMenu(&own);
        press(&button, QPoint(5, 5));
        QCOMPARE(recorder.shown.size(), 2);
        QCOMPARE(recorder.shown[1].titles, QStringList{"Own"});
    }

    // The holds of 100 and 400 ms lie on either side of the long-press delay. In each row menus
    // and actions add up to 1: a press ends either in a menu or in a click.
    void longPress_data()
    {
        QTest::addColumn<bool>("withDelegate");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("dragOut");
        QTest::addColumn<int>("menus");
        QTest::addColumn<int>("actions");
        QTest::newRow("short click") << true << 100 << false << 0 << 1;
        QTest::newRow("held") << true << 400 << false << 1 << 0;
        QTest::newRow("dragged out, held, back in") << true << 400 << true << 0 << 1;
        QTest::newRow("no delegate") << false << 400 << false << 0 << 1;
    }
    void longPress()
    {
        QFETCH(bool, withDelegate);
        QFETCH(int, holdMs);
        QFETCH(bool, dragOut);
        QFETCH(int, menus);
        QFETCH(int, actions);
        MenuDelegate delegate;
        int calls = 0;
        ButtonBarLongPressButton button(QImage(), "Back", QString(), [&](QWidget *) { ++calls; });
        button.resize(40, 40);
        if (withDelegate)
            button.setLongPressButtonDelegate(&delegate);
        ControlsTestHelpers::MenuRecorder recorder;
        press(&button, QPoint(10, 10));
        // The wait for a long press starts only if there is a delegate to ask; without one even a
        // long hold stays a plain click.
        QCOMPARE(button.hasPendingLongPress(), withDelegate);
        // Leaving before the delay is over gives up the menu for good, but the release back inside
        // still performs the action.
        if (dragOut)
            drag(&button, QPoint(90, 10));
        // qWait keeps the event loop running, which the long-press delay needs in order to elapse.
        QTest::qWait(holdMs);
        QCOMPARE(recorder.shown.size(), menus);
        // Releasing over the button after a menu performs nothing.
        release(&button, QPoint(10, 10));
        QCOMPARE(calls, actions);
        QVERIFY(!button.mouseIsDown());
    }

    void barImageAndCaptionGeometry()
    {
        ButtonBarImage image(ControlsTestHelpers::maskImage(QSize(22, 16)));
        image.resize(30, 20);
        // The result shows the order to be top, left, bottom, right: x = 4 and y = 2. What remains
        // is 30 - 8 = 22 by 20 - 4 = 16, the image's own size. The required width leaves the
        // insets out.
        image.setBoundsFrameInsets({2, 4, 2, 4});
        QCOMPARE(image.imageLayerFrame(), QRectF(4, 2, 22, 16));
        QCOMPARE(image.requiredWidth().value(), 22);

        ButtonBarTextWithSubtitle caption;
        caption.setText(QStringLiteral("Ann Miller"));
        caption.setSubtitle(QStringLiteral("1902"));
        // Here the fraction is dropped, unlike the button's caption, which rounds up: 61.7 gives
        // 61.
        const int tw = int(QFontMetricsF(caption.font()).horizontalAdvance("Ann Miller"));
        QCOMPARE(caption.requiredWidth().value(), tw);
        caption.resize(100, 40);
        QVERIFY(caption.textRect().top() < caption.subtitleRect().top());
    }
};

ALR_TEST_MAIN(TestButtonBarButton)
#include "tst_buttonbarbutton.moc"
