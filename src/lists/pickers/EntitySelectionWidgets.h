/*
 * Declares one picker per kind of object, each a thin layer over BaseObjectSelectionWidget. Most
 * public methods only give a base setter or getter a name that suits the entity, so the state
 * lives in the base class and two names can reach the same value. The protected overrides carry
 * the real differences: which pages are built, what is selected at first and whether that
 * selection is applied at opening. Exclusions, restrictions and the entity name should be set
 * before the picker opens, since the pages are built then.
 */
#pragma once

#include "BaseObjectSelectionWidget.h"

// The family picker: all families or those of a scope.
class FamilySelectionWidget : public BaseObjectSelectionWidget
{
    Q_OBJECT
public:
    explicit FamilySelectionWidget(ManagedObjectContext *context, QObject *parent = nullptr);
    // Null if the families yield no context. The result is shared, so keep the pointer for as long
    // as the picker is needed.
    static std::shared_ptr<FamilySelectionWidget> initWithFamiliesToDisplay(const ObjectList &families);
    // Despite the word "filtered", these are the families left out, not the ones kept. The same
    // holds for the other setFiltered methods below.
    void setFilteredFamilies(const ObjectList &families) { setExcludedObjects(families); }
    // Has an effect on this class's own choice only when setInitiallySelectAnyFamily is on;
    // otherwise the base class picks the initial objects.
    void setFamilyToSelectFirst(BaseObject *family) { setObjectToSelectFirst(family); }
    void setInitiallySelectAnyFamily(bool on) { setInitiallySelectAny(on); }
    void setSelectButtonTitle(const QString &title) { setConfirmButtonTitle(title); }
    // Null when nothing is selected.
    BaseObject *selectedFamily() const;
    ObjectList selectedFamilies() const { return selectedObjects(); }

protected:
    QList<SegmentedInspectorContentView *> makePages(const QRect &frame, SegmentedInspectorView *inspector) override;
    std::optional<ObjectList> initialObjects() const override;
};

// The event picker: one list, a single choice, nothing preselected.
class EventSelectionWidget : public BaseObjectSelectionWidget
{
    Q_OBJECT
public:
    explicit EventSelectionWidget(ManagedObjectContext *context, QObject *parent = nullptr);
    // Null under the same condition as for families.
    static std::shared_ptr<EventSelectionWidget> initWithEventsToDisplay(const ObjectList &events);
    void setFilteredEvents(const ObjectList &events) { setExcludedObjects(events); }
    void setSelectButtonTitle(const QString &title) { setConfirmButtonTitle(title); }
    BaseObject *selectedEvent() const;
    // Answers false for whichever inspector view asks, without looking at the multiselect setting
    // of the base class.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }

protected:
    QList<SegmentedInspectorContentView *> makePages(const QRect &frame, SegmentedInspectorView *inspector) override;
    // An empty list rather than std::nullopt: the picker states that nothing is to be selected
    // instead of leaving the matter open.
    std::optional<ObjectList> initialObjects() const override { return ObjectList{}; }
    // Goes with the empty list above: there is no initial selection to apply.
    bool appliesInitialSelectionAtOpening() const override { return false; }
};

// The source picker: a single choice.
class SourceSelectionWidget : public BaseObjectSelectionWidget
{
    Q_OBJECT
public:
    explicit SourceSelectionWidget(ManagedObjectContext *context, QObject *parent = nullptr);
    void setFilteredSources(const ObjectList &sources) { setExcludedObjects(sources); }
    // Off means an empty initial selection; on lets the picker look for a usable source.
    void setInitiallySelectAnySource(bool on) { setInitiallySelectAny(on); }
    void setOKButtonTitle(const QString &title) { setConfirmButtonTitle(title); }
    ObjectList selectedSources() const { return selectedObjects(); }
    // Keeps the choice single, as in the event picker; selectedSources still returns a list.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }

protected:
    QList<SegmentedInspectorContentView *> makePages(const QRect &frame, SegmentedInspectorView *inspector) override;
    std::optional<ObjectList> initialObjects() const override;
};

