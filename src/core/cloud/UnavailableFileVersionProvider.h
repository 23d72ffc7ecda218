#pragma once

#include "FileVersionProvider.h"

// The program's file versions: no synchronised folder exists here, so no item has versions
// and every operation answers that versions are not available.
class UnavailableFileVersionProvider : public FileVersionProvider
{
public:
    static inline const QString ErrorDomain = QStringLiteral("UnavailableFileVersionProvider");

    bool keepsVersionsOfItemAtURL(const QUrl &) const override { return false; }
    FileVersion currentVersionOfItemAtURL(const QUrl &) const override { return {}; }
    QList<FileVersion> unresolvedConflictVersionsOfItemAtURL(const QUrl &) const override
    {
        return {};
    }
    QList<FileVersion> otherVersionsOfItemAtURL(const QUrl &) const override { return {}; }

    Error replaceItemAtURLWithVersion(const QUrl &, const FileVersion &) override;
    Error writeVersionToPath(const FileVersion &, const QString &) override;
    Error markVersionResolved(const FileVersion &) override;
    Error removeVersion(const FileVersion &) override;

private:
    static Error notAvailable();
};
