#pragma once

#include "core/model/ManagedObjectContext.h"

// The context of an open database package; the package controller makes one per open
// database (see CoreDataPackageController::managedObjectContext).
using CoreDataPackageManagedObjectContext = ManagedObjectContext;
