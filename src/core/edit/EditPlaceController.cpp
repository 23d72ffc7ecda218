/*
 * Builds the place editor's cards and keeps a map lent from outside in step with the place shown.
 * The cards read the root object each time they are configured and add related objects, such as
 * the coordinate, to what they observe, because a change there is not a change of the place
 * itself. Adding and deleting run through performUndoableChange(). New content, database changes,
 * map options and a newly set view or delegate all lead to updateAssociatedMapKitView(), which
 * rebuilds the markers from scratch. teardown() cuts these paths before the base class goes, and
 * later map updates return at once.
 */
#include "core/edit/EditPlaceController.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/database/Question.h"
#include "core/dates/DateParser.h"
#include "core/edit/EditControllerDelegate.h"
#include "core/edit/EditFormBuilder.h"
#include "core/forms/FreeformControlsCoordinateControlDescription.h"
#include "core/maps/MapKitViewInterface.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/model/Template.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

#include <algorithm>

namespace {

// Null and objects of another entity both give null, so callers need a single test before using
// the place.
Place *asPlace(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Place")) ? static_cast<Place *>(object) : nullptr;
}

// Reads the relationship by key, so the same helper serves places and place details, which are
// handled as plain BaseObject here. The cast is unchecked: pass only objects whose "coordinate"
// leads to a Coordinate.
Coordinate *coordinateOf(BaseObject *placeOrDetail)
{
    return placeOrDetail ? static_cast<Coordinate *>(placeOrDetail->toOne(QStringLiteral("coordinate"))) : nullptr;
}

// The gate for map markers: a coordinate that is missing, deleted, empty or out of range is
// refused. markerFor in updateAssociatedMapKitView() relies on this and does not test again.
bool hasUsableCoordinate(BaseObject *placeOrDetail)
{
    Coordinate *c = coordinateOf(placeOrDetail);
    return c && !c->isDeleted() && !c->isEmpty() && MapProjection::isValidCoordinate(c->latitude(), c->longitude());
}

// A null place and one with an empty description both get the unnamed text, so titles and
// questions never show a blank.
QString placeName(Place *place)
{
    const QString name = place ? place->objectDescription() : QString();
    return name.isEmpty() ? coreEditText(QStringLiteral("_EditPlace_Unnamed")) : name;
}

QString eventTypeName(Event *event)
{
    // The event itself must not be null; only its type may be missing, which gives an empty text.
    ConclusionType *type = event->conclusionType();
    return type ? type->localizedTypeNameStringForDisplay() : QString();
}

// Follows the controller's own content so that a lent map always shows the edited place.
class MapFollower : public EditControllerDelegate
{
public:
    explicit MapFollower(EditPlaceController *controller) : m_controller(controller) {}
    void editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *) override {}
    // Without this the map would keep the markers of the former place until some later data
    // change.
    void editControllerDidAssignNewContentProvider(BaseEditController *, EditControllerContentProvider *) override
    {
        m_controller->updateAssociatedMapKitView();
    }

private:
    // Not owned; the controller holds this follower and removes it in its teardown(), so the
    // pointer stays valid while the follower is registered.
    EditPlaceController *m_controller;
};

ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey)
{
    // The lambda keeps the pointer, not a copy of the characters, so titleKey has to outlive the
    // maker, as a string literal does. The text is looked up when the control is made.
    return [titleKey](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(coreEditText(QLatin1String(titleKey)));
        return control;
    };
}

} // namespace

// Map options

void EditPlaceAssociatedMapKitConfiguration::registerConfigurationClass()
{
    // Each new EditPlaceController comes through here, so a class that is already registered must
    // be left alone.
    if (ConfigurationController::isConfigurationClassRegistered(ClassName))
        return;
    ConfigurationController::registerConfigurationClass(ClassName,
                                                        [] { return new EditPlaceAssociatedMapKitConfiguration; });
}

QString EditPlaceAssociatedMapKitConfiguration::configurationTitle() const
{
    return coreEditText(QStringLiteral("_EditPlace_MapOptionsTitle"));
}

