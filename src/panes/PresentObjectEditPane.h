#pragma once

class BaseFunctionPaneController;
class BaseObject;

// Opens the edit pane of the object from the pane (its floating widgets close first), with the
// editor entering edit mode at once when forceEditing is set. False when the object has no edit
// pane or the pane is not in a path.
bool presentObjectEditPane(BaseFunctionPaneController *pane, BaseObject *object, bool forceEditing);
