/*
 * Builds the list pages and the initial selection for the pickers of families, events, sources,
 * places, to-dos, media and arbitrary objects. Each picker sits on BaseObjectSelectionWidget,
 * which holds the context, the exclusions, the restriction and the selection; the classes here
 * supply the parts that depend on the entity. Those are makePages, which creates the content
 * views, and, where a default selection exists, initialObjects. The media and object pickers share
 * one page builder driven by an entity name. The initWith functions create a picker restricted to
 * given objects and take the context from those objects.
 */
#include "EntitySelectionWidgets.h"

#include "core/model/ManagedObjectContext.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"

namespace {

// The constant exists to run the lambda once while globals are initialised, so that the names are
// registered without a picker having to be built.
const bool nibsRegistered = [] {
    for (const char *name : {"FamilySelectionWidget", "EventSelectionWidget", "SourceSelectionWidget",
                             "PlaceSelectionWidget", "ToDoSelectionWidget", "MediaSelectionWidget",
                             "ObjectSelectionWidget"})
        BaseObjectSelectionWidget::registerNib(QString::fromLatin1(name));
    return true;
}();

// The list without, then with, a scope bar.
template <typename Page>
QList<SegmentedInspectorContentView *> twoPages(const QRect &frame, SegmentedInspectorView *inspector,
                                                ManagedObjectContext *context)
{
    // The two pages differ only in the third argument. Page must have a constructor taking these
    // six arguments, which the four list views used with this template share.
    return {new Page(frame, inspector, false, false, false, context),
            new Page(frame, inspector, true, false, false, context)};
}

} // namespace

// Families

FamilySelectionWidget::FamilySelectionWidget(ManagedObjectContext *context, QObject *parent)
    : BaseObjectSelectionWidget(context, parent)
{
}

// Returns null when no context can be taken from the families; callers must test for it before
// using the picker.
std::shared_ptr<FamilySelectionWidget> FamilySelectionWidget::initWithFamiliesToDisplay(const ObjectList &families)
{
    ManagedObjectContext *context = contextOfObjects(families);
    if (!context)
        return nullptr;
    // The picker gets no QObject parent because the shared pointer owns it; a parent would delete
    // it a second time.
    auto widget = std::make_shared<FamilySelectionWidget>(context);
    widget->setObjectsToDisplay(families);
    return widget;
}

// Gives the first of the selected families, or null when none is selected. With several selected,
// selectedFamilies returns the rest as well.
BaseObject *FamilySelectionWidget::selectedFamily() const
{
    const ObjectList selected = selectedObjects();
    return selected.empty() ? nullptr : selected.front();
}

QList<SegmentedInspectorContentView *> FamilySelectionWidget::makePages(const QRect &frame,
                                                                        SegmentedInspectorView *inspector)
{
    return twoPages<SegmentedInspectorSectionedFamilyListContentView>(frame, inspector, managedObjectContext());
}

std::optional<ObjectList> FamilySelectionWidget::initialObjects() const
{
    // With the flag off the base class decides. This differs from the source, place and to-do
    // pickers, which then answer with an empty list.
    if (!initiallySelectAny())
        return BaseObjectSelectionWidget::initialObjects();
    // The preferred family is the one candidate passed on, and it may be null when none was set.
    return firstUsable({objectToSelectFirst()}, QStringLiteral("Family"));
}

// Events

EventSelectionWidget::EventSelectionWidget(ManagedObjectContext *context, QObject *parent)
    : BaseObjectSelectionWidget(context, parent)
{
}

// Follows the same steps as the family version: null without a context, otherwise an unparented
// picker limited to the events.
std::shared_ptr<EventSelectionWidget> EventSelectionWidget::initWithEventsToDisplay(const ObjectList &events)
{
    ManagedObjectContext *context = contextOfObjects(events);
    if (!context)
        return nullptr;
    auto widget = std::make_shared<EventSelectionWidget>(context);
    widget->setObjectsToDisplay(events);
    return widget;
}

BaseObject *EventSelectionWidget::selectedEvent() const
{
    const ObjectList selected = selectedObjects();
    return selected.empty() ? nullptr : selected.front();
}

// Creates a single page, the one without a scope bar, so the event picker does not use twoPages.
QList<SegmentedInspectorContentView *> EventSelectionWidget::makePages(const QRect &frame,
                                                                       SegmentedInspectorView *inspector)
{
    return {new SegmentedInspectorSectionedEventListContentView(frame, inspector, false, false, false,
                                                                managedObjectContext())};
}

// Sources

