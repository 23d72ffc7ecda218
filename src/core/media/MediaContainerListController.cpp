/*
 * Presents the media of a database as a tree of groups and media items, and exports or deletes
 * chosen items. start() observes the object context and calls rebuild(); configuration setters and
 * relevant object changes reach the same rebuild() through scheduleRebuild(), which holds it back
 * while a begin/end bracket is open. rebuild() makes the tree anew but reuses the item objects
 * that persist, then tells the delegates what was added, removed, moved or kept. m_groups and
 * m_mediaItems own the items, while the top level, sub-item, index and selection lists hold bare
 * pointers into them. Item pointers that come in for selection, export or deletion are therefore
 * looked up with containsItem() before they are used.
 */
#include "core/media/MediaContainerListController.h"

#include "core/model/BaseMedia.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/PersonFact.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

QString mediaText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreMedia"));
}

const QString ErrorDomain = QStringLiteral("MediaContainerListController");
enum ErrorCode { NothingToExportError = 1, ReadError = 2, WriteError = 3, FolderError = 4 };

// The kinds of objects, in the order their groups are shown.
enum ObjectKind {
    // The numeric values matter: they index the title table in titleOfObjectKind() and form the
    // "kind:N" group keys by which rebuild() ranks the top groups. Moving an entry moves its group
    // and needs the same move in the title table.
    PersonKind, FamilyKind, EventKind, FactKind, SourceKind, PlaceKind, ToDoKind, PersonGroupKind,
    StoryKind, OtherKind, UnlinkedKind, ObjectKindCount
};

ObjectKind objectKindOf(const BaseObject *object)
{
    // No object means a medium attached to nothing, which has a kind of its own.
    if (!object)
        return UnlinkedKind;
    static const std::pair<const char *, ObjectKind> kinds[] = {
        {"Person", PersonKind}, {"Family", FamilyKind}, {"PersonEvent", EventKind}, {"FamilyEvent", EventKind},
        {"PersonFact", FactKind}, {"Source", SourceKind}, {"Place", PlaceKind}, {"ToDo", ToDoKind},
        {"PersonGroup", PersonGroupKind}, {"Story", StoryKind},
    };
    // The first match wins, so an object that fits two entries takes the earlier one.
    for (const auto &[entity, kind] : kinds)
        if (object->isKindOfEntity(QLatin1String(entity)))
            return kind;
    // An entity missing from the table still gets a group, so its media stay in the list.
    return OtherKind;
}

QString titleOfObjectKind(ObjectKind kind)
{
    // Indexed by ObjectKind: one key for each kind, in the order of the enum. ObjectKindCount is
    // no valid argument, as the index is not checked.
    static const char *const keys[] = {
        "_MediaList_Group_Persons", "_MediaList_Group_Families", "_MediaList_Group_Events",
        "_MediaList_Group_Facts", "_MediaList_Group_Sources", "_MediaList_Group_Places",
        "_MediaList_Group_ToDos", "_MediaList_Group_PersonGroups", "_MediaList_Group_Stories",
        "_MediaList_Group_OtherObjects", "_MediaList_Group_NotAttached",
    };
    return mediaText(keys[kind]);
}

// The kinds of media, in the order of their groups and of kind sorting.
enum MediaKind { PictureKind, PDFKind, VideoKind, AudioKind, URLKind, MediaKindCount };

// The medium must not be null. Whatever matches none of the four tests counts as a picture, so a
// new media entity lands there until it gets a test here.
MediaKind mediaKindOf(const BaseMedia *media)
{
    if (media->isKindOfEntity(QStringLiteral("MediaPDF")))
        return PDFKind;
    if (media->isKindOfEntity(QStringLiteral("MediaVideo")))
        return VideoKind;
    if (media->isKindOfEntity(QStringLiteral("MediaAudio")))
        return AudioKind;
    if (media->isKindOfEntity(QStringLiteral("MediaURL")))
        return URLKind;
    return PictureKind;
}

QString titleOfMediaKind(MediaKind kind)
{
    // Indexed by MediaKind, in the order of the enum.
    static const char *const keys[] = {"_MediaList_Group_Pictures", "_MediaList_Group_PDFs",
                                       "_MediaList_Group_Videos", "_MediaList_Group_Audio",
                                       "_MediaList_Group_URLs"};
    return mediaText(keys[kind]);
}

// The object whose group a medium of the container joins in grouping mode 2: the person of
// an event or fact, the family of a family event.
BaseObject *foldedContainer(BaseObject *container)
{
    if (!container)
        return nullptr;
    // An event without a person falls through the remaining tests to the last line.
    if (container->isKindOfEntity(QStringLiteral("PersonEvent")))
        if (BaseObject *person = static_cast<PersonEvent *>(container)->person())
            return person;
    if (container->isKindOfEntity(QStringLiteral("PersonFact")))
        if (BaseObject *person = static_cast<PersonFact *>(container)->person())
            return person;
    if (container->isKindOfEntity(QStringLiteral("FamilyEvent")))
        if (BaseObject *family = static_cast<FamilyEvent *>(container)->family())
            return family;
    // An event or fact whose person or family is missing stands for itself, so its media still
    // find a group.
    return container;
}

// The address as hexadecimal text. It identifies an object only while that object lives, so such
// keys must not be stored.
QString objectKey(const void *object)
{
    return QString::number(quintptr(object), 16);
}

