/*
 * Runs the pane in which a web site is edited: a preview column, an inspector column and a bottom
 * bar for publishing, sharing and moving through the preview. One export controller, made in the
 * constructor, holds the site being edited, and the pane listens to it as a delegate. Exports and
 * shares run as chains of callbacks through questions, panels and the controller, and end in
 * finishExport or finishShare, or by closing the progress window on a cancel. The existence of
 * that window marks a chain as running, and m_tornDown stops what arrives too late.
 */
#include "WebSiteExportEditWebSitePane.h"

#include "charts_reports/SavedObjectEditorSupport.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/database/Question.h"
#include "core/database/ZipArchive.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedWebsite.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteExportALRServerController.h"
#include "core/web/WebSiteConfiguration.h"
#include "corewidgets/WebSitePreviewView.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/QuestionPresentationHelper.h"
#include "panes/ShareService.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "publishing/PublishingSavePanel.h"
#include "publishing/WebSiteExportPaneSubViewControllers.h"
#include "stats/TovaneStats.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QUrl>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// While this is empty, exportWebSiteToFolderForExportMode shows the ordinary folder panel.
WebSiteExportEditWebSitePane::FolderChooser &folderChooser()
{
    static WebSiteExportEditWebSitePane::FolderChooser chooser;
    return chooser;
}

// While this is empty, share() works in the private sharing folder of ShareService.
QString &sharingFolderForTesting()
{
    static QString folder;
    return folder;
}

// Gives null when the description holds no usable saved site; the callers take that as a new site
// or as a description that is not valid.
SavedWebsite *liveSavedWebsite(const QVariant &value)
{
    return SavedObjectEditorSupport::liveSavedObject<SavedWebsite>(value);
}

} // namespace

void WebSiteExportEditWebSitePane::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

void WebSiteExportEditWebSitePane::setSharingFolderForTesting(const QString &folder)
{
    sharingFolderForTesting() = folder;
}

// Opens the saved site named by the description, or a new empty one when there is no description
// or no live saved site. The controller is a child of the pane. The pane becomes its delegate only
// after the site is set, so setting it cannot call back into a pane that is still being built.
WebSiteExportEditWebSitePane::WebSiteExportEditWebSitePane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    m_webSiteExportController = new WebSiteExportController(managedObjectContext(), this);
    SavedWebsite *saved = description ? liveSavedWebsite(description->attribute(SavedWebsiteKey)) : nullptr;
    m_webSiteExportController->setWebSite(saved ? saved->restoreWebSite() : std::make_unique<WebSite>(), saved);
    m_webSiteExportController->addDelegate(this);
}

// Teardown may have run already; m_tornDown keeps its main part from running twice.
WebSiteExportEditWebSitePane::~WebSiteExportEditWebSitePane()
{
    teardown();
}

// Gives the plain pane name for an unsaved site, otherwise the name with the title in quotes: a
// pane name "Web Site" and the title "Family" give "Web Site 'Family'". A title being edited, kept
// in the description, goes before the stored one; when it is empty the stored title is used.
QString WebSiteExportEditWebSitePane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    const QString name = L10n::core(QStringLiteral("_FunctionTitle_WebSitePaneName"), QStringLiteral("CoreFunctionPaneNames"));
    SavedWebsite *saved = liveSavedWebsite(description.attribute(SavedWebsiteKey));
    if (!saved)
        return name;
    const QString edited = description.attribute(EditedTitleKey).toString();
    // Both values go in with one arg() call, so a title that itself contains "%1" or "%2" is shown
    // as typed and not filled in again.
    return QStringLiteral("%1 '%2'").arg(name, edited.isEmpty() ? saved->titleToDisplay() : edited);
}

void WebSiteExportEditWebSitePane::webSiteExportControllerPreviewDidChange(WebSiteExportController *)
{
    // A title typed in the site's options shows in the path at once.
    FunctionPaneDescriptionPtr description = functionPaneDescription();
    // Preview changes can arrive during teardown or before a configuration exists; there is no
    // title to take over then.
    if (m_tornDown || !description || !m_webSiteExportController || !m_webSiteExportController->webSiteConfiguration())
        return;
    const QString title = m_webSiteExportController->webSiteConfiguration()->websiteTitle();
    // The preview changes for many reasons besides the title. Stopping here when the title is the
    // same keeps the path from being updated for each of them.
    if (description->attribute(EditedTitleKey).toString() == title)
        return;
    // The attribute must be set before the path is updated, because displayNameWithDescription
    // reads the title from it.
    description->setAttribute(EditedTitleKey, title);
    if (PathPaneContainerController *path = pathPaneContainerController())
        path->manualUpdateForDisplayNameChange();
}

