/*
 * Shows a leaf filter as a card and keeps its parts in place. The constructor builds a view for
 * each component that has a view class, and m_componentViews and m_componentKeyToView then hold
 * the same pointers, in key order and by key. Layout goes through
 * layoutSubViewsAndReturnHeightForWidth, which has componentFramesForWidth wrap the name label and
 * the shown components into rows. Without setFrames that call just measures, so a caller can learn
 * the height before it places anything. Painting takes nothing from the layout but the widget's
 * own size.
 */
#include "search/EditSubFilterView.h"

#include "search/EditFilterBaseObjectSelectionComponentView.h"
#include "search/EditFilterDateComponentView.h"
#include "search/EditFilterDragView.h"
#include "search/EditFilterNumberComponentView.h"
#include "search/EditFilterSelectionComponentView.h"
#include "search/EditFilterTextComponentView.h"
#include "search/EditFiltersView.h"

#include "core/query/QueryObjectsControllerBaseFilter.h"
#include "core/query/QueryObjectsControllerFilterComponent.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <cmath>

EditSubFilterView::EditSubFilterView(std::shared_ptr<QueryObjectsControllerBaseFilter> filter,
                                     EditFiltersView *editFiltersView)
    : EditBaseFilterView(std::move(filter), editFiltersView)
{
    m_dragView = createFilterDragView();
    m_dragView->setDragImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditFilterDragViewIcon"), QSize(40, 40)),
        QColor(128, 128, 128)));
    m_removeFilterButton = createRemoveFilterButton();
    // A row is read as a sentence: the field's name, then how it is compared and with what.
    if (QueryObjectsControllerBaseFilter *f = this->filter()) {
        const QString name = QueryObjectsControllerBaseFilter::localizedNameForFilterClass(
            f->filterClassName(), f->filterType(), f->entityName());
        // A filter without a localized name gets no label. m_nameLabel then stays null and the
        // first row starts with a component.
        if (!name.isEmpty()) {
            m_nameLabel = new QLabel(name, this);
            m_nameLabel->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
            // Hidden until a layout pass with setFrames gives it a frame.
            m_nameLabel->hide();
        }
    }
    m_removeFilterButton->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("RemoveFilter"), QSize(40, 40)), QColor(128, 128, 128)))));
    setupComponentViews();
}

EditSubFilterView::~EditSubFilterView()
{
    // In a destructor the virtual call resolves to this class's version, so the component views go
    // while the containers holding them still exist. After an earlier teardown the containers are
    // empty and there is nothing left to delete here.
    teardown();
}

void EditSubFilterView::teardown()
{
    removeAllComponentViews();
    EditBaseFilterView::teardown();
}

EditFilterBaseComponentView *EditSubFilterView::createComponentView(EditSubFilterView *filterView,
                                                                    const QueryObjectsControllerFilterComponent *component,
                                                                    const QString &componentKey)
{
    using namespace std;
    // The tests run from top to bottom and the first match decides. A dynamic_cast of null gives
    // null, so a null component fails them all and ends at nullptr.
    if (dynamic_cast<const QueryObjectsControllerFilterSelectionComponent *>(component)
        || dynamic_cast<const QueryObjectsControllerFilterConclusionTypeComponent *>(component)
        || dynamic_cast<const QueryObjectsControllerFilterLabelComponent *>(component)
        || dynamic_cast<const QueryObjectsControllerFilterSourceTemplateKeyComponent *>(component)
        || dynamic_cast<const QueryObjectsControllerFilterSourceTemplateComponent *>(component)
        || dynamic_cast<const QueryObjectsControllerFilterPlaceTemplateKeyComponent *>(component)
        || dynamic_cast<const QueryObjectsControllerFilterPlaceTemplateComponent *>(component))
        return new EditFilterSelectionComponentView(filterView, component, componentKey);
    if (dynamic_cast<const QueryObjectsControllerFilterTextComponent *>(component))
        return new EditFilterTextComponentView(filterView, component, componentKey);
    if (dynamic_cast<const QueryObjectsControllerFilterNumberComponent *>(component))
        return new EditFilterNumberComponentView(filterView, component, componentKey);
    if (dynamic_cast<const QueryObjectsControllerFilterDateComponent *>(component))
        return new EditFilterDateComponentView(filterView, component, componentKey);
    if (dynamic_cast<const QueryObjectsControllerFilterBaseObjectSelectionComponent *>(component))
        return new EditFilterBaseObjectSelectionComponentView(filterView, component, componentKey);
    return nullptr;
}

