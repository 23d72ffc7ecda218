/*
 * Shows a table of check boxes, icons and labels and keeps track of which identifiers are checked.
 * Rows gather in m_items, but the table learns of them only when the model is refreshed, by
 * finishedAdding or setCheckedIdentifiers. The model stores just a row count and reads content and
 * check state straight from the view. A click on a box goes from setData to toggleRow, which edits
 * m_checked, repaints the row and reports through selectionChanged. Checks are kept by identifier,
 * not by row number, so sorting leaves them intact.
 */
#include "CheckBoxSelectionView.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// Shows the rows the view had when it was last refreshed.
class CheckBoxSelectionView::Model : public QAbstractTableModel
{
public:
    explicit Model(CheckBoxSelectionView *view) : QAbstractTableModel(view), m_view(view) {}

    void refresh()
    {
        // The count changes inside a reset so that the table drops its old indexes and asks for
        // the rows anew.
        beginResetModel();
        m_shownRows = int(m_view->m_items.size());
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_shownRows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 3; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Without ItemIsSelectable a row cannot be selected, and only the first column takes
        // clicks as checks.
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        if (index.column() == CheckBoxColumn)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The bound is the live row list, not the shown count, because at() must not be called
        // with a row past its end.
        if (!index.isValid() || index.row() >= m_view->m_items.size())
            return {};
        const Item &item = m_view->m_items.at(index.row());
        switch (index.column()) {
        case CheckBoxColumn:
            if (role == Qt::CheckStateRole)
                return m_view->m_checked.contains(item.identifier) ? Qt::Checked : Qt::Unchecked;
            break;
        case IconColumn:
            if (role == Qt::DecorationRole)
                return item.icon;
            break;
        case LabelColumn:
            if (role == Qt::DisplayRole)
                return item.label;
            break;
        }
        return {};
    }
    // The value offered is ignored: the new state is the opposite of what m_checked holds. The
    // dataChanged signal comes from toggleRow by way of rowChanged.
    bool setData(const QModelIndex &index, const QVariant &, int role) override
    {
        if (!index.isValid() || index.column() != CheckBoxColumn || role != Qt::CheckStateRole)
            return false;
        m_view->toggleRow(index.row());
        return true;
    }
    void rowChanged(int row) { Q_EMIT dataChanged(index(row, 0), index(row, 2)); }

private:
    CheckBoxSelectionView *m_view;
    int m_shownRows = 0;
};

CheckBoxSelectionView::CheckBoxSelectionView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QTableView(this);
    m_model = new Model(this);
    m_tableView->setModel(m_model);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->setShowGrid(false);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setIconSize(QSize(IconSize, IconSize));
    // Resize modes are set per section, so the model has to be attached first: its three columns
    // exist even while it has no rows.
    m_tableView->horizontalHeader()->setSectionResizeMode(CheckBoxColumn, QHeaderView::Fixed);
    m_tableView->horizontalHeader()->setSectionResizeMode(IconColumn, QHeaderView::Fixed);
    m_tableView->horizontalHeader()->setSectionResizeMode(LabelColumn, QHeaderView::Stretch);
    m_tableView->setColumnWidth(CheckBoxColumn, 24);
    m_tableView->setColumnWidth(IconColumn, 22);
    m_tableView->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(m_tableView);
}

CheckBoxSelectionView::~CheckBoxSelectionView() = default;

void CheckBoxSelectionView::addRowWithIdentifier(const QVariant &identifier, const QString &label,
                                                 const QImage &icon, bool checked)
{
    QImage copy = icon;
    // A 64 by 32 image becomes 16 by 16, since the aspect ratio is ignored. A null image has width
    // 0 and is stored as it is.
    if (copy.width() > IconSize && copy.height() != 0)
        copy = copy.scaled(IconSize, IconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_items.append({identifier, label, copy});
    if (checked && !m_checked.contains(identifier))
        m_checked.append(identifier);
}

void CheckBoxSelectionView::sortRowsByLabel()
{
    // Labels that differ only in case compare as equal, and the stable sort keeps them in the
    // order they were added. The model is not told, so finishedAdding belongs after this call.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item &a, const Item &b) {
        return a.label.compare(b.label, Qt::CaseInsensitive) < 0;
    });
}

void CheckBoxSelectionView::finishedAdding()
{
    m_model->refresh();
}

QVariantList CheckBoxSelectionView::checkedIdentifiers() const
{
    return m_checked;
}

// Replaces the whole set and drops duplicates: 5, 5, 7 is kept as 5, 7. Neither the signal nor the
// changes action fires here; those report toggles.
void CheckBoxSelectionView::setCheckedIdentifiers(const QVariantList &identifiers)
{
    m_checked.clear();
    for (const QVariant &identifier : identifiers) {
        if (!m_checked.contains(identifier))
            m_checked.append(identifier);
    }
    m_model->refresh();
}

// Counts the rows of the last refresh, so rows added since then are not included.
int CheckBoxSelectionView::numberOfRows() const
{
    return m_model->rowCount(QModelIndex());
}

QImage CheckBoxSelectionView::iconOfRow(int row) const
{
    // For a row that is not shown, index() gives an invalid index, data() an empty variant, and
    // the result is a null image.
    return m_model->data(m_model->index(row, IconColumn), Qt::DecorationRole).value<QImage>();
}

void CheckBoxSelectionView::toggleRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    const QVariant &identifier = m_items.at(row).identifier;
    if (m_checked.contains(identifier))
        m_checked.removeAll(identifier);
    else
        m_checked.append(identifier);
    m_model->rowChanged(row);
    selectionChanged();
}

void CheckBoxSelectionView::selectionChanged()
{
    // The action runs before the signal, and the list is read after it, so the signal carries
    // changes the action made.
    if (m_changesAction)
        m_changesAction(this);
    Q_EMIT checkedIdentifiersChanged(checkedIdentifiers());
}
