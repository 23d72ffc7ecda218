#pragma once

#include "BaseSheet.h"
#include "ClassRegistry.h"

#include "core/model/BaseObject.h"

#include <QVariantMap>

class BaseFloatingWidget;

class ManagedObjectContext;

// What a sheet made by class name is made for: the database, an entity and the objects the
// request is about (each sheet uses what it needs).
struct SheetRequest
{
    ManagedObjectContext *managedObjectContext = nullptr;
    QString entityName;
    ObjectList objects;
    // Further arguments by name ("packageController", "url", "image", ...).
    QVariantMap arguments;
};

// Sheets and widgets of other subsystems that lists and editors open by class name. The issue
// that builds a sheet registers it; until then the items that open it are disabled.
using SheetRegistry = ClassRegistry<BaseSheet, const SheetRequest &>;
// The popover widgets of other subsystems opened the same way.
using WidgetRegistry = ClassRegistry<BaseFloatingWidget, const SheetRequest &>;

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
// The same with a completion handler, which gets the sheet and its result when it ends.
inline bool openSheet(const QString &className, const SheetRequest &request, QWidget *window,
                      std::function<void(BaseSheet *sheet, qint64 result)> completionHandler)
{
    std::unique_ptr<BaseSheet> made = SheetRegistry::instance().create(className, request);
    if (!made)
        return false;
    std::shared_ptr<BaseSheet> sheet(std::move(made));
    BaseSheet *raw = sheet.get();
    sheet->openAsSheetModalForWindow(window, [raw, completionHandler](qint64 result) {
        if (completionHandler)
            completionHandler(raw, result);
    });
    return true;
}
} // namespace SheetRegistryHelper
