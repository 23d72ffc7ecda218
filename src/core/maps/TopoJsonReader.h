#pragma once

#include <QByteArray>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

// One shape of a TopoJSON object: a country or the land, its rings in degrees (x longitude,
// y latitude), each closed (first point repeated at the end). Outer rings and holes are kept
// together: drawn with the odd-even rule, holes stay open.
struct MapFeature
{
    QString identifier; // the geometry's "id" (ISO numeric for countries), may be empty
    QString name;       // its "name" property, may be empty
    QList<QPolygonF> rings;
    QRectF bounds; // in degrees
};

// Reads quantised or plain TopoJSON (delta-coded arcs, optional transform) into features.
// The input is checked throughout: a wrong type, an arc index out of range or a file beyond
// the size limits gives no features and an error text, never a crash.
class TopoJsonReader
{
public:
    static QList<MapFeature> read(const QByteArray &json, const QString &objectName, QString *error = nullptr);
    // Reads a file (resource paths included).
    static QList<MapFeature> readFile(const QString &path, const QString &objectName, QString *error = nullptr);

    static constexpr qsizetype MaximumBytes = 64 * 1024 * 1024;
    static constexpr qsizetype MaximumPoints = 8 * 1000 * 1000;
};
