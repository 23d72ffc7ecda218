/*
 * Supplies the titles, icons and context menus of the inspector's list pages, plus a page whose
 * entity is chosen at run time. The fixed pages pass text keys and icon names through titleFor and
 * iconFor, which pick a scope variant when asked to, and most of them leave menu building to
 * shared helpers. The run-time page is reached through create(), which checks the entity name
 * before anything is constructed; its title() then works from that stored name. An entity added to
 * supportedEntityNames() therefore also needs an entry in the title table, or it gets the general
 * title.
 */
#include "SegmentedInspectorSectionedListContentViews.h"

#include "core/model/Person.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMenu>

namespace {

// Picks the scope key only if scopes are wanted and a scope key exists; a null `scopes` falls back
// to `all`. For families, true gives "_SectionedList_FamilyList_Scopes" and false gives
// "_SectionedList_FamilyList_All_Families". `all` must not be null, since it is the last resort.
QString titleFor(bool withScope, const char *all, const char *scopes)
{
    return L10n::core(QString::fromLatin1(withScope && scopes ? scopes : all),
                      QStringLiteral("CoreSectionedList"));
}

// With scope selection the common scope icon replaces the entity's own, so a family page then
// shows SectionedListScopeIcon and `name` is ignored. Passing false as the last argument keeps the
// entity icon even with scopes; the pages below all leave it at true.
QImage iconFor(bool withScope, const char *name, bool scopeIconWithScope = true)
{
    return TQDrawing_ImagesHelper::imageNamed(
        withScope && scopeIconWithScope ? QStringLiteral("SectionedListScopeIcon")
                                        : QString::fromLatin1(name));
}

} // namespace

// Persons

QString SegmentedInspectorSectionedPersonListContentView::customTitle() const
{
    // The returned copy is made before the locker is destroyed, so a concurrent setCustomTitle()
    // cannot change the string halfway through the copy.
    QMutexLocker locker(&m_titleMutex);
    return m_customTitle;
}

// Stores the title without asking for a repaint; whoever displays it sees the change the next time
// title() is called. An empty string brings the localized title back.
void SegmentedInspectorSectionedPersonListContentView::setCustomTitle(const QString &title)
{
    QMutexLocker locker(&m_titleMutex);
    m_customTitle = title;
}

QString SegmentedInspectorSectionedPersonListContentView::title() const
{
    // Works on one copy, so the emptiness test and the returned value agree even if another thread
    // sets the title in between. The mutex is not recursive: holding it here while calling
    // customTitle() would deadlock. It is also free again before the localized text is looked up.
    const QString custom = customTitle();
    if (!custom.isEmpty())
        return custom;
    return titleFor(withScopeSelection(), "_SectionedList_PersonList_All_Persons",
                    "_SectionedList_PersonList_Scopes");
}

QImage SegmentedInspectorSectionedPersonListContentView::icon() const
{
    // A custom title has no influence on the icon; only the scope setting does.
    return iconFor(withScopeSelection(), "SectionedListPersonIcon");
}

QMenu *SegmentedInspectorSectionedPersonListContentView::contextMenuForSelectedObjects(
    const ObjectList &objects)
{
    // Persons use their own menu helper, so unlike the pages below no entity name or text keys are
    // passed.
    return personContextMenu(objects);
}

// Families

QString SegmentedInspectorSectionedFamilyListContentView::entityName() const
{
    // The same spelling is passed again as an argument in contextMenuForSelectedObjects(), so a
    // rename has to touch both places.
    return QStringLiteral("Family");
}

QString SegmentedInspectorSectionedFamilyListContentView::title() const
{
    return titleFor(withScopeSelection(), "_SectionedList_FamilyList_All_Families",
                    "_SectionedList_FamilyList_Scopes");
}

QImage SegmentedInspectorSectionedFamilyListContentView::icon() const
{
    return iconFor(withScopeSelection(), "SectionedListFamilyIcon");
}

QMenu *SegmentedInspectorSectionedFamilyListContentView::contextMenuForSelectedObjects(
    const ObjectList &objects)
{
    // Families and sources pass true as the second argument while places pass false, so check this
    // flag when copying the call for a new page.
    return entityContextMenu(objects, true, "_SectionedList_FamilyList_SearchForDuplicateFamilies", QStringLiteral("Family"), "_SectionedList_FamilyList_DeleteFamily");
}

