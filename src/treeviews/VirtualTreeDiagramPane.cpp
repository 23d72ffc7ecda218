/*
 * Shows a 3D family tree beside a person list with navigation controls above it, and keeps them on
 * one focused person. The list leads: a pick in the tree, a relative chosen in the scope popover
 * and a newly arriving description go through selectPersonInList, and the list's selection
 * callback then moves the tree, writes the person into the pane's description and refreshes title
 * and buttons. Columns are looked up by class name at the time of use, so the methods accept null
 * for a column that is not there. The pane listens to the tree's configuration from the moment it
 * has been added until it is removed or torn down.
 */
#include "treeviews/VirtualTreeDiagramPane.h"

#include "controls/ButtonBar.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/trees/VirtualTreeConfiguration.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PresentObjectEditPane.h"
#include "panes/RightListColumnLayout.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"
#include "treeviews/FindKinshipPathsConfigurationWidget.h"
#include "treeviews/PersonScopeWidget.h"
#include "treeviews/VirtualTreeDiagramPane_Navigation.h"
#include "treeviews/VirtualTreeDiagramPane_VirtualTreeSubViewController.h"

#include <QMenu>

namespace {

// Texts shared with the tree come from the CoreVirtualTree table, whereas the pane's own name is
// looked up in StringsTable.
QString treeText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreVirtualTree"));
}

// The order of the tests matters: null first, then the deleted flag, then the context. An object
// that belongs to no context counts as not live even if it was never deleted.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// A person of a context that was not deleted; null for anything else.
Person *usablePerson(const QVariant &value)
{
    // A variant that is empty or holds another type yields null here, which isLive turns away, so
    // callers may pass an attribute without testing it first.
    auto *object = value.value<BaseObject *>();
    return isLive(object) && object->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(object) : nullptr;
}

// The pointer is stored as a BaseObject pointer because usablePerson reads the variant back as
// that type. A variant made from the Person pointer directly would have a different type.
QVariant personValue(Person *person)
{
    return QVariant::fromValue(static_cast<BaseObject *>(person));
}

// The splitter's offset is kept and limited as for a single list column at the right.
const RightListColumnLayout &splitterLayout()
{
    // Built on the first call and shared by all panes of this class. It holds names and limits
    // only; the offset itself is fetched through the pane or the splitter that is passed in.
    static const RightListColumnLayout layout{VirtualTreeDiagramPane::PersonSelectionSplitterIdentifier,
                                              VirtualTreeDiagramPane::VirtualTreeColumnClassName,
                                              VirtualTreeDiagramPane::PersonListColumnClassName,
                                              VirtualTreeDiagramPane::RightColumnDefaultWidth,
                                              VirtualTreeDiagramPane::MinimumSplitterOffset,
                                              VirtualTreeDiagramPane::MaximumSplitterOffset};
    return layout;
}

} // namespace

VirtualTreeDiagramPane::VirtualTreeDiagramPane(const FunctionPaneDescriptionPtr &description)
    : BaseOptionsFunctionPaneController(description)
{
}

VirtualTreeDiagramPane::~VirtualTreeDiagramPane()
{
    // A virtual call in a destructor does not reach subclasses, and the qualified name makes that
    // plain. If teardown already ran, its flag turns this call into a no-op.
    VirtualTreeDiagramPane::teardown();
}

// --- Class answers ---------------------------------------------------------------------------

QString VirtualTreeDiagramPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    // Works from the description alone, so a title can be made without a pane. A missing or
    // deleted person leaves the bare pane name, with no trailing space.
    QString name = L10n::app(QStringLiteral("_VirtualTreeDiagramPaneName"), StringsTable);
    if (Person *person = usablePerson(description.attribute(PersonObjectKey)))
        name += QStringLiteral(" ") + person->fullName();
    return name;
}

QImage VirtualTreeDiagramPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("VirtualTreeMaskIcon"), QSize(16, 16));
}

bool VirtualTreeDiagramPane::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    // No person at all is valid, since objectsToSelectInitially then finds one. A value that is
    // present must hold a live object: a deleted one, or a null pointer stored in the variant,
    // makes the description invalid.
    const QVariant value = description.attribute(PersonObjectKey);
    return !value.isValid() || isLive(value.value<BaseObject *>());
}

