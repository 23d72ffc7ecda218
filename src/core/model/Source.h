/*
 * Reads and writes the fields of a source by key through BaseObject, adding no members of its own.
 * The didChangeValueForKey override refreshes the cached title that objectDescription prefers.
 */
#pragma once

#include "core/model/BaseObject.h"

class Source : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &t) { setValue(QStringLiteral("title"), t); }
    const ObjectList &sourceContainerRelations() const
    {
        return toMany(QStringLiteral("sourceContainerRelations"));
    }
    QString objectDescription() const override;
    QString objectIcon() const override { return QStringLiteral("SourceIcon"); }
    void didChangeValueForKey(const QString &key) override;
};
