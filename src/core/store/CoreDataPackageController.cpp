#include "CoreDataPackageController.h"

QString CoreDataPackageController::mediaFolderPath() const
{
    return {};
}
