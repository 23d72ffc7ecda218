/*
 * Declares a book section that stands for one stored report, known by its unique ID. The report is
 * resolved whenever it is needed, and being editable depends on whether it is found at that
 * moment.
 */
#pragma once

#include "core/books/BookBaseSection.h"

class SavedReport;

// A section holding a report the user stored (a SavedReport of the book's database).
class BookSavedReportSection : public BookBaseSection
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookSavedReportSectionType");
    using BookBaseSection::BookBaseSection;

    QString type() const override { return TypeName; }
    bool isLeafNode() const override { return true; }
    QString savedReportUniqueID() const { return m_savedReportUniqueID; }
    void setSavedReportUniqueID(const QString &uniqueID);
    SavedReport *savedReport() const;

    QString bookContentsListIconName() const override { return QStringLiteral("SavedReportsMaskIcon"); }
    QString defaultTitle() const override;
    QList<QVariantMap> warnings() const override;
    bool needsConfigurationWhenAdded() const override { return true; }
    bool isEditable() const override { return savedReport() != nullptr; }
    // The handler gets serialized report nodes, or empty data without a report.
    void reportNodesContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> handler) override;

    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

private:
    // Empty until a report is chosen; it can outlast the report it names.
    QString m_savedReportUniqueID;
};
