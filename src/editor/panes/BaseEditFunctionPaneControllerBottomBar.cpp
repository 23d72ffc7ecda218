// The bottom bar of the edit panes: the large list, the widgets around the edited object
// (person context, map, world history, plausibility, mini timeline) and the further-actions
// menu, and the widgets' answers back to the pane.

#include "editor/panes/BaseEditFunctionPaneController.h"

#include "core/media/GuardedPdfReader.h"
#include "core/media/PdfImageExtractor.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/BaseEditController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/store/CoreDataPackageController.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "editor/widgets/MiniTimelineWidget.h"
#include "entry/MapKitWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/SheetRegistry.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "research/HistoryWidget.h"
#include "welcome/PreferencePaneRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPdfDocument>
#include <QTimer>
#include <QScreen>

namespace {

// Looks up a label in the "Edit" string table. The keys handed in here are plain ASCII literals,
// so reading them as Latin-1 loses nothing.
QString editText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("Edit"));
}

// Returns the slot by reference, so the setter and the code that invokes the presenter share one
// function. As a local static it is built on first use and does not depend on the order in which
// globals are initialised. Until something is set it is empty, which
// canOpenControllerPreferences() tests for.
std::function<void(const QString &)> &controllerPreferencesPresenter()
{
    static std::function<void(const QString &)> presenter;
    return presenter;
}

// False for null, for a deleted object and for one without a context. The null test has to come
// first because the other two dereference the pointer. Code that needs the object's context
// afterwards, such as addPicture(), relies on this check having been made through
// isMediaContainer().
bool isLiveObject(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

} // namespace

// One presenter serves all panes. It is called with the class name of the current edit controller;
// setting an empty function disables the preferences menu item.
void BaseEditFunctionPaneController::setControllerPreferencesPresenter(std::function<void(const QString &)> presenter)
{
    controllerPreferencesPresenter() = std::move(presenter);
}

// Fills the button member handed in by reference on first use and returns the same button on later
// calls, so populating the bar again creates no duplicates. If the button was deleted elsewhere,
// the QPointer reads null and a new one is made. The image name also becomes the object name.
ButtonBarButton *BaseEditFunctionPaneController::makeBottomBarButton(
    QPointer<ButtonBarButton> &button, const QString &image, const QString &label,
    void (BaseEditFunctionPaneController::*action)(QWidget *))
{
    if (!button) {
        // The click handler holds a guarded pointer because a button parented elsewhere can
        // outlive the pane. A click after that finds a null pointer and does nothing.
        QPointer<BaseEditFunctionPaneController> self(this);
        button = PaneBarButtons::makeButton(image, label, QString(),
                                            [self, action](QWidget *sender) {
                                                if (self)
                                                    (self.data()->*action)(sender);
                                            },
                                            ButtonBarButton::EdgeInsets());
        button->setObjectName(image);
    }
    return button;
}

