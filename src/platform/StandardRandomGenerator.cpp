/*
 * Draws from a single generator, seeded from Qt's global one on first use; equal seeds repeat the
 * same sequence.
 */
#include "StandardRandomGenerator.h"

#include <QRandomGenerator>

namespace {
QRandomGenerator &generator()
{
    static QRandomGenerator instance(QRandomGenerator::global()->generate());
    return instance;
}
} // namespace

quint32 StandardRandomGenerator::next()
{
    return generator().generate();
}

void StandardRandomGenerator::seed(quint32 seed)
{
    generator().seed(seed);
}
