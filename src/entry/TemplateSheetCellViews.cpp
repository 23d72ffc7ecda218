/*
 * Places live controls over table cells and keeps them in step with the table's model. For each
 * row that qualifies, install makes a cell view and gives it a persistent index, and setIndex then
 * has the view read its value through reload. What the user enters goes back through write to the
 * model's setData, while the model's change signals reload the views and its resets rebuild them.
 * The m_reloading flag separates the two directions, so filling a control is not taken for user
 * input. The table needs its model before install is called, because install connects to that
 * model.
 */
#include "TemplateSheetCellViews.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPointer>

namespace {

QHBoxLayout *cellLayout(QWidget *cell, Qt::Alignment alignment)
{
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setAlignment(alignment);
    return layout;
}

// Rows whose cell has no view are skipped, since the cast gives null for them. An empty model
// passes lastRow as -1, so the loop does not run.
void reloadCells(QAbstractItemView *table, int column, int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; ++row)
        if (auto *cell = qobject_cast<TemplateSheetCellView *>(table->indexWidget(table->model()->index(row, column))))
            cell->reload();
}

} // namespace

TemplateSheetCellView::TemplateSheetCellView(QWidget *parent)
    : QWidget(parent)
{
}

void TemplateSheetCellView::setIndex(const QModelIndex &index)
{
    m_index = index;
    reload();
}

// Null for an invalid index, and also when the model holds no object under the role, because an
// empty variant converts to a null pointer.
BaseObject *TemplateSheetCellView::representedObject() const
{
    return m_index.isValid() ? m_index.data(RepresentedObjectRole).value<BaseObject *>() : nullptr;
}

BaseTemplateKeyRelation *TemplateSheetCellView::relation() const
{
    return static_cast<BaseTemplateKeyRelation *>(objectOfEither("SourceTemplateKeyRelation", "PlaceTemplateKeyRelation"));
}

BaseTemplateKey *TemplateSheetCellView::key() const
{
    return static_cast<BaseTemplateKey *>(objectOfEither("SourceTemplateKey", "PlaceTemplateKey"));
}

// Checks the entity before relation and key downcast with static_cast, which tests nothing itself.
// A row object of another entity becomes null here.
BaseObject *TemplateSheetCellView::objectOfEither(const char *sourceEntity, const char *placeEntity) const
{
    BaseObject *object = representedObject();
    return object && (object->isKindOfEntity(QLatin1String(sourceEntity)) || object->isKindOfEntity(QLatin1String(placeEntity)))
               ? object
               : nullptr;
}

QString TemplateSheetCellView::representedKey() const
{
    return m_index.isValid() ? m_index.data(RepresentedKeyRole).toString() : QString();
}

bool TemplateSheetCellView::isInSelectedRow() const
{
    // An index widget lives in the table's viewport.
    auto *view = parentWidget() ? qobject_cast<QAbstractItemView *>(parentWidget()->parentWidget()) : nullptr;
    // Before the table has adopted the cell as an index widget there is no view two parents up,
    // and the answer is false.
    return view && view->selectionModel() && m_index.isValid() && view->selectionModel()->isRowSelected(m_index.row());
}

bool TemplateSheetCellView::write(const QVariant &value, int role)
{
    // setChecked in a reload emits toggled, which leads back here; the flag keeps that from being
    // stored as a user's change.
    if (m_reloading || !m_index.isValid())
        return false;
    // The model may reset (and this cell go) while it stores the value.
    QPointer<TemplateSheetCellView> self(this);
    // A local copy, because m_index is destroyed along with the cell if the model resets during
    // setData.
    const QPersistentModelIndex index = m_index;
    const bool stored = const_cast<QAbstractItemModel *>(index.model())->setData(index, value, role);
    // A refusal leaves the control showing the user's choice, so the stored value is read again.
    // After a success, refreshing is left to the model's signals.
    if (self && !stored)
        reload();
    return stored;
}

TemplateSheetCheckboxCellView::TemplateSheetCheckboxCellView(QWidget *parent)
    : TemplateSheetCellView(parent)
    , m_checkbox(new QCheckBox(this))
{
    cellLayout(this, Qt::AlignCenter)->addWidget(m_checkbox);
    connect(m_checkbox, &QCheckBox::toggled, this, [this] { checkboxChanged(); });
}

void TemplateSheetCheckboxCellView::reload()
{
    m_reloading = true;
    // Missing data converts to 0, which is Qt::Unchecked, so an invalid index clears the box.
    m_checkbox->setChecked(index().data(Qt::CheckStateRole).toInt() == Qt::Checked);
    m_reloading = false;
}

