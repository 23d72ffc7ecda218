#include "BookBaseItem.h"

#include "core/books/Book.h"
#include "core/books/BookBaseSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookStoredFields.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/reports/ReportConfigurations.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QCborMap>

void BookConfigurationReturner::operator()(BaseConfiguration *configuration) const
{
    if (configuration)
        configuration->returnConfiguration();
}

BookBaseItem::BookBaseItem(QObject *parent)
    : QObject(parent)
{
}

BookBaseItem::~BookBaseItem() = default;

int BookBaseItem::indexInParent() const
{
    return m_parentItem ? int(m_parentItem->m_children.indexOf(const_cast<BookBaseItem *>(this))) : -1;
}

bool BookBaseItem::isDescendantOf(const BookBaseItem *item) const
{
    for (const BookBaseItem *p = m_parentItem; p; p = p->m_parentItem)
        if (p == item)
            return true;
    return false;
}

Book *BookBaseItem::containingBook() const
{
    const BookBaseItem *item = this;
    while (item->m_parentItem)
        item = item->m_parentItem;
    return qobject_cast<Book *>(const_cast<BookBaseItem *>(item));
}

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
    if (Book *book = containingBook(); book && book->pageBackgroundRendererConfiguration())
        configuration->setStoredValues(book->pageBackgroundRendererConfiguration()->storedValues());
    m_customPageBackground.reset(configuration);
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

void BookBaseItem::setCustomListMode(int mode)
{
    if (mode < BookSettingListMode || mode > PrefersTableMode || mode == m_customListMode)
        return;
    m_customListMode = mode;
    noteChanged();
}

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
    if (handler)
        handler(QByteArray());
}

void BookBaseItem::insertChild(BookBaseItem *child, int index)
{
    if (!child || child == this)
        return;
    if (child->m_parentItem)
        child->m_parentItem->removeChild(child);
    if (index < 0 || index > m_children.size())
        index = int(m_children.size());
    m_children.insert(index, child);
    child->m_parentItem = this;
    child->setParent(this);
}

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
}


bool BookBaseItem::readProperties(const QCborMap &map, QString *error)
{
    if (!BookStoredFields::readString(map, QStringLiteral("customTitle"), &m_customTitle, error))
        return false;
    const QCborValue edited = map.value(QStringLiteral("editedReport"));
    if (!edited.isUndefined() && !edited.isByteArray()) {
        *error = QStringLiteral("\"editedReport\" is not data");
        return false;
    }
    m_editedReport = edited.toByteArray();
    const QCborValue newPage = map.value(QStringLiteral("newPage"));
    if (!newPage.isUndefined() && !newPage.isBool()) {
        *error = QStringLiteral("\"newPage\" is not a switch");
        return false;
    }
    m_alwaysWantsNewPageForItems = newPage.toBool(false);
    const QCborValue listMode = map.value(QStringLiteral("listMode"));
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
        if (!m_customPageBackground)
            m_customPageBackground.reset(new ReportPageBackgroundRendererConfiguration);
        m_customPageBackground->setStoredValues(background.toMap().toVariantMap());
    }
    return true;
}
