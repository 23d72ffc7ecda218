/*
 * Builds a pane of three columns over one list controller: the list of media, a view of the
 * selected ones and an editor for a single one. A selection in the list calls back into the pane,
 * which fills the other two columns, stores the selection in its description and refreshes
 * placeholders and buttons. Preferences and the search text flow the other way, through
 * updateMediaListController(). The columns are looked up by name and may be absent, so callers
 * test for null. The pane's own deferred callbacks hold a QPointer to it, and teardown may be
 * called again without effect.
 */
#include "media/EditMediaPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/EditMediaController.h"
#include "core/media/AddMediaController.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "editor/renderer/EditControllerView.h"
#include "media/MediaListOptionsViews.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/PresentObjectEditPane.h"
#include "panes/ShareService.h"
#include "panes/SheetRegistry.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"
#include "platform/widgets/WindowTint.h"
#include "stats/TovaneStats.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace {

QString text(const QString &key)
{
    return L10n::app(key, QStringLiteral("EditMediaPanes"));
}

// Null when the column has no pane yet or sits in a pane of another type; the columns test the
// result before they use it.
EditMediaPane *mediaPane(BaseFunctionPaneController *pane)
{
    return qobject_cast<EditMediaPane *>(pane);
}

// Objects come in as plain pointers from description attributes, list items and drops. One that is
// marked deleted or has left its context must not be opened, edited or given media, so such
// pointers pass through here first. The test reads the object, so the pointer itself has to be
// null or still point to one.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// A key press the pane may take: not while the user types into a text control.
bool focusIsInTextInput()
{
    // No focus widget gives null, and qobject_cast turns null into null, so the answer is then
    // false. A combo box counts only when it is editable; a plain one takes no typed text and
    // leaves the arrow keys to the pane.
    QWidget *focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus)
           || qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QAbstractSpinBox *>(focus)
           || (qobject_cast<QComboBox *>(focus) && static_cast<QComboBox *>(focus)->isEditable());
}

// One runner for the whole process, shared by all panes. It is empty until setExportPanelRunner()
// fills it, and exportMedia() uses the file dialogs as long as it is empty.
EditMediaPane::ExportPanelRunner &exportPanelRunner()
{
    static EditMediaPane::ExportPanelRunner runner;
    return runner;
}

// A content view that resizes its one child with itself.
QWidget *makeColumnContent(QObject *filterOwner)
{
    auto *content = new QWidget;
    content->resize(100, 100);
    // The column that passes itself as the filter owner resizes the child in its eventFilter() and
    // takes the filter off again in its teardown().
    content->installEventFilter(filterOwner);
    return content;
}

} // namespace

// --- The list column -----------------------------------------------------------------------

EditMediaPane_MediaListSubView::EditMediaPane_MediaListSubView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

EditMediaPane_MediaListSubView::~EditMediaPane_MediaListSubView()
{
    // The qualified call runs this class's teardown, since a destructor no longer reaches
    // overrides of derived classes. Where teardown() already ran, m_tornDown makes this a no-op.
    EditMediaPane_MediaListSubView::teardown();
}

bool EditMediaPane_MediaListSubView::manuallyCreateContentView()
{
    setContentView(makeColumnContent(this));
    return true;
}

bool EditMediaPane_MediaListSubView::eventFilter(QObject *watched, QEvent *event)
{
    // The list view is created later than the content view, so a resize can arrive while
    // m_listView is still null. Nothing is lost then, because the view starts with the content's
    // rectangle of that moment.
    if (watched == contentView() && event->type() == QEvent::Resize && m_listView)
        m_listView->setGeometry(contentView()->rect());
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

// The list view needs the pane's list controller, its read-only state and its preferences, so it
// is created here and not together with the content view. The test for m_listView keeps a repeated
// call from making a second list.
void EditMediaPane_MediaListSubView::pathPaneContainerControllerDidFinishAddingPane()
{
    EditMediaPane *pane = mediaPane(functionPane());
    if (m_listView || !pane || !contentView())
        return;
    const bool readOnly = pane->isReadOnly();
    m_listView = new MediaContainerListView(pane->mediaContainerListController(), contentView()->rect(), contentView());
    m_listView->setObjectName(QStringLiteral("mediaContainerListView"));
    m_listView->setTintColor(tintColorIfAvailableOrDefaultColor(contentView()));
    m_listView->setDelegate(this);
    // In a read-only pane the list takes no drops and shows no context menu, but media can still
    // be dragged out of it.
    m_listView->setSupportsDroppingMedia(!readOnly);
    m_listView->setShowsContextMenu(!readOnly);
    m_listView->setSupportsDraggingMedia(true);
    m_listView->setDrawsWhiteBackground(false);
    // The pane sets the same height in updateMediaListController(), but only if this view exists
    // by then. Setting it here as well makes the result independent of which of the two runs
    // first; both use 128 for the media of given containers.
    m_listView->setNonGroupItemHeight(pane->showsMediaOfContainers()
                                          ? 128
                                          : pane->preferenceValue(QStringLiteral("nonGroupItemHeight")).toInt());
    updateEdgeInsets();
    m_listView->show();
    // Remembers that an observer was added, so teardown() removes one only if this point was
    // reached.
    m_observing = true;
    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) { appearanceChanged(); });
    // The notification reports later changes only; this call applies the appearance that is
    // already in force.
    appearanceChanged();
}

void EditMediaPane_MediaListSubView::appearanceChanged()
{
    if (m_listView)
        m_listView->setUserInterfaceColorMode(CommonColorsHelper::userInterfaceAppearance() == CommonColorsHelper::Dark);
}

void EditMediaPane_MediaListSubView::layoutMarginsChanged()
{
    updateEdgeInsets();
}

void EditMediaPane_MediaListSubView::updateEdgeInsets()
{
    if (m_listView)
        m_listView->setEdgeInsets(QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
}

void EditMediaPane_MediaListSubView::didEndOrderInPaneAnimation()
{
    if (m_listView)
        m_listView->updateTrackingAreas();
}

bool EditMediaPane_MediaListSubView::mouseDownOnMediaContainerListViewItemView(MediaContainerListViewItemView *itemView,
                                                                               QMouseEvent *event,
                                                                               MediaContainerListView *)
{
    // A double click on the group of an object opens the object.
    if (!itemView || !itemView->isGroupItemView() || event->type() != QEvent::MouseButtonDblClick)
        return false;
    // The cast relies on isGroupItemView(), tested just above. The group's object may be null or
    // deleted, which isLive() catches before the description is asked for.
    BaseObject *object = static_cast<MediaContainerListViewGroupItemView *>(itemView)->groupItem()->groupObject();
    if (!isLive(object) || !objectEditFunctionPaneDescription(object))
        return false;
    return presentObjectEditPane(functionPane(), object, false);
}

void EditMediaPane_MediaListSubView::mediaContainerListViewWantsDelegateToDeleteMediaItems(
    MediaContainerListView *, const MediaContainerListItems &items)
{
    if (EditMediaPane *pane = mediaPane(functionPane()))
        pane->deleteMediaItems(items);
}

// Adds the dropped files as media of one object and has the pane select the new relations. The
// answer is true only if at least one relation came out of it, so a drop without a target or
// without usable files reports false.
bool EditMediaPane_MediaListSubView::mediaContainerListViewDidReceiveDroppedFiles(MediaContainerListView *,
                                                                                 const QStringList &filePaths,
                                                                                 BaseObject *onObject)
{
    EditMediaPane *pane = mediaPane(functionPane());
    if (!pane || pane->isReadOnly())
        return false;
    // The object under the drop has precedence. Without a live one, a pane that shows the media of
    // given containers uses the first of them, which relies on that list not being empty. A pane
    // of all media has no such substitute and refuses the drop.
    BaseObject *target = isLive(onObject) ? onObject : nullptr;
    if (!target && pane->showsMediaOfContainers())
        target = pane->mediaContainerListController()->mediaContainersToRepresent().front();
    ManagedObjectContext *context = managedObjectContext();
    if (!isLive(target) || !context)
        return false;
    AddMediaController adder(context->coreDataPackageController());
    for (const QString &path : filePaths)
        adder.addURL(QUrl::fromLocalFile(path), QString());
    // Counts what the controller accepted rather than what was dropped, so a drop in which no path
    // became an entry ends here and no relation is created.
    if (adder.entriesToAdd().isEmpty())
        return false;
    QList<MediaRelation *> relations;
    adder.addMediaToMediaContainers({target}, &relations);
    adder.teardown();
    // Passes the relations on as plain objects; the pane selects them after a short delay, when
    // the list has had time to take them in.
    pane->didAddMedia(ObjectList(relations.cbegin(), relations.cend()));
    return !relations.isEmpty();
}

void EditMediaPane_MediaListSubView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so a call that comes back in during the teardown returns at
    // once.
    m_tornDown = true;
    if (m_observing)
        NotificationCenter::defaultCenter().removeObserver(this);
    if (contentView())
        contentView()->removeEventFilter(this);
    // The pointer is a QPointer: it is null if the content view has already deleted its child, and
    // it becomes null by itself after the delete, so eventFilter() and the margin methods find no
    // dangling view.
    if (m_listView) {
        m_listView->teardown();
        delete m_listView.data();
    }
    // The base comes last, because the steps above still use the content view.
    BaseFunctionPaneContainerSubViewController::teardown();
}

