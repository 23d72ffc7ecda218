/*
 * Gives the table the list's column count and header data. Nothing is kept here: a column number
 * is looked up in the list's identifiers at each call, and the identifier leads to the title, icon
 * and tool tip. The list therefore sets its identifiers before it announces changed columns.
 */
#include "lists/multicolumn/SectionedMultiColumnListTableViewConnector.h"

#include "lists/multicolumn/SectionedMultiColumnListView.h"

#include "core/lists/SectionedMultiColumnListInformation.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QIcon>
#include <QPixmap>

SectionedMultiColumnListTableViewConnector::SectionedMultiColumnListTableViewConnector(QTableView *tableView,
                                                                                       SectionedMultiColumnListView *listView)
    : SectionedListTableViewConnector(tableView)
    , m_listView(listView)
{
}

int SectionedMultiColumnListTableViewConnector::numberOfColumns() const
{
    return m_listView ? int(m_listView->columnIdentifiers().size()) : 0;
}

QVariant SectionedMultiColumnListTableViewConnector::headerDataForColumn(int column, int role) const
{
    if (!m_listView)
        return {};
    // A column out of range gives an empty identifier rather than a failed access.
    const QString identifier = m_listView->columnIdentifiers().value(column);
    const SectionedMultiColumnListInformation &information = m_listView->multiColumnListInformation();
    if (role == Qt::DisplayRole)
        return information.columnHeaderTitleForColumnWithIdentifier(identifier);
    if (role == Qt::DecorationRole) {
        const QImage icon = information.columnHeaderIconForColumnWithIdentifier(identifier);
        if (icon.isNull())
            return {};
        return QIcon(QPixmap::fromImage(
            TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, CommonColorsHelper::secondaryLabelColor())));
    }
    // The tool tip has the same text as the column's entry in the list's column menu, since both
    // build the same localisation key.
    if (role == Qt::ToolTipRole)
        return L10n::core(QStringLiteral("_SectionedList_Column_") + identifier, QStringLiteral("CoreSectionedList"));
    return {};
}