QImage WebSiteExportEditWebSitePane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExportMaskIcon"), true);
}

// A description is valid only as long as its saved site is live, so one made for a new, unsaved
// site does not pass.
bool WebSiteExportEditWebSitePane::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    return liveSavedWebsite(description.attribute(SavedWebsiteKey)) != nullptr;
}

SavedWebsite *WebSiteExportEditWebSitePane::savedWebsite() const
{
    return m_webSiteExportController ? m_webSiteExportController->savedWebsite() : nullptr;
}

// A missing context counts as read-only. Both ways of saving here, with the package and on leaving
// the pane, ask this first and then leave the site unstored.
bool WebSiteExportEditWebSitePane::isReadOnly() const
{
    ManagedObjectContext *context = managedObjectContext();
    return isInReadOnlyMode() || !context || context->isReadOnly();
}

// Null until the content view exists. The panels and alerts of PublishingSavePanel accept that and
// become modal for the application.
QWidget *WebSiteExportEditWebSitePane::windowOfPane() const
{
    return contentView() ? contentView()->window() : nullptr;
}

// Layout -----------------------------------------------------------------------------------------

bool WebSiteExportEditWebSitePane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->setFunctionPaneController(this);
    view->resize(300, 300);
    setContentView(view);
    return true;
}

// These names do double duty: rectOfSubViewController compares them with the class name of a
// column, and the accessors for the preview and the inspector look their columns up by them.
QStringList WebSiteExportEditWebSitePane::subViewControllerClassNames() const
{
    return {PreviewColumnName, InspectorColumnName};
}

// Places the preview left of the splitter and the inspector right of it, leaving one pixel for the
// splitter line. With bounds of 1000 by 600 at 0,0 and a splitter at 700, the preview is 700 wide
// and the inspector starts at 701 with a width of 299. With margins of 40 and 30 the preview
// starts at y 40 and is 530 high, while the inspector keeps the full 600. An unknown column gets
// an empty rectangle.
QRect WebSiteExportEditWebSitePane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                                            const QRect &bounds, FunctionPaneContainerView *)
{
    if (!column)
        return {};
    // Must stay the same calculation as in positionOfSplitter, or the columns and the splitter
    // line would part.
    const int position = SavedObjectEditorSupport::inspectorSplitterPosition(
        className(), bounds, InspectorFixedWidth, MinimumInspectorOffset, MaximumInspectorOffset);
    if (column->className() == PreviewColumnName)
        return QRect(bounds.x(), bounds.y() + topLayoutMargin(), position,
                     bounds.height() - topLayoutMargin() - bottomLayoutMargin());
    if (column->className() == InspectorColumnName)
        return QRect(position + 1, bounds.y(), bounds.width() - position - 1, bounds.height());
    return {};
}

QList<FunctionPaneContainerViewSplitterView *> WebSiteExportEditWebSitePane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return {SavedObjectEditorSupport::newInspectorSplitter(
        this, view ? view->functionPaneSubViewControllerWithName(InspectorColumnName) : nullptr)};
}

// Answers -1 for a missing splitter or one with another identifier. The two limits passed by
// reference are left as they came; the minimum and maximum offsets go into the calculation of the
// position instead.
int WebSiteExportEditWebSitePane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &, int &,
                                                     const QRect &bounds, FunctionPaneContainerView *)
{
    if (!splitter || splitter->identifier() != SavedObjectEditorSupport::InspectorSplitterIdentifier)
        return -1;
    return SavedObjectEditorSupport::inspectorSplitterPosition(className(), bounds, InspectorFixedWidth,
                                                               MinimumInspectorOffset, MaximumInspectorOffset);
}

void WebSiteExportEditWebSitePane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter,
                                                                 int delta, const QRect &bounds)
{
    // The base class hears of the drag only when the helper reports that it took it.
    if (SavedObjectEditorSupport::dragInspectorSplitter(splitter, delta, MinimumInspectorOffset, MaximumInspectorOffset))
        BaseFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// Null before the container view exists, when it has no such column, or when the column is of
// another type, so callers have to check.
WebSiteExportPane_PreviewSubViewController *WebSiteExportEditWebSitePane::previewSubViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<WebSiteExportPane_PreviewSubViewController *>(
                      view->functionPaneSubViewControllerWithName(PreviewColumnName))
                : nullptr;
}

