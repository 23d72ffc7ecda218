/*
 * Tests the controls of a form by changing their descriptions and driving the controls through
 * direct calls or synthetic mouse events. Typically a test keeps a value in a local QVariant,
 * binds it to a description with withValue() and hands that to a Form, which builds a real view;
 * the control is then looked up by identifier and checked. Editor registrations and settings are
 * shared by the whole process, so init() resets them, and tests register counting callbacks to see
 * what would open. Later changes reach a control through controlDescriptionHasBeenChanged(),
 * valueHasBeenChanged() or a rebuild. The last test renders many controls and looks into a
 * picture.
 */
#include "FreeformTestHelpers.h"
#include "support/TestSupport.h"

#include "core/forms/FreeformControlsAssignedLabelsControlDescription.h"
#include "core/forms/FreeformControlsBaseObjectControlDescription.h"
#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "core/forms/FreeformControlsColorControlDescription.h"
#include "core/forms/FreeformControlsCoordinateControlDescription.h"
#include "core/forms/FreeformControlsDateLabelControlDescription.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsEventsControlDescription.h"
#include "core/forms/FreeformControlsIconLabelControlDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsMediaRelationIconsControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsMenuSeparatorItem.h"
#include "core/forms/FreeformControlsNotesControlDescription.h"
#include "core/forms/FreeformControlsPersonControlDescription.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/FreeformControlsToggleControlDescription.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "corewidgets/RoundImageView.h"
#include "freeform/FreeformControlsBaseIconsListControl.h"
#include "panes/BaseFloatingWidget.h"
#include "freeform/FreeformControlsBaseObjectControl.h"
#include "freeform/FreeformControlsButtonControl.h"
#include "freeform/FreeformControlsColorControl.h"
#include "freeform/FreeformControlsLabelControl.h"
#include "freeform/FreeformControlsMenuOptionsButton.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "freeform/FreeformControlsPopupButtonControl.h"
#include "freeform/FreeformControlsSectionView.h"
#include "freeform/FreeformControlsToggleControl.h"
#include "freeform/FreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"

#include "freeform/FreeformControlsBorderedNSTextField.h"

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QLabel>

namespace {

using Ptr = FreeformControlsBaseControlDescriptionPtr;

// A value kept in the test.
template <typename D> std::shared_ptr<D> withValue(std::shared_ptr<D> d, QVariant *store)
{
    // Both closures keep the bare pointer, so the store has to outlive the description and any
    // control that reads it. Tests therefore declare the QVariant before the Form. The getter
    // reads the store at the time of the call, so a test can change the value directly.
    d->setValueGetter([store] { return *store; });
    d->setValueSetter([store](const QVariant &v) { *store = v; });
    return d;
}

// Items 0 to 2 carry the values 0 to 2. With a counter, item 3 is a separator and item 4 a command
// that has no value and only increments the counter, which must outlive the items.
FreeformControlsMenuItems genderItems(int *commands = nullptr)
{
    FreeformControlsMenuItems items;
    // Only the first entry names std::pair. The element type of the list is deduced from it, and
    // the remaining braces convert to that type.
    for (const auto &[title, value] : {std::pair{"Male", 0}, {"Female", 1}, {"Unknown", 2}}) {
        auto item = std::make_shared<FreeformControlsMenuItem>(QString::fromLatin1(title));
        item->setRepresentedObject(value);
        items.push_back(item);
    }
    if (commands) {
        items.push_back(std::make_shared<FreeformControlsMenuSeparatorItem>());
        items.push_back(std::make_shared<FreeformControlsMenuItem>(
            QStringLiteral("Edit Genders…"),
            [commands](FreeformControlsMenuItem *) { ++*commands; }));
    }
    return items;
}

// One form, one section, the given controls.
struct Form
{
    // Members are destroyed in reverse order, so host and the view inside it go before the section
    // and description they were built from.
    std::shared_ptr<FreeformControlsDescription> description =
        std::make_shared<FreeformControlsDescription>();
    FreeformControlsSectionDescriptionPtr section =
        std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("S"));
    // Parent of the view and so its owner; the view is not deleted separately. Tests show this
    // widget when they need real visibility or mouse input.
    QWidget host;
    FreeformControlsView *view = nullptr;

    explicit Form(const std::vector<Ptr> &controls, int width = 420)
    {
        // The section is filled before the view is made, since the view's constructor builds its
        // controls from the description and tests look them up right afterwards.
        for (const Ptr &c : controls)
            section->addControlDescription(c);
        description->addSection(section);
        // The height of 10 is provisional; fit() replaces it once the controls exist and can tell
        // how much they need.
        view = new FreeformControlsView(QRect(0, 0, width, 10), description, &host);
        fit();
    }
    // Runs while host, and with it the view, is still alive, because members are destroyed only
    // after the destructor body.
    ~Form() { view->teardown(); }
    // Keeps the width and takes the height the form asks for at that width, then gives the host
    // the same size so that no control is cut off or out of reach of a click.
    void fit()
    {
        const int h = view->requiredHeightForWidth(view->width());
        view->setNewFrame(QRect(0, 0, view->width(), h), false);
        host.resize(view->width(), h);
    }
    // Yields null when the control found is not a T, so a test that names the wrong class fails
    // instead of reading a foreign object.
    template <typename T> T *control(const QString &identifier) const
    {
        return qobject_cast<T *>(view->findControlForIdentifier(identifier));
    }
    // Heights can change with the content, so the form is fitted again. Tests keep using control
    // pointers fetched earlier, so the controls have to survive this kind of rebuild.
    void rebuild()
    {
        view->rebuild(true);
        fit();
    }
};