// Runs the base class first, then adds a button for each widget that the pane's hooks ask for. The
// large list goes to the right, the widgets about the edited object to the left and the further
// actions to the centre. Within one side, the order of the calls below is the order in which the
// bar receives the buttons.
void BaseEditFunctionPaneController::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    if (LargeSectionedMultiColumnBaseListWidget::isWidgetClassAvailable(largeListWidgetClass()))
        bar->addView(makeBottomBarButton(m_showLargeListWidgetButton, QStringLiteral("OpenLargePersonListWidget"),
                                         largeListWidgetButtonTitle(),
                                         &BaseEditFunctionPaneController::openLargeListWidgetAttachedToView),
                     true, ButtonBar::Right);
    if (hasPersonContextWidget())
        bar->addView(makeBottomBarButton(m_showPersonContextWidgetButton, QStringLiteral("OpenPersonContextWidget"),
                                         editText("_BaseEditFunctionPaneController_PersonContextButton"),
                                         &BaseEditFunctionPaneController::openPersonContextWidget),
                     true, ButtonBar::Left);
    if (hasMapWidget())
        bar->addView(makeBottomBarButton(m_showMapWidgetButton, QStringLiteral("OpenMapWidget"),
                                         editText("_BaseEditFunctionPaneController_MapButton"),
                                         &BaseEditFunctionPaneController::openMapWidget),
                     true, ButtonBar::Left);
    // Two separate conditions: the pane must want the widget, and the widget registry must know
    // how to build it.
    if (hasWorldHistoryWidget() && isHistoryWidgetAvailable())
        bar->addView(makeBottomBarButton(m_showWorldHistoryWidgetButton, QStringLiteral("OpenHistoryWidget"),
                                         editText("_BaseEditFunctionPaneController_WorldHistoryButton"),
                                         &BaseEditFunctionPaneController::openHistoryWidget),
                     true, ButtonBar::Left);
    if (hasPlausibilityWarningsWidget())
        bar->addView(makeBottomBarButton(m_showPlausibilityWidgetButton, QStringLiteral("OpenPlausibilityWidgetButton"),
                                         editText("_BaseEditFunctionPaneController_PlausibilityButton"),
                                         &BaseEditFunctionPaneController::openPlausibilityWidget),
                     true, ButtonBar::Left);
    if (hasMiniTimelineWidget())
        bar->addView(makeBottomBarButton(m_showMiniTimelineWidgetButton, QStringLiteral("OpenMiniTimelineButton"),
                                         editText("_BaseEditFunctionPaneController_MiniTimelineButton"),
                                         &BaseEditFunctionPaneController::openMiniTimelineWidget),
                     true, ButtonBar::Left);
    if (hasFurtherActionsBottomBarButton()) {
        if (!m_furtherActionsButton) {
            m_furtherActionsButton = new ButtonBarPopUpButton(
                ImageCatalog::imageNamed(QStringLiteral("FurtherActionsButton")),
                editText("_BaseEditFunctionPaneController_FurtherActionsButton"), QString(), {});
            m_furtherActionsButton->setImageInset(0);
            m_furtherActionsButton->setHighlightsOnHover(true);
            m_furtherActionsButton->setObjectName(QStringLiteral("FurtherActionsButton"));
        }
        // Set outside the creation branch so that a button kept from an earlier call gets its
        // delegate too. The pane answers the button in menuForButtonBarPopUpButton().
        m_furtherActionsButton->setDelegate(this);
        bar->addView(m_furtherActionsButton, true, ButtonBar::Center);
    }
    // Comes last because it can set the state of a button only once that button exists.
    updateBottomBarButtonStates();
}

// Brings the enabled states and the plausibility glow in line with the current selection. Each
// button is tested for null first, since a button exists only if the pane offers its widget.
void BaseEditFunctionPaneController::updateBottomBarButtonStates()
{
    BaseObject *object = selectedObject();
    const bool hasObject = object != nullptr;
    for (ButtonBarButton *button : {m_showPlausibilityWidgetButton.data(), m_showPersonContextWidgetButton.data(),
                                    m_showMapWidgetButton.data(), m_showMiniTimelineWidgetButton.data(),
                                    m_showWorldHistoryWidgetButton.data()})
        if (button)
            button->setEnabled(hasObject);
    // The change log needs a selected object and also the pane's consent.
    if (ButtonBarButton *changeLog = changeLogButtonForBottomBar())
        changeLog->setEnabled(hasObject && canShowChangeLogWidget());
    if (m_showLargeListWidgetButton)
        m_showLargeListWidgetButton->setEnabled(largeListWidgetButtonEnabled());
    // The results are looked up only when there is a button to show them. With an empty object
    // list the && stops before the lookup and the glow goes off.
    if (m_showPlausibilityWidgetButton) {
        const ObjectList objects = objectsForPlausbilityWarnings();
        m_showPlausibilityWidgetButton->setGlows(
            !objects.empty() && PlausibilityWidget::hasAnyPlausibilityResultsForObjects(objects, managedObjectContext()));
    }
}

