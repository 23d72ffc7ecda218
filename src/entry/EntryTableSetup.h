#pragma once

#include <QHeaderView>
#include <QTableView>

namespace EntryTableSetup {

// A one-column list without headers or grid, rows of one height, nothing edited in place.
inline void configureSingleColumnList(QTableView *table)
{
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace EntryTableSetup
