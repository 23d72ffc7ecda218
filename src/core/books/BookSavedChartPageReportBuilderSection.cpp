/*
 * Keeps the unique ID of a stored chart and looks the chart up afresh whenever title, warnings or
 * chart are asked for. No pointer is held, so a chart deleted meanwhile simply counts as missing.
 * The ID is saved as one extra field beside those of the base section.
 */
#include "BookSavedChartPageReportBuilderSection.h"

#include "core/books/BookStoredFields.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedChart.h"

#include <QCborMap>

void BookSavedChartPageReportBuilderSection::setSavedChartUniqueID(const QString &uniqueID)
{
    // Setting the same ID again is no change and reports none.
    if (uniqueID == m_savedChartUniqueID)
        return;
    m_savedChartUniqueID = uniqueID;
    noteChanged();
}

SavedChart *BookSavedChartPageReportBuilderSection::savedChart() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || m_savedChartUniqueID.isEmpty())
        return nullptr;
    auto *chart = dynamic_cast<SavedChart *>(context->objectForUniqueID(m_savedChartUniqueID, QStringLiteral("SavedChart")));
    return chart && !chart->isDeleted() ? chart : nullptr;
}

QString BookSavedChartPageReportBuilderSection::defaultTitle() const
{
    if (SavedChart *chart = savedChart())
        return chart->title();
    // An empty ID means nothing was chosen yet; an ID without a chart means the chosen one cannot
    // be found.
    return booksText(m_savedChartUniqueID.isEmpty() ? QStringLiteral("_BookItem_NoSavedChart")
                                                    : QStringLiteral("_BookItem_MissingSavedChart"));
}

QList<QVariantMap> BookSavedChartPageReportBuilderSection::warnings() const
{
    return savedChart() ? QList<QVariantMap>() : warning(QStringLiteral("_BookBaseItemWarning_No_Saved_Chart"));
}

void BookSavedChartPageReportBuilderSection::writeProperties(QCborMap &map) const
{
    BookBaseSection::writeProperties(map);
    if (!m_savedChartUniqueID.isEmpty())
        map.insert(QStringLiteral("savedChart"), m_savedChartUniqueID);
}

bool BookSavedChartPageReportBuilderSection::readProperties(const QCborMap &map, QString *error)
{
    // A stored section without the field gets an empty ID, as writeProperties leaves it out then.
    return BookBaseSection::readProperties(map, error)
           && BookStoredFields::readString(map, QStringLiteral("savedChart"), &m_savedChartUniqueID, error);
}
