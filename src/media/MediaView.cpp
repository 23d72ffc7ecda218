/*
 * Keeps a set of content views in step with a list of media relations and tiles them over the
 * widget's area. The setters for the relations and the decoration and title flags store the value
 * and hand over to updateContentViews(), which matches views to relations, makes and drops views,
 * lays them out, starts the loading of the new ones and puts the zoom back to fit. A resize or new
 * edge insets only lay out again. The placeholder follows its own path through updatePlaceholder()
 * and covers the whole widget.
 */
#include "media/MediaView.h"

#include "media/MediaViewBaseContentView.h"
#include "media/MediaViewPlaceholderView.h"

#include "core/model/MediaRelation.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSet>

#include <cmath>

MediaView::MediaView(QWidget *parent)
    : QWidget(parent)
{
}

MediaView::~MediaView()
{
    teardown();
}

// Can run early from an owner and again from the destructor; the flag turns the second run into
// nothing and also stops updateContentViews() from making views afterwards. The views are torn
// down at once but deleted through the event loop, so a call still running in one of them can
// return first.
void MediaView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    for (MediaViewBaseContentView *view : std::as_const(m_contentViews)) {
        view->teardown();
        view->deleteLater();
    }
    m_contentViews.clear();
    m_mediaRelations.clear();
    m_placeholderText.clear();
    if (m_placeholderView)
        m_placeholderView->deleteLater();
    m_placeholderView = nullptr;
}

MediaViewPlaceholderView *MediaView::placeholderView() const
{
    return m_placeholderView;
}

void MediaView::setMediaRelationsToDisplay(const QList<MediaRelation *> &relations)
{
    if (relations == m_mediaRelations)
        return;
    m_mediaRelations = relations;
    updateContentViews();
}

void MediaView::setMediaDecorationHidden(bool hidden)
{
    if (hidden == m_mediaDecorationHidden)
        return;
    m_mediaDecorationHidden = hidden;
    updateContentViews();
}

void MediaView::setMediaDecorationEditable(bool editable)
{
    if (editable == m_mediaDecorationEditable)
        return;
    m_mediaDecorationEditable = editable;
    updateContentViews();
}

void MediaView::setMediaTitleHidden(bool hidden)
{
    if (hidden == m_mediaTitleHidden)
        return;
    m_mediaTitleHidden = hidden;
    updateContentViews();
}

void MediaView::setEdgeInsets(const QMarginsF &insets)
{
    // New insets move the frames only: no content is loaded again and the zoom stays.
    m_edgeInsets = insets;
    layoutContentViews();
}

void MediaView::setPlaceholderTextToDisplay(const QString &text)
{
    if (text == m_placeholderText)
        return;
    m_placeholderText = text;
    updatePlaceholder();
}

void MediaView::updatePlaceholder()
{
    // Handles only the change between empty and non-empty text. A new text for a placeholder
    // already shown skips both branches and just replaces the string below, so the fade does not
    // start over.
    if (!m_placeholderText.isEmpty() && !m_placeholderView) {
        auto *view = new MediaViewPlaceholderView(this);
        view->setGeometry(rect());
        // The effect starts at 0 before show(), otherwise the placeholder would flash at full
        // strength before the fade begins. The animation is a child of the view and ends with it.
        auto *effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(0);
        view->setGraphicsEffect(effect);
        view->show();
        view->raise();
        auto *fade = new QPropertyAnimation(effect, "opacity", view);
        fade->setDuration(1500);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        m_placeholderView = view;
    } else if (m_placeholderText.isEmpty() && m_placeholderView) {
        // Gone at once, without fading out.
        m_placeholderView->hide();
        m_placeholderView->deleteLater();
        m_placeholderView = nullptr;
    }
    if (m_placeholderView)
        m_placeholderView->setPlaceholderString(m_placeholderText);
}

void MediaView::updateContentViews()
{
    if (m_tornDown)
        return;
    // Taken before the views change, to compare with the answer at the end and signal only a real
    // change.
    const bool couldZoom = canHaveZoomFactor();
    QSet<MediaViewBaseContentView *> retained;
    QList<MediaViewBaseContentView *> added;
    // Above the limit nothing is put into the retained set, so the loop further down removes every
    // view.
    if (m_mediaRelations.size() <= MaximumContentViews) {
        for (MediaRelation *relation : std::as_const(m_mediaRelations)) {
            MediaViewBaseContentView *view = nullptr;
            // A view already taken in this pass is not matched again, so a relation listed twice
            // gets two views. Views found here keep their loaded content; only those in the added
            // list are built and loaded below.
            for (MediaViewBaseContentView *existing : std::as_const(m_contentViews))
                if (existing->mediaRelation() == relation && !retained.contains(existing)) {
                    view = existing;
                    break;
                }
            if (!view) {
                view = MediaViewBaseContentView::createContentView(relation, this);
                if (!view) {
                    qWarning().noquote() << "Media View: No content view for media relation found"
                                         << relation;
                    continue;
                }
                m_contentViews.append(view);
                added.append(view);
            }
            retained.insert(view);
            view->show();
        }
    }
    // A copy is walked because removeOne() changes the member list during the loop.
    const QList<MediaViewBaseContentView *> snapshot = m_contentViews;
    for (MediaViewBaseContentView *view : snapshot) {
        if (retained.contains(view))
            continue;
        view->hide();
        view->teardown();
        view->deleteLater();
        m_contentViews.removeOne(view);
    }
    // New views start with a default size of 200 by 200, so they get their frames before
    // buildContentViews() reads the content rectangle. Loading comes last, when the views are
    // built.
    layoutContentViews();
    for (MediaViewBaseContentView *view : std::as_const(added))
        view->buildContentViews();
    layoutContentViews();
    for (MediaViewBaseContentView *view : std::as_const(added))
        view->updateContent();
    if (m_placeholderView)
        m_placeholderView->raise();
    const double oldZoom = m_zoomFactor;
    // The member is set directly, not through setZoomFactor(), so that the views hear of it even
    // when the zoom was at fit already, as a new view must. The signal still goes out only for a
    // changed value.
    m_zoomFactor = FitZoomFactor;
    for (MediaViewBaseContentView *view : std::as_const(m_contentViews))
        view->zoomFactorChanged();
    if (oldZoom != m_zoomFactor)
        emit zoomFactorChanged(m_zoomFactor);
    emit possibleZoomFactorsChanged();
    if (couldZoom != canHaveZoomFactor())
        emit canHaveZoomFactorChanged(canHaveZoomFactor());
}

