// The sheets of a FamilySearch person's memories, discussions and ordinances, made by class
// name for the database of a request (the views open them directly; the registry makes them
// for a tour of every sheet).

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "familysearch/FamilySearchCreateNewDiscussionSheet.h"
#include "familysearch/FamilySearchMemoriesPolicySheet.h"
#include "familysearch/FamilySearchMemoryEditSheet.h"
#include "familysearch/FamilySearchOrdinancesPolicySheet.h"
#include "panes/SheetRegistry.h"

namespace {

FamilySearchDocumentManager *managerFor(const SheetRequest &request)
{
    CoreDataPackageController *package =
        request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
    return package && !package->isInReadOnlyMode() ? package->familySearchDocumentManager() : nullptr;
}

template<typename Sheet>
void registerSimpleSheet(const char *name)
{
    SheetRegistry::instance().registerClass(QLatin1String(name), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
        FamilySearchDocumentManager *manager = managerFor(request);
        return manager ? std::make_unique<Sheet>(manager) : nullptr;
    });
}

const bool sheetsRegistered = [] {
    registerSimpleSheet<FamilySearchOrdinancesPolicySheet>("FamilySearchOrdinancesPolicySheet");
    registerSimpleSheet<FamilySearchMemoriesPolicySheet>("FamilySearchMemoriesPolicySheet");
    registerSimpleSheet<FamilySearchCreateNewDiscussionSheet>("FamilySearchCreateNewDiscussionSheet");
    // A memory by its ID ("familySearchMemoryID") of a person ("familySearchPersonID", and the
    // local person among the objects).
    SheetRegistry::instance().registerClass(
        QStringLiteral("FamilySearchMemoryEditSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            FamilySearchDocumentManager *manager = managerFor(request);
            if (!manager)
                return nullptr;
            Person *person = nullptr;
            for (BaseObject *object : request.objects)
                if ((person = dynamic_cast<Person *>(object)))
                    break;
            FamilySearchMemory memory;
            memory.familySearchID = request.arguments.value(QStringLiteral("familySearchMemoryID")).toString();
            return std::make_unique<FamilySearchMemoryEditSheet>(
                manager, memory.familySearchID.isEmpty() ? std::nullopt : std::optional<FamilySearchMemory>(memory),
                request.arguments.value(QStringLiteral("familySearchPersonID")).toString(), person, nullptr);
        });
    return true;
}();

} // namespace
