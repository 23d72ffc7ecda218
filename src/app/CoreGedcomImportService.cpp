#include "CoreGedcomImportService.h"

#include "MyDocumentController.h"
#include "core/gedcom/GedZipUnarchiver.h"
#include "platform/L10n.h"

namespace {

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

} // namespace

GedcomImportResult CoreGedcomImportService::importFile(DocumentPackage &,
                                                       const GedcomImportRequest &)
{
    // The core's importer into the model takes this place when it arrives.
    GedcomImportResult result;
    result.error = Error(MyDocumentController::GedcomImportErrorDomain,
                         MyDocumentController::NothingImportedCode,
                         L10n::app("_MyDocumentController_NoGEDCOMDataImportedHeadline"));
    return result;
}

std::unique_ptr<GedZipUnpacking>
CoreGedcomImportService::makeGedZipUnarchiver(const QString &gedZipPath)
{
    return std::make_unique<CoreGedZipUnpacking>(gedZipPath);
}
