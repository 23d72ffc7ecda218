/*
 * Describes a source by its cached title, kept with whitespace collapsed, or by the raw title when
 * none is cached.
 */
#include "Source.h"

QString Source::objectDescription() const
{
    const QString cached = value(QStringLiteral("cached_title")).toString();
    return cached.isEmpty() ? title() : cached;
}

void Source::didChangeValueForKey(const QString &key)
{
    if (key == QLatin1String("title"))
        setValue(QStringLiteral("cached_title"), title().simplified());
}