// Drops all bottom bar buttons. One with a parent is left for that parent to delete, as Qt does
// with children; one without a parent has no other owner here and is deleted at once. The pointers
// are cleared in both cases, so the next populateBottomButtonBar() builds new buttons instead of
// reusing parented ones.
void BaseEditFunctionPaneController::teardownBottomBar()
{
    for (QPointer<ButtonBarButton> *button :
         {&m_showLargeListWidgetButton, &m_showPersonContextWidgetButton, &m_showMapWidgetButton,
          &m_showMiniTimelineWidgetButton, &m_showWorldHistoryWidgetButton, &m_showPlausibilityWidgetButton}) {
        if (*button && !(*button)->parent())
            delete button->data();
        *button = nullptr;
    }
    if (m_furtherActionsButton) {
        // Cleared before the parent test because a parented button may live on after the pane and
        // must not call back into it.
        m_furtherActionsButton->setDelegate(nullptr);
        if (!m_furtherActionsButton->parent())
            delete m_furtherActionsButton.data();
    }
    m_furtherActionsButton = nullptr;
}

void BaseEditFunctionPaneController::closeWidgetsOfWindow()
{
    // The widgets are found through the window of the content view; without a view there is
    // nothing to close.
    if (QWidget *view = contentView())
        BaseFloatingWidget::closeCurrentWidgetsInWindow(view->window());
}

// --- Opening the widgets -------------------------------------------------------------------

void BaseEditFunctionPaneController::openLargeListWidgetAttachedToView(QWidget *view)
{
    // Makes the button work as a toggle. The call closes the current widget, and a true answer
    // means one was visible in this view a moment ago, so this click counts as the closing one.
    // Without the return, the same click would open the widget again.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view))
        return;
    BaseEditController *controller = editController();
    // The root object is optional: without a controller or a provider the widget is created with
    // null in its place.
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    std::shared_ptr<LargeSectionedMultiColumnBaseListWidget> widget =
        LargeSectionedMultiColumnBaseListWidget::createWidgetOfClass(
            largeListWidgetClass(), managedObjectContext(), provider ? provider->rootObject() : nullptr, this);
    if (!widget || !view)
        return;
    widget->setAllowsMultiselect(true);
    widget->setRunInReadOnlyMode(isReadOnlyForEditing());
    QWidget *window = view->window();
    // Prefers the screen the window is on, then the primary screen. If neither exists, the widget
    // is asked for its preferred size with an invalid QSize. availableGeometry() leaves out areas
    // reserved by the system, such as a task bar.
    QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize();
    const QSize size = widget->preferredSizeForScreenSize(screenSize, window ? window->frameGeometry().size() : QSize());
    // Set before the widget is shown, so that a choice made in it reaches
    // largeSectionedMultiColumnBaseListWidgetDidSelectObject().
    widget->setLargeSectionedMultiColumnBaseListWidgetDelegate(this);
    widget->showAttachedToView(view, size, BaseFloatingWidget::Edge::Top);
}

