#pragma once

#include <QVector>
#include <QtGlobal>

class ManagedObjectContext;
class Person;

// Makes a tree with heavy pedigree collapse, as in royal and noble lines: a few founding
// couples, then generation after generation of a fixed width in which every couple is formed
// of cousins of the generation before. Within a few generations everyone descends from every
// founder, so a person's ancestry over 30 generations has at most width × generations
// distinct persons although a naive walk of it meets 2^30 ancestors.
struct RoyalLinesTreeOptions
{
    int generations = 32;
    int couplesPerGeneration = 8; // at least 2; the generation has twice as many persons
    quint32 seed = 1;
};

class RoyalLinesTreeGenerator
{
public:
    // Adds the tree (without undo registration) and answers the persons by generation, the
    // founders first.
    static QVector<QVector<Person *>> generate(ManagedObjectContext *context,
                                               const RoyalLinesTreeOptions &options);
};