QCollator &titleCollator()
{
    // Built once on first use and shared by all title sorting. Numeric mode puts "Photo 2" before
    // "Photo 10". Titles that differ only in case compare as equal, so callers need a further rule
    // or a stable sort to settle their order.
    static QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

// --- Items -----------------------------------------------------------------------------------

QString MediaContainerListControllerMediaRelationItem::title() const
{
    if (!m_media)
        return {};
    // A title of blanks counts as none; the name of the original file is shown instead.
    const QString title = m_media->title().trimmed();
    if (!title.isEmpty())
        return title;
    return m_media->value(QStringLiteral("originalFileName")).toString();
}

// An item made for an unattached medium has no relation and so no container.
BaseObject *MediaContainerListControllerMediaRelationItem::mediaContainer() const
{
    return m_relation ? m_relation->mediaContainer() : nullptr;
}

QString MediaContainerListControllerMediaRelationItem::suffixWhenExportingAsFile() const
{
    if (!m_media || m_media->fileName().isEmpty())
        return {};
    // Only the part after the last dot, in lower case: "IMG_1.JPG" gives "jpg".
    return QFileInfo(m_media->fileName()).suffix().toLower();
}

QString MediaContainerListControllerMediaRelationItem::proposedFileName() const
{
    if (!m_media)
        return {};
    // The name comes without a suffix. A title can vanish in cleaning ("..." leaves nothing), so
    // the cleaned text is tested rather than the title.
    QString name = MediaContainerListController::cleanedFileName(m_media->title());
    if (name.isEmpty())
        name = MediaContainerListController::cleanedFileName(
            QFileInfo(m_media->value(QStringLiteral("originalFileName")).toString()).completeBaseName());
    // This can still be empty when neither source holds a usable character; exportItems() then
    // puts in a default name.
    return name;
}

QString MediaContainerListControllerGroupItem::title() const
{
    // The description is asked for at each call, so a renamed object shows its new name at once.
    // Groups for kinds and years have no object and use the fixed title.
    if (m_object && !m_object->isDeleted())
        return m_object->objectDescription();
    return m_fixedTitle;
}

QSet<MediaContainerListControllerBaseItem *>
MediaContainerListControllerGroupItem::recursivelyCollectAllSubItems() const
{
    // Only media items are put in the set: a nested group is represented by its contents, not by
    // itself. The set has no order; the shown order is in m_subItems.
    QSet<MediaContainerListControllerBaseItem *> items;
    for (MediaContainerListControllerBaseItem *item : m_subItems) {
        if (item->isGroupItem())
            items.unite(static_cast<MediaContainerListControllerGroupItem *>(item)->recursivelyCollectAllSubItems());
        else
            items.insert(item);
    }
    return items;
}

// --- Life cycle ------------------------------------------------------------------------------

MediaContainerListController::MediaContainerListController(CoreDataPackageController *packageController,
                                                           const ObjectList &mediaContainersToPresent,
                                                           QObject *parent)
    : QObject(parent)
    , m_packageController(packageController)
    , m_containers(mediaContainersToPresent)
{
    // Everything is listed until a switch is turned off.
    std::fill(std::begin(m_switches), std::end(m_switches), true);
}

MediaContainerListController::~MediaContainerListController()
{
    teardown();
}

// May be called early by the owner; the destructor calls it again, and the flag makes the second
// call do nothing. start() refuses to work afterwards.
void MediaContainerListController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Observation ends first, so that no object change can start a rebuild on half-emptied lists.
    stop();
    m_delegates.clear();
    // The lists of bare pointers are emptied before m_groups and m_mediaItems, which own the
    // items.
    m_selected.clear();
    m_topLevel.clear();
    m_allMediaItems.clear();
    m_mediaItemIndex.clear();
    m_groups.clear();
    m_mediaItems.clear();
}

CoreDataPackageController *MediaContainerListController::coreDataPackageController() const
{
    return m_packageController;
}

ManagedObjectContext *MediaContainerListController::managedObjectContext() const
{
    // Null without a package controller, so callers test the answer before using it.
    return m_packageController ? m_packageController->managedObjectContext() : nullptr;
}

void MediaContainerListController::start()
{
    // Without a context nothing is marked as started, so start() can be tried again later.
    if (m_started || m_tornDown || !managedObjectContext())
        return;
    // Must be set before rebuild(), which returns at once while the flag is false.
    m_started = true;
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, managedObjectContext(),
        [this](const Notification &notification) { handleObjectsDidChange(notification); });
    rebuild();
}

// The tree stays as it was, but no longer follows the database. Settings changed while stopped are
// kept and take effect with the rebuild of the next start().
void MediaContainerListController::stop()
{
    if (!m_started)
        return;
    m_started = false;
    NotificationCenter::defaultCenter().removeObserver(this);
}

// --- Configuration ---------------------------------------------------------------------------

void MediaContainerListController::beginChangingConfiguration()
{
    // Brackets may be nested, hence a count instead of a flag.
    ++m_configurationDepth;
}

void MediaContainerListController::endChangingConfiguration()
{
    // An end without a begin leaves the count at zero.
    if (m_configurationDepth > 0)
        --m_configurationDepth;
    // Only the outermost end rebuilds, and only if something asked for it. After begin, begin, two
    // setters, end, the depth is 1 and nothing happens; the next end brings it to 0 and runs one
    // rebuild for both changes.
    if (m_configurationDepth == 0 && m_configurationChanged) {
        // Cleared before rebuilding: the delegates called from there may open a bracket and change
        // settings themselves, and clearing afterwards would lose that mark.
        m_configurationChanged = false;
        rebuild();
    }
}

void MediaContainerListController::scheduleRebuild()
{
    // Object changes pass through here as well as settings, so they too wait for the bracket to
    // end. Outside a bracket the rebuild is done before this method returns.
    if (m_configurationDepth > 0) {
        m_configurationChanged = true;
        return;
    }
    rebuild();
}

QString MediaContainerListController::keyForSwitch(Switch which)
{
    // Indexed by Switch, so the keys must keep the order of that enum. A value outside it gives an
    // empty string.
    static const char *const keys[] = {
        "evaluatePersons", "evaluateFamilies", "evaluatePersonEvents", "evaluateFamilyEvents",
        "evaluatePersonFacts", "evaluateSources", "evaluatePlaces", "evaluateToDos",
        "evaluatePersonGroups", "evaluateStories", "evaluatePictures", "evaluateVideos",
        "evaluatePDFs", "evaluateAudio", "evaluateURLs",
    };
    return which >= 0 && which < SwitchCount ? QString::fromLatin1(keys[which]) : QString();
}

void MediaContainerListController::setEvaluates(Switch which, bool value)
{
    // An unchanged value costs no rebuild.
    if (which < 0 || which >= SwitchCount || m_switches[which] == value)
        return;
    m_switches[which] = value;
    scheduleRebuild();
}

void MediaContainerListController::setGroupingMode(int mode)
{
    // GroupByObjectWithEvents is accepted even when it is not among the modes offered.
    if (!possibleGroupingModes().contains(mode) && mode != GroupByObjectWithEvents)
        return;
    if (mode == m_groupingMode)
        return;
    m_groupingMode = mode;
    // The sorting must stay one that the new grouping offers. Going from SortByKind to
    // GroupByMediaKind finds only title and date in the list, so the sorting becomes SortByTitle;
    // going to GroupByYear keeps SortByKind.
    const QList<int> sortings = possibleSortingModesForGroupingMode(mode);
    if (!sortings.contains(m_sortingMode))
        m_sortingMode = sortings.value(0, SortByTitle);
    scheduleRebuild();
}

void MediaContainerListController::setSortingMode(int mode)
{
    // What is accepted depends on the present grouping, so when both change, the grouping has to
    // be set first.
    if (mode == m_sortingMode || !possibleSortingModesForGroupingMode(m_groupingMode).contains(mode))
        return;
    m_sortingMode = mode;
    scheduleRebuild();
}

