/*
 * Keeps one node of a book's tree: its links to parent and children, the values its setters
 * change, and the configurations that belong to it. A setter stores a value only when it differs
 * and then calls noteChanged, which climbs to the root and reports to the book there; an item
 * outside a book reports to no one. Edits made directly in a held configuration take the same path
 * through one shared observer. Ownership of a configuration ends in the returner, which detaches
 * that observer first. writeProperties and readProperties carry the same values to and from a CBOR
 * map.
 */
#include "BookBaseItem.h"

#include "core/books/Book.h"
#include "core/books/BookBaseSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookStoredFields.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportCreator.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QCborMap>
#include <QHash>
#include <QMutex>
#include <QPointer>

// One listener for the configurations of every item: a configuration may outlive its item (a
// panel still shows it), so the listener must outlive them all; it knows each configuration's
// item only as a guarded pointer.
class BookItemConfigurationObserver : public ConfigurationDelegate
{
public:
    static BookItemConfigurationObserver &shared()
    {
        // Allocated once and never deleted, so an item destroyed late, even while the program's
        // statics go down, can still call forget on it.
        static auto *observer = new BookItemConfigurationObserver;
        return *observer;
    }
    // Watching a configuration a second time only points it at the new item. addDelegate therefore
    // runs once per entry, which matches the single removeDelegate in forget.
    void watch(BaseConfiguration *configuration, BookBaseItem *item)
    {
        {
            QMutexLocker lock(&m_mutex);
            if (m_items.contains(configuration)) {
                m_items[configuration] = item;
                return;
            }
            m_items.insert(configuration, item);
        }
        // Called after the lock is released: QMutex is not recursive, so a call from the
        // configuration back into this observer would deadlock under it.
        configuration->addDelegate(this);
    }
    // Does nothing for a configuration that was not watched or is already forgotten, so it may be
    // called for one without knowing whether it was observed.
    void forget(BaseConfiguration *configuration)
    {
        {
            QMutexLocker lock(&m_mutex);
            if (!m_items.remove(configuration))
                return;
        }
        configuration->removeDelegate(this);
    }
    void didChangeValueForPropertyName(const QString &, const QVariant &, const QVariant &,
                                       BaseConfiguration *configuration) override
    {
        QPointer<BookBaseItem> item;
        {
            QMutexLocker lock(&m_mutex);
            // The pointer is copied under the lock but used outside it, because noteChanged runs
            // the book's reaction, which may watch or forget configurations. It is null when the
            // item is gone or the configuration has no entry.
            item = m_items.value(configuration);
        }
        if (item)
            item->noteChanged();
    }
    using ConfigurationDelegate::didChangeValueForPropertyName;

private:
    QMutex m_mutex;
    // Keyed by address, so an entry has to go before its configuration does; otherwise a new
    // configuration at the same address would be taken for the old one.
    QHash<BaseConfiguration *, QPointer<BookBaseItem>> m_items;
};

void BookConfigurationReturner::operator()(BaseConfiguration *configuration) const
{
    if (!configuration)
        return;
    // The observer lets go before the use is given back, because the configuration may not be
    // touched after returnConfiguration.
    BookItemConfigurationObserver::shared().forget(configuration);
    configuration->returnConfiguration();
}

BookBaseItem::BookBaseItem(QObject *parent)
    : QObject(parent)
{
}

BookBaseItem::~BookBaseItem()
{
    // Runs while the item's members still exist, so the chart options the creator was given are
    // still held by the item during teardown.
    if (m_reportCreator)
        m_reportCreator->teardown();
}

void BookBaseItem::observeConfiguration(BaseConfiguration *configuration)
{
    if (configuration)
        BookItemConfigurationObserver::shared().watch(configuration, this);
}

QList<BaseConfiguration *> BookBaseItem::allBuilderRelatedConfigurationsForBookItemContextMenu() const
{
    if (BaseConfiguration *configuration = reportBuilderConfiguration())
        return {configuration};
    return {};
}

namespace {

QString chartConfigurationKey(const QString &chartID, const QString &className)
{
    return chartID + ConfigurationController::KeySeparator + className;
}

} // namespace

// The item keeps ownership of the result. Making the options does not count as a change of the
// item; only a later change of their values does. A class that cannot be created leaves no entry
// behind, so the next call tries again.
BaseConfiguration *BookBaseItem::chartConfigurationForChartID(const QString &chartID, const QString &className)
{
    const QString key = chartConfigurationKey(chartID, className);
    if (auto it = m_chartConfigurations.find(key); it != m_chartConfigurations.end())
        return it->second.get();
    registerChartConfigurationClasses();
    BaseConfiguration *configuration = ConfigurationController::createConfigurationOfClass(className);
    if (!configuration)
        return nullptr;
    observeConfiguration(configuration);
    m_chartConfigurations[key].reset(configuration);
    return configuration;
}

