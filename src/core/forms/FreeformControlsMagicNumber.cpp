/*
 * Counts up from 1 through one atomic shared by all threads.
 */
#include "FreeformControlsMagicNumber.h"

#include <atomic>

namespace FreeformControlsMagicNumber {

quint64 next()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

} // namespace FreeformControlsMagicNumber
