/*
 * Checks how the form view turns a tree of form, section and control descriptions into nested
 * widgets and keeps the two in step. Most tests build such a tree, let the view's constructor
 * create section views and controls, and then change a description. The change reaches the widgets
 * either when spinEventLoop() runs the delayed rebuild or when the test calls rebuild() itself.
 * Results are read as widget pointers, frames, alpha values and call counts. Animation is on by
 * default here, so geometry() may still be on its way while targetFrame() already gives the end.
 */
#include "FreeformTestHelpers.h"

#include "core/forms/FreeformControlsMediaRelationsControlDescription.h"
#include "freeform/FreeformControlsBaseImageBrowserControl.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsLongTextFieldControlDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "freeform/FreeformControlsSectionBezelBackgroundView.h"
#include "freeform/FreeformControlsSectionView.h"
#include "freeform/FreeformControlsTextFieldControl.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// A text field description of a class the table does not list.
class UnlistedTextFieldDescription : public FreeformControlsTextFieldControlDescription
{
    // Gives the class an identity that differs from its base's, so the table has no entry for it.
    FREEFORM_DESCRIPTION_CLASS(UnlistedTextFieldDescription)

public:
    using FreeformControlsTextFieldControlDescription::FreeformControlsTextFieldControlDescription;
};

// A subclass that declares no identity of its own: it answers its base's, yet is not of it.
class SameIdentityTextFieldDescription : public FreeformControlsTextFieldControlDescription
{
public:
    using FreeformControlsTextFieldControlDescription::FreeformControlsTextFieldControlDescription;
};

// The identifier is what findControlForIdentifier() searches for, and what a rebuild uses to match
// a new description with an existing control.
std::shared_ptr<FreeformControlsTextFieldControlDescription> textField(const QString &identifier)
{
    return std::make_shared<FreeformControlsTextFieldControlDescription>(identifier);
}

// Labels serve as the controls without a key view: they take no click and are passed over by Tab.
std::shared_ptr<FreeformControlsLabelControlDescription> label(const QString &identifier)
{
    return std::make_shared<FreeformControlsLabelControlDescription>(identifier);
}

FreeformControlsSectionDescriptionPtr
section(const QString &identifier, std::vector<FreeformControlsBaseControlDescriptionPtr> controls)
{
    auto s = std::make_shared<FreeformControlsSectionDescription>(identifier);
    s->setControlDescriptions(std::move(controls));
    return s;
}

// Sends the events straight to the widget, so it need not be visible. QApplication passes a mouse
// event that a widget does not accept on to its parent, which is how a click on a control can end
// up at the form.
void click(QWidget *widget, const QPoint &point, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), button, button,
                      modifiers);
    QApplication::sendEvent(widget, &press);
    // A release reports the buttons still held after it, so none are given here, while the press
    // includes its own button.
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), button,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

// The next widget that Tab moves to from a key view (its own children skipped).
QWidget *nextTabStop(QWidget *from)
{
    // The focus chain is a ring, so the walk ends when it is back at its start. A text field can
    // have child widgets of its own in the ring; they are not a next stop.
    for (QWidget *n = from->nextInFocusChain(); n && n != from; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && !from->isAncestorOf(n))
            return n;
    // Null means that nothing else in the ring takes Tab.
    return nullptr;
}

} // namespace

// Each test makes the descriptions and views it needs for itself; the only thing shared between
// them is the user default for animation.
class TestFreeformControlsView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void controlClassTableMatchesExactClasses();
    void swappedSectionsKeepTheirViews();
    void sectionWhoseControlsHideComesBackFadingIn();
    void incrementalRebuildGlidesFullRebuildDoesNot();
    void zeroSizedFormDoesNotLayOut();
    void clicksOnEmptyParts_data();
    void clicksOnEmptyParts();
    void clickOnControlWithoutKeyViewNamesIt();
    void updatesIgnoredWithoutAutomaticRebuild();
    void updatesOfOneTurnGiveOneRebuild();
    void tornDownFormIsNotCalled();
    void keyboardLoopSkipsControlsWithoutKeyViews();
    void sameIdentifierAndClassKeepsControlAndOldDescription();
    void otherClassStartsAtTheOldFrame();
    void hiddenControlGetsFrameAndLosesLaidOutMark();
    void hoverOnlyControlNeverGetsAlphaFromLayout();
    void backgroundViewFollowsTheDescription();
    void backgroundColours_data();
    void backgroundColours();
};

