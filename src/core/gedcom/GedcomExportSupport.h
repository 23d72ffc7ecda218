#pragma once

#include "core/gedcom/GedcomNode.h"
#include "core/model/BaseObject.h"

#include <QHash>
#include <QString>

// The small helpers every part of the exporter writes its lines with.
namespace GedcomExportSupport {

// The record's xref, given out in the order records are first referred to ("S1", "S2", ...);
// order keeps the records so that they are written in that order.
inline QString xrefInOrder(BaseObject *object, const QString &prefix,
                           QHash<const BaseObject *, QString> &xrefs, ObjectList &order)
{
    auto it = xrefs.constFind(object);
    if (it != xrefs.constEnd())
        return *it;
    const QString xref = prefix + QString::number(order.size() + 1);
    xrefs.insert(object, xref);
    order.push_back(object);
    return xref;
}

inline GedcomNode &add(GedcomNode &parent, const QString &tag, const QString &value = QString(),
                       bool pointer = false)
{
    GedcomNode n;
    n.tag = tag;
    n.value = value;
    n.valueIsPointer = pointer;
    parent.children.push_back(std::move(n));
    return parent.children.back();
}

inline void addIfSet(GedcomNode &parent, const QString &tag, const QString &value)
{
    if (!value.trimmed().isEmpty())
        add(parent, tag, value);
}

// The keys are string literals: each is made into a QString once.
inline const QString &keyString(const char *key)
{
    thread_local QHash<const char *, QString> keys;
    auto it = keys.constFind(key);
    if (it == keys.constEnd())
        it = keys.insert(key, QString::fromLatin1(key));
    return *it;
}

inline QString str(const BaseObject *o, const char *key)
{
    return o->value(keyString(key)).toString();
}

} // namespace GedcomExportSupport
