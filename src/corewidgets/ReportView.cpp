/*
 * Turns a container of report nodes into laid-out pages and shows them as one scrolling column. A
 * new container or page format goes through relayout unless a matching layout is handed in; a zoom
 * change keeps the layout and alters just the scale. pageRect gives the page positions for both
 * painting and hit-testing, and updateScrollBars has to arrive at the same extent from the same
 * gap, insets and scale, so it runs after a change to any of them. Scroll bar values are content
 * pixels: subtracting them from a content position gives the viewport position.
 */
#include "ReportView.h"

#include "core/reports/ReportPageRenderer.h"

#include "platform/L10n.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

ReportView::ReportView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    m_progressTimer = new QTimer(this);
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(300);
    // Reached when a delayed request was not cancelled within the 300 ms.
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        m_progressVisible = true;
        viewport()->update();
    });
    verticalScrollBar()->setSingleStep(20);
    ReportViewConfiguration::registerConfigurationClass();
    m_configuration = new ReportViewConfiguration;
    // Unlike a configuration passed in later, this one is not counted up here, though it is given
    // back by the same returnConfiguration call.
    m_configuration->addDelegate(this);
}

void ReportView::setReportViewConfiguration(ReportViewConfiguration *configuration)
{
    // Null is refused because the geometry code reads the configuration without testing it; the
    // same object is refused so that it is not counted twice.
    if (!configuration || configuration == m_configuration)
        return;
    // The new configuration is taken up before the old one is given back.
    configuration->increaseUsageCountOfConfiguration();
    configuration->addDelegate(this);
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
    }
    m_configuration = configuration;
    updateScrollBars();
    viewport()->update();
}

void ReportView::didChangeValueForPropertyName(const QString &, const QVariant &, const QVariant &,
                                               BaseConfiguration *)
{
    // The property name is not looked at: a changed gap alters the scroll extent, and the other
    // properties need just the repaint.
    updateScrollBars();
    viewport()->update();
}

void ReportView::setReportNodesContainerAwaitingLayout(ReportNodesContainer *container)
{
    m_container = container;
    m_layout.reset();
    updateScrollBars();
    viewport()->update();
}

ReportView::~ReportView()
{
    teardown();
}

void ReportView::setReportNodesContainer(ReportNodesContainer *container)
{
    m_container = container;
    relayout();
}

void ReportView::setReportNodesContainer(ReportNodesContainer *container,
                                         const std::shared_ptr<ReportLayout> &layout)
{
    // Page rectangles and clipping use the view's own format, so a layout made for another format
    // would not fit them. A null container also goes this way and clears the pages.
    if (!container || !layout || !(layout->pageFormat == m_format)) {
        setReportNodesContainer(container);
        return;
    }
    m_container = container;
    m_layout = layout;
    updateScrollBars();
    viewport()->update();
}

void ReportView::setPageFormat(const ReportPageFormat &format)
{
    // An equal format would give the same pages, so the layout work is skipped.
    if (format == m_format)
        return;
    m_format = format;
    relayout();
}

void ReportView::relayout()
{
    m_layout = m_container ? ReportLayoutEngine::layoutNodes(*m_container, m_format) : nullptr;
    updateScrollBars();
    viewport()->update();
}

double ReportView::scale() const
{
    // Pixels per page unit, a unit being 1/72 inch at zoom 1. At 96 dpi and zoom 1.5 this is 1.5 *
    // 96 / 72 = 2.
    return m_zoom * logicalDpiX() / 72.0;
}

void ReportView::setZoomFactor(double zoomFactor, bool keepingCurrentCenterPoint)
{
    zoomFactor = qBound(m_minimumZoom, zoomFactor, m_maximumZoom);
    // An unchanged zoom sends no signal, so a control that writes the value back on
    // zoomFactorChanged does not loop.
    if (qFuzzyCompare(zoomFactor, m_zoom))
        return;
    // The centre is kept as a fraction of the content height and must be read before the zoom and
    // ranges change. With viewport 400, maximum 1600 and value 800 it is 1000 / 2000 = 0.5; if the
    // content grows to 4000, the new value is 0.5 * 4000 - 200 = 1800.
    const double oldHeight = std::max(1, verticalScrollBar()->maximum() + viewport()->height());
    const double center = (verticalScrollBar()->value() + viewport()->height() / 2.0) / oldHeight;
    m_zoom = zoomFactor;
    // The new range has to be in place first: newHeight is derived from it, and setValue clamps to
    // it.
    updateScrollBars();
    if (keepingCurrentCenterPoint) {
        const double newHeight = verticalScrollBar()->maximum() + viewport()->height();
        verticalScrollBar()->setValue(int(center * newHeight - viewport()->height() / 2.0));
    }
    viewport()->update();
    emit zoomFactorChanged(m_zoom);
}

void ReportView::setProgressIndicatorIsVisible(bool visible, bool withDelay)
{
    // Hiding within the delay also cancels the pending show, so short work never flashes the
    // badge. A delayed request leaves the present state as it is until the timer fires.
    m_progressTimer->stop();
    if (visible && withDelay) {
        m_progressTimer->start();
        return;
    }
    m_progressVisible = visible;
    viewport()->update();
}

