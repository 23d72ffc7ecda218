#include "core/maps/MapRenderer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>

#include <cmath>
#include <unordered_map>
#include <vector>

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
    painter.setTransform(mapToView(visible, target), true);
    // Points nearer than half a pixel are merged: the same look for far fewer points.
    const double tolerance = 0.5 * visible.width / std::max(1.0, target.width());
    const WorldBasemap::ShapeSet countries = level == WorldBasemap::Fine ? WorldBasemap::FineCountries
                                                                         : WorldBasemap::CoarseCountries;
    QVarLengthArray<const QPainterPath *, 256> shown;
    for (const WorldBasemap::Shape &shape : basemap.simplifiedShapes(countries, tolerance))
        if (visible.intersects(shape.bounds))
            shown.append(&shape.path);
    // The land is filled without antialiasing, a fifth of the cost, and every outline (coasts and
    // borders alike) is then drawn smooth over its edge, which hides the steps.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.land);
    for (const QPainterPath *path : shown)
        painter.drawPath(*path);
    QPen border(style.border, level == WorldBasemap::Fine ? 0.8 : 0.6);
    border.setCosmetic(true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    for (const QPainterPath *path : shown)
        painter.drawPath(*path);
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

// The centre of a marker image's pin, as markerImage draws it.
QPointF markerCentre(const QPointF &topLeft, const QSizeF &size)
{
    return topLeft + QPointF(size.width() / 2, size.height() / 2 - 0.5);
}

// How many times over the pins must cover the target before hidden ones are looked for.
constexpr double DenseMarkersCoverage = 4;

// Which markers lie wholly under the opaque pins of markers drawn after them: with thousands of
// places at a far zoom most are, and leaving them out halves the drawing. From the top down, a
// grid of small cells records the cells that a drawn pin covers completely; a marker whose image
// falls only on covered cells cannot show.
template<typename Placed>
std::vector<bool> hiddenMarkers(const std::vector<Placed> &placed, const QRectF &target)
{
    std::vector<bool> hidden(placed.size(), false);
    if (placed.size() < 64)
        return hidden; // not worth it
    // Only where the pins together cover the target several times over do enough of them lie
    // wholly under others to repay the search; below that it costs more than it leaves out.
    double pinArea = 0;
    for (const Placed &m : placed)
        pinArea += m.radius * m.radius * 3.14159;
    if (pinArea < DenseMarkersCoverage * target.width() * target.height())
        return hidden;
    constexpr double Cell = 3;
    constexpr double Margin = 40; // markers reach this far beyond the target
    const double left = target.left() - Margin, top = target.top() - Margin;
    const int columns = int(std::ceil((target.width() + 2 * Margin) / Cell)) + 1;
    const int rows = int(std::ceil((target.height() + 2 * Margin) / Cell)) + 1;
    std::vector<unsigned char> covered(size_t(columns) * size_t(rows), 0);
    auto clampColumn = [&](double x) { return std::clamp(int(std::floor((x - left) / Cell)), 0, columns - 1); };
    auto clampRow = [&](double y) { return std::clamp(int(std::floor((y - top) / Cell)), 0, rows - 1); };
    for (size_t i = placed.size(); i-- > 0;) {
        const Placed &m = placed[i];
        const QPointF centre = markerCentre(m.topLeft, m.size);
        // What the marker shows lies within a disk a little wider than the pin and a little
        // lower (its shadow): only the cells that meet that disk need to be covered, not the
        // transparent corners of its image.
        const double seenX = centre.x(), seenY = centre.y() + 0.6, seen = m.radius + 2.5, seen2 = seen * seen;
        const int c0 = clampColumn(seenX - seen), c1 = clampColumn(seenX + seen);
        const int r0 = clampRow(seenY - seen), r1 = clampRow(seenY + seen);
        bool all = true;
        for (int r = r0; r <= r1 && all; ++r) {
            const double y0 = top + r * Cell, dy = std::max({y0 - seenY, 0.0, seenY - (y0 + Cell)});
            for (int c = c0; c <= c1 && all; ++c) {
                const double x0 = left + c * Cell, dx = std::max({x0 - seenX, 0.0, seenX - (x0 + Cell)});
                all = dx * dx + dy * dy > seen2 || covered[size_t(r) * size_t(columns) + size_t(c)];
            }
        }
        if (all) {
            hidden[i] = true;
            continue;
        }
        // The pin is opaque (fill and outline) to about its radius.
        const double opaque = m.radius - 0.5, opaque2 = opaque * opaque;
        const int d0 = clampColumn(centre.x() - opaque), d1 = clampColumn(centre.x() + opaque);
        const int e0 = clampRow(centre.y() - opaque), e1 = clampRow(centre.y() + opaque);
        for (int r = e0; r <= e1; ++r) {
            const double y0 = top + r * Cell - centre.y(), y1 = y0 + Cell;
            const double dy = std::max(y0 * y0, y1 * y1);
            for (int c = d0; c <= d1; ++c) {
                const double x0 = left + c * Cell - centre.x(), x1 = x0 + Cell;
                if (std::max(x0 * x0, x1 * x1) + dy <= opaque2)
                    covered[size_t(r) * size_t(columns) + size_t(c)] = 1;
            }
        }
    }
    return hidden;
}

} // namespace

