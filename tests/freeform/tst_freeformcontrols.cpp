/*
 * Checks the controls that edit a single form value: menus built from item descriptions, title
 * fonts, bordered fields and pop-ups, text controls, completion and dictation. Many of the tests
 * build a OneControlForm, change its description, rebuild the view and read the result from the
 * control or its field. Tests that type ask for the window to be shown, since fields take the
 * focus only in an active window. The tests share the standard user defaults and the shared speech
 * recognizer, which init() puts back to a known state before each test.
 */
#include "FreeformTestHelpers.h"

#include "core/forms/FreeformControlsAutoCompleteTextFieldControlDescription.h"
#include "core/forms/FreeformControlsLongTextFieldControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsMenuItemWithSubMenu.h"
#include "core/forms/FreeformControlsMenuLabelItem.h"
#include "core/forms/FreeformControlsMenuSeparatorItem.h"
#include "freeform/FreeformControlsAutoCompleteTextFieldControl.h"
#include "freeform/FreeformControlsBorderedAutoCompleteTextField.h"
#include "freeform/FreeformControlsBorderedFrameDrawing.h"
#include "freeform/FreeformControlsBorderedNSPopupButton.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "freeform/FreeformControlsLongTextFieldControl.h"
#include "freeform/FreeformControlsSectionView.h"
#include "freeform/FreeformControlsTextFieldControl.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include "support/FakeSpeechRecognizer.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <QScrollBar>
#include <QScrollArea>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// One form with one control in a shown window, so that fields can take the focus.
template <typename Description> struct OneControlForm
{
    // The section holds this same object, so a change made through it is what the control reads at
    // its next rebuild.
    std::shared_ptr<Description> description;
    std::shared_ptr<FreeformControlsDescription> form =
        std::make_shared<FreeformControlsDescription>();
    // The view is a child of this window and dies with it. Members are destroyed in reverse order,
    // so the view goes while form and description are still held.
    QWidget window;
    FreeformControlsView *view = nullptr;

    // A look of 0 is a plain field, 1 a bordered one and 2 a bordered one on a tinted background,
    // as the rows of plainFieldIsOnePointTaller_data() name them.
    explicit OneControlForm(int look = 1, const QString &title = QString(), bool show = false)
        : description(std::make_shared<Description>("field"))
    {
        description->setLook(look);
        description->setTitleLabel(title);
        auto section = std::make_shared<FreeformControlsSectionDescription>();
        section->setControlDescriptions({description});
        form->setSections({section});
        window.resize(320, 400);
        // Created after the description is complete, because the constructor already makes the
        // controls: tests call control() without a rebuild first.
        view = new FreeformControlsView(QRect(0, 0, 320, 400), form, &window);
        if (show) {
            window.show();
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
    }
    // The cast is unchecked, so Control has to be the class that the view made for Description.
    // Tests of the completing and the long field therefore name their control class.
    template <typename Control = FreeformControlsTextFieldControl> Control *control() const
    {
        return static_cast<Control *>(view->findControlForIdentifier("field"));
    }
};

// Callers ask for 64 points, far more than a menu icon gets, so a scaled icon can be told from one
// left alone.
QImage iconImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// An action without an icon answers the invalid QSize(), so a comparison fails plainly instead of
// reading the first entry of an empty list.
QSize iconSizeOf(const QAction *action)
{
    const QList<QSize> sizes = action->icon().availableSizes();
    return sizes.isEmpty() ? QSize() : sizes.first();
}

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data fills the table
// for the slot of the same name, which then runs once for each row. Because the class is declared
// in a .cpp file, its generated .moc file has to be included at the end.
class TestFreeformControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // The control base.
    void needsToLayoutWaitsForTheRebuild();
    void menuBuilder();
    void menuItemsRunOnlyWithAnAction();
    void titleFont_data();
    void titleFont();
    void hiddenTitleGivesTheWholeControl();
    // Bordered fields.
    void unlimitedWidthStaysUnlimited();
    void spacingsMoveTheTextAndFrameAddsHeight();
    void suggestionArrowOnlyWhileEditingWithSuggestions();
    void popupDrawsTintedFrameOnlyWhenBordered();
    void wheelOverPopupScrollsTheFormUnlessFocused();
    // Text field controls.
    void plainFieldIsOnePointTaller_data();
    void plainFieldIsOnePointTaller();
    void longFieldMinimumHeightAndReturn();
    void returnEndsEditingInPlainField();
    void continuousVersusOnActionAssignment_data();
    void continuousVersusOnActionAssignment();
    void autoCompletionFollowsTheUserDefault();
    void dictationStates();
};

