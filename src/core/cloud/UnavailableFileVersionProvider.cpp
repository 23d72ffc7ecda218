/*
 * Each operation ignores its arguments and returns the same error directly, without a completion,
 * so items and versions stay untouched.
 */
#include "core/cloud/UnavailableFileVersionProvider.h"

#include "platform/L10n.h"

Error UnavailableFileVersionProvider::notAvailable()
{
    // Code 1 has its meaning only together with this class's own ErrorDomain;
    // UnavailableCloudProvider uses 1 under another domain.
    return Error(ErrorDomain, 1,
                 L10n::core(QStringLiteral("_FileVersions_NotAvailableReason"),
                            QStringLiteral("CoreCloudKit")));
}

Error UnavailableFileVersionProvider::replaceItemAtURLWithVersion(const QUrl &, const FileVersion &)
{
    return notAvailable();
}

Error UnavailableFileVersionProvider::writeVersionToPath(const FileVersion &, const QString &)
{
    return notAvailable();
}

Error UnavailableFileVersionProvider::markVersionResolved(const FileVersion &)
{
    return notAvailable();
}

Error UnavailableFileVersionProvider::removeVersion(const FileVersion &)
{
    return notAvailable();
}
