/*
 * Fills the sheet and widget registries with factories, so that callers can open a sheet by its
 * class name without including its header. Each factory takes a SheetRequest, checks that it
 * carries what the sheet needs, and either builds the sheet or returns null to refuse. Sheets
 * about one object look only at the first entry of request.objects; the others work from the
 * request's context. Two hooks bypass the registries: the person popover factory of
 * PersonGroupSelectionView and the event place presenter of the freeform popover editors.
 */
#include "EntrySheetRegistrations.h"

#include "BatchPlaceLookupSheet.h"
#include "EditConclusionTypesSheet.h"
#include "EditEventPlaceSheet.h"
#include "EditLabelsSheet.h"
#include "EditSourceRepositoriesSheet.h"
#include "EditTemplateKeysSheet.h"
#include "EditTemplatesSheet.h"
#include "ImportFromContactsSheet.h"
#include "ManagePersonGroupPersonsSheet.h"
#include "PersonGroupSelectionSheet.h"
#include "PersonGroupSelectionView.h"
#include "PlaceConvertToPlaceDetailSheet.h"
#include "PlaceLookupSheet.h"
#include "PlaceWebLinksResultImageWidget.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "core/model/Place.h"
#include "editor/widgets/PersonContextWidget.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "panes/SheetRegistry.h"

namespace {

// Hands a click on a person in the context popover to the chooser; lives as long as the popover.
class PersonContextWidgetCallback : public QObject, public PersonContextWidgetDelegate
{
public:
    PersonContextWidgetCallback(std::function<void(Person *)> didSelectPerson, QObject *parent)
        : QObject(parent)
        , m_didSelectPerson(std::move(didSelectPerson))
    {
    }
    void personContextWidgetDidSelectPerson(PersonContextWidget *, Person *person) override
    {
        // An empty function is allowed and makes the click do nothing.
        if (m_didSelectPerson)
            m_didSelectPerson(person);
    }

private:
    std::function<void(Person *)> m_didSelectPerson;
};

} // namespace

