#pragma once

#include "core/model/BaseObject.h"
#include "core/model/Predicate.h"

#include "platform/DelegateList.h"
#include "platform/Error.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class BaseMedia;
class CoreDataPackageController;
class ManagedObjectContext;
class MediaContainerListController;
class MediaContainerListControllerGroupItem;
class MediaRelation;
struct Notification;

// One entry of the media list: a group or one medium as attached to one object.
class MediaContainerListControllerBaseItem
{
public:
    virtual ~MediaContainerListControllerBaseItem() = default;
    virtual bool isGroupItem() const = 0;
    virtual QString title() const = 0;
    MediaContainerListControllerGroupItem *parentItem() const { return m_parent; }
    // 0 for the groups at the top, 1 for the groups inside them, and so on.
    int level() const { return m_level; }
    // The colour of the colouring mode; invalid when the item is not coloured.
    QColor color() const { return m_color; }

protected:
    friend class MediaContainerListController;
    MediaContainerListControllerGroupItem *m_parent = nullptr;
    int m_level = 0;
    QColor m_color;
};

using MediaContainerListItems = QList<MediaContainerListControllerBaseItem *>;

// A medium as attached to one object (the relation), or a medium attached to nothing (no
// relation).
class MediaContainerListControllerMediaRelationItem : public MediaContainerListControllerBaseItem
{
public:
    MediaContainerListControllerMediaRelationItem(MediaRelation *relation, BaseMedia *media)
        : m_relation(relation), m_media(media)
    {
    }
    bool isGroupItem() const override { return false; }
    // The medium's title, else its original file name.
    QString title() const override;
    MediaRelation *mediaRelation() const { return m_relation; }
    BaseMedia *media() const { return m_media; }
    // The object the medium is attached to here (null for a medium attached to nothing).
    BaseObject *mediaContainer() const;
    // The extension of the medium's file ("jpg"); empty for media without a file.
    QString suffixWhenExportingAsFile() const;
    // A name for the exported file without extension: the title (or original name), cleaned
    // to a file name; empty when neither gives one.
    QString proposedFileName() const;

private:
    MediaRelation *m_relation;
    BaseMedia *m_media;
};

// A group: the media of one object, of one kind of object, of one kind of media or of one year.
class MediaContainerListControllerGroupItem : public MediaContainerListControllerBaseItem
{
public:
    bool isGroupItem() const override { return true; }
    QString title() const override;
    // The object whose media the group holds; null for groups of a kind or a year.
    BaseObject *groupObject() const { return m_object; }
    const MediaContainerListItems &subItems() const { return m_subItems; }
    // Every medium item below the group, at any depth.
    QSet<MediaContainerListControllerBaseItem *> recursivelyCollectAllSubItems() const;
    // The identity of the group across rebuilds.
    const QString &groupKey() const { return m_key; }

private:
    friend class MediaContainerListController;
    QString m_key;
    QString m_fixedTitle;
    BaseObject *m_object = nullptr;
    MediaContainerListItems m_subItems;
};

// What the list tells the views and panes that show it. Everything is optional.
class MediaContainerListControllerDelegate
{
public:
    virtual ~MediaContainerListControllerDelegate() = default;
    virtual void mediaContainerListControllerDidChangeSelectedItemsTo(
        MediaContainerListController * /*controller*/, const MediaContainerListItems & /*selected*/,
        const MediaContainerListItems & /*oldSelected*/)
    {
    }
    // After a rebuild. Removed items are deleted when the call returns: drop them.
    // Content-updated items show other values; geometry-updated items moved in the tree.
    virtual void mediaContainerListControllerDidUpdate(
        MediaContainerListController * /*controller*/, const MediaContainerListItems & /*added*/,
        const MediaContainerListItems & /*removed*/, const MediaContainerListItems & /*contentUpdated*/,
        const MediaContainerListItems & /*geometryUpdated*/)
    {
    }
    virtual bool shouldGenerateLayoutInformationForMediaContainerListController(
        MediaContainerListController * /*controller*/)
    {
        return false;
    }
    // Whether the item may be selected (every item by default).
    virtual bool isSelectedItemValidInMediaContainerListController(
        MediaContainerListControllerBaseItem * /*item*/, MediaContainerListController * /*controller*/)
    {
        return true;
    }
};

// The media of a tree as a grouped, sorted and filtered tree of items with a selection: what
// the edit media pane and the gallery show. It follows the context's changes while started.
//
// Grouping modes: 1 by object, the media of events and facts in groups of their own; 2 by
// object, the media of a person's events and facts in the person's group and those of a
// family's events in the family's; 3 by kind of media; 4 by year. In modes 1 and 2 the top
// level holds a group per kind of object (persons, families, events, ...) with a group per
// object inside; in modes 3 and 4 the top-level groups hold the media directly. Media attached
// to nothing come last in a group of their own.
// Sorting modes within a group: 0 title, 1 date, 2 kind of media.
// Colouring modes: 0 none, 1 by kind of media.
class MediaContainerListController : public QObject
{
    Q_OBJECT
public:
    enum GroupingMode { GroupByObject = 1, GroupByObjectWithEvents = 2, GroupByMediaKind = 3, GroupByYear = 4 };
    enum SortingMode { SortByTitle = 0, SortByDate = 1, SortByKind = 2 };
    enum ColoringMode { NoColoring = 0, ColorByMediaKind = 1 };

