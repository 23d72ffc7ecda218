#include "media/MediaSheetRegistrations.h"

#include "media/AddMediaSheet.h"
#include "media/ImageEditingSheet.h"
#include "media/SlideshowConfigurationSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/store/CoreDataPackageController.h"

#include "panes/SheetRegistry.h"

#include <algorithm>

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
    // Asked for with the objects that receive the media (the editor's one object), or with
    // "proposedMediaContainers" to offer first in its chooser. Without a delegate the media are
    // added without anyone being told.
    SheetRegistry::instance().registerClass(
        QStringLiteral("AddMediaSheet"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            auto *package = qobject_cast<CoreDataPackageController *>(
                request.arguments.value(QStringLiteral("packageController")).value<QObject *>());
            if (!package && request.managedObjectContext)
                package = request.managedObjectContext->coreDataPackageController();
            if (!package || !package->managedObjectContext() || package->isInReadOnlyMode())
                return nullptr;
            if (request.objects.empty()) {
                // The objects to offer first, e.g. those of the media selected in a list.
                ObjectList proposed;
                const QVariantList given = request.arguments.value(QStringLiteral("proposedMediaContainers")).toList();
                for (const QVariant &value : given)
                    if (BaseObject *object = value.value<BaseObject *>(); object && !object->isDeleted()
                        && object->managedObjectContext() == package->managedObjectContext()
                        && std::find(proposed.begin(), proposed.end(), object) == proposed.end())
                        proposed.push_back(object);
                return AddMediaSheet::initWithProposedMediaContainers(proposed, package, nullptr);
            }
            return AddMediaSheet::initWithMediaContainersToAddTo(request.objects, package, nullptr);
        });
    // Asked for with the one picture to edit; nothing for other media or a read-only database.
    SheetRegistry::instance().registerClass(
        QStringLiteral("ImageEditingSheet"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            if (request.objects.size() != 1 || !request.objects.front()
                || !request.objects.front()->isKindOfEntity(QStringLiteral("MediaPicture")))
                return nullptr;
            auto *picture = static_cast<MediaPicture *>(request.objects.front());
            ManagedObjectContext *context = picture->managedObjectContext();
            if (!context || context->isReadOnly()
                || (context->coreDataPackageController() && context->coreDataPackageController()->isInReadOnlyMode()))
                return nullptr;
            return std::make_unique<ImageEditingSheet>(picture);
        });
}
