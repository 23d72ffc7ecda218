#pragma once

#include <QtGlobal>

#include <vector>

class ManagedObjectContext;
class Person;

// Makes trees shaped like the published trees of royal houses, for tests and benchmarks of
// duplicate searches and merges: many persons known by given names alone ("Edward", "Catherine
// of Aragon"), a small stock of given names shared across houses and generations, large families
// of siblings born a year or two apart (a child who died young often gives its name to the next),
// dates known to the day, to the year, about a year or not at all, and palaces, castles and
// cathedrals as places. Second records of some persons can be planted: the same sex, dates and
// places with one letter of a given name changed, or recorded as a second source would (a
// surname left out, the year only, no death, a place written with a full stop).
struct DynastyTreeOptions
{
    int personCount = 3000;
    quint32 seed = 1;
};

struct PlantedDuplicate
{
    Person *original = nullptr;
    Person *copy = nullptr;
    bool oneLetter = true; // else recorded as a second source would
};

class DynastyTreeGenerator
{
public:
    // Adds the tree to the context without undo registration.
    static void generate(ManagedObjectContext *context, const DynastyTreeOptions &options);
    // Plants second records of count persons with a birth date, chosen at random: one letter of a
    // given name changed (oneLetter), or as a second source records them. The second records have
    // no relatives. Without undo registration.
    static std::vector<PlantedDuplicate> plantDuplicates(ManagedObjectContext *context, int count, bool oneLetter,
                                                         quint32 seed);
};
