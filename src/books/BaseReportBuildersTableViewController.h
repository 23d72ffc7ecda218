#pragma once

#include "controls/AquaSelectionTableView.h"
#include "core/books/BookBaseObjectSection.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class AquaSelectionTableView;
class BookBaseObjectSection;

// The table of the reports a person or family section can hold: a check box per report (on:
// the section holds it) and the report's name. The reports the section holds come first, in
// its order and switched on, then every other report it could hold, switched off. Rows are
// put in order by dragging them within the table. The controller never writes to the section;
// the sheet reads activeReportBuilderClasses when the user confirms.
class BaseReportBuildersTableViewController : public QAbstractTableModel
{
    Q_OBJECT
public:
    static inline const QString DragType =
        QStringLiteral("application/x-com.tovanesoftware.arborlore.BaseReportBuildersTableViewControllerDataType");
    enum Column { ReportBuilderActiveColumn = 0, LocalizedReportBuilderNameColumn = 1 };
    struct Row
    {
        QString reportBuilderClass;
        QString localizedReportBuilderName;
        bool reportBuilderActive = false;
    };

    BaseReportBuildersTableViewController(AquaSelectionTableView *tableView, BookBaseObjectSection *baseObjectSection,
                                          QObject *parent = nullptr);

    // The rows from the section (a stored report of a class no longer known is left out).
    static QList<Row> generateData(const BookBaseObjectSection *section);
    const QList<Row> &data() const { return m_data; }
    // The classes of the rows switched on, from top to bottom.
    QStringList activeReportBuilderClasses() const;
    AquaSelectionTableView *tableView() const { return m_tableView; }
    BookBaseObjectSection *baseObjectSection() const { return m_baseObjectSection; }
    // Moves the row at the source index to stand above the row at the target (the row count:
    // to the end); the flags travel with their rows.
    void moveRow(int sourceIndex, int targetIndex);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {DragType}; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    QPointer<AquaSelectionTableView> m_tableView;
    QPointer<BookBaseObjectSection> m_baseObjectSection;
    QList<Row> m_data;
};
