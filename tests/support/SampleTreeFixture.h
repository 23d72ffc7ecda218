#pragma once

#include <QString>

#include <memory>

class CoreDataPackageController;
class ManagedObjectContext;

namespace SampleTreeFixture {

// Reads the program's sample tree (without its media) into the context; false when the file is
// missing or does not import.
bool importSampleTree(ManagedObjectContext *context);
// The tree screenshots are taken over: "sample" reads the sample tree, anything else makes a
// synthetic tree of 10 000 persons. False when the sample does not import.
bool fillScreenshotTree(ManagedObjectContext *context, const QString &tree);
// The shipped sample package, pictures included, copied into the folder and opened; null when it
// cannot be copied or opened.
std::unique_ptr<CoreDataPackageController> openShippedSamplePackage(const QString &folder);

} // namespace SampleTreeFixture
