/*
 * Runs a GEDCOM import into the managed object context of a package and opens GEDZIP archives for
 * it. importFile sets up an importer, connects the request's progress window and questions to it,
 * runs it and copies its outcome into the result. Two small adapters translate between the
 * application's interfaces and the core's classes.
 */
#include "CoreGedcomImportService.h"

#include "CoreDocumentPackage.h"
#include "DocumentProgressWindow.h"
#include "MyDocumentController.h"
#include "core/ProgressWindowProtocol.h"
#include "core/gedcom/GedZipUnarchiver.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

namespace {

// Keeps one unarchiver for its whole life, so the clean-up call goes to the same object that did
// the unpacking.
class CoreGedZipUnpacking : public GedZipUnpacking
{
public:
    explicit CoreGedZipUnpacking(const QString &path)
        : m_unarchiver(path)
    {
    }
    void unarchiveToFolder(const QString &targetFolder,
                           const std::function<void(const QString &, const QString &,
                                                    const Error &)> &completion) override
    {
        m_unarchiver.unarchiveGedZipToURL(targetFolder, {}, completion);
    }
    void cleanUpAllUnarchivedURLs() override { m_unarchiver.cleanUpAllUnarchivedURLs(); }

private:
    GedZipUnarchiver m_unarchiver;
};

// The importer reports through the core's progress protocol; the shell's window listens.
class ProgressForwarder : public ProgressWindowProtocol
{
public:
    explicit ProgressForwarder(DocumentProgressWindow *window)
        : m_window(window)
    {
    }
    void open() override
    {
        // A request may come without a window, so the forwarding calls here test for null and the
        // import runs silently.
        if (m_window)
            m_window->open();
    }
    void close() override
    {
        if (m_window)
            m_window->close();
    }
    void setProgress(float progress) override
    {
        // A negative value goes on to the window but is not remembered: after 0.4 and then -1,
        // progress() still returns 0.4.
        if (progress >= 0)
            m_progress = progress;
        if (m_window)
            m_window->setProgress(progress);
    }
    float progress() const override { return m_progress; }
    void setHeadlineTextString(const QString &text) override
    {
        if (m_window)
            m_window->setHeadlineTextString(text);
    }
    void setInformativeTextString(const QString &text) override
    {
        if (m_window)
            m_window->setInformativeTextString(text);
    }
    void setProgressTextUnderIndicator(const QString &text) override
    {
        if (m_window)
            m_window->setProgressTextUnderIndicator(text);
    }
    void setIcon(const QImage &) override {}
    void setCancelAction(CancelAction) override {}
    void setCancelTarget(QObject *) override {}

private:
    // Not owned: whoever fills in the request keeps the window alive until the import returns.
    DocumentProgressWindow *m_window = nullptr;
    float m_progress = 0;
};

} // namespace

GedcomImportResult CoreGedcomImportService::importFile(DocumentPackage &package,
                                                       const GedcomImportRequest &request)
{
    GedcomImportResult result;
    auto *core = dynamic_cast<CoreDocumentPackage *>(&package);
    ManagedObjectContext *context = core ? core->controller()->managedObjectContext() : nullptr;
    // Reached for a package of another kind as well as for a controller without a context. Nothing
    // has been touched yet, and anyDataImported keeps its initial value.
    if (!context) {
        result.error = Error(MyDocumentController::GedcomImportErrorDomain,
                             MyDocumentController::NothingImportedCode,
                             L10n::app("_MyDocumentController_NoGEDCOMDataImportedHeadline"));
        return result;
    }
    GedcomImporter importer(context);
    importer.setShouldImportMedia(request.shouldImportMedia);
    importer.setPathToImportMedia(request.pathToImportMedia);
    // The importer receives the address of this local object, so the pointer is good only until
    // importFile returns.
    ProgressForwarder progress(request.progressWindow);
    importer.setProgressWindow(&progress);
    importer.setSaveWhileImporting(request.saveWhileImporting);
    // Has to come before importFileAtPath, as the import can ask for an encoding or report issues
    // while it runs.
    attachRequestSheetsToImporter(importer, request);
    result.error = importer.importFileAtPath(request.gedcomFilePath);
    // Read whatever the error says: an import that stopped halfway may already have written data,
    // and the caller needs to know both.
    result.anyDataImported = importer.anyDataImported();
    return result;
}

void CoreGedcomImportService::attachRequestSheetsToImporter(GedcomImporter &importer,
                                                            const GedcomImportRequest &request)
{
    // The request holds encodings as quint32 and the importer as int. The casts keep the bits, so
    // 2147483904 travels as -2147483392 and turns back into the same number in the callback below.
    importer.setPreviouslyUsedEncoding(int(request.previouslyUsedEncoding));
    if (request.askForCustomGEDCOMEncoding) {
        // Copied into the callback, so it does not depend on the request still existing when the
        // importer asks.
        const auto ask = request.askForCustomGEDCOMEncoding;
        importer.setAskForCustomGEDCOMEncoding([ask](int proposed, int previous) {
            return int(ask(quint32(proposed), quint32(previous)));
        });
    }
    const auto showIssues = request.showImportIssues;
    importer.setActionForAnalyzerExecuteAction(
        [showIssues](GedcomImporter *running, const std::function<void()> &completion) {
            if (running->anyDataImported() && showIssues) {
                // A local object handed over by reference: showIssues has to be finished with it
                // when it returns.
                GedcomImporterIssuesAnalyzer analyzer(running);
                if (analyzer.analyze()) {
                    showIssues(analyzer);
                    // The sheet resolves when it closes; this applies the choices of a caller
                    // that showed nothing. resolve() acts only once.
                    analyzer.resolve();
                }
            }
            // Called on every path, also when nothing was imported or no issue was found, so an
            // importer waiting for it can go on.
            if (completion)
                completion();
        });
}

std::unique_ptr<GedZipUnpacking>
CoreGedcomImportService::makeGedZipUnarchiver(const QString &gedZipPath)
{
    return std::make_unique<CoreGedZipUnpacking>(gedZipPath);
}
