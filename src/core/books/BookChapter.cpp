/*
 * Gives a chapter its titles and its empty-chapter warning, restricts its children to sections,
 * and stores its kind along with the base properties.
 */
#include "BookChapter.h"

#include "core/books/BookBaseSection.h"

#include <QCborMap>

BookChapter::BookChapter(ChapterKind kind, QObject *parent)
    : BookBaseItem(parent)
    , m_kind(kind)
{
}

QString BookChapter::bookContentsListIconName() const
{
    return QStringLiteral("BookChapterMaskIcon");
}

QString BookChapter::defaultTitle() const
{
    switch (m_kind) {
    case PrefaceChapter: return booksText(QStringLiteral("_BookChapter_PrefaceTitle"));
    case AppendixChapter: return booksText(QStringLiteral("_BookChapter_AppendixTitle"));
    case ContentChapter: break;
    }
    // Content chapters leave the switch by break and get their title here.
    return booksText(QStringLiteral("_BookChapter_ContentTitle"));
}

QList<QVariantMap> BookChapter::warnings() const
{
    return children().isEmpty() ? warning(NoChapterContentWarningKey) : QList<QVariantMap>();
}

bool BookChapter::acceptsChild(const BookBaseItem *item) const
{
    // Subclasses of BookBaseSection pass as well, and a null item gives false.
    return qobject_cast<const BookBaseSection *>(item) != nullptr;
}

bool BookChapter::isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const
{
    return BookBaseItem::isValidDropTargetForItems(items, childIndex);
}

void BookChapter::writeProperties(QCborMap &map) const
{
    BookBaseItem::writeProperties(map);
    // A content chapter writes no kind, and readProperties() takes a missing key as a content
    // chapter, so the two must change together.
    if (m_kind != ContentChapter)
        map.insert(QStringLiteral("chapterKind"), int(m_kind));
}

bool BookChapter::readProperties(const QCborMap &map, QString *error)
{
    if (!BookBaseItem::readProperties(map, error))
        return false;
    const QCborValue kind = map.value(QStringLiteral("chapterKind"));
    if (kind.isUndefined()) {
        m_kind = ContentChapter;
        return true;
    }
    // The range test relies on ContentChapter being the lowest value and AppendixChapter the
    // highest: 2 is read as an appendix, while 3, -1 or a text fails and leaves m_kind as it was.
    if (!kind.isInteger() || kind.toInteger() < ContentChapter || kind.toInteger() > AppendixChapter) {
        *error = QStringLiteral("\"chapterKind\" is no chapter kind");
        return false;
    }
    m_kind = ChapterKind(kind.toInteger());
    return true;
}