WebSiteExportPane_InspectorSubViewController *WebSiteExportEditWebSitePane::inspectorSubViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<WebSiteExportPane_InspectorSubViewController *>(
                      view->functionPaneSubViewControllerWithName(InspectorColumnName))
                : nullptr;
}

WebSitePreviewView *WebSiteExportEditWebSitePane::previewView() const
{
    WebSiteExportPane_PreviewSubViewController *preview = previewSubViewController();
    return preview ? preview->previewView() : nullptr;
}

// Set-up -----------------------------------------------------------------------------------------

void WebSiteExportEditWebSitePane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // The base class is told on each call, but the set-up runs once. A second run would add the
    // observer again, load the site again and count the pane twice in the statistics.
    if (m_tornDown || m_didSetUp)
        return;
    m_didSetUp = true;
    ManagedObjectContext *context = managedObjectContext();
    // Listens to the package of this pane's context only, so saving another open package does not
    // store this site. The handler holds a plain pointer to the pane, which is why teardown must
    // remove the observer.
    if (CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr)
        NotificationCenter::defaultCenter().addObserver(this, CoreDataPackageControllerWillSave, package,
                                                        [this](const Notification &) { coreDataPackageControllerWillSave(); });
    // The site is loaded before the inspector updates its content views, so these are updated with
    // the site already set up.
    if (m_webSiteExportController)
        m_webSiteExportController->setupAndLoadWebsite();
    if (WebSiteExportPane_InspectorSubViewController *inspector = inspectorSubViewController())
        inspector->updateContentViews();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

// The bar can be filled more than once. The buttons and the publish menu are made the first time
// and kept; later calls only add them to the bar again and refresh the arrows.
void WebSiteExportEditWebSitePane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_tornDown)
        return;
    QPointer<WebSiteExportEditWebSitePane> self(this);
    // Turns a method of the pane into a button handler that ignores the widget it is given and
    // does nothing once the pane is gone.
    const auto call = [self](void (WebSiteExportEditWebSitePane::*method)()) {
        return [self, method](QWidget *) {
            if (self)
                (self.data()->*method)();
        };
    };
    if (!m_startExportPopupButton) {
        m_startExportPopupButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExport_Publish"), true),
            text("_WebSiteExport_PublishButton"), QString(), {}, true);
        m_publishMenu = new QMenu(m_startExportPopupButton);
        connect(m_publishMenu->addAction(text("_WebSiteExport_ExportToFolderMenuItem")), &QAction::triggered, this,
                [self] {
                    if (self)
                        self->exportWebSiteToFolder();
                });
        m_publishMenu->addSeparator();
        // A way to publish whose sheet is missing, or the web service while none is set up,
        // is offered disabled with the reason as its tool tip.
        const auto sheetItem = [&](const char *title, const QString &sheetName) {
            // Whether the sheet is registered is looked up once, while the menu is built. The
            // title and the sheet name are all that differs between the ways to publish that open
            // a sheet.
            QAction *item = m_publishMenu->addAction(text(title));
            const bool available = SheetRegistryHelper::isRegistered(sheetName);
            item->setEnabled(available);
            if (!available)
                item->setToolTip(text("_WebSiteExport_NotAvailableYet"));
            connect(item, &QAction::triggered, this, [self, sheetName] {
                if (self)
                    self->openPublishSheet(sheetName);
            });
            return item;
        };
        QAction *serviceItem = sheetItem("_WebSiteExport_UploadToArborloreWebMenuItem", ArborloreWebSheetName);
        // Runs when the service address in the user defaults changes, so the item follows the
        // setting while the pane is open. When the sheet itself is not registered it returns
        // early, which keeps the item disabled with the tool tip set above.
        const auto updateServiceItem = [serviceItem, self](const QString &, const QVariant &) {
            if (!self || !SheetRegistryHelper::isRegistered(ArborloreWebSheetName))
                return;
            serviceItem->setEnabled(WebSiteExportALRServerController::isServiceSetUp());
            serviceItem->setToolTip(WebSiteExportALRServerController::notSetUpReason());
        };
        UserDefaults::standardUserDefaults().addObserver(this, WebSiteExportALRServerController::ServiceURLDefaultsKey,
                                                         updateServiceItem, true);
        sheetItem("_WebSiteExport_UploadToFTPMenuItem", FTPSheetName);
        m_publishMenu->addSeparator();
        sheetItem("_WebSiteExport_BurnCDMenuItem", BurnSheetName);
        // A QMenu shows no tool tips unless told to, and the reasons on the disabled items would
        // stay hidden.
        m_publishMenu->setToolTipsVisible(true);
        m_startExportPopupButton->setMenu(m_publishMenu);
    }
    bar->addView(m_startExportPopupButton, true, ButtonBar::Center);
    if (!m_shareButton)
        m_shareButton = PaneBarButtons::makeButton(QStringLiteral("ShareButton"), text("_WebSiteExport_ShareMenuItem"),
                                                   QString(), call(&WebSiteExportEditWebSitePane::share),
                                                   ButtonBarButton::EdgeInsets());
    bar->addView(m_shareButton, true, ButtonBar::Center);
    if (!m_navigateBackButton)
        m_navigateBackButton = PaneBarButtons::makeButton(QStringLiteral("LargeBackArrow"),
                                                          text("_WebSiteExport_NavigateBackButton"), QString(),
                                                          call(&WebSiteExportEditWebSitePane::navigateBack),
                                                          ButtonBarButton::EdgeInsets());
    bar->addView(m_navigateBackButton, true, ButtonBar::Left);
    if (!m_navigateForwardButton)
        m_navigateForwardButton = PaneBarButtons::makeButton(QStringLiteral("LargeForwardArrow"),
                                                             text("_WebSiteExport_NavigateForwardButton"), QString(),
                                                             call(&WebSiteExportEditWebSitePane::navigateForward),
                                                             ButtonBarButton::EdgeInsets());
    bar->addView(m_navigateForwardButton, true, ButtonBar::Left);
    updateBackAndForwardButtons();
}

