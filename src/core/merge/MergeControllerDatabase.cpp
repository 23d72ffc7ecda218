/*
 * Opens and closes the package behind the other tree of a merge, with `m_package` as the only sign
 * of whether it is open. Until `open()` succeeds, and again after `close()`, the getters here give
 * null or an empty string.
 */
#include "MergeControllerDatabase.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"

MergeControllerDatabase::MergeControllerDatabase(const QUrl &url, bool isGedcomFile)
    : m_url(url)
    , m_isGedcomFile(isGedcomFile)
{
}

MergeControllerDatabase::~MergeControllerDatabase()
{
    close();
}

Error MergeControllerDatabase::open()
{
    if (m_package)
        return {};
    auto package = std::make_unique<CoreDataPackageController>(m_isGedcomFile ? QUrl() : m_url);
    if (!m_isGedcomFile)
        package->setIsInReadOnlyMode(true);
    // The package stays in the local pointer until it has opened, so an error leaves `m_package`
    // null and `open()` can be called again.
    if (Error e = package->openSkippingMaintanenceFunctions(!m_isGedcomFile))
        return e;
    m_package = std::move(package);
    return {};
}

void MergeControllerDatabase::close()
{
    if (!m_package)
        return;
    // Asked before closing; deletion then comes after `close()` and before `teardown()`.
    const bool temporary = m_package->isTemporary();
    m_package->close();
    if (temporary)
        m_package->deletePackage();
    m_package->teardown();
    m_package.reset();
}

ManagedObjectContext *MergeControllerDatabase::managedObjectContext() const
{
    return m_package ? m_package->managedObjectContext() : nullptr;
}

QString MergeControllerDatabase::mediaFolderPath() const
{
    return m_package ? m_package->mediaFolderPath() : QString();
}
