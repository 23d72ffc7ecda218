/*
 * Binds a date field to the value of a form description in both directions.
 * assignValueFromControlDescription converts the stored string to its display form, remembers it
 * in m_shownText and puts it into the field under a flag, so that the field's own change report is
 * ignored. During an editing run the delegate callbacks only mark a changed text, and
 * commitIfChanged assigns it on Return or when the run ends. An assignment can tear this control
 * down, so the callbacks work with a local description pointer and check the control again
 * afterwards.
 */
#include "FreeformControlsDateTextFieldControl.h"

#include "core/dates/DateParser.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QUndoStack>

#include <cmath>

FreeformControlsDateTextFieldControl::FreeformControlsDateTextFieldControl() = default;

FreeformControlsDateTextFieldControl::~FreeformControlsDateTextFieldControl()
{
    // Harmless after an explicit teardown, since the steps for this class's own members first
    // check whether there is anything left to release.
    teardown();
}

FreeformControlsDateTextFieldControlDescription *
FreeformControlsDateTextFieldControl::dateTextFieldControlDescription() const
{
    // Null when there is no description or it is of another type, so callers have to check.
    return dynamic_cast<FreeformControlsDateTextFieldControlDescription *>(controlDescription());
}

int FreeformControlsDateTextFieldControl::fieldLookForDescriptionLook(int look)
{
    // Description looks count 1 for a field on white and 2 for one on a tinted background; the
    // date field counts the other way round. A plain description field gets the white frame.
    switch (look) {
    case 0:
    case 1: return 2;
    case 2: return 1;
    default: return -1;
    }
}

void FreeformControlsDateTextFieldControl::buildContentViews()
{
    // The stack exists before the field gets its delegate, so a request for it during the set-up
    // already finds it.
    m_undoStack = std::make_unique<QUndoStack>();
    m_dateTextFieldView = new DateTextFieldView(QRect(), this);
    m_dateTextFieldView->setDelegate(this);
    m_dateTextFieldView->setAllowsUndo(true);
    m_dateTextFieldView->show();
    // Registers once even if the content is built again; teardown resets the flag together with
    // the registration.
    if (!m_observingDisplayedDates) {
        m_observingDisplayedDates = true;
        NotificationCenter::defaultCenter().addObserver(
            this, DateParser::DisplayedDatesDidChangeNotificationName,
            [this](const Notification &) {
                // A new display form for dates rewrites the shown text, but not during an editing
                // run, where it would overwrite what the user is typing.
                if (!m_textIsCurrentlyEditing)
                    assignValueFromControlDescription();
            });
    }
    FreeformControlsBaseLabeledControl::buildContentViews();
}

void FreeformControlsDateTextFieldControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    FreeformControlsDateTextFieldControlDescription *d = dateTextFieldControlDescription();
    if (!m_dateTextFieldView || !d)
        return;
    // The size is rounded to whole points: a scaling of 1.25 gives 17.5, which becomes 18.
    m_dateTextFieldView->setTextFont(
        TQDrawing_FontHelper::systemFontOfSize(std::round(float(14.0 * sizeModeScaling()))));
    m_dateTextFieldView->setEditable(d->enabled());
    m_dateTextFieldView->setShowDatePickerButton(true);
    m_dateTextFieldView->setShowAlertIconForMalformedDates(true);
    m_dateTextFieldView->setIncludedDatePickerShouldAllowRangeSelection(
        d->includedDatePickerShouldAllowRangeSelection());
    m_dateTextFieldView->setPlaceholderString(d->placeholderString());
    const int look = fieldLookForDescriptionLook(d->look());
    if (look >= 0)
        m_dateTextFieldView->setLook(look);
}

void FreeformControlsDateTextFieldControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    assignValueFromControlDescription();
}

void FreeformControlsDateTextFieldControl::assignValueFromControlDescription()
{
    // Showing the model's value drops any pending edit, so a later commit does not assign the
    // replaced text.
    m_changedButNotAssigned = false;
    if (!m_dateTextFieldView || !controlDescription())
        return;
    const QVariant value = controlDescription()->findValue();
    // A missing value is passed on as an empty string. The result is kept because later changes
    // are judged against the displayed text, not against the stored one.
    m_shownText =
        DateParser::displayStringForDateString(value.isValid() ? value.toString() : QString());
    m_assigningFromDescription = true;
    m_dateTextFieldView->setStringValue(m_shownText);
    m_assigningFromDescription = false;
    // The recorded steps belong to the text just replaced; undoing them would bring parts of it
    // back.
    if (m_undoStack)
        m_undoStack->clear();
}

void FreeformControlsDateTextFieldControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    if (!m_dateTextFieldView)
        return;
    QWidget *focus = QApplication::focusWidget();
    // With the focus inside this control the field jumps to its new frame at once instead of
    // sliding while the user types.
    const bool editingInside = focus && isAncestorOf(focus);
    ViewAnimator animator(animated && hasBeenLayoutedBefore() && !editingInside);
    animator.setFrame(m_dateTextFieldView, contentRect());
}

