#include "SharedGedcomTestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

QString SharedGedcomTestFiles::root()
{
    return QStringLiteral(ARBORLORE_SHARED_TESTDATA_DIR "/gedcom");
}

QStringList SharedGedcomTestFiles::allFiles(const QString &root)
{
    QDirIterator it(root, {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

void SharedGedcomTestFiles::addPathRows(const QString &root, const QStringList &paths)
{
    QTest::addColumn<QString>("path");
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QDir(root).relativeFilePath(path))) << path;
}