// Runs before each test function and each data row, so a test may change these settings and leave
// them changed, even when a failed check makes it return early.
void TestFreeformControls::init()
{
    // Without animation a frame read right after a layout is the final one; the tests below
    // compare widths and heights without waiting.
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    // autoCompletionFollowsTheUserDefault() leaves this at 0, which would switch completion off
    // for whatever runs after it.
    UserDefaults::standardUserDefaults().setInteger(QStringLiteral("AutoCompletionEnabled"), 1);
    SpeechRecognizer::setSharedRecognizer(nullptr);
}

// Follows needsToLayout() through one cycle: false at first, true once the description is marked,
// false again while a changed description still waits to be taken over, true after that, and false
// once the layout has run.
void TestFreeformControls::needsToLayoutWaitsForTheRebuild()
{
    OneControlForm<FreeformControlsTextFieldControlDescription> f;
    FreeformControlsTextFieldControl *control = f.control();
    QVERIFY(!control->needsToLayout());
    f.description->markAsPotentialLayoutChanged();
    QVERIFY(control->needsToLayout());
    f.description->setPlaceholderString(QStringLiteral("changed")); // not rebuilt yet
    QVERIFY(control->needsControlDescriptionHasBeenChangedCall());
    QVERIFY(!control->needsToLayout());
    // Called by hand here. No event loop runs in this test, so the delayed rebuild that the setter
    // asks for cannot get in first.
    control->controlDescriptionHasBeenChanged();
    QVERIFY(control->needsToLayout());
    control->layoutContentViewsAnimated(false);
    QVERIFY(!control->needsToLayout());
}

// The second argument decides whether the icon of the first top-level item is scaled too. The last
// argument is the scaling, applied to an icon size of 14 points.
void TestFreeformControls::menuBuilder()
{
    // An empty list gives a null pointer and not an empty menu, so a caller has to check before
    // showing it.
    QVERIFY(!FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems({}, true, nullptr,
                                                                                1.0));

    auto first = std::make_shared<FreeformControlsMenuItem>("First");
    first->setPlatformIcon(iconImage(64));
    auto second = std::make_shared<FreeformControlsMenuItem>("Second");
    second->setPlatformIcon(iconImage(64));
    second->setChecked(true);
    auto nested = std::make_shared<FreeformControlsMenuItem>("Nested");
    nested->setPlatformIcon(iconImage(64));
    auto sub = std::make_shared<FreeformControlsMenuItemWithSubMenu>("More");
    sub->setSubMenuItems({nested});
    FreeformControlsMenuItems items{first, std::make_shared<FreeformControlsMenuSeparatorItem>(),
                                    std::make_shared<FreeformControlsMenuLabelItem>("Heading"),
                                    second, sub};

    // The test takes ownership of the returned menu. With the flag false, only the first item's
    // icon should stay at 64.
    std::unique_ptr<QMenu> menu(FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(
        items, false, nullptr, 0.8));
    // Each item gives one action in list order, separator and heading included, so an index below
    // is a position in items.
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 5);
    QCOMPARE(iconSizeOf(actions[0]), QSize(64, 64)); // the first keeps its size
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), QStringLiteral("Heading"));
    // A heading is an ordinary action made unavailable, which keeps it from being chosen.
    QVERIFY(!actions[2]->isEnabled());
    // 14 × 0.8 is 11.2, which becomes 11 whole points.
    QCOMPARE(iconSizeOf(actions[3]), QSize(11, 11)); // 14 × 0.8, fitted
    QVERIFY(actions[3]->isChecked());
    QVERIFY(actions[4]->menu());
    // Nested is the first item of its own menu and the flag is false, yet its icon is scaled: the
    // exception for a first item holds for the top level alone.
    QCOMPARE(iconSizeOf(actions[4]->menu()->actions().first()),
             QSize(11, 11)); // submenus always scale
    // Compares addresses: the action has to lead back to the very item it was built from, not to
    // an equal one.
    QCOMPARE(FreeformControlsBaseControl::coreItemForAction(actions[3]), second.get());

    // The same items with the flag true and a scaling of 1.0: now the first icon shrinks as well,
    // from 64 to 14 × 1.0 = 14.
    std::unique_ptr<QMenu> scaled(
        FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(items, true, nullptr,
                                                                           1.0));
    QCOMPARE(iconSizeOf(scaled->actions().first()), QSize(14, 14));
}

