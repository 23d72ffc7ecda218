#pragma once

#include "core/maps/GlobeProjection.h"
#include "core/model/Predicate.h"
#include "platform/DelegateList.h"
#include "platform/Observable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <unordered_set>
#include <vector>

class BaseObject;
class Event;
class ManagedObjectContext;
class Person;
class Scope;
class VirtualGlobeListController;
class VirtualGlobePersonItem;
class VirtualGlobeSearchConfiguration;

// One located event of a person (or, under the all-persons item, of anyone shown).
class VirtualGlobeEventItem
{
public:
    Event *event() const { return m_event; }
    // The person item the event is listed under (the all-persons item for its events).
    VirtualGlobePersonItem *personItem() const { return m_personItem; }
    // The person whose event it is (a partner for a family event).
    Person *person() const { return m_person; }
    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    GlobeVector vector() const { return GlobeGeometry::unitVector(m_latitude, m_longitude); }
    int year() const { return m_year; } // 0: undated
    qint64 sortDay() const { return m_sortDay; }
    int kind() const { return m_kind; } // MapsEventKind
    int readingOrder() const { return m_readingOrder; }
    BaseObject *place() const { return m_place; }
    QString placeTitle() const;

private:
    friend class VirtualGlobeListController;
    Event *m_event = nullptr;
    VirtualGlobePersonItem *m_personItem = nullptr;
    Person *m_person = nullptr;
    BaseObject *m_place = nullptr;
    double m_latitude = 0, m_longitude = 0;
    qint64 m_sortDay = 0;
    int m_year = 0;
    int m_kind = 0;
    int m_readingOrder = 0;
};

// A person with their located events in date order; the all-persons item has no person.
class VirtualGlobePersonItem
{
public:
    Person *person() const { return m_person; }
    const QList<VirtualGlobeEventItem *> &eventItems() const { return m_eventItems; }
    // The person's names, folded for searching (made on first use).
    const QString &foldedNames() const;

private:
    friend class VirtualGlobeListController;
    // The names joined by spaces, case and diacritics folded; safe on any thread.
    static QString foldNames(const QString &first, const QString &middle, const QString &last, const QString &prefix,
                             const QString &suffix);
    Person *m_person = nullptr;
    QList<VirtualGlobeEventItem *> m_eventItems;
    mutable QString m_foldedNames;
    mutable bool m_hasFoldedNames = false;
    bool m_shown = false; // by the current scope and search
};

// What the globe's search looks for: the text (observable key "searchString") and the fields,
// chosen in the configuration object's panel.
class VirtualGlobeSearchOptions : public QObject
{
    Q_OBJECT
public:
    static inline const QString SearchStringKey = QStringLiteral("searchString");

    VirtualGlobeSearchOptions();
    ~VirtualGlobeSearchOptions() override;

    QString searchString() const { return m_searchString; }
    // Announces a change only when the text differs.
    void setSearchString(const QString &searchString);
    VirtualGlobeSearchConfiguration *searchConfiguration() const { return m_configuration; }
    Observable &observable() { return m_observable; }

    static constexpr int TextOptions = Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;
    // The words of the text, case and diacritics folded. A person matches when every word is
    // in one of the chosen fields.
    QStringList foldedSearchWords() const;
    // The test of one word against the chosen fields other than the names (false when none).
    Predicate otherFieldsPredicateForWord(const QString &word) const;
    bool isSearching() const { return !m_searchString.trimmed().isEmpty(); }

private:
    QString m_searchString;
    VirtualGlobeSearchConfiguration *m_configuration = nullptr;
    Observable m_observable;
};

// What the list controller tells and asks; every operation is optional.
class VirtualGlobeListControllerDelegate
{
public:
    virtual ~VirtualGlobeListControllerDelegate() = default;
    virtual void virtualGlobeListControllerDidChangeContent(VirtualGlobeListController *) {}
    virtual void virtualGlobeListControllerDidChangeSelection(VirtualGlobeListController *) {}
    // Answers true when it fills in the selection to start with.
    virtual bool virtualGlobeListControllerWantsInitialSelection(VirtualGlobeListController *,
                                                                 QList<VirtualGlobePersonItem *> *personItems,
                                                                 VirtualGlobeEventItem **eventItem)
    {
        Q_UNUSED(personItems)
        Q_UNUSED(eventItem)
        return false;
    }
    // The pane description's attributes (null: none).
    virtual QVariantMap *virtualGlobeListControllerWantsFunctionPaneDescriptionAttributes(VirtualGlobeListController *)
    {
        return nullptr;
    }
};

