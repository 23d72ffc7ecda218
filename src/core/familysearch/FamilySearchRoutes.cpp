/*
 * Fills an identifier into a route template and reads one back out of a request path; both
 * directions find the route's placeholder with the same search. Neither applies the plain
 * identifier check, which callers make for themselves.
 */
#include "FamilySearchRoutes.h"

#include <QUrl>

namespace FamilySearchRoutes {

namespace {

qsizetype placeholderIndex(const QString &route, qsizetype *length)
{
    // The braces are part of the search, so "{id}" is not found inside "{pid}".
    for (const QLatin1String placeholder : {QLatin1String("{pid}"), QLatin1String("{aid}"), QLatin1String("{cid}"),
                                            QLatin1String("{sdid}"), QLatin1String("{id}")}) {
        const qsizetype index = route.indexOf(placeholder);
        if (index >= 0) {
            *length = placeholder.size();
            return index;
        }
    }
    *length = 0;
    return -1;
}

} // namespace

bool isPlainIdentifier(const QString &text)
{
    if (text.isEmpty() || text.size() > 64)
        return false;
    for (const QChar c : text)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
              || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
              || c == QLatin1Char('.')))
            return false;
    return true;
}

QString path(const QString &route, const QString &identifier)
{
    qsizetype length = 0;
    const qsizetype index = placeholderIndex(route, &length);
    if (index < 0)
        return route;
    QString result = route;
    // Encoding turns a slash into "%2F", which keeps the identifier within one path segment.
    return result.replace(index, length, QString::fromLatin1(QUrl::toPercentEncoding(identifier)));
}

QString identifierInPath(const QString &route, const QString &path)
{
    qsizetype length = 0;
    const qsizetype index = placeholderIndex(route, &length);
    if (index < 0)
        return {};
    const QString head = route.left(index);
    const QString tail = route.mid(index + length);
    // The length test requires at least one character between head and tail.
    if (!path.startsWith(head) || !path.endsWith(tail) || path.size() <= head.size() + tail.size())
        return {};
    const QString identifier = path.mid(head.size(), path.size() - head.size() - tail.size());
    // A slash means a longer route: "/platform/tree/persons/P1/notes" fits the head of Person, but
    // the rest, "P1/notes", is refused.
    if (identifier.contains(QLatin1Char('/')))
        return {};
    return QUrl::fromPercentEncoding(identifier.toLatin1());
}

} // namespace FamilySearchRoutes