// The pane lists its columns only by name, in subViewControllerClassNames(), so each column class
// is registered here.
ALR_REGISTER_SUBVIEW_CONTROLLER(EditMediaPane_MediaListSubView)

// --- The media column ----------------------------------------------------------------------

EditMediaPane_MediaSubView::EditMediaPane_MediaSubView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

EditMediaPane_MediaSubView::~EditMediaPane_MediaSubView()
{
    EditMediaPane_MediaSubView::teardown();
}

// Unlike the other two columns this one creates its view at once, since MediaView needs nothing
// from the pane to exist. Delegate, editability and signals follow when the pane has been added.
bool EditMediaPane_MediaSubView::manuallyCreateContentView()
{
    QWidget *content = makeColumnContent(this);
    m_mediaView = new MediaView(content);
    m_mediaView->setObjectName(QStringLiteral("mediaView"));
    m_mediaView->setGeometry(content->rect());
    setContentView(content);
    return true;
}

bool EditMediaPane_MediaSubView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize && m_mediaView)
        m_mediaView->setGeometry(contentView()->rect());
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void EditMediaPane_MediaSubView::pathPaneContainerControllerDidFinishAddingPane()
{
    EditMediaPane *pane = mediaPane(functionPane());
    // m_observersAdded keeps a second call from connecting the signals again, which would rebuild
    // the zoom menu several times for each change.
    if (!m_mediaView || !pane || m_observersAdded)
        return;
    m_mediaView->setDelegate(this);
    m_mediaView->setMediaDecorationEditable(!pane->isReadOnly());
    m_observersAdded = true;
    // The zoom menu belongs to the pane and not to this column, so the signals lead back to it.
    // The guard covers a pane that is destroyed while the media view still sends signals.
    QPointer<EditMediaPane> paneGuard(pane);
    auto update = [paneGuard] {
        if (paneGuard)
            paneGuard->updateZoomButton();
    };
    // Three signals lead to the same update: another factor moves the selected entry, other
    // possible factors change the entries, and losing the ability to zoom disables the menu. With
    // this column as the context object, teardown() can cut all three with one disconnect.
    connect(m_mediaView, &MediaView::zoomFactorChanged, this, update);
    connect(m_mediaView, &MediaView::possibleZoomFactorsChanged, this, update);
    connect(m_mediaView, &MediaView::canHaveZoomFactorChanged, this, update);
    // The margins may have been set before the pane was added, and the zoom menu may have been
    // filled while this view was not reachable; both are therefore brought up to date once here.
    layoutMarginsChanged();
    pane->updateZoomButton();
}

void EditMediaPane_MediaSubView::layoutMarginsChanged()
{
    if (m_mediaView)
        m_mediaView->setEdgeInsets(QMarginsF(0, topLayoutMargin(), 0, bottomLayoutMargin()));
}

void EditMediaPane_MediaSubView::didEndOrderInPaneAnimation()
{
    if (m_mediaView)
        m_mediaView->update();
}

bool EditMediaPane_MediaSubView::canMediaViewEditObjectForMediaRelation(MediaView *, MediaRelation *relation)
{
    // Asks only whether there is a container. Whether it is live and has a pane of its own is
    // tested when the edit is requested, as both can change in between.
    return relation && relation->mediaContainer();
}

void EditMediaPane_MediaSubView::mediaViewRequestsEditObjectForMediaRelation(MediaView *, MediaRelation *relation)
{
    BaseObject *container = relation ? relation->mediaContainer() : nullptr;
    if (isLive(container) && objectEditFunctionPaneDescription(container))
        presentObjectEditPane(functionPane(), container, false);
}

void EditMediaPane_MediaSubView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (contentView())
        contentView()->removeEventFilter(this);
    if (m_mediaView) {
        // Signals and delegate are cut first, so nothing the view does while it is torn down and
        // deleted can call back into this column or the pane's zoom menu.
        disconnect(m_mediaView, nullptr, this, nullptr);
        m_mediaView->setDelegate(nullptr);
        m_mediaView->teardown();
        delete m_mediaView.data();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditMediaPane_MediaSubView)

// --- The editor column ---------------------------------------------------------------------

EditMediaPane_EditMediaControllerSubView::EditMediaPane_EditMediaControllerSubView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

EditMediaPane_EditMediaControllerSubView::~EditMediaPane_EditMediaControllerSubView()
{
    EditMediaPane_EditMediaControllerSubView::teardown();
}

bool EditMediaPane_EditMediaControllerSubView::manuallyCreateContentView()
{
    setContentView(makeColumnContent(this));
    return true;
}

bool EditMediaPane_EditMediaControllerSubView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize && m_editControllerView)
        m_editControllerView->setGeometry(contentView()->rect());
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

// Creates the edit controller and then the view that shows it. Both need the object context, so
// nothing is made while the column has none, and the test for m_controller keeps a repeated call
// from replacing a controller that is in use.
void EditMediaPane_EditMediaControllerSubView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController *pane = functionPane();
    ManagedObjectContext *context = managedObjectContext();
    if (m_controller || !pane || !context || !contentView())
        return;
    m_controller = std::make_unique<EditMediaController>(context, context->coreDataPackageController());
    m_controller->setControlSizeMode(2);
    updateEditControllerSizeMode();
    m_controller->addDelegate(this);
    m_editControllerView = new EditControllerView(contentView()->rect(), m_controller.get(), 0, contentView());
    m_editControllerView->setObjectName(QStringLiteral("editControllerView"));
    // When the editor gives up the keyboard focus, it goes to the outer view of the pane and no
    // longer sits in a text control. The arrow keys can then step through the media again, see
    // unhandledEventReceivedInWindows().
    m_editControllerView->setViewToSetAsFirstResponderWhenWantingToResignFirstResponder(
        pane->pathPaneContainerControllerOuterPaneView());
    layoutMarginsChanged();
    m_editControllerView->show();
    m_userDefaultsObserversAdded = true;
    // The observer follows a size mode changed elsewhere while the pane is open; the value in
    // force was read above. It captures this column directly, which is why teardown() must remove
    // it before the controller goes.
    UserDefaults::standardUserDefaults().addObserver(this, SizeModeDefaultsKey,
                                                     [this](const QString &, const QVariant &) {
                                                         updateEditControllerSizeMode();
                                                     });
}

