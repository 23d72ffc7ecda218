/*
 * Shows the results of a database merge as a read-only table with one row per result. The
 * constructor reads the results from the controller once, so the page must be created after they
 * are complete; later changes do not reach the table.
 */
#include "MergeFinishedView.h"

#include "core/merge/MergeController.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

MergeFinishedView::MergeFinishedView(const QRect &frame, MergeController *mergeController, QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    m_table = new QTableWidget(this);
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels({text(QStringLiteral("_Merge_MergeFinishedView_Column_Entity")),
                                        text(QStringLiteral("_Merge_MergeFinishedView_Column_Merged")),
                                        text(QStringLiteral("_Merge_MergeFinishedView_Column_Added")),
                                        text(QStringLiteral("_Merge_MergeFinishedView_Column_Dropped"))});
    m_table->verticalHeader()->hide();
    // The column count has to be set before this, as the section must exist. The name column takes
    // the width the three counts leave.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setMaximumWidth(640);
    buildStandardLayout(m_table);
    headerLabel()->setText(text(QStringLiteral("_Merge_MergeFinishedView_HeaderText")));
    descriptionLabel()->setText(text(QStringLiteral("_Merge_MergeFinishedView_DescriptionText")));
    // Without a controller the list is empty and the table has headers but no rows.
    const QVariantList results = mergeController ? mergeController->mergeDatabasesResults() : QVariantList();
    m_table->setRowCount(int(results.size()));
    for (int row = 0; row < results.size(); ++row) {
        const QVariantMap m = results.at(row).toMap();
        // The order must match the header labels above. A result with 12 merged, 3 added and 1
        // dropped fills the cells with its name, "12", "3" and "1"; a missing key gives an empty
        // cell.
        const QStringList cells{m.value(QStringLiteral("localizedEntityName")).toString(),
                                m.value(QStringLiteral("merged")).toString(), m.value(QStringLiteral("added")).toString(),
                                m.value(QStringLiteral("dropped")).toString()};
        for (int column = 0; column < 4; ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // The table takes ownership of the item.
            m_table->setItem(row, column, item);
        }
    }
}

QList<QPushButton *> MergeFinishedView::rightAlignedBottomButtons()
{
    // The button is built once and handed out again on later calls.
    if (!m_doneButton)
        m_doneButton = bottomButtonWithTitle(text(QStringLiteral("_Common_Done")), [this] { done(); });
    return {m_doneButton};
}