    // The question of deleteMediaItems: informative text, message, button titles in order, and
    // the handler that receives the index of the pressed button.
    using QuestionDelegate = std::function<void(const QString &informative, const QString &message,
                                                const QStringList &buttonTitles,
                                                const std::function<void(int pressed)> &completion)>;

    // With containers, only their media are listed (a person's include those of its events and
    // facts in grouping mode 2).
    explicit MediaContainerListController(CoreDataPackageController *packageController,
                                          const ObjectList &mediaContainersToPresent = {},
                                          QObject *parent = nullptr);
    ~MediaContainerListController() override;
    void teardown();

    void addDelegate(MediaContainerListControllerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(MediaContainerListControllerDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    // Builds the items and follows the context's changes until stop.
    void start();
    void stop();
    bool isStarted() const { return m_started; }

    ManagedObjectContext *managedObjectContext() const;
    CoreDataPackageController *coreDataPackageController() const;
    const ObjectList &mediaContainersToRepresent() const { return m_containers; }

    // Configuration. Each change rebuilds the items unless it lies between begin and end.
    void beginChangingConfiguration();
    void endChangingConfiguration();
    bool topLevelGroupsAreAlwaysFullWidth() const { return m_topLevelFullWidth; }
    void setTopLevelGroupsAreAlwaysFullWidth(bool value) { m_topLevelFullWidth = value; }
    bool centerContentLevelGroupsIfFullWidth() const { return m_centerContentIfFullWidth; }
    void setCenterContentLevelGroupsIfFullWidth(bool value) { m_centerContentIfFullWidth = value; }
    bool centerTopLevelGroupsIfNotFullWidth() const { return m_centerTopIfNotFullWidth; }
    void setCenterTopLevelGroupsIfNotFullWidth(bool value) { m_centerTopIfNotFullWidth = value; }

    // The fifteen switches: which objects' media are gathered and which kinds of media shown.
    enum Switch {
        EvaluatePersons, EvaluateFamilies, EvaluatePersonEvents, EvaluateFamilyEvents, EvaluatePersonFacts,
        EvaluateSources, EvaluatePlaces, EvaluateToDos, EvaluatePersonGroups, EvaluateStories,
        EvaluatePictures, EvaluateVideos, EvaluatePDFs, EvaluateAudio, EvaluateURLs, SwitchCount
    };
    // The preference key of a switch ("evaluatePersons", ...).
    static QString keyForSwitch(Switch which);
    bool evaluates(Switch which) const { return m_switches[which]; }
    void setEvaluates(Switch which, bool value);
    void setEvaluatePersons(bool v) { setEvaluates(EvaluatePersons, v); }
    void setEvaluateFamilies(bool v) { setEvaluates(EvaluateFamilies, v); }
    void setEvaluatePersonEvents(bool v) { setEvaluates(EvaluatePersonEvents, v); }
    void setEvaluateFamilyEvents(bool v) { setEvaluates(EvaluateFamilyEvents, v); }
    void setEvaluatePersonFacts(bool v) { setEvaluates(EvaluatePersonFacts, v); }
    void setEvaluateSources(bool v) { setEvaluates(EvaluateSources, v); }
    void setEvaluatePlaces(bool v) { setEvaluates(EvaluatePlaces, v); }
    void setEvaluateToDos(bool v) { setEvaluates(EvaluateToDos, v); }
    void setEvaluatePersonGroups(bool v) { setEvaluates(EvaluatePersonGroups, v); }
    void setEvaluateStories(bool v) { setEvaluates(EvaluateStories, v); }
    void setEvaluatePictures(bool v) { setEvaluates(EvaluatePictures, v); }
    void setEvaluateVideos(bool v) { setEvaluates(EvaluateVideos, v); }
    void setEvaluatePDFs(bool v) { setEvaluates(EvaluatePDFs, v); }
    void setEvaluateAudio(bool v) { setEvaluates(EvaluateAudio, v); }
    void setEvaluateURLs(bool v) { setEvaluates(EvaluateURLs, v); }

    int groupingMode() const { return m_groupingMode; }
    // A sorting mode the new grouping does not offer becomes the grouping's first one.
    void setGroupingMode(int mode);
    int sortingMode() const { return m_sortingMode; }
    // A mode the grouping does not offer is ignored.
    void setSortingMode(int mode);
    int coloringMode() const { return m_coloringMode; }
    void setColoringMode(int mode);

    static QList<int> possibleGroupingModes() { return {GroupByObject, GroupByMediaKind, GroupByYear}; }
    static QString localizedTitleForGroupingMode(int mode);
    static QList<int> possibleSortingModesForGroupingMode(int groupingMode);
    static QString localizedTitleForSortingMode(int mode);
    static QString localizedTitleForColoringMode(int mode);

    // Only media the predicate matches are listed (it is evaluated on the medium).
    void setItemsFilterPredicate(const Predicate &predicate);
    const Predicate &itemsFilterPredicate() const { return m_filter; }
    bool hasItemsFilter() const { return m_hasFilter; }
    void clearItemsFilter();
    // The filter of a search text: one folded "title" contains per word, words split at
    // blanks (empty pieces ignored), all of them required. Matches everything for no word.
    static Predicate titleSearchPredicate(const QString &searchText);

    // The items.
    const MediaContainerListItems &topLevelItems() const { return m_topLevel; }
    // Every medium item in the order shown.
    const MediaContainerListItems &allItems() const { return m_allMediaItems; }
    bool containsItem(const MediaContainerListControllerBaseItem *item) const;

    // Selection, in the order of the items.
    const MediaContainerListItems &selectedItems() const { return m_selected; }
    void setSelectedItems(const MediaContainerListItems &items);
    void setSelectedItems(const QSet<MediaContainerListControllerBaseItem *> &items);
    // Moves the selection to the next / previous medium (the first / last when none is
    // selected); false when there is none.
    bool selectNextItem();
    bool selectPreviousItem();
    bool canSelectNextItem() const;
    bool canSelectPreviousItem() const;
    // Selects the items of the objects (relations, media, or groups' objects); with none found
    // and tryToSelectAppropriateRelationIfNULL, the first medium.
    void objectsToSelectInitially(const ObjectList &objects, bool tryToSelectAppropriateRelationIfNULL);
    // The medium items of relations or media among the objects, and groups of objects among them.
    MediaContainerListItems findItemsForObjects(const ObjectList &objects) const;
    // Relations of medium items (the medium of one attached to nothing) and groups' objects.
    ObjectList objectsFromItems(const MediaContainerListItems &items) const;

    // Export of the media files. Written through a save file; an existing file of the same
    // name inside a folder is kept and the new one numbered.
    bool canExportItems(const MediaContainerListItems &items) const;
    Error exportItem(MediaContainerListControllerBaseItem *item, const QUrl &url);
    // Into the folder, each file under its cleaned proposed name; the paths written are added
    // to writtenPaths when given. Stops at the first failure and reports it.
    Error exportItems(const MediaContainerListItems &items, const QUrl &folderURL,
                      QStringList *writtenPaths = nullptr);
    // A name typed by a user or read from data as a plain file name: no separators, no "..",
    // no control characters, at most 120 characters; empty when nothing is left.
    static QString cleanedFileName(const QString &name);

    // Deletes the items' media after asking through the question delegate, in one undo step.
    // A medium also attached to objects that are not among the items loses only the links
    // unless the user chose to delete it everywhere. Nothing in a read-only database.
    void deleteMediaItems(const MediaContainerListItems &items, const QuestionDelegate &questionDelegate);

private:
    void scheduleRebuild();
    void rebuild();
    void handleObjectsDidChange(const Notification &notification);
    bool isRelevantChange(const Notification &notification) const;
    bool mediaKindEvaluated(const BaseMedia *media) const;
    bool containerEvaluated(const BaseObject *container) const;
    void changeSelection(MediaContainerListItems items, bool notify = true);
    void collectGroupOrder(MediaContainerListControllerGroupItem *group, MediaContainerListItems *order,
                           QHash<MediaContainerListControllerBaseItem *, QString> *paths, const QString &path) const;
    void sortItems(MediaContainerListItems &items) const;
    QColor colorForMedia(const BaseMedia *media) const;
    void deleteItems(const ObjectList &relations, const ObjectList &media, const QString &actionName);

    QPointer<CoreDataPackageController> m_packageController;
    ObjectList m_containers;
    DelegateList<MediaContainerListControllerDelegate> m_delegates;
    bool m_started = false;
    bool m_tornDown = false;
    int m_configurationDepth = 0;
    bool m_configurationChanged = false;
    bool m_topLevelFullWidth = true;
    bool m_centerContentIfFullWidth = false;
    bool m_centerTopIfNotFullWidth = true;
    bool m_switches[SwitchCount];
    int m_groupingMode = GroupByObjectWithEvents;
    int m_sortingMode = SortByTitle;
    int m_coloringMode = NoColoring;
    Predicate m_filter;
    bool m_hasFilter = false;

    // Items by identity, reused across rebuilds so that views and the selection keep them.
    QHash<QString, std::shared_ptr<MediaContainerListControllerGroupItem>> m_groups;
    QHash<const void *, std::shared_ptr<MediaContainerListControllerMediaRelationItem>> m_mediaItems;
    MediaContainerListItems m_topLevel;
    MediaContainerListItems m_allMediaItems;
    QHash<MediaContainerListControllerBaseItem *, int> m_mediaItemIndex;
    MediaContainerListItems m_selected;
};
