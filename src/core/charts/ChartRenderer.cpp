/*
 * Flattens a container's tree of chart objects into a list sorted by drawing level, files each
 * object in a grid of cells, and answers both painting and hit tests from those two. buildIndex()
 * must run before any lookup, so setContainer() and invalidate() call it at once; the const
 * methods never refresh it. objectsInRect() is the shared lookup behind partial repaints and
 * clicks, and draw() passes what it finds to drawObject(). The index keeps plain pointers and the
 * cells of the frames as they were when it was built, so objects that move, change level, appear
 * or go away need a new build. Colours, texts and fonts are read while drawing and need none.
 */
#include "ChartRenderer.h"

#include "BackgroundGeneratorChartCompositorObject.h"
#include "ChartCompositorLinkObject.h"
#include "ChartCompositorObjectsContainer.h"
#include "ChartCompositorGroupObject.h"
#include "ChartCompositorPersonItemObject.h"
#include "ChartCompositorShapeObject.h"
#include "ChartCompositorTextObject.h"
#include "EditorImageGeneratorChartCompositorObject.h"
#include "EditorLineGeneratorChartCompositorObject.h"
#include "EditorTextGeneratorChartCompositorObject.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// Packs a cell's column into the high 32 bits and its row into the low 32 bits, so each pair of
// cell numbers has its own key.
quint64 cellKey(int cx, int cy)
{
    // Going through quint32 keeps a negative number inside its half: column 1, row -1 gives
    // 0x1FFFFFFFF. Widening -1 directly to 64 bits would set the high bits too and wipe out the
    // column.
    return (quint64(quint32(cx)) << 32) | quint32(cy);
}

} // namespace

// Tries candidates from the least changed to the most changed and returns the first that fits.
// Pass the device that will be painted on, since the metrics depend on its resolution. The result
// has at least one line, and that line may still be too wide, so the caller elides it.
ChartRenderer::FittedName ChartRenderer::fitName(const QString &name, const QFont &font,
                                                 double width, double height,
                                                 QPaintDevice *device)
{
    // Without any text width nothing can be measured usefully, so the name comes back whole in the
    // font it was given.
    FittedName fitted{font, {name}};
    if (width <= 0)
        return fitted;
    const auto fits = [&](const QFont &f, const QStringList &lines) {
        const QFontMetricsF m(f, device);
        // Half a unit of slack absorbs rounding in the font height: two lines of 15 need 30 and
        // still pass in a height of 29.5. The width has no such slack.
        if (m.height() * lines.size() > height + 0.5)
            return false;
        for (const QString &line : lines)
            if (m.horizontalAdvance(line) > width)
                return false;
        return true;
    };
    // The name in two lines, split at the space that makes the longer line shortest.
    const auto twoLines = [&](const QString &text, const QFont &f) -> QStringList {
        const QFontMetricsF m(f, device);
        // Stays empty when the text has no space to split at; callers must check for that.
        QStringList best;
        double bestWidth = 0;
        for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0;
             at = text.indexOf(QLatin1Char(' '), at + 1)) {
            const QStringList lines{text.left(at), text.mid(at + 1)};
            const double w = std::max(m.horizontalAdvance(lines[0]), m.horizontalAdvance(lines[1]));
            // The strict comparison keeps the earlier split on a tie. With letters of equal width,
            // "Anna Maria Smith" has a longer line of 11 for "Anna / Maria Smith" and 10 for "Anna
            // Maria / Smith", so the second wins.
            if (best.isEmpty() || w < bestWidth) {
                best = lines;
                bestWidth = w;
            }
        }
        return best;
    };
    // The given names cut to initials, the last name kept: "Mary Ann Smith" → "M. A. Smith".
    const auto initials = [](const QString &text) {
        // Dropping empty parts keeps a double space from becoming a word of its own, which would
        // turn into a lone dot.
        QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Stops before the last word, so a name of one word stays whole.
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            words[i] = words[i].left(1) + QLatin1Char('.');
        return words.join(QLatin1Char(' '));
    };
    // Smaller fonts first (down to 70 %), then two lines in each of them, then initials.
    QList<QFont> fonts;
    for (double scale : {1.0, 0.9, 0.8, 0.7}) {
        QFont f = font;
        // Expects a font sized in points, because pointSizeF() is -1 for one sized in pixels. A 10
        // point font gives 10, 9, 8 and 7.
        f.setPointSizeF(font.pointSizeF() * scale);
        fonts << f;
    }
    for (const QFont &f : fonts)
        if (fits(f, {name}))
            return {f, {name}};
    // Reached only when one line fails even at 70 %, so a single small line is preferred to two
    // lines at full size. The empty check must come before fits(), which would accept an empty
    // list as taking no room.
    for (const QFont &f : fonts)
        if (const QStringList lines = twoLines(name, f); !lines.isEmpty() && fits(f, lines))
            return {f, lines};
    const QString shortName = initials(name);
    for (const QFont &f : fonts)
        if (fits(f, {shortName}))
            return {f, {shortName}};
    for (const QFont &f : fonts)
        if (const QStringList lines = twoLines(shortName, f); !lines.isEmpty() && fits(f, lines))
            return {f, lines};
    // Nothing fits: the initials in the smallest font, elided where drawn.
    return {fonts.last(), {shortName}};
}


