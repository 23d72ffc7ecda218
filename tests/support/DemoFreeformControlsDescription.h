#pragma once

#include "core/forms/FreeformControlsAutoCompleteTextFieldControlDescription.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsLongTextFieldControlDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"

#include <memory>

// A small form for tests and screenshots: a "Person" section (given name, surname, a birth
// place with suggestions) and a "Notes" section with a long text, every field in one look.
struct DemoFreeformControlsDescription
{
    std::shared_ptr<FreeformControlsDescription> description;
    FreeformControlsSectionDescriptionPtr personSection;
    FreeformControlsSectionDescriptionPtr notesSection;
    std::shared_ptr<FreeformControlsTextFieldControlDescription> givenName;
    std::shared_ptr<FreeformControlsTextFieldControlDescription> surname;
    std::shared_ptr<FreeformControlsAutoCompleteTextFieldControlDescription> birthPlace;
    std::shared_ptr<FreeformControlsLongTextFieldControlDescription> notes;

    // look: 0 plain, 1 bordered on white, 2 bordered on a tint; background 0, 1 or 2.
    static DemoFreeformControlsDescription make(int look = 1, int background = 1);
};
