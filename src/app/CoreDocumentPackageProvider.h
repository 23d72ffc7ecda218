/*
 * Declares a provider that adds no state of its own: packages are made on request, and the vacuum
 * calls take a URL and need no package object.
 */
#pragma once

#include "DocumentPackage.h"

// Packages from the core's registry of package controllers.
class CoreDocumentPackageProvider : public DocumentPackageProvider
{
public:
    DocumentPackagePointer getOrCreatePackageForURL(const QUrl &url) override;
    void removePackage(const DocumentPackagePointer &package) override;
    bool needsVacuumForDatabaseAtPackageURL(const QUrl &url) override;
    Error performVacuumOnClosedDatabaseAtPackageURL(const QUrl &url) override;
};
