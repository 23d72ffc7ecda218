#pragma once

#include <QtGlobal>

// Change counters of form descriptions. Every bump takes the next value of one process-wide
// counter, so a number is never 0 (what a view remembers before it has shown anything) and a
// new description never repeats the number of the one it replaces.
namespace FreeformControlsMagicNumber {
quint64 next();
}