void TestFreeformControlsView::init()
{
    // Set before each test because hoverOnlyControlNeverGetsAlphaFromLayout() turns it off, and
    // the tests of fades and glides would then see nothing move.
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), true);
}

// The table goes by the exact class. Neither an unlisted class nor a subclass that merely answers
// a listed identity gets a control, though both derive from a text field description that has one.
void TestFreeformControlsView::controlClassTableMatchesExactClasses()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto unlisted = std::make_shared<UnlistedTextFieldDescription>("unlisted");
    auto sameIdentity = std::make_shared<SameIdentityTextFieldDescription>("same");
    auto plain = textField("plain");
    auto longText = std::make_shared<FreeformControlsLongTextFieldControlDescription>("long");
    description->setSections({section("s", {unlisted, plain, sameIdentity, longText})});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);

    // An unlisted description gives no class and no control; the view leaves it out instead of
    // falling back to its base's control.
    QVERIFY(!FreeformControlsView::defaultControlClassForControlDescription(unlisted.get()));
    QVERIFY(!form.findControlForIdentifier("unlisted"));
    QVERIFY(form.findControlForIdentifier("plain"));
    QVERIFY(!form.findControlForIdentifier("same"));
    QCOMPARE(form.findControlForIdentifier("long")->classOfControl(),
             FreeformControlsView::defaultControlClassForControlDescription(longText.get()));
    // The long description has an entry of its own and must not end up with the plain text field's
    // control.
    QVERIFY(form.findControlForIdentifier("long")->classOfControl() !=
            FreeformControlsTextFieldControl::controlClass());
    // Four descriptions give two controls, for plain and long. One that is left out does not keep
    // those after it from being created.
    QCOMPARE(form.sectionViews().front()->controls().size(), size_t(2));
    // Asks the table alone, without a form. The temporary description lives until the end of the
    // statement, so the raw pointer is valid during the lookup.
    QCOMPARE(FreeformControlsView::defaultControlClassForControlDescription(
                 std::make_shared<FreeformControlsMediaRelationsControlDescription>("m").get()),
             FreeformControlsMediaRelationsControl::controlClass());
    QVERIFY(FreeformControlsView::defaultControlClassForControlDescription(label("l").get()));
}

// Views are matched to their section descriptions, not to positions. Making them anew for a mere
// change of order would throw away the controls inside them.
void TestFreeformControlsView::swappedSectionsKeepTheirViews()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto a = section("a", {textField("x")});
    auto b = section("b", {textField("y")});
    description->setSections({a, b});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    FreeformControlsSectionView *viewA = form.sectionViews()[0];
    FreeformControlsSectionView *viewB = form.sectionViews()[1];
    FreeformControlsBaseControl *controlX = form.findControlForIdentifier("x");

    // Moves the section at index 1 to index 0, which turns a, b into b, a.
    description->moveSection(1, 0);
    // The move only asks for a rebuild; it happens once the event loop runs.
    spinEventLoop();
    QCOMPARE(form.sectionViews().size(), size_t(2));
    QCOMPARE(form.sectionViews()[0], viewB);
    QCOMPARE(form.sectionViews()[1], viewA);
    QCOMPARE(form.findControlForIdentifier("x"), controlX);
    // Compares the target frames, since the views may still be gliding to their new places.
    QVERIFY(viewB->targetFrame().y() < viewA->targetFrame().y());
}

// A section has no hidden setting of its own in this test: its view disappears because its only
// control does, and returns with it.
void TestFreeformControlsView::sectionWhoseControlsHideComesBackFadingIn()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto field = textField("x");
    auto s = section("a", {field});
    description->setSections({section("top", {textField("t")}), s});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    FreeformControlsSectionView *view = form.findSectionViewForSectionDescription(s.get());
    QVERIFY(view->hasBeenLayoutedBefore());

    field->setHidden(true);
    // Lets the delayed rebuild run, which hides the section view.
    spinEventLoop();
    QVERIFY(view->isHidden());
    // Losing the mark makes the view count as new at its next layout, so it does not glide in from
    // a place where nobody saw it.
    QVERIFY(!view->hasBeenLayoutedBefore());

    // Move it while hidden; when it returns it is placed directly and fades in.
    view->setGeometry(QRect(0, 0, 10, 10));
    field->setHidden(false);
    form.rebuild(true);
    QVERIFY(!view->isHidden());
    QCOMPARE(view->geometry(), view->targetFrame()); // no frame animation
    QVERIFY(ViewAnimator::isAnimating(view));        // the fade
}

