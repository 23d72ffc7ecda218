#include "core/maps/MapRenderer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

MapStyle MapStyle::light(bool muted)
{
    MapStyle s;
    s.water = muted ? QColor(0xdf, 0xe6, 0xea) : QColor(0xaa, 0xd3, 0xef);
    s.land = muted ? QColor(0xf4, 0xf3, 0xef) : QColor(0xf2, 0xef, 0xe4);
    s.border = muted ? QColor(0xc8, 0xc4, 0xbc) : QColor(0xb5, 0xa6, 0xb8);
    s.coast = muted ? QColor(0xb8, 0xc2, 0xc8) : QColor(0x8f, 0xb4, 0xcf);
    s.markerOutline = Qt::white;
    s.text = QColor(0x22, 0x22, 0x22);
    s.scaleBar = QColor(0x33, 0x33, 0x33);
    return s;
}

MapStyle MapStyle::dark(bool muted)
{
    MapStyle s;
    s.water = muted ? QColor(0x26, 0x2a, 0x2e) : QColor(0x1d, 0x2b, 0x3a);
    s.land = muted ? QColor(0x3a, 0x3a, 0x3a) : QColor(0x3b, 0x3d, 0x3a);
    s.border = muted ? QColor(0x55, 0x55, 0x55) : QColor(0x6a, 0x62, 0x70);
    s.coast = QColor(0x2c, 0x45, 0x5c);
    s.markerOutline = QColor(0xee, 0xee, 0xee);
    s.text = QColor(0xee, 0xee, 0xee);
    s.scaleBar = QColor(0xdd, 0xdd, 0xdd);
    return s;
}

namespace MapRenderer {

namespace {

QTransform mapToView(const MapRect &visible, const QRectF &target)
{
    const double sx = target.width() / visible.width, sy = target.height() / visible.height;
    return QTransform(sx, 0, 0, sy, target.left() - visible.x * sx, target.top() - visible.y * sy);
}

} // namespace

WorldBasemap::DetailLevel detailLevelForVisibleRect(const MapRect &visible)
{
    return visible.width < MapWorldSize * FineDetailVisibleFraction ? WorldBasemap::Fine : WorldBasemap::Coarse;
}

QPointF viewPoint(const MapPoint &point, const MapRect &visible, const QRectF &target)
{
    if (visible.isEmpty())
        return target.topLeft();
    return {target.left() + (point.x - visible.x) / visible.width * target.width(),
            target.top() + (point.y - visible.y) / visible.height * target.height()};
}

MapPoint mapPoint(const QPointF &p, const MapRect &visible, const QRectF &target)
{
    if (target.isEmpty())
        return visible.center();
    return {visible.x + (p.x() - target.left()) / target.width() * visible.width,
            visible.y + (p.y() - target.top()) / target.height() * visible.height};
}

void drawBasemap(QPainter &painter, const WorldBasemap &basemap, const MapRect &visible, const QRectF &target,
                 const MapStyle &style)
{
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.fillRect(target, style.water);
    if (visible.isEmpty() || basemap.isEmpty()) {
        painter.restore();
        return;
    }
    const WorldBasemap::DetailLevel level = detailLevelForVisibleRect(visible);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(mapToView(visible, target), true);
    // Points nearer than half a pixel are merged: the same look for far fewer points.
    const double tolerance = 0.5 * visible.width / std::max(1.0, target.width());
    // One pass: each country filled and outlined (coasts and borders alike).
    const WorldBasemap::ShapeSet countries = level == WorldBasemap::Fine ? WorldBasemap::FineCountries
                                                                         : WorldBasemap::CoarseCountries;
    QPen border(style.border, level == WorldBasemap::Fine ? 0.8 : 0.6);
    border.setCosmetic(true);
    painter.setPen(border);
    painter.setBrush(style.land);
    for (const WorldBasemap::Shape &shape : basemap.simplifiedShapes(countries, tolerance))
        if (visible.intersects(shape.bounds))
            painter.drawPath(shape.path);
    painter.restore();
}

void drawLines(QPainter &painter, const QList<MapLine> &lines, const MapRect &visible, const QRectF &target)
{
    if (lines.isEmpty() || visible.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const MapLine &line : lines) {
        const QPointF a = viewPoint(line.from, visible, target), b = viewPoint(line.to, visible, target);
        if (!QRectF(a, b).normalized().adjusted(-2, -2, 2, 2).intersects(target))
            continue;
        QPen pen(line.colour, line.width);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // A gentle arc, so that lines in both directions between two places stay apart.
        const QPointF middle = (a + b) / 2, d = b - a;
        const QPointF control = middle + QPointF(-d.y(), d.x()) * 0.15;
        QPainterPath path(a);
        path.quadTo(control, b);
        painter.drawPath(path);
    }
    painter.restore();
}

double markerRadius(const MapMarker &marker)
{
    if (!marker.label.isEmpty())
        return 8;
    if (marker.count <= 1)
        return 6;
    return std::min(16.0, 8 + 2 * std::log10(double(marker.count)) * 2);
}

namespace {

// One marker drawn once into an image: markers of the same colour and count share it.
QImage markerImage(const MapMarker &marker, const MapStyle &style, qreal ratio)
{
    const double r = markerRadius(marker);
    const int side = int(std::ceil(2 * r + 6));
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(side / 2.0, side / 2.0 - 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c + QPointF(0, 1.2), r + 1, r + 1);
    p.setPen(QPen(marker.selected ? QColor(0x10, 0x60, 0xe0) : style.markerOutline, marker.selected ? 2.5 : 1.5));
    p.setBrush(marker.colour);
    p.drawEllipse(c, r, r);
    const QString text = !marker.label.isEmpty() ? marker.label : marker.count > 1 ? QString::number(marker.count) : QString();
    if (!text.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, text);
    }
    return image;
}

} // namespace