// Without a preview both arrows are disabled. Each button is checked by itself, as this may be
// called before the bar is filled.
void WebSiteExportEditWebSitePane::updateBackAndForwardButtons()
{
    WebSitePreviewView *preview = previewView();
    if (m_navigateBackButton)
        m_navigateBackButton->setEnabled(preview && preview->canGoBack());
    if (m_navigateForwardButton)
        m_navigateForwardButton->setEnabled(preview && preview->canGoForward());
}

void WebSiteExportEditWebSitePane::navigateBack()
{
    if (WebSitePreviewView *preview = previewView())
        preview->goBack();
}

void WebSiteExportEditWebSitePane::navigateForward()
{
    if (WebSitePreviewView *preview = previewView())
        preview->goForward();
}

// Hands the sheet the same controller the pane edits with, so the sheet works on the site as it
// stands, unsaved changes included.
void WebSiteExportEditWebSitePane::openPublishSheet(const QString &sheetName)
{
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    // The cast to QObject fixes the type stored in the variant. A sheet has to read a QObject
    // pointer and cast it back; storing the derived pointer type would change what it finds.
    request.arguments.insert(QStringLiteral("webSiteExportController"),
                             QVariant::fromValue(static_cast<QObject *>(m_webSiteExportController.data())));
    // Without a context the argument is left out altogether, not passed as null.
    if (ManagedObjectContext *context = managedObjectContext())
        request.arguments.insert(QStringLiteral("packageController"),
                                 QVariant::fromValue(static_cast<QObject *>(context->coreDataPackageController())));
    SheetRegistryHelper::openSheet(sheetName, request, windowOfPane());
}

// Export to a folder -----------------------------------------------------------------------------

void WebSiteExportEditWebSitePane::exportWebSiteToFolder()
{
    // An export or a share that is under way holds the progress window, so a second one is ignored
    // until it ends.
    if (m_progressWindow || !m_webSiteExportController || m_tornDown)
        return;
    // Made before the first question but not opened yet. From here on it blocks another export, so
    // each way out of the chain has to close it, cancelling included; otherwise the pane would
    // refuse to export or share from then on.
    m_progressWindow = std::make_unique<ProgressWindow>(windowOfPane());
    m_progressWindow->setHeadlineTextString(text("_WebSiteExport_Progress_CreatingWebsiteHeadline"));
    m_progressWindow->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExportMaskIcon"), true));
    m_progressWindow->setProgress(-1);
    Question question(text("_WebSitesController_ExportWebSiteToFolder_Question_Message"),
                      text("_WebSitesController_ExportWebSiteToFolder_Question_Informative"));
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setCancelButtonTitle(commonText("_Common_CancelButton"));
    // The order matters: continueExportWithAnswer takes the first title as local viewing and the
    // second as the web server.
    question.setOtherButtonsTitles({text("_WebSitesController_ExportWebSiteToFolder_ForLocalViewing"),
                                    text("_WebSitesController_ExportWebSiteToFolder_ForWebServer")});
    QPointer<WebSiteExportEditWebSitePane> self(this);
    QuestionPresentationHelper::showQuestion(&question, windowOfPane(), [self](int answer) {
        // Goes on once the alert has gone: what follows opens panels and the progress window,
        // which run the event loop.
        if (self)
            QTimer::singleShot(0, self, [self, answer] {
                if (self)
                    self->continueExportWithAnswer(answer);
            });
    });
}

