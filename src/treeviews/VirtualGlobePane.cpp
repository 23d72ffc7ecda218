/*
 * Shows a globe column beside a person list, adds zoom, options and timeline controls to the
 * bottom bar, and keeps the selection and camera in the pane's description. The globe view is
 * looked up through its column on each use and may be absent, so most methods do nothing without
 * it. Selection travels both ways: saving writes unique IDs into the description's attributes, and
 * updating resolves those IDs back to list items. A flag blocks saving while an update runs.
 * Column geometry is left to one shared layout object.
 */
#include "treeviews/VirtualGlobePane.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "corewidgets/VirtualGlobeTimelineView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PresentObjectEditPane.h"
#include "panes/RightListColumnLayout.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "stats/TovaneStats.h"
#include "treeviews/VirtualGlobePaneColumns.h"

#include <algorithm>
#include <cmath>

namespace {

// An object without a context counts as gone, just like a deleted one. IDs from a stored
// description and edit requests pass through this check before their objects are used.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

QString paneText(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("VirtualGlobePane"));
}

} // namespace

VirtualGlobePane::VirtualGlobePane(const FunctionPaneDescriptionPtr &description)
    : BaseOptionsFunctionPaneController(description)
{
}

VirtualGlobePane::~VirtualGlobePane()
{
    // Covers a pane destroyed without an explicit teardown; the flag in teardown turns a second
    // call into a no-op.
    VirtualGlobePane::teardown();
}

QString VirtualGlobePane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_VitualGlobePaneName"));
}

QImage VirtualGlobePane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("VirtualGlobeMaskIcon"), QSize(16, 16));
}

int VirtualGlobePane::limitedSplitterOffset(int offset)
{
    return columnLayout().limitedOffset(offset);
}

const RightListColumnLayout &VirtualGlobePane::columnLayout()
{
    // One layout, built at the first call, serves every pane of this class. It holds the limits
    // and the identifier under which the splitter is known, so the column rectangles, the splitter
    // and its stored offset agree.
    static const RightListColumnLayout layout{SplitterIdentifier, MainColumnClassName, PersonSelectionColumnClassName,
                                              ListDefaultWidth, MinimumSplitterOffset, MaximumSplitterOffset};
    return layout;
}

QRect VirtualGlobePane::timelineFrameInBar(const QRect &barBounds, int leftSpacing, int rightSpacing, int timelineHeight)
{
    // The right spacing is added, so a negative value narrows the free width. With a bar 1000 wide
    // and spacings of 100 and -100, 800 remain and their centre lies at 500; a timeline 200 wide
    // then starts at 400.
    const int available = barBounds.width() - leftSpacing + rightSpacing;
    // Never negative in a narrow bar.
    const int width = std::clamp(int(available - TimelineReservedWidth), 0, TimelineMaximumWidth);
    const double x = leftSpacing + available * 0.5 - width / 2;
    const double y = barBounds.y() + barBounds.height() * 0.5 - timelineHeight * 0.5;
    // toAlignedRect rounds outwards: a timeline 30 high in a bar 41 high spans 5.5 to 35.5 and
    // becomes a rectangle from 5 to 36, one pixel taller than asked.
    return QRectF(x, y, width, timelineHeight).toAlignedRect();
}

VirtualGlobeMainViewSubViewController *VirtualGlobePane::virtualGlobeMainViewSubViewController() const
{
    // The column is found by its class name and then cast, so the result is null before the
    // container view exists, as well as when the column is missing or of another type. Callers
    // have to test it.
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<VirtualGlobeMainViewSubViewController *>(view->functionPaneSubViewControllerWithName(MainColumnClassName))
                : nullptr;
}

VirtualGlobePersonSelectionSubViewController *VirtualGlobePane::virtualGlobePersonSelectionSubViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<VirtualGlobePersonSelectionSubViewController *>(
                      view->functionPaneSubViewControllerWithName(PersonSelectionColumnClassName))
                : nullptr;
}

VirtualGlobeView *VirtualGlobePane::virtualGlobeView() const
{
    VirtualGlobeMainViewSubViewController *column = virtualGlobeMainViewSubViewController();
    return column ? column->virtualGlobeView() : nullptr;
}

bool VirtualGlobePane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->resize(300, 300);
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

// --- Columns ---------------------------------------------------------------------------------

