/*
 * Presents a query's candidates as a list and hands the chosen row back through the merge
 * controller. Each change of query runs through updateViewForChangedUserQuery, which rebuilds the
 * list and the left side and then resets the right side. Selection signals lead to
 * updateViewForSelectedObject, which switches between the hosted views and a painted description
 * and enables the button. The m_reloading flag keeps signals raised during a rebuild from being
 * taken for user choices. Layout and painting each compute the same column geometry, so they have
 * to be changed together.
 */
#include "MergeSelectCorrectObjectView.h"

#include "merge/MergeQueryMatchingObjectView.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeSelectCorrectObjectUserQuery.h"
#include "core/model/BaseObject.h"

#include "platform/CommonColorsHelper.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPainter>

namespace {
// Share of the width given to the middle list; the two sides split the rest, less two one-pixel
// separators. At a width of 1000 the list gets 300 and each side (1000 - 300 - 1) / 2 = 349.
constexpr double ListWidthFraction = 0.3;

QFont headerFont()
{
    return MergeContentView::questionHeaderFont();
}

// Dereferences its argument, so callers check for null first.
QString datesOf(const BaseObject *o)
{
    return o->value(QStringLiteral("objectDescriptionDate")).toString();
}
} // namespace

// A null query is accepted: the controller is then null too, the list stays empty and selectObject
// does nothing.
MergeSelectCorrectObjectView::MergeSelectCorrectObjectView(const QRect &frame, MergeSelectCorrectObjectUserQuery *query,
                                                           QWidget *parent)
    : MergeContentView(frame, query ? query->mergeController() : nullptr, parent)
    , m_userQuery(query)
{
    m_bottomLeft = new QWidget(this);
    m_bottomRight = new QWidget(this);
    m_topLeft = new QWidget(this);
    m_topRight = new QWidget(this);
    m_list = new QListWidget(this);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is turned into an object through its UniqueID. A row of -1 or an ID that resolves to
    // nothing gives null, which brings back the description and disables the button.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_reloading || !m_userQuery)
            return;
        const auto &rows = m_userQuery->possibleObjectsInformation();
        BaseObject *object = row >= 0 && row < rows.size()
                                 ? m_userQuery->possibleObjectForMainContextForUniqueID(
                                       rows.at(row).value(QStringLiteral("UniqueID")).toString())
                                 : nullptr;
        updateViewForSelectedObject(object);
    });
    // Clearing the selection can leave the current row unchanged, in which case currentRowChanged
    // is not emitted. This second connection resets the right side in that case.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_reloading && m_list->selectedItems().isEmpty())
            updateViewForSelectedObject(nullptr);
    });
    updateColors();
    updateViewForChangedUserQuery();
}

// The qualified call names the version that runs, since virtual dispatch in a destructor does not
// reach subclasses.
MergeSelectCorrectObjectView::~MergeSelectCorrectObjectView()
{
    MergeSelectCorrectObjectView::teardown();
}

void MergeSelectCorrectObjectView::teardown()
{
    // The destructor calls this again after an explicit teardown, so a repeated call has to do
    // nothing.
    if (isTornDown())
        return;
    m_topLeftView.clear();
    m_bottomLeftView.clear();
    m_topRightView.clear();
    m_bottomRightView.clear();
    // The query's own teardown belongs to the controller.
    m_userQuery = nullptr;
    MergeContentView::teardown();
}

// Picks one of three text keys by the exact entity name of the query. Without a query, or with
// another entity, the result is the literal "NOT SET", so the header and description getters can
// be called after teardown.
QString MergeSelectCorrectObjectView::textForEntity(const char *place, const char *placeTemplate,
                                                    const char *placeDetail) const
{
    const QString entity = m_userQuery ? m_userQuery->entityName() : QString();
    if (entity == QLatin1String("Place"))
        return text(QString::fromLatin1(place));
    if (entity == QLatin1String("PlaceTemplate"))
        return text(QString::fromLatin1(placeTemplate));
    if (entity == QLatin1String("PlaceDetail"))
        return text(QString::fromLatin1(placeDetail));
    return QStringLiteral("NOT SET");
}

QString MergeSelectCorrectObjectView::leftHeaderText() const
{
    return textForEntity("_Merge_SelectCorrectObject_PlaceToMerge_Header",
                         "_Merge_SelectCorrectObject_PlaceTemplateToMerge_Header",
                         "_Merge_SelectCorrectObject_PlaceDetailToMerge_Header");
}

QString MergeSelectCorrectObjectView::rightHeaderText() const
{
    return textForEntity("_Merge_SelectCorrectObject_PossiblyMatchingPlace_Header",
                         "_Merge_SelectCorrectObject_PossiblyMatchingPlaceTemplate_Header",
                         "_Merge_SelectCorrectObject_PossiblyMatchingPlaceDetail_Header");
}