void TestFreeformControls::menuItemsRunOnlyWithAnAction()
{
    // Counts how often the control is told that an item's action has run. It needs no description
    // or form for that.
    struct Control : FreeformControlsTextFieldControl
    {
        int called = 0;
        void itemWithTargetAndActionHasBeenCalled(FreeformControlsBaseMenuItem *) override
        {
            ++called;
        }
    };
    OneControlForm<FreeformControlsTextFieldControlDescription> f;
    Control control;
    int runs = 0;
    auto withAction = std::make_shared<FreeformControlsMenuItem>(
        "Run", [&](FreeformControlsMenuItem *) { ++runs; });
    auto without = std::make_shared<FreeformControlsMenuItem>("Nothing");
    // Called on the control with the items alone, the builder makes a menu that reports back to
    // this control. The menu is declared after the control and so is deleted before it.
    std::unique_ptr<QMenu> menu(
        control.buildMenuFromFreeformControlMenuItems({withAction, without}));
    // The item without an action goes first, while both counters are still zero, so that a call
    // made for it cannot be mistaken for one made by the other item.
    menu->actions()[1]->trigger();
    QCOMPARE(runs, 0);
    QCOMPARE(control.called, 0);
    menu->actions()[0]->trigger();
    QCOMPARE(runs, 1);
    QCOMPARE(control.called, 1);
}

void TestFreeformControls::titleFont_data()
{
    QTest::addColumn<double>("scaling");
    QTest::addColumn<int>("size");
    QTest::newRow("0.8: 8 is below 10") << 0.8 << 9;
    QTest::newRow("0.9: 9 is below 10") << 0.9 << 9;
    QTest::newRow("1.0") << 1.0 << 11;
    QTest::newRow("1.2: integer part") << 1.2 << 13;
}

// Checks the size twice: from the static function alone, and on the title label of a real control
// after its description has been given the scaling.
void TestFreeformControls::titleFont()
{
    QFETCH(double, scaling);
    QFETCH(int, size);
    QCOMPARE(FreeformControlsBaseLabeledControl::titleFontSizeForScaling(scaling), size);
    OneControlForm<FreeformControlsTextFieldControlDescription> f(1, QStringLiteral("Title"));
    f.description->setSizeModeScalingToUseForControl(scaling);
    // The label already exists with its first font, so the new scaling shows only after a rebuild.
    f.view->rebuild(true);
    QCOMPARE(f.control()->titleLabel()->font().pointSizeF(), qreal(size));
}

// The title takes its height from the content only while it stands above it. Each step changes the
// description, rebuilds and reads the same control, which survives because its identifier and
// class do not change.
void TestFreeformControls::hiddenTitleGivesTheWholeControl()
{
    OneControlForm<FreeformControlsTextFieldControlDescription> f(1, QStringLiteral("Given names"));
    FreeformControlsTextFieldControl *control = f.control();
    QVERIFY(control->titleLabel());
    QVERIFY(control->titleLabelHeight() > 0);
    QCOMPARE(control->contentRect().y(), control->titleLabelHeight());
    f.description->setLayoutLabelBelowContent(true);
    f.view->rebuild(true);
    QCOMPARE(control->contentRect().y(), 0);
    f.description->setTitleLabelHidden(true);
    f.view->rebuild(true);
    // A hidden title has no label at all, so code that uses titleLabel() has to expect null.
    QVERIFY(!control->titleLabel());
    QCOMPARE(control->titleLabelHeight(), 0);
    // contentRect() is in the control's own coordinates, hence the origin at 0, 0 and not at the
    // position of targetFrame().
    QCOMPARE(control->contentRect(), QRect(QPoint(0, 0), control->targetFrame().size()));
}

