/*
 * Connects the list of saved web sites, its controller and the bottom button bar. Button clicks go
 * to the WebSitesController, which answers through the delegate methods at the end of the class:
 * selection changes, requests to edit, questions and the empty state. The order matters: the
 * constructor registers the delegate, the content view is built next, and the controller is
 * started once the container has finished adding the pane. teardown undoes this and sets
 * m_tornDown, which stops later starts, button population and edit requests.
 */
#include "WebSiteExportWebSitesPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/PlaceholderView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/web/WebSiteExportALRServerController.h"
#include "platform/UserDefaults.h"
#include "core/model/SavedWebsite.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/WebSitesView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/QuestionPresentationHelper.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include <QEvent>
#include <QTimer>

namespace {

// The sheet is found by this name at run time, so the pane needs no header of it. The same
// constant serves the availability test and the opening, which keeps the two in step.
const QString ManageSheetClassName = QStringLiteral("ManageArborloreWebSheet");

// Looks keys up in the CoreWebSiteExport table. The pane's title is in CoreFunctionPaneNames
// instead and cannot be fetched through this helper.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

} // namespace

WebSiteExportWebSitesPane::WebSiteExportWebSitesPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    ManagedObjectContext *context = managedObjectContext();
    m_webSitesController = new WebSitesController(context, this);
    // Registered before start is called, so that callbacks made while starting reach the pane.
    m_webSitesController->addDelegate(this);
}

WebSiteExportWebSitesPane::~WebSiteExportWebSitesPane()
{
    teardown();
}

QString WebSiteExportWebSitesPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_WebSiteExportWebSitesPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage WebSiteExportWebSitesPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExportMaskIcon"), true);
}

bool WebSiteExportWebSitesPane::isReadOnly() const
{
    // A missing controller counts as read-only, so the commands that change data stay disabled
    // when there is nothing to carry them out.
    return isInReadOnlyMode() || !m_webSitesController || m_webSitesController->isReadOnly();
}

bool WebSiteExportWebSitesPane::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(300, 300);
    m_webSitesView = new WebSitesView(m_webSitesController, view);
    m_webSitesView->setGeometry(view->rect());
    // The content view is a plain QWidget without a resizeEvent of its own here, so the pane
    // watches its resize events to lay out the children.
    view->installEventFilter(this);
    setContentView(view);
    return true;
}

bool WebSiteExportWebSitesPane::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed: after the layout it still goes to the base class, whose result
    // decides.
    if (watched == contentView() && event->type() == QEvent::Resize)
        layout();
    return BaseFunctionPaneController::eventFilter(watched, event);
}

void WebSiteExportWebSitesPane::layout()
{
    QWidget *view = contentView();
    if (!view)
        return;
    // The list covers the whole view and receives the bar margins as content insets in
    // layoutMarginsChanged, while the placeholder gets the margins with its frame.
    if (m_webSitesView)
        m_webSitesView->setGeometry(view->rect());
    if (m_placeholderView)
        m_placeholderView->setFrameAndLayoutInRect(view->rect(), QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
}

void WebSiteExportWebSitesPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_tornDown)
        return;
    // The container may report more than once, for which m_started limits the start to a single
    // time. Starting waits until here because a placeholder requested while there is no content
    // view is dropped. The statistics counter below has no such guard and rises with every report.
    if (!m_started && m_webSitesController) {
        m_started = true;
        m_webSitesController->start();
    }
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
    updateBottomBarButtons();
}

void WebSiteExportWebSitesPane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    if (m_webSitesView)
        m_webSitesView->setContentEdgeInsets(QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
    layout();
}

void WebSiteExportWebSitesPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_tornDown)
        return;
    // The button actions may outlive the pane, so they hold a weak pointer and do nothing once it
    // is gone.
    QPointer<WebSiteExportWebSitesPane> self(this);
    const auto button = [&](QPointer<ButtonBarButton> &field, const char *image, const char *label,
                            void (WebSiteExportWebSitesPane::*method)(), ButtonBar::Position position) {
        // A button is made on the first population and reused later; if it was destroyed in
        // between, the QPointer is null and a new one is made. Adding it to the bar happens every
        // time.
        if (!field)
            field = PaneBarButtons::makeButton(QString::fromLatin1(image), text(label), QString(),
                                               [self, method](QWidget *) {
                                                   if (self)
                                                       (self.data()->*method)();
                                               },
                                               ButtonBarButton::EdgeInsets());
        bar->addView(field, true, position);
    };
    button(m_addWebSiteButton, "LargeAddButton", "_WebSites_AddNewWebSiteButton", &WebSiteExportWebSitesPane::addNewWebSite,
           ButtonBar::Center);
    button(m_editWebSiteButton, "EditObjectButton", "_WebSites_EditWebSiteButton", &WebSiteExportWebSitesPane::editWebSite,
           ButtonBar::Center);
    button(m_duplicateWebSiteButton, "DuplicateButton", "_WebSites_DuplicateWebSiteButton",
           &WebSiteExportWebSitesPane::duplicateWebSite, ButtonBar::Center);
    button(m_deleteWebSiteButton, "LargeRemoveButton", "_WebSites_DeleteWebSiteButton",
           &WebSiteExportWebSitesPane::deleteWebSite, ButtonBar::Center);
    // This test must come before the button call below, which fills the field. That way the
    // observer is added together with a new button and not again on a later population that finds
    // the button alive.
    if (!m_manageTreesOnArborloreWebButton) {
        QPointer<WebSiteExportWebSitesPane> self(this);
        UserDefaults::standardUserDefaults().addObserver(this, WebSiteExportALRServerController::ServiceURLDefaultsKey,
                                                         [self](const QString &, const QVariant &) {
                                                             if (self)
                                                                 self->updateBottomBarButtons();
                                                         });
    }
    button(m_manageTreesOnArborloreWebButton, "WebSiteExportMaskIcon", "_WebSites_ManageArborloreWebButton",
           &WebSiteExportWebSitesPane::manageTreesOnArborloreWeb, ButtonBar::Right);
    updateBottomBarButtons();
}