// Contrasts the two kinds of rebuild: one that follows a change moves the existing views and fades
// new ones in, while rebuild(false) puts everything in place at once.
void TestFreeformControlsView::incrementalRebuildGlidesFullRebuildDoesNot()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto top = section("top", {textField("a")});
    auto bottom = section("bottom", {textField("b")});
    description->setSections({top, bottom});
    FreeformControlsView form(QRect(0, 0, 300, 600), description);
    FreeformControlsSectionView *bottomView =
        form.findSectionViewForSectionDescription(bottom.get());
    // Copied before the change, because geometry() is about to move.
    const QRect before = bottomView->geometry();

    top->addControlDescription(textField("c")); // the bottom section moves down
    spinEventLoop();
    QVERIFY(ViewAnimator::isAnimating(bottomView));
    // The target is known as soon as the rebuild has run, even though the view has hardly started
    // to move.
    QVERIFY(bottomView->targetFrame().y() > before.y());
    FreeformControlsBaseControl *added = form.findControlForIdentifier("c");
    QVERIFY(ViewAnimator::alpha(added) < 1.0); // the new field fades in
    // Waits up to two seconds for the glide to end. The animation runs on the event loop, which
    // this macro keeps turning.
    QTRY_COMPARE_WITH_TIMEOUT(bottomView->geometry(), bottomView->targetFrame(), 2000);
    QTRY_COMPARE(ViewAnimator::alpha(added), 1.0);

    top->addControlDescription(textField("d"));
    // Called right after the change and before the event loop could run, so no animated rebuild
    // comes first.
    form.rebuild(false);
    // Index 1 is the bottom section, the one that would move.
    QVERIFY(!ViewAnimator::isAnimating(form.sectionViews()[1]));
}

// A form without a size still creates its controls but skips the layout, since frames computed for
// no width would be meaningless. The first real frame makes up for it.
void TestFreeformControlsView::zeroSizedFormDoesNotLayOut()
{
    auto description = std::make_shared<CountingFreeformControlsDescription>();
    description->setSections({section("a", {textField("x")})});
    FreeformControlsView form(QRect(), description);
    CountingFormDelegate delegate;
    form.setDelegate(&delegate);
    // The one rebuild comes from the constructor.
    QCOMPARE(description->rebuilds, 1);
    QCOMPARE(description->layouts, 0);
    // An explicit request is ignored as well while the form has no size.
    form.layoutContentAnimated(false);
    QCOMPARE(description->layouts, 0);
    QCOMPARE(delegate.heightChanges, 0);

    form.setNewFrame(QRect(0, 0, 300, 10), false);
    // The new frame alone brings the layout; no rebuild or further request is needed.
    QCOMPARE(description->layouts, 1);
    QCOMPARE(delegate.heightChanges, 1); // the form needs more than 10 points
}

// The first three rows have both actions set and tell a plain click from a contextual one; Control
// with the left button counts as contextual. The last two leave out one action each, to see what a
// right click does with the other alone.
void TestFreeformControlsView::clicksOnEmptyParts_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("plainAction");
    QTest::addColumn<bool>("contextualAction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("left click") << int(Qt::LeftButton) << false << true << true << "plain";
    QTest::newRow("right click") << int(Qt::RightButton) << false << true << true << "contextual";
    QTest::newRow("control-click") << int(Qt::LeftButton) << true << true << true << "contextual";
    QTest::newRow("right click without contextual action")
        << int(Qt::RightButton) << false << true << false << "";
    QTest::newRow("right click without plain action")
        << int(Qt::RightButton) << false << false << true << "";
}

