#pragma once

#include <QRegularExpression>
#include <QStringList>

// What no text shown to a person may hold: a model class name, or a date in the form GEDCOM
// stores it.
namespace ReadableTextChecks {

// The model's class names that cannot be words of a text: those with an inner capital
// ("AdditionalName", "SourceRepository", "MediaRelation").
QStringList classNames();
// The first class name the text holds, or an empty string.
QString classNameIn(const QString &text);
// Dates as GEDCOM stores them: capital month abbreviations, qualifiers and range words, and
// calendar escapes ("17 APR 1906", "ABT 1821", "FROM 1936 TO 1954", "@#DJULIAN@").
const QRegularExpression &storedDateForm();

} // namespace ReadableTextChecks