// Uses one text in two kinds of field, so the width measured on the first can serve as the
// yardstick for both.
void TestFreeformControls::unlimitedWidthStaysUnlimited()
{
    const int unlimited = FreeformControlsBorderedNSTextField::UnlimitedWidth;
    FreeformControlsBorderedNSTextField text;
    text.setPlainText(QStringLiteral("A few words"));
    text.setLeftContentSpacing(20);
    const QSize textAlone = text.fittingSizeOfTextForWidth(unlimited);
    // The 6 is the frame, 3 points on each side. The left spacing of 20 set above is not part of
    // this answer.
    QCOMPARE(text.sizeThatFits(QSize(unlimited, unlimited)).width(), textAlone.width() + 6);
    FreeformControlsBorderedAutoCompleteTextField completing;
    completing.setPlainText(QStringLiteral("A few words"));
    // The completing field asks for 20 points more although no spacing was set on it. Its strip
    // for opening the suggestions is 20 points wide as well.
    QCOMPARE(completing.sizeThatFits(QSize(unlimited, unlimited)).width(),
             textAlone.width() + 20 + 6);
    // A narrow width wraps instead.
    QVERIFY(text.sizeThatFits(QSize(60, unlimited)).height() > textAlone.height() + 6);
}

// Takes the geometry apart, first with the frame and then without it: 3 points of frame on each
// side, then the left spacing, then the text.
void TestFreeformControls::spacingsMoveTheTextAndFrameAddsHeight()
{
    FreeformControlsBorderedNSTextField text;
    text.setPlainText(QStringLiteral("Whitcombe"));
    text.setLeftContentSpacing(20);
    text.setRightContentSpacing(0);
    text.resize(200, 40);
    // 3 points of frame and 20 of spacing.
    QCOMPARE(text.interiorRect().x(), 23);
    QCOMPARE(text.interiorRect().width(), 200 - 6 - 20);
    // The text is measured at the width left to it, 200 − 6 − 20 = 174, and the frame's 6 points
    // are added to the height afterwards.
    QCOMPARE(text.sizeThatFits(QSize(200, 1000)).height(),
             text.fittingSizeOfTextForWidth(200 - 6 - 20).height() + 6);
    text.setBezeled(false);
    // A plain editable field keeps its text clear of the focus ring.
    QCOMPARE(text.interiorRect().x(), 20 + FreeformControlsBorderedNSTextField::PlainEditableTextInset);
    // Without the frame only the left spacing is taken off, 200 − 20 = 180, and nothing is added
    // to the height.
    QCOMPARE(text.sizeThatFits(QSize(200, 1000)).height(),
             text.fittingSizeOfTextForWidth(180).height());
}

// Both conditions are needed for the arrow: the field has to be in editing and there have to be
// suggestions. The test starts without either and ends by taking the focus away.
void TestFreeformControls::suggestionArrowOnlyWhileEditingWithSuggestions()
{
    OneControlForm<FreeformControlsAutoCompleteTextFieldControlDescription> f(1, QString(), true);
    // The provider ignores the typed text, so the list expected below is exactly this one.
    f.description->setAutoCompleteStringsProvider([](const QString &) {
        return QStringList{"Bristol", "Bath"};
    });
    auto *control = f.control<FreeformControlsAutoCompleteTextFieldControl>();
    FreeformControlsBorderedAutoCompleteTextField *field = control->autoCompleteTextField();
    QVERIFY(field->suggestionArrow().isEmpty());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("B"));
    QCOMPARE(field->currentAutoCompleteStrings(), (QStringList{"Bristol", "Bath"}));
    // The arrow is given by three points; an empty answer means that none is drawn.
    QCOMPARE(field->suggestionArrow().size(), 3);
    // The strip covers the last 20 points at the right edge over the full height: in a field 200
    // wide it begins at 180.
    QCOMPARE(field->rectToWatchForMouseDownToOpenAutoCompleteWindow(),
             QRect(field->width() - 20, 0, 20, field->height()));
    field->clearFocus();
    QVERIFY(field->suggestionArrow().isEmpty());
}

