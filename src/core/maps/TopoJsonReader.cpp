/*
 * Turns TopoJSON text into map features in stages: read checks the document and takes over the
 * transform, Decoder turns the arcs into points, and readGeometry walks the named object and joins
 * arcs into rings. The arcs are decoded before any geometry is looked at, because rings refer to
 * them by index. The helpers report bad input by throwing Failure, which read turns into an empty
 * list and an error text, so features gathered up to then are dropped too. readFile puts opening
 * and a size check in front of read.
 */
#include "core/maps/TopoJsonReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Carries the error text from inside the decoding up to the catch in read.
struct Failure
{
    QString message;
};

// The transform and the decoded arcs of one reading. The transform must be set before decodeArcs
// runs, since points are stored already scaled; without one the scale fields are not used at all.
struct Decoder
{
    double scaleX = 1, scaleY = 1, translateX = 0, translateY = 0;
    bool quantised = false;
    QList<QPolygonF> arcs;

    void decodeArcs(const QJsonArray &source)
    {
        qsizetype total = 0;
        arcs.reserve(source.size());
        for (const QJsonValue &arcValue : source) {
            if (!arcValue.isArray())
                throw Failure{QStringLiteral("an arc is not an array")};
            const QJsonArray arc = arcValue.toArray();
            // Counted over all arcs and checked before room for this arc is reserved, so an
            // oversized input stops early.
            total += arc.size();
            if (total > TopoJsonReader::MaximumPoints)
                throw Failure{QStringLiteral("too many points")};
            QPolygonF points;
            points.reserve(arc.size());
            // The running sum starts at zero for each arc. With scale 0.5 and translate -180, the
            // x deltas 10 and 4 add up to 10 and 14, which become -175 and -173.
            double x = 0, y = 0;
            for (const QJsonValue &positionValue : arc) {
                const QJsonArray position = positionValue.toArray();
                if (position.size() < 2 || !position.at(0).isDouble() || !position.at(1).isDouble())
                    throw Failure{QStringLiteral("a position is not a pair of numbers")};
                if (quantised) {
                    x += position.at(0).toDouble();
                    y += position.at(1).toDouble();
                    points.append(QPointF(x * scaleX + translateX, y * scaleY + translateY));
                } else {
                    points.append(QPointF(position.at(0).toDouble(), position.at(1).toDouble()));
                }
            }
            arcs.append(points);
        }
    }

    // A ring: its arcs joined, each arc's first point dropped after the first arc.
    QPolygonF ring(const QJsonArray &arcIndices) const
    {
        QPolygonF result;
        for (const QJsonValue &indexValue : arcIndices) {
            if (!indexValue.isDouble())
                throw Failure{QStringLiteral("an arc reference is not a number")};
            const double raw = indexValue.toDouble();
            // This rough test on the double comes before the cast, because converting a number too
            // large for the integer type is undefined. The exact test follows: with 5 arcs, 6
            // passes here and is refused below.
            if (raw != std::floor(raw) || std::abs(raw) > double(arcs.size()) + 1)
                throw Failure{QStringLiteral("an arc reference is out of range")};
            const qsizetype index = qsizetype(raw);
            const bool reversed = index < 0;
            // A negative reference means the arc is walked backwards, and ~ gives its index: -1 is
            // arc 0, -3 is arc 2.
            const qsizetype arcIndex = reversed ? ~index : index;
            if (arcIndex < 0 || arcIndex >= arcs.size())
                throw Failure{QStringLiteral("an arc reference is out of range")};
            // A copy, because the same arc may be used again by a neighbouring shape in the other
            // direction.
            QPolygonF arc = arcs.at(arcIndex);
            if (reversed)
                std::reverse(arc.begin(), arc.end());
            if (!result.isEmpty() && !arc.isEmpty())
                arc.removeFirst();
            result += arc;
        }
        // Three open points become a closed ring of four; shorter results stay as they are and are
        // dropped by addPolygon.
        if (result.size() >= 3 && result.first() != result.last())
            result.append(result.first());
        return result;
    }

    void addPolygon(const QJsonArray &rings, MapFeature &feature) const
    {
        for (const QJsonValue &ringValue : rings) {
            if (!ringValue.isArray())
                throw Failure{QStringLiteral("a ring is not an array")};
            QPolygonF points = ring(ringValue.toArray());
            // A closed ring needs three corners and the repeated first point; a smaller one is
            // left out without an error.
            if (points.size() >= 4)
                feature.rings.append(points);
        }
    }
};

