#pragma once

#include "BaseSheet.h"
#include "ClassRegistry.h"

#include "core/model/BaseObject.h"

class ManagedObjectContext;

// What a sheet made by class name is made for: the database, an entity and the objects the
// request is about (each sheet uses what it needs).
struct SheetRequest
{
    ManagedObjectContext *managedObjectContext = nullptr;
    QString entityName;
    ObjectList objects;
};

// Sheets and widgets of other subsystems that lists and editors open by class name. The issue
// that builds a sheet registers it; until then the items that open it are disabled.
using SheetRegistry = ClassRegistry<BaseSheet, const SheetRequest &>;

namespace SheetRegistryHelper {
inline bool isRegistered(const QString &className)
{
    return SheetRegistry::instance().contains(className);
}
// Makes the sheet and opens it on the window; false when the class is not registered or made
// nothing. The sheet keeps itself alive while it is open.
inline bool openSheet(const QString &className, const SheetRequest &request, QWidget *window)
{
    std::unique_ptr<BaseSheet> made = SheetRegistry::instance().create(className, request);
    if (!made)
        return false;
    std::shared_ptr<BaseSheet> sheet(std::move(made));
    sheet->openAsSheetModalForWindow(window);
    return true;
}
} // namespace SheetRegistryHelper