// Runs one click on an empty part of the form and records which action was called and with what
// arguments.
void TestFreeformControlsView::clicksOnEmptyParts()
{
    QFETCH(int, button);
    QFETCH(bool, control);
    QFETCH(bool, plainAction);
    QFETCH(bool, contextualAction);
    QFETCH(QString, expected);

    auto description = std::make_shared<FreeformControlsDescription>();
    description->setSections({section("a", {textField("x")})});
    QString got;
    FreeformControlsDescription *gotDescription = nullptr;
    // Starts as an address that is never read through, so a null found later can only have been
    // passed by the action. Starting with null would hide a call that was never made.
    FreeformControlsBaseControlDescription *gotControl =
        reinterpret_cast<FreeformControlsBaseControlDescription *>(1);
    // Makes one action for each kind. The kind is captured by copy because the returned lambda
    // outlives the parameter; the results are captured by reference and live as long as the test.
    auto recorder = [&](const QString &kind) {
        return
            [&, kind](FreeformControlsDescription *d, FreeformControlsBaseControlDescription *c) {
                got = kind;
                gotDescription = d;
                gotControl = c;
            };
    };
    if (plainAction)
        description->setActionWhenClickedOnNoKeyView(recorder("plain"));
    if (contextualAction)
        description->setActionWhenContextualClickedOnNoKeyView(recorder("contextual"));

    QWidget host;
    host.resize(300, 600);
    // Declared after its parent and so destroyed before it. The form then leaves the host's list
    // of children, and the host does not try to delete an object on the stack.
    FreeformControlsView form(QRect(0, 0, 300, 600), description, &host);
    // Below the last section: an empty part of the form.
    click(&form, QPoint(150, 590), Qt::MouseButton(button),
          control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(got, expected);
    if (!expected.isEmpty()) {
        QCOMPARE(gotDescription, description.get());
        // An empty part belongs to no control, which the action is told with null.
        QCOMPARE(gotControl, nullptr);
    }
}

// The form's action gets the description of the control under the mouse, even though that control
// did not handle the click itself.
void TestFreeformControlsView::clickOnControlWithoutKeyViewNamesIt()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto plain = label("plain");
    description->setSections({section("a", {textField("x"), plain})});
    FreeformControlsBaseControlDescription *clicked = nullptr;
    int clicks = 0;
    description->setActionWhenClickedOnNoKeyView(
        [&](FreeformControlsDescription *, FreeformControlsBaseControlDescription *c) {
            clicked = c;
            ++clicks;
        });
    QWidget host;
    // Declared after the host for the same reason as above: the child on the stack has to go
    // first.
    ClassTableTestFormView form(QRect(0, 0, 300, 400), description);
    form.setParent(&host);
    // The control has to exist for the click; the label description would otherwise have nothing
    // to be hit.
    FreeformControlsBaseControl *control = form.findControlForIdentifier("plain");
    click(control, QPoint(5, 5), Qt::LeftButton); // the control takes no click: the form does
    QCOMPARE(clicks, 1);
    QCOMPARE(clicked, plain.get());
    // A text field takes its own clicks.
    FreeformControlsBaseControl *field = form.findControlForIdentifier("x");
    click(field, QPoint(5, 5), Qt::LeftButton);
    // The counter stays at 1, so the form heard nothing of the click on the text field.
    QCOMPARE(clicks, 1);
}

// With the automatic rebuild off, the view lags behind its descriptions until someone calls
// rebuild().
void TestFreeformControlsView::updatesIgnoredWithoutAutomaticRebuild()
{
    auto description = std::make_shared<CountingFreeformControlsDescription>();
    auto s = section("a", {textField("x")});
    description->setSections({s});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    form.setAutomaticallyRebuildOnUpdate(false);
    s->addControlDescription(textField("y"));
    // Running the event loop shows that the change was ignored and not just delayed.
    spinEventLoop();
    QCOMPARE(description->rebuilds, 1);
    QVERIFY(!form.findControlForIdentifier("y"));
    // An explicit rebuild still works and picks up what was changed in the meantime.
    form.rebuild(true);
    QVERIFY(form.findControlForIdentifier("y"));
}

