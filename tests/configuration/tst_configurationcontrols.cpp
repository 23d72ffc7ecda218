// The leaf controls: bases (explanations, label column), check box, text, number, pop-up,
// colour, date, slider and actions.
#include "support/FakeConfiguration.h"
#include "support/TestSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewActionsControl.h"
#include "configuration/ConfigurationViewActionsPullDownControl.h"
#include "configuration/ConfigurationViewColorControl.h"
#include "configuration/ConfigurationViewDateSelectorControl.h"
#include "configuration/ConfigurationViewNumberControl.h"
#include "configuration/ConfigurationViewPopupControl.h"
#include "configuration/ConfigurationViewSliderControl.h"
#include "configuration/ConfigurationViewTextControl.h"
#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/DateSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/SliderConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using Number = NumberConfigurationUserInterfaceControlConfiguration;
using Slider = SliderConfigurationUserInterfaceControlConfiguration;
using Popup = PopupConfigurationUserInterfaceControlConfiguration;
using Item = PopupItemConfigurationUserInterfaceControlConfiguration;
using Text = TextConfigurationUserInterfaceControlConfiguration;
using Color = ColorConfigurationUserInterfaceControlConfiguration;
using Actions = ActionsConfigurationUserInterfaceControlConfiguration;
using ActionItem = ActionItemConfigurationUserInterfaceControlConfiguration;
using Date = DateSelectorConfigurationUserInterfaceControlConfiguration;

namespace {

// One property "v" with the description made by maker, shown in a panel.
struct Panel
{
    // The view receives the address of object, so object has to be built before it. Members are
    // built in the order of their declaration, whatever the order written here.
    Panel(const QVariant &value, FakeConfiguration::DescriptionMaker maker, int intent = 0)
        : object({{"v", value, std::move(maker)}})
        , view({&object}, nullptr, intent)
    {
        view.resize(400, 300);
    }
    // Finds the control by object and key. The answer is null when the view made a control of
    // another type, which the actions test uses to tell the two kinds apart.
    template <typename T> T *control()
    {
        return qobject_cast<T *>(view.controlForObject(&object, "v"));
    }

    // Stays declared before view: it is then built first and destroyed last, and the view never
    // holds a dead object.
    FakeConfiguration object;
    ConfigurationView view;
};

// Wraps the settings of one test into a description maker for the type T. Tests with nothing to
// set pass {}, an empty function; an empty title gives a control without a label.
template <typename T>
FakeConfiguration::DescriptionMaker make(std::function<void(T &)> configure,
                                         const QString &title = "Value")
{
    return FakeConfiguration::describe<T>(title, {}, 0, std::move(configure));
}

} // namespace

class TestConfigurationControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An ordinary explanation changes colour when its control is disabled, an error keeps its own.
    // Both cases run through the same comparisons, with error as the expected answer.
    void explanationsAreRedForErrorsWhateverTheEnabledState()
    {
        for (bool error : {false, true}) {
            Panel panel("x", make<Text>([error](Text &d) {
                            d.setExplanationString("Why this matters");
                            d.setExplanationStringIsErrorMessage(error);
                        }));
            auto *text = panel.control<ConfigurationViewTextControl>();
            const QColor enabledColor =
                text->explanationLabel()->palette().color(QPalette::WindowText);
            // Disabling goes through the configuration and not the widget, and the label has to
            // follow at once, as no events are processed before its colour is read.
            text->userInterfaceControlConfiguration()->setEnabled(false);
            const QColor disabledColor =
                text->explanationLabel()->palette().color(QPalette::WindowText);
            QCOMPARE(enabledColor == disabledColor, error);
            // The disabled colour matches the error colour only when the explanation is an error,
            // so an ordinary one may not turn red either.
            QCOMPARE(disabledColor ==
                         ConfigurationViewBaseLeafControl::explanationColor(true, false),
                     error);
        }
    }

    // The margins hold for a width of 400: 40 % is exactly 160, while the third is expected as
    // 132, a little under 133.3.
    void labelColumn_data()
    {
        QTest::addColumn<int>("intent");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("margin");
        QTest::newRow("popover: a third") << 0 << "Name" << 132;
        QTest::newRow("inspector: 40 %") << 1 << "Name" << 160;
        QTest::newRow("compact: a third") << 2 << "Name" << 132;
        // Without a title the field gets the full width, even for the intent that otherwise has
        // the widest column.
        QTest::newRow("no title: no column") << 1 << "" << 0;
    }
    void labelColumn()
    {
        QFETCH(int, intent);
        QFETCH(QString, title);
        QFETCH(int, margin);
        Panel panel("x", make<Text>({}, title), intent);
        auto *text = panel.control<ConfigurationViewTextControl>();
        QCOMPARE(text->leftMarginForLabelForWidth(400), margin);
        QCOMPARE(text->label() != nullptr, !title.isEmpty());
        // The panel is never shown, so size and layout are set by hand before positions are read.
        // With a margin of 160 the field starts at 160 and is 240 wide.
        text->setGeometry(0, 0, 400, text->requiredHeightForWidth(400));
        text->layoutSubviews();
        QCOMPARE(text->lineEdit()->x(), margin);
        QCOMPARE(text->lineEdit()->width(), 400 - margin);
    }

    // Return and Tab have to land in the text instead of ending the edit or moving the focus. The
    // four keys give "a", a line break, a tab and "b", and they are stored without any closing
    // step.
    void multiLineTextIsTallAndKeepsReturnAndTab()
    {
        Panel panel("", make<Text>([](Text &d) { d.setMultiLine(true); }));
        auto *text = panel.control<ConfigurationViewTextControl>();
        QVERIFY(text->multiLineEdit());
        QCOMPARE(text->requiredHeightForWidth(400), ConfigurationViewTextControl::MultiLineHeight);
        panel.view.show();
        // The view is shown before this, since a hidden widget cannot take the focus.
        text->multiLineEdit()->setFocus();
        QTest::keyClicks(text->multiLineEdit(), "a");
        QTest::keyClick(text->multiLineEdit(), Qt::Key_Return);
        QTest::keyClick(text->multiLineEdit(), Qt::Key_Tab);
        QTest::keyClicks(text->multiLineEdit(), "b");
        QCOMPARE(panel.object.value("v").toString(), QStringLiteral("a\n\tb"));
    }

    // Each row starts from a stored 0.25 with a range from -1 to 100. The stored and the shown
    // value are given apart because they can differ.
    void numberEntry_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("rounded to two digits")
            << 2 << false << "3.14159" << QVariant(3.14) << "3.14";
        QTest::newRow("whole numbers") << 0 << false << "7.6" << QVariant(8.0) << "8";
        // 250 is held to the maximum of 100 and then shown with both digits, as "100.00".
        QTest::newRow("above the maximum") << 2 << false << "250" << QVariant(100.0) << "100.00";
        QTest::newRow("below the minimum") << 0 << false << "-3" << QVariant(-1.0) << "-1";
        // What is typed is divided by a hundred: 30 becomes 0.3. It is shown as "30" although two
        // digits are supported.
        QTest::newRow("percent typed") << 2 << true << "30" << QVariant(0.3) << "30";
        // The digits limit only what is shown here: 12.5 is stored as 0.125 in full, while the
        // field reads "13".
        QTest::newRow("percent is not rounded") << 0 << true << "12.5" << QVariant(0.125) << "13";
        // An empty field stays empty, while unreadable text is replaced by the value still stored.
        QTest::newRow("emptied field changes nothing") << 2 << false << "" << QVariant(0.25) << "";
        QTest::newRow("unreadable text changes nothing")
            << 2 << false << "abc" << QVariant(0.25) << "0.25";
    }
    void numberEntry()
    {
        QFETCH(int, digits);
        QFETCH(bool, percent);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        // The field is read and written in the default locale, which is global to the process, so
        // it is fixed before the panel formats its first number.
        QLocale::setDefault(QLocale::c());
        Panel panel(0.25, make<Number>([=](Number &d) {
                        d.setMinimumRange(-1);
                        d.setMaximumRange(100);
                        d.setSupportedFractionDigits(digits);
                        d.setDisplayAsPercentValue(percent);
                    }));
        auto *number = panel.control<ConfigurationViewNumberControl>();
        QCOMPARE(number->numericTextField()->text(),
                 ConfigurationViewNumberControl::formattedStringFromValue(0.25, digits, percent));
        number->numericTextField()->setText(typed);
        // setText() emits neither textEdited nor editingFinished, so the end of the edit is
        // reported by calling the handler.
        number->numericTextFieldChanged();
        QCOMPARE(panel.object.value("v").toDouble(), stored.toDouble());
        QCOMPARE(number->numericTextField()->text(), shown);
    }

    void numbersFollowTheUsersLocale()
    {
        // Set before the panel is built, because the first text is already expected with a comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Panel panel(1.5, make<Number>([](Number &d) { d.setSupportedFractionDigits(2); }));
        auto *number = panel.control<ConfigurationViewNumberControl>();
        QCOMPARE(number->numericTextField()->text(), QStringLiteral("1,50"));
        // The comma has to be read back as well: "2,25" is stored as 2.25.
        number->numericTextField()->setText("2,25");
        number->numericTextFieldChanged();
        QCOMPARE(panel.object.value("v").toDouble(), 2.25);
        // Puts the plain locale back, as the setting would otherwise reach the tests that follow.
        QLocale::setDefault(QLocale::c());
    }

    void percentShowsTimesAHundredAndStepperWrites()
    {
        QLocale::setDefault(QLocale::c());
        Panel panel(0.25, make<Number>([](Number &d) {
                        d.setDisplayAsPercentValue(true);
                        d.setMaximumRange(1);
                        // The increment is in stored units and not in percent: one step up takes
                        // 0.25 to 0.3, and the field goes from "25" to "30".
                        d.setIncrement(0.05);
                    }));
        auto *number = panel.control<ConfigurationViewNumberControl>();
        QCOMPARE(number->numericTextField()->text(), QStringLiteral("25"));
        number->stepper()->step(true);
        // QCOMPARE compares doubles with a tolerance, so the rounding of 0.25 + 0.05 does not
        // matter.
        QCOMPARE(panel.object.value("v").toDouble(), 0.3);
        QCOMPARE(number->numericTextField()->text(), QStringLiteral("30"));
    }

    // The index counts the separator as well, so 2 is the custom item and 1 is left out of the
    // rows.
    void popupChoices_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("a tag is stored as a number") << 0 << QVariant(qint64(7));
        // The tag only marks the item; what is stored is the object it carries, here the string
        // "custom".
        QTest::newRow("tag -12345 stores the represented object") << 2 << QVariant("custom");
    }
    void popupChoices()
    {
        QFETCH(int, index);
        QFETCH(QVariant, stored);
        Panel panel(
            qint64(7), make<Popup>([](Popup &d) {
                d.setPopupItems(
                    {Item("Seven", 7),
                     Item(
                         PopupItemConfigurationUserInterfaceControlConfiguration_SeparatorItemTitle,
                         0),
                     Item("Custom", Popup::RepresentedObjectTag, "custom",
                          QImage(26, 20, QImage::Format_ARGB32))});
            }));
        auto *popup = panel.control<ConfigurationViewPopupControl>();
        QComboBox *box = popup->popupButton();
        QCOMPARE(box->count(), 3);
        // The separator was given the tag 0 but carries the largest qint64, which keeps it apart
        // from a real item tagged 0.
        QCOMPARE(box->itemData(1, ConfigurationViewPopupControl::TagRole).toLongLong(),
                 std::numeric_limits<qint64>::max());
        // The stored 7 has picked the item with that tag before anything is chosen.
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!box->itemIcon(2).isNull());
        box->setCurrentIndex(index);
        // Setting the index in code does not emit activated(), and for row 0 the index does not
        // even change, so the handler is called as a user's choice would do.
        popup->popupButtonChanged(index);
        QCOMPARE(panel.object.value("v"), stored);
        // Showing a represented object selects its item.
        panel.object.setValue("v", "custom");
        // Nothing but the property was changed, so the control has to watch it and find the item
        // by its object, not by a tag.
        QCOMPARE(box->currentIndex(), 2);
    }

    // The items come from another object, which may fill in later than the value. The stored 2
    // matches nothing while the list is empty, and has to be selected once an item with that tag
    // arrives.
    void popupFollowsItsObservedSource()
    {
        // Declared before the panel, so that it outlives the description that points to it.
        FakeConfiguration source({{"items", QVariant::fromValue(PopupItemList{}), {}}});
        Panel panel(qint64(2), make<Popup>([&](Popup &d) {
                        d.setTargetToCallForPopupItems(&source);
                        d.setKeyToUseAndObserveForPopupItems("items");
                    }));
        auto *popup = panel.control<ConfigurationViewPopupControl>();
        QCOMPARE(popup->popupButton()->count(), 0);
        source.setValue("items",
                        QVariant::fromValue(PopupItemList{Item("One", 1), Item("Two", 2)}));
        QCOMPARE(popup->popupButton()->count(), 2);
        QCOMPARE(popup->popupButton()->currentText(), QStringLiteral("Two"));
        panel.view.teardown();
        // The control watches this source besides its own object, so teardown() has to end that
        // observation too.
        QVERIFY(!source.observable().hasObservers());
    }

    void colorWellWritesAndFadesWhenDisabled()
    {
        // Alpha support is switched on because the colour written below has an alpha of 128, which
        // has to come through unchanged.
        Panel panel(QColor(Qt::red), make<Color>([](Color &d) { d.setSupportsAlphaValue(true); }));
        auto *color = panel.control<ConfigurationViewColorControl>();
        QCOMPARE(color->colorWell()->color(), QColor(Qt::red));
        QVERIFY(color->colorWell()->supportsAlphaValue());
        // Emits the well's signal directly, so no colour dialog has to be opened.
        Q_EMIT color->colorWell()->colorChanged(QColor(0, 0, 255, 128));
        QCOMPARE(panel.object.value("v").value<QColor>(), QColor(0, 0, 255, 128));
        QCOMPARE(color->colorWellOpacity(), 1.0);
        // Disabling has two effects that are checked apart: the opacity falls from 1.0 to 0.5, and
        // the well itself stops taking input.
        color->userInterfaceControlConfiguration()->setEnabled(false);
        QCOMPARE(color->colorWellOpacity(), 0.5);
        QVERIFY(!color->colorWell()->isEnabled());
    }

    // The typed text is stored as it stands in every row, even when it is no date; only the mark
    // differs. An empty field counts as no date given and is not marked.
    void datesAreWrittenAndMalformedOnesMarked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("malformed");
        QTest::newRow("a date") << "12 MAR 1890" << false;
        QTest::newRow("a range") << "BET 1900 AND 1910" << false;
        QTest::newRow("typed in a user format") << "12.3.1890" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a date") << "sometime in spring" << true;
    }
    void datesAreWrittenAndMalformedOnesMarked()
    {
        QFETCH(QString, typed);
        QFETCH(bool, malformed);
        Panel panel("ABT 1850", make<Date>({}));
        auto *date = panel.control<ConfigurationViewDateSelectorControl>();
        QCOMPARE(date->dateTextFieldView()->stringValue(), QStringLiteral("ABT 1850"));
        // Changing the text is enough to store it: no handler is called and the field is not left.
        date->dateTextFieldView()->autoCompleteTextView()->setPlainText(typed);
        QCOMPARE(panel.object.value("v").toString(), typed);
        QCOMPARE(date->isShowingMalformedDate(), malformed);
        // The panel is never shown, so isVisible() would be false; isVisibleTo() asks whether the
        // button would show together with its control.
        QVERIFY(date->dateTextFieldView()->datePickerButton()->isVisibleTo(date));
    }

    // Three moves and one release: live mode writes at each move, the other mode once at the end.
    void sliderWritesLiveOrOnRelease_data()
    {
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<int>("writes");
        QTest::newRow("live: every move") << true << 3;
        QTest::newRow("on release: once") << false << 1;
    }
    void sliderWritesLiveOrOnRelease()
    {
        QFETCH(bool, continuous);
        QFETCH(int, writes);
        Panel panel(0.0, make<Slider>([=](Slider &d) {
                        d.setMaximumRange(10);
                        d.setSupportedFractionDigits(1);
                        d.setCanEnterNumericalValue(true);
                        d.setContinuouslyUpdatesValueDuringDrag(continuous);
                    }));
        auto *control = panel.control<ConfigurationViewSliderControl>();
        QSlider *slider = control->slider();
        // Qt emits sliderMoved only while the slider is held down, so the drag has to be opened
        // before the positions are set.
        slider->setSliderDown(true);
        for (int position : {100, 200, 500})
            slider->setSliderPosition(position);
        // The field follows every move.
        QCOMPARE(control->numericTextField()->text(), QStringLiteral("5.0"));
        // Letting go writes the value in release mode. In live mode the last move has already
        // written it, and a fourth write would break the count.
        slider->setSliderDown(false);
        QCOMPARE(panel.object.writeCount("v"), writes);
        // Both modes end on the same value: position 500 in a range up to 10 is 5.0.
        QCOMPARE(panel.object.value("v").toDouble(), 5.0);
    }

    // The two sliders have the same range and ticks; only the second shows numbers and takes typed
    // values, so differences between them come from those settings.
    void sliderTickLabelsAndTyping()
    {
        QLocale::setDefault(QLocale::c());
        Panel plain(2.0, make<Slider>([](Slider &d) {
                        d.setMinimumRange(0.5);
                        d.setMaximumRange(9.2);
                        d.setNumberOfTickMarks(5);
                    }));
        Panel labelled(2.0, make<Slider>([](Slider &d) {
                           d.setMinimumRange(0.5);
                           d.setMaximumRange(9.2);
                           d.setNumberOfTickMarks(5);
                           d.setShowsNumbersBelowTickMark(true);
                           d.setCanEnterNumericalValue(true);
                       }));
        auto *a = plain.control<ConfigurationViewSliderControl>();
        auto *b = labelled.control<ConfigurationViewSliderControl>();
        QVERIFY(!a->hasTickLabels());
        // The labels are whole numbers just outside the range: 0.5 gives "0" and 9.2 gives "10".
        QCOMPARE(b->minimumLabel()->text(), QStringLiteral("0"));
        QCOMPARE(b->maximumLabel()->text(), QStringLiteral("10"));
        // The numbers below the ticks cost 12 in height; the number field adds nothing, as it is
        // also part of this control.
        QCOMPARE(b->requiredHeightForWidth(400), a->requiredHeightForWidth(400) + 12);
        b->numericTextField()->setText("42");
        b->numericTextFieldChanged();
        // Typing is held to the real maximum of 9.2, not to the "10" on the label, and the slider
        // moves to the same value.
        QCOMPARE(labelled.object.value("v").toDouble(), 9.2);
        QCOMPARE(b->sliderDoubleValue(), 9.2);
    }

    // The guarded pointer turns null when the slider is deleted. It is checked right after
    // teardown() with no events processed, so the deletion may not be put off.
    void eachSliderControlOwnsItsSlider()
    {
        Panel first(1.0, make<Slider>([](Slider &d) { d.setNumberOfTickMarks(11); }));
        QPointer<QSlider> old = first.control<ConfigurationViewSliderControl>()->slider();
        first.view.teardown();
        QVERIFY(!old);
        Panel second(1.0, make<Slider>({}));
        // The first slider had 11 tick marks; a control made later without any must not take them
        // over.
        QCOMPARE(second.control<ConfigurationViewSliderControl>()->slider()->tickPosition(),
                 QSlider::NoTicks);
    }

    void actions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("buttons") << 0;
        QTest::newRow("pull-down") << 1;
        // Mode 1 alone gives the menu; an unknown mode such as 7 falls back to buttons.
        QTest::newRow("any other mode: buttons") << 7;
    }
    void actions()
    {
        QFETCH(int, mode);
        // The target and the call list are declared before the panel, so they outlive the actions
        // that refer to them.
        QObject target;
        QStringList calls;
        auto item = [&](const QString &title, bool withTarget) {
            ActionItem a;
            a.setTitle(title);
            if (withTarget)
                a.setTarget(&target);
            // The title is copied into the action because the parameter ends with item(); the call
            // list is shared by reference, so that all actions add to one record.
            a.setAction([&calls, title](QObject *, ActionItem::Sender sender) {
                // The sender tells where the call came from: a menu entry passes the action item,
                // a button passes another alternative of the variant.
                const bool fromItem = std::holds_alternative<const ActionItem *>(sender);
                calls.append(title +
                             (fromItem ? QStringLiteral(":item") : QStringLiteral(":button")));
            });
            return a;
        };
        Panel panel(
            {},
            make<Actions>(
                [&](Actions &d) {
                    d.setMode(mode);
                    // The third action has no target. It still gets its entry or button, but
                    // triggering it calls nothing, so two calls are expected from three triggers.
                    d.setActions({item("First", true), item("Second", true), item("Inert", false)});
                },
                QString()));
        if (mode == 1) {
            auto *pullDown = panel.control<ConfigurationViewActionsPullDownControl>();
            QVERIFY(pullDown);
            // The closed pull-down carries the title of the first action, which is also the first
            // entry of its menu.
            QCOMPARE(pullDown->pullDownButton()->text(), QStringLiteral("First"));
            const auto actions = pullDown->menu()->actions();
            QCOMPARE(actions.size(), 3);
            for (QAction *a : actions)
                a->trigger();
            QCOMPARE(calls, (QStringList{"First:item", "Second:item"}));
        } else {
            auto *row = panel.control<ConfigurationViewActionsControl>();
            QVERIFY(row);
            // The row is laid out by hand at a width of 400, since the panel is not shown.
            row->setGeometry(0, 0, 400, row->requiredHeightForWidth(400));
            row->layoutSubviews();
            const auto buttons = row->buttons();
            QCOMPARE(buttons.size(), 3);
            // The buttons run from right to left. The first ends at the right edge, which
            // QRect::right() gives as 399 for a width of 400, and the second lies to its left.
            QCOMPARE(buttons.at(0)->geometry().right(), 399);
            QVERIFY(buttons.at(1)->geometry().right() < buttons.at(0)->x());
            for (QPushButton *b : buttons)
                b->click();
            QCOMPARE(calls, (QStringList{"First:button", "Second:button"}));
        }
        // Actions only call their targets; the property that carries them is never written.
        QCOMPARE(panel.object.writeCount("v"), 0);
    }
};

ALR_TEST_MAIN(TestConfigurationControls)
#include "tst_configurationcontrols.moc"