void WebSiteExportEditWebSitePane::continueExportWithAnswer(int answer)
{
    // The pane may have been torn down between the answer and this later turn; the window is gone
    // then and the export ends quietly.
    if (!m_progressWindow || m_tornDown)
        return;
    if (answer == Question::FirstOtherButtonAnswer) {
        m_progressWindow->setInformativeTextString(text("_WebSiteExport_Progress_CreatingWebsiteForLocalViewingInformative"));
        exportWebSiteToFolderForExportMode(WebSiteWriter::LocalViewingExportMode);
    } else if (answer == Question::FirstOtherButtonAnswer + 1) {
        m_progressWindow->setInformativeTextString(text("_WebSiteExport_Progress_CreatingWebsiteForWebServerInformative"));
        exportWebSiteToFolderForExportMode(WebSiteWriter::WebServerExportMode);
    } else {
        // Cancel lands here, as does any answer other than the two modes. Closing the window lets
        // the next export start.
        closeProgressWindow();
    }
}

// Asks for the folder and goes on with exportIntoFolder. The answer is taken up on a later turn of
// the event loop, so the panel can finish first, and the pane is checked again on that turn
// because it can go away in between.
void WebSiteExportEditWebSitePane::exportWebSiteToFolderForExportMode(int mode)
{
    QPointer<WebSiteExportEditWebSitePane> self(this);
    const auto done = [self, mode](const QString &path) {
        if (!self)
            return;
        QTimer::singleShot(0, self, [self, mode, path] {
            if (!self)
                return;
            // An empty path is a cancelled panel.
            if (path.isEmpty())
                self->closeProgressWindow();
            else
                self->exportIntoFolder(path, mode);
        });
    };
    // The site's title, cleaned for use as a file name, is proposed, with "Website" as the
    // fallback.
    const QString proposed = ShareService::cleanedFileName(
        m_webSiteExportController && m_webSiteExportController->webSiteConfiguration()
            ? m_webSiteExportController->webSiteConfiguration()->websiteTitle()
            : QString(),
        QStringLiteral("Website"));
    if (folderChooser())
        folderChooser()(windowOfPane(), proposed, done);
    else
        PublishingSavePanel::beginFolderPanel(windowOfPane(), proposed, done);
}

// Writes the site into the chosen folder. The work sits in a lambda because it starts either at
// once or only after the user has agreed to replace a folder; path and mode are captured by value
// so that they outlast this call.
void WebSiteExportEditWebSitePane::exportIntoFolder(const QString &path, int mode)
{
    if (!m_progressWindow || !m_webSiteExportController)
        return;
    QPointer<WebSiteExportEditWebSitePane> self(this);
    const auto start = [self, path, mode](bool moveForeignFolderToTrash) {
        if (!self || !self->m_progressWindow)
            return;
        // The folder has to be ready before the controller writes into it. When that fails,
        // finishExport shows the error and the progress window is never opened.
        const Error prepared = WebSiteExportController::prepareExportFolderAtPath(path, moveForeignFolderToTrash);
        if (prepared) {
            self->finishExport(path, mode, prepared);
            return;
        }
        // Opened only now, when no question or panel is left to answer, so it does not cover them.
        self->m_progressWindow->open();
        self->m_webSiteExportController->exportWebSiteToURL(
            path, mode,
            [self](int percent, const QString &progressText) {
                // Progress can still be reported after the window has been closed, by teardown for
                // example.
                if (!self || !self->m_progressWindow)
                    return;
                self->m_progressWindow->setProgress(float(percent));
                // An empty text leaves the last one standing, so the line does not flicker between
                // steps.
                if (!progressText.isEmpty())
                    self->m_progressWindow->setProgressTextUnderIndicator(progressText);
            },
            [self, path, mode](const Error &error, const QStringList &) {
                if (self)
                    self->finishExport(path, mode, error);
            });
    };
    if (WebSiteExportController::exportFolderStateAtPath(path) != WebSiteExportController::ForeignExportFolder) {
        // Goes on without asking, and passes false so that a foreign folder would not be moved
        // without the user's consent.
        start(false);
        return;
    }
    // A folder with files of someone else's is kept unless the user agrees to move it to the
    // trash.
    Question question(text("_WebSitesController_ExportWebSiteToFolder_ReplaceFolder_Message").arg(QFileInfo(path).fileName()),
                      text("_WebSitesController_ExportWebSiteToFolder_ReplaceFolder_Informative"));
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setOkButtonTitle(text("_WebSitesController_ExportWebSiteToFolder_ReplaceFolder_MoveToTrash"));
    question.setCancelButtonTitle(commonText("_Common_CancelButton"));
    QuestionPresentationHelper::showQuestion(&question, windowOfPane(), [self, start](int answer) {
        if (!self)
            return;
        // Waits for the next turn so that the question is gone before the progress window opens.
        QTimer::singleShot(0, self, [self, start, answer] {
            if (!self)
                return;
            if (answer == Question::OKAnswer)
                start(true);
            else
                self->closeProgressWindow();
        });
    });
}