QList<ConfigurationPropertyDescription> EditPlaceAssociatedMapKitConfiguration::propertyDescriptions() const
{
    // The second value is the default: details shown, places of events not.
    // updateAssociatedMapKitView() falls back to the same two values when it has no configuration,
    // so change both together.
    return {
        {ShowPlaceDetailsKey, true, checkbox("_EditPlace_MapShowPlaceDetails")},
        {ShowEventsPlacesKey, false, checkbox("_EditPlace_MapShowEventsPlaces")},
    };
}

// Configuration

QStringList EditPlaceControllerConfiguration::allAvailableSectionIdentifiers() const
{
    return {QStringLiteral("Header"), QStringLiteral("Main"), QStringLiteral("Additional")};
}

QHash<QString, QStringList> EditPlaceControllerConfiguration::defaultSectionIdentifierToContentControllerClassNamesMap() const
{
    // The keys have to be among the section identifiers above. The class names are matched as text
    // in createContentControllerForClassName(); a renamed card that is changed in one place only
    // would end up in the fallback for shared cards.
    return {
        {QStringLiteral("Header"), {QStringLiteral("EditPlaceHeaderContentController")}},
        {QStringLiteral("Main"),
         {QStringLiteral("EditPlaceNameContentController"), QStringLiteral("EditPlaceCoordinateContentController"),
          QStringLiteral("EditPlaceDetailsContentController"), QStringLiteral("EditPlaceEventsContentController")}},
        {QStringLiteral("Additional"),
         {QStringLiteral("EditNotesContentController"), QStringLiteral("EditSourceRelationsContentController"),
          QStringLiteral("EditMediaContentController"), QStringLiteral("EditLabelsContentController")}},
    };
}

QList<int> EditPlaceControllerConfiguration::allAvailableColumnsForSectionIdentifier(const QString &section) const
{
    // The header is held to the first column; the other sections may use either of two.
    if (section == QLatin1String("Header"))
        return {0};
    return {0, 1};
}

void EditPlaceControllerConfiguration::registerClass()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations, so that a call made while they run returns instead of
    // registering twice.
    registered = true;
    ConfigurationController::registerConfigurationClass(QStringLiteral("EditPlaceControllerConfiguration"),
                                                        [] { return new EditPlaceControllerConfiguration; });
    registerConfigureableController({QStringLiteral("EditPlaceController"),
                                     QStringLiteral("EditPlaceControllerConfiguration"),
                                     [] { return coreEditText(QStringLiteral("_EditPlace_EditorTitle")); }});
}

// Cards

void EditPlaceHeaderContentController::configureHeader()
{
    Place *place = asPlace(rootObject());
    if (!place)
        return;
    setLargeTitle(placeName(place));
    Coordinate *c = place->coordinate();
    setSubtitle(0, c && !c->isEmpty() ? c->objectDescription() : coreEditText(QStringLiteral("_EditPlace_NoCoordinate")));
    const int events = int(place->events().size());
    // Zero events writes an empty text rather than skipping the call, which clears a count left
    // from an earlier configuration: after 3 events the line shows the format with 3, after the
    // last is gone nothing.
    setSubtitle(1, events ? coreEditText(QStringLiteral("_EditPlace_EventsCountFormat")).arg(events) : QString());
}

QSet<BaseObject *> EditPlaceHeaderContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditHeaderContentController::observedObjects();
    // The subtitle shows the coordinate, which is an object of its own; without it in the set a
    // moved coordinate would leave the header as it was.
    if (Place *place = asPlace(rootObject()); place && place->coordinate())
        objects.insert(place->coordinate());
    return objects;
}

