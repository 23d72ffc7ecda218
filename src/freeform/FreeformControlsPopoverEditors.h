#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class BaseEditInPopoverController;
class BaseObject;
class CoreDataPackageController;
class EditEventPlaceController;
class ManagedObjectContext;
class Event;
class FreeformControlsBaseControlDescription;

// Where the opening controls of forms find the editors they open: the core's small popover
// edit controllers (by class name), the widget that shows such a controller attached to a
// control, the event picker, the event place sheet and the coordinate popover. The parts of the
// program that build those register them here; a control whose editor is not registered does
// not offer to open it.
class FreeformControlsPopoverEditors
{
public:
    // Made for the database of the object edited: its package controller (null for a tree that
    // is not stored in a package) and its context.
    using ControllerFactory = std::function<std::shared_ptr<BaseEditInPopoverController>(
        CoreDataPackageController *, ManagedObjectContext *)>;
    // Shows the controller attached to the control (the editor view's popover widget).
    using ControllerPresenter =
        std::function<void(std::shared_ptr<BaseEditInPopoverController>, QWidget *control)>;
    // Shows the events to pick from; the handler gets the chosen one.
    using EventsPresenter = std::function<void(const QList<Event *> &events,
                                               const QString &selectButtonTitle, QWidget *control,
                                               std::function<void(Event *)> handler)>;
    using EventPlaceSheetPresenter =
        std::function<void(std::shared_ptr<EditEventPlaceController>, QWidget *window)>;
    // mode 0 edits the latitude, 1 the longitude.
    using CoordinatePresenter =
        std::function<void(BaseObject *place, int mode, QWidget *control)>;

    static void registerControllerClass(const QString &className, ControllerFactory factory);
    static void unregisterControllerClass(const QString &className);
    static bool canOpenControllerClass(const QString &className);
    static void setControllerPresenter(ControllerPresenter presenter);
    static void setEventsPresenter(EventsPresenter presenter);
    static void setEventPlaceSheetPresenter(EventPlaceSheetPresenter presenter);
    static void setCoordinatePresenter(CoordinatePresenter presenter);
    static bool canPresentEvents();
    static bool canPresentEventPlaceSheet();
    static bool canPresentCoordinates();

    // The popover editor procedure: makes the controller for the object, points it at the
    // object in editing mode and, once the core has built its content, shows it attached to the
    // control. The controller lives only until then, unless the widget keeps it; a control
    // that is gone by then opens nothing. Answers whether an editor is on its way.
    static bool openControllerClassForObject(const QString &className, BaseObject *object,
                                             QWidget *control,
                                             const QVariantMap &auxiliaryInformation = {});
    static bool presentEvents(const QList<Event *> &events, const QString &selectButtonTitle,
                              QWidget *control, std::function<void(Event *)> handler);
    static bool presentEventPlaceSheet(std::shared_ptr<EditEventPlaceController> controller,
                                       QWidget *window);
    static bool presentCoordinate(BaseObject *place, int mode, QWidget *control);

    // The check every opening makes first: the description is editable, and no popover of the
    // control is open or was closed very recently (then the click only closes it).
    static bool mayOpenFromControl(const FreeformControlsBaseControlDescription *description,
                                   QWidget *control);

    // Forgets every registration (tests).
    static void reset();
};
