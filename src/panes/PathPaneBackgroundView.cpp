/*
 * Paints a pane's background for a numbered mode and keeps a holder for content above it.
 * setBackgroundMode builds the child views, a flat fill, a gradient, a gradient with blobs or
 * none, and puts viewForSubviews into the innermost one. Gradient and blob colours are fixed when
 * built, so a new tint, palette or parent leads to a rebuild with the current mode, while the fill
 * works its colour out as it paints. viewForSubviews itself survives the rebuilds.
 */
#include "panes/PathPaneBackgroundView.h"

#include "panes/PaneColors.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QRadialGradient>

using PaneColors::blended;

PathPaneBackgroundViewFillView::PathPaneBackgroundViewFillView(QWidget *parent,
                                                               PathPaneBackgroundView *owner)
    : QWidget(parent)
    , m_owner(owner)
{
}

QColor PathPaneBackgroundViewFillView::fillColor() const
{
    // The owner clears itself from here when it goes; without it nothing is painted.
    if (!m_owner)
        return {};
    return PathPaneBackgroundView::fillColorForMode(
        m_owner->mode(), PaneColors::tintColorIfAvailableOrDefaultColor(m_owner),
        PaneColors::predominantBackgroundColor());
}

void PathPaneBackgroundViewFillView::paintEvent(QPaintEvent *)
{
    const QColor color = fillColor();
    if (!color.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), color);
}

PathPaneBackgroundViewGradientView::PathPaneBackgroundViewGradientView(QWidget *parent)
    : QWidget(parent)
{
}

void PathPaneBackgroundViewGradientView::setColors(const QList<QColor> &colors)
{
    m_colors = colors;
    update();
}

void PathPaneBackgroundViewGradientView::paintEvent(QPaintEvent *)
{
    if (m_colors.isEmpty())
        return;
    QPainter painter(this);
    // Runs from the bottom edge up, so the first colour lies at the bottom.
    QLinearGradient gradient(0, height(), 0, 0);
    const int n = int(m_colors.size());
    // Even steps: three colours sit at 0, 0.5 and 1. A single colour is set at 0, avoiding a
    // division by zero.
    for (int i = 0; i < n; ++i)
        gradient.setColorAt(n == 1 ? 0.0 : double(float(i) / float(n - 1)), m_colors.at(i));
    painter.fillRect(rect(), gradient);
}

PathPaneBackgroundBlobsView::PathPaneBackgroundBlobsView(const QColor &blobTintColor,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_color(blobTintColor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void PathPaneBackgroundBlobsView::setOpacityFactor(double factor)
{
    m_opacityFactor = factor;
    update();
}

void PathPaneBackgroundBlobsView::forceGenerateBlobsIfNoBlobsPresent()
{
    if (!m_blobs.isEmpty())
        return;
    // The fixed seed gives the same seven blobs each time, so they do not jump when a rebuild
    // makes a new view.
    QRandomGenerator random(0x5eed);
    for (int i = 0; i < 7; ++i)
        m_blobs.append(
            {QPointF(random.bounded(1.0), random.bounded(1.0)), 0.15 + random.bounded(0.25)});
    update();
}

void PathPaneBackgroundBlobsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A radius is a share of the longer side, which keeps blobs round: in 400 by 200, 0.25 gives
    // 100 pixels.
    const double side = qMax(width(), height());
    for (const Blob &blob : std::as_const(m_blobs)) {
        const QPointF centre(blob.centre.x() * width(), blob.centre.y() * height());
        QRadialGradient gradient(centre, blob.radius * side);
        QColor inner = m_color;
        inner.setAlphaF(float(0.6 * m_opacityFactor));
        // The same colour at zero alpha, so the blob fades out without changing hue.
        QColor outer = m_color;
        outer.setAlphaF(0);
        gradient.setColorAt(0, inner);
        gradient.setColorAt(1, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, blob.radius * side, blob.radius * side);
    }
}

PathPaneBackgroundView::PathPaneBackgroundView(const QRect &frame, int backgroundMode,
                                               QWidget *parent)
    : QWidget(parent)
    , m_mode(backgroundMode)
{
    setGeometry(frame);
    // Without a parent the build waits for ParentChange. A parent given here needs this call, as
    // the base constructor runs before event() of this class can be reached.
    if (parent)
        setBackgroundMode(m_mode);
}

PathPaneBackgroundView::~PathPaneBackgroundView()
{
    // The fill view is a child and is deleted only later, by the base destructor, so it must
    // forget its owner now.
    if (m_fillView)
        m_fillView->setPathPaneBackgroundView(nullptr);
}

// The fraction is the background's share: mode 0 has 4 % tint, mode 1 has 12 %. Over white (255),
// a tint component of 0 gives 244.8 in mode 0. An unlisted mode gives an invalid colour, which is
// not painted.
QColor PathPaneBackgroundView::fillColorForMode(int mode, const QColor &tint,
                                                const QColor &background)
{
    switch (mode) {
    case 0:
        return blended(tint, 0.96, background);
    case 1:
        return blended(tint, 0.88, background);
    case 10:
        return background;
    default:
        return {};
    }
}

QList<QColor> PathPaneBackgroundView::gradientColorsForMode(int mode, const QColor &tint,
                                                            const QColor &background, bool dark)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    switch (mode) {
    case 11: {
        const double f = dark ? 0.1 : 0.125;
        return {blended(background, f, tint), background};
    }
    // Mixes the tint with pure black or white and leaves the given background aside.
    case 12:
        if (dark)
            return {blended(black, 0.15, tint), blended(black, 0.025, tint)};
        return {blended(white, 0.4, tint), blended(white, 0.2, tint)};
    case 500: {
        // Half tint, half inverted background, laid over the background at 15 % at the bottom, 2 %
        // in the middle and 25 % at the top.
        const QColor r = blended(tint, 0.5, PaneColors::invertedPredominantBackgroundColor());
        return {blended(background, double(0.15f), r), blended(background, double(0.02f), r),
                blended(background, 0.25, r)};
    }
    case 600:
        if (dark)
            return {blended(background, 0.2, tint), blended(background, 0.2, tint)};
        return {blended(background, 0.125, tint), background};
    default:
        return {};
    }
}

