#pragma once

#include <QString>

// Ages at an event as GEDCOM writes them: "88y", "3m 2d", "< 8y".
namespace GedcomAge {

// "88", "88 years", "3 months", "2 yrs 3 mos", "< 8y" → the grammar of the version ("88y",
// "3m"; weeks only in 7.0); empty when the text is no age. The keywords CHILD, INFANT and
// STILLBORN are left to the caller.
QString normalized(const QString &text, bool v7);

} // namespace GedcomAge