ChartRenderer::ChartRenderer(const ChartCompositorObjectsContainer *container)
{
    setContainer(container);
}

// Keeps the pointer without owning it: the container must outlive the renderer's use of it, or be
// replaced here first. Null is allowed and leaves nothing to draw or hit.
void ChartRenderer::setContainer(const ChartCompositorObjectsContainer *container)
{
    m_container = container;
    buildIndex();
}

// Rebuilds immediately, not at the next draw, so after moving many objects one call at the end is
// enough.
void ChartRenderer::invalidate()
{
    buildIndex();
}

// Walks the tree depth first, sorts what draws by level, then enters each object in every cell its
// frame touches.
void ChartRenderer::buildIndex()
{
    // Cleared before the early return, so a missing container or root leaves no pointers to
    // earlier objects.
    m_drawOrder.clear();
    m_cells.clear();
    m_bounds = {};
    if (!m_container || !m_container->rootNode())
        return;
    struct Entry
    {
        BaseChartCompositorObject *object;
        double z;
        int sequence;
    };
    std::vector<Entry> entries;
    // Holds objects still to visit with their absolute level, the sum of the z orders from the top
    // object down. A child of z -1 in a group of z 10 sorts at 9.
    std::vector<std::pair<BaseChartCompositorObject *, double>> stack;
    const auto &top = m_container->rootNode()->subObjects();
    // Pushed in reverse because the stack hands back the last one first; objects are then visited
    // in the container's order.
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        stack.push_back({it->get(), (*it)->zOrder()});
    while (!stack.empty()) {
        auto [o, z] = stack.back();
        stack.pop_back();
        // Only the object itself is left out here; its sub-objects are still visited. isEmpty() is
        // true when either side is zero, so a frame needs both a width and a height to be drawn or
        // hit.
        if (o->kind() != BaseChartCompositorObject::GroupKind && !o->frame().isEmpty())
            entries.push_back({o, z, int(entries.size())});
        // A sub-object draws at its group's level plus its own z.
        for (auto it = o->subObjects().rbegin(); it != o->subObjects().rend(); ++it)
            stack.push_back({it->get(), z + (*it)->zOrder()});
    }
    // Stability matters: at equal levels the visiting order stands, so a later sibling draws over
    // an earlier one and a sub-object of z 0 draws over its parent.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.z < b.z; });
    m_drawOrder.reserve(entries.size());
    for (const Entry &e : entries) {
        // The index doubles as the drawing position, which lets objectsInRect() restore the
        // drawing order by sorting plain numbers.
        const int index = int(m_drawOrder.size());
        m_drawOrder.push_back(e.object);
        const QRectF f = e.object->frame();
        m_bounds = m_bounds.isNull() ? f : m_bounds.united(f);
        // floor() rather than a cast keeps cells the same size on both sides of zero: -10 falls in
        // cell -1, not 0. A frame from x 500 to 1100 covers columns 0 to 2.
        const int x0 = int(std::floor(f.left() / CellSize)), x1 = int(std::floor(f.right() / CellSize));
        const int y0 = int(std::floor(f.top() / CellSize)), y1 = int(std::floor(f.bottom() / CellSize));
        // The cost grows with the area: a square frame of 51200 units starting at 0 is entered in
        // 101 × 101 cells.
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy)
                m_cells[cellKey(cx, cy)].push_back(index);
    }
}