// Several changes within one turn of the event loop are gathered into one rebuild, so a caller may
// set many properties in a row at the cost of one.
void TestFreeformControlsView::updatesOfOneTurnGiveOneRebuild()
{
    auto description = std::make_shared<CountingFreeformControlsDescription>();
    auto field = textField("x");
    description->setSections({section("a", {field})});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    field->assignValue(QStringLiteral("one"));
    field->assignValue(QStringLiteral("two"));
    field->setPlaceholderString(QStringLiteral("three"));
    QCoreApplication::processEvents(); // never runs before-waiting work
    // Still the constructor's rebuild; the three changes have only left one waiting.
    QCOMPARE(description->rebuilds, 1);
    QVERIFY(form.hasPendingDelayedRebuild());
    spinEventLoop();
    // Three changes, one more rebuild: 1 + 1 = 2.
    QCOMPARE(description->rebuilds, 2);
    auto *control =
        static_cast<FreeformControlsTextFieldControl *>(form.findControlForIdentifier("x"));
    // The rebuild reads the description when it runs, so the last value set is the one shown and
    // the first never appears.
    QCOMPARE(control->textField()->toPlainText(), QStringLiteral("two"));
    QCOMPARE(control->textField()->placeholderText(), QStringLiteral("three"));

    // Without the delay every update rebuilds at once.
    form.setDelayedRebuildOnUpdate(false);
    field->assignValue(QStringLiteral("four"));
    // Counted straight after the change, with no event loop in between: 2 + 1 = 3.
    QCOMPARE(description->rebuilds, 3);
}

// teardown() has to cut both ways back into the view: the rebuild already waiting and the delegate
// entries in the descriptions, which live on after the view.
void TestFreeformControlsView::tornDownFormIsNotCalled()
{
    auto description = std::make_shared<CountingFreeformControlsDescription>();
    auto field = textField("x");
    description->setSections({section("a", {field})});
    // Held by pointer so that the test can destroy the view while the descriptions still exist.
    auto form = std::make_unique<FreeformControlsView>(QRect(0, 0, 300, 400), description);
    // Leaves a rebuild waiting, which teardown() then has to cancel.
    field->assignValue(QStringLiteral("pending"));
    QVERIFY(form->hasPendingDelayedRebuild());
    form->teardown();
    QVERIFY(!form->hasPendingDelayedRebuild());
    form->teardown(); // twice is harmless
    // The view had entered itself at the form's description and at the control's, and both entries
    // have to go.
    QCOMPARE(description->delegates().count(), 0);
    QCOMPARE(field->delegates().count(), 0);
    field->assignValue(QStringLiteral("after"));
    spinEventLoop();
    // Neither the cancelled rebuild nor the later change has run: the count is still the
    // constructor's one.
    QCOMPARE(description->rebuilds, 1);
    form.reset();
    // The view no longer exists. An entry left in the field's delegates would now be called on a
    // deleted object.
    field->assignValue(QStringLiteral("gone"));
    spinEventLoop();
}

// The label in the first section and the section with nothing but a label must not break the loop
// between the two text fields.
void TestFreeformControlsView::keyboardLoopSkipsControlsWithoutKeyViews()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    description->setSections({section("a", {textField("one"), label("plain")}),
                              section("b", {textField("two")}), section("c", {label("tail")})});
    ClassTableTestFormView form(QRect(0, 0, 300, 400), description);
    auto *one = form.findControlForIdentifier("one")->firstKeyView();
    auto *two = form.findControlForIdentifier("two")->firstKeyView();
    QVERIFY(form.findControlForIdentifier("plain"));
    // The label does have a control; it only offers no key view, which callers have to expect as
    // null.
    QVERIFY(!form.findControlForIdentifier("plain")->firstKeyView());
    QCOMPARE(form.findFirstKeyView(), one);
    // The last section has no key view at all, so the search has to go back to the one before it.
    QCOMPARE(form.findLastKeyView(), two);
    // The link crosses from one section to the next and passes over the label between them.
    QCOMPARE(nextTabStop(one), two);
    // Tab and Backtab walk the fields.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Keys move the focus only in the active window.
    QApplication::setActiveWindow(&form);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), two);
    QTest::keyClick(two, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), one);
    form.hide();
    // The last key view keeps what followed it before.
    QWidget outside;
    QWidget after(&outside);
    after.setFocusPolicy(Qt::StrongFocus);
    form.setParent(&outside);
    // Puts a widget outside the form behind its last field before the loop is rebuilt, as a window
    // with more content around the form would have it.
    QWidget::setTabOrder(two, &after);
    // Links the fields once more. Closing the loop inside the form would cut off whatever came
    // after it.
    form.rebuildKeyViews();
    QCOMPARE(nextTabStop(two), &after);
    // The form was declared before its new parent, so the parent is destroyed first and would
    // delete the form, an object on the stack. Taking it out again prevents that.
    form.setParent(nullptr);
}