// Looks up without creating, so asking whether a chart has options does not add an entry.
const BaseConfiguration *BookBaseItem::existingChartConfigurationForChartID(const QString &chartID,
                                                                           const QString &className) const
{
    const auto it = m_chartConfigurations.find(chartConfigurationKey(chartID, className));
    return it == m_chartConfigurations.end() ? nullptr : it->second.get();
}

ReportCreator *BookBaseItem::reportCreatorForConfigurations()
{
    if (m_reportCreator)
        return m_reportCreator.get();
    BaseConfiguration *options = reportBuilderConfiguration();
    std::unique_ptr<BaseReportBuilder> builder = ReportBuilderRegistry::createReportBuilder(reportBuilderClassName());
    // An item needs both its options and a registered builder. Nothing is kept on failure, so a
    // later call starts over.
    if (!options || !builder)
        return nullptr;
    // The context is read once, from the book that holds the item at this moment; for an item
    // outside a book it is null.
    auto creator = std::make_unique<ReportCreator>(managedObjectContext());
    creator->setShouldRebuildForChangedConfigurations(false);
    // Read before the builder is moved into the creator below, after which this pointer is empty.
    const QString builderConfigurationClass = builder->configurationClassName();
    QPointer<BookBaseItem> self(this);
    creator->setConfigurationRequestCallback(
        [self, builderConfigurationClass](ReportCreator *creator, const QString &className,
                                          const QString &usageIdentifier) -> BaseConfiguration * {
            if (!self)
                return nullptr;
            BaseConfiguration *configuration = nullptr;
            // The creator's own usage identifier stands for the report itself, and only the
            // builder's configuration class is answered for it. Any other identifier is taken as a
            // chart ID, and that chart's options are made if needed.
            if (usageIdentifier == creator->usageIdentifier())
                configuration = className == builderConfigurationClass ? self->reportBuilderConfiguration() : nullptr;
            else
                configuration = self->chartConfigurationForChartID(usageIdentifier, className);
            // The creator takes a use of its own.
            if (configuration)
                configuration->increaseUsageCountOfConfiguration();
            return configuration;
        });
    // The callback is already in place here, so configurations requested while the builder is set
    // or the charts creators are made come from this item.
    creator->setReportBuilder(std::move(builder));
    creator->ensureChartsCreators();
    m_reportCreator = std::move(creator);
    return m_reportCreator.get();
}

// Gives -1 for an item without a parent.
int BookBaseItem::indexInParent() const
{
    return m_parentItem ? int(m_parentItem->m_children.indexOf(const_cast<BookBaseItem *>(this))) : -1;
}

// Strict: an item is not its own descendant, and null gives false.
bool BookBaseItem::isDescendantOf(const BookBaseItem *item) const
{
    for (const BookBaseItem *p = m_parentItem; p; p = p->m_parentItem)
        if (p == item)
            return true;
    return false;
}

// The book returns itself. In a subtree that is not in a book the topmost item is no Book, so the
// result is null.
Book *BookBaseItem::containingBook() const
{
    const BookBaseItem *item = this;
    while (item->m_parentItem)
        item = item->m_parentItem;
    return qobject_cast<Book *>(const_cast<BookBaseItem *>(item));
}

// The search starts at the parent, so a chapter does not find itself.
BookChapter *BookBaseItem::containingChapter() const
{
    for (BookBaseItem *p = m_parentItem; p; p = p->m_parentItem)
        if (auto *chapter = qobject_cast<BookChapter *>(p))
            return chapter;
    return nullptr;
}

BookBaseSection *BookBaseItem::containingSection() const
{
    for (BookBaseItem *p = m_parentItem; p; p = p->m_parentItem)
        if (auto *section = qobject_cast<BookBaseSection *>(p))
            return section;
    return nullptr;
}

ManagedObjectContext *BookBaseItem::managedObjectContext() const
{
    Book *book = containingBook();
    return book ? book->bookManagedObjectContext() : nullptr;
}

bool BookBaseItem::acceptsChild(const BookBaseItem *) const
{
    return false;
}

// One unsuitable item refuses the whole drop. With three children the indexes -1 to 3 pass and 4
// is refused. The isDescendantOf test keeps an item from being dropped into its own subtree, which
// would close the tree into a loop.
bool BookBaseItem::isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const
{
    if (items.isEmpty() || childIndex < -1 || childIndex > m_children.size())
        return false;
    for (const BookBaseItem *item : items)
        if (!item || item == this || isDescendantOf(item) || !acceptsChild(item))
            return false;
    return true;
}

