/*
 * Keeps a bar's look in step with the appearance and paints it as a rounded panel. Colours, border
 * and shadow flag are set in updateAppearance alone, which runs at construction, on the appearance
 * notification, on palette or style changes and on showing; painting just reads them. Two static
 * helpers serve the bars' contents with tinted images and the label grey.
 */
#include "SegmentedInspectorContentViewTopView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

SegmentedInspectorContentViewTopView::SegmentedInspectorContentViewTopView(const QRect &frame,
                                                                           QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    m_containerView = new QWidget(this);
    // Sized by hand because a hidden widget receives its resize event only when it is about to be
    // shown.
    m_containerView->setGeometry(rect());
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { updateAppearance(); });
    m_observing = true;
    // During construction this runs the base version even when a subclass overrides it; the
    // override first takes effect on a later trigger, such as showEvent.
    updateAppearance();
}

SegmentedInspectorContentViewTopView::~SegmentedInspectorContentViewTopView()
{
    teardown();
}

void SegmentedInspectorContentViewTopView::teardown()
{
    // The registered callback captures this, so it has to be removed before the bar goes away; the
    // flag keeps a second teardown from removing it again.
    if (m_observing) {
        NotificationCenter::defaultCenter().removeObserver(this);
        m_observing = false;
    }
    m_containerView.clear();
}

void SegmentedInspectorContentViewTopView::updateAppearance()
{
    if (CommonColorsHelper::userInterfaceAppearance() != CommonColorsHelper::Light) {
        QColor inverted = CommonColorsHelper::invertedPredominantBackgroundColor();
        inverted.setAlphaF(0.1);
        m_backgroundColor = inverted;
        m_borderColor = inverted;
        m_borderWidth = 1;
        m_drawsShadow = false;
    } else {
        m_backgroundColor = Qt::white;
        m_borderColor = QColor();
        m_borderWidth = 0;
        m_drawsShadow = true;
    }
    update();
    // The parent paints the shadow, so it must be redrawn too when the shadow flag changes.
    if (parentWidget())
        parentWidget()->update();
}

void SegmentedInspectorContentViewTopView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-wide border on whole pixels and keeps it inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, CornerRadius, CornerRadius);
    painter.fillPath(path, m_backgroundColor);
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.drawPath(path);
    }
}

void SegmentedInspectorContentViewTopView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_containerView)
        m_containerView->setGeometry(rect());
}

void SegmentedInspectorContentViewTopView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // An updateAppearance override that changes the palette or style can come back in here, so it
    // must not do so unconditionally.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateAppearance();
}

void SegmentedInspectorContentViewTopView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateAppearance();
}

void SegmentedInspectorContentViewTopView::drawNamedImage(QPainter &painter, const QString &name,
                                                          const QRectF &rect, const QColor &color,
                                                          double opacity)
{
    if (rect.isEmpty())
        return;
    const QImage natural = TQDrawing_ImagesHelper::imageNamed(name);
    // Keeps the image's proportions: a 40 x 20 image in a 20 x 20 rect is drawn 20 x 10, centred
    // with 5 free above and below. Without a natural size the whole rect is used.
    QSizeF size = natural.isNull() ? rect.size() : QSizeF(natural.size());
    size.scale(rect.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(rect.center());
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        name, target.size().toSize(), color, ratio);
    if (image.isNull())
        return;
    const double previous = painter.opacity();
    // Multiplies with the painter's own opacity, so 0.5 on a painter already at 0.4 draws at 0.2;
    // the old value is put back for the caller.
    painter.setOpacity(previous * opacity);
    painter.drawImage(target, image);
    painter.setOpacity(previous);
}

QColor SegmentedInspectorContentViewTopView::labelGrey(double alpha)
{
    QColor grey = QColor::fromRgbF(0.4, 0.4, 0.4, alpha);
    if (CommonColorsHelper::userInterfaceAppearance() == CommonColorsHelper::Dark)
        grey = QColor::fromRgbF(0.8, 0.8, 0.8, alpha);
    return grey;
}
