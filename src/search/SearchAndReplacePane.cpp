/*
 * Runs a two-column pane, options above and found objects below, around a controller that it owns
 * and serves as delegate. User input goes to the controller, whose reports come back here and are
 * spread to the list, its header and the option controls. The content view is created first, then
 * the pane is added and the stored settings are restored; until that restore has finished, reports
 * do not write settings. Columns are looked up through the container view when needed, so most
 * paths do nothing while a column is absent. Teardown detaches the controller before anything else
 * of the pane is dismantled, apart from the configuration view.
 */
#include "SearchAndReplacePane.h"

#include "SearchAndReplaceObjectsListContainerView.h"
#include "SearchAndReplacePane_ObjectsListSubViewController.h"
#include "SearchAndReplacePane_OptionsSubViewController.h"
#include "SearchAndReplacePaneObjectsListMultiColumnListView.h"
#include "SearchAndReplacePaneOptionsView.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/query/SearchAndReplaceController.h"
#include "configuration/ConfigurationView.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "lists/multicolumn/SectionedMultiColumnListViewOptions.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/AlertPresenter.h"
#include "stats/TovaneStats.h"

#include <QMenu>

namespace {

// Scope texts live in the CoreScopes table, while the pane name and the options button texts are
// read with L10n::app.
QString scopesText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreScopes"));
}

} // namespace

SearchAndReplacePane::SearchAndReplacePane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

SearchAndReplacePane::~SearchAndReplacePane()
{
    // Inside a destructor this call runs this class's version, which ends with the base class
    // teardown; after an earlier explicit teardown it returns at once.
    teardown();
}

QString SearchAndReplacePane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_SearchAndReplacePaneName"),
                     QStringLiteral("SearchPaneStrings"));
}

QImage SearchAndReplacePane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SearchAndReplacePaneMaskIcon"));
}

bool SearchAndReplacePane::manuallyCreateContentView()
{
    // The list view takes the controller pointer from the pane in its constructor, so the
    // controller has to exist before the content view is set.
    m_controller = std::make_unique<SearchAndReplaceController>(managedObjectContext());
    // The controller keeps this pointer to the pane until teardown replaces it with null.
    m_controller->setDelegate(this);
    auto *view = new FunctionPaneContainerView;
    view->setFunctionPaneController(this);
    view->resize(300, 300);
    setContentView(view);
    return true;
}

// The column is looked up by name on each call rather than cached, so the result is null without a
// container view or while it has no such column. The string must match the class name listed in
// subViewControllerClassNames.
SearchAndReplacePane_OptionsSubViewController *
SearchAndReplacePane::optionsSubViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<SearchAndReplacePane_OptionsSubViewController *>(
                      view->functionPaneSubViewControllerWithName(
                          QStringLiteral("SearchAndReplacePane_OptionsSubViewController")))
                : nullptr;
}

SearchAndReplacePane_ObjectsListSubViewController *
SearchAndReplacePane::objectsListSubViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<SearchAndReplacePane_ObjectsListSubViewController *>(
                      view->functionPaneSubViewControllerWithName(
                          QStringLiteral("SearchAndReplacePane_ObjectsListSubViewController")))
                : nullptr;
}

// Walks from the column to its container widget to the list. A null at any of these steps gives
// null, so callers need one check only.
SearchAndReplacePaneObjectsListMultiColumnListView *SearchAndReplacePane::objectsListView() const
{
    SearchAndReplacePane_ObjectsListSubViewController *column = objectsListSubViewController();
    return column && column->objectsListContainerView()
               ? column->objectsListContainerView()
                     ->searchAndReplacePaneObjectsListMultiColumnListView()
               : nullptr;
}

void SearchAndReplacePane::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work starts, so that a nested call during teardown returns immediately.
    m_tornDown = true;
    if (m_configurationView) {
        // Torn down now but deleted through the event loop, since one of its own handlers may
        // still be running.
        m_configurationView->teardown();
        m_configurationView->deleteLater();
    }
    if (m_controller) {
        // Cut the link first: reports raised while the controller shuts down must not reach a pane
        // that is half dismantled.
        m_controller->setDelegate(nullptr);
        m_controller->teardown();
    }
    BaseFunctionPaneController::teardown();
    // Freed last because the list view holds a raw pointer to it and drops that pointer in its own
    // teardown. From here on searchAndReplaceController() returns null.
    m_controller.reset();
}

// --- Columns -------------------------------------------------------------------------------

QStringList SearchAndReplacePane::subViewControllerClassNames() const
{
    // These names are also compared in rectOfSubViewController and used for the lookups above, so
    // a renamed column class has to be changed in all of these places.
    return {QStringLiteral("SearchAndReplacePane_OptionsSubViewController"),
            QStringLiteral("SearchAndReplacePane_ObjectsListSubViewController")};
}

