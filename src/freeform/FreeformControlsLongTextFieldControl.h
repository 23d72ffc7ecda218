#pragma once

#include "freeform/FreeformControlsTextFieldControl.h"

// Long text: Return starts a new line, and the field keeps a comfortable height while empty
// when the description asks for it.
class FreeformControlsLongTextFieldControl : public FreeformControlsTextFieldControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsLongTextFieldControl)

public:
    static constexpr int LargerMinimumHeight = 80;

    void buildContentViews() override;
    int minimumTextFieldHeight() const override;
};