void TestFreeformControls::wheelOverPopupScrollsTheFormUnlessFocused()
{
    // A tall form in a scroll view with a pop-up in its middle, as the gender in an editor.
    QScrollArea area;
    // The form is 1200 high against an area of 200, so there is room to scroll. With nothing to
    // scroll, the check on the scroll bar would prove nothing.
    area.resize(300, 200);
    // setWidget() below gives the form to the area, and the pop-up and the line edit are children
    // of the form, so all of them are deleted with the area.
    auto *form = new QWidget;
    form->setFixedSize(280, 1200);
    auto *popup = new FreeformControlsBorderedNSPopupButton(form);
    popup->addItems({QStringLiteral("Unknown"), QStringLiteral("Male"), QStringLiteral("Female")});
    // The middle of three entries leaves room to move down, so a wheel turn that reached the
    // pop-up would show in the index.
    popup->setCurrentIndex(1);
    popup->setGeometry(20, 60, 120, 28);
    // The user is typing in another field of the form.
    auto *name = new QLineEdit(form);
    name->setGeometry(20, 20, 200, 24);
    area.setWidget(form);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());
    // Answers whether the pop-up kept the wheel; one it leaves is handed on to the scroll view
    // by the application (for a real wheel; a sent event stops where it is left).
    const auto turnWheel = [&] {
        const QPoint local = popup->rect().center();
        // An angle of −120 is one notch of a usual wheel, turned downwards.
        QWheelEvent wheel(local, popup->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(popup, &wheel);
        if (!wheel.isAccepted())
            QApplication::sendEvent(area.viewport(), &wheel);
        // The viewport may accept the event that was handed on, so isAccepted() alone does not
        // tell who used it. The scroll bar still at 0 does, which is why it has to be at 0 before
        // each call.
        return wheel.isAccepted() && area.verticalScrollBar()->value() == 0;
    };
    // Passing over it: the form scrolls, the choice stays, the typing goes on in its field.
    QVERIFY(!turnWheel());
    QCOMPARE(popup->currentIndex(), 1);
    QVERIFY(area.verticalScrollBar()->value() > 0);
    QVERIFY(name->hasFocus());
    // Once the user has clicked into it, the wheel changes the choice.
    area.verticalScrollBar()->setValue(0);
    // Focus given with the mouse reason stands in for the user's click.
    popup->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(popup->hasFocus());
    QVERIFY(turnWheel());
    QCOMPARE(popup->currentIndex(), 2);
    QCOMPARE(area.verticalScrollBar()->value(), 0);
}

// Compares rendered pictures, because the tint and the frame show nowhere else but in the drawing.
void TestFreeformControls::popupDrawsTintedFrameOnlyWhenBordered()
{
    // Every picture has the same size and starts transparent, so two pictures differ only where
    // the pop-up drew differently.
    const auto render = [](FreeformControlsBorderedNSPopupButton &popup) {
        popup.resize(120, 28);
        QImage image(popup.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        popup.render(&image);
        return image;
    };
    FreeformControlsBorderedNSPopupButton popup;
    popup.addItem(QStringLiteral("Female"));
    const QImage white = render(popup);
    popup.setIsOnTintedBackground(true);
    const QImage tinted = render(popup);
    QVERIFY(white != tinted);
    // The pixel is near the left edge and half way down the 28 points, where the fill is not
    // covered by the text.
    QCOMPARE(QColor(tinted.pixel(3, 14)).rgb(),
             FreeformControlsBorderedFrameDrawing::tintedBackgroundFillColor().rgb());
    // The qualified call asks the base class for its size; a bordered pop-up wants 6 points more
    // in width and 8 in height.
    QCOMPARE(popup.sizeHint(), popup.QComboBox::sizeHint() + QSize(6, 8));

    // Not bordered, the flag changes nothing: the platform's pop-up is drawn.
    popup.setBordered(false);
    // The tint flag is still true here, so this picture would differ from the next one if an
    // unbordered pop-up took notice of it.
    const QImage plainTinted = render(popup);
    popup.setIsOnTintedBackground(false);
    QCOMPARE(render(popup), plainTinted);
    QVERIFY(plainTinted != tinted);
    QCOMPARE(popup.sizeHint(), popup.QComboBox::sizeHint());
}

void TestFreeformControls::plainFieldIsOnePointTaller_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("extra");
    QTest::newRow("plain") << 0 << 1;
    QTest::newRow("bordered on white") << 1 << 0;
    QTest::newRow("bordered on tint") << 2 << 0;
}

// Measures the field by itself and compares the result with what the control asks for. The form
// has no title, so nothing but the field counts.
void TestFreeformControls::plainFieldIsOnePointTaller()
{
    QFETCH(int, look);
    QFETCH(int, extra);
    OneControlForm<FreeformControlsTextFieldControlDescription> f(look);
    f.description->assignValue(QStringLiteral("Margaret Ellen"));
    f.view->rebuild(true);
    FreeformControlsTextFieldControl *control = f.control();
    FreeformControlsBorderedNSTextField *field = control->textField();
    QCOMPARE(field->isBezeled(), look != 0);
    QCOMPARE(field->isOnTintedBackground(), look == 2);
    // The control measures its field 4 points narrower than itself, at 296 for a width of 300. The
    // same width is used here because another one could wrap the text differently.
    const int fit =
        field->sizeThatFits(QSize(300 - 4, FreeformControlsBorderedNSTextField::UnlimitedWidth))
            .height();
    QCOMPARE(control->requiredHeightForWidth(300), fit + extra);
}

