/*
 * Routes the questions an import raises to the presenter's sheets through callbacks stored in the
 * request.
 */
#include "app/GedcomImportSheetHooks.h"

#include "app/ApplicationPresenter.h"
#include "app/GedcomImportService.h"
#include "publishing/GedcomEncodingMemory.h"

void attachGedcomImportSheets(GedcomImportRequest &request, ApplicationPresenter *presenter)
{
    if (!presenter)
        return;
    // The callback captures its own copy of the path, so the answer is stored under this file
    // whatever later happens to the request.
    const QString path = request.gedcomFilePath;
    request.previouslyUsedEncoding = GedcomEncodingMemory::previouslyUsedEncodingForFile(path);
    request.askForCustomGEDCOMEncoding = [presenter, path](quint32 proposed, quint32 previous) {
        const quint32 chosen = presenter->runEncodingSheet(proposed, previous);
        GedcomEncodingMemory::rememberEncodingForFile(path, chosen);
        return chosen;
    };
    request.showImportIssues = [presenter](GedcomImporterIssuesAnalyzer &analyzer) {
        presenter->runImportIssuesSheet(analyzer);
    };
}
