/*
 * Finds the shared GEDCOM files on disk and turns lists of them into Qt Test data rows, so a
 * test's _data function gets its paths from root and allFiles and hands them to a row adder.
 */
#include "SharedGedcomTestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

QString SharedGedcomTestFiles::root()
{
    // A worktree beside the repository may point at the files elsewhere.
    const QString other = qEnvironmentVariable("ARBORLORE_SHARED_TESTDATA");
    // An empty variable counts as unset and falls through to the folder compiled in.
    if (!other.isEmpty())
        return other + QStringLiteral("/gedcom");
    return QStringLiteral(ARBORLORE_SHARED_TESTDATA_DIR "/gedcom");
}

QStringList SharedGedcomTestFiles::allFiles(const QString &root)
{
    QDirIterator it(root, {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    // The iterator promises no order, so sorting keeps the rows the same between runs.
    paths.sort();
    return paths;
}

void SharedGedcomTestFiles::addPathRows(const QString &root, const QStringList &paths)
{
    QTest::addColumn<QString>("path");
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QDir(root).relativeFilePath(path))) << path;
}

void SharedGedcomTestFiles::addKnownCountRows(std::initializer_list<KnownCount> counts)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("families");
    for (const KnownCount &row : counts)
        QTest::newRow(row.file) << QString::fromLatin1(row.file) << row.persons << row.families;
}
