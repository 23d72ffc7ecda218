#pragma once

#include <QtGlobal>

class ManagedObjectContext;

// Makes family trees of any size with a realistic shape, for tests and benchmarks: couples
// with children over generations, persons with 3-6 events (birth, christening, death,
// burial, residence, census) and a fact, families with a marriage, events at places from a
// shared pool, sources with citations on a share of the events. The same seed gives the same
// tree.
struct SyntheticTreeOptions
{
    int personCount = 1000;
    quint32 seed = 1;
    int placeCount = -1;  // -1: one place per 20 persons (at least 10)
    int sourceCount = -1; // -1: one source per 50 persons (at least 5)
    double citationShare = 0.3; // share of events with a citation
};

struct SyntheticTreeStatistics
{
    int persons = 0;
    int families = 0;
    int events = 0;
    int facts = 0;
    int places = 0;
    int sources = 0;
    int citations = 0;
};

class SyntheticTreeGenerator
{
public:
    // Adds the tree to the context (without undo registration) and answers what it made.
    static SyntheticTreeStatistics generate(ManagedObjectContext *context,
                                            const SyntheticTreeOptions &options);
};