void EditPlaceNameContentController::buildFreeformControlsDescription(FreeformControlsDescription *description)
{
    Place *place = asPlace(rootObject());
    if (!place)
        return;
    setTitle(coreEditText(QStringLiteral("_EditCard_PlaceName")));
    setPlatformIcon(QStringLiteral("EditPlaceMaskIcon"));
    EditFormBuilder form(editController(), description, isInEditingMode());
    form.beginSection(QStringLiteral("Name"));
    form.addText(QStringLiteral("placeName"), place, QStringLiteral("placeName"),
                 coreEditText(QStringLiteral("_EditPlace_PlaceName")), coreEditText(QStringLiteral("_EditPlace_ChangePlaceName")));
    form.addTemplateKeyValues(place, coreEditText(QStringLiteral("_EditPlace_ChangeTemplateKeyValueFormat")));
}

QSet<BaseObject *> EditPlaceNameContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditFreeformControlsViewContentController::observedObjects();
    // Adds the objects behind the template fields that addTemplateKeyValues() puts into this card,
    // so that a change in one of them reaches the card as well.
    objects.unite(EditFormBuilder::templateKeyValuesObservedObjects(rootObject()));
    return objects;
}

void EditPlaceCoordinateContentController::buildFreeformControlsDescription(FreeformControlsDescription *description)
{
    Place *place = asPlace(rootObject());
    if (!place)
        return;
    setTitle(coreEditText(QStringLiteral("_EditCard_Coordinate")));
    setPlatformIcon(QStringLiteral("VirtualGlobeMaskIcon"));
    EditFormBuilder form(editController(), description, isInEditingMode());
    form.beginSection(QStringLiteral("Coordinate"));
    // Editability follows the database, not the card's editing mode: the two fields can be edited
    // in either mode unless the controller is read-only.
    const bool writable = !editController()->isReadOnly();
    // Both rows are built by the same loop, so a change to one axis applies to the other; the flag
    // picks which half of the coordinate the getter shows.
    const struct
    {
        const char *key;
        const char *title;
        bool latitude;
    } axes[] = {{"coordinate.latitude", "_EditPlace_Latitude", true}, {"coordinate.longitude", "_EditPlace_Longitude", false}};
    for (const auto &axis : axes) {
        auto control = std::make_shared<FreeformControlsCoordinateControlDescription>(QLatin1String(axis.key));
        // The value is bound to the place through a key path instead of to the Coordinate, so that
        // the row can exist while the place has no coordinate yet.
        control->setObjectForValue(place);
        control->setValueKeyInObject(QLatin1String(axis.key));
        // Copied out so that the getter holds a plain bool; axis refers into an array that ends
        // with this call, while the getter runs later.
        const bool latitude = axis.latitude;
        // The coordinate is fetched anew at each read, so a replaced one is picked up. A deleted
        // place and a missing coordinate both show the not-set text.
        control->setValueGetter([place, latitude] {
            Coordinate *c = place->isDeleted() ? nullptr : place->coordinate();
            if (!c)
                return QVariant(coreEditText(QStringLiteral("_EditPlace_CoordinateNotSet")));
            return QVariant(latitude ? c->latitudeString() : c->longitudeString());
        });
        FreeformControlsBaseControlDescription *raw = control.get();
        form.addControl(control);
        // Title and editability are set after the control was added, so they have the last word
        // over whatever adding sets. The raw pointer stays valid because control still shares
        // ownership here.
        raw->setTitleLabel(coreEditText(QLatin1String(axis.title)));
        raw->setEditable(writable);
    }
}

QSet<BaseObject *> EditPlaceCoordinateContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditFreeformControlsViewContentController::observedObjects();
    if (Place *place = asPlace(rootObject()); place && place->coordinate())
        objects.insert(place->coordinate());
    return objects;
}

EditPlaceDetailsContentController::EditPlaceDetailsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditPlaceDetailsContentController"),
                                       QStringLiteral("placeDetails"), coreEditText(QStringLiteral("_EditCard_PlaceDetails")),
                                       QStringLiteral("EditPlaceMaskIcon"))
{
}

void EditPlaceDetailsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    BaseObject *detail = row->object();
    Coordinate *c = coordinateOf(detail);
    row->setTexts(detail->value(QStringLiteral("name")).toString(),
                  c && !c->isEmpty() ? c->objectDescription() : coreEditText(QStringLiteral("_EditPlace_NoCoordinate")),
                  QString());
    row->setPlatformIcon(QStringLiteral("EditPlaceMaskIcon"));
    // Each row gets a form of its own. The builder writes through a bare pointer, and the shared
    // pointer keeps the form alive until the row is given it below.
    auto form = std::make_shared<FreeformControlsDescription>();
    EditFormBuilder builder(editController(), form.get(), isInEditingMode());
    builder.beginSection(QStringLiteral("PlaceDetail"));
    builder.addText(QStringLiteral("name"), detail, QStringLiteral("name"), coreEditText(QStringLiteral("_EditPlace_PlaceDetailName")),
                    coreEditText(QStringLiteral("_EditPlace_ChangePlaceDetailName")));
    row->setControlsDescription(form);
}

void EditPlaceDetailsContentController::configureCard()
{
    // The base class configures the card first, and the bar with the add button is set on top of
    // that.
    EditObjectsListContentController::configureCard();
    // In an editor of another type the cast gives null and the card simply has no add button.
    auto *controller = qobject_cast<EditPlaceController *>(editController());
    if (!controller)
        return;
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller, {{QStringLiteral("addPlaceDetail"), coreEditText(QStringLiteral("_EditPlace_AddPlaceDetail")),
                      [controller] { controller->addNewPlaceDetail(); }}}));
}

ObjectList EditPlaceDetailsContentController::additionalObservedObjectsForRow(BaseObject *object) const
{
    // The row's second text comes from the coordinate, so it has to be observed along with the
    // detail.
    if (Coordinate *c = coordinateOf(object))
        return {c};
    return {};
}

EditPlaceEventsContentController::EditPlaceEventsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditPlaceEventsContentController"), QStringLiteral("events"),
                                       coreEditText(QStringLiteral("_EditCard_EventsAtPlace")),
                                       QStringLiteral("PersonEventsReportMaskIcon"))
{
}

ObjectList EditPlaceEventsContentController::objectsForRows() const
{
    ObjectList events = EditObjectsListContentController::objectsForRows();
    // Dated events come first in ascending order, undated ones last: 1900, none, 1850 becomes
    // 1850, 1900, none. Two undated events compare as equal, as do two on the same date, and the
    // stable sort keeps their given order.
    std::stable_sort(events.begin(), events.end(), [](BaseObject *a, BaseObject *b) {
        const QDate da = static_cast<Event *>(a)->dateForSorting(), db = static_cast<Event *>(b)->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da < db;
    });
    return events;
}

void EditPlaceEventsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    auto *event = static_cast<Event *>(row->object());
    BaseObject *owner = event->eventOwner();
    // The three texts are type, formatted date and owner; an event without type or owner leaves
    // that text empty.
    row->setTexts(eventTypeName(event), DateParser::displayStringForDateString(event->date()),
                  owner ? owner->objectDescription() : QString());
    row->setPlatformIcon(event->objectIcon());
}

// Controller

EditPlaceController::EditPlaceController(ManagedObjectContext *context, CoreDataPackageController *packageController,
                                         QObject *parent)
    : BaseEditController(context, packageController, parent)
{
    EditPlaceControllerConfiguration::registerClass();
    // Has to happen before the map options are first requested, because
    // associatedMapKitConfiguration() asks for the class by its registered name.
    EditPlaceAssociatedMapKitConfiguration::registerConfigurationClass();
    auto follower = std::make_shared<MapFollower>(this);
    // Only a bare pointer is handed over here, so m_follower below must keep the object alive
    // until teardown() has removed it from the delegates.
    addDelegate(follower.get());
    m_follower = follower;
    if (context) {
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, context, [this](const Notification &n) {
                // Inserted, updated and deleted objects are merged into one set, so an object
                // listed twice counts once. Deleted ones belong in it: a removed place detail has
                // to take its marker with it.
                QSet<BaseObject *> changed;
                for (const QString &key : {ManagedObjectContext::InsertedObjectsKey, ManagedObjectContext::UpdatedObjectsKey,
                                           ManagedObjectContext::DeletedObjectsKey})
                    for (BaseObject *o : ManagedObjectContext::objectsForKey(n, key))
                        changed.insert(o);
                objectsDidChange(changed);
            });
    }
}