void BaseEditFunctionPaneController::openPersonContextWidget(QWidget *sender)
{
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // Tested after the close call, so a click still dismisses an open widget when there is no
    // person to show. The map, history and timeline openers also close first.
    Person *person = objectForPersonContextWidget();
    if (!person || !sender)
        return;
    auto widget = std::make_shared<PersonContextWidget>(person);
    widget->setPersonContextWidgetDelegate(this);
    // A default QSize is invalid in Qt, so the pane prescribes no size here, unlike for the large
    // list.
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void BaseEditFunctionPaneController::openMapWidget(QWidget *sender)
{
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    BaseObject *object = objectForMapWidget();
    // The widget is handed the raw object pointer, so an object that is deleted or has lost its
    // context is turned away before the widget is built.
    if (!isLiveObject(object) || !sender)
        return;
    auto widget = std::make_shared<MapKitWidget>(QList<BaseObject *>{object}, this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

bool BaseEditFunctionPaneController::isHistoryWidgetAvailable()
{
    // The name must match the one openHistoryWidget() passes to create(); otherwise the button
    // would appear for a widget that cannot be made.
    return WidgetRegistry::instance().contains(QStringLiteral("HistoryWidget"));
}

void BaseEditFunctionPaneController::openHistoryWidget(QWidget *sender)
{
    BaseObject *object = objectForWorldHistoryWidget();
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    if (!isLiveObject(object) || !sender)
        return;
    // This widget is built by the registry and not by its constructor, so whatever it needs
    // travels in the request: the context, the object and the arguments by name.
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    request.objects = {object};
    const auto [start, end] = HistoryWidget::referenceDatesForObject(object);
    request.arguments.insert(QStringLiteral("referenceStartDate"), start);
    request.arguments.insert(QStringLiteral("referenceEndDate"), end);
    // The pane keeps the widget's category choice, per pane class.
    request.arguments.insert(QStringLiteral("functionPane"), QVariant::fromValue<QObject *>(this));
    // The registry may return null, in which case the click ends without a widget. Otherwise
    // ownership moves from the unique_ptr to a shared_ptr, the form in which the other openers
    // hold their widgets as well.
    std::unique_ptr<BaseFloatingWidget> made = WidgetRegistry::instance().create(QStringLiteral("HistoryWidget"), request);
    if (!made)
        return;
    std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void BaseEditFunctionPaneController::openMiniTimelineWidget(QWidget *sender)
{
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    const ObjectList persons = personsForMiniTimelineWidget();
    if (persons.empty() || !sender)
        return;
    // A missing context is tolerated: the timeline then gets a null package controller. The pane's
    // class name goes along as a separate argument.
    ManagedObjectContext *context = managedObjectContext();
    auto widget = std::make_shared<MiniTimelineWidget>(persons, context ? context->coreDataPackageController() : nullptr,
                                                       className(), this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void BaseEditFunctionPaneController::openPlausibilityWidget(QWidget *sender)
{
    // Here the objects are tested before the close call, so with an empty list the click leaves an
    // open widget alone.
    const ObjectList objects = objectsForPlausbilityWarnings();
    if (objects.empty())
        return;
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // Opening the widget counts as having seen the warnings. The glow is not off for good: the
    // next updateBottomBarButtonStates() works it out again and turns it back on if results
    // remain.
    if (m_showPlausibilityWidgetButton)
        m_showPlausibilityWidgetButton->setGlows(false);
    if (!sender)
        return;
    auto widget = std::make_shared<PlausibilityWidget>(objects, managedObjectContext(), this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

// --- Further actions -----------------------------------------------------------------------

bool BaseEditFunctionPaneController::canOpenControllerPreferences() const
{
    // Needs a current edit controller, a presenter set through setControllerPreferencesPresenter()
    // and a registered preference pane. The menu uses the answer to enable its item.
    return editController() && controllerPreferencesPresenter()
           && PreferencePaneRegistry::isRegistered(ControllerPreferencePaneIdentifier);
}

void BaseEditFunctionPaneController::openControllerPreferences()
{
    // The conditions are tested again here because they may have changed since the menu was built.
    BaseEditController *controller = editController();
    if (!controller || !canOpenControllerPreferences())
        return;
    // metaObject() gives the runtime class, so a subclass is reported under its own name as long
    // as it declares Q_OBJECT; without that macro the name of its nearest base with one is passed.
    controllerPreferencesPresenter()(QString::fromLatin1(controller->metaObject()->className()));
}

QMenu *BaseEditFunctionPaneController::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    // The null test is needed as well as the comparison: if the further-actions button does not
    // exist, a null argument would compare equal to it.
    if (!button || button != m_furtherActionsButton)
        return nullptr;
    // The subclass hook decides whether there is a menu. Null means none at all, not even the
    // preferences item; an empty menu yields that item alone, without a separator above it.
    QMenu *menu = menuForFurtherActionsBottomBarButton();
    if (!menu)
        return nullptr;
    // The cloud web viewer is not available here, so its two items never appear.
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    // The menu may still be open when the pane goes away, so the action checks a guarded pointer.
    QPointer<BaseEditFunctionPaneController> self(this);
    QAction *preferences = menu->addAction(editText("_BaseEditFunctionPaneController_OpenControllerPrefsMenuItem"),
                                           [self] {
                                               if (self)
                                                   self->openControllerPreferences();
                                           });
    // The item stays visible but greyed out when the preferences cannot be opened.
    preferences->setEnabled(canOpenControllerPreferences());
    return menu;
}

void BaseEditFunctionPaneController::toDoHasBeenAddedToObject(BaseObject *)
{
    // The to-do already exists at this point; the method just makes it visible. If the current
    // content has no to-do card, nothing happens and the editing mode stays as it is.
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    if (!provider || !provider->contentControllerForClassName(QStringLiteral("EditToDosContentController")))
        return;
    // A read-only pane is scrolled to the card without entering editing mode. The controller needs
    // no null test here, since a provider was obtained from it.
    if (!controller->isInEditingMode() && !isReadOnlyForEditing())
        controller->setIsInEditingMode(true);
    scrollContentControllerIntoView(QStringLiteral("EditToDosContentController"));
}

// --- Widget answers ------------------------------------------------------------------------

void BaseEditFunctionPaneController::largeSectionedMultiColumnBaseListWidgetDidSelectObject(
    LargeSectionedMultiColumnBaseListWidget *, BaseObject *object)
{
    // The list may still show an object that was deleted while the widget was open, hence the
    // check before selecting.
    if (isLiveObject(object))
        selectObjectInList(object);
}

void BaseEditFunctionPaneController::personContextWidgetDidSelectPerson(PersonContextWidget *widget, Person *person)
{
    // Selects first and closes afterwards, so the widget that reported the person is still open
    // while the selection changes.
    selectObjectInList(person);
    if (widget)
        widget->close();
}

void BaseEditFunctionPaneController::mapKitWidgetDidSelectPlace(MapKitWidget *, BaseObject *place)
{
    if (!isLiveObject(place) || !pathPaneContainerController())
        return;
    // Appends the place's pane to the path. An object for which no description can be made is
    // ignored.
    if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(place))
        pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
}

void BaseEditFunctionPaneController::plausibilityWidgetDidCreateToDos(PlausibilityWidget *, const ObjectList &toDos)
{
    if (toDos.empty() || !pathPaneContainerController())
        return;
    // If several to-dos were created, just the first is presented: for three new ones, the pane of
    // the first opens. The container may rearrange its panes for this, where the map answer simply
    // appends one.
    if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(toDos.front()))
        pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

// What a click does depends on the kind of object and on the root entity of this pane. A person is
// selected in the list if the pane can show it, and otherwise presented by the container; other
// objects get a pane appended to the path.
void BaseEditFunctionPaneController::miniTimelineViewDidClickOnObject(MiniTimelineView *, BaseObject *object)
{
    if (isLiveObject(object)) {
        PathPaneContainerController *container = pathPaneContainerController();
        if (object->isKindOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            // Example: in a Family pane, a click on a person selects the person's representative
            // family. If there is none, target stays null and the person is presented through the
            // container, as in a pane whose root is neither Person nor Family.
            BaseObject *target = nullptr;
            if (rootEntityName() == QLatin1String("Person"))
                target = person;
            else if (rootEntityName() == QLatin1String("Family"))
                target = person->representativeFamily();
            if (target)
                selectObjectInList(target);
            else if (container)
                container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
                    objectEditFunctionPaneDescription(person));
        } else if (container) {
            if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object))
                container->appendFunctionPaneWithFunctionPaneDescription(description);
        }
    }
    // Outside the check above, so the widgets close even if the clicked object is no longer live.
    closeWidgetsOfWindow();
}

// --- Scanned and pasted documents ----------------------------------------------------------

namespace {

// Shared by the type check and the reading code, so that both recognise a PDF by the same name.
const char *const PdfType = "application/pdf";

// Writes the data as a new file of the package's media folder; the file name, or empty.
QString storeMediaFile(ManagedObjectContext *context, const QByteArray &data, const QString &suffix)
{
    // A missing context or package yields an empty name, like a failed write. Callers test for it
    // before they insert a media object.
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    return package ? package->addMediaFileWithData(data, suffix) : QString();
}

// Stores the image as a PNG, whatever format it came in, and attaches it to the container. The
// steps run from encoding to file to object, so a failure at either of the first two returns null
// without leaving a media object that has no file. The container must be live, as its context is
// used unchecked.
BaseObject *addPicture(BaseObject *container, const QImage &image, const QString &title)
{
    QByteArray png;
    QBuffer buffer(&png);
    // The order matters: the buffer must be open before save() can write through it into the byte
    // array.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return nullptr;
    ManagedObjectContext *context = container->managedObjectContext();
    const QString name = storeMediaFile(context, png, QStringLiteral("png"));
    if (name.isEmpty())
        return nullptr;
    BaseObject *media = context->insertNewObject(QStringLiteral("MediaPicture"));
    media->setValue(QStringLiteral("fileName"), name);
    media->setValue(QStringLiteral("title"), title);
    media->setValue(QStringLiteral("pixelWidth"), image.width());
    media->setValue(QStringLiteral("pixelHeight"), image.height());
    MediaRelation::createMediaRelation(container, media); // at the end of the object's media
    return media;
}

} // namespace

// Tells whether media can be attached to the object. The live check comes first, so a true answer
// also promises a context, which scanDocumentFromNSPasteboard() and addPicture() use without
// testing.
bool BaseEditFunctionPaneController::isMediaContainer(const BaseObject *object)
{
    if (!isLiveObject(object))
        return false;
    for (const char *entity : {"Person", "Family", "Event", "PersonFact", "Source", "Place", "Story", "ToDo"})
        if (object->isKindOfEntity(QString::fromLatin1(entity)))
            return true;
    return false;
}

bool BaseEditFunctionPaneController::isDocumentScanValidRequestorForSendType(const QStringList &types) const
{
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    if (isReadOnlyForEditing() || !provider || !isMediaContainer(provider->rootObject()))
        return false;
    // One suitable type is enough: "text/plain" with "image/tiff" is accepted, "text/plain" alone
    // or an empty list is not. The last name is the one Qt uses for an image held in mime data.
    // Just the type names are judged here; scanDocumentFromNSPasteboard() can still reject the
    // content.
    for (const QString &type : types)
        if (type == QLatin1String(PdfType) || type.startsWith(QLatin1String("image/"))
            || type == QLatin1String("application/x-qt-image"))
            return true;
    return false;
}

// Adds the pasted or scanned document to the edited object and returns whether anything was added.
// A PDF is tried first, and the image data serves as the fallback if that adds nothing.
bool BaseEditFunctionPaneController::scanDocumentFromNSPasteboard(const QMimeData *data)
{
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    BaseObject *root = provider ? provider->rootObject() : nullptr;
    if (!data || isReadOnlyForEditing() || !isMediaContainer(root))
        return false;
    ManagedObjectContext *context = root->managedObjectContext();
    const QString title = L10n::app(QStringLiteral("_BaseEditFunctionPaneController_ScannedDocumentTitle"),
                                    QStringLiteral("Edit"));
    bool added = false;
    // Everything added below becomes one undo step, named with the same title the new media gets.
    // The code up to endUndoGrouping() has no early return, because the group must be closed on
    // every path.
    context->beginUndoGrouping(title);
    if (data->hasFormat(QLatin1String(PdfType))) {
        const QByteArray pdf = data->data(QLatin1String(PdfType));
        // Declared before the document that reads from it, so it is destroyed after the document.
        QBuffer buffer;
        buffer.setData(pdf);
        QPdfDocument document;
        // The size limit and the guard's check come before load(), so data that fails either one
        // does not reach the PDF parser.
        if (pdf.size() <= MaximumScanDataSize && GuardedPdfReader::checkData(pdf).isReadable
            && buffer.open(QIODevice::ReadOnly)) {
            document.load(&buffer);
            // Two or more pages are kept as a PDF, a single page becomes a picture. A three-page
            // scan gives one MediaPDF with a pageCount of 3, holding the original bytes unchanged.
            if (document.status() == QPdfDocument::Status::Ready && document.pageCount() >= 2) {
                const QString name = storeMediaFile(context, pdf, QStringLiteral("pdf"));
                if (!name.isEmpty()) {
                    BaseObject *media = context->insertNewObject(QStringLiteral("MediaPDF"));
                    media->setValue(QStringLiteral("fileName"), name);
                    media->setValue(QStringLiteral("title"), title);
                    media->setValue(QStringLiteral("pageCount"), document.pageCount());
                    MediaRelation::createMediaRelation(root, media);
                    added = true;
                }
            } else if (document.status() == QPdfDocument::Status::Ready && document.pageCount() == 1) {
                // A scanned page is the picture it wraps; a page without one falls through to
                // the image data beside it.
                const QImage picture = QImage::fromData(PdfImageExtractor::extractFirstImageData(pdf));
                // If the picture cannot be stored, added stays false and the image data below
                // still gets its turn.
                if (!picture.isNull())
                    added = addPicture(root, picture, title) != nullptr;
            }
            document.close();
        }
    }
    // Also reached when the PDF was too large, unreadable, empty of pages or could not be stored.
    if (!added && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // sizeInBytes() counts decoded pixels, not the compressed file: an image of 4000 by 3000
        // pixels at 32 bits takes 48,000,000 bytes. The same limit applies to the raw PDF data
        // above.
        if (!image.isNull() && qint64(image.sizeInBytes()) <= MaximumScanDataSize)
            added = addPicture(root, image, title) != nullptr;
    }
    // Closed before the result is tested, so a failed attempt ends its group too.
    context->endUndoGrouping();
    if (!added)
        return false;
    // The new objects are processed before the editor changes mode, so the change of mode comes
    // after the context has dealt with them.
    context->processPendingChanges();
    if (!controller->isInEditingMode())
        controller->setIsInEditingMode(true);
    // Once the editor has settled in editing mode, the media card comes into view.
    QPointer<BaseEditFunctionPaneController> self(this);
    // Passing this as the context object makes Qt drop the call if the pane is destroyed before
    // the delay ends. The method has returned true by then, so the result says nothing about the
    // scrolling.
    QTimer::singleShot(ScrollToMediaDelayMilliseconds, this, [self] {
        if (self)
            self->scrollContentControllerIntoView(QStringLiteral("EditMediaContentController"));
    });
    return true;
}

// Brings the card of the named content controller into view. If the provider has no such card or
// no content view is showing, it does nothing.
void BaseEditFunctionPaneController::scrollContentControllerIntoView(const QString &contentControllerClassName)
{
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    BaseEditContentController *content = provider ? provider->contentControllerForClassName(contentControllerClassName)
                                                  : nullptr;
    EditControllerView *view = editControllerView();
    if (!content || !view || !view->currentContentProviderView())
        return;
    // The target must be set before the layout starts, because the scrolling happens as part of
    // that layout pass.
    provider->setContentControllerToScrollToVisibleDuringLayout(content);
    view->currentContentProviderView()->layoutContentAnimated(true);
}
