#include "media/MediaSheetRegistrations.h"

#include "media/AddMediaSheet.h"
#include "media/SlideshowConfigurationSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"

#include "panes/SheetRegistry.h"

void MediaSheetRegistrations::registerSheets()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("SlideshowConfigurationSheet"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            if (!request.managedObjectContext)
                return nullptr;
            auto sheet = std::make_unique<SlideshowConfigurationSheet>(request.managedObjectContext);
            // Asked for with media: the pictures among them, and no others.
            sheet->setAvailableObjects(request.objects);
            return sheet;
        });
    // Asked for with the objects that receive the media: the editor's one object. Without a
    // delegate the media are added without anyone being told.
    SheetRegistry::instance().registerClass(
        QStringLiteral("AddMediaSheet"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            auto *package = qobject_cast<CoreDataPackageController *>(
                request.arguments.value(QStringLiteral("packageController")).value<QObject *>());
            if (!package && request.managedObjectContext)
                package = request.managedObjectContext->coreDataPackageController();
            if (!package || !package->managedObjectContext() || package->isInReadOnlyMode())
                return nullptr;
            if (request.objects.empty())
                return AddMediaSheet::initWithProposedMediaContainers({}, package, nullptr);
            return AddMediaSheet::initWithMediaContainersToAddTo(request.objects, package, nullptr);
        });
}