// Sources

QString SegmentedInspectorSectionedSourceListContentView::entityName() const
{
    return QStringLiteral("Source");
}

QString SegmentedInspectorSectionedSourceListContentView::title() const
{
    return titleFor(withScopeSelection(), "_SectionedList_SourceList_All_Sources",
                    "_SectionedList_SourceList_Scopes");
}

QImage SegmentedInspectorSectionedSourceListContentView::icon() const
{
    return iconFor(withScopeSelection(), "SectionedListSourceIcon");
}

QMenu *SegmentedInspectorSectionedSourceListContentView::contextMenuForSelectedObjects(
    const ObjectList &objects)
{
    return entityContextMenu(objects, true, "_SectionedList_SourceList_SearchForDuplicateSources", QStringLiteral("Source"), "_SectionedList_SourceList_DeleteSource");
}

// Places

QString SegmentedInspectorSectionedPlaceListContentView::entityName() const
{
    return QStringLiteral("Place");
}

QString SegmentedInspectorSectionedPlaceListContentView::title() const
{
    return titleFor(withScopeSelection(), "_SectionedList_PlaceList_All_Places",
                    "_SectionedList_PlaceList_Scopes");
}

QImage SegmentedInspectorSectionedPlaceListContentView::icon() const
{
    return iconFor(withScopeSelection(), "SectionedListPlaceIcon");
}

QMenu *SegmentedInspectorSectionedPlaceListContentView::contextMenuForSelectedObjects(
    const ObjectList &objects)
{
    // The false here is the one difference in shape from the family and source calls; the
    // remaining arguments follow the same order: duplicate key, entity name, delete key.
    return entityContextMenu(objects, false, "_SectionedList_PlaceList_SearchForDuplicatePlaces", QStringLiteral("Place"), "_SectionedList_PlaceList_DeletePlace");
}

// To-dos

QString SegmentedInspectorSectionedToDoListContentView::entityName() const
{
    return QStringLiteral("ToDo");
}

QString SegmentedInspectorSectionedToDoListContentView::title() const
{
    return titleFor(withScopeSelection(), "_SectionedList_ToDoList_All_ToDos",
                    "_SectionedList_ToDoList_Scopes");
}

QImage SegmentedInspectorSectionedToDoListContentView::icon() const
{
    return iconFor(withScopeSelection(), "SectionedListToDoIcon");
}

QMenu *SegmentedInspectorSectionedToDoListContentView::contextMenuForSelectedObjects(
    const ObjectList &objects)
{
    // Deleting is the only entry this menu could have, so without it there is no menu at all.
    // Callers have to cope with null, whereas the person group and story pages return an empty
    // menu in the same situation.
    if (!listAllowsDeletion())
        return nullptr;
    // Created without a parent, so no Qt parent will delete it; responsibility for the menu goes
    // to the caller along with the pointer.
    auto *menu = new QMenu();
    addDeleteItem(menu, "_SectionedList_ToDoList_DeleteToDo", objects);
    return menu;
}

// Person groups

QString SegmentedInspectorSectionedPersonGroupListContentView::entityName() const
{
    return QStringLiteral("PersonGroup");
}

QString SegmentedInspectorSectionedPersonGroupListContentView::title() const
{
    // Scope selection is deliberately not consulted: the constant false keeps the "all" title even
    // on a page created with scopes, and it is why the null scope key is never read.
    return titleFor(false, "_SectionedList_PersonGroupList_All_PersonGroups", nullptr);
}

QImage SegmentedInspectorSectionedPersonGroupListContentView::icon() const
{
    // The constant false matches title(), so the icon never turns into the scope icon while the
    // title still names all groups.
    return iconFor(false, "SectionedListPersonGroupIcon");
}

QMenu *SegmentedInspectorSectionedPersonGroupListContentView::contextMenuForSelectedObjects(
    const ObjectList &objects)
{
    // Without deletion the menu is empty (but there is one).
    auto *menu = new QMenu();
    // listAllowsDeletion() is not asked here, as the to-do page does; the call is made in every
    // case and the menu is returned whatever it added.
    addSeparatedDeleteItem(menu, "_SectionedList_PersonGroupList_DeletePersonGroup", objects);
    return menu;
}