// The grid gives candidates, and their current frames then decide. The order of the result is part
// of the contract, as both draw() and objectAtPoint() depend on it.
QVector<BaseChartCompositorObject *> ChartRenderer::objectsInRect(const QRectF &rect) const
{
    QVector<BaseChartCompositorObject *> result;
    // A point (an empty rect) looks in its own cell; a rect in the cells it shares with the chart.
    QRectF r = rect;
    if (!rect.isEmpty()) {
        // Clipping to the chart's bounds keeps a huge rect from looping over countless cells that
        // hold nothing.
        r = rect.intersected(m_bounds);
        if (r.isEmpty())
            return result;
    } else if (!m_bounds.contains(rect.topLeft())) {
        return result;
    }
    const int x0 = int(std::floor(r.left() / CellSize)), x1 = int(std::floor(r.right() / CellSize));
    const int y0 = int(std::floor(r.top() / CellSize)), y1 = int(std::floor(r.bottom() / CellSize));
    std::vector<int> indexes;
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) {
            auto it = m_cells.constFind(cellKey(cx, cy));
            if (it != m_cells.constEnd())
                indexes.insert(indexes.end(), it->begin(), it->end());
        }
    // An object spanning several cells is found once in each. Sorting brings the repeats together
    // for unique() and puts the rest in drawing order: cells with 3, 7 and 1, 3 give 1, 3, 7.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int i : indexes) {
        BaseChartCompositorObject *o = m_drawOrder[size_t(i)];
        // Sharing a cell doesn't mean touching the rect, so the frame is tested too. intersects()
        // is false for a rect without width or height, which is why the corner test is needed for
        // points.
        if (o->frame().intersects(rect) || o->frame().contains(rect.topLeft()))
            result.push_back(o);
    }
    return result;
}

// Tests frames, not outlines: a click in the corner of an ellipse's frame counts as a hit.
BaseChartCompositorObject *ChartRenderer::objectAtPoint(const QPointF &point) const
{
    const QVector<BaseChartCompositorObject *> hits = objectsInRect(QRectF(point, QSizeF(0, 0)));
    // Runs backwards because the last drawn object is on top. One that can't be selected is passed
    // over and doesn't shield those beneath it.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if ((*it)->selectableByClickingOnCanvas() && (*it)->frame().contains(point))
            return *it;
    }
    return nullptr;
}

void ChartRenderer::draw(QPainter *painter, const QRectF &exposedRect, bool fillBackground) const
{
    if (!m_container)
        return;
    // Pairs with the restore() at the end, so the pens, fonts and hints set for the objects don't
    // leak to the caller.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    if (fillBackground) {
        // With no rect given, the fill covers the chart and a margin of 64 units around it.
        const QRectF area = exposedRect.isNull() ? m_bounds.adjusted(-64, -64, 64, 64) : exposedRect;
        painter->fillRect(area, m_container->chartCompositorStyle().predominantBackgroundColor());
    }
    if (exposedRect.isNull()) {
        for (BaseChartCompositorObject *o : m_drawOrder)
            drawObject(painter, o);
    } else {
        // Objects that meet the rect are drawn whole and no clip is set here, so a caller that
        // wants nothing painted outside it must clip the painter itself.
        for (BaseChartCompositorObject *o : objectsInRect(exposedRect))
            drawObject(painter, o);
    }
    painter->restore();
}

