// The stored form of a chart container. Containers arrive in databases that others shared, so
// reading trusts nothing: known kinds only, bounded size, depth and count, finite numbers,
// links and root that name existing boxes.

#include "ChartCompositorObjectsContainer.h"

#include "BackgroundGeneratorChartCompositorObject.h"
#include "ChartCompositorLinkObject.h"
#include "ChartCompositorPersonItemObject.h"
#include "ChartPersonEntryRepresentation.h"
#include "ChartCompositorShapeObject.h"
#include "ChartCompositorTextObject.h"
#include "EditorImageGeneratorChartCompositorObject.h"
#include "EditorLineGeneratorChartCompositorObject.h"
#include "EditorTextGeneratorChartCompositorObject.h"

#include "platform/L10n.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QBuffer>
#include <QImageReader>
#include <QPageSize>
#include <QSet>

#include <algorithm>

#include <cmath>

namespace {
// Stored under "format" and compared on reading before anything else in the map; with another
// value here, charts already stored are refused.
const QString FormatName = QStringLiteral("ArborloreChart");
// Largest magnitude that finite() accepts, for positions and sizes as well as for the other
// numbers checked with it.
constexpr double MaximumCoordinate = 1e8;

// These names are part of the stored form: readObject compares against the same strings, so a
// changed name makes existing charts unreadable, and a new kind needs a branch in both places.
const char *kindName(BaseChartCompositorObject::Kind kind)
{
    // Without a default branch, a compiler can warn when a new kind is not handled here.
    switch (kind) {
    case BaseChartCompositorObject::GroupKind: return "group";
    case BaseChartCompositorObject::ShapeKind: return "shape";
    case BaseChartCompositorObject::PersonItemKind: return "person";
    case BaseChartCompositorObject::LinkKind: return "link";
    case BaseChartCompositorObject::TextKind: return "text";
    case BaseChartCompositorObject::EditorLineKind: return "editorLine";
    case BaseChartCompositorObject::EditorTextKind: return "editorText";
    case BaseChartCompositorObject::EditorImageKind: return "editorImage";
    case BaseChartCompositorObject::BackgroundKind: return "background";
    }
    return "";
}

// An invalid colour is written as undefined, which colorFrom turns back into its fallback. Alpha
// is kept. The value goes through qint64 because opaque red, 0xffff0000, is 4294901760 and does
// not fit a signed 32-bit integer.
QCborValue colorValue(const QColor &c)
{
    return c.isValid() ? QCborValue(qint64(c.rgba())) : QCborValue();
}

// Anything but an integer, a missing key included, gives the fallback. Without one that is an
// invalid QColor, so "no colour" survives a round trip.
QColor colorFrom(const QCborValue &v, const QColor &fallback = {})
{
    return v.isInteger() ? QColor::fromRgba(QRgb(quint32(v.toInteger()))) : fallback;
}

// Writes the values common to all kinds, then those of the object's own kind, then its sub-objects
// by recursion. Values equal to the reader's default, such as an empty identifier or a z order of
// 0, are left out to keep large charts small. A key written here has to match the one readObject
// asks for.
QCborMap objectMap(const BaseChartCompositorObject *o)
{
    QCborMap m;
    m.insert(QStringLiteral("k"), QString::fromLatin1(kindName(o->kind())));
    if (!o->identifier().isEmpty())
        m.insert(QStringLiteral("id"), o->identifier());
    // Written for shapes and lines too: the reader takes their geometry from the points but still
    // demands four valid numbers here.
    const QRectF f = o->frame();
    m.insert(QStringLiteral("f"), QCborArray{f.x(), f.y(), f.width(), f.height()});
    if (o->zOrder() != 0)
        m.insert(QStringLiteral("z"), o->zOrder());
    m.insert(QStringLiteral("s"), o->selectableByClickingOnCanvas());
    // The static casts below depend on kind() naming the object's real class.
    switch (o->kind()) {
    case BaseChartCompositorObject::GroupKind: break;
    case BaseChartCompositorObject::ShapeKind: {
        auto *s = static_cast<const ChartCompositorShapeObject *>(o);
        m.insert(QStringLiteral("type"), int(s->shapeType()));
        // Points are flattened, so (1,2) and (3,4) become [1,2,3,4]; the reader refuses an odd
        // count.
        QCborArray points;
        for (const QPointF &p : s->points())
            points << p.x() << p.y();
        m.insert(QStringLiteral("pts"), points);
        m.insert(QStringLiteral("stroke"), colorValue(s->strokeColor()));
        m.insert(QStringLiteral("fill"), colorValue(s->fillColor()));
        m.insert(QStringLiteral("lw"), s->lineWidth());
        m.insert(QStringLiteral("r"), s->cornerRadius());
        break;
    }
    case BaseChartCompositorObject::PersonItemKind: {
        auto *p = static_cast<const ChartCompositorPersonItemObject *>(o);
        m.insert(QStringLiteral("u"), p->personUniqueID());
        m.insert(QStringLiteral("t"), QCborArray::fromStringList(p->baseTextLines()));
        // The shown identifiers go along with the entries; the reader looks for them only when
        // "entries" is a map.
        if (p->entryRepresentation()) {
            m.insert(QStringLiteral("entries"), p->entryRepresentation()->toCborMap());
            m.insert(QStringLiteral("shownc"), QCborArray::fromStringList(p->shownConclusionUniqueIDs()));
            m.insert(QStringLiteral("shownn"), QCborArray::fromStringList(p->shownNoteUniqueIDs()));
        }
        m.insert(QStringLiteral("g"), p->gender());
        m.insert(QStringLiteral("gen"), p->generation());
        // Encoded in memory as PNG, the format the reader names when it decodes the bytes.
        if (!p->photo().isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            p->photo().save(&buffer, "PNG");
            m.insert(QStringLiteral("photo"), png);
        }
        if (p->boxFillColor().isValid())
            m.insert(QStringLiteral("fillc"), colorValue(p->boxFillColor()));
        break;
    }
    case BaseChartCompositorObject::EditorLineKind: {
        auto *l = static_cast<const EditorLineGeneratorChartCompositorObject *>(o);
        m.insert(QStringLiteral("pts"), QCborArray{l->fromPoint().x(), l->fromPoint().y(), l->toPoint().x(),
                                                   l->toPoint().y()});
        m.insert(QStringLiteral("lw"), l->lineWidth());
        m.insert(QStringLiteral("color"), colorValue(l->color()));
        m.insert(QStringLiteral("a0"), l->arrowHeadAtStart());
        m.insert(QStringLiteral("a1"), l->arrowHeadAtEnd());
        break;
    }
    case BaseChartCompositorObject::EditorTextKind: {
        auto *t = static_cast<const EditorTextGeneratorChartCompositorObject *>(o);
        m.insert(QStringLiteral("text"), t->text());
        // Qt's own textual description of a font, parsed again by QFont::fromString.
        m.insert(QStringLiteral("font"), t->font().toString());
        m.insert(QStringLiteral("color"), colorValue(t->color()));
        m.insert(QStringLiteral("align"), t->horizontalAlignment());
        break;
    }
    case BaseChartCompositorObject::EditorImageKind: {
        auto *i = static_cast<const EditorImageGeneratorChartCompositorObject *>(o);
        m.insert(QStringLiteral("image"), i->imageData());
        m.insert(QStringLiteral("opacity"), i->opacity());
        m.insert(QStringLiteral("bw"), i->borderWidth());
        m.insert(QStringLiteral("bc"), colorValue(i->borderColor()));
        break;
    }
    case BaseChartCompositorObject::BackgroundKind: {
        auto *b = static_cast<const BackgroundGeneratorChartCompositorObject *>(o);
        m.insert(QStringLiteral("color"), colorValue(b->color()));
        // The key's presence tells the reader that there are fill settings, so a background with
        // just a colour must not write it.
        if (b->hasFillSettings())
            m.insert(QStringLiteral("fill"), QCborValue::fromVariant(b->fillSettings().toVariantMap()));
        m.insert(QStringLiteral("margin"), b->margin());
        break;
    }
    case BaseChartCompositorObject::TextKind: {
        auto *t = static_cast<const ChartCompositorTextObject *>(o);
        m.insert(QStringLiteral("text"), t->text());
        m.insert(QStringLiteral("align"), t->alignment());
        m.insert(QStringLiteral("scale"), t->fontScale());
        m.insert(QStringLiteral("b"), t->bold());
        m.insert(QStringLiteral("sec"), t->secondary());
        break;
    }
    case BaseChartCompositorObject::LinkKind: {
        auto *l = static_cast<const ChartCompositorLinkObject *>(o);
        // Must be the identifier of a person box in the same chart; deserializeFromData refuses
        // the chart otherwise.
        m.insert(QStringLiteral("target"), l->targetObjectIdentifier());
        m.insert(QStringLiteral("u"), l->personUniqueID());
        m.insert(QStringLiteral("label"), l->label());
        break;
    }
    }
    // Written in list order and added in the same order on reading. A leaf gets no "sub" key,
    // which the reader takes as no children.
    if (!o->subObjects().empty()) {
        QCborArray subs;
        for (const auto &sub : o->subObjects())
            subs << objectMap(sub.get());
        m.insert(QStringLiteral("sub"), subs);
    }
    return m;
}

// Rebuilds the object tree and gathers what can only be checked once the whole tree is there. The
// counters and sets cover one complete container, so each container needs a Reader of its own.
struct Reader
{
    // Counted over the whole tree, not per list, so many small groups cannot get round the limit.
    int objects = 0;
    // Identifiers a link may lead to: those of person boxes that have one.
    QSet<QString> personBoxes;
    // Not owned. The pointers are good while the tree holds the objects; after a failed read they
    // may dangle and must not be followed.
    QList<const ChartCompositorLinkObject *> links;
    // Reason of the first failure, empty while reading goes well.
    QString problem;

