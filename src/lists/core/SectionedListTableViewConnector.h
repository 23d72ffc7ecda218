#pragma once

#include "core/lists/SectionedListBaseConnector.h"
#include "core/lists/SectionedListObjectPath.h"
#include "core/lists/SectionedListSection.h"

#include <QAbstractTableModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTableView>

class QTableView;
class SectionedListTableViewConnectorDelegateProtocol;

// Mirrors one list controller in a table: the flat rows (a header row per section while the
// list is grouped, then the section's objects) are patched push by push and rebuilt only on
// reloadData; selections go both ways without echo; drags carry the controller's archived
// objects and drops are accepted only when the controller resolves them into objects of its
// own database that came from another list. A push whose row cannot be computed resets the
// table from the controller instead of touching a row out of range.
class SectionedListTableViewConnector : public QObject, public SectionedListBaseConnector
{
    Q_OBJECT
public:
    static constexpr int NotFound = -1;

    explicit SectionedListTableViewConnector(QTableView *tableView);
    ~SectionedListTableViewConnector() override;

    QTableView *tableView() const { return m_tableView; }
    QAbstractTableModel *tableModel() const;
    SectionedListTableViewConnectorDelegateProtocol *sectionedListTableViewConnectorDelegate() const
    {
        return m_delegate;
    }
    void setSectionedListTableViewConnectorDelegate(
        SectionedListTableViewConnectorDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }

    const QList<SectionedListRowItem> &rowsArray() const;
    int numberOfRows() const { return int(rowsArray().size()); }
    // A null item outside the rows.
    SectionedListRowItem rowItemAtRow(int row) const;
    QList<SectionedListRowItem> objectsSelectedInTableView() const;
    QList<int> selectedRows() const;
    int heightOfRowAtRow(int row) const;

    // Row arithmetic, from the controller's state; NotFound where there is no row.
    int rowForIndexPath(const SectionedListIndexPath &indexPath) const;
    int rowForSectionAtIndex(int index) const;
    int rowIndexForObjectPath(const SectionedListObjectPath &path, bool tryResolveNotFound) const;
    // Ascending, without NotFound.
    QList<int> rowIndexesFromObjectPaths(const QList<SectionedListObjectPath> &paths,
                                         bool tryResolveNotFound) const;
    QList<SectionedListObjectPath> objectPathsFromIndexSet(const QList<int> &rows) const;
    QList<SectionedListIndexPath> indexPathsForIndexSet(const QList<int> &rows) const;

    // The table's columns: one for the single-column list; multi-column lists answer theirs.
    virtual int numberOfColumns() const { return 1; }
    virtual QVariant headerDataForColumn(int column, int role) const
    {
        Q_UNUSED(column)
        Q_UNUSED(role)
        return {};
    }
    // Tells the table that the columns changed.
    void columnsDidChange();

    int lastRowIndexBeforeMove() const { return m_lastRowIndexBeforeMove; }
    bool allowsDragAndDrop() const;
    // Whether the selection delegate lets section headers be selected.
    bool allowsSectionSelection() const;

    // Pushes from the controller.
    void beginUpdatesWithEstimatedChangedRowCount(int estimatedChangedRowCount) override;
    void didInsertSection(SectionedListSection *section, int atIndex) override;
    void didRemoveSection(SectionedListSection *section, int atIndex) override;
    void didInsertObject(BaseObject *object, const SectionedListIndexPath &atIndexPath) override;
    void didRemoveObject(BaseObject *object, const SectionedListIndexPath &atIndexPath) override;
    void willMoveObject(BaseObject *object, const SectionedListIndexPath &fromIndexPath) override;
    void didMoveObject(BaseObject *object, const SectionedListIndexPath &fromIndexPath,
                       const SectionedListIndexPath &toIndexPath) override;
    void endUpdates() override;
    void reloadData() override;
    void reloadObject(BaseObject *object) override;
    void updateSelection() override;
    void teardown() override;

    // Number of times the table was reset from the controller (reloads and repairs).
    int resetCount() const { return m_resetCount; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void tableViewSelectionDidChange();
    void scrollViewDidChange();

private:
    class Model;
    friend class Model;

    bool usesSections() const;
    void ensureRows() const;
    // Rebuilds the rows and the table from the controller.
    void resetFromController();
    void applyRowHeights();
    void insertRow(int row, const SectionedListRowItem &item);
    void removeRow(int row);
    // The row with 50 points above and below it comes into view; a table not shown yet does
    // it once it is shown.
    void scrollRowIntoView(int row);

    QPointer<QTableView> m_tableView;
    Model *m_model = nullptr;
    SectionedListTableViewConnectorDelegateProtocol *m_delegate = nullptr;
    mutable QList<SectionedListRowItem> m_rows;
    mutable bool m_rowsBuilt = false;
    int m_lastRowIndexBeforeMove = NotFound;
    bool m_ignoreTableViewSelectionDidChange = false;
    int m_resetCount = 0;
    bool m_scrollPendingUntilShown = false;
    bool m_tornDown = false;
};