QString MergeSelectCorrectObjectView::selectCorrectObjectDescription() const
{
    return textForEntity("_Merge_SelectCorrectObject_SelectPlace_Description",
                         "_Merge_SelectCorrectObject_SelectPlaceTemplate_Description",
                         "_Merge_SelectCorrectObject_SelectPlaceDetail_Description");
}

// Replacing the query tears down the previous one first. Passing the current query again skips
// that and only rebuilds the page from it, which also drops the user's selection.
void MergeSelectCorrectObjectView::setUserQuery(MergeSelectCorrectObjectUserQuery *query)
{
    if (query != m_userQuery) {
        if (m_userQuery)
            m_userQuery->teardown();
        m_userQuery = query;
    }
    updateViewForChangedUserQuery();
}

QList<QPushButton *> MergeSelectCorrectObjectView::rightAlignedBottomButtons()
{
    // The button is created on the first request and reused afterwards, so until then
    // m_selectButton is null and updateViewForSelectedObject has to test it.
    if (!m_selectButton) {
        m_selectButton = bottomButtonWithTitle(text(QStringLiteral("_Merge_SelectCorrectObject_SelectObject")),
                                               [this] { selectObject(); });
        m_selectButton->setEnabled(false);
    }
    return {m_selectButton};
}

void MergeSelectCorrectObjectView::selectObject()
{
    MergeSelectCorrectObjectUserQuery *query = m_userQuery;
    MergeController *controller = mergeController();
    if (!query || !controller)
        return;
    // The list row serves directly as the index into the query's candidates, which holds because
    // the rows are added in that order, one per entry.
    query->selectPossibleObjectInformationAtIndex(m_list->currentRow());
    controller->delegateDidFinishUserQuery(query, false);
}

void MergeSelectCorrectObjectView::updateViewForChangedUserQuery()
{
    m_reloading = true;
    m_list->clear();
    if (m_userQuery) {
        const auto &rows = m_userQuery->possibleObjectsInformation();
        for (int row = 0; row < rows.size(); ++row) {
            // A candidate that cannot be resolved still gets a row, with empty texts. Skipping it
            // would shift the later rows against the query's indexes.
            BaseObject *o = m_userQuery->possibleObjectForMainContextForUniqueID(
                rows.at(row).value(QStringLiteral("UniqueID")).toString());
            auto *item = new QListWidgetItem(m_list);
            item->setSizeHint(QSize(10, MergeQueryMatchingObjectViewMatchingObjectsCellView::CellHeight));
            auto *cell = new MergeQueryMatchingObjectViewMatchingObjectsCellView;
            cell->setTexts(o ? MergeController::objectDescriptionForManagedObject(o) : QString(), o ? datesOf(o) : QString(), 1.0);
            cell->setShowsScore(false);
            cell->setDrawSeparator(row + 1 < rows.size());
            m_list->setItemWidget(item, cell);
        }
    }
    // Done while m_reloading is still set, so the handlers ignore it; the right side is reset
    // explicitly at the end of this method.
    m_list->setCurrentRow(-1);
    m_reloading = false;
    BaseObject *top = m_userQuery ? m_userQuery->objectForTopContextViewForMainContext() : nullptr;
    BaseObject *bottom = m_userQuery ? m_userQuery->objectForBottomContextViewForMainContext() : nullptr;
    if (top && (top->isKindOfEntity(QStringLiteral("Event")) || top->isKindOfEntity(QStringLiteral("Place"))))
        m_topLeftView.showEditorForObject(top, m_topLeft);
    else
        m_topLeftView.clear();
    // The lower left area depends on the context object: a tree for a person or family, a map for
    // a place, and nothing otherwise.
    if (bottom && (bottom->isKindOfEntity(QStringLiteral("Person")) || bottom->isKindOfEntity(QStringLiteral("Family"))))
        m_bottomLeftView.showTreeForObject(bottom, m_bottomLeft);
    else if (bottom && bottom->isKindOfEntity(QStringLiteral("Place")))
        m_bottomLeftView.showMapForObject(bottom, m_bottomLeft);
    else
        m_bottomLeftView.clear();
    updateViewForSelectedObject(nullptr);
}

// A selected place template or place detail enables the button but keeps the description on the
// right, because only places get an editor and a map here. The right containers are hidden along
// with it, as child widgets would cover the text that paintEvent draws on this view.
void MergeSelectCorrectObjectView::updateViewForSelectedObject(BaseObject *object)
{
    if (m_selectButton)
        m_selectButton->setEnabled(object != nullptr);
    const bool description = !object || object->isKindOfEntity(QStringLiteral("PlaceTemplate"))
                             || object->isKindOfEntity(QStringLiteral("PlaceDetail"));
    m_topRight->setVisible(!description);
    m_bottomRight->setVisible(!description);
    m_showDescription = description;
    if (object && object->isKindOfEntity(QStringLiteral("Place"))) {
        m_topRightView.showEditorForObject(object, m_topRight);
        m_bottomRightView.showMapForObject(object, m_bottomRight);
    } else {
        m_topRightView.clear();
        m_bottomRightView.clear();
    }
    update();
}