bool VirtualTreeDiagramPane::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(FunctionPaneDescription *description)
{
    // Repairs the case that isPaneValidForFunctionPaneDescription rejects: the dead person is
    // dropped, the description becomes one without a person, and true reports the change. Other
    // cases are left to the base class.
    if (description && description->attributes().contains(PersonObjectKey)
        && !isLive(description->attribute(PersonObjectKey).value<BaseObject *>())) {
        description->attributes().remove(PersonObjectKey);
        return true;
    }
    return BaseOptionsFunctionPaneController::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(description);
}

int VirtualTreeDiagramPane::limitedSplitterOffset(int offset)
{
    return splitterLayout().limitedOffset(offset);
}

// Computes the three rectangles from plain numbers, without touching a view. For bounds of 1000 by
// 700 at 0,0 and offset 0, p is 740: the tree gets x 0 and width 740, the right column x 741 and
// width 259. The navigation takes the top 160 there, the list starts at y 161 with height 539.
QRect VirtualTreeDiagramPane::rectOfColumn(const QString &columnClassName, const QRect &bounds, int offset,
                                           bool listHidden, int currentRightWidth)
{
    const int w = bounds.width();
    const int h = bounds.height();
    // The offset moves the splitter away from its default place, 260 before the right edge.
    // Negative values move it left and widen the right column: -200 gives that column a width of
    // 459, 25 gives 234.
    const int p = w - RightColumnDefaultWidth + limitedSplitterOffset(offset);
    const int n = NavigationHeight;
    if (columnClassName == VirtualTreeColumnClassName)
        return listHidden ? bounds : QRect(bounds.x(), bounds.y(), p, h);
    // One pixel between the columns is left to the splitter. When the list is hidden, the right
    // column keeps its width and starts at w, so it is moved out of sight instead of being
    // squeezed to nothing.
    const int rightWidth = listHidden ? currentRightWidth : w - p - 1;
    const int x = listHidden ? w : p + 1;
    if (columnClassName == PersonListColumnClassName)
        return QRect(x, bounds.y() + n + 1, rightWidth, h - n - 1);
    if (columnClassName == NavigationColumnClassName)
        return QRect(x, bounds.y(), rightWidth, n);
    // A name that matches none of the three columns gets a null rectangle.
    return {};
}

// --- Columns ---------------------------------------------------------------------------------

template <class Column> Column *VirtualTreeDiagramPane::column(const QString &className) const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    // The cast gives null both when no column has this name and when the column found is of
    // another class. Nothing is cached, so a column that is rebuilt is found again on the next
    // call.
    return view ? qobject_cast<Column *>(view->functionPaneSubViewControllerWithName(className)) : nullptr;
}

VirtualTreeDiagramPane_VirtualTreeSubViewController *VirtualTreeDiagramPane::virtualTreeSubViewController() const
{
    return column<VirtualTreeDiagramPane_VirtualTreeSubViewController>(VirtualTreeColumnClassName);
}

SectionedPersonListSubViewController *VirtualTreeDiagramPane::sectionedPersonListSubViewController() const
{
    return column<SectionedPersonListSubViewController>(PersonListColumnClassName);
}

VirtualTreeDiagramPane_Navigation *VirtualTreeDiagramPane::navigationSubViewController() const
{
    return column<VirtualTreeDiagramPane_Navigation>(NavigationColumnClassName);
}

VirtualTreeView *VirtualTreeDiagramPane::virtualTreeView() const
{
    VirtualTreeDiagramPane_VirtualTreeSubViewController *column = virtualTreeSubViewController();
    return column ? column->virtualTreeView() : nullptr;
}

Person *VirtualTreeDiagramPane::selectedPerson() const
{
    SectionedPersonListSubViewController *list = sectionedPersonListSubViewController();
    const ObjectList selected = list ? list->selectedObjects() : ObjectList();
    // The list may hand back an object that has been deleted since it was selected, so the front
    // object passes the same check as a stored attribute. The bottom bar's state and its actions
    // rest on this answer.
    return selected.empty() ? nullptr : usablePerson(QVariant::fromValue(selected.front()));
}

bool VirtualTreeDiagramPane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    // The view gets a real size and its controller before it becomes the content view, so that a
    // layout made at that point has usable bounds and can ask this pane for its columns.
    view->resize(1000, 700);
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

QStringList VirtualTreeDiagramPane::subViewControllerClassNames() const
{
    return {VirtualTreeColumnClassName, PersonListColumnClassName, NavigationColumnClassName};
}