// The common end of an export, reached with an error from preparing the folder or with the result
// of the export itself. The progress window is closed first, so the alert or the question does not
// appear beneath it and a new export can start.
void WebSiteExportEditWebSitePane::finishExport(const QString &path, int mode, const Error &error)
{
    closeProgressWindow();
    // Teardown closes the progress window too; a result that comes after it is dropped without a
    // message.
    if (m_tornDown)
        return;
    if (error) {
        PublishingSavePanel::showAlertSheet(windowOfPane(), text("_WebSitesController_ExportWebSiteToFolder_Failed"),
                                            error.localizedDescription());
        return;
    }
    Question question(text("_WebSitesController_ExportedWebSiteToFolder"));
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    // OK stands in the place of the cancel button, as it is the answer that does nothing further.
    question.setCancelButtonTitle(commonText("_Common_OKButton"));
    QStringList others{text("_WebSitesController_ExportWebSiteToFolder_OpenFolderInFinder")};
    // The browser button exists only for a site made for local viewing. Being second in the list,
    // it gives FirstOtherButtonAnswer + 1, which the handler below turns into opening index.html.
    if (mode == WebSiteWriter::LocalViewingExportMode)
        others.append(commonText("_Common_OpenInBrowser"));
    question.setOtherButtonsTitles(others);
    // Captures just the path, so the answer still works when the pane has been closed meanwhile.
    QuestionPresentationHelper::showQuestion(&question, windowOfPane(), [path](int answer) {
        if (answer == Question::FirstOtherButtonAnswer)
            ShareService(ShareService::OpenWithDefaultApplication).performWithItems({QUrl::fromLocalFile(path)});
        else if (answer == Question::FirstOtherButtonAnswer + 1)
            ShareService(ShareService::OpenWithDefaultApplication)
                .performWithItems({QUrl::fromLocalFile(QDir(path).filePath(QStringLiteral("index.html")))});
    });
}

// Can be called when there is no window. The pointer is moved out first: closing may run other
// code of the pane, which then already finds no export under way and cannot close the same window
// twice.
void WebSiteExportEditWebSitePane::closeProgressWindow()
{
    if (!m_progressWindow)
        return;
    std::unique_ptr<ProgressWindow> window = std::move(m_progressWindow);
    // A window opened more than once has to be closed as often; one that was never opened skips
    // the loop.
    while (window->openCount() > 0)
        window->close();
    window->teardown();
}

// Share ------------------------------------------------------------------------------------------

