/*
 * Keeps one process-wide table of editor factories and presenter functions, and routes requests
 * from form controls to them. Setup code fills the table first; the can... queries then tell a
 * control whether its editor is available, and the open and present calls repeat that test and
 * answer false when something is missing. Most requests go straight to a presenter, while
 * class-name editors are created first and shown later, once their content is ready.
 */
#include "freeform/FreeformControlsPopoverEditors.h"

#include "core/edit/BaseEditController.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "panes/BaseFloatingWidget.h"

namespace {

struct Registry
{
    QHash<QString, FreeformControlsPopoverEditors::ControllerFactory> factories;
    FreeformControlsPopoverEditors::ControllerPresenter controllerPresenter;
    FreeformControlsPopoverEditors::EventsPresenter eventsPresenter;
    FreeformControlsPopoverEditors::EventPlaceSheetPresenter eventPlaceSheetPresenter;
    FreeformControlsPopoverEditors::CoordinatePresenter coordinatePresenter;
};

// Built on the first call, so a registration made during static initialisation elsewhere still
// finds a constructed table.
Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void FreeformControlsPopoverEditors::registerControllerClass(const QString &className,
                                                             ControllerFactory factory)
{
    // Registering a name again replaces its earlier factory.
    registry().factories.insert(className, std::move(factory));
}

void FreeformControlsPopoverEditors::unregisterControllerClass(const QString &className)
{
    registry().factories.remove(className);
}

bool FreeformControlsPopoverEditors::canOpenControllerClass(const QString &className)
{
    // Both halves are needed: a factory to make the controller and a presenter to show it. An
    // empty std::function counts as not set, so setting an empty presenter switches the editors
    // off again.
    return registry().factories.contains(className) && bool(registry().controllerPresenter);
}

void FreeformControlsPopoverEditors::setControllerPresenter(ControllerPresenter presenter)
{
    registry().controllerPresenter = std::move(presenter);
}

void FreeformControlsPopoverEditors::setEventsPresenter(EventsPresenter presenter)
{
    registry().eventsPresenter = std::move(presenter);
}

void FreeformControlsPopoverEditors::setEventPlaceSheetPresenter(EventPlaceSheetPresenter presenter)
{
    registry().eventPlaceSheetPresenter = std::move(presenter);
}

void FreeformControlsPopoverEditors::setCoordinatePresenter(CoordinatePresenter presenter)
{
    registry().coordinatePresenter = std::move(presenter);
}

bool FreeformControlsPopoverEditors::canPresentEvents()
{
    return bool(registry().eventsPresenter);
}

bool FreeformControlsPopoverEditors::canPresentEventPlaceSheet()
{
    return bool(registry().eventPlaceSheetPresenter);
}

bool FreeformControlsPopoverEditors::canPresentCoordinates()
{
    return bool(registry().coordinatePresenter);
}

bool FreeformControlsPopoverEditors::openControllerClassForObject(const QString &className,
                                                                  BaseObject *object,
                                                                  QWidget *control,
                                                                  const QVariantMap &auxiliaryInformation)
{
    // This test also guards the factory call below, because calling the empty function returned
    // for an unknown name would throw.
    if (!object || !control || !canOpenControllerClass(className))
        return false;
    ManagedObjectContext *context = object->managedObjectContext();
    std::shared_ptr<BaseEditInPopoverController> controller =
        registry().factories.value(className)(
            context ? context->coreDataPackageController() : nullptr, context);
    if (!controller)
        return false;
    // The editor may change what the control stands in (a note added at once rebuilds the card
    // that holds the control): it then opens at the nearest of the control's holders still
    // shown.
    QList<QPointer<QWidget>> holders;
    // Collected from the control outwards, without the window itself. For a control in a card in a
    // pane the list is control, card, pane; if the card is rebuilt, the first two pointers become
    // null and the pane is used.
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        holders.append(w);
    // The handler holds the controller until the core has built the content.
    std::shared_ptr<BaseEditInPopoverController> kept = controller;
    controller->setNewContentProviderWithRootObject(
        object, auxiliaryInformation, true, [kept, holders]() mutable {
            // Moving the pointer out ends the closure's hold on the controller, so it lives past
            // this call only if someone else, such as the presenter, keeps it. A second run of the
            // same closure finds null and returns. The lambda is mutable for this move.
            std::shared_ptr<BaseEditInPopoverController> shown = std::move(kept);
            // The presenter is tested again because the table may have been reset while the
            // content was being built.
            if (!shown || !registry().controllerPresenter)
                return;
            for (const QPointer<QWidget> &holder : holders)
                if (holder && holder->isVisible()) {
                    registry().controllerPresenter(shown, holder);
                    return;
                }
        });
    // True says that the content was requested; the handler still shows nothing if no holder is
    // visible by then.
    return true;
}

bool FreeformControlsPopoverEditors::presentEvents(const QList<Event *> &events,
                                                   const QString &selectButtonTitle,
                                                   QWidget *control,
                                                   std::function<void(Event *)> handler)
{
    // When this answers false the handler is dropped without being called.
    if (events.isEmpty() || !control || !registry().eventsPresenter)
        return false;
    registry().eventsPresenter(events, selectButtonTitle, control, std::move(handler));
    return true;
}

bool FreeformControlsPopoverEditors::presentEventPlaceSheet(
    std::shared_ptr<EditEventPlaceController> controller, QWidget *window)
{
    if (!controller || !registry().eventPlaceSheetPresenter)
        return false;
    // Only the controller is required here; the window is passed on as given, even when null.
    registry().eventPlaceSheetPresenter(std::move(controller), window);
    return true;
}

bool FreeformControlsPopoverEditors::presentCoordinate(BaseObject *place, int mode,
                                                       QWidget *control)
{
    if (!place || !registry().coordinatePresenter)
        return false;
    registry().coordinatePresenter(place, mode, control);
    return true;
}

// Not a plain query: it can close an open popover, so call it once per click. The description and
// control are tested first, so a click on a control that is not editable leaves an open popover
// alone.
bool FreeformControlsPopoverEditors::mayOpenFromControl(
    const FreeformControlsBaseControlDescription *description, QWidget *control)
{
    if (!description || !description->editable() || !control)
        return false;
    return !BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
        control);
}

void FreeformControlsPopoverEditors::reset()
{
    // Assigning a fresh table clears the factories and all presenters together, after which the
    // can... queries answer false.
    registry() = Registry();
}