// Stories

QString SegmentedInspectorSectionedStoryListContentView::entityName() const
{
    return QStringLiteral("Story");
}

QString SegmentedInspectorSectionedStoryListContentView::title() const
{
    // As with person groups, there is no scope variant. To add one, both the constant and the null
    // key have to change, because titleFor needs both to choose it.
    return titleFor(false, "_SectionedList_StoryList_All_Stories", nullptr);
}

QImage SegmentedInspectorSectionedStoryListContentView::icon() const
{
    return iconFor(false, "SectionedListStoryIcon");
}

QMenu *SegmentedInspectorSectionedStoryListContentView::contextMenuForSelectedObjects(
    const ObjectList &objects)
{
    // Without deletion the menu is empty (but there is one).
    auto *menu = new QMenu();
    // The menu has no parent, so the caller takes it over, filled or empty.
    addSeparatedDeleteItem(menu, "_SectionedList_StoryList_DeleteStory", objects);
    return menu;
}

// Events

QString SegmentedInspectorSectionedEventListContentView::entityName() const
{
    // "Event" is not among supportedEntityNames(), which lists PersonEvent and FamilyEvent
    // instead, so this name cannot be used to create the run-time page.
    return QStringLiteral("Event");
}

QString SegmentedInspectorSectionedEventListContentView::title() const
{
    return titleFor(false, "_SectionedList_EventList_All_Events", nullptr);
}

QImage SegmentedInspectorSectionedEventListContentView::icon() const
{
    return iconFor(false, "SectionedListEventIcon");
}

QMenu *SegmentedInspectorSectionedEventListContentView::contextMenuForSelectedObjects(
    const ObjectList &)
{
    // Events offer no menu whatever is selected, so the result is null rather than an empty menu.
    return nullptr;
}

// Any supported entity

const QStringList &SegmentedInspectorSectionedBaseObjectListContentView::supportedEntityNames()
{
    // Built once on the first call and kept until the program ends, which is what makes returning
    // a reference valid. Order does not matter, as the list is only searched for membership here.
    static const QStringList names{
        QStringLiteral("BaseObject"),   QStringLiteral("MediaContainer"),
        QStringLiteral("SourceContainer"), QStringLiteral("Person"),
        QStringLiteral("Family"),       QStringLiteral("Source"),
        QStringLiteral("SourceRepository"), QStringLiteral("Place"),
        QStringLiteral("ToDo"),         QStringLiteral("BaseMedia"),
        QStringLiteral("MediaPicture"), QStringLiteral("PersonEvent"),
        QStringLiteral("FamilyEvent"),  QStringLiteral("PersonFact"),
        QStringLiteral("PersonGroup"),  QStringLiteral("StorySection"),
        QStringLiteral("Story")};
    return names;
}

bool SegmentedInspectorSectionedBaseObjectListContentView::isEntityNameSupported(
    const QString &entityName)
{
    // The match is exact and case-sensitive: "Person" is supported, "person" and an empty name are
    // not.
    return supportedEntityNames().contains(entityName);
}

// The base constructor runs before m_entityName is set, and virtual calls made from it do not
// reach this class's entityName(). The name can therefore be relied on only once construction has
// finished.
SegmentedInspectorSectionedBaseObjectListContentView::
    SegmentedInspectorSectionedBaseObjectListContentView(
        const QRect &frame, SegmentedInspectorView *inspector, bool withScopeSelection,
        bool showEditScopesMenuEntry, bool showFamilySearchInformation, const QString &entityName,
        ManagedObjectContext *context)
    : SegmentedInspectorSectionedBaseListContentView(frame, inspector, withScopeSelection,
                                                     showEditScopesMenuEntry,
                                                     showFamilySearchInformation, context),
      m_entityName(entityName)
{
}