void EntrySheetRegistrations::registerSheets()
{
    PersonGroupSelectionView::setPersonContextWidgetFactory(
        [](Person *person, std::function<void(Person *)> didSelectPerson) -> std::shared_ptr<BaseFloatingWidget> {
            if (!person || person->isDeleted())
                return nullptr;
            auto widget = std::make_shared<PersonContextWidget>(person);
            // The callback is a QObject child of the widget, which deletes it, so nobody else has
            // to keep or free it.
            widget->setPersonContextWidgetDelegate(
                new PersonContextWidgetCallback(std::move(didSelectPerson), widget.get()));
            return widget;
        });
    SheetRegistry &registry = SheetRegistry::instance();
    registry.registerClass(QStringLiteral("PersonGroupSelectionSheet"),
                           [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
                               if (!request.managedObjectContext)
                                   return nullptr;
                               auto sheet = std::make_unique<PersonGroupSelectionSheet>(
                                   request.managedObjectContext);
                               // The whole list is handed over as the initial choice, an empty one
                               // included, before the caller receives the sheet.
                               sheet->setSelectedPersons(request.objects);
                               return sheet;
                           });
    registry.registerClass(
        QStringLiteral("ManagePersonGroupPersonsSheet"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            // Calling front() on an empty list is undefined, so emptiness is tested first. The
            // entity check must come before the static_cast below, which verifies nothing itself:
            // an object of an unrelated entity yields null here instead of being treated as a
            // PersonGroup.
            BaseObject *group = request.objects.empty() ? nullptr : request.objects.front();
            if (!group || group->isDeleted() || !group->isKindOfEntity(QStringLiteral("PersonGroup")))
                return nullptr;
            // The context comes from the group and the request's own is ignored, so the sheet
            // works on the database the group belongs to. A group without a context still gets a
            // sheet, with a null package controller.
            ManagedObjectContext *context = group->managedObjectContext();
            return std::make_unique<ManagePersonGroupPersonsSheet>(
                static_cast<PersonGroup *>(group),
                context ? context->coreDataPackageController() : nullptr);
        });
    registry.registerClass(QStringLiteral("ImportFromContactsSheet"),
                           [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
                               // Only the context matters to this factory and the two after it;
                               // objects in the request are ignored.
                               if (!request.managedObjectContext)
                                   return nullptr;
                               return std::make_unique<ImportFromContactsSheet>(
                                   request.managedObjectContext);
                           });
    registry.registerClass(QStringLiteral("EditLabelsSheet"),
                           [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
                               if (!request.managedObjectContext)
                                   return nullptr;
                               return std::make_unique<EditLabelsSheet>(request.managedObjectContext);
                           });
    registry.registerClass(QStringLiteral("EditSourceRepositoriesSheet"),
                           [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
                               if (!request.managedObjectContext)
                                   return nullptr;
                               return std::make_unique<EditSourceRepositoriesSheet>(
                                   request.managedObjectContext);
                           });
    // The editor's "Edit Types" and the maintenance commands name the list by its entity.
    registry.registerClass(QStringLiteral("EditConclusionTypesSheet"),
                           [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
                               // The sheet class itself says which entities it can edit. A request
                               // with a valid context is still refused when its entityName is not
                               // on that list.
                               if (!request.managedObjectContext
                                   || !EditConclusionTypesSheet::conclusionTypeEntityNames().contains(
                                       request.entityName))
                                   return nullptr;
                               return std::make_unique<EditConclusionTypesSheet>(
                                   request.managedObjectContext, request.entityName);
                           });
    // The template sheets and their key sheets, for the editor, the maintenance pane and the
    // event place sheet.
    const auto registerForContext = [&registry](const QString &name, auto make) {
        // The maker is captured by copy because the registered function runs after
        // registerSheets() has returned and its locals are gone. The registry reference is used
        // only while registering and is not stored.
        registry.registerClass(name, [make](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            // Each maker returns a unique_ptr to its own sheet class. In the conditional nullptr
            // takes that same type, and the result then converts to the BaseSheet pointer the
            // registry expects.
            return request.managedObjectContext ? make(request.managedObjectContext) : nullptr;
        });
    };
    registerForContext(QStringLiteral("EditSourceTemplatesSheet"), [](ManagedObjectContext *c) {
        return std::make_unique<EditSourceTemplatesSheet>(c);
    });
    registerForContext(QStringLiteral("EditPlaceTemplatesSheet"), [](ManagedObjectContext *c) {
        return std::make_unique<EditPlaceTemplatesSheet>(c);
    });
    registerForContext(QStringLiteral("EditSourceTemplateKeysSheet"), [](ManagedObjectContext *c) {
        return std::make_unique<EditSourceTemplateKeysSheet>(c);
    });
    registerForContext(QStringLiteral("EditPlaceTemplateKeysSheet"), [](ManagedObjectContext *c) {
        return std::make_unique<EditPlaceTemplateKeysSheet>(c);
    });
    // Place lookup. The request names the place (or place detail) in its objects and the mode
    // in its "mode" argument: "coordinate" (the default with an object), "newPlace" (the
    // default without), "addPlaceDetails".
    registry.registerClass(
        QStringLiteral("PlaceLookupSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            BaseObject *object = request.objects.empty() ? nullptr : request.objects.front();
            if (object && object->isDeleted())
                return nullptr;
            // An object decides the context; the request's own is used only when there is no
            // object. An object that has no context is therefore refused even if the request names
            // one.
            ManagedObjectContext *context = object ? object->managedObjectContext() : request.managedObjectContext;
            if (!context)
                return nullptr;
            const QString mode = request.arguments.value(QStringLiteral("mode")).toString();
            PlaceLookupView *view = nullptr;
            // The order of these tests matters. "newPlace" wins over whatever object is given,
            // which then only supplies the context. A PlaceDetail gets the coordinate lookup in
            // every other mode, so "addPlaceDetails" has an effect on a Place alone. Objects of
            // other entities are refused. A Place with an empty or unknown mode reaches the last
            // branch, since "coordinate" is not compared by name.
            if (!object || mode == QLatin1String("newPlace"))
                view = new PlaceLookupView(context);
            else if (object->isKindOfEntity(QStringLiteral("PlaceDetail")))
                view = PlaceLookupView::initWithPlaceDetailToLookUpCoordinate(object, context);
            else if (!object->isKindOfEntity(QStringLiteral("Place")))
                return nullptr;
            else if (mode == QLatin1String("addPlaceDetails"))
                view = PlaceLookupView::initWithPlaceToLookupAndAddPlaceDetails(static_cast<Place *>(object), context);
            else
                view = PlaceLookupView::initWithPlace(static_cast<Place *>(object), context);
            return std::make_unique<PlaceLookupSheet>(view);
        });
    registry.registerClass(
        QStringLiteral("EditEventPlaceSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            BaseObject *event = request.objects.empty() ? nullptr : request.objects.front();
            if (!event || event->isDeleted() || !event->isKindOfEntity(QStringLiteral("Event")))
                return nullptr;
            // This path starts from a bare event and makes a new controller for it, while the
            // presenter below is handed one that already exists.
            return std::make_unique<EditEventPlaceSheet>(std::make_shared<EditEventPlaceController>(event));
        });
    FreeformControlsPopoverEditors::setEventPlaceSheetPresenter(
        [](std::shared_ptr<EditEventPlaceController> controller, QWidget *window) {
            // A controller without an event opens nothing, and the caller gets no sign of it.
            if (!controller || !controller->event())
                return;
            auto sheet = std::make_shared<EditEventPlaceSheet>(std::move(controller));
            sheet->openAsSheetModalForWindow(window);
        });
    // Goes into the widget registry instead of the sheet registry, though its factory takes the
    // same kind of request.
    WidgetRegistry::instance().registerClass(
        QStringLiteral("PlaceWebLinksResultImageWidget"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseFloatingWidget> {
            // A missing argument becomes a null image or an empty URL, so the check below covers
            // absent and unusable values alike. One of the two is enough: an address without a
            // preview image still opens the widget.
            const QImage image = request.arguments.value(QStringLiteral("image")).value<QImage>();
            // The full picture is downloaded from its address when one is given.
            const QUrl fullImageURL = request.arguments.value(QStringLiteral("fullImageURL")).toUrl();
            if (image.isNull() && fullImageURL.isEmpty())
                return nullptr;
            BaseObject *object = request.objects.empty() ? nullptr : request.objects.front();
            // The place is optional here. A missing, deleted or non-Place object gives a null
            // place and the widget still opens, where the place and event sheets above would
            // refuse.
            Place *place = object && !object->isDeleted() && object->isKindOfEntity(QStringLiteral("Place"))
                ? static_cast<Place *>(object)
                : nullptr;
            return std::make_unique<PlaceWebLinksResultImageWidget>(
                std::make_shared<PlaceWebLinksControllerResultImage>(image, fullImageURL), place);
        });
    registry.registerClass(
        QStringLiteral("PlaceConvertToPlaceDetailSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            BaseObject *place = request.objects.empty() ? nullptr : request.objects.front();
            // Only a live Place can be converted, and the entity check is also what makes the
            // static_cast below valid.
            if (!place || place->isDeleted() || !place->isKindOfEntity(QStringLiteral("Place")))
                return nullptr;
            return std::make_unique<PlaceConvertToPlaceDetailSheet>(
                std::make_unique<PlaceConvertToPlaceDetailController>(static_cast<Place *>(place)));
        });
    registry.registerClass(QStringLiteral("BatchPlaceLookupSheet"),
                           [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
                               if (!request.managedObjectContext)
                                   return nullptr;
                               // Objects in the request are ignored; the batch controller is built
                               // from the context alone.
                               return std::make_unique<BatchPlaceLookupSheet>(
                                   PlaceLookupBatchQueryController::
                                       initAndFetchAllPlacesAndPlaceDetailsWithMissingCoordinatesFromCoreDataPackageController(
                                           request.managedObjectContext));
                           });
}