// A control is matched by identifier and class, not by its description object. When both match,
// the control is kept along with the description it already had.
void TestFreeformControlsView::sameIdentifierAndClassKeepsControlAndOldDescription()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto old = textField("x");
    auto s = section("a", {old});
    description->setSections({s});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    FreeformControlsBaseControl *control = form.findControlForIdentifier("x");
    // A different object with the same identifier and class; the test holds the old one too, so
    // both addresses stay valid for the comparison.
    s->setControlDescriptions({textField("x")});
    spinEventLoop();
    QCOMPARE(form.findControlForIdentifier("x"), control);
    // Later changes therefore have to be made on the old description to reach this control.
    QCOMPARE(control->controlDescription(), old.get());
}

// When the class changes, the control has to be replaced. The new one takes over the place of the
// old, so that the user sees a field move and not one vanish and another appear.
void TestFreeformControlsView::otherClassStartsAtTheOldFrame()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto s = section("a", {textField("top"), textField("x")});
    description->setSections({s});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    const QRect oldFrame = form.findControlForIdentifier("x")->geometry();
    // Makes sure that there was a real frame to take over; with an empty one the comparison below
    // would say little.
    QVERIFY(!ViewAnimator::isZeroFrame(oldFrame));

    auto longText = std::make_shared<FreeformControlsLongTextFieldControlDescription>("x");
    // The order is swapped as well: x moves from second place to first, so its new target is sure
    // to differ from its old frame.
    s->setControlDescriptions({longText, textField("top")});
    // Lets frames be animated, as otherwise the control could jump straight to its target and the
    // old frame would never be seen.
    form.setSkipFrameAnimations(false);
    form.rebuild(true);
    FreeformControlsBaseControl *control = form.findControlForIdentifier("x");
    QCOMPARE(control->controlDescription(), longText.get());
    QCOMPARE(control->geometry(), oldFrame); // starts where the old one stood
    // ViewAnimator answers where the running animation will end, which has to be the frame that
    // the layout chose.
    QCOMPARE(ViewAnimator::targetFrame(control), control->targetFrame()); // and moves
    QVERIFY(control->targetFrame() != oldFrame);
    QCOMPARE(ViewAnimator::alpha(control), 1.0); // no fade-in
}

// A hidden control takes no part in the layout, but it keeps a usable frame and is treated as new
// when it returns.
void TestFreeformControlsView::hiddenControlGetsFrameAndLosesLaidOutMark()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto hidden = textField("hidden");
    description->setSections({section("a", {textField("x"), hidden})});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    FreeformControlsBaseControl *control = form.findControlForIdentifier("hidden");
    QVERIFY(control->hasBeenLayoutedBefore());
    // Taken while the control is still shown, as the frame expected after hiding it.
    const QRect before = control->targetFrame();
    hidden->setHidden(true);
    form.rebuild(true);
    QVERIFY(control->isHidden());
    QVERIFY(!control->hasBeenLayoutedBefore());
    QCOMPARE(control->targetFrame(), before); // a non-participant keeps the frame it had
    // The frame is set directly; there is nothing to see, so nothing is animated.
    QCOMPARE(control->geometry(), control->targetFrame());
    QVERIFY(!control->shouldParticipateInLayout());
}

