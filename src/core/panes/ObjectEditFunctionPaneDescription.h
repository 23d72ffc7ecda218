#pragma once

#include "core/panes/FunctionPaneDescription.h"

class EditPaneModelObject;

// The description of the pane that edits a model object, or null when the object's class has
// no edit pane (every class not listed, and a medium that belongs to no object).
FunctionPaneDescriptionPtr objectEditFunctionPaneDescription(const EditPaneModelObject *object);