QStringList VirtualGlobePane::subViewControllerClassNames() const
{
    return {MainColumnClassName, PersonSelectionColumnClassName};
}

int VirtualGlobePane::storedSplitterOffset() const
{
    return columnLayout().storedOffset(this);
}

QRect VirtualGlobePane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                                FunctionPaneContainerView *)
{
    // A null column is passed on as an empty class name. The offset is read anew for each call, so
    // a stored change takes effect at the next layout.
    return columnLayout().rectOfColumn(column ? column->className() : QString(), bounds, storedSplitterOffset());
}

QList<FunctionPaneContainerViewSplitterView *> VirtualGlobePane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerViewSplitterView *splitter = columnLayout().makeSplitter(this);
    return splitter ? QList<FunctionPaneContainerViewSplitterView *>{splitter} : QList<FunctionPaneContainerViewSplitterView *>{};
}

int VirtualGlobePane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &, int &, const QRect &bounds,
                                         FunctionPaneContainerView *)
{
    return columnLayout().positionOfSplitter(splitter, bounds);
}

void VirtualGlobePane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                     const QRect &bounds)
{
    columnLayout().splitterDragged(splitter, delta);
    BaseOptionsFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// --- Bottom bar ------------------------------------------------------------------------------

void VirtualGlobePane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseOptionsFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    // The button actions capture this guarded pointer instead of the bare one, since a button
    // owned by the bar can outlive the pane; its click then does nothing.
    QPointer<VirtualGlobePane> self(this);
    auto make = [](QPointer<ButtonBarButton> &button, const char *image, const QString &label, const QString &toolTip,
                   ButtonBarButton::Action action) {
        // A button is made once and added again whenever the bar is repopulated. If the old one
        // was destroyed, the pointer is null and a new one is made.
        if (!button)
            button = PaneBarButtons::makeButton(QLatin1String(image), label, toolTip, std::move(action),
                                                ButtonBarButton::EdgeInsets());
        return button.data();
    };
    bar->addView(make(m_configurationButton, "OptionsIcon", L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButton")),
                      L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButtonToolTip")),
                      [self](QWidget *sender) {
                          if (self)
                              self->openVirtualGlobeConfiguration(sender);
                      }),
                 true, ButtonBar::Right);
    VirtualGlobeView *globe = virtualGlobeView();
    // The timeline needs the globe at construction. If the bar is filled before the globe exists,
    // the timeline is left out, and a later filling of the bar creates it.
    if (!m_timelineView && globe)
        m_timelineView = new VirtualGlobeTimelineView(QRect(0, 0, 200, 40), globe);
    if (m_timelineView) {
        if (globe && globe->virtualGlobeListController())
            globe->virtualGlobeListController()->addDelegate(m_timelineView);
        // An existing timeline is reused, so it is reloaded here to match the globe's list before
        // it goes back into the bar. Its position comes from
        // bottomButtonBarWantsToLayoutAdditionalViews.
        m_timelineView->reload();
        bar->addView(m_timelineView, true, ButtonBar::Custom);
    }
    bar->addView(make(m_zoomInButton, "LoupePlus", paneText("_VirtualGlobePane_ZoomIn"), paneText("_VirtualGlobePane_ZoomInTooltip"),
                      [self](QWidget *) {
                          if (self)
                              self->zoomIn();
                      }),
                 true, ButtonBar::Left);
    bar->addView(make(m_zoomOutButton, "LoupeMinus", paneText("_VirtualGlobePane_ZoomOut"),
                      paneText("_VirtualGlobePane_ZoomOutTooltip"),
                      [self](QWidget *) {
                          if (self)
                              self->zoomOut();
                      }),
                 true, ButtonBar::Left);
}

void VirtualGlobePane::bottomButtonBarWantsToLayoutAdditionalViews(ButtonBar *bar, const QList<QWidget *> &views,
                                                                   const QRect &bounds)
{
    BaseOptionsFunctionPaneController::bottomButtonBarWantsToLayoutAdditionalViews(bar, views, bounds);
    if (!m_timelineView || !bar)
        return;
    // The timeline keeps its own height; only its width and position follow the bar, and both are
    // computed again at each layout of the bar.
    m_timelineView->setGeometry(timelineFrameInBar(bounds, bar->leftSpacing(), bar->rightSpacing(), m_timelineView->height()));
}