QList<FunctionPaneContainerViewSplitterView *>
SearchAndReplacePane::subViewControllerSplittersForBounds(const QRect &)
{
    // The identifier is what positionOfSplitter and rectOfSubViewController use to recognise this
    // splitter again.
    auto *splitter = new FunctionPaneContainerViewSplitterView(
        OptionsListSplitterIdentifier, FunctionPaneContainerViewSplitterView::Horizontal, this);
    splitter->setAttachedSubViewControllerForVisualization(
        objectsListSubViewController(), FunctionPaneContainerViewSplitterView::MinYEdge);
    return {splitter};
}

// Gives the distance from the top of the bounds to the list: the height the options need at this
// width, plus the top margin and 2. A margin of 30 and options of 120 give 152. The two limits
// passed by reference are left unchanged, and a position dragged by the user is not taken into
// account.
int SearchAndReplacePane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &,
                                             int &, const QRect &bounds,
                                             FunctionPaneContainerView *)
{
    // A negative result means that the splitter is not this pane's; rectOfSubViewController then
    // computes the position itself.
    if (!splitter || splitter->identifier() != OptionsListSplitterIdentifier)
        return -1;
    SearchAndReplacePane_OptionsSubViewController *options = optionsSubViewController();
    SearchAndReplacePaneOptionsView *view =
        options ? options->searchAndReplacePaneOptionsView() : nullptr;
    // The options always fit their content: the splitter follows their height.
    return (view ? view->requiredHeightForWidth(bounds.width()) : 0) + topLayoutMargin() + 2;
}

// Splits the bounds at the splitter position. With a margin of 30, a position of 152 and bounds
// 500 high, the options get y 30 and height 122, the list y 152 and height 348. Both span the full
// width, and offsets are relative to the origin of the bounds.
QRect SearchAndReplacePane::rectOfSubViewController(
    BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
    FunctionPaneContainerView *view)
{
    // Columns are told apart by class name; a null column gets an empty name, matches neither case
    // and receives an empty rectangle.
    const QString name = column ? column->className() : QString();
    int position = -1;
    if (view)
        if (FunctionPaneContainerViewSplitterView *splitter =
                view->splitterForIdentifier(OptionsListSplitterIdentifier)) {
            // Needed for the call only; positionOfSplitter does not write to them.
            int minimum = 0, maximum = 0;
            position = positionOfSplitter(splitter, minimum, maximum, bounds, view);
        }
    // Reached without a container view or before the splitter exists. The formula must stay equal
    // to the one in positionOfSplitter, or the columns would shift once the splitter is there.
    if (position < 0) {
        SearchAndReplacePane_OptionsSubViewController *options = optionsSubViewController();
        SearchAndReplacePaneOptionsView *optionsView =
            options ? options->searchAndReplacePaneOptionsView() : nullptr;
        position = (optionsView ? optionsView->requiredHeightForWidth(bounds.width()) : 0) +
                   topLayoutMargin() + 2;
    }
    const int top = topLayoutMargin();
    // The options begin below the top margin, so the margin contained in the position is
    // subtracted again. The clamp prevents a negative height.
    if (name == QLatin1String("SearchAndReplacePane_OptionsSubViewController"))
        return QRect(bounds.x(), bounds.y() + top, bounds.width(), std::max(0, position - top));
    // In a pane lower than the options need, the list shrinks to height 0 instead of getting a
    // negative one.
    if (name == QLatin1String("SearchAndReplacePane_ObjectsListSubViewController"))
        return QRect(bounds.x(), bounds.y() + position, bounds.width(),
                     std::max(0, bounds.height() - position));
    return {};
}

// --- Bar -----------------------------------------------------------------------------------