void EditSubFilterView::setupComponentViews()
{
    removeAllComponentViews();
    QueryObjectsControllerBaseFilter *f = filter();
    if (!f)
        return;
    // The order of the keys becomes the order of the views in the rows and in the key view loop.
    // Components without a view class are left out of both containers.
    for (const QString &key : f->componentKeys()) {
        EditFilterBaseComponentView *view = createComponentView(this, f->filterComponentForComponentKey(key), key);
        if (!view)
            continue;
        view->hide();
        m_componentKeyToView.insert(key, view);
        m_componentViews.append(view);
    }
}

void EditSubFilterView::removeAllComponentViews()
{
    // Each view is torn down before it is deleted. Both containers are cleared afterwards because
    // they hold the same raw pointers, which would dangle otherwise.
    for (EditFilterBaseComponentView *view : std::as_const(m_componentViews)) {
        view->teardown();
        delete view;
    }
    m_componentViews.clear();
    m_componentKeyToView.clear();
}

void EditSubFilterView::updateSubFilterViewsUsingEditFiltersView(EditFiltersView *)
{
    for (EditFilterBaseComponentView *view : std::as_const(m_componentViews))
        view->updateComponentView();
}

void EditSubFilterView::updateKeyViewLoopWithFirstKeyView(QWidget **firstKeyView, QWidget **lastKeyView)
{
    // The same two pointers pass through the views in row order, so each view finds there what the
    // one before it left. Views of components not shown at the moment take part too.
    for (EditFilterBaseComponentView *view : std::as_const(m_componentViews))
        view->updateKeyViewLoopWithFirstKeyView(firstKeyView, lastKeyView);
}

int EditSubFilterView::layoutSubViewsAndReturnHeightForWidth(int width, bool setFrames, bool animated)
{
    if (setFrames) {
        // The grip and the remove button are centred in the target size of this view, not in the
        // height computed below, so that size has to be set before a pass with setFrames.
        const QSize bounds = ViewAnimator::targetFrame(this).size();
        auto centredY = [&](const QWidget *w) { return int(std::lround((bounds.height() - w->height()) / 2.0)); };
        placeControl(m_dragView, QRect(QPoint(12, centredY(m_dragView)), m_dragView->size()));
        placeControl(m_removeFilterButton,
                     QRect(QPoint(bounds.width() - 12 - m_removeFilterButton->width(), centredY(m_removeFilterButton)),
                           m_removeFilterButton->size()));
    }
    QList<EditFilterBaseComponentView *> shown;
    for (EditFilterBaseComponentView *view : std::as_const(m_componentViews)) {
        // Asked again on each pass, because the shown components can change with the filter's
        // state. A hidden component takes no room, and just a pass with setFrames touches its
        // widget.
        if (filter() && !filter()->isComponentShown(view->filterComponentKey())) {
            if (setFrames) {
                view->hide();
                view->setProperty(PlacedProperty, false);
            }
            continue;
        }
        shown << view;
    }
    if (shown.isEmpty())
        return EmptyHeight;
    // The name label, if there is one, takes index 0 and shifts the components by one: with a
    // label and two components, frames[0] is the label's and frames[1] and frames[2] are theirs.
    const int first = m_nameLabel ? 1 : 0;
    int height = 0;
    const QList<QRect> frames = componentFramesForWidth(
        width, int(shown.size()) + first,
        [&](int i, int available) {
            if (i < first)
                return QSize(std::min(available, m_nameLabel->sizeHint().width()),
                             m_nameLabel->sizeHint().height());
            return shown[i - first]->layoutSubViewsAndReturnSizeForWidth(available, false, false);
        },
        &height);

    if (setFrames) {
        if (m_nameLabel)
            placeAppearingView(m_nameLabel, frames[0]);
        for (int i = 0; i < shown.size(); ++i) {
            EditFilterBaseComponentView *view = shown[i];
            placeAppearingView(view, frames[i + first]);
            // The measuring above left the inside of the component alone. This second call lays it
            // out for the width it really got, which can be smaller than the width it asked for.
            view->layoutSubViewsAndReturnSizeForWidth(frames[i + first].width(), true, animated);
        }
    }
    return height;
}