// Such a control is in the layout and has its place, but its visibility is a matter of alpha,
// which follows the mouse. A layout that set alpha to 1 for every control would show it at the
// wrong time.
void TestFreeformControlsView::hoverOnlyControlNeverGetsAlphaFromLayout()
{
    // Without animation the alpha values can be read right after each event.
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    auto description = std::make_shared<FreeformControlsDescription>();
    auto hoverOnly = textField("hover");
    hoverOnly->setOnlyShownIfMouseInsideView(true);
    description->setSections({section("a", {hoverOnly, textField("x")})});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    QCOMPARE(ViewAnimator::alpha(form.findControlForIdentifier("hover")), 0.0);
    QCOMPARE(ViewAnimator::alpha(form.findControlForIdentifier("x")), 1.0);
    // A second layout, since the first could have left the value alone just because the control
    // was new.
    form.layoutContentAnimated(false);
    QCOMPARE(ViewAnimator::alpha(form.findControlForIdentifier("hover")), 0.0);
    // The event goes to the form and not to the control: the mouse anywhere inside the form
    // reveals it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&form, &enter);
    QCOMPARE(ViewAnimator::alpha(form.findControlForIdentifier("hover")), 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&form, &leave);
    QCOMPARE(ViewAnimator::alpha(form.findControlForIdentifier("hover")), 0.0);
}

// The background view exists only for a background other than 0, and comes and goes with rebuilds
// of the same section view.
void TestFreeformControlsView::backgroundViewFollowsTheDescription()
{
    auto description = std::make_shared<FreeformControlsDescription>();
    auto s = section("a", {textField("x")});
    s->setBackground(1);
    description->setSections({s});
    FreeformControlsView form(QRect(0, 0, 300, 400), description);
    FreeformControlsSectionView *view = form.sectionViews().front();
    QVERIFY(view->bezelBackgroundView());
    // The background covers the whole section, so it has to have the size of the section's target
    // frame.
    QCOMPARE(view->bezelBackgroundView()->size(), view->targetFrame().size());
    s->setBackground(0);
    form.rebuild(true);
    QVERIFY(!view->bezelBackgroundView());
    s->setBackground(2);
    form.rebuild(true);
    QVERIFY(view->bezelBackgroundView());
    QCOMPARE(view->bezelBackgroundView()->background(), 2);
    // Qt paints children in the order of this list. The view was made anew after the text field
    // already existed, so it has to be put first or it would cover the field.
    QCOMPARE(view->children().indexOf(view->bezelBackgroundView()), 0); // below the controls
}

// Style 1 is mixed from the inverted background colour and does not use the tint at all. Style 2
// is mixed from the tint; in the dark appearance its border is first blended with white and then
// made translucent. Appearance 1 is dark and 0 is light.
void TestFreeformControlsView::backgroundColours_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    // Has to be the same tint that backgroundColours() passes in, or the rows of style 2 no longer
    // match.
    const QColor tint(0, 100, 200);
    const QColor inverted = CommonColorsHelper::invertedPredominantBackgroundColor();
    const QColor background = CommonColorsHelper::predominentBackgroundColor();
    QTest::newRow("1 dark") << 1 << 1 << CommonColorsHelper::colorWithAlpha(inverted, 0.05)
                            << CommonColorsHelper::colorWithAlpha(inverted, 0.2);
    QTest::newRow("1 light") << 1 << 0 << CommonColorsHelper::colorWithAlpha(inverted, 0.03)
                             << CommonColorsHelper::colorWithAlpha(inverted, 0.1);
    QTest::newRow("2 dark") << 2 << 1 << CommonColorsHelper::blendedColor(tint, 0.9, background)
                            << CommonColorsHelper::colorWithAlpha(
                                   CommonColorsHelper::blendedColor(tint, 0.35, Qt::white), 0.35);
    QTest::newRow("2 light") << 2 << 0 << CommonColorsHelper::blendedColor(tint, 0.97, background)
                             << CommonColorsHelper::colorWithAlpha(tint, 0.1);
}

void TestFreeformControlsView::backgroundColours()
{
    QFETCH(int, style);
    QFETCH(int, appearance);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    const QColor tint(0, 100, 200);
    // Both colours come from static functions, so no section or view is needed to check them.
    QCOMPARE(FreeformControlsSectionBezelBackgroundView::backgroundColorForStyle(style, appearance,
                                                                                 tint),
             fill);
    QCOMPARE(
        FreeformControlsSectionBezelBackgroundView::borderColorForStyle(style, appearance, tint),
        border);
}

ALR_TEST_MAIN(TestFreeformControlsView)
#include "tst_freeformcontrolsview.moc"