void EditMediaPane_EditMediaControllerSubView::layoutMarginsChanged()
{
    if (m_editControllerView)
        m_editControllerView->setContentInsets(QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
}

void EditMediaPane_EditMediaControllerSubView::updateEditControllerSizeMode()
{
    if (!m_controller)
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Registered with 2 at the program's start; 2 as well where nothing registered it.
    m_controller->setControlSizeMode(defaults.objectForKey(SizeModeDefaultsKey).isValid()
                                         ? int(defaults.integerForKey(SizeModeDefaultsKey))
                                         : 2);
}

void EditMediaPane_EditMediaControllerSubView::editControllerWantsToCommitAnyOutstandingEditsFromControls(
    BaseEditController *)
{
    if (m_editControllerView)
        m_editControllerView->commitEditingInControls();
}

// Answers an edit request from inside the editor by leading the surrounding path to the object's
// pane. False means that nothing was opened: the object is not live, no pane edits it, or this
// column is not part of a path.
bool EditMediaPane_EditMediaControllerSubView::editControllerRequestsEditForObject(BaseEditController *,
                                                                                   BaseObject *object,
                                                                                   bool forceEnterEditingMode,
                                                                                   const QString &contentControllerClassName,
                                                                                   const QVariantMap &)
{
    // The description is requested only for a live object; otherwise it stays null and the test
    // below ends the call.
    FunctionPaneDescriptionPtr description = isLive(object) ? objectEditFunctionPaneDescription(object) : nullptr;
    PathPaneContainerController *path = pathPaneContainerController();
    if (!description || !path)
        return false;
    // Within this pane a medium opens in the pane of all media.
    if (description->functionPaneName() == QLatin1String("EditMediaRelationPane"))
        description->setFunctionPaneName(QStringLiteral("EditMediaPane"));
    // Both attributes are set only when asked for, so a description without them keeps the
    // defaults of the pane that opens.
    if (forceEnterEditingMode)
        description->setAttribute(QStringLiteral("forceEnterEditingMode"), true);
    if (!contentControllerClassName.isEmpty())
        description->setAttribute(QStringLiteral("contentControllerClassNameToMakeVisible"), contentControllerClassName);
    path->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
    return true;
}

void EditMediaPane_EditMediaControllerSubView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_userDefaultsObserversAdded)
        UserDefaults::standardUserDefaults().removeObserver(this);
    if (contentView())
        contentView()->removeEventFilter(this);
    // The view was built with a raw pointer to the controller, so it must be gone before the
    // controller is torn down and released.
    if (m_editControllerView) {
        m_editControllerView->teardown();
        delete m_editControllerView.data();
    }
    if (m_controller) {
        // The delegate is removed first, so that the controller's teardown does not call back into
        // a column that is half taken down.
        m_controller->removeDelegate(this);
        m_controller->teardown();
        m_controller.reset();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditMediaPane_EditMediaControllerSubView)

// --- The pane ------------------------------------------------------------------------------

EditMediaPane::EditMediaPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    // A null description or one without a context is tolerated: the list controller is then
    // created without a package controller.
    ManagedObjectContext *context = description ? description->managedObjectContext() : nullptr;
    // Holds one container at most. An attribute that is absent, null or refers to an object no
    // longer live leaves it empty, so the list controller is given no container.
    ObjectList containers;
    if (description)
        if (auto *container = description->attribute(QStringLiteral("mediaContainer")).value<BaseObject *>();
            isLive(container))
            containers.push_back(container);
    m_listController = std::make_unique<MediaContainerListController>(
        context ? context->coreDataPackageController() : nullptr, containers);
    m_listController->setTopLevelGroupsAreAlwaysFullWidth(true);
    // The pane registers itself as delegate here, so callbacks can arrive from now on, before any
    // column or button exists. The callbacks therefore test each of them for null.
    m_listController->addDelegate(this);
}

EditMediaPane::~EditMediaPane()
{
    EditMediaPane::teardown();
}

// Works from the description alone, without a pane. A live container puts its name into the title;
// everything else gets the title of the pane for all media.
QString EditMediaPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    auto *container = description.attribute(QStringLiteral("mediaContainer")).value<BaseObject *>();
    if (isLive(container))
        return text(QStringLiteral("_EditMediaPaneWithEntryName")).arg(container->objectDescription());
    return text(QStringLiteral("_EditMediaPane"));
}

QImage EditMediaPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditMediaMaskIcon"));
}

bool EditMediaPane::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    const QVariant value = description.attribute(QStringLiteral("mediaContainer"));
    auto *container = value.value<BaseObject *>();
    // No container at all is valid and means the pane of all media. Only a description that names
    // a container which is no longer live is turned down.
    return !value.isValid() || !container || isLive(container);
}

// Besides giving defaults this decides which preferences concern the list:
// preferenceValueForKeyHasBeenChanged() ignores a key whose default is not valid. A new list
// preference therefore needs an entry here, or a change to it would have no effect until the next
// configuration.
QVariant EditMediaPane::paneClassDefaultValueForKey(const QString &key)
{
    if (key == QLatin1String("topLevelGroupsAreAlwaysFullWidth"))
        return true;
    // Each media type switch has a key of its own and is on by default, so a pane nobody has
    // configured leaves no type out.
    for (int s = 0; s < MediaContainerListController::SwitchCount; ++s)
        if (key == MediaContainerListController::keyForSwitch(MediaContainerListController::Switch(s)))
            return true;
    if (key == QLatin1String("groupingMode"))
        return 1;
    if (key == QLatin1String("separateEventsFromGroups"))
        return false;
    if (key == QLatin1String("sortingMode"))
        return 0;
    if (key == QLatin1String("nonGroupItemHeight"))
        return 64;
    return BaseFunctionPaneController::paneClassDefaultValueForKey(key);
}

bool EditMediaPane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->setFunctionPaneController(this);
    view->resize(1000, 700);
    setContentView(view);
    return true;
}

EditMediaPane_MediaListSubView *EditMediaPane::mediaListSubView() const
{
    // Null while there is no container view, or if it has no column of this name and type. The
    // same holds for the two lookups below, and callers have to test the result.
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<EditMediaPane_MediaListSubView *>(view->functionPaneSubViewControllerWithName(ListColumnName))
                : nullptr;
}

EditMediaPane_MediaSubView *EditMediaPane::mediaSubView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<EditMediaPane_MediaSubView *>(view->functionPaneSubViewControllerWithName(MediaColumnName))
                : nullptr;
}

EditMediaPane_EditMediaControllerSubView *EditMediaPane::editMediaControllerSubView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<EditMediaPane_EditMediaControllerSubView *>(
                      view->functionPaneSubViewControllerWithName(EditorColumnName))
                : nullptr;
}

MediaListMediaTypesView *EditMediaPane::selectMediaTypesWidgetView() const
{
    return m_mediaTypesView;
}

MediaListSortingAndGroupingView *EditMediaPane::selectSortingAndGroupingWidgetView() const
{
    return m_sortingView;
}

// --- Layout --------------------------------------------------------------------------------

QStringList EditMediaPane::subViewControllerClassNames() const
{
    return {EditorColumnName, ListColumnName, MediaColumnName};
}

int EditMediaPane::mediaViewSplitterPosition(int width, int viewOffset)
{
    // The editor column is 300 wide at offset 0. At a width of 1000 the splitter stands at 700; an
    // offset of -50 moves it to 650 and widens the editor to 350.
    return width - 300 + viewOffset;
}

// The list is 250 wide at offset 0 but gives way to keep 150 for the media column. At a width of
// 1000 the editor starts at 700, so 450 remain and the list keeps 250. At 650 the editor starts at
// 350, only 100 would remain, and the list shrinks to 350 - 150 = 200.
int EditMediaPane::mediaListSplitterPosition(int width, int listOffset, int viewOffset)
{
    const int view = mediaViewSplitterPosition(width, viewOffset);
    const int list = 250 + listOffset;
    return view - list < 150 ? view - 150 : list;
}