void drawMarkers(QPainter &painter, const QList<MapMarker> &markers, const MapRect &visible, const QRectF &target,
                 const MapStyle &style)
{
    if (markers.isEmpty() || visible.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QHash<QString, QImage> images;
    const MapMarker *selected = nullptr;
    QPointF selectedPin;
    for (const MapMarker &marker : markers) {
        const QPointF p = viewPoint(marker.point, visible, target);
        const double r = markerRadius(marker);
        if (!target.adjusted(-r, -r, r, r).contains(p))
            continue;
        const QString key =
            QStringLiteral("%1/%2/%3/%4").arg(marker.colour.rgba()).arg(marker.count).arg(marker.selected).arg(marker.label);
        auto image = images.constFind(key);
        if (image == images.cend())
            image = images.insert(key, markerImage(marker, style, ratio));
        const QSizeF size = QSizeF(image->size()) / ratio;
        painter.drawImage(QPointF(p.x() - size.width() / 2, p.y() - size.height() / 2 + 0.5), *image);
        if (marker.selected) {
            selected = &marker;
            selectedPin = p - QPointF(0, r);
        }
    }
    if (selected)
        drawCallout(painter, *selected, selectedPin, style, target);
}

void drawCallout(QPainter &painter, const MapMarker &marker, const QPointF &pin, const MapStyle &style,
                 const QRectF &target)
{
    if (marker.title.isEmpty() && marker.subtitle.isEmpty())
        return;
    painter.save();
    QFont titleFont = painter.font();
    titleFont.setPixelSize(12);
    titleFont.setBold(true);
    QFont subtitleFont = titleFont;
    subtitleFont.setBold(false);
    subtitleFont.setPixelSize(11);
    const QFontMetricsF tm(titleFont), sm(subtitleFont);
    const double width = std::min(320.0, std::max(tm.horizontalAdvance(marker.title),
                                                  sm.horizontalAdvance(marker.subtitle)) + 20);
    const double height = 10 + tm.height() + (marker.subtitle.isEmpty() ? 0 : sm.height()) + 2;
    QRectF box(pin.x() - width / 2, pin.y() - 8 - height, width, height);
    bool below = false;
    if (!target.isEmpty()) {
        box.moveLeft(std::clamp(box.left(), target.left() + 4, std::max(target.left() + 4, target.right() - 4 - width)));
        if (box.top() < target.top() + 4) {
            below = true;
            box.moveTop(pin.y() + 2 * markerRadius(marker) + 8);
        }
    }
    const bool dark = style.text.lightness() > 128;
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath bubble;
    bubble.addRoundedRect(box, 7, 7);
    QPolygonF tail;
    const double tipX = std::clamp(pin.x(), box.left() + 10, box.right() - 10);
    if (below)
        tail << QPointF(tipX - 7, box.top() + 0.5) << QPointF(tipX, box.top() - 7) << QPointF(tipX + 7, box.top() + 0.5);
    else
        tail << QPointF(tipX - 7, box.bottom() - 0.5) << QPointF(tipX, pin.y() - 1) << QPointF(tipX + 7, box.bottom() - 0.5);
    bubble.addPolygon(tail);
    bubble = bubble.simplified();
    painter.setPen(QPen(QColor(0, 0, 0, 50), 1));
    painter.setBrush(dark ? QColor(0x2c, 0x2c, 0x2e) : QColor(0xff, 0xff, 0xff));
    painter.drawPath(bubble);
    painter.setPen(style.text);
    painter.setFont(titleFont);
    const QRectF titleRect(box.left() + 10, box.top() + 5, width - 20, tm.height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, tm.elidedText(marker.title, Qt::ElideRight, titleRect.width()));
    if (!marker.subtitle.isEmpty()) {
        painter.setFont(subtitleFont);
        painter.setPen(dark ? QColor(0xbb, 0xbb, 0xbb) : QColor(0x55, 0x55, 0x55));
        const QRectF subRect(titleRect.left(), titleRect.bottom(), titleRect.width(), sm.height());
        painter.drawText(subRect, Qt::AlignLeft | Qt::AlignVCenter, sm.elidedText(marker.subtitle, Qt::ElideRight, subRect.width()));
    }
    painter.restore();
}

int markerAt(const QList<MapMarker> &markers, const QPointF &point, const MapRect &visible, const QRectF &target)
{
    for (qsizetype i = markers.size() - 1; i >= 0; --i) {
        const QPointF p = viewPoint(markers.at(i).point, visible, target);
        const double r = markerRadius(markers.at(i)) + 3;
        const QPointF d = point - p;
        if (d.x() * d.x() + d.y() * d.y() <= r * r)
            return int(i);
    }
    return -1;
}

} // namespace MapRenderer
