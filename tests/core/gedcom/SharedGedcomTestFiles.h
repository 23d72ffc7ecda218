#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// The public GEDCOM test files kept beside the repository (not part of it), for the tests that
// run over all of them.
class SharedGedcomTestFiles
{
public:
    // A file (relative to root) with the persons and families it is known to hold.
    struct KnownCount
    {
        const char *file;
        int persons, families;
    };

    // The folder of the files; it may not exist on every machine.
    static QString root();
    // Every .ged file below root, at any depth, sorted by path.
    static QStringList allFiles(const QString &root);
    // Adds a "path" column and one row per path, named by its path relative to root.
    static void addPathRows(const QString &root, const QStringList &paths);
    // Adds "file", "persons" and "families" columns and one row per entry, named by its file.
    static void addKnownCountRows(std::initializer_list<KnownCount> counts);
};
