#pragma once

#include <QString>
#include <QStringList>

// The public GEDCOM test files kept beside the repository (not part of it), for the tests that
// run over all of them.
class SharedGedcomTestFiles
{
public:
    // The folder of the files; it may not exist on every machine.
    static QString root();
    // Every .ged file below root, at any depth, sorted by path.
    static QStringList allFiles(const QString &root);
    // Adds a "path" column and one row per path, named by its path relative to root.
    static void addPathRows(const QString &root, const QStringList &paths);
};
