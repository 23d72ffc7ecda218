/*
 * Tests small controls: a slider with a number field and tick labels, a slider that reports the
 * start and end of a drag, a button with a pop-up menu, a combo box with notifications, a view
 * that passes the focus on, and a help button with a popover. Each test builds its own widgets,
 * sends input or calls slots, and counts the callbacks. Several expected values are geometry that
 * follows from the size given to a control before it enters its parent.
 */
#include "support/TestSupport.h"

#include "ControlsTestHelpers.h"

#include "controls/ImagePopUpButton.h"
#include "controls/InlineHelpWidget.h"
#include "controls/InlineHelpWidgetBaseButton.h"
#include "controls/KeyViewRedirectView.h"
#include "controls/NSBeginEndSlider.h"
#include "controls/NotifyingNSComboBox.h"
#include "controls/NumericSlider.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// setText alone does not emit textEdited, which Qt reserves for changes by the user, so the signal
// is emitted by hand.
void typeIntoField(QLineEdit *field, const QString &text)
{
    field->setText(text);
    Q_EMIT field->textEdited(text); // one change, as when the text is pasted
}

class ComboRecorder : public NotifyingNSComboBoxDelegate
{
public:
    int focus = 0, text = 0;
    void comboBoxDidBecomeFirstResponder(NotifyingNSComboBox *) override { ++focus; }
    void comboBoxControlTextDidChange(NotifyingNSComboBox *) override { ++text; }
};

// Replaces showPopup by a counter, so no popup opens that could catch the next click.
class ComboCountingPopups : public NotifyingNSComboBox
{
public:
    int popups = 0;
    void showPopup() override { ++popups; }
};

} // namespace

class TestSmallControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numericSliderPlacesItsField()
    {
        QWidget host;
        auto *slider = new NumericSlider;
        slider->setGeometry(20, 50, 200, 21);
        // The geometry is set before the parent, because entering the parent is what splits the
        // space between slider and field.
        slider->setParent(&host);
        // Of the width 200 the field takes 40 at the right end and a gap of 8 is left, so the
        // slider keeps 152. The field starts at 20 + 200 - 40 = 180.
        QCOMPARE(slider->geometry(), QRect(20, 50, 152, 21));
        QVERIFY(slider->numericTextField());
        // The field is a sibling of the slider, not its child, so its geometry is in the
        // coordinates of the host.
        QCOMPARE(slider->numericTextField()->parentWidget(), &host);
        QCOMPARE(slider->numericTextField()->geometry(), QRect(180, 48, 40, 20));
        // Entering a parent again changes nothing.
        slider->setParent(nullptr);
        slider->setParent(&host);
        // Taking the space a second time would leave 152 - 48 = 104.
        QCOMPARE(slider->width(), 152);
        QCOMPARE(host.findChildren<QLineEdit *>().size(), 1);
        // Entering a parent turns float values on again.
        slider->setAllowsFloatValuesIfPossible(false);
        slider->setParent(nullptr);
        slider->setParent(&host);
        QVERIFY(slider->allowsFloatValuesIfPossible());
    }

    void typedNumbersMoveTheSlider()
    {
        QWidget host;
        auto *slider = new NumericSlider;
        slider->setGeometry(20, 50, 200, 21);
        slider->setParent(&host);
        slider->setMinValue(0);
        slider->setMaxValue(100);
        slider->setDoubleValue(20);
        int actions = 0;
        // The action is set after the start value, so the counter holds only what the typed texts
        // cause.
        slider->setAction([&](NumericSlider *) { ++actions; });
        // The text is formatted with the locale, so the expected string is built the same way
        // instead of assuming a decimal point.
        QCOMPARE(slider->numericTextField()->text(), QLocale().toString(20.0, 'f', 1));

        // 150 is above the maximum, so the value is limited to 100 and the action fires once.
        typeIntoField(slider->numericTextField(), QStringLiteral("150"));
        QCOMPARE(slider->doubleValue(), 100.0);
        QCOMPARE(actions, 1);
        QCOMPARE(slider->value(), slider->maximum());

        typeIntoField(slider->numericTextField(), QStringLiteral("abc"));
        // Text that is not a number, like an empty field, keeps the last value and fires no
        // action.
        QCOMPARE(slider->doubleValue(), 100.0);
        QCOMPARE(actions, 1);
        typeIntoField(slider->numericTextField(), QString());
        QCOMPARE(actions, 1);

        typeIntoField(slider->numericTextField(), QLocale().toString(42.5, 'f', 1));
        QCOMPARE(slider->doubleValue(), 42.5);
        QCOMPARE(slider->numericTextField()->text(), QLocale().toString(42.5, 'f', 1));
        slider->setNumberOfTickMarks(11);
        slider->setAllowsTickMarkValuesOnly(true);
        // 11 tick marks from 0 to 100 are 10 apart, so 42.5 moves to the nearer mark 40. The field
        // now shows it without decimals.
        QCOMPARE(slider->numericTextField()->text(), QStringLiteral("40"));
    }

    void tickLabelsShowTheEnds()
    {
        QWidget host;
        auto *slider = new NumericSlider;
        slider->setGeometry(20, 50, 200, 21);
        slider->setNumberOfTickMarks(5);
        slider->setMinValue(0.9);
        slider->setMaxValue(10.7);
        slider->setParent(&host);
        const QList<QLabel *> labels = slider->tickMarkValueLabels();
        QCOMPARE(labels.size(), 2);
        // The end values are cut off, not rounded: rounding 0.9 and 10.7 would give 1 and 11.
        QCOMPARE(labels[0]->text(), QStringLiteral("0"));
        QCOMPARE(labels[1]->text(), QStringLiteral("10"));
        // Centred under the ends (inset 5) of the narrowed slider, overlapping it by 3.
        QVERIFY(qAbs(labels[0]->geometry().center().x() - 25) <= 1);
        // The right end is 20 + 152 - 5 = 167, which is 25 + 142. The tolerance of 1 allows for
        // centres in whole pixels.
        QVERIFY(qAbs(labels[1]->geometry().center().x() - (25 + 142)) <= 1);
        QCOMPARE(labels[0]->y(), 50 + 21 - 3);
    }

    void beginEndSliderReportsTheDrag()
    {
        NSBeginEndSlider slider;
        slider.resize(200, 20);
        QStringList calls;
        slider.setBeginAction([&](NSBeginEndSlider *) { calls << "begin"; });
        slider.setEndAction([&](NSBeginEndSlider *) { calls << "end"; });
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(100, 10));
        // The begin action has to run on the press itself, before any movement or release.
        QCOMPARE(calls, QStringList{"begin"});
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(120, 10));
        QCOMPARE(calls, (QStringList{"begin", "end"}));
    }

    void imagePopUpButtonOpensOnClickAndSpace()
    {
        ImagePopUpButton button(QRect(0, 0, 24, 24), ControlsTestHelpers::maskImage(QSize(24, 24)));
        ControlsTestHelpers::MenuRecorder recorder;
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(recorder.shown.isEmpty()); // no menu: nothing
        QMenu menu;
        menu.addAction(QStringLiteral("Rename"));
        button.setPopUpMenu(&menu);
        QTest::mouseClick(&button, Qt::LeftButton);
        // The space key opens the same menu as the click, so two menus are recorded in total.
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(recorder.shown.size(), 2);
        QCOMPARE(recorder.shown[1].titles, QStringList{"Rename"});
        QVERIFY(!button.isDown());
        QCOMPARE(button.menuOffset(), QPointF(12, 6));
    }

    void comboBoxWithoutItemsDoesNotOpen()
    {
        ComboCountingPopups box;
        box.setEditable(true);
        box.resize(160, 24);
        ComboRecorder recorder;
        box.setNotifyDelegate(&recorder);
        // x = 150 in a box 160 wide hits the arrow at the right end, not the edit field.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(150, 12));
        QCOMPARE(box.popups, 0);
        box.addItem(QStringLiteral("Ann"));
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(150, 12));
        QCOMPARE(box.popups, 1);
        box.lineEdit()->setText(QStringLiteral("Bo"));
        // Only a lower bound is checked, because adding the first item can change the text of an
        // editable box as well.
        QVERIFY(recorder.text >= 1);
        box.setNotifyDelegate(nullptr);
    }

    void redirectViewPassesTheFocusOn()
    {
        QWidget window;
        // Qt's tab order follows the order of creation, so the redirect view has to be made
        // between the two fields for Tab to reach it from the first.
        auto *first = new QLineEdit(&window);
        auto *redirect = new KeyViewRedirectView(&window);
        auto *target = new QLineEdit(&window);
        int jumps = 0;
        redirect->setRedirectAction([&](KeyViewRedirectView *) {
            ++jumps;
            target->setFocus();
        });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(jumps, 1);
        QTRY_VERIFY(target->hasFocus());
    }

    void helpButtonTogglesItsPopover()
    {
        QWidget window;
        window.resize(400, 300);
        auto *button = new InlineHelpWidgetButton(&window);
        button->move(300, 100);
        button->setHelpStringToDisplayInWidget(QStringLiteral("Dates may be typed freely."));
        QCOMPARE(button->helpWidgetWidth(), 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Calls the slot directly, so the test does not depend on where the button is drawn.
        button->buttonClicked();
        QVERIFY(button->currentWidget());
        QVERIFY(button->currentWidget()->isShown());
        QCOMPARE(button->currentWidget()->helpLabel()->text(),
                 QStringLiteral("Dates may be typed freely."));
        QCOMPARE(button->currentWidget()->contentSize().width(), 300);
        button->buttonClicked(); // closes
        // The popover may be gone or merely hidden after closing, and not necessarily at once, so
        // both are accepted and the check is repeated for a while.
        QTRY_VERIFY(!button->currentWidget() || !button->currentWidget()->isShown());
        button->buttonClicked(); // right after the close: nothing
        QVERIFY(!button->currentWidget() || !button->currentWidget()->isShown());
        // A click soon after closing is ignored, so the test waits before it expects the button to
        // open the popover again.
        QTest::qWait(300);
        button->buttonClicked();
        QVERIFY(button->currentWidget() && button->currentWidget()->isShown());
        button->currentWidget()->close();

        InlineHelpWidgetTextualButton textual;
        QCOMPARE(textual.text(), QStringLiteral("Help"));
    }
};

ALR_TEST_MAIN(TestSmallControls)
#include "tst_smallcontrols.moc"