// An existing splitter knows its current offset, so it is asked first. Before the splitters exist,
// the offset comes from the dictionary saved in the user defaults under the pane's class name and
// the identifier. An entry that was never saved gives 0, the standard position.
int EditMediaPane::storedOffset(const QString &identifier) const
{
    if (FunctionPaneContainerView *view = functionPaneContainerView())
        if (FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(identifier))
            return splitter->offset();
    const QVariantMap stored = UserDefaults::standardUserDefaults().dictionaryForKey(
        QStringLiteral("SplitterUserInfo_%1_%2").arg(className(), identifier));
    return stored.value(QStringLiteral("offset")).toInt();
}

QRect EditMediaPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                             FunctionPaneContainerView *)
{
    if (!column)
        return {};
    const int width = bounds.width();
    // Offsets are limited on reading too, since a saved value need not lie within the limits.
    const int viewOffset = limitedViewOffset(storedOffset(MediaViewSplitterIdentifier));
    const int view = mediaViewSplitterPosition(width, viewOffset);
    const int list = mediaListSplitterPosition(width, limitedListOffset(storedOffset(MediaListSplitterIdentifier)), viewOffset);
    // At a width of 1000 and with offsets of 0 the list takes x 0 to 249, x 250 is left to the
    // splitter, the media column starts at 251 with a width of 449, and the editor fills 700 to
    // 999. The media column's width has the splitter's pixel taken off, so the columns do not
    // overlap.
    const QString name = column->className();
    if (name == ListColumnName)
        return QRect(bounds.left(), bounds.top(), list, bounds.height());
    if (name == MediaColumnName)
        return QRect(bounds.left() + list + 1, bounds.top(), view - list - 1, bounds.height());
    if (name == EditorColumnName)
        return QRect(bounds.left() + view, bounds.top(), width - view, bounds.height());
    return {};
}

QList<FunctionPaneContainerViewSplitterView *> EditMediaPane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    if (!view)
        return {};
    auto *list = new FunctionPaneContainerViewSplitterView(MediaListSplitterIdentifier,
                                                           FunctionPaneContainerViewSplitterView::Vertical, this);
    // Each splitter is attached to the left edge of the column on its right: the list splitter to
    // the media column, the other to the editor.
    list->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(MediaColumnName),
                                                       FunctionPaneContainerViewSplitterView::MinXEdge);
    auto *media = new FunctionPaneContainerViewSplitterView(MediaViewSplitterIdentifier,
                                                            FunctionPaneContainerViewSplitterView::Vertical, this);
    media->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(EditorColumnName),
                                                        FunctionPaneContainerViewSplitterView::MinXEdge);
    media->setSetsRightMarginForBars(true);
    return {list, media};
}

// Uses the same two formulas as rectOfSubViewController(), so a splitter always stands where its
// columns meet. A change to one of the methods has to be made in the other. An unknown or null
// splitter gives -1.
int EditMediaPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &, int &, const QRect &bounds,
                                      FunctionPaneContainerView *)
{
    if (!splitter)
        return -1;
    // The list splitter needs this offset as well, because its position gives way when the
    // editor's edge comes too close.
    const int viewOffset = limitedViewOffset(storedOffset(MediaViewSplitterIdentifier));
    if (splitter->identifier() == MediaViewSplitterIdentifier)
        return mediaViewSplitterPosition(bounds.width(), viewOffset);
    if (splitter->identifier() == MediaListSplitterIdentifier)
        return mediaListSplitterPosition(bounds.width(), limitedListOffset(splitter->offset()), viewOffset);
    return -1;
}

// Adds the movement to the offset and stores the limited sum. If the excess were kept, the
// splitter would not move at first when dragged back from its limit, until the surplus was used
// up.
void EditMediaPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                  const QRect &)
{
    if (!splitter)
        return;
    if (splitter->identifier() == MediaListSplitterIdentifier)
        splitter->setOffset(limitedListOffset(splitter->offset() + delta));
    else if (splitter->identifier() == MediaViewSplitterIdentifier)
        splitter->setOffset(limitedViewOffset(splitter->offset() + delta));
}

// --- Life ----------------------------------------------------------------------------------

void EditMediaPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_editMediaPaneTornDown)
        return;
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
    // The configuration goes in before start(), so the list is built with the right grouping,
    // filter and types from the beginning.
    updateMediaListController();
    updateSortingPopupButton();
    // Start and first selection happen once. If this is called again for a running list, the
    // user's selection stays as it is.
    if (!m_listController->isStarted()) {
        m_listController->start();
        ObjectList initial;
        const FunctionPaneDescriptionPtr description = functionPaneDescription();
        // A live relation named in the description wins and is selected alone. Otherwise the
        // selection stored in selectedObjects is used, without objects that are no longer live.
        // That attribute is written in mediaContainerListControllerDidChangeSelectedItemsTo().
        if (auto *relation = description->attribute(QStringLiteral("mediaRelation")).value<BaseObject *>();
            isLive(relation))
            initial.push_back(relation);
        else
            for (const QVariant &value : description->attribute(QStringLiteral("selectedObjects")).toList())
                if (auto *object = value.value<BaseObject *>(); isLive(object))
                    initial.push_back(object);
        m_listController->objectsToSelectInitially(initial, true);
    }
    updateBottomButtons();
    updatePlaceholders();
}

void EditMediaPane::teardown()
{
    if (m_editMediaPaneTornDown)
        return;
    // Set first: from here on a changed preference or a request to fill the button bar returns
    // without touching the list.
    m_editMediaPaneTornDown = true;
    // An alert still open holds a callback, so it is ended before the things that callback works
    // on.
    if (m_alert)
        m_alert->teardown();
    // Each pointer may be null. The type and sorting buttons are made only in the pane of all
    // media, the next three only where editing is allowed, and a bar already deleted clears them
    // all.
    for (ButtonBarButton *button : {m_selectMediaTypesButton.data(), m_selectSortingAndGroupingButton.data(),
                                    m_addButton.data(), m_removeButton.data(),
                                    static_cast<ButtonBarButton *>(m_furtherActionsButton.data())})
        if (button)
            button->teardown();
    // The bar owns its views; the option views are the pane's.
    delete m_mediaTypesView.data();
    delete m_sortingView.data();
    if (m_listController) {
        // The pane leaves the delegates before the list stops, so emptying it causes no selection
        // callbacks. The controller object itself stays allocated until the pane is destroyed,
        // which keeps m_listController valid for late callers.
        m_listController->removeDelegate(this);
        m_listController->stop();
        m_listController->teardown();
    }
    BaseFunctionPaneController::teardown();
}

bool EditMediaPane::isReadOnly() const
{
    ManagedObjectContext *context = managedObjectContext();
    // Either one is enough: the mode of the pane or the context itself. Without a context only the
    // pane's mode counts.
    return isInReadOnlyMode() || (context && context->isReadOnly());
}

QUndoStack *EditMediaPane::undoManagerToUseWhenPaneIsVisible() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context ? context->undoStack() : nullptr;
}

// --- Configuration -------------------------------------------------------------------------