void PathPaneBackgroundView::setBackgroundMode(int mode)
{
    m_mode = mode;
    m_lastKnownTintColor = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    if (!m_viewForSubviews) {
        m_viewForSubviews = new QWidget(this);
        m_viewForSubviews->setObjectName(QStringLiteral("viewForSubviews"));
        m_viewForSubviews->setGeometry(rect());
    }
    // Taken out of its old holder first; deleting that holder would otherwise delete it and
    // everything placed in it.
    m_viewForSubviews->setParent(this);
    delete m_blobsView;
    if (m_fillView) {
        m_fillView->setPathPaneBackgroundView(nullptr);
        delete m_fillView;
    }
    delete m_gradientView;

    const QColor background = PaneColors::predominantBackgroundColor();
    const bool dark = PaneColors::isDarkAppearance();
    // Ends up as the innermost view built, so the content is drawn above the background.
    QWidget *holder = this;
    switch (mode) {
    case 11:
    case 12:
    case 600:
    case 500: {
        m_gradientView = new PathPaneBackgroundViewGradientView(this);
        m_gradientView->setColors(
            gradientColorsForMode(mode, m_lastKnownTintColor, background, dark));
        m_gradientView->setGeometry(rect());
        m_gradientView->show();
        holder = m_gradientView;
        if (mode == 500) {
            const QColor blobColor =
                dark ? blended(
                           m_lastKnownTintColor, 0.925,
                           PaneColors::predominantBackgroundColorShiftedToInvertedByFactor(0.015))
                     : blended(m_lastKnownTintColor, 0.95, background);
            m_blobsView = new PathPaneBackgroundBlobsView(blobColor, m_gradientView);
            m_blobsView->setGeometry(rect());
            m_blobsView->setOpacityFactor(1.0);
            m_blobsView->forceGenerateBlobsIfNoBlobsPresent();
            m_blobsView->show();
            holder = m_blobsView;
        }
        break;
    }
    // No background view: the content holder sits directly in this widget.
    case 1000:
        break;
    default:
        m_fillView = new PathPaneBackgroundViewFillView(this, this);
        m_fillView->setGeometry(rect());
        m_fillView->show();
        holder = m_fillView;
        break;
    }
    // setParent() hides a widget, so show() has to follow.
    m_viewForSubviews->setParent(holder);
    m_viewForSubviews->setGeometry(rect());
    m_viewForSubviews->show();
    m_viewForSubviews->raise();
}

void PathPaneBackgroundView::updateForChangedTintColor()
{
    if (m_viewForSubviews &&
        PaneColors::tintColorIfAvailableOrDefaultColor(this) != m_lastKnownTintColor)
        setBackgroundMode(m_mode);
}

// One rectangle fits them all, nested or not, since each fills its parent from the origin.
void PathPaneBackgroundView::placeChildren()
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_gradientView.data()), static_cast<QWidget *>(m_fillView.data()),
          static_cast<QWidget *>(m_blobsView.data()), m_viewForSubviews.data()})
        if (w)
            w->setGeometry(rect());
}

void PathPaneBackgroundView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

bool PathPaneBackgroundView::event(QEvent *event)
{
    switch (event->type()) {
    // The tint may depend on where the view sits, so a new parent means a rebuild; losing the
    // parent keeps the views as they are.
    case QEvent::ParentChange:
        if (parentWidget())
            setBackgroundMode(m_mode);
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        if (m_viewForSubviews)
            setBackgroundMode(m_mode);
        break;
    case QEvent::MouseButtonPress:
        // A press on a pane background never drags the window.
        event->accept();
        // Returning here skips QWidget's handling, which would ignore the press and pass it to the
        // parent.
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}