void MediaContainerListController::setColoringMode(int mode)
{
    if (mode == m_coloringMode || (mode != NoColoring && mode != ColorByMediaKind))
        return;
    m_coloringMode = mode;
    // The colours are written into the items by rebuild(), so even a change of colour needs one.
    scheduleRebuild();
}

QString MediaContainerListController::localizedTitleForGroupingMode(int mode)
{
    switch (mode) {
    case GroupByObject:
    case GroupByObjectWithEvents:
        // Both object groupings share one title; they differ in whether media of events and facts
        // are listed under the person or family.
        return mediaText("_MediaList_Grouping_Object");
    case GroupByMediaKind:
        return mediaText("_MediaList_Grouping_MediaKind");
    case GroupByYear:
        return mediaText("_MediaList_Grouping_Year");
    }
    return {};
}

QList<int> MediaContainerListController::possibleSortingModesForGroupingMode(int groupingMode)
{
    // The first entry of each list is what setGroupingMode() falls back on when the present
    // sorting is not offered.
    switch (groupingMode) {
    case GroupByMediaKind:
        // Every group holds one kind.
        return {SortByTitle, SortByDate};
    case GroupByYear:
        return {SortByDate, SortByTitle, SortByKind};
    default:
        return {SortByTitle, SortByDate, SortByKind};
    }
}

QString MediaContainerListController::localizedTitleForSortingMode(int mode)
{
    switch (mode) {
    case SortByTitle:
        return mediaText("_MediaList_Sorting_Title");
    case SortByDate:
        return mediaText("_MediaList_Sorting_Date");
    case SortByKind:
        return mediaText("_MediaList_Sorting_Kind");
    }
    return {};
}

QString MediaContainerListController::localizedTitleForColoringMode(int mode)
{
    return mode == ColorByMediaKind ? mediaText("_MediaList_Coloring_MediaKind")
                                    : mediaText("_MediaList_Coloring_None");
}

void MediaContainerListController::setItemsFilterPredicate(const Predicate &predicate)
{
    // The predicate is evaluated on the medium, not on its relation or container. Predicates are
    // not compared, so every call asks for a rebuild.
    m_filter = predicate;
    m_hasFilter = true;
    scheduleRebuild();
}

void MediaContainerListController::clearItemsFilter()
{
    if (!m_hasFilter)
        return;
    m_filter = Predicate();
    m_hasFilter = false;
    scheduleRebuild();
}

