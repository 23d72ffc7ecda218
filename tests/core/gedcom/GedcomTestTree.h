#pragma once

#include <QString>
#include <QStringList>

class ManagedObjectContext;

// Trees for the GEDCOM tests: a generated tree of any size with everything the GEDCOM engine
// carries over, and a text signature of a tree that two trees share when they hold the same
// persons, names, dates, places, coordinates, families, citations, notes and media links.
namespace GedcomTestTree {

enum class Names { Ascii, Latin, Unicode };

// Builds the tree; media files are written into mediaFolder (the package's media folder).
void build(ManagedObjectContext *context, int persons, Names names, const QString &mediaFolder);

QStringList signature(ManagedObjectContext *context, const QString &mediaFolder);

// How many objects of each kind the tree holds and the text of every note, sorted: what an
// export and a second import must keep of any imported file.
QStringList countsAndNotes(ManagedObjectContext *context);

} // namespace GedcomTestTree
