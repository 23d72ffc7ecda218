/*
 * Keeps nib builders by name in one hash; a pointer from nibNamed is good only until the hash next
 * changes.
 */
#include "panes/NibCache.h"

#include <QHash>

namespace {
QHash<QString, NibCache::Builder> &nibs()
{
    // Created on first use, so registrations during static initialization find it ready.
    static QHash<QString, NibCache::Builder> cache;
    return cache;
}
} // namespace

void NibCache::registerNib(const QString &name, Builder builder)
{
    if (!name.isEmpty() && builder)
        nibs().insert(name, std::move(builder));
}

const NibCache::Builder *NibCache::nibNamed(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const auto it = nibs().constFind(name);
    return it == nibs().constEnd() ? nullptr : &*it;
}

QStringList NibCache::registeredNibNames()
{
    return nibs().keys();
}
