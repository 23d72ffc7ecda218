#pragma once

#include <QString>

class ManagedObjectContext;
class Place;

// What a user or an outside source gives as a place's name: the place whose name, or full
// location, is the text (case and surrounding spaces aside), else a new place of that name.
// The caller groups the change for undo.
Place *existingOrNewPlaceNamed(ManagedObjectContext *context, const QString &name);
