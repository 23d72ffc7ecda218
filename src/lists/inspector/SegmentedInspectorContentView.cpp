/*
 * Lays out and paints one inspector page, with the bars stacked at the top and the content below
 * them. willAppear drives it: it builds the content on first showing, lays everything out and then
 * restores the initial selection if that was requested. Resizing the page and adding a bar run the
 * same layout pass, which places the bars first and gives the remaining rectangle to
 * layoutSubViewsInRect.
 */
#include "SegmentedInspectorContentView.h"

#include "SectionedListSearchView.h"
#include "SegmentedInspectorContentViewTopView.h"
#include "SegmentedInspectorView.h"

#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"

#include <QPainter>
#include <QPainterPath>

SegmentedInspectorContentView::SegmentedInspectorContentView(const QRect &frame,
                                                             SegmentedInspectorView *inspector,
                                                             QWidget *parent)
    : QWidget(parent), m_inspector(inspector)
{
    setGeometry(frame);
}

SegmentedInspectorContentView::~SegmentedInspectorContentView()
{
    // In a destructor this reaches only the base version, so a subclass with its own cleanup has
    // to call its teardown from its own destructor; m_tornDown then makes this second pass do
    // nothing.
    teardown();
}

QString SegmentedInspectorContentView::identifier() const
{
    return QString::fromLatin1(metaObject()->className());
}

void SegmentedInspectorContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Only the pointers are dropped. The bars are child widgets and are deleted with the page.
    m_topViews.clear();
    if (m_searchView) {
        m_searchView->teardown();
        m_searchView.clear();
    }
}

SectionedListSearchView *SegmentedInspectorContentView::searchView() const
{
    return m_searchView;
}

void SegmentedInspectorContentView::setSearchView(SectionedListSearchView *searchView)
{
    m_searchView = searchView;
}

void SegmentedInspectorContentView::willAppear()
{
    // An addSubviews override must set the flag, through the base or setSubViewsAdded, or the
    // content is built again at each showing.
    if (!m_subViewsAdded)
        addSubviews();
    layoutSegmentedInspectorContentViewSubViews();
    if (m_needsToRestoreInitialSelection) {
        m_needsToRestoreInitialSelection = false;
        restoreInitialSelection();
    }
}

void SegmentedInspectorContentView::restoreInitialSelection()
{
    const ObjectList objects =
        m_inspector ? m_inspector->objectsToSelectInitiallyForSegmentedInspectorContentView(this)
                    : ObjectList();
    // Also called with an empty list, when there is no inspector or it has nothing to select, so
    // overrides must accept one.
    selectObjects(objects);
}

void SegmentedInspectorContentView::addTopView(SegmentedInspectorContentViewTopView *topView)
{
    if (!topView)
        return;
    m_topViews.append(topView);
    topView->setParent(this);
    // Changing a widget's parent hides it in Qt, so it has to be shown again.
    topView->show();
    update();
    layoutSegmentedInspectorContentViewSubViews();
}

double SegmentedInspectorContentView::layoutTopViews()
{
    QList<SegmentedInspectorContentViewTopView *> bars;
    // Bars deleted elsewhere leave null pointers in the list. They are filtered out first so that
    // spacing is added only between living bars.
    for (const auto &bar : m_topViews) {
        if (bar)
            bars.append(bar);
    }
    if (bars.isEmpty())
        return 2;
    const int width = this->width();
    int y = TopViewsBorder.height();
    double total = TopViewsBorder.height();
    for (int i = 0; i < bars.size(); ++i) {
        SegmentedInspectorContentViewTopView *bar = bars.at(i);
        bar->setGeometry(TopViewsBorder.width(), y, width - 2 * TopViewsBorder.width(),
                         bar->height());
        // A bar may raise its own height when its frame is set.
        const int h = bar->height();
        y += h;
        total += h;
        if (i + 1 < bars.size()) {
            y += TopViewsSpacing;
            total += TopViewsSpacing;
        }
    }
    // Two bars of height 28 give 4 + 28 + 7 + 28 + 4 = 73 with the extra 2 added below; a single
    // one gives 38.
    total += TopViewsBorder.height();
    return total + 2;
}

void SegmentedInspectorContentView::layoutSegmentedInspectorContentViewSubViews()
{
    const double top = layoutTopViews();
    const int t = int(top);
    // Bars taller than the page leave a content rectangle of height 0, not a negative one.
    layoutSubViewsInRect(QRect(0, t, width(), qMax(0, height() - t)));
}

void SegmentedInspectorContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSegmentedInspectorContentViewSubViews();
}

QColor SegmentedInspectorContentView::panelColor(const QWidget *view)
{
    if (CommonColorsHelper::userInterfaceAppearance() == CommonColorsHelper::Dark)
        return CommonColorsHelper::blendedColor(
            Qt::black, 0.075, PaneColors::tintColorIfAvailableOrDefaultColor(view));
    return CommonColorsHelper::predominentBackgroundColor();
}

void SegmentedInspectorContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelColor(this));
    // The bars' soft shadows fall on the page below them.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &bar : m_topViews) {
        if (!bar || !bar->isVisible() || !bar->drawsShadow())
            continue;
        const QRectF r = QRectF(bar->geometry())
                             .translated(0, SegmentedInspectorContentViewTopView::ShadowOffset);
        // Five nested shapes are painted from the widest inwards, each at alpha 0.1 / 7.5, about
        // 0.013. The outer rim gets one layer and the middle all five, about 0.065, which makes
        // the soft edge.
        for (int i = SegmentedInspectorContentViewTopView::ShadowRadius; i > 0; --i) {
            QPainterPath path;
            path.addRoundedRect(r.adjusted(-i, -i, i, i),
                                SegmentedInspectorContentViewTopView::CornerRadius + i,
                                SegmentedInspectorContentViewTopView::CornerRadius + i);
            QColor shadow(0, 0, 0);
            shadow.setAlphaF(SegmentedInspectorContentViewTopView::ShadowOpacity /
                             (SegmentedInspectorContentViewTopView::ShadowRadius * 1.5));
            painter.fillPath(path, shadow);
        }
    }
}
