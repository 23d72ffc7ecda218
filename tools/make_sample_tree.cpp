// Turns the sample GEDCOM file into the zipped database package the program ships:
//
//   arborlore_make_sample <Sample Tree.ged> <Sample Tree.alrpkg.zip>
//
// The pictures the file points at are drawn here (simple invented portraits), the file is
// read with our own importer into a new package, and the package is zipped. Settings and data
// folders point into a temporary folder, so a build never touches the builder's own files.

#include "core/database/ZipArchive.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A head-and-shoulders silhouette on a coloured ground: no one in particular.
QImage portrait(int index)
{
    QImage image(160, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Hues step by 47 degrees round the colour circle, so neighbouring pictures differ clearly:
    // index 1 gives 47, index 8 gives 376 % 360 = 16. As 47 and 360 share no factor, a hue comes
    // back only after 360 pictures.
    const QColor ground = QColor::fromHsv((index * 47) % 360, 90, 225);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, ground.lighter(115));
    g.setColorAt(1, ground.darker(120));
    p.fillRect(image.rect(), g);
    // The opposite hue, with a brightness of 90 to 149 against the ground's 225, keeps the figure
    // apart from it. Index 1 gives hue 227 and brightness 103.
    const QColor figure = QColor::fromHsv((index * 47 + 180) % 360, 60, 90 + (index * 13) % 60);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    QPainterPath shoulders;
    shoulders.moveTo(20, 200);
    shoulders.cubicTo(20, 140, 140, 140, 140, 200);
    p.drawPath(shoulders);
    p.drawEllipse(QPointF(80, 92), 34 + index % 5, 40);
    p.setBrush(figure.darker(130));
    // Only odd indices get hair. Qt counts angles in sixteenths of a degree, so 180 * 16 is the
    // upper half of the ellipse.
    if (index % 2)
        p.drawChord(QRectF(44, 48, 72 + index % 5 * 2, 60), 0, 180 * 16); // hair
    p.end();
    return image;
}

// Returns the exit code, so that main can report and leave in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "arborlore_make_sample: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared first and so destroyed last: the folder outlives everything below that uses it, and
    // goes away on each return from main.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder"));
    // Set before the application object exists, so that whatever asks for these paths later gets
    // the temporary ones. Each variable's name also serves as its folder's name.
    for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(var, QFile::encodeName(work.filePath(QString::fromLatin1(var))));
    // Lets the program start without a display; a platform the caller has chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: arborlore_make_sample <file.ged> <package.zip>"));
    const QString gedPath = args[1];
    const QString zipPath = QFileInfo(args[2]).absoluteFilePath();

    // Draw every picture the file names in its media folder.
    QByteArray bytes;
    if (Error e = GedcomParser::readFile(gedPath, bytes))
        return fail(e.localizedDescription());
    const QString text = QString::fromUtf8(bytes);
    // The first capture is the whole relative path, folder included. The name allows no slash and
    // no dot but the one of ".png", so pictures are written only directly in the media folder.
    static const QRegularExpression file(QStringLiteral("^1 FILE (Sample Tree Media/([A-Za-z0-9-]+\\.png))$"),
                                         QRegularExpression::MultilineOption);
    // QImage::save makes no folders, so this one must exist first.
    QDir().mkpath(work.filePath(QStringLiteral("Sample Tree Media")));
    int index = 0;
    for (auto it = file.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // The index starts at 1. A name met twice is drawn again with the next index and replaces
        // the earlier picture.
        if (!portrait(++index).save(work.filePath(match.captured(1))))
            return fail(QStringLiteral("cannot write ") + match.captured(1));
    }

    const QString packagePath = work.filePath(QStringLiteral("Sample Tree.alrpkg"));
    {
        // The block ends the package's life before its folder is zipped below.
        CoreDataPackageController package(QUrl::fromLocalFile(packagePath));
        if (Error e = package.open())
            return fail(e.localizedDescription());
        ManagedObjectContext *context = package.managedObjectContext();
        context->setUndoRegistrationEnabled(false);
        GedcomImporter importer(context);
        importer.setPathToImportMedia(work.path());
        if (Error e = importer.importFileAtPath(gedPath))
            return fail(e.localizedDescription());
        // Import issues are only printed; they don't change the exit code.
        if (!importer.issues().isEmpty())
            for (const GedcomIssue &issue : importer.issues().issues())
                std::fprintf(stderr, "arborlore_make_sample: %s\n", qPrintable(issue.description()));
        if (FamilyTreeInformation *info = context->familyTreeInformation())
            if (info->treeName().isEmpty())
                info->setTreeName(QStringLiteral("Sample Tree"));
        if (Error e = package.save())
            return fail(e.localizedDescription());
        std::printf("Sample tree: %d persons, %d families, %d media files\n",
                    importer.statistics().persons, importer.statistics().families,
                    importer.statistics().mediaFilesCopied);
        package.close();
    }
    QDir().mkpath(QFileInfo(zipPath).absolutePath());
    // Zipped under another name beside the target, so a failure while zipping leaves the earlier
    // package in place.
    const QString partial = zipPath + QStringLiteral(".part");
    QFile::remove(partial);
    if (Error e = ZipArchive::zipFolder(packagePath, partial))
        return fail(e.localizedDescription());
    // QFile::rename doesn't replace an existing file, so the old one has to go first.
    QFile::remove(zipPath);
    if (!QFile::rename(partial, zipPath))
        return fail(QStringLiteral("cannot write ") + zipPath);
    return 0;
}