int ReportView::yScrollOffset() const
{
    // Measured from the top of the content below the inset, so it is negative at rest: with a top
    // inset of 50 and value 0 it is -50.
    return verticalScrollBar()->value() - m_insets.top();
}

void ReportView::setContentInsets(const QMargins &insets)
{
    m_insets = insets;
    updateScrollBars();
    viewport()->update();
}

QRectF ReportView::pageRect(int page) const
{
    const double s = scale();
    const QSizeF size = m_format.pageSize * s;
    const double gap = m_configuration->pageGap();
    // With gap 20 and a page 600 wide, a viewport of 800 centres the page at x = 100. A viewport
    // of 500 gives a content width of 640 and x = 20, so the gap stays when scrolling sideways.
    const double contentWidth = std::max<double>(viewport()->width(), size.width() + 2 * gap);
    const double x = (contentWidth - size.width()) / 2;
    const double y = m_insets.top() + gap + page * (size.height() + gap);
    return QRectF(QPointF(x, y), size);
}

void ReportView::updateScrollBars()
{
    const int pages = m_layout ? m_layout->pageCount() : 0;
    const double s = scale();
    const double gap = m_configuration->pageGap();
    // One gap above the first page and one below each page, as in pageRect: without insets, 3
    // pages 800 high with gap 10 take 10 + 3 * 810 = 2440.
    const int height = int(m_insets.top() + m_insets.bottom() + gap
                           + pages * (m_format.pageSize.height() * s + gap));
    const int width = pages ? int(m_format.pageSize.width() * s + 2 * gap) : 0;
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Ranges and page steps depend on the viewport size, not just on the pages.
    updateScrollBars();
}

void ReportView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    // Also reached when setZoomFactor or a shrinking range moves a scroll bar value, so the
    // delegate hears of those moves too.
    viewport()->update();
    if (m_delegate)
        m_delegate->reportViewDidScroll(this);
}

void ReportView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_configuration->backgroundColor());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF visible = QRectF(event->rect()).translated(scroll);
    const int pages = m_layout ? m_layout->pageCount() : 0;
    for (int page = 0; page < pages; ++page) {
        const QRectF rect = pageRect(page);
        if (rect.bottom() < visible.top())
            continue;
        if (rect.top() > visible.bottom())
            break;
        const QRectF onScreen = rect.translated(-scroll);
        if (m_configuration->drawsShadows())
            painter.fillRect(onScreen.translated(0, 3).adjusted(-1, 0, 1, 1), QColor(0, 0, 0, 60));
        // Each page changes the transform and the clip; without the restore they would carry over
        // to the next page and the badge.
        painter.save();
        // Moved before scaling, so the offset counts in viewport pixels, while the clip and the
        // drawing below use page units.
        painter.translate(onScreen.topLeft());
        painter.scale(scale(), scale());
        painter.setClipRect(m_format.paperRect());
        ReportPageRenderer::drawPage(&painter, *m_layout, page, *m_container);
        painter.restore();
    }
    if (m_progressVisible) {
        // A quiet badge at the top of the view while the report is built.
        const QString text =
            L10n::core(QStringLiteral("_ReportView_Building"), QStringLiteral("CoreReports"));
        const QFontMetrics metrics(font());
        QRect badge(0, 0, metrics.horizontalAdvance(text) + 32, metrics.height() + 16);
        // Placed without the scroll offset, so the badge stays still while the pages move under
        // it.
        badge.moveCenter(QPoint(viewport()->width() / 2, m_insets.top() + 16 + badge.height() / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, text);
    }
}

bool ReportView::pagePointForViewportPoint(const QPoint &point, int *page, QPointF *pagePoint) const
{
    const QPointF content = QPointF(point) + QPointF(horizontalScrollBar()->value(),
                                                     verticalScrollBar()->value());
    const int pages = m_layout ? m_layout->pageCount() : 0;
    for (int p = 0; p < pages; ++p) {
        const QRectF rect = pageRect(p);
        // A point in a gap or margin matches no page; the method then returns false and leaves
        // both outputs untouched.
        if (rect.contains(content)) {
            *page = p;
            *pagePoint = (content - rect.topLeft()) / scale();
            return true;
        }
    }
    return false;
}

void ReportView::mousePressEvent(QMouseEvent *event)
{
    int page = -1;
    QPointF point;
    if (!m_delegate || !m_container || !pagePointForViewportPoint(event->pos(), &page, &point))
        return;
    // The layout exists here, because pagePointForViewportPoint succeeds just when there are
    // pages.
    const int node = m_layout->nodeIndexAtPoint(page, point);
    if (node < 0 || node >= m_container->nodesCount())
        return;
    const ReportNode &n = m_container->nodes()[node];
    if (!n.objectUniqueID.isEmpty())
        m_delegate->reportViewMouseDownOnNodeRepresentingObjectWithUniqueIDAndEntityName(
            this, n.objectUniqueID, n.objectEntityName);
}

void ReportView::teardown()
{
    // Can run more than once, as the destructor calls it again: pointers are cleared and the
    // configuration is given back a single time.
    m_delegate = nullptr;
    m_container = nullptr;
    m_layout.reset();
    if (m_progressTimer)
        m_progressTimer->stop();
    if (m_configuration) {
        // Unregistered before the use is given back, while the configuration is still held.
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
}
