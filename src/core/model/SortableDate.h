#pragma once

#include <QDate>
#include <QString>

// The sortable day of a date as entered: "12 JAN 1900", "ABT 1900", "BET 1850 AND 1860",
// "1900-01-12", "12.01.1900", "01/12/1900", "Jan 1900", "1900". Partial dates sort on
// their first day; text without a recognisable year answers an invalid date.
class SortableDate
{
public:
    static QDate fromText(const QString &text);
};