void EditMediaPane::updateMediaListController()
{
    // Brings the list in line with the container, the preferences and the search text. It reads
    // everything afresh and keeps no state, so it can be called after each change and in each
    // phase, also before the list view, the search field or the sorting options exist.
    MediaContainerListController *list = m_listController.get();
    MediaContainerListView *view = mediaListSubView() ? mediaListSubView()->listView() : nullptr;
    // The settings between begin and end belong together. Each path through this method must reach
    // endChangingConfiguration(), so do not return in between.
    list->beginChangingConfiguration();
    // With given containers the layout is fixed and the preferences for types, grouping and
    // sorting are not read. The bottom bar leaves out their two buttons for the same reason.
    if (showsMediaOfContainers()) {
        list->setTopLevelGroupsAreAlwaysFullWidth(true);
        list->setCenterTopLevelGroupsIfNotFullWidth(false);
        list->setCenterContentLevelGroupsIfFullWidth(false);
        if (view)
            view->setNonGroupItemHeight(128);
        list->setGroupingMode(MediaContainerListController::GroupByObjectWithEvents);
        list->setSortingMode(MediaContainerListController::SortByTitle);
    } else {
        list->setTopLevelGroupsAreAlwaysFullWidth(preferenceValue(QStringLiteral("topLevelGroupsAreAlwaysFullWidth")).toBool());
        // Content groups are centred only when the top-level groups do not take the full width, so
        // the two settings are always opposites.
        list->setCenterContentLevelGroupsIfFullWidth(!list->topLevelGroupsAreAlwaysFullWidth());
        for (int s = 0; s < MediaContainerListController::SwitchCount; ++s) {
            const auto which = MediaContainerListController::Switch(s);
            list->setEvaluates(which, preferenceValue(MediaContainerListController::keyForSwitch(which)).toBool());
        }
        const int grouping = preferenceValue(QStringLiteral("groupingMode")).toInt();
        // Only grouping by object can set events apart, so the option for it is disabled in every
        // other grouping.
        const bool byObject = grouping == MediaContainerListController::GroupByObject;
        if (m_sortingView)
            m_sortingView->separateGroupsForEventsButton()->setEnabled(byObject);
        // The stored preference knows one grouping by object, the list knows two. With
        // separateEventsFromGroups on it becomes GroupByObject, with it off
        // GroupByObjectWithEvents. Other groupings are passed on unchanged.
        list->setGroupingMode(byObject ? (preferenceValue(QStringLiteral("separateEventsFromGroups")).toBool()
                                              ? MediaContainerListController::GroupByObject
                                              : MediaContainerListController::GroupByObjectWithEvents)
                                       : grouping);
        list->setSortingMode(preferenceValue(QStringLiteral("sortingMode")).toInt());
        if (view)
            view->setNonGroupItemHeight(preferenceValue(QStringLiteral("nonGroupItemHeight")).toInt());
    }
    // The search field is created with the button bar; until then the text counts as empty and no
    // filter is set. An empty field clears the filter, where a search for nothing would still be a
    // predicate to evaluate.
    const QString search = m_searchField ? m_searchField->text() : QString();
    if (search.isEmpty())
        list->clearItemsFilter();
    else
        list->setItemsFilterPredicate(MediaContainerListController::titleSearchPredicate(search));
    list->endChangingConfiguration();
}

void EditMediaPane::updateSortingPopupButton()
{
    if (m_sortingView)
        m_sortingView->updateSortingPopupButton(m_listController->groupingMode(), m_listController->sortingMode());
}

// Applies a changed preference to the list and then brings the option views up to date, whether
// the change came from them or from elsewhere.
void EditMediaPane::preferenceValueForKeyHasBeenChanged(const QString &key)
{
    BaseFunctionPaneController::preferenceValueForKeyHasBeenChanged(key);
    // Keys without a valid default do not concern this pane, and showing or hiding a column has no
    // influence on the contents of the list.
    if (m_editMediaPaneTornDown || !paneClassDefaultValueForKey(key).isValid()
        || key.startsWith(QLatin1String("SubViewControllerIsHidden")))
        return;
    // updateMediaListController() opens and closes a pair of its own inside this one. The outer
    // pair also takes in the sorting that is written back below.
    m_listController->beginChangingConfiguration();
    updateMediaListController();
    // Limited to groupingMode, so that storing sortingMode here does not lead into this branch
    // again. The write keeps the stored sorting equal to the one the list really uses.
    if (key == QLatin1String("groupingMode")) {
        // The list may have changed the sorting to suit the grouping.
        setPreferenceValue(QStringLiteral("sortingMode"), m_listController->sortingMode());
        updateSortingPopupButton();
    }
    m_listController->endChangingConfiguration();
    if (m_sortingView)
        m_sortingView->refresh();
    if (m_mediaTypesView)
        m_mediaTypesView->refresh();
}

// --- Selection and placeholders ------------------------------------------------------------

QList<MediaContainerListControllerMediaRelationItem *> EditMediaPane::selectedMediaItems() const
{
    QList<MediaContainerListControllerMediaRelationItem *> items;
    // The cast relies on the list having just two kinds of items: what is not a group is a media
    // relation item.
    for (MediaContainerListControllerBaseItem *item : m_listController->selectedItems())
        if (!item->isGroupItem())
            items.append(static_cast<MediaContainerListControllerMediaRelationItem *>(item));
    return items;
}

bool EditMediaPane::isSelectedItemValidInMediaContainerListController(MediaContainerListControllerBaseItem *item,
                                                                      MediaContainerListController *)
{
    // Groups cannot be selected. The counts in updatePlaceholders() and the state of the remove
    // button therefore speak of media alone.
    return item && !item->isGroupItem();
}

void EditMediaPane::mediaContainerListControllerDidChangeSelectedItemsTo(MediaContainerListController *,
                                                                         const MediaContainerListItems &selected,
                                                                         const MediaContainerListItems &)
{
    QList<MediaRelation *> relations;
    for (MediaContainerListControllerMediaRelationItem *item : selectedMediaItems())
        if (item->mediaRelation())
            relations.append(item->mediaRelation());
    // Above the maximum the view is emptied instead of showing a part of the selection;
    // updatePlaceholders() then explains why it is empty.
    if (EditMediaPane_MediaSubView *media = mediaSubView(); media && media->mediaView())
        media->mediaView()->setMediaRelationsToDisplay(relations.size() > MaximumDisplayedMedia ? QList<MediaRelation *>()
                                                                                                : relations);
    if (EditMediaPane_EditMediaControllerSubView *editor = editMediaControllerSubView();
        editor && editor->editMediaController()) {
        const QList<MediaContainerListControllerMediaRelationItem *> items = selectedMediaItems();
        // The editor works on one medium only. No selection, several media or a medium that is no
        // longer live all clear it, so that it never stays on an object that is not the selected
        // one. The last argument makes it editable unless the pane is read-only.
        if (items.size() == 1 && isLive(items.first()->media()))
            editor->editMediaController()->setNewContentProviderWithRootObject(items.first()->media(), {},
                                                                               !isReadOnly());
        else
            editor->editMediaController()->setNewContentProviderWithRootObject(nullptr);
    }
    const ObjectList objects = m_listController->objectsFromItems(selected);
    // An empty selection does not overwrite the stored one. The description thus keeps the last
    // media selected, which are selected again when a pane is opened with it.
    if (!objects.empty()) {
        QVariantList values;
        for (BaseObject *object : objects)
            values.append(QVariant::fromValue(object));
        functionPaneDescription()->setAttribute(QStringLiteral("selectedObjects"), values);
    }
    updateBottomButtons();
    updatePlaceholders();
}

void EditMediaPane::mediaContainerListControllerDidUpdate(MediaContainerListController *,
                                                          const MediaContainerListItems &,
                                                          const MediaContainerListItems &,
                                                          const MediaContainerListItems &,
                                                          const MediaContainerListItems &)
{
    // An empty list has nothing left to edit, so the editor lets go of its object here and does
    // not depend on a selection callback arriving as well.
    if (m_listController->topLevelItems().isEmpty())
        if (EditMediaPane_EditMediaControllerSubView *editor = editMediaControllerSubView();
            editor && editor->editMediaController())
            editor->editMediaController()->setNewContentProviderWithRootObject(nullptr);
    updatePlaceholders();
    updateBottomButtons();
}

