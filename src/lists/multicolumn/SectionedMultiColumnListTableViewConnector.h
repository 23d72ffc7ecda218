#pragma once

#include "lists/core/SectionedListTableViewConnector.h"

class SectionedMultiColumnListView;

// Mirrors the list controller in the multi-column table: the single-column connector's rows,
// with the list's columns and their header titles and icons.
class SectionedMultiColumnListTableViewConnector : public SectionedListTableViewConnector
{
    Q_OBJECT
public:
    SectionedMultiColumnListTableViewConnector(QTableView *tableView, SectionedMultiColumnListView *listView);

    int numberOfColumns() const override;
    QVariant headerDataForColumn(int column, int role) const override;

private:
    SectionedMultiColumnListView *m_listView;
};