void SearchAndReplacePane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    // The button callbacks hold this guarded pointer instead of a plain one, so a click that
    // arrives after the pane is gone does nothing.
    QPointer<SearchAndReplacePane> self(this);
    // Buttons are made once and reused when the bar is populated again. As QPointers they become
    // null if deleted elsewhere, and then a new button is made here.
    if (!m_checkAllButton)
        m_checkAllButton = PaneBarButtons::makeButton(
            QStringLiteral("CheckedButton"), scopesText("_Scopes_SearchAndReplace_CheckAllObjects"),
            QString(),
            [self](QWidget *) {
                if (self)
                    self->checkAllObjects();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_uncheckAllButton)
        m_uncheckAllButton = PaneBarButtons::makeButton(
            QStringLiteral("UncheckedButton"),
            scopesText("_Scopes_SearchAndReplace_UncheckAllObjects"), QString(),
            [self](QWidget *) {
                if (self)
                    self->uncheckAllObjects();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_configurationButton)
        m_configurationButton = PaneBarButtons::makeButton(
            QStringLiteral("OptionsIcon"),
            L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButton")),
            L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButtonToolTip")),
            [self](QWidget *sender) {
                if (self)
                    self->openSearchAndReplacePaneConfigurationView(sender);
            },
            ButtonBarButton::EdgeInsets());
    bar->addView(m_checkAllButton, true, ButtonBar::Left);
    bar->addView(m_uncheckAllButton, true, ButtonBar::Left);
    bar->addView(m_configurationButton, true, ButtonBar::Right);
}

void SearchAndReplacePane::checkAllObjects()
{
    // The new check marks return through the list's delegate, which hands the checked objects to
    // the controller; nothing has to be told to it here.
    if (SearchAndReplacePaneObjectsListMultiColumnListView *list = objectsListView())
        list->sectionedMultiColumnListView()->checkAllObjects();
}

void SearchAndReplacePane::uncheckAllObjects()
{
    if (SearchAndReplacePaneObjectsListMultiColumnListView *list = objectsListView())
        list->sectionedMultiColumnListView()->uncheckAllObjects();
}

void SearchAndReplacePane::openSearchAndReplacePaneConfigurationView(QWidget *sender)
{
    SearchAndReplacePaneObjectsListMultiColumnListView *list = objectsListView();
    // The pointer handed over last is the one that teardown later uses to dismantle an options
    // view that is still there.
    SectionedMultiColumnListViewOptions::showOptionsOfListAttachedToView(
        list ? list->sectionedMultiColumnListView() : nullptr, sender, 500, m_configurationView);
}

// --- Opening and settings ------------------------------------------------------------------

void SearchAndReplacePane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    layoutMarginsChanged();
    if (!m_controller)
        return;
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // An absent attribute is different from false: without it the controller keeps its own
    // default.
    if (description && description->attribute(ShowEntityNameControlKey).isValid())
        m_controller->setShowEntityNameControl(
            description->attribute(ShowEntityNameControlKey).toBool());
    const ObjectList objects =
        description ? description->attribute(ObjectsKey).value<ObjectList>() : ObjectList();
    QString entity = description ? description->attribute(EntityNameKey).toString() : QString();
    // Preset objects count only together with their entity name. If either is missing, both are
    // ignored and the entity stored last is used, even when the description did name an entity.
    if (!objects.empty() && !entity.isEmpty())
        m_controller->setPresetObjectsToSearchAndReplace(objects, entity);
    else
        entity = valueForUndefinedKey(LastEntityNameKey).toString();
    // Comes after the preset, so that action and replace key are looked up for the entity actually
    // in use.
    restoreSearchAndReplaceSettingsForEntityName(entity);
    updateOptionsControls();
    // Called directly so that the list and its header are filled even if nothing above made the
    // controller report a change.
    objectsToSearchAndReplaceChangedForSearchAndReplaceController(m_controller.get());
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

// Applies the stored choices in order of dependence: the action for the entity, then the replace
// key, then the text options. Needs a live controller, which the caller has checked.
void SearchAndReplacePane::restoreSearchAndReplaceSettingsForEntityName(const QString &entityName)
{
    // Nothing stored yet, as on first use, gives an empty name. The substitute also goes into the
    // keys, so the action is then read from the key ending in "_Person".
    const QString entity = entityName.isEmpty() ? QStringLiteral("Person") : entityName;
    m_controller->selectSearchAndReplaceActionWithIdentifier(
        valueForUndefinedKey(LastActionIdentifierKeyPrefix + entity).toString(), entity);
    // The replace action is stored per entity too; it comes back when the action offers it.
    const QString replaceKey = valueForUndefinedKey(LastReplaceActionKeyPrefix + entity).toString();
    if (!replaceKey.isEmpty())
        m_controller->setReplaceActionKey(replaceKey);
    const QVariant mode = valueForUndefinedKey(LastTextComparisonModeKey);
    // A missing value is invalid and leaves the controller's setting alone; converting it anyway
    // would silently force 0 or false.
    if (mode.isValid())
        m_controller->setTextComparisonMode(mode.toInt());
    const QVariant caseInsensitive = valueForUndefinedKey(LastCaseInsensitiveKey);
    if (caseInsensitive.isValid())
        m_controller->setTextSearchCaseInsensitive(caseInsensitive.toBool());
    const QVariant diacriticInsensitive = valueForUndefinedKey(LastDiacriticInsensitiveKey);
    if (diacriticInsensitive.isValid())
        m_controller->setTextSearchDiacriticInsensitive(diacriticInsensitive.toBool());
    // Opens the gate in storeSearchAndReplaceSettings. Set any earlier, a report triggered by a
    // half-finished restore could overwrite stored values that have not been read yet.
    m_settingsRestored = true;
}

// Runs on each change of entity, search option or replace option, so there is no separate saving
// step when the pane closes.
void SearchAndReplacePane::storeSearchAndReplaceSettings()
{
    if (!m_settingsRestored || !m_controller)
        return;
    const QString entity = m_controller->entityName();
    const SearchAndReplaceAction *action = m_controller->searchAndReplaceAction();
    const QString replaceKey = m_controller->replaceActionKey();
    // Entity, action and replace key are written together or not at all. While an entity has no
    // action yet, for example, the three old values stay, so the next opening finds a matching
    // set.
    if (!entity.isEmpty() && action && !replaceKey.isEmpty()) {
        setValueForUndefinedKey(entity, LastEntityNameKey);
        setValueForUndefinedKey(action->actionIdentifier(), LastActionIdentifierKeyPrefix + entity);
        setValueForUndefinedKey(replaceKey, LastReplaceActionKeyPrefix + entity);
    }
    // These three are independent of the entity and have one key each, so they are stored even
    // when the block above was skipped.
    setValueForUndefinedKey(m_controller->textComparisonMode(), LastTextComparisonModeKey);
    setValueForUndefinedKey(m_controller->textSearchCaseInsensitive(), LastCaseInsensitiveKey);
    setValueForUndefinedKey(m_controller->textSearchDiacriticInsensitive(),
                            LastDiacriticInsensitiveKey);
}

void SearchAndReplacePane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    // The list column is told separately, after the base class has handled the change.
    if (SearchAndReplacePane_ObjectsListSubViewController *column = objectsListSubViewController())
        column->layoutMarginsChanged();
}