QImage BookBaseItem::bookContentsListIconForSize(const QSize &size) const
{
    const QString name = bookContentsListIconName();
    return name.isEmpty() ? QImage() : TQDrawing_ImagesHelper::imageNamed(name, size);
}

QString BookBaseItem::bookContentsListTitle() const
{
    return m_customTitle.isEmpty() ? defaultTitle() : m_customTitle;
}

QString BookBaseItem::titleForOpenConfigurationInContextMenu() const
{
    return booksText(QStringLiteral("_BookEditor_ItemContextMenu_OpenConfiguration"));
}

QString BookBaseItem::titleForOpenReportBuilderConfigurationInContextMenu() const
{
    return booksText(QStringLiteral("_BookEditor_ItemContextMenu_OpenReportConfiguration"));
}

// An empty title is allowed and brings the default title back.
void BookBaseItem::setCustomTitle(const QString &title)
{
    if (!supportsCustomTitle() || title == m_customTitle)
        return;
    m_customTitle = title;
    noteChanged();
}

void BookBaseItem::enableCustomPageBackgroundRendererConfiguration()
{
    if (!supportsCustomPageBackgroundRendererConfiguration() || m_customPageBackground)
        return;
    auto *configuration = new ReportPageBackgroundRendererConfiguration;
    // Starts from the book's current page style, so enabling looks the same at first; later
    // changes to the book's style do not reach this copy. Observation begins after the values are
    // copied, so the step is reported once, by noteChanged below.
    if (Book *book = containingBook(); book && book->pageBackgroundRendererConfiguration())
        configuration->setStoredValues(book->pageBackgroundRendererConfiguration()->storedValues());
    m_customPageBackground.reset(configuration);
    observeConfiguration(configuration);
    noteChanged();
}

void BookBaseItem::disableCustomPageBackgroundRendererConfiguration()
{
    if (!m_customPageBackground)
        return;
    m_customPageBackground.reset();
    noteChanged();
}

void BookBaseItem::setAlwaysWantsNewPageForItems(bool value)
{
    if (value == m_alwaysWantsNewPageForItems)
        return;
    m_alwaysWantsNewPageForItems = value;
    noteChanged();
}

// Values outside 0 to 2 are ignored and leave the old mode in place.
void BookBaseItem::setCustomListMode(int mode)
{
    if (mode < BookSettingListMode || mode > PrefersTableMode || mode == m_customListMode)
        return;
    m_customListMode = mode;
    noteChanged();
}

// Empty data drops the edited report, and isEdited is false again.
void BookBaseItem::setSerializedNodesContainerDataFromEditedReport(const QByteArray &data)
{
    if (data == m_editedReport)
        return;
    m_editedReport = data;
    noteChanged();
}

void BookBaseItem::reportNodesContainerDataToUseForEditWithCompletionHandler(
    std::function<void(const QByteArray &data)> handler)
{
    // An item without a report answers at once, before the call returns. The test is needed
    // because calling an empty std::function throws.
    if (handler)
        handler(QByteArray());
}

// Moves the child if it already has a parent. The index counts the list after the child was taken
// out: with A, B, C, inserting A at 2 gives B, C, A. No change is reported from here.
void BookBaseItem::insertChild(BookBaseItem *child, int index)
{
    if (!child || child == this)
        return;
    if (child->m_parentItem)
        child->m_parentItem->removeChild(child);
    // Any index out of range, such as -1, appends.
    if (index < 0 || index > m_children.size())
        index = int(m_children.size());
    m_children.insert(index, child);
    child->m_parentItem = this;
    // The QObject parent must follow m_parentItem, since it is what deletes the child along with
    // this item.
    child->setParent(this);
}

// Afterwards the child has no owner, so the caller must insert it elsewhere or delete it. A child
// of another parent is left alone.
void BookBaseItem::removeChild(BookBaseItem *child)
{
    if (!child || child->m_parentItem != this)
        return;
    m_children.removeOne(child);
    child->m_parentItem = nullptr;
    child->setParent(nullptr);
}

void BookBaseItem::noteChanged()
{
    if (Book *book = containingBook())
        book->itemDidChange(this);
}

QString BookBaseItem::booksText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreBooks"));
}