void VirtualGlobePane::openVirtualGlobeConfiguration(QWidget *sender)
{
    VirtualGlobeView *globe = virtualGlobeView();
    // The call on BaseFloatingWidget stands last because it can act on an open widget: with no
    // sender, globe or configuration the method returns before reaching it. When it answers true,
    // no popover is opened by this click.
    if (!sender || !globe || !globe->virtualGlobeConfiguration()
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    ConfigurationView::showKeptPopover(m_configurationView, {globe->virtualGlobeConfiguration()}, sender,
                                       BaseFloatingWidget::Edge::Top, OptionsPopoverWidth);
}

void VirtualGlobePane::zoomIn()
{
    if (VirtualGlobeView *globe = virtualGlobeView())
        globe->metalRenderer()->zoomIn();
}

void VirtualGlobePane::zoomOut()
{
    if (VirtualGlobeView *globe = virtualGlobeView())
        globe->metalRenderer()->zoomOut();
}

// --- Bars and badge --------------------------------------------------------------------------

bool VirtualGlobePane::needsOpaqueTopAndBottomBar() const
{
    VirtualGlobeView *globe = virtualGlobeView();
    // Background mode 0 is the one mode that asks for opaque bars. Without a globe or its
    // configuration the answer is false.
    return globe && globe->virtualGlobeConfiguration() && globe->virtualGlobeConfiguration()->backgroundMode() == 0;
}

bool VirtualGlobePane::topBarBackgroundIsVisible() const
{
    return needsOpaqueTopAndBottomBar();
}

void VirtualGlobePane::virtualGlobeViewDidChangeBackgroundMode(VirtualGlobeView *)
{
    // Two keys are announced because topBarBackgroundIsVisible returns the same value as
    // needsOpaqueTopAndBottomBar; an observer of just one of them would otherwise miss the change.
    // The announcements are nested, so each will has its matching did.
    announceWillChangeValueForKey(NeedsOpaqueTopAndBottomBarKey);
    announceWillChangeValueForKey(TopBarBackgroundIsVisibleKey);
    announceDidChangeValueForKey(TopBarBackgroundIsVisibleKey);
    announceDidChangeValueForKey(NeedsOpaqueTopAndBottomBarKey);
}

void VirtualGlobePane::virtualGlobeViewShouldShowNoPersonsMessage(VirtualGlobeView *view, bool show, bool dueToSearchOrScope)
{
    // Hiding clears the pointer at once, while the badge itself is deleted later by the event
    // loop. A show that follows straight away therefore builds a new badge and does not reuse the
    // dying one.
    if (!show) {
        if (m_badge)
            m_badge->deleteLater();
        m_badge = nullptr;
        return;
    }
    const QString text = coreVirtualGlobeText(dueToSearchOrScope ? QStringLiteral("_VirtualGlobe_NoPersonsDueToSearchOrScope")
                                                                 : QStringLiteral("_VirtualGlobe_NoPersonsPresent"));
    // Repeated requests with the same text keep the current badge. A change of reason, such as
    // from no persons at all to none matching a search, replaces it.
    if (m_badge && m_badge->errorString() == text)
        return;
    if (m_badge)
        m_badge->deleteLater();
    // The badge is placed in the globe view's parent, beside the globe and not inside it, which is
    // why it has to be raised afterwards. Without a parent no badge is shown, and the pointer is
    // cleared since the old badge is already due for deletion.
    QWidget *host = view ? view->parentWidget() : nullptr;
    if (!host) {
        m_badge = nullptr;
        return;
    }
    // An alpha of 153 out of 255 makes the black background 60 percent opaque. The insets match
    // those in layoutMarginsChanged, so a later margin change moves the badge by the same rule.
    m_badge = ErrorBadgeLayer::showErrorBadgeWithString(text, QColor(Qt::white), QColor(0, 0, 0, 153), host, topLayoutMargin(),
                                                        bottomLayoutMargin(), leftLayoutMargin(), 0);
    if (m_badge)
        m_badge->raise();
}

void VirtualGlobePane::layoutMarginsChanged()
{
    BaseOptionsFunctionPaneController::layoutMarginsChanged();
    if (m_badge)
        m_badge->updateInsets(topLayoutMargin(), bottomLayoutMargin(), leftLayoutMargin(), 0);
}

// --- Editing ---------------------------------------------------------------------------------

void VirtualGlobePane::presentEditPane(BaseObject *object, bool forceEditing)
{
    presentObjectEditPane(this, object, forceEditing);
}

void VirtualGlobePane::personSelectionDoubleClickedPerson(Person *person)
{
    // A double click opens the pane without forcing edit mode, whereas a request from the globe
    // view forces it.
    presentEditPane(person, false);
}

void VirtualGlobePane::virtualGlobeViewRequestsEditModeForObject(VirtualGlobeView *, BaseObject *object)
{
    if (isLive(object))
        presentEditPane(object, true);
}

// --- Selection in the description ------------------------------------------------------------

void VirtualGlobePane::saveCurrentSelectionToDictionary(QVariantMap &attributes) const
{
    VirtualGlobeView *globe = virtualGlobeView();
    VirtualGlobeListController *list = globe ? globe->virtualGlobeListController() : nullptr;
    const QList<VirtualGlobePersonItem *> persons = list ? list->selectedPersonItems() : QList<VirtualGlobePersonItem *>();
    VirtualGlobeEventItem *event = list ? list->selectedEventItem() : nullptr;
    // With an event selected, just the first person is kept beside it. Persons A and B with event
    // E are saved as E and [A]; without an event they are saved as [A, B].
    if (event && !persons.isEmpty()) {
        attributes.insert(EventUniqueIDKey, event->event()->uniqueID());
        // An item without a person, such as one that stands for all persons, has no ID to store.
        // The old person IDs are removed then, so that they are not paired with the new event.
        if (Person *person = persons.first()->person())
            attributes.insert(PersonUniqueIDsKey, QStringList{person->uniqueID()});
        else
            attributes.remove(PersonUniqueIDsKey);
        return;
    }
    // Removed so that an event saved earlier does not come back when persons alone are selected.
    attributes.remove(EventUniqueIDKey);
    QStringList ids;
    for (VirtualGlobePersonItem *item : persons)
        if (item->person())
            ids << item->person()->uniqueID();
    // The all-persons item alone (or nothing) keeps no identifiers.
    if (ids.isEmpty())
        attributes.remove(PersonUniqueIDsKey);
    else
        attributes.insert(PersonUniqueIDsKey, ids);
}

void VirtualGlobePane::saveCurrentSelectionToFunctionPaneDescription()
{
    // While the pane is being updated from a description, the list's selection may still be the
    // old one or half applied. Saving at that moment would overwrite the very IDs being read.
    if (m_isCurrentlyUpdatingFunctionPaneDescription || !functionPaneDescription())
        return;
    saveCurrentSelectionToDictionary(functionPaneDescription()->attributes());
}

// Resolves stored IDs in three steps: the named persons' items, then the event among all events,
// then a fallback to the all-events item. For IDs [A, B] and an event E held by both, the result
// is both items and the event item under A, the first match. Either output pointer may be null,
// and without a list or context the outputs are an empty list and null.
void VirtualGlobePane::getPersonItemsAndEventItem(const QStringList &personUniqueIDs, const QString &eventUniqueID,
                                                  QList<VirtualGlobePersonItem *> *personItems,
                                                  VirtualGlobeEventItem **eventItem) const
{
    QList<VirtualGlobePersonItem *> found;
    VirtualGlobeEventItem *foundEvent = nullptr;
    VirtualGlobeView *globe = virtualGlobeView();
    VirtualGlobeListController *list = globe ? globe->virtualGlobeListController() : nullptr;
    ManagedObjectContext *context = managedObjectContext();
    if (list && context) {
        BaseObject *event = eventUniqueID.isEmpty() ? nullptr : context->objectForUniqueID(eventUniqueID, QStringLiteral("Event"));
        // A deleted event is treated as if none had been stored, so the persons can still be
        // selected.
        if (!isLive(event))
            event = nullptr;
        for (const QString &id : personUniqueIDs) {
            BaseObject *person = context->objectForUniqueID(id, QStringLiteral("Person"));
            if (!isLive(person))
                continue;
            for (VirtualGlobePersonItem *item : list->personItems()) {
                if (item->person() != person)
                    continue;
                // A person may have more than one item in the list; each is added, while the event
                // search stops at its first hit.
                found << item;
                if (event && !foundEvent)
                    for (VirtualGlobeEventItem *e : item->eventItems())
                        if (e->event() == event) {
                            foundEvent = e;
                            break;
                        }
            }
        }
        // Reached when no named person's item holds the event, for instance when no person was
        // stored. The all-events item is appended and does not replace what was found: for [A] and
        // an event outside A's items the result is A's item followed by the all-events item.
        if (event && !foundEvent && list->allEventsPersonItem()) {
            for (VirtualGlobeEventItem *e : list->allEventsPersonItem()->eventItems())
                if (e->event() == event) {
                    foundEvent = e;
                    found << list->allEventsPersonItem();
                    break;
                }
        }
        // Applies when no IDs were stored. IDs that were stored but no longer lead to a live
        // person or an item leave the list empty and do not select everyone.
        if (personUniqueIDs.isEmpty() && found.isEmpty() && list->allEventsPersonItem())
            found << list->allEventsPersonItem();
    }
    if (personItems)
        *personItems = found;
    if (eventItem)
        *eventItem = foundEvent;
}

void VirtualGlobePane::returnPersonItemsToSelectInitially(QList<VirtualGlobePersonItem *> *personItems,
                                                          VirtualGlobeEventItem **eventItem) const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // Without a description the attributes are empty, which ends in the all-events item and no
    // event if the list has such an item.
    const QVariantMap attributes = description ? description->attributes() : QVariantMap();
    getPersonItemsAndEventItem(attributes.value(PersonUniqueIDsKey).toStringList(), attributes.value(EventUniqueIDKey).toString(),
                               personItems, eventItem);
}