void EditMediaPane::updatePlaceholders()
{
    EditMediaPane_MediaSubView *media = mediaSubView();
    if (!media || !media->mediaView())
        return;
    // The order of the cases matters, from the special to the general. Too many media come first;
    // an empty tree is reported before an empty list, as no search or type setting could help
    // there; an empty list is blamed on the search if there is search text and on the chosen types
    // otherwise. With one up to the maximum selected, the text stays empty.
    const int selected = int(m_listController->selectedItems().size());
    ManagedObjectContext *context = managedObjectContext();
    QString placeholder;
    if (selected > MaximumDisplayedMedia)
        placeholder = text(QStringLiteral("_EditMediaPane_TooManyMediaSelectedForDisplay"));
    else if (selected == 0 && context && context->mediaCountInContext() < 1)
        placeholder = text(QStringLiteral("_EditMediaPane_NoMediaInTreePlaceholder"));
    else if (selected == 0 && m_listController->topLevelItems().isEmpty())
        placeholder = text(m_searchField && !m_searchField->text().isEmpty()
                               ? QStringLiteral("_EditMediaPane_NoMediaForSearchPlaceholder")
                               : QStringLiteral("_EditMediaPane_SelectDifferentMediaTypesPlaceholder"));
    else if (selected == 0)
        placeholder = text(QStringLiteral("_EditMediaPane_SelectMediaByClickingOnItPlaceholder"));
    media->mediaView()->setPlaceholderTextToDisplay(placeholder);
}

bool EditMediaPane::unhandledEventReceivedInWindows(QEvent *event)
{
    // Keys typed into the search field or the editor must stay there, or moving the cursor with
    // the arrow keys would change the selected medium.
    if (event->type() != QEvent::KeyPress || focusIsInTextInput())
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Left and Up do the same, as do Right and Down, so stepping works for a row and for a
        // column of items. The list answers whether the key was used.
        return m_listController->selectPreviousItem();
    case Qt::Key_Right:
    case Qt::Key_Down:
        return m_listController->selectNextItem();
    default:
        return false;
    }
}

// --- Bottom bar ----------------------------------------------------------------------------

bool EditMediaPane::isAddMediaAvailable()
{
    // The sheet is opened by name through the registry, so the pane does not depend on its class.
    // Where nothing is registered under the name, the button is disabled and explains itself in
    // its tool tip.
    return SheetRegistryHelper::isRegistered(QStringLiteral("AddMediaSheet"));
}

bool EditMediaPane::isImageEditingAvailable()
{
    return SheetRegistryHelper::isRegistered(QStringLiteral("ImageEditingSheet"));
}

// Can run again for a new bar: buttons, search field and zoom menu are created only while their
// pointers are null and are otherwise put into the bar as they are. The search text therefore
// survives, and its signal is connected just once.
void EditMediaPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_editMediaPaneTornDown)
        return;
    QPointer<EditMediaPane> self(this);
    // Makes a button once and returns it on later calls. The action receives the pane as an
    // argument and runs only while the pane exists, so the lambdas passed in need to capture
    // nothing.
    const auto make = [&](QPointer<ButtonBarButton> &field, const char *image, const char *label,
                          std::function<void(EditMediaPane *, QWidget *)> action) {
        if (!field)
            field = PaneBarButtons::makeButton(QString::fromLatin1(image), text(QString::fromLatin1(label)), QString(),
                                               [self, action](QWidget *sender) {
                                                   if (self)
                                                       action(self, sender);
                                               },
                                               ButtonBarButton::EdgeInsets());
        return field.data();
    };

    bar->addSpacerWithWidth(6, ButtonBar::Left);
    if (!m_searchField) {
        m_searchField = standardSearchFieldForBarWithWidth(150);
        m_searchField->setObjectName(QStringLiteral("searchField"));
        m_searchField->setPlaceholderText(text(QStringLiteral("_EditMediaPane_SearchPlaceholder")));
        // Each change of the text filters the list at once. The placeholder is updated separately
        // because its wording depends on whether there is search text.
        connect(m_searchField, &QLineEdit::textChanged, this, [self] {
            if (self) {
                self->updateMediaListController();
                self->updatePlaceholders();
            }
        });
    }
    bar->addView(m_searchField, false, ButtonBar::Left);
    if (!showsMediaOfContainers()) {
        bar->addView(make(m_selectMediaTypesButton, "MediaTypesButton", "_SelectMediaTypesButton",
                          [](EditMediaPane *pane, QWidget *sender) { pane->selectMediaTypes(sender); }),
                     true, ButtonBar::Left);
        bar->addView(make(m_selectSortingAndGroupingButton, "StyleButton", "_SelectSortingAndGroupingButton",
                          [](EditMediaPane *pane, QWidget *sender) { pane->selectSortingAndGrouping(sender); }),
                     true, ButtonBar::Left);
    }
    // In a read-only pane these three are never created; updateBottomButtons() and teardown() skip
    // the null pointers.
    if (!isReadOnly()) {
        bar->addView(make(m_addButton, "LargeAddButton", "_AddButton",
                          [](EditMediaPane *pane, QWidget *) { pane->addMedia(); }),
                     true, ButtonBar::Center);
        bar->addView(make(m_removeButton, "LargeRemoveButton", "_RemoveButton",
                          [](EditMediaPane *pane, QWidget *) { pane->deleteMedia(); }),
                     true, ButtonBar::Center);
        if (!m_furtherActionsButton) {
            m_furtherActionsButton = new ButtonBarPopUpButton(
                TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FurtherActionsButton"), true),
                text(QStringLiteral("_FurtherActionsButton")), QString(), {});
            m_furtherActionsButton->setObjectName(QStringLiteral("furtherActionsButton"));
            m_furtherActionsButton->setDelegate(this);
        }
        bar->addView(m_furtherActionsButton, true, ButtonBar::Center);
    }
    bar->addSpacerWithWidth(32, ButtonBar::Center);
    bar->addSpacerWithWidth(6, ButtonBar::Right);
    if (!m_zoomPopupButton) {
        m_zoomPopupButton = new QComboBox;
        m_zoomPopupButton->setObjectName(QStringLiteral("zoomPopupButton"));
        m_zoomPopupButton->setFixedSize(140, 32);
        // activated is sent only when the user picks an entry and not when updateZoomButton() sets
        // one, so filling the menu cannot change the zoom.
        connect(m_zoomPopupButton, &QComboBox::activated, this, [self] {
            if (self)
                self->zoomPopupButtonChanged();
        });
    }
    bar->addView(m_zoomPopupButton, false, ButtonBar::Right);
    // Brings new or reused controls to the present state, since the selection and the zoom may
    // have changed before they were in the bar.
    updateZoomButton();
    updateBottomButtons();
}

void EditMediaPane::updateBottomButtons()
{
    if (m_addButton) {
        m_addButton->setEnabled(isAddMediaAvailable());
        m_addButton->setToolTip(isAddMediaAvailable() ? QString() : text(QStringLiteral("_EditMediaPane_NotAvailable")));
    }
    if (m_removeButton)
        m_removeButton->setEnabled(!m_listController->selectedItems().isEmpty());
    if (m_furtherActionsButton)
        m_furtherActionsButton->setEnabled(!m_listController->selectedItems().isEmpty());
}