void EditPlaceController::findPlaceGeoNameIDs()
{
    ManagedObjectContext *context = managedObjectContext();
    // A run in progress is recognised by m_findGeoNameIDs being set, which stops a second one from
    // starting inside the first. The delegate is asked last, so the user is not bothered when no
    // run could start anyway.
    if (!context || m_findGeoNameIDs || !m_findGeoNameIDsDelegate
        || !m_findGeoNameIDsDelegate->canEditPlaceControllerAskUserToMatchGeoNameIDs(this))
        return;
    m_findGeoNameIDs = std::make_unique<FindPlaceGeoNameIDController>(context);
    m_findGeoNameIDs->setDelegate(this);
    m_findGeoNameIDs->userHasBeenAsked();
    m_findGeoNameIDs->startMatchingGeoNameIDsByCoordinates();
    // Dropping the object ends the run and permits the next. This relies on the matching being
    // finished when the start call returns; its progress reports come in through the two callbacks
    // below.
    m_findGeoNameIDs.reset();
}

bool EditPlaceController::anySuitablePlaceOrPlaceDetailForMatchPresent() const
{
    return FindPlaceGeoNameIDController::anySuitablePlaceOrPlaceDetailForMatchPresent(managedObjectContext());
}

std::shared_ptr<ProgressWindowProtocol>
EditPlaceController::findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(FindPlaceGeoNameIDController *)
{
    // Without a delegate there is nobody to provide a window, and the caller gets null.
    return m_findGeoNameIDsDelegate ? m_findGeoNameIDsDelegate->editPlaceControllerWantsProgressWindowForFindPlaceGeoNameIDs(this)
                                    : nullptr;
}

void EditPlaceController::findPlaceGeoNameIDControllerDidStop(FindPlaceGeoNameIDController *,
                                                              std::shared_ptr<ProgressWindowProtocol> progressWindow,
                                                              const QString &localizedCompletionMessage,
                                                              const QString &completionInformative)
{
    // Hands the window back to the delegate with the closing texts. The pointer is moved, so
    // progressWindow must not be used after this call.
    if (m_findGeoNameIDsDelegate)
        m_findGeoNameIDsDelegate->editPlaceControllerReturnsProgressWindowForFindPlaceGeoNameIDs(
            this, std::move(progressWindow), localizedCompletionMessage, completionInformative);
}

EditPlaceController::~EditPlaceController()
{
    // The qualified name makes plain that this class's version runs: virtual calls in a destructor
    // do not reach derived classes. After an earlier teardown() the flag turns this into a no-op.
    EditPlaceController::teardown();
}

void EditPlaceController::teardown()
{
    if (m_placeTornDown)
        return;
    // Set before anything is dismantled: a map update or a request for the options that arrives
    // during the steps below finds the flag and does nothing new.
    m_placeTornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    // The delegate list holds a bare pointer, so the follower is taken out of it before the reset
    // below may destroy it.
    if (m_follower)
        removeDelegate(static_cast<MapFollower *>(m_follower.get()));
    m_follower.reset();
    // The map and its delegate are lent, so they are only forgotten here, neither deleted nor
    // emptied.
    m_mapView = nullptr;
    m_mapDelegate = nullptr;
    if (m_mapConfiguration) {
        // The observers capture this and must be gone before the configuration is given back, as
        // it may not be touched afterwards.
        m_mapConfiguration->observable().removeObserver(this);
        m_mapConfiguration->returnConfiguration();
    }
    m_mapConfiguration = nullptr;
    // Comes last because removing the follower above still needs the base class's delegates.
    BaseEditController::teardown();
}