// The persons of a tree with events at places with coordinates, as the globe, its outline and
// its timeline show them: one item per person (in name order) with their events in date order,
// and the all-persons item with every event of the persons shown. The persons shown are those
// of the chosen scope that match the search. One selection (person items and at most one event
// item) is shared by everyone; delegates hear of content and selection changes. The tree is
// read again, coalesced, when it changes. Main thread only.
class VirtualGlobeListController : public QObject
{
    Q_OBJECT
public:
    static constexpr int RebuildDelayMilliseconds = 300;

    explicit VirtualGlobeListController(ManagedObjectContext *context, QObject *parent = nullptr);
    ~VirtualGlobeListController() override;

    ManagedObjectContext *managedObjectContext() const { return m_context; }

    const QList<VirtualGlobePersonItem *> &personItems() const { return m_personItems; }
    // Every person item, before scope and search.
    int totalPersonItemCount() const { return int(m_allPersonItems.size()); }
    VirtualGlobePersonItem *allEventsPersonItem() const { return m_allEventsItem.get(); }
    const QList<VirtualGlobePersonItem *> &selectedPersonItems() const { return m_selectedPersonItems; }
    VirtualGlobeEventItem *selectedEventItem() const { return m_selectedEventItem; }
    // Makes these the selection (items not shown now are left out) and tells the delegates.
    void updateForSelectedPersonItems(const QList<VirtualGlobePersonItem *> &personItems,
                                      VirtualGlobeEventItem *eventItem);
    // The events the selection puts on the globe: the selected persons' events (every event
    // for the all-persons item), in date order per person.
    QList<VirtualGlobeEventItem *> eventItemsOfSelection() const;

    void setSelectedScope(Scope *scope);
    Scope *selectedScope() const { return m_scope; }
    VirtualGlobeSearchOptions *searchOptions() const { return m_searchOptions.get(); }
    // Whether persons are left out now by the scope or the search.
    bool isFilteredBySearchOrScope() const;

    // True until the first build has finished (and while it runs).
    bool isFirstRebuild() const { return !m_hasBuilt; }
    bool hasBuilt() const { return m_hasBuilt; }
    // Reads the tree now; the first build asks the delegates for the initial selection.
    void rebuild();
    // Reads the tree soon (coalesced); the first build is scheduled on creation.
    void scheduleRebuild(int delayMilliseconds = 0);
    // Shows the persons of the scope and search again (the tree is not read again).
    void refilter();

    void addDelegate(VirtualGlobeListControllerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(VirtualGlobeListControllerDelegate *delegate) { m_delegates.removeDelegate(delegate); }
    QVariantMap *functionPaneDescriptionAttributes();

    void teardown();

private:
    void readTree();
    void applyFilters();
    void keepSelectionShown();
    void notifyContent();
    void notifySelection();

    ManagedObjectContext *m_context;
    std::vector<VirtualGlobeEventItem> m_eventStore; // sized once per reading: items stay put
    std::vector<VirtualGlobePersonItem> m_allPersonItems; // in name order
    std::unique_ptr<VirtualGlobePersonItem> m_allEventsItem;
    std::vector<VirtualGlobeEventItem *> m_allEventsSorted; // the all-persons item's events, unfiltered
    QList<VirtualGlobePersonItem *> m_personItems;
    QList<VirtualGlobePersonItem *> m_selectedPersonItems;
    VirtualGlobeEventItem *m_selectedEventItem = nullptr;
    std::unique_ptr<VirtualGlobeSearchOptions> m_searchOptions;
    Scope *m_scope = nullptr;
    std::unordered_set<const BaseObject *> m_scopePersons;
    DelegateList<VirtualGlobeListControllerDelegate> m_delegates;
    QTimer m_rebuildTimer;
    bool m_hasBuilt = false;
    bool m_tornDown = false;
};
