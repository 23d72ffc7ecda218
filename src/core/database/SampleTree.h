#pragma once

#include "platform/Error.h"

#include <QString>

// The sample tree the program brings along: an invented family made from a GEDCOM file by
// the build with our own importer, kept in the resources as a zipped database package.
namespace SampleTree {

inline const QString ErrorDomain = QStringLiteral("SampleTree");
enum ErrorCode { ResourceMissing = 1, TargetExists = 2, CannotCopy = 3 };

// Where the zipped package lies in the resources.
inline const QString ResourcePath = QStringLiteral(":/sample/Sample Tree.alrpkg.zip");
inline const QString DefaultName = QStringLiteral("Sample Tree");

bool isSampleTreeAvailable();

// Unpacks the sample tree into folder as "<name>.alrpkg". An existing package of that name
// is never replaced. Answers false and sets the error when nothing was copied.
bool copySampleTreeToFolder(const QString &folder, Error *error,
                            const QString &name = DefaultName);

} // namespace SampleTree