// Both headers share one height, that of the taller wrapped text plus 8 pixels above and below:
// texts 32 and 16 high give 16 + 32 = 48. The measuring widths, lc - 8 and rs - 8, must match
// those in paintEvent or the text may wrap differently and be cut off. The lower bound of 1 keeps
// the rectangle valid in a very narrow view.
int MergeSelectCorrectObjectView::headerHeight() const
{
    const int w = width();
    const int l = int(std::floor(w * ListWidthFraction));
    const int lc = (w - l - 1) / 2;
    const int rs = w - 1 - lc;
    const QFontMetrics metrics(headerFont());
    const int left = metrics.boundingRect(QRect(0, 0, std::max(1, lc - 8), 1000), Qt::TextWordWrap, leftHeaderText()).height();
    const int right = metrics.boundingRect(QRect(0, 0, std::max(1, rs - 8), 1000), Qt::TextWordWrap, rightHeaderText()).height();
    return 2 * 8 + std::max(left, right);
}

void MergeSelectCorrectObjectView::layoutSubviews()
{
    // The list is the last of the child widgets to be created, so once it exists the four
    // containers do too.
    if (!m_list)
        return;
    const int w = width();
    const int c = contentHeight();
    const int l = int(std::floor(w * ListWidthFraction));
    const int lc = (w - l - 1) / 2;
    // The right column takes what remains, so rounding never leaves a gap: at a width of 1001 the
    // left gets 350, the list 300, the right 349, and the separators 2.
    const int rc = w - l - 1 - lc - 1;
    const int hh = headerHeight();
    const int ih = c - hh;
    const int th = ih / 2;
    // One pixel is left between the upper and lower areas for the separator. With c = 601 and hh =
    // 40, ih is 561, both areas are 280 high, and the line falls on y = 320.
    const int bh = ih - th - 1;
    m_topLeft->setGeometry(0, hh, lc, th);
    m_bottomLeft->setGeometry(0, c - bh, lc, bh);
    m_topRight->setGeometry(w - rc, hh, rc, th);
    m_bottomRight->setGeometry(w - rc, c - bh, rc, bh);
    m_list->setGeometry(lc + 1, hh, l, ih);
    update();
}

void MergeSelectCorrectObjectView::updateColors()
{
    MergeContentView::updateColors();
    m_leftSideBackgroundColor = questionLeftSideColor();
    m_rightSideBackgroundColor = questionRightSideColor();
    if (m_list) {
        QPalette p = m_list->palette();
        // The list's base colour follows the right side, so it blends with the background painted
        // around it.
        p.setColor(QPalette::Base, m_rightSideBackgroundColor);
        m_list->setPalette(p);
    }
    update();
}

void MergeSelectCorrectObjectView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    const int c = contentHeight();
    const int l = int(std::floor(w * ListWidthFraction));
    const int lc = (w - l - 1) / 2;
    const int rc = w - l - 1 - lc - 1;
    const int rs = w - 1 - lc;
    const int hh = headerHeight();
    const int ih = c - hh;
    const int bh = ih - ih / 2 - 1;
    p.fillRect(QRect(0, 0, lc, c), m_leftSideBackgroundColor);
    // This fill starts at lc, under the vertical separator, which is drawn over it later.
    p.fillRect(QRect(lc, 0, w - lc, c), m_rightSideBackgroundColor);
    p.setFont(headerFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(4, 0, lc - 8, hh), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, leftHeaderText());
    p.drawText(QRect(lc + 1 + 4, 0, rs - 8, hh), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, rightHeaderText());
    p.setPen(separatorsColor());
    p.drawLine(0, c - bh - 1, lc, c - bh - 1);
    p.drawLine(w - rc, c - bh - 1, w, c - bh - 1);
    p.drawLine(0, hh - 1, w, hh - 1);
    p.drawLine(lc, 0, lc, c);
    p.drawLine(w - rc - 1, hh, w - rc - 1, c);
    // Drawn last so that its fill covers the horizontal separator crossing the right column. The
    // column starts at w - rc, just right of the vertical separator, which therefore stays
    // visible.
    if (m_showDescription) {
        const QRect column(w - rc, hh, rc, ih);
        p.fillRect(column, CommonColorsHelper::isDarkAppearance() ? m_rightSideBackgroundColor : QColor(Qt::white));
        QFont font;
        font.setPointSize(12);
        p.setFont(font);
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(column.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, selectCorrectObjectDescription());
    }
}