void EditMediaPane::showOptionsWidget(QWidget *sender, QWidget *content)
{
    // A click on the button while its widget is open closes that widget first. Without this return
    // the same click would open it again, and the button could never close it.
    if (!sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The widget keeps itself alive while open and is released when it closes.
    auto widget = std::make_shared<ExternalViewWidget>(content, this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void EditMediaPane::selectMediaTypes(QWidget *sender)
{
    // Made at the first use and kept for later ones. The pane deletes it in teardown(), as the
    // floating widget only shows it. It starts hidden and without a parent given here, so it must
    // not appear as a window of its own.
    if (!m_mediaTypesView) {
        QList<MediaContainerListController::Switch> switches;
        for (int s = 0; s < MediaContainerListController::SwitchCount; ++s)
            switches.append(MediaContainerListController::Switch(s));
        m_mediaTypesView = new MediaListMediaTypesView(this, switches);
        m_mediaTypesView->hide();
    }
    // The preferences may have changed while the view was closed, so it is refreshed at each
    // opening.
    m_mediaTypesView->refresh();
    showOptionsWidget(sender, m_mediaTypesView);
}

void EditMediaPane::selectSortingAndGrouping(QWidget *sender)
{
    if (!m_sortingView) {
        m_sortingView = new MediaListSortingAndGroupingView(this, MediaListSortingAndGroupingView::SizeChoice);
        m_sortingView->hide();
        // updateMediaListController() and updateSortingPopupButton() skip this view while it does
        // not exist, so a new one is told the current grouping and sorting here.
        updateSortingPopupButton();
    }
    m_sortingView->refresh();
    // Repeats the rule of updateMediaListController(), which could not apply it before the view
    // existed: events can be set apart only when grouping by object.
    m_sortingView->separateGroupsForEventsButton()->setEnabled(
        preferenceValue(QStringLiteral("groupingMode")).toInt() == MediaContainerListController::GroupByObject);
    showOptionsWidget(sender, m_sortingView);
}

// Rebuilds the menu from the view's factors and selects the current one. Each entry carries its
// factor in whole percent as data, with -100 for the automatic zoom; zoomPopupButtonChanged()
// turns that back.
void EditMediaPane::updateZoomButton()
{
    QComboBox *zoom = m_zoomPopupButton;
    MediaView *view = mediaSubView() ? mediaSubView()->mediaView() : nullptr;
    if (!zoom)
        return;
    // Clearing and filling changes the current index several times; the blocker keeps the combo
    // box silent until the end of this method.
    const QSignalBlocker blocker(zoom);
    zoom->clear();
    if (!view || !view->canHaveZoomFactor()) {
        zoom->addItem(QString());
        zoom->setEnabled(false);
        return;
    }
    const double current = view->zoomFactor();
    int selected = -1;
    for (double factor : view->possibleZoomFactors()) {
        // A factor of 0 is no zoom but asks for a separator. Separators count as items: for -1, 0,
        // 0.5, 1 the indexes run from 0 to 3, and a current factor of 0.5 selects 2. That is why
        // the index comes from count() and not from the number of factors.
        if (factor == 0) {
            zoom->insertSeparator(zoom->count());
            continue;
        }
        if (factor < 0)
            zoom->addItem(text(QStringLiteral("_EditMediaPane_Zoom_Auto")), -100);
        else
            zoom->addItem(QStringLiteral("%1%").arg(int(std::floor(factor * 100 + 1e-9))), int(factor * 100 + 1e-9));
        // qFuzzyCompare measures relative to the values and is of no use near zero. Adding 2 keeps
        // both sides well above it: the automatic -1 becomes 1 and 0.5 becomes 2.5.
        if (qFuzzyCompare(factor + 2, current + 2))
            selected = zoom->count() - 1;
    }
    // The current factor is none of the offered ones, for example 0.37. It gets an entry of its
    // own below a separator, here with the data 37, so that the menu does not show a zoom that is
    // not in force.
    if (selected < 0) {
        zoom->insertSeparator(zoom->count());
        zoom->addItem(text(QStringLiteral("_EditMediaPane_Zoom_Custom")), int(current * 100 + 1e-9));
        selected = zoom->count() - 1;
    }
    zoom->setCurrentIndex(selected);
    zoom->setEnabled(true);
}

void EditMediaPane::zoomPopupButtonChanged()
{
    MediaView *view = mediaSubView() ? mediaSubView()->mediaView() : nullptr;
    if (!view || !m_zoomPopupButton || m_zoomPopupButton->currentIndex() < 0)
        return;
    const int tag = m_zoomPopupButton->currentData().toInt();
    // The reverse of the data set in updateZoomButton(): 150 becomes 1.5, and the mark for the
    // automatic zoom becomes -1.0.
    view->setZoomFactor(tag == -100 || tag == -1 ? -1.0 : tag / 100.0);
}

// --- Further actions -----------------------------------------------------------------------

bool EditMediaPane::canExportSelection() const
{
    QList<MediaContainerListControllerBaseItem *> items(m_listController->selectedItems());
    // A read-only pane offers no export; otherwise the list controller decides for the whole
    // selection.
    return !isReadOnly() && m_listController->canExportItems(items);
}

bool EditMediaPane::canOpenSelectionInPreview() const
{
    const QList<MediaContainerListControllerMediaRelationItem *> items = selectedMediaItems();
    if (items.isEmpty())
        return false;
    // One medium of another kind, or an item without a medium, is enough to refuse the whole
    // selection. An empty selection was refused above, since this loop would let it pass.
    for (MediaContainerListControllerMediaRelationItem *item : items) {
        BaseMedia *media = item->media();
        if (!media || !(media->isKindOfEntity(QStringLiteral("MediaPicture")) || media->isKindOfEntity(QStringLiteral("MediaPDF"))))
            return false;
    }
    return true;
}

bool EditMediaPane::canEditImageOfSelection() const
{
    const QList<MediaContainerListControllerMediaRelationItem *> items = selectedMediaItems();
    // The order protects first(): it is reached only when exactly one item is selected.
    return !isReadOnly() && isImageEditingAvailable() && items.size() == 1 && items.first()->media()
           && items.first()->media()->isKindOfEntity(QStringLiteral("MediaPicture"));
}

QMenu *EditMediaPane::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    if (button != m_furtherActionsButton)
        return nullptr;
    // The menu is made anew for each call, so the enabled states below match the selection of that
    // moment. The actions test the selection again when they run.
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("furtherActionsMenu"));
    QPointer<EditMediaPane> self(this);
    QAction *exportItem = menu->addAction(text(QStringLiteral("_EditMediaPane_ExportMenuItem")), this, [self] {
        if (self)
            self->exportMedia();
    });
    exportItem->setEnabled(canExportSelection());
    QAction *preview = menu->addAction(text(QStringLiteral("_EditMediaPane_OpenInPreview")), this, [self] {
        if (self)
            self->openInPreview();
    });
    preview->setEnabled(canOpenSelectionInPreview());
    QAction *editImage = menu->addAction(text(QStringLiteral("_EditMediaPane_EditImage")), this, [self] {
        if (self)
            self->editMedia();
    });
    editImage->setEnabled(canEditImageOfSelection());
    if (!isImageEditingAvailable())
        editImage->setToolTip(text(QStringLiteral("_EditMediaPane_NotAvailable")));
    return menu;
}

void EditMediaPane::setExportPanelRunner(ExportPanelRunner runner)
{
    exportPanelRunner() = std::move(runner);
}

void EditMediaPane::exportMedia()
{
    if (!canExportSelection())
        return;
    QList<MediaContainerListControllerBaseItem *> items(m_listController->selectedItems());
    QList<MediaContainerListControllerMediaRelationItem *> mediaItems = selectedMediaItems();
    // Several media go into a folder, and the list controller reports the paths it wrote. A single
    // one goes to a file whose name its item proposes: with Portrait and jpg the dialog starts
    // with Portrait.jpg and filters by *.jpg.
    const bool folder = mediaItems.size() > 1;
    const QString suffix = folder ? QString() : mediaItems.first()->suffixWhenExportingAsFile();
    const QString proposed = folder ? QString() : mediaItems.first()->proposedFileName();
    QString chosen;
    // A runner replaces the dialogs completely and receives the same proposals. From both, an
    // empty answer means that the user cancelled.
    if (exportPanelRunner()) {
        chosen = exportPanelRunner()(this, folder, proposed, suffix);
    } else {
        QWidget *window = contentView() ? contentView()->window() : nullptr;
        if (folder)
            chosen = QFileDialog::getExistingDirectory(window, text(QStringLiteral("_EditMediaPane_ExportFolderTitle")));
        else
            chosen = QFileDialog::getSaveFileName(
                window, text(QStringLiteral("_EditMediaPane_ExportFileTitle")),
                proposed.isEmpty() ? QString() : proposed + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix),
                suffix.isEmpty() ? QString() : QStringLiteral("*.%1").arg(suffix));
    }
    if (chosen.isEmpty())
        return;
    // Cleared only after a choice was made, so a cancelled export leaves the paths of the one
    // before in place.
    m_lastExportedPaths.clear();
    Error error;
    if (folder) {
        error = m_listController->exportItems(items, QUrl::fromLocalFile(chosen), &m_lastExportedPaths);
    } else {
        // The extension is added only if the chosen name has none: Portrait becomes Portrait.jpg,
        // while Portrait.jpeg stays as it was typed.
        if (!suffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + suffix;
        error = m_listController->exportItem(mediaItems.first(), QUrl::fromLocalFile(chosen));
        if (!error)
            m_lastExportedPaths << chosen;
    }
    if (!error)
        return;
    // Kept in a member because the alert is still needed after this method returns, and so that
    // teardown() can end it with the pane.
    m_alert = std::make_unique<AlertPresenter>();
    m_alert->setAlertStyle(AlertPresenter::Style::Warning);
    m_alert->setMessageText(text(QStringLiteral("_EditMediaPane_ExportFailed")));
    m_alert->setInformativeText(error.localizedDescription());
    m_alert->beginSheetModalForWindow(contentView() ? contentView()->window() : nullptr, {});
}

void EditMediaPane::openInPreview()
{
    if (!canOpenSelectionInPreview())
        return;
    QList<QUrl> copies;
    Error error;
    for (MediaContainerListControllerMediaRelationItem *item : selectedMediaItems()) {
        const QString path = item->media()->mediaFilePath();
        QFile file(path);
        // A medium whose file cannot be read is passed over, and the others are still opened.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            continue;
        // A copy in our private folder: the package's own file is never handed out.
        const QList<QUrl> written = ShareService::writeFilesForSharing(
            item->proposedFileName().isEmpty() ? QStringLiteral("Media") : item->proposedFileName(), {file.readAll()},
            QFileInfo(path).suffix().toLower(), &error);
        copies += written;
    }
    if (copies.isEmpty())
        return;
    error = ShareService(ShareService::OpenWithDefaultApplication).performWithItems(copies);
    if (!error)
        return;
    m_alert = std::make_unique<AlertPresenter>();
    m_alert->setMessageText(text(QStringLiteral("_EditMediaPane_OpenFailed")));
    m_alert->setInformativeText(error.localizedDescription());
    m_alert->beginSheetModalForWindow(contentView() ? contentView()->window() : nullptr, {});
}

void EditMediaPane::editMedia()
{
    if (!canEditImageOfSelection())
        return;
    EditMediaPane_EditMediaControllerSubView *editor = editMediaControllerSubView();
    if (editor && editor->editMediaController())
        editor->editMediaController()->askToEditImageInMediaPicture(selectedMediaItems().first()->media());
}

// --- Adding and deleting -------------------------------------------------------------------

void EditMediaPane::addMedia()
{
    if (isReadOnly() || !isAddMediaAvailable())
        return;
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    request.entityName = QStringLiteral("BaseMedia");
    // With given containers the new media go to these. In the pane of all media the containers of
    // the selection are only a proposal, passed as an argument rather than as the target.
    if (showsMediaOfContainers()) {
        request.objects = m_listController->mediaContainersToRepresent();
    } else {
        // The objects of the selected media are proposed.
        QVariantList proposed;
        for (MediaContainerListControllerMediaRelationItem *item : selectedMediaItems())
            if (BaseObject *container = item->mediaContainer())
                proposed.append(QVariant::fromValue(container));
        request.arguments.insert(QStringLiteral("proposedMediaContainers"), proposed);
    }
    if (ManagedObjectContext *context = managedObjectContext())
        request.arguments.insert(QStringLiteral("packageController"),
                                 QVariant::fromValue(static_cast<QObject *>(context->coreDataPackageController())));
    // The media the sheet adds are selected once the list has them.
    auto before = std::make_shared<QSet<BaseObject *>>();
    // The sheet's callback does not tell which relations it made, so those present now are noted
    // and compared afterwards. The set is shared because the callback runs after this method has
    // returned.
    if (ManagedObjectContext *context = managedObjectContext())
        for (BaseObject *relation : context->allObjectsOfEntity(QStringLiteral("MediaRelation")))
            before->insert(relation);
    QPointer<EditMediaPane> self(this);
    SheetRegistryHelper::openSheet(QStringLiteral("AddMediaSheet"), request, contentView() ? contentView()->window() : nullptr,
                                   [self, before](BaseSheet *, qint64) {
                                       // The sheet may close after the pane or its context is
                                       // gone; there is then nothing left to select.
                                       if (!self || !self->managedObjectContext())
                                           return;
                                       ObjectList added;
                                       for (BaseObject *relation :
                                            self->managedObjectContext()->allObjectsOfEntity(QStringLiteral("MediaRelation")))
                                           if (!relation->isDeleted() && !before->contains(relation))
                                               added.push_back(relation);
                                       self->didAddMedia(added);
                                   });
}

void EditMediaPane::didAddMedia(const ObjectList &relations)
{
    // Covers a sheet closed without adding anything: the present selection stays.
    if (relations.empty())
        return;
    QPointer<EditMediaPane> self(this);
    // The list takes the new relations in first.
    QTimer::singleShot(100, this, [self, relations] {
        if (!self)
            return;
        const MediaContainerListItems items = self->m_listController->findItemsForObjects(relations);
        if (!items.isEmpty())
            self->m_listController->setSelectedItems(items);
    });
}

void EditMediaPane::deleteMedia()
{
    deleteMediaItems(m_listController->selectedItems());
}

// Serves both the remove button, through deleteMedia(), and the list column, which passes the
// items it was asked to delete. The list controller does the deleting; the pane only supplies the
// question to the user.
void EditMediaPane::deleteMediaItems(const MediaContainerListItems &items)
{
    if (isReadOnly() || items.isEmpty())
        return;
    QPointer<EditMediaPane> self(this);
    m_listController->deleteMediaItems(
        items, [self](const QString &informative, const QString &message, const QStringList &buttons,
                      const std::function<void(int)> &completion) {
            if (!self)
                return;
            self->m_alert = std::make_unique<AlertPresenter>();
            AlertPresenter *alert = self->m_alert.get();
            alert->setMessageText(message);
            alert->setInformativeText(informative);
            for (const QString &title : buttons)
                alert->addButtonWithTitle(title);
            if (QMessageBox *box = alert->messageBox())
                box->setIconPixmap(QPixmap::fromImage(
                    TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditMediaMaskIcon"), true).scaled(
                        48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            alert->beginSheetModalForWindow(self->contentView() ? self->contentView()->window() : nullptr,
                                            [completion](int response) {
                                                // Turns the alert's response into the index of the
                                                // button, counted from 0: the first button gives 0,
                                                // the second 1. A smaller response is not one of
                                                // these buttons, and completion is then not called
                                                // at all.
                                                if (response >= AlertPresenter::FirstButtonReturn)
                                                    completion(response - AlertPresenter::FirstButtonReturn);
                                            });
        });
}

// Both names are in use: descriptions may carry EditMediaRelationPane, which the editor column
// changes to EditMediaPane when a medium is opened from within this pane.
ALR_REGISTER_FUNCTION_PANE(EditMediaPane)
ALR_REGISTER_FUNCTION_PANE(EditMediaRelationPane)
