/*
 * Draws the segment bar and turns mouse releases into page switches. It keeps no list of pages:
 * painting and hit testing ask the inspector each time, so after a change there a repaint is
 * enough. paintEvent() takes its rectangles from drawingRectForSegment(), while the mouse handlers
 * use indexOfSegmentAtPoint(), which divides the bar with a smaller inset. Once teardown() has
 * cleared the inspector pointer, the bar paints only its background and no point hits a segment.
 */
#include "SegmentedInspectorSelectionView.h"

#include "SegmentedInspectorContentView.h"
#include "SegmentedInspectorView.h"

#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

// The inspector is watched through a QPointer and not owned; it may be the parent widget as well.
SegmentedInspectorSelectionView::SegmentedInspectorSelectionView(const QRect &frame,
                                                                 SegmentedInspectorView *inspector,
                                                                 QWidget *parent)
    : QWidget(parent), m_inspector(inspector)
{
    setGeometry(frame);
    // Qt no longer clears the widget before painting, so paintEvent() has to cover the whole
    // rectangle itself in every case.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SegmentedInspectorSelectionView::~SegmentedInspectorSelectionView()
{
    teardown();
}

// Can be called repeatedly: the inspector calls it before deleting the bar, and the destructor
// calls it again.
void SegmentedInspectorSelectionView::teardown()
{
    m_inspector.clear();
}

// Used both for measuring in drawingRectForSegment() and for drawing in paintEvent(); if the two
// differed, titles would be cut off or misplaced.
QFont SegmentedInspectorSelectionView::segmentFont() const
{
    QFont f = font();
    f.setPixelSize(13);
    return f;
}

bool SegmentedInspectorSelectionView::isMainWindowState() const
{
    // -1 means no override; 0 forces the inactive look and any positive value the active one.
    if (m_forcedMainState >= 0)
        return m_forcedMainState != 0;
    const QWidget *own = window();
    const QWidget *active = QApplication::activeWindow();
    if (!own || !active)
        return false;
    if (active == own)
        return true;
    // A sheet (or popover) of the window keeps it looking active.
    const QWidget *parent = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    // Looks one level up only: a dialog whose parent lies in this window counts, a dialog opened
    // from that dialog does not.
    return parent == own;
}

void SegmentedInspectorSelectionView::backgroundGradientColors(QList<QColor> *colors,
                                                               QList<double> *locations,
                                                               const QColor &tint,
                                                               bool isMainWindow, int appearance)
{
    QList<QColor> c;
    QList<double> l;
    // An invalid tint leaves both lists empty, which paintEvent() takes as the sign to draw no
    // highlight.
    if (tint.isValid()) {
        const QColor bg = CommonColorsHelper::predominentBackgroundColor();
        auto blend = [&](double f) { return CommonColorsHelper::blendedColor(tint, f, bg); };
        // The other appearances use the same colours in reverse order. An active window runs from
        // the 0.3 blend down to the full tint here, and from the full tint down to the 0.3 blend
        // in the else branch.
        if (appearance == 0) {
            c = isMainWindow ? QList<QColor>{blend(0.3), tint}
                             : QList<QColor>{blend(0.5), blend(0.4)};
        } else {
            c = isMainWindow ? QList<QColor>{tint, blend(0.3)}
                             : QList<QColor>{blend(0.4), blend(0.5)};
        }
        l = {0.0, 1.0};
    }
    // Either output may be null if the caller does not need it; a given list is replaced, not
    // appended to.
    if (colors)
        *colors = c;
    if (locations)
        *locations = l;
}

int SegmentedInspectorSelectionView::indexOfSegmentAtPoint(const QPoint &point) const
{
    const int count = m_inspector ? int(m_inspector->segmentedInspectorContentViews().size()) : 0;
    if (count == 0)
        return -1;
    const QRect inner = rect().adjusted(HitTestInset, 0, -HitTestInset, 0);
    // A bar 302 wide leaves 300 after the inset; three pages get 100 each, starting at x = 1, 101
    // and 201. A point at x = 150 is therefore in segment 1.
    const int segmentWidth = inner.width() / count;
    for (int i = 0; i < count; ++i) {
        const QRect segment(inner.x() + i * segmentWidth, inner.y(), segmentWidth, inner.height());
        if (segment.contains(point))
            return i;
    }
    return -1;
}

QRectF SegmentedInspectorSelectionView::drawingRectForSegment(int index, int count) const
{
    // An empty rectangle stands for nothing to draw. `count` has to be the inspector's current
    // number of pages, because `index` is checked against it and then used to fetch the page.
    if (!m_inspector || count <= 0 || index < 0 || index >= count)
        return {};
    const QRectF inner = QRectF(rect()).adjusted(InnerInset, 0, -InnerInset, 0);
    const int segmentWidth = int(inner.width() / count);
    const double x = inner.x() + index * segmentWidth;
    // The last segment takes what the whole-number division leaves over. A bar 316 wide has 300
    // inside the insets; seven pages get 42 each, and the last gets 300 - 6 * 42 = 48.
    const double w = index == count - 1 ? inner.width() - segmentWidth * (count - 1) : segmentWidth;
    const QRectF content =
        QRectF(x, inner.y(), w, inner.height()).adjusted(ContentInsetX, ContentInsetY,
                                                         -ContentInsetX, -ContentInsetY);
    SegmentedInspectorContentView *page = m_inspector->segmentedInspectorContentViews().at(index);
    if (m_inspector->segmentedInspectorSelectionViewShouldDisplayIconsInsteadOfTitle()) {
        const QImage image = page->icon();
        if (image.isNull() || image.height() == 0)
            return {};
        // The height of 20 only carries the aspect ratio, as scaled() also enlarges. A 2:1 icon
        // starts as 40 x 20 and becomes 52 x 26 in a content area of 84 x 26.
        const QSizeF size(20.0 * image.width() / image.height(), 20.0);
        QSizeF fitted = size.scaled(content.size(), Qt::KeepAspectRatio);
        QRectF r(QPointF(), fitted);
        r.moveCenter(content.center());
        return QRectF(r.toAlignedRect());
    }
    const QSizeF titleSize = QFontMetricsF(segmentFont()).size(Qt::TextSingleLine, page->title());
    // The 16 is spare width around the text, given up when space is short: a title 60 wide gets 76
    // if the content area allows it, otherwise the width of that area.
    QSizeF size(qMin(titleSize.width() + 16, content.width()),
                qMin(titleSize.height(), content.height()));
    QRectF r(QPointF(), size);
    r.moveCenter(content.center());
    return r;
}

void SegmentedInspectorSelectionView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Comes before the early returns, since the widget is opaque and would otherwise show stale
    // pixels when there are no pages.
    painter.fillRect(rect(), SegmentedInspectorContentView::panelColor(this));
    if (!m_inspector)
        return;
    const auto pages = m_inspector->segmentedInspectorContentViews();
    const int count = int(pages.size());
    if (count == 0)
        return;
    const bool active = isMainWindowState();
    const QColor tint = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    const bool icons = m_inspector->segmentedInspectorSelectionViewShouldDisplayIconsInsteadOfTitle();
    painter.setFont(segmentFont());
    for (int i = 0; i < count; ++i) {
        SegmentedInspectorContentView *page = pages.at(i);
        const QRectF r = drawingRectForSegment(i, count);
        const bool shown = page == m_inspector->selectedSegmentedInspectorContentView();
        if (shown) {
            // Grows the rectangle of the title or icon, so the highlight is as wide as the text
            // and not as the segment.
            const QRectF h = r.adjusted(-6, -7, 6, 7);
            QPainterPath path;
            path.addRoundedRect(h, 12, 12);
            QList<QColor> colors;
            QList<double> locations;
            backgroundGradientColors(&colors, &locations, tint, active,
                                     CommonColorsHelper::userInterfaceAppearance());
            if (!colors.isEmpty()) {
                QLinearGradient gradient(h.topLeft(), h.bottomLeft());
                for (int c = 0; c < colors.size(); ++c)
                    gradient.setColorAt(locations.at(c), colors.at(c));
                painter.fillPath(path, gradient);
            }
        }
        if (icons) {
            QImage image = page->icon();
            if (image.isNull() || r.isEmpty())
                continue;
            image = ImageCatalog::renderedForDrawing(image, r.size(), devicePixelRatioF());
            QImage tinted(image.size(), QImage::Format_ARGB32_Premultiplied);
            tinted.fill(Qt::transparent);
            {
                // The icon serves as a mask: SourceIn keeps its alpha and replaces its colours
                // with the fill. The extra block ends this painter before `tinted` is drawn by the
                // outer one.
                QPainter p(&tinted);
                p.drawImage(0, 0, image);
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(tinted.rect(), shown ? QColor(Qt::white) : tint);
            }
            // Set only after the tinting, so that pass could address the image in its raw pixels.
            tinted.setDevicePixelRatio(devicePixelRatioF());
            // In an inactive window all icons fade, including that of the page shown. The opacity
            // is reset below, because the next segment's highlight uses the same painter.
            painter.setOpacity(titleOpacity(active));
            painter.drawImage(r, tinted);
            painter.setOpacity(1.0);
            continue;
        }
        QColor color = shown ? QColor(Qt::white) : tint;
        // The white title on the highlight keeps its full opacity, unlike the icon in the other
        // branch.
        if (!shown)
            color.setAlphaF(titleOpacity(active));
        painter.setPen(color);
        const QString text = painter.fontMetrics().elidedText(page->title(), Qt::ElideRight,
                                                              int(r.width()));
        painter.drawText(r, Qt::AlignCenter, text);
    }
}

void SegmentedInspectorSelectionView::mousePressEvent(QMouseEvent *event)
{
    m_pressedIndex = indexOfSegmentAtPoint(event->position().toPoint());
    update();
}

void SegmentedInspectorSelectionView::mouseMoveEvent(QMouseEvent *event)
{
    m_pressedIndex = indexOfSegmentAtPoint(event->position().toPoint());
    update();
}

void SegmentedInspectorSelectionView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the release position counts: pressing on segment 0 and releasing on segment 2 shows
    // page 2, and releasing outside the segments changes nothing.
    const int index = indexOfSegmentAtPoint(event->position().toPoint());
    m_pressedIndex = -1;
    if (m_inspector && index >= 0 && index < m_inspector->segmentedInspectorContentViews().size())
        m_inspector->setSelectedSegmentedInspectorContentView(
            m_inspector->segmentedInspectorContentViews().at(index));
    update();
}

bool SegmentedInspectorSelectionView::event(QEvent *event)
{
    // Colours and opacity depend on isMainWindowState(), so the bar has to repaint when activation
    // changes. The event still goes on to QWidget.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}
