/*
 * Shows a list of row objects in a one-column table, where the model supplies only the row count
 * and the item delegate asks each row object to draw itself. The table owns the list and the model
 * reads it through a pointer, so setItems() replaces the list, resets the model and then sets the
 * row heights. Selection by mouse or keyboard passes through selectionCommand() and selection from
 * code through selectRow(), and both ask the topic delegate first. Changes of the selection come
 * back through tableViewSelectionDidChange(), which tells that delegate the row object.
 */
#include "treeviews/AquaSelectionTopicTableView.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/CommonColorsHelper.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Sizes are in pixels rather than points because the row heights are fixed pixel values that the
// text has to fit.
QFont rowFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One column, no values: the row objects draw.
class TopicModel : public QAbstractTableModel
{
public:
    TopicModel(const QList<AquaSelectionTopicTableViewRowPtr> *items, QObject *parent)
        : QAbstractTableModel(parent), m_items(items)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A table model has no child rows, so a valid parent gives 0.
        return parent.isValid() ? 0 : int(m_items->size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // A reset makes the view ask for the row count again and rebuild its row sections. It has to
    // follow a change of the list, which the model can't notice by itself.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    // Not a copy but the table's own list, so it must stay at the same address as long as the
    // model is in use.
    const QList<AquaSelectionTopicTableViewRowPtr> *m_items;
};

class TopicRowDelegate : public QStyledItemDelegate
{
public:
    explicit TopicRowDelegate(AquaSelectionTopicTableView *table) : QStyledItemDelegate(table), m_table(table) {}
    // The base class isn't called, so the standard item background, selection and text are not
    // drawn here. Rows change the font, pen and render hints, and save and restore keep those
    // changes from reaching the next row.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (AquaSelectionTopicTableView_BaseRow *row = m_table->itemAtRow(index.row())) {
            painter->save();
            row->drawInRect(*painter, QRectF(option.rect));
            painter->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        AquaSelectionTopicTableView_BaseRow *row = m_table->itemAtRow(index.row());
        return QSize(100, row ? qRound(row->height()) : 16);
    }

private:
    AquaSelectionTopicTableView *m_table;
};

} // namespace

// --- Rows ------------------------------------------------------------------------------------

void AquaSelectionTopicTableView_TopicRow::drawInRect(QPainter &painter, const QRectF &rect) const
{
    const QColor tint = tintColorIfAvailableOrDefaultColor(tableView());
    painter.fillRect(rect, CommonColorsHelper::blendedColor(
                               tint, 0.9, CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.1)));
    painter.setFont(rowFont(10, true));
    painter.setPen(CommonColorsHelper::labelColor());
    // The band is 14 high, and 2 pixels off at the top and bottom leave 10, the pixel size of the
    // font.
    painter.drawText(rect.adjusted(8, 2, -8, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
}

// Builds the line as data, apart from drawing it, in the order the pieces appear from left to
// right. A null person gives no pieces, and its row stays blank.
QList<AquaSelectionTopicTableView_PersonRow::Piece> AquaSelectionTopicTableView_PersonRow::stringWithGenderForPerson(Person *person)
{
    QList<Piece> pieces;
    if (!person)
        return pieces;
    // side is the size on screen, whatever the picture's own size; drawInRect() scales it to fit.
    auto image = [&pieces](const QImage &picture, int side) {
        pieces.append({Piece::Image, QString(), picture, QSize(side, side)});
    };
    // Starts as true, so a label is shown only if the call clears it and also returns a real
    // image. Without a label the line begins with the gender icon, with no gap in front.
    bool noLabel = true;
    const QImage label = person->labelImageByExludingEmptyMark(true, &noLabel);
    if (!noLabel && !label.isNull()) {
        image(label, 14);
        pieces.append({Piece::MainText, QStringLiteral(" "), {}, {}});
    }
    image(person->genderIcon(), 14);
    pieces.append({Piece::MainText, QStringLiteral(" ") + person->fullName(), {}, {}});
    const QString birth = DateParser::displayStringForDateString(person->cachedBirthDate());
    if (!birth.isEmpty()) {
        pieces.append({Piece::SmallText, QStringLiteral("  "), {}, {}});
        ManagedObjectContext *context = person->managedObjectContext();
        // A missing context, type or icon only drops the icon; the date is still added.
        const ConclusionType *type = context ? context->findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Birth")) : nullptr;
        const QImage icon = type ? type->platformIconAsTemplate() : QImage();
        if (!icon.isNull()) {
            image(GraphicsAdditions::imageTintedWithColor(icon, CommonColorsHelper::secondaryLabelColor()), 16);
            pieces.append({Piece::SmallText, QStringLiteral(" "), {}, {}});
        }
        pieces.append({Piece::SmallText, birth, {}, {}});
    }
    return pieces;
}

// Walks the pieces with x as a running left edge, and each piece moves it on by its width.
void AquaSelectionTopicTableView_PersonRow::drawInRect(QPainter &painter, const QRectF &rect) const
{
    const QRectF area = rect.adjusted(10, 2, -10, -2);
    const QFont main = rowFont(10);
    const QFont small = rowFont(8);
    const QFontMetricsF mainMetrics(main);
    // Both font sizes share this baseline, so the small date sits level with the name. For a row
    // from 0 to 19 the area runs from 2 to 17 with its centre at 9.5, and an ascent of 10 gives
    // 9.5 + 5 - 1 = 13.5.
    const qreal baseline = area.center().y() + mainMetrics.ascent() / 2 - 1;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qreal x = area.left();
    for (const Piece &piece : stringWithGenderForPerson(m_person)) {
        if (x >= area.right())
            break;
        if (piece.kind == Piece::Image) {
            // Centred on the row: a 16 pixel icon in a row from 0 to 19 spans 1.5 to 17.5,
            // slightly past the text area but inside the row.
            const QRectF target(x, area.center().y() - piece.imageSize.height() / 2.0, piece.imageSize.width(),
                                piece.imageSize.height());
            // Mask images (the gender icons) take the text colour of the appearance.
            if (!piece.image.isNull())
                painter.drawImage(target, TQDrawing_ImagesHelper::isTemplateImage(piece.image)
                                                      || ImageCatalog::isTemplate(piece.image.text(ImageCatalog::ImageNameTextKey))
                                              ? GraphicsAdditions::imageTintedWithColor(piece.image, CommonColorsHelper::labelColor())
                                              : piece.image);
            // The space is taken even when the image is null, so names stay aligned when a gender
            // icon is missing.
            x += piece.imageSize.width();
            continue;
        }
        const bool isSmall = piece.kind == Piece::SmallText;
        painter.setFont(isSmall ? small : main);
        painter.setPen(isSmall ? CommonColorsHelper::secondaryLabelColor() : CommonColorsHelper::labelColor());
        const QFontMetricsF metrics(isSmall ? small : main);
        // Text is cut with an ellipsis to the width left, so a long name takes up the room and the
        // date after it is shortened or left out.
        const QString text = metrics.elidedText(piece.text, Qt::ElideRight, area.right() - x);
        painter.drawText(QPointF(x, baseline), text);
        x += metrics.horizontalAdvance(text);
    }
}

// --- The table -------------------------------------------------------------------------------

AquaSelectionTopicTableView::AquaSelectionTopicTableView(QWidget *parent) : AquaSelectionContextualTableView(parent)
{
    awakeFromNib();
}

AquaSelectionTopicTableView::~AquaSelectionTopicTableView()
{
    // Done before the base classes are torn down, so a late selection change can't call into a
    // partly destroyed table.
    removeDelegateAndDataSource();
}

void AquaSelectionTopicTableView::awakeFromNib()
{
    // The constructor already runs this setup, so another call must do nothing; it would otherwise
    // create a second model and item delegate.
    if (m_awake)
        return;
    m_awake = true;
    m_model = new TopicModel(&m_items, this);
    setModel(m_model);
    setItemDelegate(new TopicRowDelegate(this));
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // With fixed sections the view doesn't size rows from the delegate's sizeHint(), so setItems()
    // sets each height itself.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's default minimum could be larger than a row such as the 14 pixel heading and
    // would stretch it.
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to come after setModel(), which creates the selection model that is connected here.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AquaSelectionTopicTableView::tableViewSelectionDidChange);
}