int VirtualTreeDiagramPane::storedSplitterOffset() const
{
    return splitterLayout().storedOffset(this);
}

bool VirtualTreeDiagramPane::isPersonListHidden() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    // Without a container view the list counts as shown.
    return view && view->isSubViewControllerHidden(PersonListColumnClassName);
}

QRect VirtualTreeDiagramPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                                      FunctionPaneContainerView *)
{
    if (!column)
        return {};
    // This width matters only while the list is hidden. The fallback of 259 equals the right
    // column's width at offset 0, which is 260 less the splitter's pixel.
    const int currentWidth = column->view() ? column->view()->width() : RightColumnDefaultWidth - 1;
    return rectOfColumn(column->className(), bounds, storedSplitterOffset(), isPersonListHidden(), currentWidth);
}

// Creates new splitter views on every call. The columns are attached by lookup, so they should
// exist in the container view by then.
QList<FunctionPaneContainerViewSplitterView *> VirtualTreeDiagramPane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    if (!view)
        return {};
    auto *person = new FunctionPaneContainerViewSplitterView(PersonSelectionSplitterIdentifier,
                                                             FunctionPaneContainerViewSplitterView::Vertical, this);
    person->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(VirtualTreeColumnClassName),
                                                         FunctionPaneContainerViewSplitterView::MaxXEdge);
    person->setSetsRightMarginForBars(true);
    // An offset outside the limits is written back once, so that the splitter and rectOfColumn
    // agree. An offset of 40, for example, becomes 25; one within the limits is not touched.
    if (person->offset() != limitedSplitterOffset(person->offset()))
        person->setOffset(limitedSplitterOffset(person->offset()));
    auto *navigation = new FunctionPaneContainerViewSplitterView(NavigationSplitterIdentifier,
                                                                 FunctionPaneContainerViewSplitterView::Horizontal, this);
    navigation->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(PersonListColumnClassName),
                                                             FunctionPaneContainerViewSplitterView::MinYEdge);
    // The navigation's height is the constant that rectOfColumn uses as well. A movable splitter
    // would drift away from the column edges computed there.
    navigation->setCanBeMoved(false);
    return {person, navigation};
}

int VirtualTreeDiagramPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &, int &, const QRect &bounds,
                                               FunctionPaneContainerView *)
{
    // 160 is the line between the navigation, which ends there, and the list, which starts one
    // pixel below. The two reference parameters are left as the caller set them.
    if (splitter && splitter->identifier() == NavigationSplitterIdentifier)
        return NavigationHeight;
    return splitterLayout().positionOfSplitter(splitter, bounds);
}

void VirtualTreeDiagramPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                           const QRect &bounds)
{
    // The shared layout handles the drag first, so the base class runs after the offset has been
    // dealt with.
    splitterLayout().splitterDragged(splitter, delta);
    BaseOptionsFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// --- Bottom bar ------------------------------------------------------------------------------

void VirtualTreeDiagramPane::populateBottomButtonBar(ButtonBar *bar)
{
    // The bar may be filled more than once. The buttons are made the first time, kept in the
    // members and merely added again later; a button deleted in the meantime has a null QPointer
    // and is made anew.
    BaseOptionsFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    // The callbacks below are held by buttons that can outlive this pane, so they capture a
    // guarded pointer and do nothing once the pane is gone.
    QPointer<VirtualTreeDiagramPane> self(this);
    if (!m_collectModePopUpButton) {
        m_collectModeMenu = new QMenu;
        for (int mode : {int(VirtualTreeConfiguration::TwoGenerations), int(VirtualTreeConfiguration::ThreeGenerations),
                         int(VirtualTreeConfiguration::AllGenerations)}) {
            QAction *item = m_collectModeMenu->addAction(VirtualTreeConfiguration::titleForCollectMode(mode));
            // The mode travels with the action as its data, which is what
            // updateCollectModePopupButton compares to place the check mark.
            item->setData(mode);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [self, mode] {
                if (self)
                    self->collectModePopupButtonChangedCollectMode(mode);
            });
        }
        m_collectModePopUpButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("VirtualTreeDiagramPaneCollectModeButton"), true),
            treeText("_VirtualTree_CollectModeButton"), QString(), {});
        m_collectModePopUpButton->setMenu(m_collectModeMenu);
    }
    bar->addView(m_collectModePopUpButton, true, ButtonBar::Center);
    using Opener = void (*)(VirtualTreeDiagramPane *, QWidget *);
    // One row per button. The row points at the member that keeps the button, so the loop can both
    // test it and fill it. The order of the rows is the order in which they are added to the bar.
    struct BarButton
    {
        QPointer<ButtonBarButton> *button;
        const char *image;
        QString label;
        QString toolTip;
        Opener open;
        int position;
        int spaceBefore;
    };
    const BarButton buttons[] = {
        {&m_personScopeButton, "VirtualTreeDiagramPanePersonScopeButton", treeText("_VirtualTree_PersonScopeButton"), QString(),
         [](VirtualTreeDiagramPane *pane, QWidget *sender) { pane->openPersonScopeWidget(sender); }, ButtonBar::Center, 0},
        {&m_findKinshipPathsButton, "VirtualTreeSelectRelationshipPathButton", treeText("_VirtualTree_RelationshipPathButton"),
         QString(), [](VirtualTreeDiagramPane *pane, QWidget *sender) { pane->openFindKinshipPathsConfigurationWidget(sender); },
         ButtonBar::Center, 0},
        {&m_editPersonButton, "PersonButton", treeText("_VirtualTree_EditPersonButton"), QString(),
         [](VirtualTreeDiagramPane *pane, QWidget *) { pane->editSelectedPerson(); }, ButtonBar::Center, EditButtonSpacing},
        {&m_configurationButton, "OptionsIcon", L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButton")),
         L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButtonToolTip")),
         [](VirtualTreeDiagramPane *pane, QWidget *sender) { pane->openVirtualTreeViewConfiguration(sender); }, ButtonBar::Right, 0},
    };
    for (const BarButton &entry : buttons) {
        if (!*entry.button) {
            // The function pointer is copied out of the row because the callback lives on after
            // this method, while the array of rows does not.
            const Opener open = entry.open;
            *entry.button = PaneBarButtons::makeButton(QLatin1String(entry.image), entry.label, entry.toolTip,
                                                       [self, open](QWidget *sender) {
                                                           if (self)
                                                               open(self, sender);
                                                       },
                                                       ButtonBarButton::EdgeInsets());
        }
        // The spacer has to go in just before its button. Only the edit button asks for one, 48
        // wide, which sets it apart from the controls that act on the tree.
        if (entry.spaceBefore > 0)
            bar->addSpacerWithWidth(entry.spaceBefore, entry.position);
        bar->addView(*entry.button, true, entry.position);
    }
    // New buttons know neither the current mode nor whether a person is selected, so both are
    // applied after the whole bar is filled.
    updateCollectModePopupButton();
    updateBottomButtonBarStates();
}

QVariant VirtualTreeDiagramPane::personToUseForChartAndReportBottomBarButtons() const
{
    Person *person = selectedPerson();
    // An invalid variant stands for no selection; a selected person is passed in the same form as
    // in the description.
    return person ? personValue(person) : QVariant();
}

void VirtualTreeDiagramPane::updateBottomButtonBarStates()
{
    // Call this after any change of the selection. Buttons and controls that do not exist yet are
    // skipped, which is why it is called again once the pane has been added.
    const bool hasSelection = selectedPerson() != nullptr;
    for (ButtonBarButton *button : std::initializer_list<ButtonBarButton *>{
             m_collectModePopUpButton, m_personScopeButton, m_findKinshipPathsButton, m_editPersonButton,
             bottomBarButtonForChartsAndReports()})
        if (button)
            button->setEnabled(hasSelection);
    // The options concern the view and not a person, so this button stays enabled without a
    // selection.
    if (m_configurationButton)
        m_configurationButton->setEnabled(true);
    // Without a person there is nothing to turn or approach.
    if (VirtualTreeDiagramPane_Navigation *navigation = navigationSubViewController())
        for (QWidget *control : std::initializer_list<QWidget *>{navigation->rotationTrackingView(), navigation->zoomTrackingView()})
            if (control)
                control->setEnabled(hasSelection);
}

void VirtualTreeDiagramPane::updateCollectModePopupButton()
{
    VirtualTreeView *view = virtualTreeView();
    VirtualTreeConfiguration *configuration = view ? view->virtualTreeConfiguration() : nullptr;
    // Before the tree column exists there is no mode to show, and the check marks stay as they are
    // until the next call.
    if (!m_collectModeMenu || !configuration)
        return;
    const int mode = configuration->collectMode();
    // The actions are checkable one by one and not grouped, so each is set explicitly. Setting the
    // check mark does not emit triggered, so this cannot call back into the mode change.
    for (QAction *item : m_collectModeMenu->actions())
        item->setChecked(item->data().toInt() == mode);
}

