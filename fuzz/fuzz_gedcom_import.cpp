// Imports arbitrary bytes as a GEDCOM file into an empty tree, resolves what the importer could
// not place, exports the tree again and imports that export into a second tree. Any crash,
// hang, leak or undefined behaviour is a finding.

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

namespace {

// Made once and never destroyed: libFuzzer ends the process with exit(), after which Qt's own
// globals are no longer there for an application object to take down.
QCoreApplication *application = nullptr;
QString exportPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    application = new QCoreApplication(*argc, *argv);
    // Beside the fuzzer in the build folder, the same file for every run.
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/fuzz_gedcom_import.work");
    QDir().mkpath(folder);
    exportPath = folder + QStringLiteral("/export.ged");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The last byte picks the answer to the encoding question and the version of the export,
    // so that every decoder and every writer gets its turn.
    const uint8_t choice = size > 0 ? data[size - 1] : 0;

    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    importer.setAskForCustomGEDCOMEncoding(
        [choice](int, int) { return GedcomEncoding::AllEncodings[choice % 6]; });
    if (importer.importData(bytes))
        return 0;
    importer.resolveAllUnparsedNodesWithDefaultAction();

    const QList<int> versions = GedcomExporter::allAvailableGEDCOMVersionEnumNumbers();
    const QString &path = exportPath;
    GedcomExporter exporter(path, &context, QFileInfo(path).path());
    exporter.setGedcomVersion(versions.value((choice / 6) % versions.size()));
    exporter.setMediaPictureExportMode(GedcomExporter::PicturesLinkOnly);
    exporter.useAllSources();
    exporter.useAllStories();
    if (exporter.exportGedcom())
        return 0;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    ManagedObjectContext again;
    GedcomImporter reimporter(&again);
    reimporter.setShouldImportMedia(false);
    (void)reimporter.importData(file.readAll());
    return 0;
}