// The place picker.
class PlaceSelectionWidget : public BaseObjectSelectionWidget
{
    Q_OBJECT
public:
    // The excluded places come before the parent, so a caller passing a parent must also pass a
    // list, if only an empty one.
    explicit PlaceSelectionWidget(ManagedObjectContext *context, const ObjectList &placesToExclude = {},
                                  QObject *parent = nullptr);
    void setInitiallySelectAnyPlace(bool on) { setInitiallySelectAny(on); }
    // Unlike the event and source pickers, this one leaves single or multiple choice to the
    // caller.
    void setSupportsMultiselection(bool on) { setAllowsMultiselect(on); }
    void setCommitButtonTitle(const QString &title) { setConfirmButtonTitle(title); }
    ObjectList selectedPlaces() const { return selectedObjects(); }
    // Writes the base selection that selectedPlaces reads.
    void setSelectedPlaces(const ObjectList &places) { setSelectedObjects(places); }

protected:
    QList<SegmentedInspectorContentView *> makePages(const QRect &frame, SegmentedInspectorView *inspector) override;
    std::optional<ObjectList> initialObjects() const override;
};

// The to-do picker.
class ToDoSelectionWidget : public BaseObjectSelectionWidget
{
    Q_OBJECT
public:
    // Takes its arguments in the same order as the place picker: exclusions first, then the
    // parent.
    explicit ToDoSelectionWidget(ManagedObjectContext *context, const ObjectList &toDosToExclude = {},
                                 QObject *parent = nullptr);
    void setInitiallySelectAnyToDo(bool on) { setInitiallySelectAny(on); }
    void setSupportsMultiselection(bool on) { setAllowsMultiselect(on); }
    void setCommitButtonTitle(const QString &title) { setConfirmButtonTitle(title); }
    ObjectList selectedToDos() const { return selectedObjects(); }
    void setSelectedToDos(const ObjectList &toDos) { setSelectedObjects(toDos); }

protected:
    QList<SegmentedInspectorContentView *> makePages(const QRect &frame, SegmentedInspectorView *inspector) override;
    // Empty unless setInitiallySelectAnyToDo was turned on.
    std::optional<ObjectList> initialObjects() const override;
};

// The pickers over a named entity ("BaseMedia" and "BaseObject" unless told otherwise).
class EntityNameSelectionWidget : public BaseObjectSelectionWidget
{
    Q_OBJECT
public:
    // The parent has no default here; the media and object pickers supply their entity name and
    // pass their own parent through.
    EntityNameSelectionWidget(ManagedObjectContext *context, const QString &entityName, QObject *parent);
    QString entityNameToFetch() const { return m_entityName; }
    // Read when the page is built at opening.
    void setEntityNameToFetch(const QString &name) { m_entityName = name; }

protected:
    QList<SegmentedInspectorContentView *> makePages(const QRect &frame, SegmentedInspectorView *inspector) override;
    // The opposite of the event picker. Both subclasses inherit it.
    bool appliesInitialSelectionAtOpening() const override { return true; }

private:
    // Initialised by the constructor and replaceable through setEntityNameToFetch, also in the
    // media and object pickers.
    QString m_entityName;
};

// The media picker: several media may be chosen by default.
class MediaSelectionWidget : public EntityNameSelectionWidget
{
    Q_OBJECT
public:
    explicit MediaSelectionWidget(ManagedObjectContext *context, QObject *parent = nullptr);
    void setFilteredMedia(const ObjectList &media) { setExcludedObjects(media); }
    // The counterpart of setFilteredMedia: only these media are listed, whereas the filtered ones
    // are removed from the list.
    void setPermittedMedia(const ObjectList &media) { setObjectsToDisplay(media); }
    void setAddButtonTitle(const QString &title) { setConfirmButtonTitle(title); }
    ObjectList selectedMedia() const { return selectedObjects(); }

protected:
    // Returns no list at all, unlike the event picker, whose answer is a list with nothing in it.
    std::optional<ObjectList> initialObjects() const override { return std::nullopt; }
};

// The picker of any object: exclusions act on the list's filter, a restriction on its fetch.
class ObjectSelectionWidget : public EntityNameSelectionWidget
{
    Q_OBJECT
public:
    explicit ObjectSelectionWidget(ManagedObjectContext *context, QObject *parent = nullptr);
    // Null if the objects yield no context, so test the result before use.
    static std::shared_ptr<ObjectSelectionWidget> initWithObjectsToDisplay(const ObjectList &objects);
    void setFilteredObjects(const ObjectList &objects) { setExcludedObjects(objects); }
    void setSelectButtonTitle(const QString &title) { setConfirmButtonTitle(title); }
};