// Writes only what differs from the default, and readProperties takes a missing key as that
// default. List mode 2 is stored as 2, while mode 0 leaves no key.
void BookBaseItem::writeProperties(QCborMap &map) const
{
    if (!m_customTitle.isEmpty())
        map.insert(QStringLiteral("customTitle"), m_customTitle);
    if (!m_editedReport.isEmpty())
        map.insert(QStringLiteral("editedReport"), m_editedReport);
    if (m_alwaysWantsNewPageForItems)
        map.insert(QStringLiteral("newPage"), true);
    if (m_customListMode != BookSettingListMode)
        map.insert(QStringLiteral("listMode"), m_customListMode);
    if (m_customPageBackground)
        map.insert(QStringLiteral("pageBackground"),
                   QCborMap::fromVariantMap(m_customPageBackground->storedValues()));
    QCborMap charts;
    // Options that were made on request but hold no stored values are left out.
    for (const auto &[key, configuration] : m_chartConfigurations)
        if (configuration && !configuration->storedValues().isEmpty())
            charts.insert(key, QCborMap::fromVariantMap(configuration->storedValues()));
    if (!charts.isEmpty())
        map.insert(QStringLiteral("chartOptions"), charts);
}


// Stops at the first bad field and leaves the earlier ones already replaced, so after false the
// item is a mix of old and new values. error must point to a string. The plain fields are set
// directly, without the setters and their change reports.
bool BookBaseItem::readProperties(const QCborMap &map, QString *error)
{
    if (!BookStoredFields::readString(map, QStringLiteral("customTitle"), &m_customTitle, error))
        return false;
    const QCborValue edited = map.value(QStringLiteral("editedReport"));
    if (!edited.isUndefined() && !edited.isByteArray()) {
        *error = QStringLiteral("\"editedReport\" is not data");
        return false;
    }
    // A missing key yields empty data, which clears the report of an item that is kept while its
    // values are replaced.
    m_editedReport = edited.toByteArray();
    const QCborValue newPage = map.value(QStringLiteral("newPage"));
    if (!newPage.isUndefined() && !newPage.isBool()) {
        *error = QStringLiteral("\"newPage\" is not a switch");
        return false;
    }
    m_alwaysWantsNewPageForItems = newPage.toBool(false);
    const QCborValue listMode = map.value(QStringLiteral("listMode"));
    // The range is tested on the 64-bit value before it is narrowed: 4294967297 would otherwise
    // become 1 as an int and pass for a valid mode.
    if (!listMode.isUndefined()
        && (!listMode.isInteger() || listMode.toInteger() < BookSettingListMode || listMode.toInteger() > PrefersTableMode)) {
        *error = QStringLiteral("\"listMode\" is no list mode");
        return false;
    }
    m_customListMode = int(listMode.toInteger(BookSettingListMode));
    const QCborValue background = map.value(QStringLiteral("pageBackground"));
    if (background.isUndefined()) {
        m_customPageBackground.reset();
    } else if (!background.isMap() || !supportsCustomPageBackgroundRendererConfiguration()) {
        *error = QStringLiteral("\"pageBackground\" is not a page style");
        return false;
    } else {
        // An existing configuration is kept and refilled, so whoever holds it, such as an open
        // panel, sees the values that were read.
        if (!m_customPageBackground) {
            m_customPageBackground.reset(new ReportPageBackgroundRendererConfiguration);
            observeConfiguration(m_customPageBackground.get());
        }
        m_customPageBackground->setStoredValues(background.toMap().toVariantMap());
    }
    const QCborValue charts = map.value(QStringLiteral("chartOptions"));
    if (!charts.isUndefined() && !charts.isMap()) {
        *error = QStringLiteral("\"chartOptions\" is not a table of chart options");
        return false;
    }
    // Options of charts that the map does not name must not survive, so all are returned first and
    // the named ones made anew.
    m_chartConfigurations.clear();
    // A missing "chartOptions" becomes an empty map and the loop does not run. Each key is split
    // back into what chartConfigurationKey joined: "a###B" gives chart ID "a" and class "B".
    for (const auto &entry : charts.toMap()) {
        QString chartID;
        QString className;
        if (!entry.first.isString() || !entry.second.isMap()
            || !ReportCreator::decomposeKeyForConfigurationClassNameAndUsageIdentifierToConfigurationMap(
                entry.first.toString(), &chartID, &className)
            || className.isEmpty()) {
            *error = QStringLiteral("\"chartOptions\" holds a damaged entry");
            return false;
        }
        // A chart class that is no longer known loses its options.
        if (BaseConfiguration *configuration = chartConfigurationForChartID(chartID, className))
            configuration->setStoredValues(entry.second.toMap().toVariantMap());
    }
    return true;
}
