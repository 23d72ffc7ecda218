/*
 * Paints the FamilySearch logo centred in the widget, as large as fits without distortion, asking
 * for the image in the palette's text colour and at the screen's pixel ratio.
 */
#include "familysearch/FamilySearchLogoView.h"

#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

FamilySearchLogoView::FamilySearchLogoView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("logoImageView"));
}

void FamilySearchLogoView::paintEvent(QPaintEvent *)
{
    const QImage source = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchLogo"), true);
    if (source.isNull() || width() <= 0 || height() <= 0)
        return;
    // In a widget of 284 by 71, a source of 200 by 100 becomes 142 by 71 and is drawn 71 from the
    // left.
    QSize size = source.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
        QStringLiteral("FamilySearchLogo"), size, palette().color(QPalette::WindowText), devicePixelRatioF());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, image);
}