void WebSiteExportEditWebSitePane::share()
{
    // Writes the site into a temporary folder, zips it and offers the archive to the share
    // services. It uses the same window as the folder export to keep the two from running at once.
    if (m_progressWindow || !m_webSiteExportController || m_tornDown)
        return;
    Error error;
    const QString base = sharingFolderForTesting().isEmpty() ? ShareService::privateSharingFolder(&error)
                                                              : sharingFolderForTesting();
    // An empty base means the sharing folder could not be had, and the error filled in by that
    // call says why.
    if (base.isEmpty()) {
        PublishingSavePanel::showAlertSheet(windowOfPane(), text("_WebSiteExport_Share_Failed"), error.localizedDescription());
        return;
    }
    // One folder of our own per share; the one of the share before goes now.
    m_shareFolder.reset();
    // The archive of the share before lay in the folder that was just deleted, so its path must
    // not be kept.
    m_lastShareArchivePath.clear();
    // QTemporaryDir replaces the X's with random characters and deletes the folder when the object
    // goes. The object is therefore kept in a member: the archive has to outlive this function,
    // until the next share or the end of the pane.
    m_shareFolder = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("WebSiteExport-XXXXXX")));
    if (!m_shareFolder->isValid()) {
        m_shareFolder.reset();
        PublishingSavePanel::showAlertSheet(windowOfPane(), text("_WebSiteExport_Share_Failed"), QString());
        return;
    }
    // The pages get a folder of their own one level down, which leaves room beside it for the
    // archive.
    const QString siteFolder = QDir(m_shareFolder->path()).filePath(QStringLiteral("Website"));
    m_progressWindow = std::make_unique<ProgressWindow>(windowOfPane());
    m_progressWindow->setHeadlineTextString(text("_WebSiteExport_Progress_CreatingWebsiteHeadline"));
    m_progressWindow->setInformativeTextString(text("_WebSiteExport_Progress_CreatingWebsiteForSharingInformative"));
    m_progressWindow->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExportMaskIcon"), true));
    m_progressWindow->setProgress(-1);
    m_progressWindow->open();
    if (!QDir().mkpath(siteFolder)) {
        // Goes through finishShare even though nothing was exported, so the window is closed and
        // the alert shown in the one place that does it.
        finishShare(siteFolder, Error(WebSiteExportController::ErrorDomain, 7, QStringLiteral("The folder could not be made.")));
        return;
    }
    QPointer<WebSiteExportEditWebSitePane> self(this);
    m_webSiteExportController->exportWebSiteToURL(
        siteFolder, WebSiteWriter::LocalViewingExportMode,
        [self](int percent, const QString &) {
            // The text that comes with the percentage is not used here; the line about sharing set
            // above stays.
            if (self && self->m_progressWindow)
                self->m_progressWindow->setProgress(float(percent));
        },
        [self, siteFolder](const Error &error, const QStringList &) {
            if (self)
                self->finishShare(siteFolder, error);
        });
}

// Zips the pages if the export worked, then tidies up and shows the result. A failed export and a
// failed zip share one error variable, so the first failure is the one reported.
void WebSiteExportEditWebSitePane::finishShare(const QString &siteFolder, const Error &exportError)
{
    Error error = exportError;
    // Lies next to the site folder, not inside it: for ".../WebSiteExport-ab12cd/Website" the
    // archive goes into ".../WebSiteExport-ab12cd". Inside, it would become part of what is being
    // zipped.
    const QString archive = QDir(QFileInfo(siteFolder).path()).filePath(ShareArchiveName);
    if (!error)
        error = ZipArchive::zipFolder(siteFolder, archive);
    // Only the archive stays.
    QDir(siteFolder).removeRecursively();
    closeProgressWindow();
    if (m_tornDown)
        return;
    if (error) {
        // A failed zip may leave part of an archive behind. After a failed export there is no
        // file, and the call does nothing.
        QFile::remove(archive);
        PublishingSavePanel::showAlertSheet(windowOfPane(), text("_WebSiteExport_Share_Failed"), error.localizedDescription());
        return;
    }
    // Set only after a complete archive, so a path here means that the last share worked.
    m_lastShareArchivePath = archive;
    showShareServices(archive);
}

// Offers the services for zip files in a menu at the share button, and needs that button as parent
// and anchor.
void WebSiteExportEditWebSitePane::showShareServices(const QString &archivePath)
{
    if (!m_shareButton)
        return;
    // Each share builds a new menu, because the items of the old one still point to the archive
    // before. Deleting a null pointer is allowed, so the first share needs no check.
    delete m_shareServicesMenu.data();
    m_shareServicesMenu = new QMenu(m_shareButton);
    for (const std::shared_ptr<ShareService> &service : ShareService::sharingServicesForFileSuffix(QStringLiteral("zip"))) {
        QAction *item = m_shareServicesMenu->addAction(service->image(), service->title());
        // The shared pointer in the capture keeps the service alive after the loop, until its item
        // is gone.
        connect(item, &QAction::triggered, this, [service, archivePath] {
            service->performWithItems({QUrl::fromLocalFile(archivePath)});
        });
    }
    QPointer<QMenu> menu(m_shareServicesMenu);
    // Anchors the menu at the middle of the button's upper edge.
    ControlsMenuPresenter::popUpMenu(menu, QPoint(m_shareButton->width() / 2, 0), m_shareButton);
}

