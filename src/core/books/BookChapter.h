/*
 * Declares the chapter item, whose kind is set on construction or by readProperties() and has no
 * public setter. The kind decides the default title here, and the controller uses it to keep
 * prefaces and appendices from being dragged.
 */
#pragma once

#include "core/books/BookBaseItem.h"

// A chapter of a book: a preface, a content chapter or an appendix. Its children are sections.
class BookChapter : public BookBaseItem
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookChapterType");
    // The numbers are written into stored books, so existing ones must keep their meaning. A new
    // kind also needs the range test in readProperties() widened.
    enum ChapterKind { ContentChapter = 0, PrefaceChapter = 1, AppendixChapter = 2 };

    explicit BookChapter(ChapterKind kind = ContentChapter, QObject *parent = nullptr);

    QString type() const override { return TypeName; }
    ChapterKind chapterKind() const { return m_kind; }
    bool isPrefaceChapter() const { return m_kind == PrefaceChapter; }
    bool isAppendixChapter() const { return m_kind == AppendixChapter; }

    QString bookContentsListIconName() const override;
    QString defaultTitle() const override;
    QList<QVariantMap> warnings() const override;
    bool acceptsChild(const BookBaseItem *item) const override;
    bool isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const override;
    bool supportsCustomPageBackgroundRendererConfiguration() const override { return true; }

    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

private:
    ChapterKind m_kind;
};