// Needs a container, which draw() has checked. The casts below rely on kind() alone, so each class
// must return the kind that matches it. The painter keeps its state from one object to the next,
// so each case sets the pen, brush or font it uses.
void ChartRenderer::drawObject(QPainter *painter, const BaseChartCompositorObject *object) const
{
    const ChartCompositorStyle &style = m_container->chartCompositorStyle();
    switch (object->kind()) {
    case BaseChartCompositorObject::GroupKind:
        return;
    case BaseChartCompositorObject::ShapeKind: {
        const auto *shape = static_cast<const ChartCompositorShapeObject *>(object);
        // An invalid colour stands for "not set": the stroke then takes the style's line colour,
        // while the fill is left out.
        const QColor stroke = shape->strokeColor().isValid() ? shape->strokeColor() : style.lineColor();
        painter->setPen(QPen(stroke, shape->lineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(shape->fillColor().isValid() ? QBrush(shape->fillColor()) : Qt::NoBrush);
        switch (shape->shapeType()) {
        case ChartCompositorShapeObject::PolylineShape:
            painter->drawPolyline(shape->points().constData(), int(shape->points().size()));
            break;
        case ChartCompositorShapeObject::RectangleShape:
            painter->drawRoundedRect(shape->frame(), shape->cornerRadius(), shape->cornerRadius());
            break;
        case ChartCompositorShapeObject::EllipseShape:
            painter->drawEllipse(shape->frame());
            break;
        case ChartCompositorShapeObject::PolygonShape:
            painter->drawPolygon(shape->points().constData(), int(shape->points().size()));
            break;
        }
        return;
    }
    case BaseChartCompositorObject::PersonItemKind: {
        const auto *item = static_cast<const ChartCompositorPersonItemObject *>(object);
        const QRectF f = item->frame();
        painter->setPen(QPen(style.boxStrokeColor(), 1));
        painter->setBrush(item->boxFillColor().isValid()
                              ? QBrush(item->boxFillColor())
                              : style.boxFillSettingsForGender(item->gender()).brushForRect(f));
        // A pen of width 1 is centred on its path, so moving the path in by half a unit keeps the
        // outline inside the frame.
        painter->drawRoundedRect(f.adjusted(0.5, 0.5, -0.5, -0.5), style.boxCornerRadius(),
                                 style.boxCornerRadius());
        QRectF textArea = f;
        if (!item->photo().isNull()) {
            // A square picture at the box's left, the text beside it.
            const double side = std::max(0.0, f.height() - 8);
            // In a box 60 high the picture is 52 square with 4 units around it, and the text area
            // starts 56 from the box's left.
            const QRectF picture(f.left() + 4, f.top() + 4, side, side);
            painter->drawImage(picture, item->photo());
            textArea.setLeft(picture.right());
        }
        const QStringList lines = item->textLines();
        // Must come before lines.first() below, which needs a line to exist.
        if (lines.isEmpty())
            return;
        QFont nameFont = style.font();
        nameFont.setBold(true);
        QFont detailFont = style.font();
        detailFont.setPointSizeF(style.font().pointSizeF() * 0.85);
        const double inset = 6;
        const double width = textArea.width() - 2 * inset;
        const FittedName name = fitName(lines.first(), nameFont, width, f.height() - inset,
                                        painter->device());
        const QFontMetricsF nameMetrics(name.font, painter->device());
        const QFontMetricsF detailMetrics(detailFont, painter->device());
        // Counted from the fitted result, since the name may take two lines in a smaller font.
        double total = nameMetrics.height() * name.lines.size();
        for (int i = 1; i < lines.size(); ++i)
            total += detailMetrics.height();
        // Centres the text block but starts at least 3 units below the top: in a box 60 high, a
        // block of 40 starts at 10 and one of 58 at 3.
        double y = f.top() + std::max(inset / 2, (f.height() - total) / 2);
        painter->setFont(name.font);
        painter->setPen(style.textColor());
        for (const QString &line : name.lines) {
            // Plain text only: drawText never reads markup.
            painter->drawText(QRectF(textArea.left() + inset, y, width, nameMetrics.height()),
                              Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                              nameMetrics.elidedText(line, Qt::ElideRight, width));
            y += nameMetrics.height();
        }
        painter->setFont(detailFont);
        painter->setPen(style.secondaryTextColor());
        for (int i = 1; i < lines.size(); ++i) {
            // Detail lines that would cross the bottom edge are dropped, along with those after
            // them.
            if (y + detailMetrics.height() > f.bottom() + 0.5)
                break;
            // Long texts are elided.
            const QString text = detailMetrics.elidedText(lines[i], Qt::ElideRight, width);
            painter->drawText(QRectF(textArea.left() + inset, y, width, detailMetrics.height()),
                              Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
            y += detailMetrics.height();
        }
        return;
    }
    case BaseChartCompositorObject::TextKind: {
        const auto *label = static_cast<const ChartCompositorTextObject *>(object);
        QFont font = style.font();
        font.setPointSizeF(style.font().pointSizeF() * label->fontScale());
        font.setBold(label->bold());
        const QFontMetricsF m(font, painter->device());
        painter->setFont(font);
        // Labels stand on the chart's background, which may be dark while boxes stay light.
        const QColor background = style.predominantBackgroundColor();
        // An invalid background counts as light and gets the style's own text colours.
        if (background.isValid() && background.lightnessF() < 0.5)
            painter->setPen(label->secondary() ? QColor(190, 190, 190) : QColor(240, 240, 240));
        else
            painter->setPen(label->secondary() ? style.secondaryTextColor() : style.textColor());
        const QString text = m.elidedText(label->text(), Qt::ElideRight, label->frame().width());
        painter->drawText(label->frame(), label->alignment() | Qt::TextSingleLine, text);
        return;
    }
    case BaseChartCompositorObject::EditorLineKind: {
        const auto *line = static_cast<const EditorLineGeneratorChartCompositorObject *>(object);
        const QColor color = line->color().isValid() ? line->color() : style.lineColor();
        painter->setPen(QPen(color, line->lineWidth(), Qt::SolidLine, Qt::RoundCap));
        // Drawn before the heads, because they replace the pen and brush.
        painter->drawLine(line->fromPoint(), line->toPoint());
        const auto head = [&](const QPointF &tip, const QPointF &from) {
            const QLineF axis(tip, from);
            // A line of no length has no direction to point a head in.
            if (axis.length() <= 0)
                return;
            const double length = line->arrowHeadLength();
            // The axis runs from the tip back along the line, so turning it 25 degrees each way
            // gives the two rear corners. A head length of 10 makes a head about 9.1 deep and 8.5
            // wide.
            QLineF side1 = QLineF::fromPolar(length, axis.angle() + 25).translated(tip);
            QLineF side2 = QLineF::fromPolar(length, axis.angle() - 25).translated(tip);
            painter->setBrush(color);
            painter->setPen(QPen(color, 1));
            painter->drawPolygon(QPolygonF({tip, side1.p2(), side2.p2()}));
        };
        if (line->arrowHeadAtEnd())
            head(line->toPoint(), line->fromPoint());
        if (line->arrowHeadAtStart())
            head(line->fromPoint(), line->toPoint());
        return;
    }
    case BaseChartCompositorObject::EditorTextKind: {
        const auto *text = static_cast<const EditorTextGeneratorChartCompositorObject *>(object);
        painter->setFont(text->font());
        painter->setPen(text->color().isValid() ? text->color() : style.textColor());
        // Plain text: drawText never reads markup.
        painter->drawText(text->frame().adjusted(4, 2, -4, -2),
                          text->horizontalAlignment() | Qt::AlignVCenter | Qt::TextWordWrap, text->text());
        return;
    }
    case BaseChartCompositorObject::EditorImageKind: {
        const auto *image = static_cast<const EditorImageGeneratorChartCompositorObject *>(object);
        // An inner save and restore confines the opacity to the picture; the border below is drawn
        // at the painter's own opacity.
        painter->save();
        // Multiplied rather than set, so a painter already at 0.5 draws a picture of 0.5 at 0.25.
        painter->setOpacity(painter->opacity() * image->opacity());
        if (!image->image().isNull())
            painter->drawImage(image->frame(), image->image());
        painter->restore();
        if (image->borderWidth() > 0) {
            painter->setPen(QPen(image->borderColor(), image->borderWidth(), Qt::SolidLine, Qt::SquareCap,
                                 Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            // Half the border's width, so its outer edge lies on the frame: a border of 4 is moved
            // in by 2.
            const double inset = image->borderWidth() / 2;
            painter->drawRect(image->frame().adjusted(inset, inset, -inset, -inset));
        }
        return;
    }
    case BaseChartCompositorObject::BackgroundKind: {
        const auto *background = static_cast<const BackgroundGeneratorChartCompositorObject *>(object);
        // Fill settings win over a plain colour, and the style's background colour is the last
        // resort.
        if (background->hasFillSettings())
            painter->fillRect(background->frame(), background->fillSettings().brushForRect(background->frame()));
        else
            painter->fillRect(background->frame(), background->color().isValid()
                                                       ? background->color()
                                                       : style.predominantBackgroundColor());
        return;
    }
    case BaseChartCompositorObject::LinkKind: {
        const auto *link = static_cast<const ChartCompositorLinkObject *>(object);
        const QRectF f = link->frame();
        // A link stands on the chart's background: on a dark one its outline and name are
        // drawn light, as the chart's labels are.
        const QColor background = style.predominantBackgroundColor();
        // The same threshold as for labels; the two need to change together for links and labels
        // to match.
        const bool dark = background.isValid() && background.lightnessF() < 0.5;
        QPen pen(dark ? QColor(200, 200, 200) : style.boxStrokeColor(), dark ? 1.5 : 1, Qt::DashLine);
        painter->setPen(pen);
        // lighter() scales the brightness, so pure black stays black and only the light outline
        // sets the link apart.
        painter->setBrush(dark ? background.lighter(160) : background);
        painter->drawRoundedRect(f.adjusted(0.5, 0.5, -0.5, -0.5), style.boxCornerRadius(),
                                 style.boxCornerRadius());
        QFont font = style.font();
        font.setPointSizeF(style.font().pointSizeF() * 0.85);
        font.setItalic(true);
        const QFontMetricsF m(font, painter->device());
        painter->setFont(font);
        painter->setPen(dark ? QColor(230, 230, 230) : style.secondaryTextColor());
        // The arrow is elided together with the label, and the 8 units taken off match the margins
        // of 4 on each side in the drawText() call.
        const QString text = m.elidedText(QStringLiteral("\u2192 ") + link->label(), Qt::ElideRight,
                                          f.width() - 8);
        painter->drawText(f.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
        return;
    }
    }
}