    // NaN and infinity fail as well as large values. Callers pass NAN as the default for required
    // numbers, so a missing or non-numeric entry fails the same test.
    bool finite(double v) { return std::isfinite(v) && std::abs(v) <= MaximumCoordinate; }

    // Keeps the first reason, which is the one nearest the cause. It returns false for the bool
    // methods; readObject writes "fail(...), nullptr" to record the reason and return null in one
    // statement.
    bool fail(const char *why)
    {
        if (problem.isEmpty())
            problem = QString::fromLatin1(why);
        return false;
    }

    // Reads the sub-objects of map into parent; depth bounds the recursion.
    bool readSubObjects(const QCborMap &map, BaseChartCompositorObject *parent, int depth)
    {
        const QCborValue subs = map.value(QStringLiteral("sub"));
        // The writer leaves the key out for a leaf. A container without "objects" likewise reads
        // as an empty chart.
        if (subs.isUndefined())
            return true;
        if (!subs.isArray())
            return fail("sub-objects are not a list");
        // The root's own list has depth 0, so objects may sit up to 200 levels below the root; one
        // at level 200 that has a "sub" key, even an empty list, is refused.
        if (depth >= ChartCompositorObjectsContainer::MaximumDepth)
            return fail("nested too deeply");
        for (const QCborValue &v : subs.toArray()) {
            // Counted before the object is built, so the first one over the limit costs no memory.
            if (++objects > ChartCompositorObjectsContainer::MaximumObjects)
                return fail("too many objects");
            if (!v.isMap())
                return fail("an object is not a map");
            std::unique_ptr<BaseChartCompositorObject> o = readObject(v.toMap());
            // readObject has already recorded the reason.
            if (!o)
                return false;
            // The parent takes ownership first; the children are then read into the object where
            // it stands in the tree. Any kind may have children, not just groups.
            BaseChartCompositorObject *added = parent->addSubObject(std::move(o));
            if (!readSubObjects(v.toMap(), added, depth + 1))
                return false;
        }
        return true;
    }

