#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

class Book;
class BookBaseSection;
class BookChapter;
class BaseConfiguration;
class ManagedObjectContext;
class QCborMap;
class ReportCreator;
class ReportPageBackgroundRendererConfiguration;

// Book items hold their configurations as their one use of them: released means returned (and
// the item stops listening to it).
struct BookConfigurationReturner
{
    void operator()(BaseConfiguration *configuration) const;
};
template<typename T>
using BookOwnedConfiguration = std::unique_ptr<T, BookConfigurationReturner>;

// One item of a book's contents: the book itself (the root), a chapter, a section or an object
// row of a section. Items form a tree; every item owns its children (they are also its QObject
// children, so parent() and QObject::parent() name the same object). Changes go through the
// book's controller, which keeps them undoable; an item that changes tells its book
// (Book::itemDidChange).
//
// Items are identified inside their book by an itemIdentifier that the stored form keeps, so
// that an item found again after undo, redo or reading the book anew is recognised.
class BookBaseItem : public QObject
{
    Q_OBJECT
public:
    static inline const QString WarningKey = QStringLiteral("WarningKey");
    static inline const QString NoChapterContentWarningKey =
        QStringLiteral("_BookBaseItemWarning_No_Chapter_Content");
    // customListMode values.
    enum ListMode { BookSettingListMode = 0, PrefersListMode = 1, PrefersTableMode = 2 };

    explicit BookBaseItem(QObject *parent = nullptr);
    ~BookBaseItem() override;

    // The kind of the item ("BookChapterType", ...): the item's drag type and its view's kind.
    virtual QString type() const = 0;
    virtual bool isLeafNode() const { return false; }

    // Structure.
    const QList<BookBaseItem *> &children() const { return m_children; }
    BookBaseItem *parent() const { return m_parentItem; }
    int indexInParent() const;
    bool isDescendantOf(const BookBaseItem *item) const;
    Book *containingBook() const;
    BookChapter *containingChapter() const;
    BookBaseSection *containingSection() const;
    ManagedObjectContext *managedObjectContext() const;
    // Whether the items may be dropped into this item before the child at the index (-1: at
    // the end).
    virtual bool isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const;
    // Whether the item may hold a child of that kind at all.
    virtual bool acceptsChild(const BookBaseItem *item) const;

    quint64 itemIdentifier() const { return m_itemIdentifier; }

    // What the contents outline shows.
    virtual QString bookContentsListIconName() const { return {}; }
    QImage bookContentsListIconForSize(const QSize &size) const;
    // The custom title when there is one, else the item's own.
    QString bookContentsListTitle() const;
    virtual QString bookContentsListSubTitle() const { return {}; }
    virtual QString defaultTitle() const { return {}; }
    // Problems that keep the item from being printed as the user wants; each a map with the
    // localization key under WarningKey.
    virtual QList<QVariantMap> warnings() const { return {}; }
    virtual bool showCounter() const { return false; }

    // What the item's commands offer.
    virtual bool showConfiguration() const { return false; }
    virtual QString titleForOpenConfigurationInContextMenu() const;
    virtual bool showReportConfiguration() const { return false; }
    virtual QString titleForOpenReportBuilderConfigurationInContextMenu() const;
    virtual bool supportsCustomTitle() const { return true; }
    QString customTitle() const { return m_customTitle; }
    void setCustomTitle(const QString &title);
    virtual bool supportsCustomPageBackgroundRendererConfiguration() const { return false; }
    ReportPageBackgroundRendererConfiguration *customPageBackgroundRendererConfigurationIfEnabled() const
    {
        return m_customPageBackground.get();
    }
    void enableCustomPageBackgroundRendererConfiguration();
    void disableCustomPageBackgroundRendererConfiguration();
    virtual bool isEditable() const { return false; }
    bool alwaysWantsNewPageForItems() const { return m_alwaysWantsNewPageForItems; }
    void setAlwaysWantsNewPageForItems(bool value);
    virtual QString reportBuilderClassName() const { return {}; }
    int customListMode() const { return m_customListMode; }
    void setCustomListMode(int mode);
    virtual BaseConfiguration *reportBuilderConfiguration() const { return nullptr; }
    // The options of the item's report that its context menu offers.
    virtual QList<BaseConfiguration *> allBuilderRelatedConfigurationsForBookItemContextMenu() const;
    // A report creator over the item's own options, made on first use and never built: its
    // charts creators (chartsCreatorForChartID) hold the options of the charts the report
    // embeds. Null for an item without a report.
    ReportCreator *reportCreatorForConfigurations();
    // The options of one chart the item's report embeds, made on first use (null for a class
    // that is not registered); the existing ones are null until then.
    BaseConfiguration *chartConfigurationForChartID(const QString &chartID, const QString &className);
    const BaseConfiguration *existingChartConfigurationForChartID(const QString &chartID,
                                                                  const QString &className) const;
    // Whether a new item of this kind opens its configuration at once.
    virtual bool needsConfigurationWhenAdded() const { return false; }

    // The report the user finished by hand in the report editor, serialized; empty while the
    // item has none. The item then prints it in place of the report it would build.
    QByteArray serializedNodesContainerDataFromEditedReport() const { return m_editedReport; }
    void setSerializedNodesContainerDataFromEditedReport(const QByteArray &data);
    bool isEdited() const { return !m_editedReport.isEmpty(); }
    // Builds the item's report afresh for the editor; the handler runs once with its
    // serialized nodes, empty when the item has no report or it could not be built.
    virtual void reportNodesContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> handler);

    // Used by the book and its controller: children in and out (the item takes or gives up
    // ownership).
    void insertChild(BookBaseItem *child, int index);
    void removeChild(BookBaseItem *child);

    // The stored form: what this kind adds to the common fields, and reading it back (false,
    // with a description, for a value of the wrong type).
    virtual void writeProperties(QCborMap &map) const;
    virtual bool readProperties(const QCborMap &map, QString *error);

protected:
    // Tells the book that the item changed (redraws, undo, saving).
    void noteChanged();
    // Every change of a value of the configuration (one the item holds) is a change of the item.
    void observeConfiguration(BaseConfiguration *configuration);
    // Texts of the book tables.
    static QString booksText(const QString &key);
    static QList<QVariantMap> warning(const QString &key) { return {QVariantMap{{WarningKey, key}}}; }

private:
    friend class Book;
    friend class BookSerialization;
    QList<BookBaseItem *> m_children;
    BookBaseItem *m_parentItem = nullptr;
    quint64 m_itemIdentifier = 0;
    QString m_customTitle;
    QByteArray m_editedReport;
    bool m_alwaysWantsNewPageForItems = false;
    int m_customListMode = BookSettingListMode;
    BookOwnedConfiguration<ReportPageBackgroundRendererConfiguration> m_customPageBackground;
    // By "<chart ID>###<class name>".
    std::map<QString, BookOwnedConfiguration<BaseConfiguration>> m_chartConfigurations;
    std::unique_ptr<ReportCreator> m_reportCreator;
    friend class BookItemConfigurationObserver;
};