SourceSelectionWidget::SourceSelectionWidget(ManagedObjectContext *context, QObject *parent)
    : BaseObjectSelectionWidget(context, parent)
{
}

QList<SegmentedInspectorContentView *> SourceSelectionWidget::makePages(const QRect &frame,
                                                                        SegmentedInspectorView *inspector)
{
    return twoPages<SegmentedInspectorSectionedSourceListContentView>(frame, inspector, managedObjectContext());
}

std::optional<ObjectList> SourceSelectionWidget::initialObjects() const
{
    // With the flag off this is an optional that holds an empty list, which is not the same as
    // std::nullopt. With it on, no candidate is preferred and only the entity name is passed.
    return initiallySelectAny() ? firstUsable({}, QStringLiteral("Source")) : ObjectList{};
}

// Places

PlaceSelectionWidget::PlaceSelectionWidget(ManagedObjectContext *context, const ObjectList &placesToExclude,
                                           QObject *parent)
    : BaseObjectSelectionWidget(context, parent)
{
    // Exclusions are handed over at construction, before makePages can run for this picker. The
    // default argument is an empty list.
    setExcludedObjects(placesToExclude);
}

QList<SegmentedInspectorContentView *> PlaceSelectionWidget::makePages(const QRect &frame,
                                                                       SegmentedInspectorView *inspector)
{
    return twoPages<SegmentedInspectorSectionedPlaceListContentView>(frame, inspector, managedObjectContext());
}

std::optional<ObjectList> PlaceSelectionWidget::initialObjects() const
{
    // No preferred place is offered to firstUsable, unlike the family picker, which passes its
    // object to select first.
    return initiallySelectAny() ? firstUsable({}, QStringLiteral("Place")) : ObjectList{};
}

// To-dos

ToDoSelectionWidget::ToDoSelectionWidget(ManagedObjectContext *context, const ObjectList &toDosToExclude,
                                         QObject *parent)
    : BaseObjectSelectionWidget(context, parent)
{
    setExcludedObjects(toDosToExclude);
}

QList<SegmentedInspectorContentView *> ToDoSelectionWidget::makePages(const QRect &frame,
                                                                      SegmentedInspectorView *inspector)
{
    return twoPages<SegmentedInspectorSectionedToDoListContentView>(frame, inspector, managedObjectContext());
}

std::optional<ObjectList> ToDoSelectionWidget::initialObjects() const
{
    return initiallySelectAny() ? firstUsable({}, QStringLiteral("ToDo")) : ObjectList{};
}

// Named entities

EntityNameSelectionWidget::EntityNameSelectionWidget(ManagedObjectContext *context, const QString &entityName,
                                                     QObject *parent)
    : BaseObjectSelectionWidget(context, parent), m_entityName(entityName)
{
    // Set in the shared constructor, so the media and object pickers start with multiple selection
    // allowed.
    setAllowsMultiselect(true);
}

QList<SegmentedInspectorContentView *> EntityNameSelectionWidget::makePages(const QRect &frame,
                                                                            SegmentedInspectorView *inspector)
{
    // The entity name is read here, so changing it later does not affect a page already built.
    auto page = SegmentedInspectorSectionedBaseObjectListContentView::create(
        frame, inspector, false, false, false, m_entityName, managedObjectContext());
    // Creation can fail; the picker then has no pages, and the caller has to cope with an empty
    // list.
    if (!page)
        return {};
    // The list holds raw pointers, so release() gives up ownership; otherwise the page would be
    // deleted on return.
    return {page.release()};
}

MediaSelectionWidget::MediaSelectionWidget(ManagedObjectContext *context, QObject *parent)
    : EntityNameSelectionWidget(context, QStringLiteral("BaseMedia"), parent)
{
}

ObjectSelectionWidget::ObjectSelectionWidget(ManagedObjectContext *context, QObject *parent)
    : EntityNameSelectionWidget(context, QStringLiteral("BaseObject"), parent)
{
    // Of the pickers here only this one turns the flag on. It is set in the constructor, so it
    // holds before exclusions are given.
    setExclusionsAsFilterPredicates(true);
}

// The restriction is set on a picker whose entity stays "BaseObject", so the objects may be of
// different kinds.
std::shared_ptr<ObjectSelectionWidget> ObjectSelectionWidget::initWithObjectsToDisplay(const ObjectList &objects)
{
    ManagedObjectContext *context = contextOfObjects(objects);
    if (!context)
        return nullptr;
    auto widget = std::make_shared<ObjectSelectionWidget>(context);
    widget->setObjectsToDisplay(objects);
    return widget;
}
