#pragma once

#include <QChar>
#include <QString>

// The one rule for control characters in text from outside (GEDCOM lines, vCards, answers of
// web services): NUL and the other C0 controls and DEL have no place in a name, a place or an
// identifier, so they are removed. A tab stays; line breaks end a GEDCOM line before this rule
// sees it.
namespace ControlCharacters {

inline bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x7F;
}

// Removes them from text and answers how many there were.
inline qsizetype remove(QString &text)
{
    const qsizetype before = text.size();
    text.removeIf(isControlCharacter);
    return before - text.size();
}

inline QString removed(QString text)
{
    remove(text);
    return text;
}

} // namespace ControlCharacters