void SearchAndReplacePane::updateOptionsControls()
{
    // Does nothing while the options column or its view has not been built, so reports arriving
    // early are harmless.
    if (SearchAndReplacePane_OptionsSubViewController *options = optionsSubViewController())
        if (SearchAndReplacePaneOptionsView *view = options->searchAndReplacePaneOptionsView())
            view->updateControls();
}

// --- Controller reports --------------------------------------------------------------------

void SearchAndReplacePane::searchAndReplaceControllerChangedEntity(SearchAndReplaceController *)
{
    // Storing comes first but writes nothing during a restore; the controls are refreshed in both
    // cases.
    storeSearchAndReplaceSettings();
    updateOptionsControls();
}

void SearchAndReplacePane::searchAndReplaceControllerChangedSearchOptions(
    SearchAndReplaceController *)
{
    storeSearchAndReplaceSettings();
    updateOptionsControls();
}

void SearchAndReplacePane::searchAndReplaceControllerChangedReplaceOptions(
    SearchAndReplaceController *)
{
    storeSearchAndReplaceSettings();
    updateOptionsControls();
}

// Also called directly when the pane opens. The controller is dereferenced when a list exists, so
// it must not be null.
void SearchAndReplacePane::objectsToSearchAndReplaceChangedForSearchAndReplaceController(
    SearchAndReplaceController *controller)
{
    if (SearchAndReplacePaneObjectsListMultiColumnListView *list = objectsListView())
        list->setObjects(controller->objectsToSearchAndReplace(), controller->entityName());
    // Done after the list, since setObjects also checks all rows and the header should be
    // refreshed with that finished.
    if (SearchAndReplacePane_ObjectsListSubViewController *column = objectsListSubViewController())
        column->updateHeader();
}

// Leaves the rows and check marks alone, unlike a change of the found objects; refilling the list
// here would check everything again and undo the user's choice.
void SearchAndReplacePane::selectedObjectsChangedForSearchAndReplaceController(
    SearchAndReplaceController *)
{
    if (SearchAndReplacePane_ObjectsListSubViewController *column = objectsListSubViewController())
        column->updateHeader();
    updateOptionsControls();
}

void SearchAndReplacePane::searchAndReplaceControllerWantsDelegateToOpenObjectInEdit(
    SearchAndReplaceController *, BaseObject *object)
{
    // A null object has no description, and some objects may yield none; in those cases, or when
    // the pane is in no path container, nothing is opened.
    const FunctionPaneDescriptionPtr description =
        object ? objectEditFunctionPaneDescription(object) : nullptr;
    if (description && pathPaneContainerController())
        pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
}

void SearchAndReplacePane::searchAndReplaceControllerFailedWithError(SearchAndReplaceController *,
                                                                     const Error &error)
{
    AlertPresenter alert;
    // The error's own localized description is the whole message, and the single button offers no
    // choice to evaluate afterwards.
    alert.setMessageText(error.localizedDescription());
    alert.addButtonWithTitle(
        L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
    alert.runModal();
}

ALR_REGISTER_FUNCTION_PANE(SearchAndReplacePane)