Place *EditPlaceController::place() const
{
    Place *p = asPlace(currentContentProvider() ? currentContentProvider()->rootObject() : nullptr);
    // A place that is deleted or no longer in a context counts as none, so callers need only test
    // for null before they read or change it.
    return p && !p->isDeleted() && p->managedObjectContext() ? p : nullptr;
}

QString EditPlaceController::localizedTitleForRootObject(BaseObject *root)
{
    Place *place = asPlace(root);
    return place ? placeName(place) : coreEditText(QStringLiteral("_EditPlace_EditorTitle"));
}

QString EditPlaceController::titlePlatformIconForRootObject(BaseObject *)
{
    return QStringLiteral("EditPlaceMaskIcon");
}

BaseEditContentControllerPtr EditPlaceController::createContentControllerForClassName(const QString &name)
{
    if (name == QLatin1String("EditPlaceHeaderContentController"))
        return std::make_shared<EditPlaceHeaderContentController>(this);
    if (name == QLatin1String("EditPlaceNameContentController"))
        return std::make_shared<EditPlaceNameContentController>(this);
    if (name == QLatin1String("EditPlaceCoordinateContentController"))
        return std::make_shared<EditPlaceCoordinateContentController>(this);
    if (name == QLatin1String("EditPlaceDetailsContentController"))
        return std::make_shared<EditPlaceDetailsContentController>(this);
    if (name == QLatin1String("EditPlaceEventsContentController"))
        return std::make_shared<EditPlaceEventsContentController>(this);
    // Cards that are not specific to places, such as notes, sources, media and labels, are left to
    // the shared factory.
    return createSharedEditContentController(this, name);
}

QString EditPlaceController::placeholderTitle() const
{
    // Separates a database without places from one where none is selected. Without a context the
    // second text is used.
    if (managedObjectContext() && !managedObjectContext()->anyPlaceInContextPresent())
        return coreEditText(QStringLiteral("_EditPlaceController_NoPlacesPlaceholder_Title"));
    return coreEditText(QStringLiteral("_EditPlaceController_NoPlaceSelectedPlaceholder_Title"));
}

QString EditPlaceController::placeholderButtonText() const
{
    return coreEditText(QStringLiteral("_EditPlaceController_NoPlacesPlaceholder_AddPlaceButton"));
}

std::function<void()> EditPlaceController::placeholderButtonAction()
{
    return [this] { addNewPlace(); };
}

Place *EditPlaceController::addNewPlace()
{
    Place *created = nullptr;
    // Creating the place and setting its template form one undo step, so undoing takes back both.
    // The block fills created by reference; when the change is refused nothing is shown and null
    // is returned.
    if (!performUndoableChange(coreEditText(QStringLiteral("_EditPlace_AddPlaceAction")),
                               [&] {
                                   created = asPlace(managedObjectContext()->createNewPlace());
                                   // A new place is entered with the database's default template.
                                   if (BaseTemplate *defaultTemplate =
                                           managedObjectContext()->defaultPlaceTemplateOrReplacementIfNotSet(false))
                                       created->setToOne(QStringLiteral("placeTemplate"), defaultTemplate);
                               }))
        return nullptr;
    // The new place is shown only once the change is complete, so the cards are built with its
    // template already set.
    setNewContentProviderWithRootObject(created, {}, true);
    return created;
}

BaseObject *EditPlaceController::addNewPlaceDetail()
{
    Place *p = place();
    if (!p)
        return nullptr;
    // Stays null if the change does not run, so the caller sees the same result as with no place
    // shown.
    BaseObject *detail = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditPlace_AddPlaceDetailAction")),
                          [&] { detail = p->addNewPlaceDetail(coreEditText(QStringLiteral("_EditPlace_NewPlaceDetailName"))); });
    return detail;
}

void EditPlaceController::deleteCurrentPlace()
{
    deletePlace(place());
}