void VirtualTreeDiagramPane::collectModePopupButtonChangedCollectMode(int collectMode)
{
    VirtualTreeView *view = virtualTreeView();
    if (VirtualTreeConfiguration *configuration = view ? view->virtualTreeConfiguration() : nullptr)
        configuration->setCollectMode(collectMode);
    // A click toggles the clicked action by itself. Choosing the mode that is already set would
    // clear its check mark, and no property change need follow to restore it, so the marks are set
    // again here.
    updateCollectModePopupButton();
}

std::shared_ptr<PersonScopeWidget> VirtualTreeDiagramPane::openPersonScopeWidget(QWidget *sender)
{
    // The call closes an open widget and also tells whether one was visible a moment ago. A second
    // click on the button therefore closes the popover instead of opening it again. It runs before
    // the person test, so closing works without a selection too.
    if (!sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return nullptr;
    Person *person = selectedPerson();
    if (!person)
        return nullptr;
    auto widget = std::make_shared<PersonScopeWidget>(person);
    QPointer<VirtualTreeDiagramPane> self(this);
    widget->setCommitTarget(this);
    // The cast yields null for a widget of another class, which personScopeWidgetDidCommit
    // ignores.
    widget->setCommitAction([self](BaseFloatingWidget *committed) {
        if (self)
            self->personScopeWidgetDidCommit(qobject_cast<PersonScopeWidget *>(committed));
    });
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
    return widget;
}

void VirtualTreeDiagramPane::personScopeWidgetDidCommit(PersonScopeWidget *widget)
{
    // The list is changed, not the tree. The tree, the description and the title follow through
    // the list's selection callback.
    if (widget && widget->selectedPerson())
        selectPersonInList(widget->selectedPerson());
}

std::shared_ptr<FindKinshipPathsConfigurationWidget> VirtualTreeDiagramPane::openFindKinshipPathsConfigurationWidget(QWidget *sender)
{
    VirtualTreeView *view = virtualTreeView();
    // The sender and the view are tested first, so an open widget is not closed when no new one
    // could be shown. No selected person is needed here, as the widget works on the tree view's
    // own controller.
    if (!sender || !view || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return nullptr;
    auto widget = std::make_shared<FindKinshipPathsConfigurationWidget>(view->findKinshipPathsController(), managedObjectContext(),
                                                                        view);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
    return widget;
}

void VirtualTreeDiagramPane::openVirtualTreeViewConfiguration(QWidget *sender)
{
    VirtualTreeView *view = virtualTreeView();
    if (!sender || !view || !view->virtualTreeConfiguration()
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The configuration view is kept in m_configurationView between openings, and teardown
    // disposes of it.
    ConfigurationView::showKeptPopover(m_configurationView, {view->virtualTreeConfiguration()}, sender,
                                       BaseFloatingWidget::Edge::Top, OptionsPopoverWidth);
}

void VirtualTreeDiagramPane::editSelectedPerson()
{
    if (Person *person = selectedPerson())
        presentObjectEditPane(this, person, false);
}

// --- Selection -------------------------------------------------------------------------------

void VirtualTreeDiagramPane::selectPersonInList(Person *person)
{
    // Covers null as well as deleted people, so callers need no check of their own.
    if (!isLive(person))
        return;
    if (SectionedPersonListSubViewController *list = sectionedPersonListSubViewController())
        list->setSelectedObjects({person});
}

// The point where all selections meet. The tree is moved first, then the description is changed,
// then the title and the buttons are refreshed from the new state.
void VirtualTreeDiagramPane::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &objects)
{
    BaseObject *object = objects.empty() ? nullptr : objects.front();
    Person *person = usablePerson(QVariant::fromValue(object));
    VirtualTreeView *view = virtualTreeView();
    // The comparison ends the round trip: a person picked in the tree comes back here through the
    // list, is already selected in the view and is not selected again.
    if (view && person && view->selectedObject() != person)
        view->selectObject(person, true);
    // An empty or unusable selection leaves the person in the description, so the pane keeps its
    // last focus.
    if (!person)
        return;
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (!description)
        return;
    // The snapshot records the descriptions as they are, so it must be taken before the attribute
    // is overwritten. Going from A to B stores a state with A. The first selection and a repeated
    // one store nothing, nor does a change that itself comes from a new description.
    if (!m_isCurrentlyUpdatingFunctionPaneDescription) {
        Person *previous = usablePerson(description->attribute(PersonObjectKey));
        if (previous && previous != person)
            if (PathPaneContainerController *container = pathPaneContainerController())
                if (const auto path = container->functionPaneDescriptionContainer())
                    path->takeHistorySnapshotOfCurrentFunctionPaneDescriptions();
    }
    description->setAttribute(PersonObjectKey, personValue(person));
    // The title is built from the person in the description, so this has to follow setAttribute.
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->manualUpdateForDisplayNameChange();
    updateBottomButtonBarStates();
}

ObjectList VirtualTreeDiagramPane::objectsToSelectInitially() const
{
    // The start person and the substitute pass through usablePerson like the stored one, so a null
    // or deleted candidate leads on to the next step. A context without people gives an empty
    // list.
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    Person *person = description ? usablePerson(description->attribute(PersonObjectKey)) : nullptr;
    ManagedObjectContext *context = managedObjectContext();
    // A person who is gone gives way to the tree's start person, then to anyone.
    if (!person && context)
        person = usablePerson(personValue(context->startPerson()));
    if (!person && context)
        person = usablePerson(personValue(context->anyPersonInContext()));
    return person ? ObjectList{person} : ObjectList{};
}

std::optional<ObjectList> VirtualTreeDiagramPane::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *)
{
    // The optional is filled even if nobody was found: the answer is then an empty list, not
    // nullopt.
    return objectsToSelectInitially();
}

QVariant VirtualTreeDiagramPane::auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // The list's extra state lives in the same attributes as the focused person and so travels
    // with the description.
    return description ? description->attribute(key) : QVariant();
}

