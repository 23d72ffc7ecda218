/*
 * Reads typed fields from a CBOR map into out parameters and answers whether that worked. A
 * missing key succeeds with an empty value; a value of the wrong type goes through fail(), which
 * writes the message and returns false for the reader to pass on.
 */
#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <QStringList>

// Reading the fields of a stored book: a missing field is its empty value; a field of another
// type is an error that names it.
namespace BookStoredFields {

// The error pointer must not be null, as the message is written without a check.
inline bool fail(QString *error, const QString &key, const char *what)
{
    *error = QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(what));
    return false;
}

inline bool readString(const QCborMap &map, const QString &key, QString *out, QString *error)
{
    const QCborValue value = map.value(key);
    // A stored null is not undefined, so it counts as a wrong type.
    if (value.isUndefined()) {
        out->clear();
        return true;
    }
    if (!value.isString())
        return fail(error, key, "a text");
    *out = value.toString();
    return true;
}

inline bool readStringList(const QCborMap &map, const QString &key, QStringList *out, QString *error)
{
    out->clear();
    const QCborValue value = map.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return fail(error, key, "a list of texts");
    // A wrong element ends the reading; the texts before it are already in the list.
    for (const QCborValue &element : value.toArray()) {
        if (!element.isString())
            return fail(error, key, "a list of texts");
        out->append(element.toString());
    }
    return true;
}

inline bool readMap(const QCborMap &map, const QString &key, QCborMap *out, QString *error)
{
    const QCborValue value = map.value(key);
    *out = QCborMap();
    if (value.isUndefined())
        return true;
    if (!value.isMap())
        return fail(error, key, "a map");
    *out = value.toMap();
    return true;
}

} // namespace BookStoredFields
