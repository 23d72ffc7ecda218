#pragma once

#include "core/panes/FunctionPaneDescription.h"

class BaseObject;

// The description of the pane that edits a model object, made with the object's context, or
// null when the object's class has no edit pane (every class not listed, and a medium that
// belongs to no object). Object attributes hold the objects as BaseObject pointers.
FunctionPaneDescriptionPtr objectEditFunctionPaneDescription(const BaseObject *object);