// Covers the two ways in which the long field differs from the plain one: a minimum height even
// when empty, and a Return key that adds a line instead of ending the editing.
void TestFreeformControls::longFieldMinimumHeightAndReturn()
{
    OneControlForm<FreeformControlsLongTextFieldControlDescription> f(0, QString(), true);
    auto *control = f.control<FreeformControlsLongTextFieldControl>();
    QCOMPARE(control->minimumTextFieldHeight(), 80);
    QCOMPARE(control->requiredHeightForWidth(300), 80); // empty: the minimum alone
    FreeformControlsBorderedNSTextField *field = control->textField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Line"));
    // 80 + 1; the empty field above had 80 alone.
    QCOMPARE(field->height(), 81); // growing adds the plain field's point after the minimum
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("Next"));
    QCOMPARE(field->toPlainText(), QStringLiteral("Line\nNext"));
    QVERIFY(!f.description->findValue().isValid()); // Return did not end editing
    // Losing the focus ends the editing here, and only then does the description get the value.
    field->clearFocus();
    QCOMPARE(f.description->findValue().toString(), QStringLiteral("Line\nNext"));

    f.description->setLargerDefaultMinimumHeightEvenIfEmpty(false);
    // Answers the new setting without a rebuild in between.
    QCOMPARE(control->minimumTextFieldHeight(), 0);
}

void TestFreeformControls::returnEndsEditingInPlainField()
{
    OneControlForm<FreeformControlsTextFieldControlDescription> f(1, QString(), true);
    FreeformControlsBorderedNSTextField *field = f.control()->textField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Anna"));
    // A rebuild for another change while typing keeps the typed text.
    f.description->setPlaceholderString(QStringLiteral("Given names"));
    // The typed text is not in the description yet. A rebuild that wrote the description's value
    // into a field being edited would wipe it out.
    f.view->rebuild(true);
    QCOMPARE(field->toPlainText(), QStringLiteral("Anna"));
    // In the plain field Return hands the text over and adds no line break, so field and
    // description hold the same text afterwards.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->toPlainText(), QStringLiteral("Anna"));
    QCOMPARE(f.description->findValue().toString(), QStringLiteral("Anna"));
}

void TestFreeformControls::continuousVersusOnActionAssignment_data()
{
    QTest::addColumn<bool>("continuously");
    QTest::newRow("continuously") << true;
    QTest::newRow("on action") << false;
}

// Both modes end with the same value; they differ in what the description holds between the last
// key and the Return.
void TestFreeformControls::continuousVersusOnActionAssignment()
{
    QFETCH(bool, continuously);
    OneControlForm<FreeformControlsTextFieldControlDescription> f(1, QString(), true);
    f.description->setContinuouslyUpdatesValue(continuously);
    // The control takes the setting over at a rebuild, so this has to happen before the typing
    // starts.
    f.view->rebuild(true);
    FreeformControlsBorderedNSTextField *field = f.control()->textField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Jo"));
    QCOMPARE(f.description->findValue().toString(),
             continuously ? QStringLiteral("Jo") : QString());
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.description->findValue().toString(), QStringLiteral("Jo"));
}

// Turns the default off in the middle of typing, when suggestions are already there.
void TestFreeformControls::autoCompletionFollowsTheUserDefault()
{
    OneControlForm<FreeformControlsAutoCompleteTextFieldControlDescription> f(1, QString(), true);
    f.description->setAutoCompleteStringsProvider(
        [](const QString &) { return QStringList{"Bristol"}; });
    FreeformControlsBorderedAutoCompleteTextField *field =
        f.control<FreeformControlsAutoCompleteTextFieldControl>()->autoCompleteTextField();
    QVERIFY(field->autoCompleteEnabled());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("B"));
    QVERIFY(field->hasAnyCurrentAutoCompleteStrings());
    // No key, rebuild or event loop comes between this and the next two checks, so the field has
    // to follow the default by itself.
    UserDefaults::standardUserDefaults().setInteger(QStringLiteral("AutoCompletionEnabled"), 0);
    QVERIFY(!field->autoCompleteEnabled());
    QVERIFY(!field->hasAnyCurrentAutoCompleteStrings()); // at once, while typing
    QTest::keyClicks(field, QStringLiteral("r"));
    QVERIFY(!field->hasAnyCurrentAutoCompleteStrings());
}

