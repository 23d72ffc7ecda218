#pragma once

#include "TemplateSheetCellViews.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/Template.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include <functional>

class QMimeData;

// A table of template key rows whose drags start only in some columns (the template sheets'
// key table: the first two; the citation tables: the first and the third).
class TemplateKeyTableView : public AquaSelectionInfoTableView
{
    Q_OBJECT
public:
    explicit TemplateKeyTableView(QSet<int> dragColumns, QWidget *parent = nullptr);
    // Whether a drag of the rows may begin at the point (in the viewport).
    bool canDragRowsWithIndexesAtPoint(const QModelIndexList &rows, const QPoint &point) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QSet<int> m_dragColumns;
    int m_pressColumn = -1;
};

// The template sheets' key tables: drags begin in the first two columns.
class EditSourceTemplatesSheetKeyTableView : public TemplateKeyTableView
{
    Q_OBJECT
public:
    explicit EditSourceTemplatesSheetKeyTableView(QWidget *parent = nullptr) : TemplateKeyTableView({0, 1}, parent) {}
};
class EditPlaceTemplatesSheetKeyTableView : public TemplateKeyTableView
{
    Q_OBJECT
public:
    explicit EditPlaceTemplatesSheetKeyTableView(QWidget *parent = nullptr) : TemplateKeyTableView({0, 1}, parent) {}
};

// The citation views' tables: drags begin in the number and the include columns.
class EditSourceTemplatesSheetCitationsViewTableView : public TemplateKeyTableView
{
    Q_OBJECT
public:
    explicit EditSourceTemplatesSheetCitationsViewTableView(QWidget *parent = nullptr)
        : TemplateKeyTableView({0, 2}, parent)
    {
    }
};
class EditPlaceTemplatesSheetCitationsViewTableView : public TemplateKeyTableView
{
    Q_OBJECT
public:
    explicit EditPlaceTemplatesSheetCitationsViewTableView(QWidget *parent = nullptr)
        : TemplateKeyTableView({0, 2}, parent)
    {
    }
};

// One column of a template key table: text, a check box or a choice of numbered values, read
// from and written to the row's key relation.
struct TemplateKeyColumn
{
    enum class Kind { Number, Text, Check, Choice };
    QString identifier;
    QString title;
    Kind kind = Kind::Text;
    std::function<QString(BaseTemplateKeyRelation *)> text;
    // Check and choice columns: the value and, for choices, the values with their titles.
    std::function<int(BaseTemplateKeyRelation *)> value;
    std::function<void(BaseTemplateKeyRelation *, int)> setValue;
    std::function<QList<QPair<int, QString>>(BaseTemplateKeyRelation *)> choices;
    // A cell may have no control (the source sheet's date column for keys of other types).
    std::function<bool(BaseTemplateKeyRelation *)> shown;
    // Check and choice columns: the attribute of the relation the cell sets, and the cell view
    // holding the control.
    QString relationKey = {};
    TemplateSheetCellViews::Factory cellView = {};
};

// The rows of a template key table: key relations in the order the table shows. Rows are
// reordered by dragging between rows; a drag carries the row index under the private MIME type
// and is used only by the table it came from.
class TemplateKeyRelationsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static inline const QString RowIndexMimeType = QStringLiteral("application/x-arborlore.templatekeyindex");
    static constexpr int ChoicesRole = TemplateSheetCellView::ChoicesRole;

    explicit TemplateKeyRelationsModel(QList<TemplateKeyColumn> columns, QObject *parent = nullptr);

    void setRelations(const QList<BaseTemplateKeyRelation *> &relations);
    const QList<BaseTemplateKeyRelation *> &relations() const { return m_relations; }
    BaseTemplateKeyRelation *relationAtRow(int row) const { return m_relations.value(row); }
    int columnOfIdentifier(const QString &identifier) const;
    const QList<TemplateKeyColumn> &columns() const { return m_columns; }
    // Called with the dragged relation and the row it was dropped above.
    void setMoveHandler(std::function<void(BaseTemplateKeyRelation *, int)> handler)
    {
        m_moveHandler = std::move(handler);
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    QStringList mimeTypes() const override { return {RowIndexMimeType}; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    int draggedRow(const QMimeData *data) const;

    QList<TemplateKeyColumn> m_columns;
    QList<BaseTemplateKeyRelation *> m_relations;
    std::function<void(BaseTemplateKeyRelation *, int)> m_moveHandler;
    mutable QPointer<QMimeData> m_lastDrag;
};

// Draws the cells of the template sheets' tables; under a cell view only the row's background
// (the cell view shows the value).
class TemplateSheetCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class BaseSheet;
class QTableView;

namespace TemplateSheetTables {
// A list of rows: whole rows selected one at a time, no in-place editing, no grid.
void configureList(QTableView *table);
// The sheets' bottom bar with its OK button on the right, which closes the sheet.
QWidget *closeBar(BaseSheet *sheet, int width);
// Sets up a key table for the model: delegate, the columns' cell views, drag and drop between
// rows.
void configure(TemplateKeyTableView *table, TemplateKeyRelationsModel *model);
// Selects the row of the relation alone (or nothing) without scrolling.
void selectRelation(TemplateKeyTableView *table, TemplateKeyRelationsModel *model,
                    BaseTemplateKeyRelation *relation);
}