void EditPlaceController::deletePlace(Place *target)
{
    // Also covers deleteCurrentPlace(), which passes on null when no place is shown.
    if (!target || target->isDeleted() || isReadOnly())
        return;
    Question question(coreEditText(QStringLiteral("_EditPlaceController_DeletePlaceQuestion")).arg(placeName(target)));
    // The counts are taken when the question is asked and tell the user what the deletion affects,
    // for example 3 events and 2 place details.
    question.setInformative(coreEditText(QStringLiteral("_EditPlaceController_DeletePlaceInformative"))
                                .arg(coreEditCount(QStringLiteral("_EditCount_EventsLoseTheirPlace"),
                                                   qint64(target->events().size())),
                                     coreEditCount(QStringLiteral("_EditCount_PlaceDetailsDeleted"),
                                                   qint64(target->placeDetails().size()))));
    // The button texts are shared with the person editor; changing them there changes this
    // question too.
    question.setOkButtonTitle(coreEditText(QStringLiteral("_EditPersonController_DeleteButton")));
    question.setCancelButtonTitle(coreEditText(QStringLiteral("_EditPersonController_CancelButton")));
    question.setIconName(QStringLiteral("EditPlaceMaskIcon"));
    question.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("EditPlaceController_DeletePlace"));
    // The answer may arrive after the editor is gone; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<EditPlaceController> self(this);
    askQuestion(question, [self, target](int answer) {
        // The place is tested again because it may have been deleted while the question was open.
        // An answer other than OK changes nothing.
        if (!self || answer != Question::OKAnswer || target->isDeleted())
            return;
        self->performUndoableChange(coreEditText(QStringLiteral("_EditPlace_DeletePlaceAction")),
                                    [&] { self->managedObjectContext()->deleteObject(target); });
    });
}

void EditPlaceController::setAssociatedMapKitView(MapKitViewInterface *view)
{
    // Null takes the map away; the update then still informs the map delegate, if there is one.
    m_mapView = view;
    updateAssociatedMapKitView();
}

void EditPlaceController::setAssociatedMapKitViewDelegate(EditPlaceControllerAssociatedMapKitViewDelegate *delegate)
{
    m_mapDelegate = delegate;
    updateAssociatedMapKitView();
}

BaseConfiguration *EditPlaceController::associatedMapKitConfiguration()
{
    // Created on first use and then kept. The torn-down test prevents a late call from fetching a
    // configuration that nobody would give back.
    if (!m_mapConfiguration && !m_placeTornDown) {
        m_mapConfiguration = ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            EditPlaceAssociatedMapKitConfiguration::ClassName, coreDataPackageController(),
            ConfigurationController::KeptForUserStoreType, QString());
        // The observers are added only in the branch that has just fetched the configuration;
        // outside it, every map update would add another pair. Without a configuration null is
        // returned and the caller uses the defaults.
        if (m_mapConfiguration)
            for (const QString &key : {EditPlaceAssociatedMapKitConfiguration::ShowPlaceDetailsKey,
                                       EditPlaceAssociatedMapKitConfiguration::ShowEventsPlacesKey})
                m_mapConfiguration->observable().addObserver(this, key, [this](const QString &, bool isPrior) {
                    // The prior notification comes before the new value is in place, so redrawing
                    // then would still use the old option.
                    if (!isPrior)
                        updateAssociatedMapKitView();
                });
    }
    return m_mapConfiguration;
}

void EditPlaceController::objectsDidChange(const QSet<BaseObject *> &changed)
{
    Place *p = place();
    if (!p || !m_mapView)
        return;
    bool relevant = changed.contains(p);
    for (BaseObject *o : changed) {
        if (relevant)
            break;
        // A coordinate or detail counts without finding out which place it belongs to. Moving
        // another place's coordinate thus costs a redraw with the same markers, which is cheaper
        // to reason about than tracing owners of deleted objects.
        if (o->isKindOfEntity(QStringLiteral("Coordinate")) || o->isKindOfEntity(QStringLiteral("PlaceDetail")))
            relevant = true;
    }
    if (relevant)
        updateAssociatedMapKitView();
}