// Saving -----------------------------------------------------------------------------------------

void WebSiteExportEditWebSitePane::coreDataPackageControllerWillSave()
{
    // Stores the edited site as part of saving the package, so the package does not go to disk
    // with the older version. An unmodified site is left alone.
    if (!isReadOnly() && m_webSiteExportController && m_webSiteExportController->webSiteWasModified())
        m_webSiteExportController->storeWebSiteWithCompletionHandler();
}

// Decides whether the pane may be left at once or asks about unsaved changes first. Leaving waits
// for the completion handler, so each path that has one must call it or pass it on; a path that
// forgot it would leave the user stuck in the pane.
void WebSiteExportEditWebSitePane::breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
    FunctionPaneDescriptionsContainer *, std::function<void()> completionHandler)
{
    if (!completionHandler)
        return;
    // Nothing to save, or no way to save it: the pane is left without a question.
    if (m_tornDown || isReadOnly() || !m_webSiteExportController || !m_webSiteExportController->webSiteWasModified()) {
        completionHandler();
        return;
    }
    Question question(text("_WebSiteExport_ShouldSaveModifiedWebSite_MessageText"),
                      text("_WebSiteExport_ShouldSaveModifiedWebSite_InformativeText"));
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setOkButtonTitle(commonText("_Common_Save"));
    // Discarding is the other way out: the pane is left either way.
    question.setCancelButtonTitle(commonText("_Common_Discard"));
    QPointer<WebSiteExportEditWebSitePane> self(this);
    QuestionPresentationHelper::showQuestion(&question, windowOfPane(), [self, completionHandler](int answer) {
        if (self && answer == Question::OKAnswer && self->m_webSiteExportController) {
            // The handler goes along with the store request instead of being called here, so
            // leaving waits for the site to be stored.
            self->m_webSiteExportController->storeWebSiteWithCompletionHandler(completionHandler);
            return;
        }
        // Also reached when the pane went away while the question was open; whoever waits for the
        // handler still gets the call.
        completionHandler();
    });
}

void WebSiteExportEditWebSitePane::webSiteExportControllerLimitedPersonsForPreview(WebSiteExportController *)
{
    QWidget *window = windowOfPane();
    // The notice is only information, so it is dropped, not put off, when the pane is not on
    // screen or another modal window is up.
    if (!window || !window->isVisible() || QApplication::activeModalWidget())
        return;
    Question question(text("_WebSitesController_LimitedPersonsForPreview_Question_Message"),
                      text("_WebSitesController_LimitedPersonsForPreview_Question_Informative"));
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setOkButtonTitle(commonText("_Common_OKButton"));
    question.setQuestionIdentifierToTrackDoNotAskAgain(LimitedPersonsQuestionIdentifier);
    // Checked before the question is shown, so a user who turned the notice off sees nothing at
    // all.
    if (question.shouldNotBeAskedAgain())
        return;
    // There is nothing to do after OK, hence the empty handler.
    QuestionPresentationHelper::showQuestion(&question, window, [](int) {});
}

void WebSiteExportEditWebSitePane::teardown()
{
    if (!m_tornDown) {
        // Set before anything else, because the steps below can call back into the pane, and its
        // methods look at this flag to stop.
        m_tornDown = true;
        // Once the pane is gone, the path's history names the site by its stored title.
        if (FunctionPaneDescriptionPtr description = functionPaneDescription())
            description->setAttribute(EditedTitleKey, QVariant());
        // The package observer uses a plain pointer to the pane, so it has to go before the pane
        // does.
        NotificationCenter::defaultCenter().removeObserver(this);
        UserDefaults::standardUserDefaults().removeObserver(this);
        if (m_webSiteExportController) {
            // Removed as delegate first, so that the controller's own teardown no longer reports
            // to the pane.
            m_webSiteExportController->removeDelegate(this);
            m_webSiteExportController->teardown();
        }
        // Ends an export or share still under way as far as the pane is concerned; later callbacks
        // find no window or see the flag.
        closeProgressWindow();
        delete m_shareServicesMenu.data();
    }
    // Outside the check, so the base class is called on each teardown, the second one from the
    // destructor included.
    BaseFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(WebSiteExportEditWebSitePane)