// The mode selects the font and colour, as displayModes() checks; the look, which decides between
// a plain and a bordered label, stays at its default.
std::shared_ptr<FreeformControlsLabelControlDescription> label(const QString &id, int mode,
                                                               QVariant *store)
{
    auto d = withValue(std::make_shared<FreeformControlsLabelControlDescription>(id), store);
    d->setDisplayMode(mode);
    return d;
}

// The notes label of an object.
std::shared_ptr<FreeformControlsNotesControlDescription> notesOf(BaseObject *object, QVariant *value)
{
    auto d = withValue(
        std::make_shared<FreeformControlsNotesControlDescription>(QStringLiteral("notes")), value);
    // This object becomes the root object of the editor that the label opens, which
    // aNotesLabelOpensItsPopoverEditor() checks.
    d->setObjectForValue(object);
    return d;
}

// A popover editor that shows nothing, for the opening path.
class StubPopoverController : public BaseEditInPopoverController
{
public:
    using BaseEditInPopoverController::BaseEditInPopoverController;
    QString className() const override { return QStringLiteral("StubPopoverController"); }

protected:
    // Without a content controller the editor stays empty, yet the code that creates, prepares and
    // presents it still runs in full.
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &) override
    {
        return nullptr;
    }
};

} // namespace

class TestFreeformChoiceControls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // Removed rather than set to false, so tests start from the default.
        // clickThroughOpensOnFocus() turns it on.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            QStringLiteral("EditShouldUseClickThroughBehaviourForControls"));
        // Registrations are shared between tests, and their lambdas capture locals of the test
        // that made them by reference. Left in place, they would refer to variables that are gone
        // by the next test.
        FreeformControlsPopoverEditors::reset();
    }

    // ---- Labels ----

    void displayModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("scaling");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("0") << 0 << 1.0 << 14 << false;
        QTest::newRow("1") << 1 << 1.0 << 11 << false;
        // 11 × 0.8 = 8.8 becomes 9, so sizes are rounded and not cut off.
        QTest::newRow("1 small") << 1 << 0.8 << 9 << false;
        QTest::newRow("2") << 2 << 1.0 << 14 << true;
        // 14 × 0.8 = 11.2 becomes 11, and the bold face is kept at the smaller size.
        QTest::newRow("2 small") << 2 << 0.8 << 11 << true;
        QTest::newRow("4") << 4 << 1.0 << 12 << false;
        QTest::newRow("5") << 5 << 0.8 << 10 << false;
        QTest::newRow("6") << 6 << 1.0 << 15 << false;
        QTest::newRow("7") << 7 << 1.0 << 15 << false;
    }
    void displayModes()
    {
        QFETCH(int, mode);
        QFETCH(double, scaling);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        // The font comes from a static function of mode, scaling and base font, so no form or
        // control is needed here.
        const QFont font = FreeformControlsLabelControl::fontForDisplayMode(mode, scaling, QFont());
        QCOMPARE(font.pointSize(), pointSize);
        QCOMPARE(font.bold(), bold);
        if (mode == 7)
            QCOMPARE(FreeformControlsLabelControl::colorForDisplayMode(7),
                     QColor::fromRgbF(0, 0.6f, 0.2f, 1));
        if (mode == 1)
            QCOMPARE(FreeformControlsLabelControl::colorForDisplayMode(1),
                     CommonColorsHelper::secondaryLabelColor());
    }

    void replacementShowsInTheTertiaryColour()
    {
        // A null QVariant counts as having no value, which is what brings up the replacement text.
        QVariant value;
        auto d = label(QStringLiteral("l"), 2, &value);
        d->setReplacementValueIfNoValueInformationAvailable(QStringLiteral("No date"));
        Form form({d});
        auto *control = form.control<FreeformControlsLabelControl>(QStringLiteral("l"));
        QCOMPARE(control->labelText(), QStringLiteral("No date"));
        QCOMPARE(control->labelTextColor(), CommonColorsHelper::tertiaryLabelColor());
        value = QStringLiteral("1 JAN 1900");
        // The store was written directly, past the description's setter, so the description has to
        // be told of the change before the rebuild.
        d->noteContentChanged();
        form.rebuild();
        // The same control now shows the value, and its colour leaves the tertiary one as well; a
        // colour left over from the replacement would make a real value look missing.
        QCOMPARE(control->labelText(), QStringLiteral("1 JAN 1900"));
        QCOMPARE(control->labelTextColor(), CommonColorsHelper::labelColor());
    }

    // A place written without spaces, or one very long name, wraps inside its label rather
    // than running past the editor's edge; the text itself stays as it is.
    void longTextsWithoutSpacesWrapInsideTheLabel_data()
    {
        // Look 0 is shown by a plain label and look 2 by a bordered text field. The two wrap by
        // different means, so each text is tried in both.
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("text");
        const QString place = QStringLiteral("Kensington,London,Middlesex,England,United Kingdom");
        const QString name = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");
        QTest::newRow("plain, commas") << 0 << place;
        QTest::newRow("plain, one word") << 0 << name;
        QTest::newRow("framed, commas") << 2 << place;
        QTest::newRow("framed, one word") << 2 << name;
    }
    void longTextsWithoutSpacesWrapInsideTheLabel()
    {
        QFETCH(int, look);
        QFETCH(QString, text);
        QVariant value = text;
        auto d = label(QStringLiteral("l"), 0, &value);
        d->setLook(look);
        // At 200 pixels neither text fits on one line, so a label that cannot break it would
        // overflow.
        Form form({d}, 200);
        form.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.host));
        auto *control = form.control<FreeformControlsLabelControl>(QStringLiteral("l"));
        QVERIFY(control);
        // labelText() must return the value unchanged. The measurement further down uses
        // plain->text() instead, which is what the label really lays out.
        QCOMPARE(control->labelText(), text);
        QWidget *shown = look == 0 ? static_cast<QWidget *>(control->plainLabel())
                                   : static_cast<QWidget *>(control->borderedLabel());
        QVERIFY(shown);
        // QRect::right() is the last pixel inside, so it has to be strictly less than the view's
        // width.
        QVERIFY(shown->geometry().right() < form.view->width());
        if (look == 0) {
            QLabel *plain = control->plainLabel();
            // Lays the text out again at the label's width, with a height so large that it never
            // limits the result. A word that cannot be broken makes the rectangle wider than the
            // label, which the next check catches.
            const QRect laidOut = plain->fontMetrics().boundingRect(
                QRect(0, 0, plain->width(), 1 << 20), Qt::TextWordWrap, plain->text());
            QVERIFY2(laidOut.width() <= plain->width(), qPrintable(QString::number(laidOut.width())));
            // Wrapping alone is not enough: the label must also have grown to hold all the lines.
            QVERIFY(laidOut.height() <= plain->height());
            QVERIFY(laidOut.height() > plain->fontMetrics().height()); // more than one line
        } else {
            FreeformControlsBorderedNSTextField *framed = control->borderedLabel();
            QTextDocument *document = framed->document();
            // idealWidth() is the width the laid-out text really uses, so an unbroken word would
            // push it past the viewport. The extra pixel covers fractional text widths.
            QVERIFY2(document->idealWidth() <= framed->viewport()->width() + 1,
                     qPrintable(QString::number(document->idealWidth())));
            QVERIFY(document->size().height() <= framed->viewport()->height() + 1);
        }
    }

    void lookZeroToTwoReplacesTheLabelInPlace()
    {
        QVariant value = QStringLiteral("Springfield");
        auto d = label(QStringLiteral("l"), 0, &value);
        Form form({d});
        auto *control = form.control<FreeformControlsLabelControl>(QStringLiteral("l"));
        QVERIFY(control->plainLabel());
        // Copied as a value, because the plain label is gone after the change of look.
        const QRect frame = control->plainLabel()->geometry();
        d->setLook(2);
        // Applies the change to this one control without rebuilding the form, so the new label has
        // to take over the old one's place by itself.
        control->controlDescriptionHasBeenChanged();
        QVERIFY(!control->plainLabel());
        QVERIFY(control->borderedLabel());
        QVERIFY(control->borderedLabel()->isOnTintedBackground());
        // If the frame differed, switching the look would make the text jump until the next
        // layout.
        QCOMPARE(control->borderedLabel()->geometry(), frame);
    }

    void aNonEditableNotesLabelOpensNothing()
    {
        int opened = 0;
        // An editor is registered, so the label stays plain because of its editable flag and not
        // for want of an editor. The callback counts attempts to open.
        FreeformControlsPopoverEditors::registerControllerClass(
            FreeformControlsNotesControl::ControllerClassName,
            [&](CoreDataPackageController *, ManagedObjectContext *) { ++opened; return nullptr; });
        FreeformControlsPopoverEditors::setControllerPresenter([](auto, QWidget *) {});
        QVariant value = QStringLiteral("2 notes");
        auto d = withValue(std::make_shared<FreeformControlsNotesControlDescription>(
                               QStringLiteral("notes")),
                           &value);
        d->setEditable(false);
        Form form({d});
        FreeformControlsBaseControlDescription *clicked = nullptr;
        // A click on a control that cannot take the focus is passed on to the form's description
        // together with the description of the control clicked.
        form.description->setActionWhenClickedOnNoKeyView(
            [&](FreeformControlsDescription *, FreeformControlsBaseControlDescription *c) {
                clicked = c;
            });
        auto *control = form.control<FreeformControlsNotesControl>(QStringLiteral("notes"));
        QVERIFY(!control->isBordered());
        // Refusing the focus here is what makes the click below count as a click beside the key
        // views.
        QVERIFY(!control->isResponderAndCanBecomeKeyAtPoint(QPoint(2, 2)));
        form.host.show();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(opened, 0);
        // Both halves matter: no editor was asked for, and the click was not lost but reported for
        // this very label.
        QCOMPARE(clicked, d.get());
        // Editable, the same label is bordered and opens its editor.
        d->setEditable(true);
        control->controlDescriptionHasBeenChanged();
        QVERIFY(control->isBordered());
    }

    void aNotesLabelOpensItsPopoverEditor()
    {
        // Declared first so that it outlives the form and the controller, which both work with
        // objects from it.
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        BaseObject *person = context.createNewPerson();
        std::shared_ptr<BaseEditInPopoverController> made;
        // The factory keeps a reference in made, so the test can check that the controller
        // presented is the very one created.
        FreeformControlsPopoverEditors::registerControllerClass(
            FreeformControlsNotesControl::ControllerClassName,
            [&](CoreDataPackageController *, ManagedObjectContext *) {
                made = std::make_shared<StubPopoverController>(&context);
                return made;
            });
        std::shared_ptr<BaseEditInPopoverController> shown;
        QWidget *attachedTo = nullptr;
        // Stands in for showing the popover: it records the controller and the widget it would be
        // attached to, and opens nothing.
        FreeformControlsPopoverEditors::setControllerPresenter(
            [&](std::shared_ptr<BaseEditInPopoverController> c, QWidget *control) {
                shown = std::move(c);
                attachedTo = control;
            });
        QVariant value = QStringLiteral("1 note");
        Form form({notesOf(person, &value)});
        form.host.show();
        auto *control = form.control<FreeformControlsNotesControl>(QStringLiteral("notes"));
        // With an object, an editor and the default editable state the label is bordered, the sign
        // that it can be opened.
        QVERIFY(control->isBordered());
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(made);
        QCOMPARE(shown, made);
        QCOMPARE(attachedTo, control);
        // The editor must work on the object set by notesOf() and be in editing mode by the time
        // it is presented.
        QCOMPARE(shown->currentContentProvider()->rootObject(), person);
        QVERIFY(shown->isInEditingMode());
        // shown still holds the controller, so it stays alive for teardown(), which runs while the
        // context exists.
        made.reset();
        shown->teardown();
    }

    void aSecondClickOnlyClosesThePopover()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        Person *person = context.createNewPerson();
        // Counts controllers created. This number tells whether a call opened an editor or merely
        // closed one.
        int made = 0;
        FreeformControlsPopoverEditors::registerControllerClass(
            FreeformControlsNotesControl::ControllerClassName, [&](CoreDataPackageController *, ManagedObjectContext *) {
                ++made;
                return std::make_shared<StubPopoverController>(&context);
            });
        // The widget the editor view shows, attached to the control.
        std::shared_ptr<BaseFloatingWidget> popover;
        // Shows a real floating widget on the control, because the control has to find an open
        // popover attached to itself in order to close it. The controller is ignored.
        FreeformControlsPopoverEditors::setControllerPresenter(
            [&](std::shared_ptr<BaseEditInPopoverController>, QWidget *control) {
                popover = std::make_shared<BaseFloatingWidget>();
                popover->showAttachedToView(control, QSize(120, 80));
            });
        QVariant value = QStringLiteral("1 note");
        Form form({notesOf(person, &value)});
        form.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.host));
        auto *control = form.control<FreeformControlsNotesControl>(QStringLiteral("notes"));
        // Called directly and not through a click, so the three calls differ only in the state and
        // age of the popover.
        control->openEditNotesWidget();
        QCOMPARE(made, 1);
        QVERIFY(popover && popover->isOpen());
        control->openEditNotesWidget(); // closes the open popover, opens nothing
        QCOMPARE(made, 1);
        QVERIFY(!popover->isOpen());
        // Without this pause, a click that had just closed the popover would open it again
        // straight away.
        control->openEditNotesWidget(); // closed less than 0.25 s ago
        QCOMPARE(made, 1);
        // Waits out the period in which a popover counts as just closed, plus 100 ms so that timer
        // inaccuracy cannot tip the result.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 100);
        control->openEditNotesWidget();
        QCOMPARE(made, 2);
        // popover is declared before form and so outlives it. Closing it here keeps it from being
        // open on a control that is being destroyed.
        popover->close();
    }

    // No editor is registered here, as init() has cleared them all. The same kind of label is
    // bordered in aNonEditableNotesLabelOpensNothing() once it is editable, so the difference lies
    // in the registration.
    void anOpeningLabelWithoutItsEditorIsAPlainLabel()
    {
        QVariant value = QStringLiteral("Certain");
        auto d = withValue(std::make_shared<FreeformControlsNotesControlDescription>(
                               QStringLiteral("notes")),
                           &value);
        Form form({d});
        auto *control = form.control<FreeformControlsNotesControl>(QStringLiteral("notes"));
        QVERIFY(!control->isBordered());
        QVERIFY(!control->isResponderAndCanBecomeKeyAtPoint(QPoint(2, 2)));
    }

    void eventsOpenOnlyForEvents()
    {
        int presented = 0;
        FreeformControlsPopoverEditors::setEventsPresenter(
            [&](const QList<Event *> &, const QString &, QWidget *, auto) { ++presented; });
        QVariant value;
        auto d = withValue(std::make_shared<FreeformControlsEventsControlDescription>(
                               QStringLiteral("events")),
                           &value);
        d->setReplacementValueIfNoValueInformationAvailable(QStringLiteral("No events"));
        Form form({d});
        auto *control = form.control<FreeformControlsEventsControl>(QStringLiteral("events"));
        // The value is a null QVariant here and an empty list in the second call. Both count as
        // having no events, and neither may reach the presenter, even though the label shows its
        // replacement text.
        control->openEditEventsWidget();
        value = QVariant::fromValue(ObjectList());
        control->openEditEventsWidget();
        QCOMPARE(presented, 0);
    }

    void coordinateModeFollowsTheKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("mode");
        QTest::newRow("latitude") << QStringLiteral("latitude") << 0;
        // A key path counts as latitude too when its last part is latitude.
        QTest::newRow("place latitude") << QStringLiteral("placeDetail.latitude") << 0;
        QTest::newRow("longitude") << QStringLiteral("longitude") << 1;
        // Mode 1 is the fallback for keys that are not latitude, not a sign that the key was
        // recognised.
        QTest::newRow("other") << QStringLiteral("altitude") << 1;
    }
    void coordinateModeFollowsTheKey()
    {
        QFETCH(QString, key);
        QFETCH(int, mode);
        // Has no getter or setter: the mode follows from the key alone.
        auto d = std::make_shared<FreeformControlsCoordinateControlDescription>(QStringLiteral("c"));
        d->setValueKeyInObject(key);
        Form form({d});
        QCOMPARE(form.control<FreeformControlsCoordinateControl>(QStringLiteral("c"))
                     ->coordinateMode(),
                 mode);
    }

    void anInvalidDateCarriesAWarningRightAfterIt()
    {
        QVariant value = QStringLiteral("sometime in spring");
        auto d = withValue(std::make_shared<FreeformControlsDateLabelControlDescription>(
                               QStringLiteral("date")),
                           &value);
        // The warning depends on this flag. The test sets it itself and does not rely on the text
        // being parsed.
        d->setHasInvalidDate(true);
        Form form({d});
        auto *control = form.control<FreeformControlsDateLabelControl>(QStringLiteral("date"));
        // isVisible() is true only when the parents are shown as well, so the host has to be shown
        // before the check.
        form.host.show();
        QVERIFY(control->invalidDateImageView()->isVisible());
        const QRect labelFrame = control->label()->geometry();
        const int textWidth =
            QFontMetrics(control->labelFont()).horizontalAdvance(QStringLiteral("sometime in spring"));
        // The label must be only as wide as its text. If it filled the control, the warning would
        // sit at the far edge and not behind the words.
        QVERIFY(std::abs(labelFrame.width() - textWidth) <= 2);
        // right() + 1 is the first pixel after the label, followed by a gap of 2 scaled with the
        // size mode. The gap is cut to an integer, so a scaling of 0.8 gives 1.6 and thus 1.
        QCOMPARE(control->invalidDateImageView()->x(),
                 labelFrame.right() + 1 + int(2 * control->sizeModeScaling()));
        d->setHasInvalidDate(false);
        form.rebuild();
        QVERIFY(!control->invalidDateImageView()->isVisible());
    }

    void clickThroughOpensOnFocus()
    {
        int opened = 0;
        FreeformControlsPopoverEditors::setCoordinatePresenter(
            [&](BaseObject *, int, QWidget *) { ++opened; });
        ManagedObjectContext context;
        BaseObject *place = context.createNewPlace();
        auto d = std::make_shared<FreeformControlsCoordinateControlDescription>(QStringLiteral("c"));
        d->setObjectForValue(place);
        d->setValueKeyInObject(QStringLiteral("latitude"));
        Form form({d});
        auto *control = form.control<FreeformControlsCoordinateControl>(QStringLiteral("c"));
        // Focus alone opens nothing while the setting is absent. The same call is repeated once it
        // is on, so the setting is the only difference between the two.
        control->shouldBecomeKeyView();
        QCOMPARE(opened, 0);
        UserDefaults::standardUserDefaults().setBool(
            QStringLiteral("EditShouldUseClickThroughBehaviourForControls"), true);
        control->shouldBecomeKeyView();
        QCOMPARE(opened, 1);
    }

    // ---- Buttons, pop-ups, toggles ----

    void popupWithoutItemsHasNoMenu()
    {
        QVariant value;
        auto d = withValue(std::make_shared<FreeformControlsPopupButtonControlDescription>(
                               QStringLiteral("p")),
                           &value);
        Form form({d});
        auto *control = form.control<FreeformControlsPopupButtonControl>(QStringLiteral("p"));
        // With no items there is neither a menu nor an entry in the button, and the null value
        // must not lead to a lookup in an empty list.
        QVERIFY(!control->currentMenu());
        QCOMPARE(control->popupButton()->count(), 0);
    }

    void popupSelection()
    {
        QVariant value = 1;
        int commands = 0;
        auto d = withValue(std::make_shared<FreeformControlsPopupButtonControlDescription>(
                               QStringLiteral("p")),
                           &value);
        d->setItems(genderItems(&commands));
        Form form({d});
        auto *control = form.control<FreeformControlsPopupButtonControl>(QStringLiteral("p"));
        QCOMPARE(control->popupButton()->currentText(), QStringLiteral("Female"));
        // An unknown value leaves the shown item.
        value = 9;
        // 9 belongs to none of the items. The button goes on showing "Female" and is not cleared
        // or moved to the first item.
        control->valueHasBeenChanged();
        QCOMPARE(control->popupButton()->currentText(), QStringLiteral("Female"));
        // Choosing an item assigns its value.
        value = 1;
        // Takes the index of the item, not its value. Item 0 carries the value 0, which is written
        // through the setter into the store.
        control->popupSelectionChanged(0);
        QCOMPARE(value, QVariant(0));
        // A command runs and the pop-up goes on showing the value.
        control->valueHasBeenChanged();
        // Item 4 is the command after the separator. It has no value to assign, so the stored 0
        // must stay, and the button has to return to "Male" instead of showing the command's
        // title.
        control->popupSelectionChanged(4);
        QCOMPARE(commands, 1);
        QCOMPARE(value, QVariant(0));
        QCOMPARE(control->popupButton()->currentText(), QStringLiteral("Male"));
    }

    void pullDownAndEffectPopups()
    {
        // Both pop-ups read the same store, but after a change only the control that is told about
        // it updates.
        QVariant value = 0;
        auto pull = withValue(std::make_shared<FreeformControlsPopupButtonControlDescription>(
                                  QStringLiteral("pull")),
                              &value);
        pull->setItems(genderItems());
        pull->setPullsDown(true);
        auto effect = withValue(std::make_shared<FreeformControlsPopupButtonControlDescription>(
                                    QStringLiteral("effect")),
                                &value);
        effect->setItems(genderItems());
        // This look replaces the ordinary pop-up button with an effect button, which shows the
        // chosen item's title.
        effect->setLook(7);
        Form form({pull, effect});
        form.host.show(); // the effect button takes its tint in a window
        auto *pullDown = form.control<FreeformControlsPopupButtonControl>(QStringLiteral("pull"));
        QCOMPARE(pullDown->pullDownButton()->text(), QStringLiteral("Male"));
        auto *effectPopup =
            form.control<FreeformControlsPopupButtonControl>(QStringLiteral("effect"));
        QVERIFY(effectPopup->effectButton());
        QCOMPARE(effectPopup->requiredHeightForWidth(200), 80);
        QCOMPARE(effectPopup->effectButton()->title(), QStringLiteral("Male"));
        // 7 matches no item, so the title stays at "Male", just as the ordinary pop-up keeps its
        // item in popupSelection().
        value = 7;
        effectPopup->valueHasBeenChanged();
        QCOMPARE(effectPopup->effectButton()->title(), QStringLiteral("Male"));
        QCOMPARE(effectPopup->effectButton()->platformContentTintColor(),
                 QColor::fromRgbF(1, 0.3f, 0.3f, 1));
    }

    void buttonLooks()
    {
        int clicks = 0;
        std::vector<Ptr> buttons;
        // The look ends up in the identifier, so "b3" below is the button with look 3. Title, icon
        // and action are the same for all of them, which leaves the look as the only cause of any
        // difference.
        for (int look = 0; look <= 7; ++look) {
            auto d = std::make_shared<FreeformControlsButtonControlDescription>(
                QStringLiteral("b%1").arg(look));
            d->setTitle(QStringLiteral("Add"));
            d->setPlatformIcon(
                TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditPersonMaskIcon"), QSize(32, 32)));
            d->setLook(look);
            d->setAction([&clicks](FreeformControlsButtonControlDescription *) { ++clicks; });
            buttons.push_back(d);
        }
        Form form(buttons);
        QVERIFY(form.control<FreeformControlsButtonControl>("b0")->button());
        // Look 3 shows the icon alone and drops the title although one is set; look 4 shows both.
        QCOMPARE(form.control<FreeformControlsButtonControl>("b3")->iconButton()->text(), QString());
        QCOMPARE(form.control<FreeformControlsButtonControl>("b4")->iconButton()->text(),
                 QStringLiteral("Add"));
        QCOMPARE(form.control<FreeformControlsButtonControl>("b5")->requiredHeightForWidth(100), 80);
        form.control<FreeformControlsButtonControl>("b1")->button()->click();
        // The signal is emitted directly, which checks its connection to the action without
        // depending on the effect button's mouse handling.
        emit form.control<FreeformControlsButtonControl>("b6")->effectButton()->clicked();
        // One click from an ordinary button and one from an effect button: both kinds run the
        // action, and each runs it once.
        QCOMPARE(clicks, 2);
    }

    void toggleFlipsOnlyWhenEnabled()
    {
        QVariant value = 0;
        auto d = withValue(std::make_shared<FreeformControlsToggleControlDescription>(
                               QStringLiteral("t")),
                           &value);
        d->setTitle(QStringLiteral("Living"));
        Form form({d});
        auto *control = form.control<FreeformControlsToggleControl>(QStringLiteral("t"));
        // The point lies on the title and not on the switch, so the test also shows that the title
        // belongs to the clickable area.
        const QPoint onLabel = control->toggleLabel()->geometry().center();
        // The first argument tells whether the button was released inside the control. Released
        // outside, the value must stay as it was.
        control->mouseUpWithCursorInside(false, onLabel);
        QCOMPARE(value.toInt(), 0);
        control->mouseUpWithCursorInside(true, onLabel);
        // Read as a bool, so the check holds whether the control writes a bool or an integer.
        QCOMPARE(value.toBool(), true);
        d->setEnabled(false);
        control->controlDescriptionHasBeenChanged();
        // The value is true from the flip before, so a disabled control that still reacted would
        // turn it to false.
        control->mouseUpWithCursorInside(true, onLabel);
        QCOMPARE(value.toBool(), true);
    }

    void menuOptionsButtonAsksItsDelegate()
    {
        // Counts the requests and hands out whatever menu the test has set, at first none.
        struct Delegate : FreeformControlsMenuOptionsButtonDelegate
        {
            int asked = 0;
            QMenu *menu = nullptr;
            QMenu *menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *) override
            {
                ++asked;
                return menu;
            }
        } delegate;
        QWidget host;
        auto *button = new FreeformControlsMenuOptionsButton(&delegate, &host);
        button->setGeometry(0, 0, 20, 20);
        QVERIFY(TQDrawing_ImagesHelper::isTemplateImage(button->image()));
        host.show();
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(delegate.asked, 1); // no menu: nothing pops up
        // Each press gets a menu of its own, which goes once it is closed.
        QPointer<QMenu> menu = new QMenu;
        menu->addAction(QStringLiteral("Remove"));
        delegate.menu = menu;
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(delegate.asked, 2);
        // The press returns while the menu is open, so the menu is shown without blocking. Were it
        // to block, the test would hang in the press.
        QVERIFY(menu->isVisible());
        menu->close();
        // The menu may be deleted later from the event loop, so the check is repeated while events
        // are processed.
        QTRY_VERIFY(!menu);
        button->teardown();
        // After teardown the button no longer refers to the delegate, which is owned elsewhere and
        // may go first.
        QVERIFY(!button->delegate());
    }

    // ---- Colour ----

    void colourWells()
    {
        QVariant plain = QColor(Qt::red);
        // Left null on purpose: the second well has no value to start from and has to keep its own
        // colour.
        QVariant withAlpha;
        auto a = withValue(std::make_shared<FreeformControlsColorControlDescription>("a"), &plain);
        auto b = withValue(std::make_shared<FreeformControlsColorControlDescription>("b"), &withAlpha);
        b->setCanEditColorAlpha(true);
        Form form({a, b});
        auto *wellA = form.control<FreeformControlsColorControl>("a")->colorWell();
        auto *wellB = form.control<FreeformControlsColorControl>("b")->colorWell();
        QCOMPARE(wellA->color(), QColor(Qt::red));
        const QColor before = wellB->color();
        QCOMPARE(before, QColor(Qt::white)); // no value leaves the well's colour
        const qreal thin = wellA->outlineWidth();
        wellA->activate();
        // The colour dialog is shared by the wells, so whether it offers alpha has to be set anew
        // on each activation. The first well's description does not allow alpha, the second one's
        // does.
        QVERIFY(!FreeformControlsColorControlColorWell::sharedColorDialog()->testOption(
            QColorDialog::ShowAlphaChannel));
        // The active well is marked by an outline 2.5 wider than at rest.
        QCOMPARE(wellA->outlineWidth(), thin + 2.5);
        wellB->activate();
        QVERIFY(FreeformControlsColorControlColorWell::sharedColorDialog()->testOption(
            QColorDialog::ShowAlphaChannel));
        // Activating the second well must release the first. Otherwise a colour picked in the
        // shared dialog would go to both.
        QVERIFY(!wellA->isActive());
        // Changing the dialog's colour stands for the user picking one; it must reach the active
        // well and, through the setter, its store.
        FreeformControlsColorControlColorWell::sharedColorDialog()->setCurrentColor(Qt::blue);
        QCOMPARE(withAlpha.value<QColor>(), QColor(Qt::blue));
        // The dialog is shared and would otherwise stay open into the tests that follow.
        FreeformControlsColorControlColorWell::sharedColorDialog()->close();
    }

    // ---- Object ----

    void objectControl()
    {
        int edits = 0;
        auto d = std::make_shared<FreeformControlsPersonControlDescription>(QStringLiteral("o"));
        d->setNameToDisplay(QStringLiteral("Ada Lovelace"));
        d->setEditAction([&](FreeformControlsBaseObjectControlDescription *) { ++edits; });
        Form form({d});
        form.host.show();
        auto *control = form.control<FreeformControlsPersonControl>(QStringLiteral("o"));
        QVERIFY(control);
        // No icon has been set, so the name starts at the left edge of the content and no room is
        // kept for one.
        QCOMPARE(control->nameLabel()->x(), control->contentRect().x());
        auto *reveal = control->editButton();
        QTest::mousePress(reveal, Qt::LeftButton, {}, QPoint(2, 2));
        // Built by hand to carry the held left button at a position outside the reveal button. It
        // is sent twice, once before a release outside and once before the pointer comes back.
        QMouseEvent out(QEvent::MouseMove, QPointF(-20, -20), reveal->mapToGlobal(QPointF(-20, -20)),
                        Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(reveal, &out);
        QTest::mouseRelease(reveal, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(edits, 0);
        QTest::mousePress(reveal, Qt::LeftButton, {}, QPoint(2, 2));
        QApplication::sendEvent(reveal, &out);
        // Returning with the button still held arms the press again, so a release inside counts as
        // a click. What matters is where the pointer is at release, not whether it ever left.
        QMouseEvent back(QEvent::MouseMove, QPointF(2, 2), reveal->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(reveal, &back);
        QTest::mouseRelease(reveal, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(edits, 1);
        // A template icon is a placeholder; without the reveal button no action can run.
        d->setPlatformIconToDisplay(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditPersonMaskIcon"), QSize(32, 32)));
        d->setEditButtonVisible(false);
        form.rebuild();
        QVERIFY(control->iconView()->isPlaceholder());
        // isHidden() tells whether the button itself was hidden, regardless of its parents.
        QVERIFY(control->editButton()->isHidden());
        // Calls the handler directly, as no click can reach a hidden button. The handler itself
        // has to refuse, so edits stays at 1.
        control->editClicked();
        QCOMPARE(edits, 1);
    }

    // ---- Icon lists ----

    void iconFlow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("icons");
        QTest::addColumn<QList<int>>("rows");
        // x0 = 2; icons of 16 with 4 between: 2, 22, 42, ...
        QTest::newRow("one row") << 58 << 3 << QList<int>{0, 0, 0};
        // The third icon spans 42 to 58. A width of 58 just holds it, and at 57 it moves to the
        // next row.
        QTest::newRow("wraps exactly") << 57 << 3 << QList<int>{0, 0, 1};
        // An icon would end at 2 + 16 = 18, past the width of 10, so even the first one wraps. Row
        // 0 stays empty and the icons land in rows 1 and 2, one in each.
        QTest::newRow("narrower than one icon") << 10 << 2 << QList<int>{1, 2};
    }
    void iconFlow()
    {
        QFETCH(int, width);
        QFETCH(int, icons);
        QFETCH(QList<int>, rows);
        auto d = std::make_shared<FreeformControlsAssignedLabelsControlDescription>("labels");
        QList<FreeformControlsBaseIconsListControlDescription::Icon> list;
        for (int i = 0; i < icons; ++i) {
            QImage image(16, 16, QImage::Format_ARGB32);
            // Steps of 60 in hue give each icon its own colour.
            image.fill(QColor::fromHsv(i * 60, 200, 220));
            list.append({image, QStringLiteral("Label %1").arg(i)});
        }
        d->setIcons(list);
        Form form({d});
        auto *control = form.control<FreeformControlsAssignedLabelsControl>("labels");
        // Laid out directly at the row's width, independent of the 420 the form was built with.
        control->layoutAndReturnHeightForWidth(width, false, 0, true);
        // A row is 16 for the icon plus 4 of spacing, so row 2 starts at y 40.
        for (int i = 0; i < icons; ++i)
            QCOMPARE(control->iconViews().at(i)->y(), rows.at(i) * 20);
    }

    void iconListPlaceholderAndEditing()
    {
        int opened = 0;
        // As with the notes label, an editor is registered, so that only the editable flag can
        // keep it from opening.
        FreeformControlsPopoverEditors::registerControllerClass(
            FreeformControlsAssignedLabelsControl::ControllerClassName,
            [&](CoreDataPackageController *, ManagedObjectContext *) { ++opened; return nullptr; });
        FreeformControlsPopoverEditors::setControllerPresenter([](auto, QWidget *) {});
        auto d = std::make_shared<FreeformControlsAssignedLabelsControlDescription>("labels");
        d->setPlaceholderLabel(QStringLiteral("No labels"));
        d->setEditable(false);
        Form form({d});
        auto *control = form.control<FreeformControlsAssignedLabelsControl>("labels");
        QVERIFY(control->placeholderLabel());
        QCOMPARE(control->placeholderLabel()->palette().color(QPalette::WindowText),
                 CommonColorsHelper::secondaryLabelColor());
        QVERIFY(!control->isResponderAndCanBecomeKeyAtPoint(QPoint()));
        // A release inside the control would open the editor of an editable list; here the counter
        // must stay at 0.
        control->mouseUpWithCursorInside(true, QPoint(2, 2));
        QCOMPARE(opened, 0);
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        d->setIcons({{image, QStringLiteral("Red")}});
        form.rebuild();
        // The placeholder goes as soon as there is an icon, so the two never show together.
        QVERIFY(!control->placeholderLabel());
        QCOMPARE(control->iconViews().size(), 1);
    }

    // ---- Screenshots ----

    void everyControlInEveryLook_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void everyControlInEveryLook()
    {
        QFETCH(bool, dark);
        // Switched before the controls are made, so that they are built with the colours of the
        // appearance under test.
        TestSupport::setDarkAppearance(dark);
        // Static, so the pointers held by the descriptions stay valid beyond this call, and both
        // data rows show the same values.
        static QVariant name = QStringLiteral("Ada Lovelace");
        // Stays null, so the label bound to it shows its replacement text.
        static QVariant empty;
        static QVariant date = QStringLiteral("spring 1850");
        static QVariant gender = 1;
        static QVariant living = 1;
        static QVariant colour = QColor(40, 140, 90);
        std::vector<Ptr> controls;
        for (int mode = 0; mode <= 7; ++mode) {
            // All the modes show the same name, so differences in the picture come from the mode
            // alone.
            auto d = label(QStringLiteral("mode%1").arg(mode), mode, &name);
            d->setTitleLabel(QStringLiteral("Display mode %1").arg(mode));
            controls.push_back(d);
        }
        auto missing = label(QStringLiteral("missing"), 0, &empty);
        missing->setTitleLabel(QStringLiteral("Replacement"));
        missing->setReplacementValueIfNoValueInformationAvailable(QStringLiteral("No value"));
        controls.push_back(missing);
        for (int look : {1, 2}) {
            auto bordered = label(QStringLiteral("look%1").arg(look), 0, &name);
            bordered->setLook(look);
            bordered->setTitleLabel(QStringLiteral("Look %1").arg(look));
            controls.push_back(bordered);
        }
        auto invalid = withValue(
            std::make_shared<FreeformControlsDateLabelControlDescription>("date"), &date);
        invalid->setHasInvalidDate(true);
        invalid->setTitleLabel(QStringLiteral("Invalid date"));
        controls.push_back(invalid);
        auto place = withValue(std::make_shared<FreeformControlsIconLabelControlDescription>("icon"),
                               &name);
        place->setPlatformIconToDisplayInControl(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditPlaceMaskIcon"), QSize(32, 32)));
        place->setTitleLabel(QStringLiteral("Icon label"));
        controls.push_back(place);
        for (int look = 0; look <= 7; ++look) {
            auto button = std::make_shared<FreeformControlsButtonControlDescription>(
                QStringLiteral("button%1").arg(look));
            button->setTitle(QStringLiteral("Button %1").arg(look));
            button->setPlatformIcon(TQDrawing_ImagesHelper::imageNamed(
                QStringLiteral("EditPersonMaskIcon"), QSize(32, 32)));
            button->setLook(look);
            controls.push_back(button);
        }
        for (int look = 0; look <= 7; ++look) {
            // These all read the same value, 1, and so each has "Female" as its chosen item.
            auto popup = withValue(std::make_shared<FreeformControlsPopupButtonControlDescription>(
                                       QStringLiteral("popup%1").arg(look)),
                                   &gender);
            popup->setItems(genderItems());
            popup->setLook(look);
            popup->setTitleLabel(QStringLiteral("Pop-up %1").arg(look));
            controls.push_back(popup);
        }
        auto toggle = withValue(std::make_shared<FreeformControlsToggleControlDescription>("toggle"),
                                &living);
        toggle->setTitle(QStringLiteral("Living"));
        controls.push_back(toggle);
        auto well = withValue(std::make_shared<FreeformControlsColorControlDescription>("colour"),
                              &colour);
        well->setTitleLabel(QStringLiteral("Colour"));
        controls.push_back(well);
        auto person = std::make_shared<FreeformControlsPersonControlDescription>("person");
        person->setNameToDisplay(QStringLiteral("Ada Lovelace"));
        person->setPlatformIconToDisplay(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditPersonMaskIcon"), QSize(32, 32)));
        person->setTitleLabel(QStringLiteral("Linked person"));
        controls.push_back(person);
        auto labels = std::make_shared<FreeformControlsAssignedLabelsControlDescription>("labels");
        QList<FreeformControlsBaseIconsListControlDescription::Icon> icons;
        // Fourteen icons need 2 + 14 × 16 + 13 × 4 = 278, more than the form's width of 260, so
        // the picture also shows the list wrapping. The hue ends at 13 × 25 = 325, within the
        // range below 360.
        for (int i = 0; i < 14; ++i) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i * 25, 180, 230));
            icons.append({image, QString()});
        }
        labels->setIcons(icons);
        labels->setTitleLabel(QStringLiteral("Labels"));
        controls.push_back(labels);
        // Given no icons, so this list shows its placeholder next to the filled one above.
        auto noMedia = std::make_shared<FreeformControlsMediaRelationIconsControlDescription>("media");
        noMedia->setPlaceholderLabel(QStringLiteral("No media yet"));
        noMedia->setTitleLabel(QStringLiteral("Media"));
        controls.push_back(noMedia);
        // Narrower than the default of 420, which brings out wrapping and tight layouts.
        Form form(controls, 260);
        // Makes the host paint the window colour of the current appearance behind the controls.
        form.host.setAutoFillBackground(true);
        form.host.show();
        QCoreApplication::processEvents();
        // The appearance is part of the name, so the dark picture does not replace the light one.
        // Only the fact that a picture was produced is checked, not what it shows.
        QVERIFY(!TestSupport::grabToPng(&form.host, QStringLiteral("freeform_choicecontrols_%1")
                                                        .arg(dark ? "dark" : "light"))
                     .isEmpty());
        // The appearance applies to the whole process, so it is set back to light for whatever
        // runs next.
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestFreeformChoiceControls)
#include "tst_freeformchoicecontrols.moc"
