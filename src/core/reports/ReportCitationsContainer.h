#pragma once

#include <QHash>
#include <QString>

// The numbers of the sources cited across several reports, so that they run through a whole
// book: a citation (a source and the page cited) gets the next number when it is first cited
// and keeps it wherever it is cited again.
class ReportCitationsContainer
{
public:
    int numberForCitation(const QString &sourceUniqueID, const QString &page);
    int citationsCount() const { return int(m_numbers.size()); }

private:
    QHash<QString, int> m_numbers;
};