std::unique_ptr<SegmentedInspectorSectionedBaseObjectListContentView>
SegmentedInspectorSectionedBaseObjectListContentView::create(
    const QRect &frame, SegmentedInspectorView *inspector, bool withScopeSelection,
    bool showEditScopesMenuEntry, bool showFamilySearchInformation, const QString &entityName,
    ManagedObjectContext *managedObjectContext)
{
    // Checked before construction, so an unsupported name creates no widget and leaves nothing to
    // delete.
    if (!isEntityNameSupported(entityName))
        return nullptr;
    // The constructor is private, so std::make_unique could not call it; the new pointer goes
    // straight into its owner instead.
    return std::unique_ptr<SegmentedInspectorSectionedBaseObjectListContentView>(
        new SegmentedInspectorSectionedBaseObjectListContentView(
            frame, inspector, withScopeSelection, showEditScopesMenuEntry,
            showFamilySearchInformation, entityName, managedObjectContext));
}

// Resolves the title in four steps: Person, then the scope titles, then the table of "all" titles,
// then the general title. "Story" with scopes matches no scope branch, drops out of that block and
// gets "_SectionedList_StoryList_All_Stories" from the table.
QString SegmentedInspectorSectionedBaseObjectListContentView::title() const
{
    const QString &e = m_entityName;
    const auto text = [](const char *key) { return sectionedListText(key); };
    // These three names share the general titles. They are missing from the table below on
    // purpose: without scopes they run through it and reach the last return.
    const bool anyBase = e == QLatin1String("BaseObject") || e == QLatin1String("MediaContainer") ||
                         e == QLatin1String("SourceContainer");
    // Tested before the scope check, so persons have the same title with and without scopes.
    // Person has no table entry either, so without this test it would end up with the general
    // title.
    if (e == QLatin1String("Person"))
        return text("_SectionedList_PersonList_Name");
    // Names without a branch here, such as MediaPicture or PersonFact, fall through to the table
    // and keep their "all" title although scopes are on.
    if (withScopeSelection()) {
        if (e == QLatin1String("Family"))
            return text("_SectionedList_FamilyList_Scopes");
        if (e == QLatin1String("Source"))
            return text("_SectionedList_SourceList_Scopes");
        if (e == QLatin1String("Place"))
            return text("_SectionedList_PlaceList_Scopes");
        if (e == QLatin1String("ToDo"))
            return text("_SectionedList_ToDoList_Scopes");
        if (e == QLatin1String("BaseMedia"))
            return text("_SectionedList_MediaList_Scopes");
        if (anyBase)
            return text("_SectionedList_BaseObjectList_Scopes");
    }
    // Static, so the strings are built only on the first call that gets this far. The first match
    // wins; MediaPicture and BaseMedia are separate entries that lead to the same text.
    static const QList<QPair<QString, const char *>> titles{
        {QStringLiteral("Family"), "_SectionedList_FamilyList_All_Families"},
        {QStringLiteral("Source"), "_SectionedList_SourceList_All_Sources"},
        {QStringLiteral("SourceRepository"), "_SectionedList_SourceRepositoryList_All_SourceRepositories"},
        {QStringLiteral("Place"), "_SectionedList_PlaceList_All_Places"},
        {QStringLiteral("ToDo"), "_SectionedList_ToDoList_All_ToDos"},
        {QStringLiteral("PersonGroup"), "_SectionedList_PersonGroupList_All_PersonGroups"},
        {QStringLiteral("Story"), "_SectionedList_StoryList_All_Stories"},
        {QStringLiteral("StorySection"), "_SectionedList_StorySectionList_All_StorySections"},
        {QStringLiteral("BaseMedia"), "_SectionedList_MediaList_All_BaseMedia"},
        {QStringLiteral("MediaPicture"), "_SectionedList_MediaList_All_BaseMedia"},
        {QStringLiteral("PersonEvent"), "_SectionedList_PersonEventList_All_PersonEvents"},
        {QStringLiteral("FamilyEvent"), "_SectionedList_FamilyEventList_All_FamilyEvents"},
        {QStringLiteral("PersonFact"), "_SectionedList_PersonFactList_All_PersonFacts"},
    };
    for (const auto &entry : titles) {
        if (entry.first == e)
            return text(entry.second);
    }
    // Besides the three base names, a supported name that was left out of the table would also
    // land here, without any warning.
    return text("_SectionedList_BaseObjectList_All_BaseObjects");
}
