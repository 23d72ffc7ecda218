/*
 * Extends the plain text field control at setup, in the choice and building of its field, and at
 * teardown. The control watches the user default from setup until teardown and passes its value on
 * to the field.
 */
#pragma once

#include "freeform/FreeformControlsTextFieldControl.h"

class FreeformControlsBorderedAutoCompleteTextField;

// A text field that offers the description's suggestions while the user types, as long as the
// user default "AutoCompletionEnabled" is on.
class FreeformControlsAutoCompleteTextFieldControl : public FreeformControlsTextFieldControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsAutoCompleteTextFieldControl)

public:
    static inline const QString AutoCompletionEnabledKey = QStringLiteral("AutoCompletionEnabled");

    ~FreeformControlsAutoCompleteTextFieldControl() override;

    void initWithFrame(const QRect &frame, FreeformControlsSectionView *sectionView,
                       FreeformControlsBaseControlDescriptionPtr controlDescription) override;
    void buildContentViews() override;
    FreeformControlsBorderedNSTextField *createTextFieldForLook(int look) override;
    void teardown() override;

    // Null while the control has no text field, so check the result before use.
    FreeformControlsBorderedAutoCompleteTextField *autoCompleteTextField() const;
    QStringList autoCompleteStringsForString(const QString &typedText);

private:
    void updateAutoCompleteEnabled();
    // True from the end of initWithFrame until teardown.
    bool m_userDefaultObserversAddded = false;
};
