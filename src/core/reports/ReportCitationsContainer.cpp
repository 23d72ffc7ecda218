#include "ReportCitationsContainer.h"

int ReportCitationsContainer::numberForCitation(const QString &sourceUniqueID, const QString &page)
{
    // A unit separator cannot be typed into either, so the key names one citation only.
    const QString key = sourceUniqueID + QChar(0x1f) + page;
    auto found = m_numbers.constFind(key);
    if (found != m_numbers.constEnd())
        return found.value();
    const int number = int(m_numbers.size()) + 1;
    m_numbers.insert(key, number);
    return number;
}
