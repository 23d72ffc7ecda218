#include "SampleTreeFixture.h"

#include "TestSupport.h"

#include "core/gedcom/GedcomImporter.h"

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