// Fills rows from left to right and wraps when the next component does not fit. With width 400 a
// row has 400 - 72 = 328. Widths 100, 150 and 80 give x = 36 with 218 left, then x = 146 with 58
// left; 80 does not fit in 58, so the row closes and the third component starts at x = 36 in a row
// at 12 + 30 + 6 = 48.
QList<QRect> EditSubFilterView::componentFramesForWidth(int width, int count,
                                                       const std::function<QSize(int, int)> &measure, int *height)
{
    const int rowWidth = width - 2 * ComponentsInset;
    QList<QRect> frames;
    frames.reserve(count);
    int available = rowWidth;
    int penX = ComponentsInset;
    int rowTop = RowTop;
    // The row height only grows during a pass: a tall component raises every later row.
    int rowHeight = MinimumRowHeight;
    qsizetype rowStart = 0;
    // Frames are centred vertically when their row closes, since a later component can still raise
    // rowHeight. In a row of height 30 at top 12, a frame 20 high moves to 12 + 5 = 17.
    auto closeRow = [&](bool viewsRemain) {
        for (qsizetype i = rowStart; i < frames.size(); ++i)
            frames[i].moveTop(rowTop + (rowHeight - frames[i].height()) / 2);
        rowTop += rowHeight + (viewsRemain ? RowSpacing : 0);
        penX = ComponentsInset;
        available = rowWidth;
        rowStart = frames.size();
    };
    for (int i = 0; i < count;) {
        // A component that wraps is measured a second time, now with the full row width, so
        // measure must bear repeated calls for the same index.
        const QSize size = measure(i, available);
        const bool rowEmpty = rowStart == frames.size();
        // The first component of a row is accepted whatever its width. Without that, one wider
        // than the row would close empty rows forever. For the others the comparison is strict: a
        // component of 58 with 58 left wraps.
        if (available > size.width() || rowEmpty) {
            const int x = rowEmpty ? penX : penX + ComponentSpacing;
            // Just the first component can be wider than the room, and its frame is cut to the
            // row. The room is still reduced by the full width: 400 in 328 leaves -82, so the next
            // component wraps.
            const int w = rowEmpty ? std::min(available, size.width()) : size.width();
            frames.append(QRect(x, rowTop, w, size.height()));
            rowHeight = std::max(rowHeight, size.height());
            penX = x + size.width();
            available -= size.width() + ComponentSpacing;
            ++i;
        } else {
            closeRow(true);
        }
    }
    // The bottom of the last row, without spacing after it. The row still has to be closed to
    // centre its frames.
    const int rowBottom = rowTop + rowHeight;
    closeRow(false);
    // A single row of minimum height ends at 12 + 30 = 42 and gives 54, the same as EmptyHeight.
    // Two such rows end at 78 and give 90.
    if (height)
        *height = count == 0 ? EmptyHeight : std::max(rowBottom, 42) + 12;
    return frames;
}

void EditSubFilterView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const bool active = isActiveForAppearance();
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    const qreal scale = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    QColor border;
    QColor background;
    if (dark) {
        border = CommonColorsHelper::blendedColor(tint, active ? 0.75 : 0.85, Qt::black);
        background = CommonColorsHelper::blendedColor(tint, 0.85, Qt::black);
    } else {
        border = QColor::fromRgbF(active ? 0.8 : 0.9, active ? 0.8 : 0.9, active ? 0.8 : 0.9);
        background = Qt::white;
    }
    // Divided by the scale to count in device pixels: one in light appearance, two in dark. At
    // scale 2 the light border is 0.5 wide in logical units.
    const qreal borderWidth = (dark ? 2.0 : 1.0) / scale;
    // The card leaves one unit free at each side and three at the bottom, where the shadow shows.
    const QRectF card = QRectF(rect()).adjusted(1, 0, -1, -3);
    if (!dark) {
        // The soft shadow below the card.
        const qreal opacity = active ? (isDragged() ? 0.4 : 0.1) : 0.05;
        const int radius = isDragged() ? 4 : 2;
        // Stacked translucent shapes, the largest first, so the shadow gets denser towards the
        // card. At rest in the active state there are two layers of 0.1 / 2 = 0.05 alpha, grown by
        // 1 and 0.5 on each side. The card is filled afterwards and covers their middle.
        for (int i = radius; i >= 1; --i) {
            QPainterPath shadow;
            shadow.addRoundedRect(card.translated(0, 2).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), 8 + i / 2.0,
                                  8 + i / 2.0);
            p.fillPath(shadow, QColor::fromRgbF(0, 0, 0, opacity / radius));
        }
    }
    QPainterPath path;
    // Inset by half the pen width, so the outer edge of the stroke falls on the edge of the card.
    path.addRoundedRect(card.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2), 8, 8);
    p.fillPath(path, background);
    p.setPen(QPen(border, borderWidth));
    p.drawPath(path);
}
