#pragma once

#include <QDate>
#include <QString>

// The sortable day of a date as entered: whatever the date parser reads, GEDCOM forms and the
// user's own formats ("12.3.1890" follows the order of the user's parse formats, so that
// "01/12/1900" is read one way only). Partial dates and ranges sort on their first day; text
// that is no date answers an invalid date.
class SortableDate
{
public:
    static QDate fromText(const QString &text);
};