Predicate MediaContainerListController::titleSearchPredicate(const QString &searchText)
{
    // Every word must occur in the title, in any order and regardless of case and accents: "jose
    // 1920" finds "1920, José". The medium's own title is searched, not the file name shown for an
    // untitled medium.
    std::vector<Predicate> words;
    for (const QString &word : searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.push_back(Predicate::contains(QStringLiteral("title"), word,
                                            Predicate::CaseInsensitive | Predicate::DiacriticInsensitive));
    // Text without any word gives a default predicate.
    if (words.empty())
        return Predicate();
    if (words.size() == 1)
        return words.front();
    return Predicate::andOf(words);
}

// --- Building the items ----------------------------------------------------------------------

bool MediaContainerListController::mediaKindEvaluated(const BaseMedia *media) const
{
    // Indexed by MediaKind, in which PDFs come before videos; the order of the Switch names does
    // not apply here.
    static const Switch switches[] = {EvaluatePictures, EvaluatePDFs, EvaluateVideos, EvaluateAudio, EvaluateURLs};
    return m_switches[switches[mediaKindOf(media)]];
}

bool MediaContainerListController::containerEvaluated(const BaseObject *container) const
{
    if (!container)
        return true;
    // Events of persons and of families share one ObjectKind but have separate switches, so they
    // are told apart before the table is used.
    if (container->isKindOfEntity(QStringLiteral("PersonEvent")))
        return m_switches[EvaluatePersonEvents];
    if (container->isKindOfEntity(QStringLiteral("FamilyEvent")))
        return m_switches[EvaluateFamilyEvents];
    static const std::pair<ObjectKind, Switch> switches[] = {
        {PersonKind, EvaluatePersons}, {FamilyKind, EvaluateFamilies}, {FactKind, EvaluatePersonFacts},
        {SourceKind, EvaluateSources}, {PlaceKind, EvaluatePlaces}, {ToDoKind, EvaluateToDos},
        {PersonGroupKind, EvaluatePersonGroups}, {StoryKind, EvaluateStories},
    };
    const ObjectKind kind = objectKindOf(container);
    for (const auto &[k, s] : switches)
        if (k == kind)
            return m_switches[s];
    // Kinds without a switch cannot be turned off.
    return true;
}

QColor MediaContainerListController::colorForMedia(const BaseMedia *media) const
{
    // An invalid colour means that the item is not coloured.
    if (m_coloringMode != ColorByMediaKind || !media)
        return {};
    // Indexed by MediaKind, one colour for each kind.
    static const QColor colors[] = {QColor(0x3a, 0x7b, 0xd5), QColor(0xd5, 0x4b, 0x3a), QColor(0x8e, 0x44, 0xad),
                                    QColor(0x27, 0xae, 0x60), QColor(0xe6, 0x9b, 0x22)};
    return colors[mediaKindOf(media)];
}

// The list may hold media items only, each with a medium, because the items are cast without a
// test.
void MediaContainerListController::sortItems(MediaContainerListItems &items) const
{
    struct Key
    {
        MediaContainerListControllerBaseItem *item;
        QString title;
        QDate date;
        int kind;
        qint64 row;
    };
    // Titles, dates and kinds are read once for each item, not again in every comparison.
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (MediaContainerListControllerBaseItem *item : items) {
        auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
        const BaseMedia *media = mediaItem->media();
        keys.push_back({item, mediaItem->title(), media->representativeDateForSorting(), int(mediaKindOf(media)),
                        mediaItem->mediaRelation() ? mediaItem->mediaRelation()->rowID() : media->rowID()});
    }
    const int mode = m_sortingMode;
    QCollator &collator = titleCollator();
    std::stable_sort(keys.begin(), keys.end(), [mode, &collator](const Key &a, const Key &b) {
        // Equal dates, and two missing ones, go on to the title. Dates of 1920, none and 1899 come
        // out as 1899, 1920, none.
        if (mode == SortByDate && a.date != b.date) {
            // Undated media last.
            if (!a.date.isValid() || !b.date.isValid())
                return a.date.isValid();
            return a.date < b.date;
        }
        if (mode == SortByKind && a.kind != b.kind)
            return a.kind < b.kind;
        // Title and then row number settle every sorting mode. Without the row number, items with
        // equal titles would follow the order of fetching and could seem to move from one rebuild
        // to the next.
        const int titles = collator.compare(a.title, b.title);
        if (titles != 0)
            return titles < 0;
        return a.row < b.row;
    });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keys[size_t(i)].item;
}

void MediaContainerListController::collectGroupOrder(MediaContainerListControllerGroupItem *group,
                                                     MediaContainerListItems *order,
                                                     QHash<MediaContainerListControllerBaseItem *, QString> *paths,
                                                     const QString &path) const
{
    // Walks the tree depth first and gives each item its place as a path: "2/0/5" is the sixth
    // medium in the first object group of the third top group. Only media go into the order,
    // groups just into the paths. The caller enters the path of the starting group itself.
    for (qsizetype i = 0; i < group->m_subItems.size(); ++i) {
        MediaContainerListControllerBaseItem *item = group->m_subItems[i];
        const QString itemPath = path + QLatin1Char('/') + QString::number(i);
        paths->insert(item, itemPath);
        if (item->isGroupItem())
            collectGroupOrder(static_cast<MediaContainerListControllerGroupItem *>(item), order, paths, itemPath);
        else
            order->append(item);
    }
}

// Builds the whole tree in local containers first and swaps it in near the end, after which the
// delegates are told. Items that persist keep their address, which is what lets views and the
// selection hold on to them.
void MediaContainerListController::rebuild()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!m_started || !context)
        return;

    // What the tree was, to tell what changed.
    QHash<MediaContainerListControllerBaseItem *, QString> oldPaths;
    {
        // Only the paths are wanted here. They must be taken before the new tree is built, because
        // groups are reused and their sub-items are cleared on the way.
        MediaContainerListItems ignored;
        for (qsizetype i = 0; i < m_topLevel.size(); ++i) {
            const QString path = QString::number(i);
            oldPaths.insert(m_topLevel[i], path);
            collectGroupOrder(static_cast<MediaContainerListControllerGroupItem *>(m_topLevel[i]), &ignored,
                              &oldPaths, path);
        }
    }

    // Deleted containers are left out, so the set can be smaller than the list given.
    QSet<const BaseObject *> containers;
    for (BaseObject *container : m_containers)
        if (container && !container->isDeleted())
            containers.insert(container);
    // Judged by the list given, not by the set: when every requested container has been deleted,
    // the result is an empty tree and not all media.
    const bool limited = !m_containers.empty();
    const bool byObject = m_groupingMode == GroupByObject || m_groupingMode == GroupByObjectWithEvents;
    const bool fold = m_groupingMode == GroupByObjectWithEvents;

    QHash<QString, std::shared_ptr<MediaContainerListControllerGroupItem>> groups;
    QHash<const void *, std::shared_ptr<MediaContainerListControllerMediaRelationItem>> mediaItems;
    QList<MediaContainerListControllerGroupItem *> topGroups;

    // Answers the group for a key, setting it up on its first use in this rebuild. Groups are
    // appended to their parent in the order they are met and sorted further down.
    auto groupFor = [&](const QString &key, int level, BaseObject *object, const QString &fixedTitle,
                        MediaContainerListControllerGroupItem *parent) {
        // Found here means already set up in this pass; setting it up again would drop the media
        // added since.
        auto it = groups.find(key);
        if (it != groups.end())
            return it->get();
        // A group of the same key from the last tree is taken over, so it counts as moved or
        // unchanged instead of removed and added, and stays selected.
        std::shared_ptr<MediaContainerListControllerGroupItem> group = m_groups.value(key);
        if (!group) {
            group = std::make_shared<MediaContainerListControllerGroupItem>();
            group->m_key = key;
        }
        group->m_level = level;
        group->m_object = object;
        group->m_fixedTitle = fixedTitle;
        group->m_parent = parent;
        // A reused group still holds the sub-items of the last tree.
        group->m_subItems.clear();
        group->m_color = QColor();
        groups.insert(key, group);
        if (parent)
            parent->m_subItems.append(group.get());
        else
            topGroups.append(group.get());
        return group.get();
    };

    auto addMediaItem = [&](MediaRelation *relation, BaseMedia *media, BaseObject *groupObject) {
        // Tested before any group is asked for, so that hidden media leave no empty groups behind.
        if (!mediaKindEvaluated(media) || (m_hasFilter && !m_filter.evaluate(media)))
            return;
        // The relation identifies the item, so a medium attached to three objects is listed three
        // times. An unattached medium has no relation and stands for itself.
        const void *identity = relation ? static_cast<const void *>(relation) : static_cast<const void *>(media);
        std::shared_ptr<MediaContainerListControllerMediaRelationItem> item = m_mediaItems.value(identity);
        // A relation may have been given another medium; its old item would then show the wrong
        // one and is replaced under the same key.
        if (!item || item->media() != media)
            item = std::make_shared<MediaContainerListControllerMediaRelationItem>(relation, media);
        MediaContainerListControllerGroupItem *group = nullptr;
        // Three levels: the kind at 0, the object at 1 and its media at 2. Media without an object
        // hang directly below the top group, at level 1.
        if (byObject) {
            const ObjectKind kind = objectKindOf(groupObject);
            MediaContainerListControllerGroupItem *top =
                groupFor(QStringLiteral("kind:%1").arg(int(kind)), 0, nullptr, titleOfObjectKind(kind), nullptr);
            group = groupObject ? groupFor(QStringLiteral("object:") + objectKey(groupObject), 1, groupObject, QString(), top)
                                : top;
        } else if (m_groupingMode == GroupByMediaKind) {
            const MediaKind kind = mediaKindOf(media);
            group = groupFor(QStringLiteral("media:%1").arg(int(kind)), 0, nullptr, titleOfMediaKind(kind), nullptr);
        } else {
            // A date of 4 May 1923 gives the key "year:1923", and the sorting below reads the
            // number back from the key.
            const QDate date = media->representativeDateForSorting();
            group = date.isValid() ? groupFor(QStringLiteral("year:%1").arg(date.year()), 0, nullptr,
                                              QString::number(date.year()), nullptr)
                                   : groupFor(QStringLiteral("year:none"), 0, nullptr,
                                              mediaText("_MediaList_Group_Undated"), nullptr);
        }
        item->m_parent = group;
        item->m_level = group->m_level + 1;
        item->m_color = colorForMedia(media);
        group->m_subItems.append(item.get());
        mediaItems.insert(identity, item);
    };

    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaRelation"))) {
        auto *relation = static_cast<MediaRelation *>(object);
        if (relation->isDeleted())
            continue;
        auto *media = static_cast<BaseMedia *>(relation->baseMedia());
        BaseObject *container = relation->mediaContainer();
        // A link counts only when both of its ends are there and not deleted.
        if (!media || media->isDeleted() || !container || container->isDeleted())
            continue;
        // With folding, a medium of a birth event is grouped under the person; otherwise the
        // container is its own group object.
        BaseObject *groupObject = fold ? foldedContainer(container) : container;
        // Either match is enough: with folding, asking for a person also lists the media of that
        // person's events and facts, and asking for the event itself works too.
        if (limited && !containers.contains(container) && !containers.contains(groupObject))
            continue;
        // The switch of the container itself decides, not that of the object it is folded into:
        // with person events off, their media are hidden even when they would be listed under the
        // person.
        if (!containerEvaluated(container))
            continue;
        addMediaItem(relation, media, groupObject);
    }
    // Media attached to nothing, listed only when all media are.
    if (!limited) {
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("BaseMedia"))) {
            auto *media = static_cast<BaseMedia *>(object);
            if (media->isDeleted())
                continue;
            // A live relation without a container does not attach the medium. The loop above
            // passed over such a relation, so its medium is listed here.
            bool attached = false;
            for (BaseObject *relation : media->mediaContainerRelations())
                if (!relation->isDeleted() && static_cast<MediaRelation *>(relation)->mediaContainer()) {
                    attached = true;
                    break;
                }
            // Without a group object the medium goes to the group of unattached media when
            // grouping by object; in the other modes it mixes with the rest by kind or year.
            if (!attached)
                addMediaItem(nullptr, media, nullptr);
        }
    }

    // Order: kinds of objects or media in their fixed order, years ascending (undated last),
    // objects' groups by title, media by the sorting mode.
    QCollator &collator = titleCollator();
    std::stable_sort(topGroups.begin(), topGroups.end(),
                     [](const MediaContainerListControllerGroupItem *a, const MediaContainerListControllerGroupItem *b) {
                         // Keys of top groups end in a number: "kind:3" ranks as 3, "year:1923" as
                         // 1923. Compared as numbers, the year 987 comes before 1066, which
                         // comparing the text would reverse.
                         auto rank = [](const MediaContainerListControllerGroupItem *g) {
                             const QString &key = g->groupKey();
                             // Without this test "none" would read as 0 and put undated media
                             // first.
                             if (key == QLatin1String("year:none"))
                                 return std::numeric_limits<int>::max();
                             return key.section(QLatin1Char(':'), 1).toInt();
                         };
                         return rank(a) < rank(b);
                     });
    for (MediaContainerListControllerGroupItem *top : topGroups) {
        // A top group holds either object groups or media, never both, since the group of
        // unattached media has a kind of its own. The first sub-item therefore tells for all of
        // them.
        if (!top->m_subItems.isEmpty() && top->m_subItems.first()->isGroupItem()) {
            std::vector<std::pair<QString, MediaContainerListControllerBaseItem *>> titled;
            titled.reserve(top->m_subItems.size());
            // Titles are fetched once, as a group asks its object for its description at each
            // call.
            for (MediaContainerListControllerBaseItem *sub : top->m_subItems)
                titled.emplace_back(sub->title(), sub);
            std::stable_sort(titled.begin(), titled.end(),
                             [&collator](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
            for (size_t i = 0; i < titled.size(); ++i)
                top->m_subItems[qsizetype(i)] = titled[i].second;
            for (MediaContainerListControllerBaseItem *sub : top->m_subItems)
                sortItems(static_cast<MediaContainerListControllerGroupItem *>(sub)->m_subItems);
        } else {
            sortItems(top->m_subItems);
        }
    }

    // Swap in the new tree.
    std::vector<std::shared_ptr<void>> removedKeepAlive;
    // The delegates get bare pointers to removed items. The vector of shared pointers beside it
    // keeps those items alive until this method ends, so the delegates can still read them.
    MediaContainerListItems removed;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (!groups.contains(it.key())) {
            removed.append(it.value().get());
            removedKeepAlive.push_back(it.value());
        }
    // Comparing the items, not just the keys, catches both a vanished link and an item replaced
    // under the same key.
    for (auto it = m_mediaItems.cbegin(); it != m_mediaItems.cend(); ++it)
        if (mediaItems.value(it.key()) != it.value()) {
            removed.append(it.value().get());
            removedKeepAlive.push_back(it.value());
        }
    // The members are replaced before any delegate is called, so a delegate that asks back sees
    // the new tree.
    m_groups = std::move(groups);
    m_mediaItems = std::move(mediaItems);
    m_topLevel.clear();
    for (MediaContainerListControllerGroupItem *top : topGroups)
        m_topLevel.append(top);

    QHash<MediaContainerListControllerBaseItem *, QString> newPaths;
    m_allMediaItems.clear();
    for (qsizetype i = 0; i < m_topLevel.size(); ++i) {
        const QString path = QString::number(i);
        newPaths.insert(m_topLevel[i], path);
        collectGroupOrder(static_cast<MediaContainerListControllerGroupItem *>(m_topLevel[i]), &m_allMediaItems,
                          &newPaths, path);
    }
    // The index gives the place of each medium in the order shown. Selecting, stepping and
    // containsItem() rely on it, so it must always match m_allMediaItems.
    m_mediaItemIndex.clear();
    m_mediaItemIndex.reserve(m_allMediaItems.size());
    for (qsizetype i = 0; i < m_allMediaItems.size(); ++i)
        m_mediaItemIndex.insert(m_allMediaItems[i], int(i));

    MediaContainerListItems added, geometryUpdated, contentUpdated;
    // An unknown address is new, a changed path has moved, and the rest is reported as content
    // updated without checking whether anything in it changed. A new group in front turns "1/0"
    // into "2/0", so everything behind it counts as moved. New items cannot be taken for old ones,
    // as the old were still alive when the new were made.
    for (auto it = newPaths.cbegin(); it != newPaths.cend(); ++it) {
        const auto old = oldPaths.constFind(it.key());
        if (old == oldPaths.cend())
            added.append(it.key());
        else if (old.value() != it.value())
            geometryUpdated.append(it.key());
        else
            contentUpdated.append(it.key());
    }

    // The selection keeps the items that are still there.
    const MediaContainerListItems oldSelection = m_selected;
    MediaContainerListItems keptSelection;
    for (MediaContainerListControllerBaseItem *item : m_selected)
        if (newPaths.contains(item))
            keptSelection.append(item);
    m_selected = keptSelection;
    // The order shown may have changed, and selectNextItem() needs the last selected item at the
    // end. Groups have no index and come first with -1.
    if (m_selected.size() > 1)
        std::stable_sort(m_selected.begin(), m_selected.end(), [this](auto *a, auto *b) {
            return m_mediaItemIndex.value(a, -1) < m_mediaItemIndex.value(b, -1);
        });

    // The tree is reported before the selection, so that the delegates know the new items when the
    // selection message arrives.
    m_delegates.forEach([&](MediaContainerListControllerDelegate *d) {
        d->mediaContainerListControllerDidUpdate(this, added, removed, contentUpdated, geometryUpdated);
    });
    // The kept items are a part of the old selection, so an equal count means the same items. A
    // mere change of their order is not reported.
    if (m_selected.size() != oldSelection.size())
        m_delegates.forEach([&](MediaContainerListControllerDelegate *d) {
            d->mediaContainerListControllerDidChangeSelectedItemsTo(this, m_selected, oldSelection);
        });
}

void MediaContainerListController::handleObjectsDidChange(const Notification &notification)
{
    // Covers a notification that still arrives after stop().
    if (!m_started)
        return;
    if (isRelevantChange(notification))
        scheduleRebuild();
}

bool MediaContainerListController::isRelevantChange(const Notification &notification) const
{
    // Stops at the first object that matters; the whole tree is rebuilt anyway, so there is no
    // need to find out which parts are affected.
    for (const QString &key : {ManagedObjectContext::InsertedObjectsKey, ManagedObjectContext::DeletedObjectsKey,
                               ManagedObjectContext::UpdatedObjectsKey}) {
        // Inserted and deleted objects count only if they are media or relations themselves; other
        // objects are looked at when updated.
        const bool updated = key == ManagedObjectContext::UpdatedObjectsKey;
        for (BaseObject *object : ManagedObjectContext::objectsForKey(notification, key)) {
            if (object->isKindOfEntity(QStringLiteral("BaseMedia"))
                || object->isKindOfEntity(QStringLiteral("MediaRelation")))
                return true;
            // A renamed object moves its group; an event that changed its person moves its media.
            if (updated && m_groups.contains(QStringLiteral("object:") + objectKey(object)))
                return true;
            // Needed besides the group test, because a folded event has media but no group of its
            // own.
            if (updated && !object->toMany(QStringLiteral("mediaRelations")).empty())
                return true;
        }
    }
    return false;
}

bool MediaContainerListController::containsItem(const MediaContainerListControllerBaseItem *item) const
{
    // Looked up by address only: an item that is gone is never touched.
    auto *key = const_cast<MediaContainerListControllerBaseItem *>(item);
    if (!item)
        return false;
    // Media are found through the hash. Groups are stored by key, so the loop below has to compare
    // them one by one.
    if (m_mediaItemIndex.contains(key))
        return true;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (it.value().get() == item)
            return true;
    return false;
}

// --- Selection -------------------------------------------------------------------------------

void MediaContainerListController::changeSelection(MediaContainerListItems items, bool notify)
{
    // All selecting goes through here. Unknown items, duplicates and items that a delegate refuses
    // are dropped one by one, and the rest is still selected.
    MediaContainerListItems valid;
    QSet<MediaContainerListControllerBaseItem *> seen;
    for (MediaContainerListControllerBaseItem *item : items) {
        // Must come before the delegates are asked, as they may read the item and a pointer kept
        // from an earlier tree may no longer be valid.
        if (!containsItem(item) || seen.contains(item))
            continue;
        bool allowed = true;
        // The loop over the delegates is not left early; the flag spares the remaining ones the
        // question after the first refusal.
        m_delegates.forEach([&](MediaContainerListControllerDelegate *d) {
            if (allowed && !d->isSelectedItemValidInMediaContainerListController(item, this))
                allowed = false;
        });
        if (!allowed)
            continue;
        seen.insert(item);
        valid.append(item);
    }
    // In the order shown: media by their index, groups before the media.
    std::stable_sort(valid.begin(), valid.end(), [this](auto *a, auto *b) {
        return m_mediaItemIndex.value(a, -1) < m_mediaItemIndex.value(b, -1);
    });
    // No message without a change, so a delegate that sets the same selection again does not start
    // a loop.
    if (valid == m_selected)
        return;
    const MediaContainerListItems old = m_selected;
    // Set before the delegates are told, so that they read the new selection from the controller
    // as well.
    m_selected = valid;
    if (notify)
        m_delegates.forEach([&](MediaContainerListControllerDelegate *d) {
            d->mediaContainerListControllerDidChangeSelectedItemsTo(this, m_selected, old);
        });
}

void MediaContainerListController::setSelectedItems(const MediaContainerListItems &items)
{
    changeSelection(items);
}

void MediaContainerListController::setSelectedItems(const QSet<MediaContainerListControllerBaseItem *> &items)
{
    // The set has no order, but changeSelection() sorts the items as they are shown.
    changeSelection(MediaContainerListItems(items.cbegin(), items.cend()));
}

bool MediaContainerListController::canSelectNextItem() const
{
    if (m_allMediaItems.isEmpty())
        return false;
    if (m_selected.isEmpty())
        return true;
    // The selection is sorted, so its last entry is the lowest medium. If only groups are selected
    // the value is -1, and the next item is the first medium. With five media and the last at
    // index 4, 5 < 5 is false and there is no next one.
    const int last = m_mediaItemIndex.value(m_selected.last(), -1);
    return last + 1 < m_allMediaItems.size();
}

bool MediaContainerListController::canSelectPreviousItem() const
{
    if (m_allMediaItems.isEmpty())
        return false;
    if (m_selected.isEmpty())
        return true;
    // Groups come first in the selection and are skipped. With only groups selected this stays -1,
    // which allows stepping back to the last medium.
    int first = -1;
    for (MediaContainerListControllerBaseItem *item : m_selected)
        if (m_mediaItemIndex.contains(item)) {
            first = m_mediaItemIndex.value(item);
            break;
        }
    return first != 0;
}

bool MediaContainerListController::selectNextItem()
{
    if (!canSelectNextItem())
        return false;
    // Starts from the lowest selected medium and replaces the whole selection: with 0 and 1
    // selected, 2 alone is selected next. An empty selection gives -1 and so the first medium.
    const int last = m_selected.isEmpty() ? -1 : m_mediaItemIndex.value(m_selected.last(), -1);
    changeSelection({m_allMediaItems[last + 1]});
    return true;
}

bool MediaContainerListController::selectPreviousItem()
{
    if (!canSelectPreviousItem())
        return false;
    // One past the end, so that with no medium selected the step back reaches the last one. The
    // check above ensures that the value is not 0 when 1 is subtracted.
    int first = int(m_allMediaItems.size());
    for (MediaContainerListControllerBaseItem *item : m_selected)
        if (m_mediaItemIndex.contains(item)) {
            first = m_mediaItemIndex.value(item);
            break;
        }
    changeSelection({m_allMediaItems[first - 1]});
    return true;
}

// An object can be met as the object of a group, as a relation or as a medium; a medium finds
// every item that shows it. Groups come first, in no particular order, then media as shown.
MediaContainerListItems MediaContainerListController::findItemsForObjects(const ObjectList &objects) const
{
    QSet<const BaseObject *> wanted;
    for (BaseObject *object : objects)
        if (object)
            wanted.insert(object);
    MediaContainerListItems found;
    if (wanted.isEmpty())
        return found;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (it.value()->groupObject() && wanted.contains(it.value()->groupObject()))
            found.append(it.value().get());
    for (MediaContainerListControllerBaseItem *item : m_allMediaItems) {
        auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
        if ((mediaItem->mediaRelation() && wanted.contains(mediaItem->mediaRelation()))
            || wanted.contains(mediaItem->media()))
            found.append(item);
    }
    return found;
}

void MediaContainerListController::objectsToSelectInitially(const ObjectList &objects,
                                                            bool tryToSelectAppropriateRelationIfNULL)
{
    MediaContainerListItems items = findItemsForObjects(objects);
    // A relation asked for by name wins over other relations of its medium.
    MediaContainerListItems exact;
    for (MediaContainerListControllerBaseItem *item : items)
        if (!item->isGroupItem()) {
            auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
            if (std::find(objects.begin(), objects.end(), mediaItem->mediaRelation()) != objects.end())
                exact.append(item);
        }
    // Exact matches push out everything else found, groups included.
    if (!exact.isEmpty())
        items = exact;
    // Used only when nothing at all was found for the objects.
    if (items.isEmpty() && tryToSelectAppropriateRelationIfNULL && !m_allMediaItems.isEmpty())
        items = {m_allMediaItems.first()};
    // With nothing found and no fallback wanted, this clears the selection.
    changeSelection(items);
}

// A media item gives its relation if it has one, otherwise the medium. Groups for kinds and years
// have no object and add nothing, so the result can be shorter than the list. Items are not looked
// up here and must still be alive.
ObjectList MediaContainerListController::objectsFromItems(const MediaContainerListItems &items) const
{
    ObjectList objects;
    for (MediaContainerListControllerBaseItem *item : items) {
        if (!item)
            continue;
        if (item->isGroupItem()) {
            if (BaseObject *object = static_cast<MediaContainerListControllerGroupItem *>(item)->groupObject())
                objects.push_back(object);
            continue;
        }
        auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
        if (mediaItem->mediaRelation())
            objects.push_back(mediaItem->mediaRelation());
        else if (mediaItem->media())
            objects.push_back(mediaItem->media());
    }
    return objects;
}

// --- Export ----------------------------------------------------------------------------------

namespace {

// Empty for groups, for media without a file path and for files that are not on disk; callers take
// an empty path as "not exportable".
QString exportableFile(MediaContainerListControllerBaseItem *item)
{
    if (!item || item->isGroupItem())
        return {};
    auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
    const QString path = mediaItem->media() ? mediaItem->media()->mediaFilePath() : QString();
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

Error copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Error(ErrorDomain, ReadError, mediaText("_MediaList_ExportReadError").arg(QFileInfo(source).fileName()));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a copy that fails
    // half way leaves an existing target as it was.
    QSaveFile out(target);
    const Error writeError(ErrorDomain, WriteError,
                           mediaText("_MediaList_ExportWriteError").arg(QDir::toNativeSeparators(target)));
    if (!out.open(QIODevice::WriteOnly))
        return writeError;
    while (!in.atEnd()) {
        // One mebibyte at a time, so a long video is never held in memory as a whole.
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk alone is no failure; the error state tells whether reading broke off.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return Error(ErrorDomain, ReadError, mediaText("_MediaList_ExportReadError").arg(QFileInfo(source).fileName()));
        if (out.write(chunk) != chunk.size())
            return writeError;
    }
    // Only the commit makes the target appear, and it too can fail.
    return out.commit() ? Error() : writeError;
}

} // namespace

// Makes a bare file name, without folder or suffix, from any text: "A/B: C?" becomes "A_B_ C_".
// The result may be empty, and callers have to provide for that.
QString MediaContainerListController::cleanedFileName(const QString &name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name) {
        const QChar::Category category = c.category();
        // Dropped without a replacement, so a line break joins its neighbours. Characters outside
        // the basic plane consist of two surrogates and go as well; the cut at 120 below can
        // therefore never split one.
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            continue;
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|')
            cleaned.append(u'_');
        else
            cleaned.append(c);
    }
    cleaned = cleaned.simplified();
    // No hidden files and no "." or "..": leading dots go.
    while (cleaned.startsWith(u'.'))
        cleaned.remove(0, 1);
    // Taking away the dots can bring a blank to the front, as in ". a".
    cleaned = cleaned.trimmed();
    if (cleaned.size() > 120)
        cleaned = cleaned.left(120).trimmed();
    // Done after the cut, which may itself leave a dot at the end.
    while (cleaned.endsWith(u'.'))
        cleaned.chop(1);
    return cleaned;
}