void VirtualTreeDiagramPane::setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (!description)
        return;
    // An invalid value removes the key instead of storing an empty entry. Keys share one map with
    // PersonObjectKey, so a caller using that key would replace the focused person.
    if (value.isValid())
        description->setAttribute(key, value);
    else
        description->attributes().remove(key);
}

void VirtualTreeDiagramPane::virtualTreeViewDidSelectObject(VirtualTreeView *, BaseObject *object)
{
    // Objects that are not people leave the list's selection alone. Whether the person is still
    // live is tested in selectPersonInList.
    Person *person = object && object->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(object) : nullptr;
    if (person && person != selectedPerson())
        selectPersonInList(person);
}

void VirtualTreeDiagramPane::virtualTreeViewRequestsEditModeForObject(VirtualTreeView *, BaseObject *object)
{
    // Unlike editSelectedPerson, this accepts other live objects than people and passes true as
    // the last argument.
    if (isLive(object))
        presentObjectEditPane(this, object, true);
}

void VirtualTreeDiagramPane::virtualTreeViewShouldShowNoPersonsMessage(VirtualTreeView *view, bool show)
{
    if (!show) {
        if (m_badge)
            m_badge->deleteLater();
        // Cleared at once, since the deferred deletion would leave the pointer set until the event
        // loop runs. A message requested again right away would then be taken for one already
        // shown.
        m_badge = nullptr;
        return;
    }
    // The badge is placed in the tree view's parent, over the view. A repeated request while one
    // is shown, or a view without a parent, changes nothing.
    QWidget *host = view ? view->parentWidget() : nullptr;
    if (m_badge || !host)
        return;
    m_badge = ErrorBadgeLayer::showErrorBadgeWithString(treeText("_VirtualTree_NoPersonsPresent"), host, topLayoutMargin(),
                                                        bottomLayoutMargin(), leftLayoutMargin(), 0);
    if (m_badge)
        m_badge->raise();
}

// --- Path and configuration ------------------------------------------------------------------

bool VirtualTreeDiagramPane::canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const
{
    // Updating in place needs a description of this same pane with a usable person. A description
    // without one is refused here, although isPaneValidForFunctionPaneDescription accepts it.
    return description && description->functionPaneName() == className()
           && usablePerson(description->attribute(PersonObjectKey));
}