void readGeometry(const Decoder &decoder, const QJsonObject &geometry, QList<MapFeature> &features, int depth = 0)
{
    const QString type = geometry.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("GeometryCollection")) {
        // The named object is at depth 0, so collections at depths 0 to 8 are read and one at
        // depth 9 fails, which bounds the recursion.
        if (depth > 8)
            throw Failure{QStringLiteral("collections nested too deeply")};
        for (const QJsonValue &child : geometry.value(QStringLiteral("geometries")).toArray())
            readGeometry(decoder, child.toObject(), features, depth + 1);
        return;
    }
    MapFeature feature;
    const QJsonValue id = geometry.value(QStringLiteral("id"));
    // A numeric id is written without padding: the number 4 gives "4", while the string "004"
    // stays as it is.
    feature.identifier = id.isDouble() ? QString::number(id.toInt()) : id.toString();
    feature.name = geometry.value(QStringLiteral("properties")).toObject().value(QStringLiteral("name")).toString();
    const QJsonArray arcs = geometry.value(QStringLiteral("arcs")).toArray();
    if (type == QLatin1String("Polygon")) {
        decoder.addPolygon(arcs, feature);
    } else if (type == QLatin1String("MultiPolygon")) {
        // All polygons go into one feature, so a country with islands is one shape with one
        // bounding rectangle.
        for (const QJsonValue &polygon : arcs) {
            if (!polygon.isArray())
                throw Failure{QStringLiteral("a polygon is not an array")};
            decoder.addPolygon(polygon.toArray(), feature);
        }
    } else {
        return; // points and lines have no place on the basemap
    }
    if (feature.rings.isEmpty())
        return;
    QRectF bounds;
    for (const QPolygonF &ring : std::as_const(feature.rings))
        bounds = bounds.isNull() ? ring.boundingRect() : bounds.united(ring.boundingRect());
    feature.bounds = bounds;
    features.append(feature);
}

} // namespace

QList<MapFeature> TopoJsonReader::read(const QByteArray &json, const QString &objectName, QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return QList<MapFeature>();
    };
    if (json.size() > MaximumBytes)
        return fail(QStringLiteral("the file is too large"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return fail(parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                 : QStringLiteral("not a JSON object"));
    const QJsonObject topology = document.object();
    if (topology.value(QStringLiteral("type")).toString() != QLatin1String("Topology"))
        return fail(QStringLiteral("not a topology"));
    // A missing or mistyped level comes out as an empty object, so the single test below covers
    // each of them.
    const QJsonObject object = topology.value(QStringLiteral("objects")).toObject().value(objectName).toObject();
    if (object.isEmpty())
        return fail(QStringLiteral("no object \"%1\"").arg(objectName));
    try {
        Decoder decoder;
        const QJsonObject transform = topology.value(QStringLiteral("transform")).toObject();
        if (!transform.isEmpty()) {
            const QJsonArray scale = transform.value(QStringLiteral("scale")).toArray();
            const QJsonArray translate = transform.value(QStringLiteral("translate")).toArray();
            if (scale.size() != 2 || translate.size() != 2)
                throw Failure{QStringLiteral("a malformed transform")};
            decoder.quantised = true;
            decoder.scaleX = scale.at(0).toDouble();
            decoder.scaleY = scale.at(1).toDouble();
            decoder.translateX = translate.at(0).toDouble();
            decoder.translateY = translate.at(1).toDouble();
        }
        decoder.decodeArcs(topology.value(QStringLiteral("arcs")).toArray());
        QList<MapFeature> features;
        readGeometry(decoder, object, features);
        // An object without polygons gives an empty list too; the cleared text tells that apart
        // from a failure.
        if (error)
            error->clear();
        return features;
    } catch (const Failure &failure) {
        return fail(failure.message);
    }
}

QList<MapFeature> TopoJsonReader::readFile(const QString &path, const QString &objectName, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    // Checked before readAll so that a huge file is not loaded; read repeats the test for callers
    // that bring their own bytes.
    if (file.size() > MaximumBytes) {
        if (error)
            *error = QStringLiteral("the file is too large");
        return {};
    }
    return read(file.readAll(), objectName, error);
}