void AquaSelectionTopicTableView::setItems(const QList<AquaSelectionTopicTableViewRowPtr> &items)
{
    if (!m_model)
        return;
    m_items = items;
    static_cast<TopicModel *>(m_model)->reload();
    // Sections exist only after the reload, so the heights are set now. The rounding is the same
    // as in contentHeight(), which keeps that sum equal to the rows' real height.
    for (int row = 0; row < m_items.size(); ++row)
        verticalHeader()->resizeSection(row, qRound(m_items.at(row)->height()));
    clearSelection();
}

// The table keeps ownership, so the pointer may dangle once setItems() replaces the rows. Any row
// out of range, -1 included, gives null, and callers rely on this for "no row".
AquaSelectionTopicTableView_BaseRow *AquaSelectionTopicTableView::itemAtRow(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row).get() : nullptr;
}

// The model and the rows stay, so the table still draws, but from here on nothing can be selected
// and no selection is reported.
void AquaSelectionTopicTableView::removeDelegateAndDataSource()
{
    m_topicDelegate = nullptr;
    if (m_model && selectionModel())
        disconnect(selectionModel(), nullptr, this, nullptr);
}

bool AquaSelectionTopicTableView::shouldSelectRow(int row) const
{
    AquaSelectionTopicTableView_BaseRow *item = itemAtRow(row);
    return item && m_topicDelegate && m_topicDelegate->shouldSelectRow(item);
}

void AquaSelectionTopicTableView::selectRow(int row)
{
    if (row < 0) {
        clearSelection();
        return;
    }
    // A refused row leaves the present selection as it is.
    if (shouldSelectRow(row))
        AquaSelectionContextualTableView::selectRow(row);
}

int AquaSelectionTopicTableView::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The position is relative to the viewport, so it moves with scrolling, and the top is negative
// for a row scrolled partly out above.
QRect AquaSelectionTopicTableView::rectOfRow(int row) const
{
    if (!itemAtRow(row))
        return {};
    return QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
}

// Computed from the row objects, without needing a layout: a heading of 14 and two people of 19
// each make 52.
int AquaSelectionTopicTableView::contentHeight() const
{
    int height = 0;
    for (const AquaSelectionTopicTableViewRowPtr &item : m_items)
        height += qRound(item->height());
    return height;
}

QItemSelectionModel::SelectionFlags AquaSelectionTopicTableView::selectionCommand(const QModelIndex &index,
                                                                                  const QEvent *event) const
{
    // NoUpdate keeps the current selection when a refused row, such as a heading the delegate
    // rejects, is clicked or reached by keyboard. An invalid index, as for a click below the last
    // row, is left to the base class.
    if (index.isValid() && !shouldSelectRow(index.row()))
        return QItemSelectionModel::NoUpdate;
    return AquaSelectionContextualTableView::selectionCommand(index, event);
}

void AquaSelectionTopicTableView::tableViewSelectionDidChange()
{
    if (m_topicDelegate)
        m_topicDelegate->selectedRow(itemAtRow(selectedRow()));
}