int FreeformControlsDateTextFieldControl::requiredHeightForWidth(int width)
{
    const int field = m_dateTextFieldView
                          ? m_dateTextFieldView->sizeThatFits(QSize(width, 100000)).height()
                          : 0;
    return FreeformControlsBaseLabeledControl::requiredHeightForWidth(width) + field;
}

bool FreeformControlsDateTextFieldControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &)
{
    return true;
}

QWidget *FreeformControlsDateTextFieldControl::firstKeyView() const
{
    // The field names the widget that should take the focus; there is none before building or
    // after teardown.
    return m_dateTextFieldView ? m_dateTextFieldView->responderToMakeKey() : nullptr;
}

void FreeformControlsDateTextFieldControl::teardown()
{
    // The observer's callback captures this control, so it must be unregistered before the control
    // goes away.
    if (m_observingDisplayedDates) {
        NotificationCenter::defaultCenter().removeObserver(this);
        m_observingDisplayedDates = false;
    }
    if (m_undoStack) {
        m_undoStack->clear();
        m_undoStack.reset();
    }
    if (m_dateTextFieldView) {
        // The form may be rebuilt from inside one of the field's own key or focus handlers (a
        // commit changes the model, the model the form); the field goes once they have returned.
        m_dateTextFieldView->teardown();
        m_dateTextFieldView->deleteLater();
        // Cleared at once although the field lives a little longer: assignTextToDescription
        // recognises a teardown by this null pointer.
        m_dateTextFieldView = nullptr;
    }
    FreeformControlsBaseLabeledControl::teardown();
}

void FreeformControlsDateTextFieldControl::dateTextFieldViewDidBeginEditing(DateTextFieldView *)
{
    // Each run starts without a pending change and with an empty history, so undo cannot reach
    // into an earlier run.
    m_changedButNotAssigned = false;
    m_textIsCurrentlyEditing = true;
    if (m_undoStack)
        m_undoStack->clear();
}

// The description is passed in rather than fetched again, because the assignment may change which
// one the control has, and the comparison below needs the one it started with.
bool FreeformControlsDateTextFieldControl::assignTextToDescription(
    const FreeformControlsBaseControlDescriptionPtr &description, const QString &text)
{
    description->assignValue(text);
    // Assigning changes the model, and the model may rebuild the form this control belongs to;
    // a control torn down meanwhile shows nothing any more.
    if (!m_dateTextFieldView || controlDescription() != description.get())
        return false;
    // The core may have normalised the value.
    assignValueFromControlDescription();
    return true;
}

void FreeformControlsDateTextFieldControl::dateTextFieldViewDidChange(DateTextFieldView *view)
{
    // The field reports text set from the description too; that is no change by the user.
    const FreeformControlsBaseControlDescriptionPtr description = controlDescriptionPtr();
    if (m_assigningFromDescription || !description)
        return;
    const QString text = view->stringValue();
    if (m_textIsCurrentlyEditing) {
        if (text != m_shownText)
            m_changedButNotAssigned = true;
    } else if (text != m_shownText) {
        // A date chosen in the picker outside an editing run; the field then shows the value
        // as the core keeps it.
        assignTextToDescription(description, text);
    }
    // Uses the local pointer, as the control's own description may have changed during the
    // assignment.
    description->markAsPotentialLayoutChanged();
}

void FreeformControlsDateTextFieldControl::commitIfChanged()
{
    const FreeformControlsBaseControlDescriptionPtr description = controlDescriptionPtr();
    if (!description || !m_dateTextFieldView)
        return;
    if (m_changedButNotAssigned) {
        // Cleared before the assignment, so that a nested call, for example when a rebuild ends
        // the editing run, does not assign the text a second time. For the same reason Return
        // followed by leaving the field assigns once.
        m_changedButNotAssigned = false;
        // After a teardown the stack is gone and the field is on its way out, so nothing more is
        // done here.
        if (!assignTextToDescription(description, m_dateTextFieldView->stringValue()))
            return;
    }
    if (m_undoStack)
        m_undoStack->clear();
    description->markAsPotentialLayoutChanged();
}

void FreeformControlsDateTextFieldControl::dateTextFieldViewDidHitReturnKeyToCommitEditing(
    DateTextFieldView *)
{
    commitIfChanged();
}

void FreeformControlsDateTextFieldControl::dateTextFieldViewDidEndEditing(DateTextFieldView *)
{
    // The run counts as over before the commit, so a change of the date display form arriving
    // meanwhile refreshes the field again.
    m_textIsCurrentlyEditing = false;
    commitIfChanged();
}

QUndoStack *FreeformControlsDateTextFieldControl::undoManagerForDateTextField(DateTextFieldView *)
{
    // Null once the control has been torn down.
    return m_undoStack.get();
}
