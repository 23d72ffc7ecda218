/*
 * Registers a factory for each of the two merge sheets under its class name. Each factory gets the
 * package from the request's context and builds the sheet on it, or returns null.
 */
#include "MergeSheetRegistrations.h"

#include "merge/MergeDatabasesSheet.h"
#include "merge/MergeDuplicateEntriesSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/SheetRegistry.h"

void MergeSheetRegistrations::registerSheets()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("MergeDatabasesSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            CoreDataPackageController *package =
                request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
            // A merge changes the tree, so a request without a context or package, or with a
            // read-only package, gets no sheet. Callers have to expect null.
            if (!package || package->isInReadOnlyMode())
                return nullptr;
            return std::make_unique<MergeDatabasesSheet>(package);
        });
    // The request's entity and objects: the kind searched and the objects whose duplicates are
    // sought (none: the whole tree; no entity: the user chooses it).
    SheetRegistry::instance().registerClass(
        QStringLiteral("MergeDuplicateEntriesSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            CoreDataPackageController *package =
                request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
            if (!package || package->isInReadOnlyMode())
                return nullptr;
            // Unlike the sheet above, this one also takes the request's entity and objects, which
            // may be empty.
            return std::make_unique<MergeDuplicateEntriesSheet>(package, request.entityName, request.objects);
        });
}