// Fills frames[first] up to frames[first + count - 1] by splitting the rectangle in two and
// turning the split direction at each level. With 3 views in 101 by 50, frame 0 gets the right
// part (50, 0, 51, 50), while frames 1 and 2 share the left part (0, 0, 50, 50): 2 on top with (0,
// 0, 50, 25), 1 below with (0, 25, 50, 25).
void MediaView::layoutFrames(QList<QRect> &frames, int first, int count, const QRect &rect,
                             bool splitVertically)
{
    if (count <= 0)
        return;
    if (count == 1) {
        frames[first] = rect;
        return;
    }
    const int firstGroup = count / 2;
    const int secondGroup = count - firstGroup;
    QRect leading; // left or top: the second (larger) group
    QRect trailing;
    if (splitVertically) {
        // The odd pixel goes to the trailing part: 101 splits into 50 and 51, so the two parts
        // meet without a gap or an overlap.
        const float half = float(rect.width()) / 2.0f;
        const int low = int(std::floor(half));
        const int high = int(std::ceil(half));
        leading = QRect(rect.x(), rect.y(), low, rect.height());
        trailing = QRect(rect.x() + low, rect.y(), high, rect.height());
    } else {
        const float half = float(rect.height()) / 2.0f;
        const int low = int(std::floor(half));
        const int high = int(std::ceil(half));
        leading = QRect(rect.x(), rect.y(), rect.width(), low);
        trailing = QRect(rect.x(), rect.y() + low, rect.width(), high);
    }
    layoutFrames(frames, first + firstGroup, secondGroup, leading, !splitVertically);
    layoutFrames(frames, first, firstGroup, trailing, !splitVertically);
}

QList<QRect> MediaView::framesForContentViews(int count, const QRect &rect)
{
    // A negative count gives an empty list, and layoutFrames() then returns without writing.
    QList<QRect> frames(std::max(0, count));
    layoutFrames(frames, 0, count, rect, true);
    return frames;
}

void MediaView::layoutContentViews()
{
    const QRectF area = QRectF(rect()).adjusted(m_edgeInsets.left(), m_edgeInsets.top(),
                                                -m_edgeInsets.right(), -m_edgeInsets.bottom());
    // toAlignedRect() rounds outwards to whole pixels: insets of 0.5 on a width of 100 still give
    // the full 100.
    const QList<QRect> frames = framesForContentViews(int(m_contentViews.size()), area.toAlignedRect());
    for (int i = 0; i < m_contentViews.size(); ++i)
        m_contentViews[i]->setGeometry(frames[i]);
}

void MediaView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContentViews();
    if (m_placeholderView)
        m_placeholderView->setGeometry(rect());
}

bool MediaView::canHaveZoomFactor() const
{
    return m_contentViews.size() == 1 && m_contentViews.first()->canHaveZoomFactor();
}

QList<double> MediaView::possibleZoomFactors() const
{
    if (!canHaveZoomFactor())
        return {};
    return {-1, 0, 0.05, 0.125, 0.25, 0.5, 0.75, 0, 1, 0, 1.25, 1.5, 1.75, 2, 2.5, 3, 4, 5};
}

void MediaView::setZoomFactor(double zoomFactor)
{
    if (zoomFactor == m_zoomFactor)
        return;
    // Fit lies outside the range and must pass by the clamp, which would turn -1 into 0.05. Other
    // values are limited: 10 becomes 5.
    double value = zoomFactor;
    if (value != FitZoomFactor)
        value = std::clamp(value, MinZoomFactor, MaxZoomFactor);
    // Compared again after the clamp: asking for 10 while at 5 already must not send a signal.
    if (value == m_zoomFactor)
        return;
    m_zoomFactor = value;
    for (MediaViewBaseContentView *view : std::as_const(m_contentViews))
        view->zoomFactorChanged();
    emit zoomFactorChanged(m_zoomFactor);
}
