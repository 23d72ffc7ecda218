/*
 * Fills contexts or opens packages with known trees for other tests, from the sample GEDCOM file,
 * a generator or the shipped package. The import and open calls report failure with a truthy
 * result, whereas the copy step reports success with one, so the conditions read in opposite
 * senses.
 */
#include "SampleTreeFixture.h"

#include "TestSupport.h"

#include "core/database/SampleTree.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/store/CoreDataPackageController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"

#include <QDir>
#include <QFile>

bool SampleTreeFixture::importSampleTree(ManagedObjectContext *context)
{
    const QString path = TestSupport::fixturePath(QStringLiteral("../../resources/sample/Sample Tree.ged"));
    if (!QFile::exists(path))
        return false;
    GedcomImporter importer(context);
    importer.setShouldImportMedia(false);
    return !importer.importFileAtPath(path);
}

bool SampleTreeFixture::fillScreenshotTree(ManagedObjectContext *context, const QString &tree)
{
    if (tree == QLatin1String("sample")) {
        if (!importSampleTree(context))
            return false;
    } else {
        SyntheticTreeOptions options;
        options.personCount = 10000;
        SyntheticTreeGenerator::generate(context, options);
    }
    // Lets the context deal with the changes of either branch before the caller builds views over
    // it.
    context->processPendingChanges();
    return true;
}

std::unique_ptr<CoreDataPackageController> SampleTreeFixture::openShippedSamplePackage(const QString &folder)
{
    Error error;
    if (!SampleTree::copySampleTreeToFolder(folder, &error))
        return nullptr;
    // The name has to match the package that copySampleTreeToFolder puts into the folder.
    auto package = std::make_unique<CoreDataPackageController>(
        QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("Sample Tree.alrpkg"))));
    // On failure the half-opened controller is destroyed here, and the caller gets null instead of
    // an unusable package.
    if (package->open())
        return nullptr;
    return package;
}