// Leads one control through the states of dictation: unsupported, idle, starting, recording,
// stopped by closing, failed, and unsupported again. Each step starts from the state that the
// previous one left, so the order matters.
void TestFreeformControls::dictationStates()
{
    // The test keeps its own pointer to the recognizer, to count the calls made to it and to play
    // its answers at chosen moments.
    auto recognizer = std::make_shared<FakeSpeechRecognizer>();
    SpeechRecognizer::setSharedRecognizer(recognizer);
    OneControlForm<FreeformControlsTextFieldControlDescription> f(1, QString(), true);
    FreeformControlsTextFieldControl *control = f.control();
    FreeformControlsBorderedNSTextField *field = control->textField();

    // Unsupported: no button, the field takes the whole width.
    QVERIFY(!control->speechButton());
    QCOMPARE(control->rightSpacingOfTextField(), 0);

    // Idle.
    f.description->setSupportsSpeech(true);
    f.view->rebuild(true);
    // This pointer is used until speech is switched off again; after that rebuild the button is
    // gone and the pointer must not be used.
    QToolButton *button = control->speechButton();
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    // 20 points are kept free on the right: 16 for the button and 4 of space.
    QCOMPARE(control->rightSpacingOfTextField(), 20);
    control->layoutContentViewsAnimated(false);
    QCOMPARE(field->width(), control->contentRect().width() - 20);
    QCOMPARE(button->geometry().size(), QSize(16, 16));
    QVERIFY(!field->isReadOnly());

    // Switching on: the button waits, the field stays as it was.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Born in"));
    button->click();
    QCOMPARE(recognizer->starts, 1);
    QCOMPARE(f.description->findValue().toString(),
             QStringLiteral("Born in")); // the edit was ended first
    // Until the recognizer reports its start the button is disabled, so a second click cannot
    // start it again.
    QVERIFY(!button->isEnabled());
    QVERIFY(!field->isReadOnly());

    // Recording.
    recognizer->reportStarted();
    QVERIFY(button->isEnabled());
    QVERIFY(control->isSpeechButtonPulsing());
    // While recording, the field belongs to the recognizer: keys could otherwise change the text
    // between two results.
    QVERIFY(field->isReadOnly());
    QCOMPARE(field->textInteractionFlags(), Qt::NoTextInteraction);
    recognizer->callbacks.didRecognizeText(QStringLiteral("Bristol"));
    // The text is read only after the event loop has run, not straight from the callback.
    spinEventLoop();
    // The recognized word is added to the text already there, with a space between them.
    QCOMPARE(field->toPlainText(), QStringLiteral("Born in Bristol"));

    // Closing the window stops recording.
    f.window.close();
    QCOMPARE(recognizer->stops, 1);
    // Closing only asks the recognizer to stop; the checks on button and field come after it has
    // reported that it did.
    recognizer->reportStopped();
    QVERIFY(!control->isSpeechButtonPulsing());
    QVERIFY(!field->isReadOnly());

    // A failure ends recording and is shown as an alert on the window.
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    button->click();
    recognizer->reportStarted();
    // No stop is reported this time: the failure alone has to make the field editable again.
    recognizer->callbacks.didFail(
        Error(QStringLiteral("Speech"), 2, QStringLiteral("The microphone went away.")));
    QVERIFY(!field->isReadOnly());
    QVERIFY(control->speechErrorAlert());
    QVERIFY(control->speechErrorAlert()->isOpen());
    QCOMPARE(control->speechErrorAlert()->messageText(),
             QStringLiteral("The microphone went away."));
    // Closes the alert, so that it does not stay open over the window during the last step.
    control->speechErrorAlert()->abort();

    // No longer supported: the button goes at the next change and the field gets the width back.
    f.description->setSupportsSpeech(false);
    f.view->rebuild(true);
    QVERIFY(!control->speechButton());
    control->layoutContentViewsAnimated(false);
    QCOMPARE(field->width(), control->contentRect().width());
    // init() runs only before a test, so after this last one nothing else would release the
    // recognizer.
    SpeechRecognizer::setSharedRecognizer(nullptr);
}

ALR_TEST_MAIN(TestFreeformControls)
#include "tst_freeformcontrols.moc"