void drawMarkers(QPainter &painter, const QList<MapMarker> &markers, const MapRect &visible, const QRectF &target,
                 const MapStyle &style)
{
    if (markers.isEmpty() || visible.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Markers that look the same share one image, kept from frame to frame (per thread, as
    // reports may draw maps away from the main thread). The key is cheap: there may be thousands.
    struct Key
    {
        QRgb colour;
        int count;
        bool selected;
        QString label;
        QRgb outline;
        qreal ratio;
        bool operator==(const Key &o) const
        {
            return colour == o.colour && count == o.count && selected == o.selected && label == o.label
                   && outline == o.outline && ratio == o.ratio;
        }
    };
    struct KeyHash
    {
        size_t operator()(const Key &k) const
        {
            return qHashMulti(0, k.colour, k.count, k.selected, k.label, k.outline, k.ratio);
        }
    };
    constexpr size_t MaximumKeptImages = 1024;
    thread_local std::unordered_map<Key, QImage, KeyHash> images;
    if (images.size() > MaximumKeptImages)
        images.clear(); // between frames only: the images of this frame stay put while drawn
    struct Placed
    {
        const MapMarker *marker;
        const QImage *image;
        QPointF topLeft; // whole pixels
        QSizeF size;
        double radius;
    };
    std::vector<Placed> placed;
    placed.reserve(size_t(markers.size()));
    // The view transform, worked out once.
    const double sx = target.width() / visible.width, sy = target.height() / visible.height;
    const double ox = target.left() - visible.x * sx, oy = target.top() - visible.y * sy;
    for (const MapMarker &marker : markers) {
        const QPointF p(ox + marker.point.x * sx, oy + marker.point.y * sy);
        const double r = markerRadius(marker);
        if (p.x() < target.left() - r || p.x() > target.right() + r || p.y() < target.top() - r || p.y() > target.bottom() + r)
            continue;
        const Key key{marker.colour.rgba(), marker.count, marker.selected, marker.label, style.markerOutline.rgba(), ratio};
        auto image = images.find(key);
        if (image == images.end())
            image = images.emplace(key, markerImage(marker, style, ratio)).first;
        // At whole pixels the image is copied, not resampled: twice as fast.
        const QSizeF size = QSizeF(image->second.size()) / ratio;
        placed.push_back({&marker, &image->second,
                          QPointF(std::round(p.x() - size.width() / 2), std::round(p.y() - size.height() / 2 + 0.5)), size, r});
    }
    const std::vector<bool> hidden = hiddenMarkers(placed, target);
    const MapMarker *selected = nullptr;
    QPointF selectedPin;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed &m = placed[i];
        if (hidden[i] && !m.marker->selected)
            continue;
        painter.drawImage(m.topLeft, *m.image);
        if (m.marker->selected) {
            selected = m.marker;
            selectedPin = markerCentre(m.topLeft, m.size) - QPointF(0, m.radius);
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
