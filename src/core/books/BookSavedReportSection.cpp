/*
 * Ties a book section to a stored report through its unique ID, looking the report up on each
 * request instead of keeping a pointer. Title, warning and the data for editing all go through
 * savedReport(), so they agree about a report that is missing or deleted.
 */
#include "BookSavedReportSection.h"

#include "core/books/BookStoredFields.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedReport.h"
#include "core/reports/ReportNodesContainer.h"

#include <QCborMap>

void BookSavedReportSection::setSavedReportUniqueID(const QString &uniqueID)
{
    // Equal IDs return early, so noteChanged() runs for a real change alone.
    if (uniqueID == m_savedReportUniqueID)
        return;
    m_savedReportUniqueID = uniqueID;
    noteChanged();
}

SavedReport *BookSavedReportSection::savedReport() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || m_savedReportUniqueID.isEmpty())
        return nullptr;
    auto *report = dynamic_cast<SavedReport *>(context->objectForUniqueID(m_savedReportUniqueID, QStringLiteral("SavedReport")));
    return report && !report->isDeleted() ? report : nullptr;
}

QString BookSavedReportSection::defaultTitle() const
{
    if (SavedReport *report = savedReport())
        return report->title();
    return booksText(m_savedReportUniqueID.isEmpty() ? QStringLiteral("_BookItem_NoSavedReport")
                                                     : QStringLiteral("_BookItem_MissingSavedReport"));
}

QList<QVariantMap> BookSavedReportSection::warnings() const
{
    return savedReport() ? QList<QVariantMap>() : warning(QStringLiteral("_BookBaseItemWarning_No_Saved_Report"));
}

void BookSavedReportSection::reportNodesContainerDataToUseForEditWithCompletionHandler(
    std::function<void(const QByteArray &data)> handler)
{
    // Stays empty when the report or its nodes cannot be had; a given handler is called all the
    // same, before this method returns.
    QByteArray data;
    if (SavedReport *report = savedReport())
        if (auto container = report->reportNodesContainer())
            data = container->serialize();
    if (handler)
        handler(data);
}

void BookSavedReportSection::writeProperties(QCborMap &map) const
{
    BookBaseSection::writeProperties(map);
    // An empty ID is not written; readProperties turns the missing field back into an empty ID.
    if (!m_savedReportUniqueID.isEmpty())
        map.insert(QStringLiteral("savedReport"), m_savedReportUniqueID);
}

bool BookSavedReportSection::readProperties(const QCborMap &map, QString *error)
{
    return BookBaseSection::readProperties(map, error)
           && BookStoredFields::readString(map, QStringLiteral("savedReport"), &m_savedReportUniqueID, error);
}