bool VirtualGlobePane::canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const
{
    return description && description->functionPaneName() == className();
}

void VirtualGlobePane::updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description)
{
    // The flag has to cover the base call as well as the selection change below. It is reset by
    // hand at the end, so an early return added in between would leave saving switched off for
    // good.
    m_isCurrentlyUpdatingFunctionPaneDescription = true;
    BaseOptionsFunctionPaneController::updateWithFunctionPaneDescription(description);
    VirtualGlobeView *globe = virtualGlobeView();
    // Items exist to select once the list has been built. Before that the selection is left alone
    // here, and the IDs stay in the description for returnPersonItemsToSelectInitially to resolve.
    if (globe && globe->virtualGlobeListController() && globe->virtualGlobeListController()->hasBuilt()) {
        QList<VirtualGlobePersonItem *> persons;
        VirtualGlobeEventItem *event = nullptr;
        // This reads the pane's own description, not the parameter, so it comes after the base
        // class has handled the new one.
        returnPersonItemsToSelectInitially(&persons, &event);
        globe->virtualGlobeListController()->updateForSelectedPersonItems(persons, event);
    }
    m_isCurrentlyUpdatingFunctionPaneDescription = false;
}

// --- Life cycle ------------------------------------------------------------------------------

void VirtualGlobePane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseOptionsFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("VirtualGlobePane"));
}