bool MediaContainerListController::canExportItems(const MediaContainerListItems &items) const
{
    return std::any_of(items.cbegin(), items.cend(), [this](MediaContainerListControllerBaseItem *item) {
        // The order matters: exportableFile() reads the item, so it has to be known first. One
        // exportable item is enough, since exportItems() skips the others.
        return containsItem(item) && !exportableFile(item).isEmpty();
    });
}

Error MediaContainerListController::exportItem(MediaContainerListControllerBaseItem *item, const QUrl &url)
{
    const QString source = containsItem(item) ? exportableFile(item) : QString();
    if (source.isEmpty())
        return Error(ErrorDomain, NothingToExportError, mediaText("_MediaList_ExportNothingError"));
    // Empty for a URL that is not a local file, which is answered as a folder error.
    const QString target = url.toLocalFile();
    if (target.isEmpty() || !QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return Error(ErrorDomain, FolderError, mediaText("_MediaList_ExportFolderError").arg(QDir::toNativeSeparators(target)));
    // The package's own file is never overwritten.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return Error(ErrorDomain, WriteError, mediaText("_MediaList_ExportWriteError").arg(QDir::toNativeSeparators(target)));
    // An existing file other than the source is replaced. A target that does not exist yet has no
    // canonical path and so cannot equal the source above.
    return copyFile(source, target);
}

Error MediaContainerListController::exportItems(const MediaContainerListItems &items, const QUrl &folderURL,
                                                QStringList *writtenPaths)
{
    const QString folderPath = folderURL.toLocalFile();
    const QDir folder(folderPath);
    if (folderPath.isEmpty() || !QFileInfo(folderPath).isDir())
        return Error(ErrorDomain, FolderError, mediaText("_MediaList_ExportFolderError").arg(QDir::toNativeSeparators(folderPath)));
    // Resolved once, with links followed, for comparison with the folder of each target.
    const QString canonicalFolder = QFileInfo(folderPath).canonicalFilePath();
    if (!canExportItems(items))
        return Error(ErrorDomain, NothingToExportError, mediaText("_MediaList_ExportNothingError"));
    // Names written in this run, in lower case. "Photo.jpg" and "photo.jpg" thus get different
    // numbers even where the disk would tell them apart.
    QSet<QString> used;
    for (MediaContainerListControllerBaseItem *item : items) {
        // Items that cannot be exported are passed over without an error.
        const QString source = containsItem(item) ? exportableFile(item) : QString();
        if (source.isEmpty())
            continue;
        auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
        QString base = mediaItem->proposedFileName();
        if (base.isEmpty())
            base = mediaText("_MediaList_ExportDefaultName");
        const QString suffix = cleanedFileName(mediaItem->suffixWhenExportingAsFile());
        // The first try has no number: two pictures called "Wedding" become "Wedding.jpg" and
        // "Wedding (2).jpg". The number goes before the suffix, so the file type stays
        // recognisable.
        auto nameFor = [&](int number) {
            QString name = number > 1 ? QStringLiteral("%1 (%2)").arg(base).arg(number) : base;
            return suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
        };
        int number = 1;
        QString name = nameFor(number);
        // Files already in the folder are avoided too, so unlike exportItem() this does not
        // replace anything it finds there.
        while (used.contains(name.toLower()) || QFileInfo::exists(folder.filePath(name)))
            name = nameFor(++number);
        const QString target = folder.filePath(name);
        // Cleaned names hold no separator; the check keeps it so should that ever change.
        if (QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() != canonicalFolder)
            return Error(ErrorDomain, FolderError, mediaText("_MediaList_ExportFolderError").arg(QDir::toNativeSeparators(target)));
        // The first failure ends the export. Files written before it remain, and writtenPaths
        // names them.
        if (Error error = copyFile(source, target))
            return error;
        used.insert(name.toLower());
        if (writtenPaths)
            writtenPaths->append(target);
    }
    return {};
}

// --- Deleting --------------------------------------------------------------------------------

void MediaContainerListController::deleteMediaItems(const MediaContainerListItems &items,
                                                    const QuestionDelegate &questionDelegate)
{
    // Nothing is deleted here: the items are sorted into links and media, the question is put, and
    // the answer calls deleteItems().
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly() || !questionDelegate)
        return;
    ObjectList relations;
    ObjectList media;
    QSet<const BaseObject *> chosenRelations;
    for (MediaContainerListControllerBaseItem *item : items) {
        if (!item || item->isGroupItem() || !containsItem(item))
            continue;
        auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
        if (mediaItem->mediaRelation() && !chosenRelations.contains(mediaItem->mediaRelation())) {
            chosenRelations.insert(mediaItem->mediaRelation());
            relations.push_back(mediaItem->mediaRelation());
        }
        // A medium shown under several chosen objects is listed once, so the counts in the
        // questions are counts of media, not of items.
        if (std::find(media.begin(), media.end(), mediaItem->media()) == media.end())
            media.push_back(mediaItem->media());
    }
    if (media.empty())
        return;
    // Media attached elsewhere too, and those whose every link is among the items.
    ObjectList linkedElsewhere;
    ObjectList onlyHere;
    for (BaseObject *object : media) {
        // A medium with links to a person and to a place is linked elsewhere if only the person's
        // item was chosen, and not if both were. A medium without links is never linked elsewhere.
        bool elsewhere = false;
        for (BaseObject *relation : static_cast<BaseMedia *>(object)->mediaContainerRelations())
            if (!relation->isDeleted() && !chosenRelations.contains(relation)) {
                elsewhere = true;
                break;
            }
        (elsewhere ? linkedElsewhere : onlyHere).push_back(object);
    }

    // The answer may come after this controller is gone. The lists are copied into the callbacks
    // for the same reason.
    QPointer<MediaContainerListController> self(this);
    const QString cancel = mediaText("_MediaList_Delete_Cancel");
    if (linkedElsewhere.empty()) {
        // The temporary item serves only to get the title with its fallback to the file name.
        const QString message = media.size() == 1
                                    ? mediaText("_MediaList_Delete_Question_One").arg(
                                          MediaContainerListControllerMediaRelationItem(nullptr, static_cast<BaseMedia *>(media.front())).title())
                                    : mediaText("_MediaList_Delete_Question_Many").arg(media.size());
        questionDelegate(mediaText("_MediaList_Delete_Informative"), message,
                         {mediaText("_MediaList_Delete_Delete"), cancel}, [self, media](int pressed) {
                             // The number is the position in the list of buttons: 0 deletes,
                             // anything else changes nothing.
                             if (self && pressed == 0)
                                 self->deleteItems({}, media, mediaText("_MediaList_Delete_Action"));
                         });
        return;
    }
    const QString message = linkedElsewhere.size() == 1
                                ? mediaText("_MediaList_Delete_LinkedQuestion_One").arg(
                                      MediaContainerListControllerMediaRelationItem(nullptr, static_cast<BaseMedia *>(linkedElsewhere.front())).title())
                                : mediaText("_MediaList_Delete_LinkedQuestion_Many").arg(linkedElsewhere.size());
    questionDelegate(mediaText("_MediaList_Delete_LinkedInformative"), message,
                     {mediaText("_MediaList_Delete_RemoveLinks"), mediaText("_MediaList_Delete_Everywhere"), cancel},
                     [self, relations, onlyHere, media](int pressed) {
                         if (!self)
                             return;
                         // Removing links deletes the chosen relations and also those media that
                         // would be left without any. The second button deletes all chosen media
                         // together with their links elsewhere; any other answer does nothing.
                         if (pressed == 0)
                             self->deleteItems(relations, onlyHere, mediaText("_MediaList_Delete_RemoveLinksAction"));
                         else if (pressed == 1)
                             self->deleteItems({}, media, mediaText("_MediaList_Delete_Action"));
                     });
}

void MediaContainerListController::deleteItems(const ObjectList &relations, const ObjectList &media,
                                               const QString &actionName)
{
    ManagedObjectContext *context = managedObjectContext();
    // Tested again, because time may have passed since the question was put.
    if (!context || context->isReadOnly())
        return;
    // One group for everything, so that a single undo brings back links and media together.
    context->beginUndoGrouping(actionName);
    // Links go before media. Objects already deleted are skipped, whether they went earlier in
    // this run or while the question was open.
    for (BaseObject *relation : relations)
        if (!relation->isDeleted())
            context->deleteObject(relation);
    // A medium goes with its links (the relationship cascades); its file stays in the package
    // until the database closes, so that undo can bring it back.
    for (BaseObject *medium : media)
        if (!medium->isDeleted())
            context->deleteObject(medium);
    context->endUndoGrouping();
    context->processPendingChanges();
}