void EditPlaceController::updateAssociatedMapKitView()
{
    if (m_placeTornDown)
        return;
    Place *p = place();
    if (!p) {
        // Markers and lines are emptied so that the map does not go on showing the former place.
        if (m_mapView) {
            m_mapView->setMarkers({});
            m_mapView->setLines({});
        }
        if (m_mapDelegate)
            m_mapDelegate->editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoPlacePresent(this);
        return;
    }
    BaseConfiguration *options = associatedMapKitConfiguration();
    const bool showDetails =
        !options || options->value(EditPlaceAssociatedMapKitConfiguration::ShowPlaceDetailsKey).toBool();
    const bool showEventsPlaces =
        options && options->value(EditPlaceAssociatedMapKitConfiguration::ShowEventsPlacesKey).toBool();
    QList<MapMarker> markers;
    auto markerFor = [](BaseObject *object, const QString &title, const QString &subtitle, const QColor &colour) {
        // Call only for objects that passed hasUsableCoordinate(): the pointer is used without a
        // test.
        Coordinate *c = coordinateOf(object);
        MapMarker marker;
        // Markers take a projected point, while setRegion() further down is given latitude and
        // longitude as they are.
        marker.point = MapProjection::mercatorPoint(c->latitude(), c->longitude());
        marker.title = title;
        marker.subtitle = subtitle;
        marker.colour = colour;
        // Carries a bare pointer that was a BaseObject pointer before the cast; a reader has to
        // cast back to exactly that type and must not use it once the object is gone.
        marker.userInfo = QVariant::fromValue(static_cast<void *>(object));
        return marker;
    };
    const bool placeHasCoordinate = hasUsableCoordinate(p);
    if (placeHasCoordinate)
        markers.append(markerFor(p, placeName(p), p->coordinate()->objectDescription(), QColor(0xd0, 0x33, 0x2f)));
    if (showDetails)
        for (BaseObject *detail : p->placeDetails())
            if (hasUsableCoordinate(detail))
                markers.append(markerFor(detail, detail->value(QStringLiteral("name")).toString(), placeName(p),
                                         QColor(0x7a, 0x4c, 0xc4)));
    // One marker is added per event, not per detail: with both options on, a detail used by two
    // events gets three markers at the same point. Events without an assigned detail, or with one
    // lacking a usable coordinate, add none.
    if (showEventsPlaces)
        for (BaseObject *event : p->events())
            if (BaseObject *detail = static_cast<Event *>(event)->assignedPlaceDetail(); detail && hasUsableCoordinate(detail))
                markers.append(markerFor(detail, detail->value(QStringLiteral("name")).toString(),
                                         eventTypeName(static_cast<Event *>(event)), QColor(0x2e, 0x8b, 0x57)));
    if (m_mapView) {
        // Lines are cleared as well, since a lent map may still hold some from another use.
        m_mapView->setLines({});
        m_mapView->setMarkers(markers);
        // A lone marker of the place itself has no extent to fit, so a fixed region around it is
        // used. The place plus two details makes three markers, which are fitted together; a
        // single detail of a place without coordinate is fitted too. With no markers the visible
        // region stays.
        if (placeHasCoordinate && markers.size() == 1)
            m_mapView->setRegion({p->coordinate()->latitude(), p->coordinate()->longitude(), 0.6, 0.9});
        else if (!markers.isEmpty())
            m_mapView->showAllMarkers(QMargins(60, 120, 60, 60), 50000);
    }
    if (!m_mapDelegate)
        return;
    // The delegate hears last, when the map already holds the new markers. The choice depends on
    // markers, not on the place alone: a place without coordinate but with a located detail on the
    // map counts as present.
    if (markers.isEmpty())
        m_mapDelegate->editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoCoordinatePresent(this, p, nullptr);
    else
        m_mapDelegate->editPlaceControllerWantsAssociatedMapKitViewToUpdateForCoordinatePresent(this, p, nullptr);
}