void VirtualGlobePane::paneWillBeRemoved()
{
    BaseOptionsFunctionPaneController::paneWillBeRemoved();
    // The camera is written at removal, while the globe can still be reached through its column.
    // Without a globe or a description there is nothing to write.
    if (VirtualGlobeView *globe = virtualGlobeView(); globe && functionPaneDescription())
        globe->storeCameraToFunctionPaneDescriptionAttributes(functionPaneDescription()->attributes());
}

void VirtualGlobePane::teardown()
{
    if (m_globePaneTornDown)
        return;
    // Set before the work starts, so a nested call or the later one from the destructor returns at
    // once.
    m_globePaneTornDown = true;
    if (m_configurationView) {
        m_configurationView->teardown();
        m_configurationView->deleteLater();
    }
    // Buttons that sit in a bar belong to their parent widget, which deletes them. Those never
    // added, or taken out again, have no owner and are deleted here.
    for (const QPointer<ButtonBarButton> &button : {m_configurationButton, m_zoomInButton, m_zoomOutButton})
        if (button && !button->parentWidget())
            delete button.data();
    if (m_badge)
        m_badge->deleteLater();
    if (m_timelineView) {
        // The timeline is torn down even when a parent owns it, since it was built on the globe
        // and may stay in the bar for a while. The same parent test as for the buttons then
        // decides who deletes it.
        m_timelineView->teardown();
        if (!m_timelineView->parentWidget())
            delete m_timelineView.data();
    }
    // The base class comes last, so the pane's own views are released before the structures it
    // shares with the base are taken down.
    BaseOptionsFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(VirtualGlobePane)
