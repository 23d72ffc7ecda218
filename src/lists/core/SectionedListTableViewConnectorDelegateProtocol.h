#pragma once

#include <QPoint>

class BaseObject;
class QTableView;
class SectionedListBaseCellView;
class SectionedListSection;

// What the table connector asks of the view that shows its rows.
class SectionedListTableViewConnectorDelegateProtocol
{
public:
    virtual ~SectionedListTableViewConnectorDelegateProtocol() = default;

    // The configured cell of a header row and of an object row; owned by the delegate.
    virtual SectionedListBaseCellView *
    sectionTableCellViewForSection(QTableView *tableView, SectionedListSection *section) = 0;
    virtual SectionedListBaseCellView *tableCellViewForObject(QTableView *tableView,
                                                              BaseObject *object) = 0;
    virtual int heightOfSectionRow() = 0;
    virtual int heightOfRow() = 0;
    // The table scrolled; origin is the top left of what is shown.
    virtual void didScrollToPosition(QTableView *tableView, const QPoint &origin)
    {
        Q_UNUSED(tableView)
        Q_UNUSED(origin)
    }
};
