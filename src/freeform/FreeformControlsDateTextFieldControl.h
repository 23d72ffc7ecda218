#pragma once

#include "core/forms/FreeformControlsDateTextFieldControlDescription.h"
#include "entry/DateTextFieldView.h"
#include "freeform/FreeformControlsBaseLabeledControl.h"

#include <memory>

class QUndoStack;

// A genealogical date in a form: the date field bound to the description's value. Typed text
// reaches the description once per editing run (Return or leaving the field); a date chosen in
// the picker outside an editing run is assigned at once. Typing has an undo history of its own
// that lives for one editing run.
class FreeformControlsDateTextFieldControl : public FreeformControlsBaseLabeledControl,
                                             public DateTextFieldViewDelegate
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsDateTextFieldControl)

public:
    FreeformControlsDateTextFieldControl();
    ~FreeformControlsDateTextFieldControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    QWidget *firstKeyView() const override;
    void teardown() override;

    void assignValueFromControlDescription();
    FreeformControlsDateTextFieldControlDescription *dateTextFieldControlDescription() const;
    DateTextFieldView *dateTextFieldView() const { return m_dateTextFieldView; }
    QUndoStack *dateTextFieldUndoManager() const { return m_undoStack.get(); }
    bool textIsCurrentlyEditing() const { return m_textIsCurrentlyEditing; }
    bool textFieldContentIsUserChangedButNotAssigned() const { return m_changedButNotAssigned; }
    // The field's look for a description look: 1 and 0 the white-background frame, 2 the
    // tinted one; -1 for a look that leaves the field as it is.
    static int fieldLookForDescriptionLook(int look);

    // DateTextFieldViewDelegate
    void dateTextFieldViewDidBeginEditing(DateTextFieldView *view) override;
    void dateTextFieldViewDidChange(DateTextFieldView *view) override;
    void dateTextFieldViewDidEndEditing(DateTextFieldView *view) override;
    void dateTextFieldViewDidHitReturnKeyToCommitEditing(DateTextFieldView *view) override;
    QUndoStack *undoManagerForDateTextField(DateTextFieldView *view) override;

private:
    void commitIfChanged();
    // Assigns the text and shows the value the core kept; false when the control was torn down
    // by the change.
    bool assignTextToDescription(const FreeformControlsBaseControlDescriptionPtr &description,
                                 const QString &text);

    DateTextFieldView *m_dateTextFieldView = nullptr;
    std::unique_ptr<QUndoStack> m_undoStack;
    bool m_textIsCurrentlyEditing = false;
    bool m_changedButNotAssigned = false;
    bool m_assigningFromDescription = false;
    // The value as the field shows it: a date the parser reads in the date preferences' form.
    // Only a text that differs from it is the user's change.
    QString m_shownText;
    bool m_observingDisplayedDates = false;
};
