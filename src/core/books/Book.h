#pragma once

#include "core/books/BookBaseItem.h"
#include "core/reports/ReportPageFormat.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QVariant>

#include <optional>

class BookChapter;
class BookConfiguration;
class ConfigurationUserInterface;
class ReportNodesCompositorConfiguration;
class ReportStylerConfiguration;

// A book: the root item of its contents, whose children are its chapters (an optional preface
// chapter first, the content chapters, an optional appendix chapter last). It knows the database
// whose objects its sections name (objects are held by unique ID and looked up there), its
// title, author and date, its settings, its theme and its page style.
//
// The stored form (serializedBookContents) is one versioned CBOR map; reading checks the type of
// every field and the size, and older versions stay readable.
class Book : public BookBaseItem
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookType");
    static inline const QString ErrorDomain = QStringLiteral("Book");
    static constexpr int FormatVersion = 1;
    // Larger stored forms are refused before they are decoded.
    static constexpr qsizetype MaximumSerializedSize = qsizetype(256) * 1024 * 1024;
    // Deeper nesting than book, chapter, section, row is never written.
    static constexpr int MaximumDepth = 4;
    enum ErrorCode { DamagedBookDataError = 1, TooLargeBookDataError = 2, NewerBookDataError = 3 };

    explicit Book(ManagedObjectContext *context, QObject *parent = nullptr);
    ~Book() override;

    QString type() const override { return TypeName; }
    bool supportsCustomTitle() const override { return false; }

    ManagedObjectContext *bookManagedObjectContext() const;
    // Who the book is, for drags between outlines: kept in the stored form.
    QUuid bookIdentifier() const { return m_bookIdentifier; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);
    QString author() const { return m_author; }
    void setAuthor(const QString &author);
    QDate date() const { return m_date; }
    void setDate(const QDate &date);

    QList<BookChapter *> bookChapters() const;
    BookChapter *prefaceChapter() const;
    BookChapter *appendixChapter() const;
    // Where content chapters may stand: after the preface, before the appendix.
    int firstContentChapterIndex() const;
    int contentChapterEndIndex() const;

    // The page format the book is laid out for; none until the editor gives one.
    std::optional<ReportPageFormat> pageFormat() const { return m_pageFormat; }
    void setPageFormat(const ReportPageFormat &format) { m_pageFormat = format; }

    BookConfiguration *bookConfiguration() const { return m_bookConfiguration.get(); }
    ReportNodesCompositorConfiguration *compositorConfiguration() const { return m_compositor.get(); }
    ReportStylerConfiguration *stylerConfiguration() const { return m_styler.get(); }
    ReportPageBackgroundRendererConfiguration *pageBackgroundRendererConfiguration() const
    {
        return m_pageBackground.get();
    }
    // The settings panel shows the book's settings and its page style; the theme panel its
    // compositor's and styler's options.
    QList<ConfigurationUserInterface *> bookConfigurationsToDisplay() const;
    QList<ConfigurationUserInterface *> bookThemeConfigurationsToDisplay() const;

    bool acceptsChild(const BookBaseItem *item) const override;
    bool isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const override;

    // Items by their identifier (the book itself is 0).
    BookBaseItem *itemWithIdentifier(quint64 identifier) const;
    // A copy of the item and what it holds, with identifiers of its own; not yet in the book.
    BookBaseItem *copyOfItem(const BookBaseItem *item);
    // Gives the item and its descendants identifiers of this book where they have none.
    void assignItemIdentifiers(BookBaseItem *item);

    // The stored form.
    QByteArray serializedBookContents() const;
    // Replaces the contents with those of a stored form. Items whose identifier and kind are
    // found again are kept (as the same objects) and take the stored values; the others are
    // made anew or go. False with the error for a damaged, too large or newer form; the book
    // is then empty.
    bool readSerializedBookContents(const QByteArray &data, Error *error = nullptr);
    // An empty book of the database from a stored form; with the error (and empty) when the
    // form cannot be read.
    static std::unique_ptr<Book> bookFromSerializedContents(const QByteArray &data,
                                                            ManagedObjectContext *context,
                                                            Error *error = nullptr);
    // The error of the stored form this book was last read from (none when it read).
    Error readError() const { return m_readError; }

    // Called by items (and the book's configurations) after they changed.
    void itemDidChange(BookBaseItem *item);
    // Suspends itemDidChange reports while contents are replaced.
    bool isReplacingContents() const { return m_replacingContents; }

    // A book or book item in a pane description's attributes; the pane reads it back only while
    // the object exists.
    static QVariant variantForObject(QObject *object) { return QVariant::fromValue(QPointer<QObject>(object)); }
    template<typename T>
    static T *objectFromVariant(const QVariant &value)
    {
        return qobject_cast<T *>(value.value<QPointer<QObject>>().data());
    }

Q_SIGNALS:
    // An item, or the book itself, changed its own values (not its children).
    void bookItemChanged(BookBaseItem *item);

private:
    class ConfigurationObserver;
    void makeConfigurations();

    QPointer<QObject> m_context;
    QUuid m_bookIdentifier;
    QString m_title;
    QString m_subtitle;
    QString m_author;
    QDate m_date;
    std::optional<ReportPageFormat> m_pageFormat;
    BookOwnedConfiguration<BookConfiguration> m_bookConfiguration;
    BookOwnedConfiguration<ReportNodesCompositorConfiguration> m_compositor;
    BookOwnedConfiguration<ReportStylerConfiguration> m_styler;
    BookOwnedConfiguration<ReportPageBackgroundRendererConfiguration> m_pageBackground;
    std::unique_ptr<ConfigurationObserver> m_configurationObserver;
    quint64 m_nextItemIdentifier = 1;
    Error m_readError;
    bool m_replacingContents = false;
    friend class BookBaseItem;
    friend class BookSerialization;
};
