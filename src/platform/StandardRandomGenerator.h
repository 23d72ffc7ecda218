#pragma once

#include <QtGlobal>

// The application's one random number generator for choices made on the user's behalf (such as
// a first person to relate to). It starts from a random seed; tests seed it to repeat a run.
class StandardRandomGenerator
{
public:
    static quint32 next();
    static void seed(quint32 seed);
};
