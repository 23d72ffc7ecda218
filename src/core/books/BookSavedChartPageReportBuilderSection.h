/*
 * Declares a book section that stands for one stored chart, named by unique ID and resolved on
 * demand through savedChart(). It has no children and asks to be configured when added, since it
 * starts without a chart.
 */
#pragma once

#include "core/books/BookBaseSection.h"

class SavedChart;

// A page holding a chart the user stored (a SavedChart of the book's database).
class BookSavedChartPageReportBuilderSection : public BookBaseSection
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookSavedChartPageReportBuilderSectionType");
    using BookBaseSection::BookBaseSection;

    QString type() const override { return TypeName; }
    bool isLeafNode() const override { return true; }
    QString savedChartUniqueID() const { return m_savedChartUniqueID; }
    void setSavedChartUniqueID(const QString &uniqueID);
    SavedChart *savedChart() const;

    QString bookContentsListIconName() const override { return QStringLiteral("SavedChartsMaskIcon"); }
    QString defaultTitle() const override;
    QList<QVariantMap> warnings() const override;
    bool needsConfigurationWhenAdded() const override { return true; }

    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

private:
    // Empty until a chart is chosen; it may name a chart that no longer exists.
    QString m_savedChartUniqueID;
};
