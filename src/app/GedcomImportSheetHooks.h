#pragma once

struct GedcomImportRequest;
class ApplicationPresenter;

// Lets the presenter's encoding and import-issues sheets answer the import: the encoding chosen
// for the file last time is proposed, a new choice is remembered for the file, and the issues
// sheet runs when the analyzer found any. Needs request.gedcomFilePath to be set.
void attachGedcomImportSheets(GedcomImportRequest &request, ApplicationPresenter *presenter);