// Works out every state anew, so it can be called at any time and in any order; buttons not yet
// made are skipped. Population, selection changes, the end of adding the pane and a change of the
// service URL default all lead here.
void WebSiteExportWebSitesPane::updateBottomBarButtons()
{
    const bool selected = m_webSitesController && m_webSitesController->selectedWebsite();
    const bool writable = !isReadOnly();
    if (m_addWebSiteButton)
        m_addWebSiteButton->setEnabled(writable);
    // Editing does not depend on write access. With a web site selected in a read-only tree, Edit
    // stays enabled as long as the editor pane is available, while Add, Duplicate and Delete are
    // disabled.
    if (m_editWebSiteButton)
        m_editWebSiteButton->setEnabled(selected && isFunctionPaneAvailable(EditPaneName));
    if (m_duplicateWebSiteButton)
        m_duplicateWebSiteButton->setEnabled(selected && writable);
    if (m_deleteWebSiteButton)
        m_deleteWebSiteButton->setEnabled(selected && writable);
    if (m_manageTreesOnArborloreWebButton) {
        // Managing needs the web-publishing service; without it the button says why.
        const bool available = SheetRegistryHelper::isRegistered(ManageSheetClassName);
        const bool setUp = WebSiteExportALRServerController::isServiceSetUp();
        m_manageTreesOnArborloreWebButton->setEnabled(available && setUp);
        // A sheet that is not registered takes precedence: its text is shown whether or not the
        // service is set up.
        m_manageTreesOnArborloreWebButton->setToolTip(!available ? text("_WebSites_ManageArborloreWeb_NotAvailable")
                                                                 : WebSiteExportALRServerController::notSetUpReason());
    }
}

void WebSiteExportWebSitesPane::addNewWebSite()
{
    // The read-only state is tested again because this method is public and can be called without
    // the button. duplicateWebSite and deleteWebSite do the same.
    if (m_webSitesController && !isReadOnly())
        m_webSitesController->addNewWebsiteAndSelect(true);
}

void WebSiteExportWebSitesPane::editWebSite()
{
    // Opens nothing itself. The editor is pushed in webSitesControllerRequestsToEditSavedWebsite,
    // where a null selection is caught as well.
    if (m_webSitesController)
        m_webSitesController->editWebsite(m_webSitesController->selectedWebsite());
}

void WebSiteExportWebSitesPane::duplicateWebSite()
{
    if (!m_webSitesController || isReadOnly())
        return;
    // The selection moves to the copy only when one was made; on a null result it stays where it
    // was.
    if (SavedWebsite *copy = m_webSitesController->duplicateWebsite(m_webSitesController->selectedWebsite()))
        m_webSitesController->setSelectedWebsite(copy);
}

void WebSiteExportWebSitesPane::deleteWebSite()
{
    if (m_webSitesController && !isReadOnly())
        m_webSitesController->deleteSelectedWebsite();
}

void WebSiteExportWebSitesPane::manageTreesOnArborloreWeb()
{
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    // Without a context the sheet is still requested, but the packageController argument is
    // absent. The cast fixes the type stored in the variant as QObject pointer, which is the type
    // a reader has to ask for.
    if (ManagedObjectContext *context = managedObjectContext())
        request.arguments.insert(QStringLiteral("packageController"),
                                 QVariant::fromValue(static_cast<QObject *>(context->coreDataPackageController())));
    SheetRegistryHelper::openSheet(ManageSheetClassName, request, contentView() ? contentView()->window() : nullptr);
}

void WebSiteExportWebSitesPane::selectionChangedForWebSitesController(WebSitesController *, SavedWebsite *)
{
    updateBottomBarButtons();
}

