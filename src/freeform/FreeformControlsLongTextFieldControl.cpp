/*
 * Makes the inherited text field take line breaks without a focus ring, and raises its minimum
 * height when the description asks for that.
 */
#include "FreeformControlsLongTextFieldControl.h"

#include "core/forms/FreeformControlsLongTextFieldControlDescription.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"

void FreeformControlsLongTextFieldControl::buildContentViews()
{
    FreeformControlsTextFieldControl::buildContentViews();
    if (textField()) {
        textField()->setReturnInsertsLineBreak(true);
        textField()->setDrawsFocusRing(false);
    }
}

int FreeformControlsLongTextFieldControl::minimumTextFieldHeight() const
{
    const int base = FreeformControlsTextFieldControl::minimumTextFieldHeight();
    const auto *d =
        dynamic_cast<const FreeformControlsLongTextFieldControlDescription *>(controlDescription());
    // A base height of 60 becomes 80, while a taller one such as 95 is kept.
    if (d && d->largerDefaultMinimumHeightEvenIfEmpty() && base <= LargerMinimumHeight)
        return LargerMinimumHeight;
    return base;
}
