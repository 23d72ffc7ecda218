/*
 * Tests the placeholder box of a form: its outline and text, its click action, its menu button on
 * hover and its dimming in an inactive window. A Box fixture puts one description into a form,
 * gives the view the height it asks for and shows it. The tests then drive the control with
 * synthetic events or by changing the active window. Opacity is read right after a hover, which
 * relies on animation being off, but is polled for after a change of window.
 */
#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPersonPlaceholderBoxControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "freeform/FreeformControlsPersonPlaceholderBoxControl.h"
#include "freeform/FreeformControlsView.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"
#include "support/TestSupport.h"

#include <QMenu>
#include <QTest>

namespace {

using Description = FreeformControlsPersonPlaceholderBoxControlDescription;

qreal opacityOf(QWidget *view)
{
    return ViewAnimator::alpha(view);
}

// One placeholder box in a shown form.
struct Box
{
    // Declared before the host so that the description and the form outlive the view, which the
    // host deletes as its child.
    std::shared_ptr<Description> description = std::make_shared<Description>(QStringLiteral("box"));
    std::shared_ptr<FreeformControlsDescription> form = std::make_shared<FreeformControlsDescription>();
    QWidget host;
    FreeformControlsView *view = nullptr;

    explicit Box(const QString &text, bool withMenu = false)
    {
        description->setPlaceholder(text);
        if (withMenu)
            description->setMenuItemsProvider([] {
                return FreeformControlsMenuItems{
                    std::make_shared<FreeformControlsMenuItem>(QStringLiteral("Add Father"))};
            });
        auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("S"));
        section->addControlDescription(description);
        form->addSection(section);
        view = new FreeformControlsView(QRect(0, 0, 200, 10), form, &host);
        const int h = view->requiredHeightForWidth(200);
        view->setNewFrame(QRect(0, 0, 200, h), false);
        host.resize(300, h + 40);
        host.show();
        QTest::qWaitForWindowExposed(&host);
        host.activateWindow();
    }
    ~Box() { view->teardown(); }
    FreeformControlsPersonPlaceholderBoxControl *control() const
    {
        return qobject_cast<FreeformControlsPersonPlaceholderBoxControl *>(
            view->findControlForIdentifier(QStringLiteral("box")));
    }
};

} // namespace

class TestFreeformPersonPlaceholderBox : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void withoutTextOnlyTheOutlineShows()
    {
        // The braces are needed: with parentheses, Box box(QString()) would declare a function
        // instead of building a box.
        Box box{QString()};
        auto *control = box.control();
        QVERIFY(control);
        QVERIFY(control->placeholderLabel()->isHidden());
        QVERIFY(!control->backgroundView()->geometry().isEmpty());
        QCOMPARE(control->height(), 40);
        QCOMPARE(control->preferredWidth(), 200);
        box.description->setRole(2);
        QCOMPARE(control->preferredWidth(), 190);
    }

    void aLongTextWrapsAndIsCutAtTheInnerHeight()
    {
        Box box(QStringLiteral("Add a father to this person, or choose one of the persons already "
                               "in the family tree as the father"));
        auto *control = box.control();
        QVERIFY(control->placeholderLabel()->isVisible());
        QVERIFY(control->placeholderLabel()->wordWrap());
        // The text area is inset by 8 at the sides and by 5 above and below, so a content
        // rectangle of 200 by 40 leaves 184 by 30. The label must fill that width but may be
        // lower.
        const QRect inner = control->contentRect().adjusted(8, 5, -8, -5);
        QVERIFY(control->placeholderLabel()->height() <= inner.height());
        QCOMPARE(control->placeholderLabel()->width(), inner.width());
        QVERIFY(!TestSupport::grabToPng(&box.host, QStringLiteral("freeform-placeholder-box")).isEmpty());
    }

    void aClickPerformsTheAction()
    {
        Box box(QStringLiteral("Add Child"));
        int performed = 0;
        box.description->setAction([&](Description *d) {
            // A failing QCOMPARE returns from the lambda alone; the counter then stays at 0 and
            // the check after the click fails as well.
            QCOMPARE(d, box.description.get());
            ++performed;
        });
        QTest::mouseClick(box.control(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(performed, 1);
        // A press that ends outside does nothing.
        QTest::mousePress(box.control(), Qt::LeftButton, {}, QPoint(20, 20));
        // The form is 200 wide, so x 400 lies outside the control.
        QTest::mouseRelease(box.control(), Qt::LeftButton, {}, QPoint(400, 20));
        QCOMPARE(performed, 1);
    }

    void theMenuButtonOnlyOnHoverAndOnlyWithItems()
    {
        Box plain(QStringLiteral("Add Child"));
        // Without a menu provider there is no button at all, not merely a transparent one.
        QVERIFY(!plain.control()->menuOptionsButton());
        Box box(QStringLiteral("Add Father"), true);
        auto *control = box.control();
        QVERIFY(control->menuOptionsButton());
        // The pointer may rest where the window opened: it leaves first.
        QEvent away(QEvent::Leave);
        QApplication::sendEvent(control, &away);
        QVERIFY(!control->mouseIsInside());
        QCOMPARE(opacityOf(control->menuOptionsButton()), 0.0);
        QEnterEvent enter(QPointF(30, 20), QPointF(30, 20), QPointF(30, 20));
        QApplication::sendEvent(control, &enter);
        QVERIFY(control->mouseIsInside());
        QCOMPARE(opacityOf(control->menuOptionsButton()), 1.0);
        // 16 is twice the side inset of 8. With a content width of 200 and a scaling of 1 the
        // label must be narrower than 164, so it has to give up more than the scaled 20.
        QVERIFY(control->placeholderLabel()->width()
                < control->contentRect().width() - 16 - int(20 * control->sizeModeScaling()));
        QApplication::sendEvent(control, &away);
        QVERIFY(!control->mouseIsInside());
        QCOMPARE(opacityOf(control->menuOptionsButton()), 0.0);
        // The caller owns the menu here; declared last, it is deleted before the box it was made
        // for.
        std::unique_ptr<QMenu> menu(control->menuForMenuOptionsButton(control->menuOptionsButton()));
        QVERIFY(menu);
    }

    void anInactiveWindowDimsTheBox()
    {
        Box box(QStringLiteral("Add Mother"));
        auto *control = box.control();
        QApplication::setActiveWindow(control->window());
        // Window activation is delivered through the event loop, so the opacity is polled for
        // until it matches or the time runs out.
        QTRY_COMPARE(opacityOf(control->backgroundView()), 1.0);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QTRY_COMPARE(opacityOf(control->backgroundView()), 0.7);
        QApplication::setActiveWindow(control->window());
        QTRY_COMPARE(opacityOf(control->backgroundView()), 1.0);
    }
};

ALR_TEST_MAIN(TestFreeformPersonPlaceholderBox)
#include "tst_freeformpersonplaceholderbox.moc"