bool WebSiteExportWebSitesPane::webSitesControllerRequestsToEditSavedWebsite(WebSitesController *,
                                                                             SavedWebsite *savedWebsite)
{
    // Returns true here too, so the result does not tell the controller whether an editor was
    // opened.
    if (!savedWebsite || m_tornDown || !isFunctionPaneAvailable(EditPaneName))
        return true;
    if (m_webSitesView)
        m_webSitesView->showProgressIndicatorForWebSite(savedWebsite);
    // The progress mark shows for one turn of the event loop before the editor is pushed.
    QPointer<WebSiteExportWebSitesPane> self(this);
    // savedWebsite is captured as a bare pointer, so its context is watched in its place. The
    // tests in the callback depend on their order: isDeleted is called on the object only after
    // the pane and the context are known to be alive.
    QPointer<QObject> guard(savedWebsite->managedObjectContext());
    QTimer::singleShot(0, this, [self, guard, savedWebsite] {
        if (!self || !guard || savedWebsite->isDeleted())
            return;
        // Passing null takes the progress mark away before the editor is pushed, so the list does
        // not still show it when the user comes back.
        if (self->m_webSitesView)
            self->m_webSitesView->showProgressIndicatorForWebSite(nullptr);
        PathPaneContainerController *container = self->pathPaneContainerController();
        if (!container)
            return;
        auto description = FunctionPaneDescription::create(EditPaneName, self->managedObjectContext());
        // Stored as a BaseObject pointer; the receiving pane has to read the attribute with that
        // type.
        description->setAttribute(SavedWebsiteAttributeKey, QVariant::fromValue(static_cast<BaseObject *>(savedWebsite)));
        container->appendFunctionPaneWithFunctionPaneDescription(description);
    });
    return true;
}

bool WebSiteExportWebSitesPane::webSitesControllerWantsToPresentQuestion(WebSitesController *, const Question &question,
                                                                         const std::function<void(int answer)> &completion)
{
    QuestionPresentationHelper::showQuestion(&question, contentView() ? contentView()->window() : nullptr,
                                             [completion](int answer) {
                                                 // The controller may pass an empty completion, and
                                                 // calling an empty std::function would throw.
                                                 if (completion)
                                                     completion(answer);
                                             });
    return true;
}

void WebSiteExportWebSitesPane::webSitesControllerWantsToDisplayPlaceholder(WebSitesController *, const QString &title,
                                                                            const QString &informative,
                                                                            const QString &actionButtonTitle,
                                                                            const std::function<void()> &action)
{
    // A null title is the signal to remove the placeholder and show the list again. The test is
    // isNull, so a title that is empty but not null still shows a placeholder.
    if (title.isNull()) {
        if (m_placeholderView) {
            m_placeholderView->hide();
            m_placeholderView->teardown();
            // Deletion is deferred because this call can come from the placeholder's own button
            // action. Clearing the pointer at once makes the next request build a new placeholder.
            m_placeholderView->deleteLater();
            m_placeholderView = nullptr;
        }
        if (m_webSitesView)
            m_webSitesView->show();
        return;
    }
    QWidget *view = contentView();
    if (!view)
        return;
    // Remembers whether the placeholder is new, since an existing one is updated in place without
    // fading in. Two titled requests in a row give one fade-in; a removal between them gives two.
    const bool made = !m_placeholderView;
    if (made)
        m_placeholderView = new PlaceholderView(view);
    m_placeholderView->setTitle(title);
    m_placeholderView->setMessage(informative);
    m_placeholderView->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExportMaskIcon"), true));
    // Without an action both the button title and the callback are cleared, so a reused
    // placeholder does not keep those of the previous request.
    m_placeholderView->setButtonTitle(action ? actionButtonTitle : QString());
    m_placeholderView->setButtonAction(action ? PlaceholderView::ButtonAction([action](QWidget *) { action(); })
                                              : PlaceholderView::ButtonAction());
    // A new web site may be added more than once from the same empty state (after an undo).
    m_placeholderView->setDisablesButtonOnceActionHasFired(false);
    if (m_webSitesView)
        m_webSitesView->hide();
    m_placeholderView->show();
    m_placeholderView->raise();
    // A new placeholder has no geometry yet, so it is laid out before the animation starts.
    layout();
    if (made) {
        ++m_placeholderFadeIns;
        m_placeholderView->addOrderInAnimation();
    }
}

void WebSiteExportWebSitesPane::teardown()
{
    if (!m_tornDown) {
        // Set first, so that callbacks arriving while the parts are taken down already see the
        // pane as closed.
        m_tornDown = true;
        // The defaults object is shared and outlives the pane, so the observer added with the
        // manage button must be removed here.
        UserDefaults::standardUserDefaults().removeObserver(this);
        // The list goes before the controller it displays, and the delegate is removed before the
        // controller's teardown so that this sends no more callbacks to the pane.
        if (m_webSitesView)
            m_webSitesView->teardown();
        if (m_webSitesController) {
            m_webSitesController->removeDelegate(this);
            m_webSitesController->teardown();
        }
        if (m_placeholderView)
            m_placeholderView->teardown();
    }
    BaseFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(WebSiteExportWebSitesPane)