void TemplateSheetCheckboxCellView::checkboxChanged()
{
    write(m_checkbox->isChecked() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

TemplateSheetPopupCellView::TemplateSheetPopupCellView(QWidget *parent)
    : TemplateSheetCellView(parent)
    , m_popup(new QComboBox(this))
{
    cellLayout(this, Qt::AlignVCenter)->addWidget(m_popup, 1);
    // Only what the user chooses is stored, not the selection a reload makes.
    connect(m_popup, &QComboBox::activated, this, [this] { popupChanged(); });
}

void TemplateSheetPopupCellView::reload()
{
    m_reloading = true;
    m_popup->clear();
    // Each entry is (tag, title): for (2, "Name") the menu shows "Name" and keeps 2 as the item's
    // data, which popupChanged later stores.
    for (const QVariant &entry : index().data(ChoicesRole).toList()) {
        const QVariantList pair = entry.toList();
        m_popup->addItem(pair.value(1).toString(), pair.value(0).toInt());
    }
    // findData gives -1 when no choice has the stored tag, which leaves the pop-up with nothing
    // selected.
    m_popup->setCurrentIndex(m_popup->findData(index().data(Qt::EditRole).toInt()));
    m_reloading = false;
}

void TemplateSheetPopupCellView::popupChanged()
{
    // activated also fires when the user picks the current item again; comparing with the stored
    // value avoids a needless write.
    if (m_popup->currentIndex() >= 0 && m_popup->currentData() != index().data(Qt::EditRole))
        write(m_popup->currentData(), Qt::EditRole);
}

TemplateSheetTemplateCellView::TemplateSheetTemplateCellView(QWidget *parent)
    : TemplateSheetCellView(parent)
    , m_flag(new QLabel(this))
    , m_name(new QLabel(this))
    , m_assigned(new QLabel(this))
{
    QHBoxLayout *layout = cellLayout(this, Qt::AlignVCenter);
    layout->setContentsMargins(6, 0, 8, 0);
    layout->setSpacing(6);
    m_flag->setFixedSize(16, 12);
    // Plain text keeps a name that contains markup from being rendered as rich text.
    m_name->setTextFormat(Qt::PlainText);
    m_assigned->setTextFormat(Qt::PlainText);
    m_assigned->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont small = m_assigned->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_assigned->setFont(small);
    layout->addWidget(m_flag);
    // The stretch gives the name all spare width, which pushes the count to the right edge.
    layout->addWidget(m_name, 1);
    layout->addWidget(m_assigned);
}

void TemplateSheetTemplateCellView::reload()
{
    const QModelIndex name = index();
    // The count comes from column 1 of the same row, whichever column the view covers.
    const QModelIndex count = name.siblingAtColumn(1);
    m_name->setText(name.data(Qt::DisplayRole).toString());
    m_assigned->setText(count.data(Qt::DisplayRole).toString());
    const QIcon flag = name.data(Qt::DecorationRole).value<QIcon>();
    m_flag->setPixmap(flag.isNull() ? QPixmap() : flag.pixmap(QSize(16, 12)));
    // A hidden label takes no room in the layout, so names without a flag start further left.
    m_flag->setVisible(!flag.isNull());
    // On the selection the texts take the selection's text colour.
    const bool selected = isInSelectedRow();
    m_name->setForegroundRole(selected ? QPalette::HighlightedText : QPalette::WindowText);
    m_assigned->setForegroundRole(selected ? QPalette::HighlightedText : QPalette::PlaceholderText);
}

namespace TemplateSheetCellViews {

void install(QAbstractItemView *table, int column, Factory factory, Rows rows)
{
    auto fill = [table, column, factory, rows] {
        QAbstractItemModel *model = table->model();
        if (!model)
            return;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            // Passing null removes a view left from an earlier fill, for example when the row now
            // holds a key without this control.
            if (rows == Rows::TakingValues && !(model->flags(index) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable))) {
                table->setIndexWidget(index, nullptr);
                continue;
            }
            TemplateSheetCellView *cell = factory();
            // The widget goes in first: setIndex reloads at once, and isInSelectedRow needs the
            // table as an ancestor by then.
            table->setIndexWidget(index, cell);
            cell->setIndex(index);
        }
    };
    QAbstractItemModel *model = table->model();
    if (!model)
        return;
    // The table connected itself to the model in setModel, so its own reset, which drops the old
    // index widgets, runs before fill adds new ones.
    QObject::connect(model, &QAbstractItemModel::modelReset, table, fill);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, fill);
    // The changed columns are not checked: a template list cell also shows the second column, so a
    // change there must reload it too.
    QObject::connect(model, &QAbstractItemModel::dataChanged, table,
                     [table, column](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         reloadCells(table, column, topLeft.row(), bottomRight.row());
                     });
    // Only the list's cells show the selection.
    if (QItemSelectionModel *selection = table->selectionModel(); selection && rows == Rows::All)
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, table, [table, column] {
            reloadCells(table, column, 0, table->model()->rowCount() - 1);
        });
    // Rows already in the model send no signal, so the first fill is made directly.
    fill();
}

} // namespace TemplateSheetCellViews
