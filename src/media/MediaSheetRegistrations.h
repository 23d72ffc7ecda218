#pragma once

// Makes the slideshow configuration sheet and the add media sheet available by class name
// (the editors open them with the media to show and the object to add media to). Safe to
// call more than once.
namespace MediaSheetRegistrations {
void registerSheets();
}
