#pragma once

// Makes the slideshow configuration sheet available by class name (the editors' slideshow
// request opens it with the media to show). Safe to call more than once.
namespace MediaSheetRegistrations {
void registerSheets();
}
