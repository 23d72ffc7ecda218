/*
 * Wraps the core's package controllers for the application and passes removal and vacuum requests
 * on to static functions of the controller class. Nothing is stored here.
 */
#include "CoreDocumentPackageProvider.h"

#include "CoreDocumentPackage.h"
#include "core/store/CoreDataPackageController.h"

DocumentPackagePointer CoreDocumentPackageProvider::getOrCreatePackageForURL(const QUrl &url)
{
    CoreDataPackageController::Pointer controller =
        CoreDataPackageController::getOrCreatePackageControllerForURL(url);
    if (!controller)
        return nullptr;
    // Each call builds a new wrapper, so compare controllers, not package pointers, to tell
    // whether two packages are the same.
    return std::make_shared<CoreDocumentPackage>(std::move(controller));
}

void CoreDocumentPackageProvider::removePackage(const DocumentPackagePointer &package)
{
    // The cast gives null for a null package or one of another kind; nothing is removed then.
    if (auto *core = dynamic_cast<CoreDocumentPackage *>(package.get()))
        CoreDataPackageController::removePackageController(core->controller());
}

bool CoreDocumentPackageProvider::needsVacuumForDatabaseAtPackageURL(const QUrl &url)
{
    return CoreDataPackageController::needsVacuumForDatabaseAtPackageURL(url);
}

Error CoreDocumentPackageProvider::performVacuumOnClosedDatabaseAtPackageURL(const QUrl &url)
{
    return CoreDataPackageController::performVacuumOnClosedDatabaseAtPackageURL(url);
}