    // Builds one object without its children: first the values of its kind, then the common ones
    // at the end. Null means failure with the reason in problem, and the half-built object is
    // released on the way out. Toggles and most missing numbers take a default, while a bad
    // coordinate refuses the chart.
    std::unique_ptr<BaseChartCompositorObject> readObject(const QCborMap &m)
    {
        const QString kind = m.value(QStringLiteral("k")).toString();
        std::unique_ptr<BaseChartCompositorObject> o;
        if (kind == QLatin1String("group")) {
            o = std::make_unique<ChartCompositorGroupObject>();
        } else if (kind == QLatin1String("shape")) {
            const qint64 type = m.value(QStringLiteral("type")).toInteger(-1);
            // Tested before the cast, so no value outside the enum gets into a shape. A shape type
            // added beyond PolygonShape needs this bound moved.
            if (type < ChartCompositorShapeObject::PolylineShape || type > ChartCompositorShapeObject::PolygonShape)
                return fail("unknown shape"), nullptr;
            auto s = std::make_unique<ChartCompositorShapeObject>(ChartCompositorShapeObject::ShapeType(type));
            const double lw = m.value(QStringLiteral("lw")).toDouble(1);
            const double r = m.value(QStringLiteral("r")).toDouble(0);
            // A line width of 0 is accepted here, unlike for the editor's lines below.
            if (!finite(lw) || !finite(r) || lw < 0 || lw > 1000 || r < 0)
                return fail("bad shape values"), nullptr;
            s->setLineWidth(lw);
            s->setCornerRadius(r);
            s->setStrokeColor(colorFrom(m.value(QStringLiteral("stroke"))));
            s->setFillColor(colorFrom(m.value(QStringLiteral("fill"))));
            const QCborArray pts = m.value(QStringLiteral("pts")).toArray();
            // Checked before the loop, which reads at(i + 1) for each pair: [1,2,3] is refused,
            // and an empty list gives a shape without points.
            if (pts.size() % 2 != 0)
                return fail("bad points"), nullptr;
            QVector<QPointF> points;
            for (qsizetype i = 0; i < pts.size(); i += 2) {
                const double x = pts.at(i).toDouble(NAN), y = pts.at(i + 1).toDouble(NAN);
                if (!finite(x) || !finite(y))
                    return fail("bad points"), nullptr;
                points << QPointF(x, y);
            }
            s->setPoints(points);
            o = std::move(s);
        } else if (kind == QLatin1String("person")) {
            auto p = std::make_unique<ChartCompositorPersonItemObject>();
            p->setPersonUniqueID(m.value(QStringLiteral("u")).toString());
            QStringList lines;
            for (const QCborValue &line : m.value(QStringLiteral("t")).toArray()) {
                // One line that is not text refuses the chart, whereas the identifier lists below
                // just skip such entries.
                if (!line.isString())
                    return fail("bad text"), nullptr;
                lines << line.toString();
            }
            p->setTextLines(lines);
            if (m.value(QStringLiteral("entries")).isMap()) {
                p->setEntryRepresentation(
                    ChartPersonEntryRepresentation::fromCborMap(m.value(QStringLiteral("entries")).toMap()));
                const auto ids = [&m](const char *key) {
                    QStringList list;
                    for (const QCborValue &id : m.value(QString::fromLatin1(key)).toArray())
                        if (id.isString())
                            list << id.toString();
                    return list;
                };
                p->setShownConclusionUniqueIDs(ids("shownc"));
                p->setShownNoteUniqueIDs(ids("shownn"));
            }
            // Clamped as 64-bit before the cast to int: 4294967297 becomes 3, where casting first
            // would wrap it to 1. A missing value reads as 2.
            p->setGender(int(std::clamp<qint64>(m.value(QStringLiteral("g")).toInteger(2), 0, 3)));
            p->setGeneration(int(std::clamp<qint64>(m.value(QStringLiteral("gen")).toInteger(0), -1000, 1000)));
            if (m.contains(QStringLiteral("photo"))) {
                // A picture from a shared database: small, and decoded within a limit.
                const QByteArray png = m.value(QStringLiteral("photo")).toByteArray();
                // Checked before any decoding starts.
                if (png.size() > ChartCompositorObjectsContainer::MaximumPhotoBytes)
                    return fail("photo too large"), nullptr;
                // Left closed, since QImageReader opens the device itself.
                QBuffer buffer;
                buffer.setData(png);
                QImageReader reader(&buffer, "PNG");
                reader.setAllocationLimit(ChartCompositorObjectsContainer::MaximumPhotoAllocationMegabytes);
                // Asks for the dimensions before the pixels are decoded, so an oversized picture
                // is refused without allocating it. The largest one accepted, 1024 x 1024 at 4
                // bytes a pixel, takes 4 MB and fits the allocation limit of 8.
                const QSize size = reader.size();
                if (!size.isValid() || size.width() > 1024 || size.height() > 1024)
                    return fail("bad photo"), nullptr;
                // If decoding fails, read() returns a null image and the chart still loads;
                // objectMap then treats the box as having no photo.
                p->setPhoto(reader.read());
            }
            p->setBoxFillColor(colorFrom(m.value(QStringLiteral("fillc"))));
            o = std::move(p);
        } else if (kind == QLatin1String("editorLine")) {
            auto l = std::make_unique<EditorLineGeneratorChartCompositorObject>(nullptr, QString());
            const QCborArray pts = m.value(QStringLiteral("pts")).toArray();
            const double lw = m.value(QStringLiteral("lw")).toDouble(2);
            // Exactly two points, and a width above 0: unlike a shape, a line has no fill that
            // would show without its stroke.
            if (pts.size() != 4 || !finite(lw) || lw <= 0 || lw > EditorLineGeneratorChartCompositorObject::MaximumLineWidth)
                return fail("bad line"), nullptr;
            double v[4];
            // Stores and checks each number in one expression; a missing or non-numeric one
            // arrives as NAN and is refused.
            for (int i = 0; i < 4; ++i)
                if (!finite(v[i] = pts.at(i).toDouble(NAN)))
                    return fail("bad line"), nullptr;
            l->setLineWidth(lw);
            l->setArrowHeadAtStart(m.value(QStringLiteral("a0")).toBool());
            l->setArrowHeadAtEnd(m.value(QStringLiteral("a1")).toBool());
            l->setColor(colorFrom(m.value(QStringLiteral("color"))));
            l->setPoints(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
            o = std::move(l);
        } else if (kind == QLatin1String("editorText")) {
            auto t = std::make_unique<EditorTextGeneratorChartCompositorObject>(nullptr, QString());
            const QString text = m.value(QStringLiteral("text")).toString();
            if (text.size() > EditorTextGeneratorChartCompositorObject::MaximumTextLength)
                return fail("text too long"), nullptr;
            t->setText(text);
            QFont font;
            // Cut to 500 characters so that the parser never works on a huge string.
            if (!font.fromString(m.value(QStringLiteral("font")).toString().left(500)))
                return fail("bad font"), nullptr;
            t->setFont(font);
            // pointSizeF() is -1 for a font sized in pixels, which then gets 14 points.
            t->setFontSize(font.pointSizeF() > 0 ? font.pointSizeF() : 14);
            t->setColor(colorFrom(m.value(QStringLiteral("color"))));
            t->setHorizontalAlignment(int(m.value(QStringLiteral("align")).toInteger(Qt::AlignHCenter)));
            o = std::move(t);
        } else if (kind == QLatin1String("editorImage")) {
            auto i = std::make_unique<EditorImageGeneratorChartCompositorObject>(nullptr, QString());
            // A picture from a shared database: bounded and decoded within a limit.
            if (!i->setImageData(m.value(QStringLiteral("image")).toByteArray()))
                return fail("bad picture"), nullptr;
            const double opacity = m.value(QStringLiteral("opacity")).toDouble(1);
            const double bw = m.value(QStringLiteral("bw")).toDouble(0);
            if (!finite(opacity) || !finite(bw))
                return fail("bad picture values"), nullptr;
            i->setOpacity(opacity);
            i->setBorderWidth(bw);
            // A missing border colour becomes black; the other object colours stay invalid when
            // missing.
            i->setBorderColor(colorFrom(m.value(QStringLiteral("bc")), Qt::black));
            o = std::move(i);
        } else if (kind == QLatin1String("background")) {
            auto b = std::make_unique<BackgroundGeneratorChartCompositorObject>();
            b->setColor(colorFrom(m.value(QStringLiteral("color"))));
            const double margin = m.value(QStringLiteral("margin")).toDouble(40);
            if (!finite(margin))
                return fail("bad background"), nullptr;
            b->setMargin(margin);
            // A missing key leaves the background with its plain colour, mirroring
            // hasFillSettings() on the writing side.
            if (m.contains(QStringLiteral("fill")))
                b->setFillSettings(ChartFillSettings::fromVariantMap(m.value(QStringLiteral("fill")).toMap().toVariantMap()));
            o = std::move(b);
        } else if (kind == QLatin1String("link")) {
            auto l = std::make_unique<ChartCompositorLinkObject>();
            l->setTargetObjectIdentifier(m.value(QStringLiteral("target")).toString());
            l->setPersonUniqueID(m.value(QStringLiteral("u")).toString());
            l->setLabel(m.value(QStringLiteral("label")).toString());
            // Remembered for the check after the whole tree is read, since the target box may come
            // later. Moving the unique_ptr does not move the object, so the pointer stays good
            // once the tree owns it.
            links << l.get();
            o = std::move(l);
        } else if (kind == QLatin1String("text")) {
            auto t = std::make_unique<ChartCompositorTextObject>(m.value(QStringLiteral("text")).toString());
            const double scale = m.value(QStringLiteral("scale")).toDouble(1);
            // The scale must be above 0 and at most 100; a missing one reads as 1.
            if (!finite(scale) || scale <= 0 || scale > 100)
                return fail("bad text size"), nullptr;
            t->setFontScale(scale);
            // Only the low 16 bits are kept, so 0x10084 becomes 0x0084 and the cast to int cannot
            // overflow.
            t->setAlignment(int(m.value(QStringLiteral("align")).toInteger(0x84) & 0xffff));
            t->setBold(m.value(QStringLiteral("b")).toBool());
            t->setSecondary(m.value(QStringLiteral("sec")).toBool());
            o = std::move(t);
        } else {
            // An unknown kind refuses the whole chart rather than being skipped, so a reader
            // without a branch for a new kind cannot open charts that use it.
            return fail("unknown object kind"), nullptr;
        }
        o->setIdentifier(m.value(QStringLiteral("id")).toString());
        const QCborArray f = m.value(QStringLiteral("f")).toArray();
        // Required for every kind, although two of them do not use it.
        if (f.size() != 4)
            return fail("bad frame"), nullptr;
        const QRectF frame(f.at(0).toDouble(NAN), f.at(1).toDouble(NAN), f.at(2).toDouble(NAN),
                           f.at(3).toDouble(NAN));
        // An empty frame is accepted, a negative width or height is not.
        if (!finite(frame.x()) || !finite(frame.y()) || !finite(frame.width()) || !finite(frame.height())
            || frame.width() < 0 || frame.height() < 0)
            return fail("bad frame"), nullptr;
        // Shapes and lines have their frames from their points.
        if (o->kind() != BaseChartCompositorObject::ShapeKind &&
            o->kind() != BaseChartCompositorObject::EditorLineKind)
            o->setFrame(frame);
        const double z = m.value(QStringLiteral("z")).toDouble(0);
        if (!finite(z))
            return fail("bad z order"), nullptr;
        o->setZOrder(z);
        // A missing key means selectable.
        o->setSelectableByClickingOnCanvas(m.value(QStringLiteral("s")).toBool(true));
        // Boxes without an identifier cannot be a link's target, so they are not listed.
        if (o->kind() == BaseChartCompositorObject::PersonItemKind && !o->identifier().isEmpty())
            personBoxes.insert(o->identifier());
        return o;
    }
};
} // namespace

// Writes a map with the format name, version, title, root identifier, style and object tree, plus
// the pages when there are any. The root group itself is not written, only its children, because a
// new container already has a root to read them into. Undo steps and delegates are not part of the
// stored form.
QByteArray ChartCompositorObjectsContainer::serialize() const
{
    QCborMap top;
    top.insert(QStringLiteral("format"), FormatName);
    top.insert(QStringLiteral("version"), SerializedFormatVersion);
    top.insert(QStringLiteral("title"), m_title);
    top.insert(QStringLiteral("root"), m_rootObjectIdentifier);
    // Only a chart laid onto pages carries its print info.
    if (m_printInfo->isPaginated()) {
        using P = ChartCompositorObjectsContainerPrintInfo;
        QCborMap pages;
        // The stored values go out as they are, without the bounds the getters apply; the reader
        // and the getters bound them. PaginatedKey is not among them, as the presence of
        // "printInfo" says it.
        for (const QString &key : {P::PageSizeKey, P::LandscapeKey, P::PageMarginKey, P::UserPagesAcrossKey,
                                   P::UserPagesDownKey, P::ScaleKey})
            pages.insert(key, QCborValue::fromVariant(m_printInfo->value(key)));
        top.insert(QStringLiteral("printInfo"), pages);
    }
    QCborMap style;
    style.insert(QStringLiteral("background"), colorValue(m_style.predominantBackgroundColor()));
    // Genders 0 to 2 have a style of their own. The reader uses the same bound and the same
    // numbered keys, fill0 to fill2, so both loops change together.
    for (int g = 0; g < 3; ++g) {
        style.insert(QStringLiteral("fill%1").arg(g), colorValue(m_style.boxFillColorForGender(g)));
        style.insert(QStringLiteral("fillSettings%1").arg(g),
                     QCborValue::fromVariant(m_style.boxFillSettingsForGender(g).toVariantMap()));
    }
    style.insert(QStringLiteral("boxStroke"), colorValue(m_style.boxStrokeColor()));
    style.insert(QStringLiteral("line"), colorValue(m_style.lineColor()));
    style.insert(QStringLiteral("text"), colorValue(m_style.textColor()));
    style.insert(QStringLiteral("secondaryText"), colorValue(m_style.secondaryTextColor()));
    // Only a family that was chosen: the default one differs between machines.
    if (m_style.font().resolveMask() & QFont::FamilyResolved)
        style.insert(QStringLiteral("fontFamily"), m_style.font().family());
    style.insert(QStringLiteral("fontSize"), m_style.font().pointSizeF());
    style.insert(QStringLiteral("cornerRadius"), m_style.boxCornerRadius());
    top.insert(QStringLiteral("style"), style);
    QCborArray objects;
    // A container without a root is written with an empty object list.
    if (m_root)
        for (const auto &o : m_root->subObjects())
            objects << objectMap(o.get());
    top.insert(QStringLiteral("objects"), objects);
    return QCborValue(top).toCbor();
}

// Checks from cheap to costly: size, CBOR syntax, format name, version, then settings, object tree
// and finally the references between objects. The result is never null. On failure the partly
// filled container is dropped and a fresh empty one returned, so a caller must look at the error
// to tell a failed read from an empty chart.
std::unique_ptr<ChartCompositorObjectsContainer>
ChartCompositorObjectsContainer::deserializeFromData(const QByteArray &data, Error *error)
{
    auto container = std::make_unique<ChartCompositorObjectsContainer>();
    // Fills the error if the caller passed one; on success the error is left untouched.
    auto fail = [&](int code, const QString &detail) {
        if (error)
            *error = Error(ErrorDomain, code,
                           L10n::core(QStringLiteral("_ChartContainer_UnreadableError"),
                                      QStringLiteral("CoreCharts")),
                           {{QStringLiteral("detail"), detail}});
        return std::make_unique<ChartCompositorObjectsContainer>();
    };
    // Comes before parsing, because the parsed values take memory in proportion to the data.
    if (data.size() > MaximumSerializedSize)
        return fail(TooLargeErrorCode, QStringLiteral("too large"));
    QCborParserError parseError;
    // The parser limits nesting itself; our own depth limit is far below its limit.
    const QCborValue top = QCborValue::fromCbor(data, &parseError);
    if (parseError.error != QCborError::NoError || !top.isMap())
        return fail(MalformedDataErrorCode, parseError.errorString());
    const QCborMap map = top.toMap();
    // Tested before the version, so that foreign data is reported as malformed and not as an
    // unsupported chart version.
    if (map.value(QStringLiteral("format")).toString() != FormatName)
        return fail(MalformedDataErrorCode, QStringLiteral("not a chart"));
    // Must match exactly: older and newer versions are both refused, and a missing or non-numeric
    // version reads as -1.
    if (map.value(QStringLiteral("version")).toInteger(-1) != SerializedFormatVersion)
        return fail(UnsupportedVersionErrorCode, QStringLiteral("unknown version"));
    container->setTitle(map.value(QStringLiteral("title")).toString());
    container->setRootObjectIdentifier(map.value(QStringLiteral("root")).toString());
    // The writer adds this map only for a paginated chart, so without it the print info keeps its
    // defaults and stays unpaginated.
    if (map.contains(QStringLiteral("printInfo"))) {
        using P = ChartCompositorObjectsContainerPrintInfo;
        const QCborMap pages = map.value(QStringLiteral("printInfo")).toMap();
        P *info = container->printInfo();
        // The id is not checked here; pageLayoutWithSettings falls back to A4 for one out of
        // range.
        info->setValue(P::PageSizeKey, int(pages.value(P::PageSizeKey).toInteger(int(QPageSize::A4))));
        info->setValue(P::LandscapeKey, pages.value(P::LandscapeKey).toBool());
        info->setValue(P::PageMarginKey, std::clamp(pages.value(P::PageMarginKey).toDouble(36), 0.0, 144.0));
        // setUserPages does the bounding: 80 becomes 50 and 0 becomes 1.
        info->setUserPages(int(pages.value(P::UserPagesAcrossKey).toInteger(1)),
                           int(pages.value(P::UserPagesDownKey).toInteger(1)));
        const double scale = pages.value(P::ScaleKey).toDouble(1);
        // A scale out of range is replaced by 1, not moved to the nearest limit: 5000 gives 1, not
        // 1000. NaN fails both comparisons and gives 1 too.
        info->setValue(P::ScaleKey, scale > 0.0001 && scale < 1000 ? scale : 1.0);
        info->setValue(P::PaginatedKey, true);
    }
    const QCborMap s = map.value(QStringLiteral("style")).toMap();
    // Starts from the default style, and each stored value replaces a default only if it is
    // usable. A missing or damaged style therefore never refuses the chart, unlike a damaged
    // object.
    ChartCompositorStyle style;
    style.setPredominantBackgroundColor(colorFrom(s.value(QStringLiteral("background")), style.predominantBackgroundColor()));
    for (int g = 0; g < 3; ++g) {
        style.setBoxFillColorForGender(g, colorFrom(s.value(QStringLiteral("fill%1").arg(g)), style.boxFillColorForGender(g)));
        // The fill itself where the container has one (checked as any stored fill is).
        const QCborValue fill = s.value(QStringLiteral("fillSettings%1").arg(g));
        if (fill.isMap())
            style.setBoxFillSettingsForGender(g, ChartFillSettings::fromVariantMap(fill.toMap().toVariantMap()));
    }
    style.setBoxStrokeColor(colorFrom(s.value(QStringLiteral("boxStroke")), style.boxStrokeColor()));
    style.setLineColor(colorFrom(s.value(QStringLiteral("line")), style.lineColor()));
    style.setTextColor(colorFrom(s.value(QStringLiteral("text")), style.textColor()));
    style.setSecondaryTextColor(colorFrom(s.value(QStringLiteral("secondaryText")), style.secondaryTextColor()));
    // Built on the default font, so a chart without a stored family is shown in this machine's
    // default one.
    QFont font = style.font();
    const QString family = s.value(QStringLiteral("fontFamily")).toString();
    if (!family.isEmpty())
        font.setFamily(family);
    const double size = s.value(QStringLiteral("fontSize")).toDouble(0);
    // A size outside 4 to 72 points keeps the default size. That covers the -1 which the writer
    // stores for a font sized in pixels.
    if (size >= 4 && size <= 72)
        font.setPointSizeF(size);
    style.setFont(font);
    // The -1 for a missing radius fails the test below and keeps the default, while a stored 0 is
    // valid and gives square corners.
    const double radius = s.value(QStringLiteral("cornerRadius")).toDouble(-1);
    if (radius >= 0 && radius <= 100)
        style.setBoxCornerRadius(radius);
    container->setChartCompositorStyle(style);

    Reader reader;
    QCborMap rootMap;
    // Dresses the top-level list as the children of one map, so the recursive reader handles the
    // first level like the others, with the same depth and count limits.
    rootMap.insert(QStringLiteral("sub"), map.value(QStringLiteral("objects")));
    // The error code is picked by comparing the reason's text, so the wording in readSubObjects
    // and here must stay the same. A photo or text over its own limit counts as malformed data.
    if (!reader.readSubObjects(rootMap, container->rootNode(), 0))
        return fail(reader.problem == QLatin1String("too many objects") ? TooLargeErrorCode
                                                                        : MalformedDataErrorCode,
                    reader.problem);
    // Possible only now, as a link may stand before its box in the file. A link with an empty
    // target is refused too, because personBoxes holds no empty identifier.
    for (const ChartCompositorLinkObject *link : std::as_const(reader.links))
        if (!reader.personBoxes.contains(link->targetObjectIdentifier()))
            return fail(MalformedDataErrorCode, QStringLiteral("a link leads nowhere"));
    // An empty root identifier is fine: findObjectToUseAsRoot then picks a box. One that is set
    // must exist in the tree, but unlike a link's target it may name an object of any kind.
    if (!container->m_rootObjectIdentifier.isEmpty()
        && !container->m_root->findSubObjectWithIdentifier(container->m_rootObjectIdentifier))
        return fail(MalformedDataErrorCode, QStringLiteral("the root is missing"));
    return container;
}