void VirtualTreeDiagramPane::updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description)
{
    // While the flag is set, the selection callback takes no history snapshot, so applying a
    // description adds no new step. This covers callbacks that arrive before the flag is cleared
    // in the last line.
    m_isCurrentlyUpdatingFunctionPaneDescription = true;
    // Read before the base class runs, so the person selected below is the one the description
    // arrived with.
    Person *person = description ? usablePerson(description->attribute(PersonObjectKey)) : nullptr;
    BaseOptionsFunctionPaneController::updateWithFunctionPaneDescription(description);
    selectPersonInList(person);
    m_isCurrentlyUpdatingFunctionPaneDescription = false;
}

void VirtualTreeDiagramPane::didChangeValueForPropertyName(const QString &propertyName, const QVariant &, const QVariant &,
                                                           BaseConfiguration *configuration)
{
    // Compared with the view's present configuration, so a report from another one does not touch
    // the menu.
    VirtualTreeView *view = virtualTreeView();
    if (view && configuration == view->virtualTreeConfiguration() && propertyName == VirtualTreeConfiguration::CollectModeKey)
        updateCollectModePopupButton();
}

void VirtualTreeDiagramPane::configurationDidEndTransaction(BaseConfiguration *configuration, const QStringList &changedPropertyNames)
{
    // Changes grouped in a transaction are reported here as a list of names, so the check mark is
    // refreshed from both callbacks.
    VirtualTreeView *view = virtualTreeView();
    if (view && configuration == view->virtualTreeConfiguration()
        && changedPropertyNames.contains(VirtualTreeConfiguration::CollectModeKey))
        updateCollectModePopupButton();
}

void VirtualTreeDiagramPane::joinConfiguration(bool join)
{
    // The old registration goes first, so repeated calls never leave two. It is removed from the
    // remembered configuration, which need not be the one the view has now.
    if (m_joinedConfiguration) {
        m_joinedConfiguration->removeDelegate(this);
        m_joinedConfiguration = nullptr;
    }
    VirtualTreeView *view = virtualTreeView();
    if (join && view && view->virtualTreeConfiguration()) {
        m_joinedConfiguration = view->virtualTreeConfiguration();
        m_joinedConfiguration->addDelegate(this);
    }
}

// --- Life cycle ------------------------------------------------------------------------------

void VirtualTreeDiagramPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseOptionsFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // Joined here because the tree column and its configuration can be looked up once the pane has
    // been added. The two updates after it catch up with whatever changed before the pane was
    // listening.
    joinConfiguration(true);
    updateBottomButtonBarStates();
    updateCollectModePopupButton();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(PaneClassName);
}

void VirtualTreeDiagramPane::paneWillBeRemoved()
{
    BaseOptionsFunctionPaneController::paneWillBeRemoved();
    joinConfiguration(false);
}

void VirtualTreeDiagramPane::layoutMarginsChanged()
{
    BaseOptionsFunctionPaneController::layoutMarginsChanged();
    // The insets must be the same ones used when the badge was created, with 0 at the right edge.
    if (m_badge)
        m_badge->updateInsets(topLayoutMargin(), bottomLayoutMargin(), leftLayoutMargin(), 0);
}

void VirtualTreeDiagramPane::teardown()
{
    if (m_treePaneTornDown)
        return;
    // Set before the work starts, so that a nested or second call, such as the one from the
    // destructor, returns at once.
    m_treePaneTornDown = true;
    // Harmless after paneWillBeRemoved, which has already cleared the remembered configuration.
    joinConfiguration(false);
    if (m_configurationView) {
        m_configurationView->teardown();
        m_configurationView->deleteLater();
    }
    // The button may live on in its bar, so it has to let go of the menu before the menu is
    // deleted below.
    if (m_collectModePopUpButton)
        m_collectModePopUpButton->setMenu(nullptr);
    // A button with a parent widget is deleted by that parent. One without a parent has no other
    // owner and is deleted here. The guarded copies are null for buttons that are already gone.
    for (const QPointer<ButtonBarButton> &button :
         {QPointer<ButtonBarButton>(m_collectModePopUpButton.data()), m_personScopeButton, m_findKinshipPathsButton,
          m_editPersonButton, m_configurationButton})
        if (button && !button->parentWidget())
            delete button.data();
    delete m_collectModeMenu.data();
    if (m_badge)
        m_badge->deleteLater();
    m_badge = nullptr;
    // The base class comes last, while the steps above can still look up columns and views.
    BaseOptionsFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(VirtualTreeDiagramPane)
