/*
 * Two sheets work with the same web service: one exports the site and uploads it as a new or an
 * existing tree, the other manages the trees and the account. An upload goes through
 * exportAndUpload(): export to a folder, hand the folder to the service, then wait for the
 * delegate callbacks that report progress and the end. The login passes between sheets as
 * transient user data on the document's package, read when a controller is made, written when a
 * sheet closes and cleared on logout. Callbacks that may run later hold their sheet in a QPointer
 * and test it first.
 */
#include "publishing/ArborloreWebWebSiteExportPublishSheet.h"

#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/WebSiteExportController.h"
#include "core/web/WebSiteWriter.h"
#include "panes/BaseSheetWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "panes/ShareService.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "publishing/ArborloreWebFormSheets.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Looks a key up in the CoreWebSiteExport table, while commonText() below uses CoreCommon. A key
// handed to the wrong helper is searched for in the wrong table.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// The initialiser runs with the other globals of this source, so both sheets can be opened by name
// from the registry without a registration call elsewhere.
const bool sheetsRegistered = [] {
    ArborloreWebWebSiteExportPublishSheet::registerSheet();
    ManageArborloreWebSheet::registerSheet();
    return true;
}();

// An explicit packageController argument wins over the package of the managed object context. A
// missing argument or an object of another class makes qobject_cast give null and falls through to
// the context; without a context the result is null, which the login helpers below accept.
CoreDataPackageController *packageOf(const SheetRequest &request)
{
    if (auto *package = qobject_cast<CoreDataPackageController *>(
            request.arguments.value(QStringLiteral("packageController")).value<QObject *>()))
        return package;
    return request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
}

} // namespace

// Without a package, or with nothing stored, this gives an empty map, and the controller made from
// it starts with no saved login.
QVariantMap ArborloreWebLogin::storedSettings(CoreDataPackageController *package)
{
    return package ? package->transientUserData(TransientUserDataKey).toMap() : QVariantMap();
}

void ArborloreWebLogin::storeSettings(CoreDataPackageController *package, const WebSiteExportALRServerController *controller)
{
    if (!package)
        return;
    // A null controller and a controller with empty settings end the same way: an invalid QVariant
    // replaces the stored value. Passing nullptr is therefore how loggedOut() forgets the login.
    const QVariantMap settings = controller ? controller->getSettingsDictionary() : QVariantMap();
    package->setTransientUserData(settings.isEmpty() ? QVariant() : QVariant(settings), TransientUserDataKey);
}

// Publish sheet ----------------------------------------------------------------------------------

void ArborloreWebWebSiteExportPublishSheet::registerSheet()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("ArborloreWebWebSiteExportPublishSheet"),
        [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            auto *controller = qobject_cast<WebSiteExportController *>(
                request.arguments.value(QStringLiteral("webSiteExportController")).value<QObject *>());
            // A null result means the sheet is not available. It needs both an export controller,
            // which does the export, and a configured service to upload to.
            if (!controller || !WebSiteExportALRServerController::isServiceSetUp())
                return nullptr;
            return std::make_unique<ArborloreWebWebSiteExportPublishSheet>(controller, packageOf(request));
        });
}

// This sheet owns its service controller and seeds it with the login stored on the package, so a
// user who logged in through an earlier sheet of the document need not do so again.
ArborloreWebWebSiteExportPublishSheet::ArborloreWebWebSiteExportPublishSheet(WebSiteExportController *controller,
                                                                             CoreDataPackageController *packageController,
                                                                             QObject *parent)
    : BaseWebSiteExportPublishSheet(controller, parent)
    , m_coreDataPackageController(packageController)
    , m_webSiteExportALRServerController(
          std::make_unique<WebSiteExportALRServerController>(ArborloreWebLogin::storedSettings(packageController)))
{
    // Only marks the constant as used; the registration itself ran in its initialiser.
    Q_UNUSED(sheetsRegistered)
    m_webSiteExportALRServerController->addDelegate(this);
}

ArborloreWebWebSiteExportPublishSheet::~ArborloreWebWebSiteExportPublishSheet()
{
    // The qualified name states that this class's version runs: virtual dispatch inside a
    // destructor never reaches a further derived class.
    ArborloreWebWebSiteExportPublishSheet::teardown();
}

void ArborloreWebWebSiteExportPublishSheet::teardown()
{
    // teardown() may be called explicitly and again by the destructor, so the flag lets this part
    // run once. The base version is called each time.
    if (!m_tornDownService) {
        m_tornDownService = true;
        closeProgressWindow();
        // The views go before the controller they listen to. The sheet then removes itself as
        // delegate before the controller's own teardown, so it gets no callbacks from that step.
        if (m_containerView)
            m_containerView->teardown();
        if (m_webSiteExportALRServerController) {
            m_webSiteExportALRServerController->removeDelegate(this);
            m_webSiteExportALRServerController->teardown();
        }
        m_coreDataPackageController.clear();
    }
    BaseWebSiteExportPublishSheet::teardown();
}

QString ArborloreWebWebSiteExportPublishSheet::titleForHeader() const
{
    return text("_ArborloreWebWebSiteExportPublish_Title");
}

bool ArborloreWebWebSiteExportPublishSheet::loadNibNamed(const QString &name)
{
    // The interface is built in code, and the name serves only as a check that the caller asks for
    // this sheet's content.
    if (name != nibName())
        return false;
    m_containerView = new ArborloreWebContainerView(text("_ArborloreWebWebSiteExportPublish_ListTopHint"),
                                                    text("_ArborloreWebWebSiteExportPublish_NoTreesPresentTitle"),
                                                    text("_ArborloreWebWebSiteExportPublish_NoTreesPresentMessage"));
    m_containerView->resize(800, 460);
    setContentView(m_containerView);
    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_manageArborloreWebButton = new QPushButton(text("_ArborloreWebWebSiteExportPublish_Manage"), bottomBar);
    buttons->addWidget(m_manageArborloreWebButton);
    m_openTreeInBrowserButton = new QPushButton(text("_ManageArborloreWeb_OpenInBrowser"), bottomBar);
    buttons->addWidget(m_openTreeInBrowserButton);
    buttons->addStretch(1);
    m_closeButton = new QPushButton(commonText("_Common_CloseButton"), bottomBar);
    buttons->addWidget(m_closeButton);
    m_replaceExistingTreeButton = new QPushButton(text("_ArborloreWebWebSiteExportPublish_ReplaceExistingTree"), bottomBar);
    buttons->addWidget(m_replaceExistingTreeButton);
    m_uploadAsNewTreeButton = new QPushButton(text("_ArborloreWebWebSiteExportPublish_UploadAsNewTree"), bottomBar);
    buttons->addWidget(m_uploadAsNewTreeButton);
    setBottomBarContentView(bottomBar);
    connect(m_manageArborloreWebButton, &QPushButton::clicked, this, &ArborloreWebWebSiteExportPublishSheet::manageArborloreWeb);
    connect(m_openTreeInBrowserButton, &QPushButton::clicked, this, &ArborloreWebWebSiteExportPublishSheet::openTreeInBrowser);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(m_closeButton); });
    connect(m_replaceExistingTreeButton, &QPushButton::clicked, this, &ArborloreWebWebSiteExportPublishSheet::replaceExistingTree);
    connect(m_uploadAsNewTreeButton, &QPushButton::clicked, this, &ArborloreWebWebSiteExportPublishSheet::uploadAsNewTree);
    // The container stores this function, so it holds the sheet weakly and does nothing once the
    // sheet is gone.
    QPointer<ArborloreWebWebSiteExportPublishSheet> self(this);
    m_containerView->stateChanged = [self] {
        if (self)
            self->updateBottomBarButtons();
    };
    // Comes last on purpose: the buttons exist and stateChanged is set, so a change reported while
    // the controller is being attached already reaches updateBottomBarButtons().
    m_containerView->setController(m_webSiteExportALRServerController.get());
    return true;
}

const WebSiteExportALRTreeObject *ArborloreWebWebSiteExportPublishSheet::selectedTree() const
{
    // Null while the login view is shown, since there is then no list, and also when no row is
    // selected. Callers need just one null test for both cases.
    return m_containerView && m_containerView->treesListView() ? m_containerView->treesListView()->selectedALRTreeObject()
                                                               : nullptr;
}

void ArborloreWebWebSiteExportPublishSheet::updateBottomBarButtons()
{
    // State changes can arrive before loadNibNamed() has made the buttons. They are created
    // together, so testing one covers the others.
    if (!m_uploadAsNewTreeButton)
        return;
    const bool loggedIn = m_webSiteExportALRServerController && m_webSiteExportALRServerController->loggedIn();
    // Idle needs both the window gone and the flag cleared. During an upload with a tree selected,
    // for example, Open in Browser stays enabled while Upload, Replace and Manage are off.
    const bool idle = !m_progressWindow && !m_uploading;
    m_uploadAsNewTreeButton->setEnabled(loggedIn && idle);
    m_replaceExistingTreeButton->setEnabled(loggedIn && idle && selectedTree());
    m_openTreeInBrowserButton->setEnabled(loggedIn && selectedTree());
    m_manageArborloreWebButton->setEnabled(loggedIn && idle);
}

void ArborloreWebWebSiteExportPublishSheet::close(QObject *sender)
{
    // Saved before the base class closes the sheet, so the next sheet of the document can start
    // with this login.
    ArborloreWebLogin::storeSettings(m_coreDataPackageController, m_webSiteExportALRServerController.get());
    BaseWebSiteExportPublishSheet::close(sender);
}

void ArborloreWebWebSiteExportPublishSheet::sheetWillClose()
{
    // Closing in the middle of an upload stops the service's work first. The settings are saved
    // here too, because a sheet can be closed without going through close().
    if (m_uploading && m_webSiteExportALRServerController)
        m_webSiteExportALRServerController->stopAllALRServerHandlers();
    ArborloreWebLogin::storeSettings(m_coreDataPackageController, m_webSiteExportALRServerController.get());
    BaseWebSiteExportPublishSheet::sheetWillClose();
    closeProgressWindow();
}

void ArborloreWebWebSiteExportPublishSheet::uploadAsNewTree()
{
    if (m_uploading || !m_webSiteExportALRServerController)
        return;
    auto form = std::make_shared<ArborloreWebRegisterNewTreeSheet>(m_webSiteExportALRServerController.get(),
                                                                   m_coreDataPackageController);
    QPointer<ArborloreWebWebSiteExportPublishSheet> self(this);
    ArborloreWebRegisterNewTreeSheet *raw = form.get();
    // Only result 1 goes on to the upload; any other result leaves everything as it was. The form
    // is reached through a raw pointer, so the name is copied out here and not in the delayed
    // step, when the form may no longer exist.
    form->openAsSheetModalForWindow(sheet(), [self, raw](qint64 result) {
        if (!self || result != 1)
            return;
        const QString name = raw->registeredTreeName();
        // After the form has gone: the export opens the progress window.
        QTimer::singleShot(0, self, [self, name] {
            if (self)
                self->exportAndUpload(name);
        });
    });
}

void ArborloreWebWebSiteExportPublishSheet::replaceExistingTree()
{
    // Replacing is an upload under a name that the service already has; no form is needed because
    // the tree exists.
    if (const WebSiteExportALRTreeObject *tree = selectedTree())
        exportAndUpload(tree->treeName());
}

void ArborloreWebWebSiteExportPublishSheet::exportAndUpload(const QString &treeName)
{
    if (m_uploading || treeName.isEmpty())
        return;
    // Set before the window opens and the buttons refresh, so a second click or a nested call
    // returns at the check above. The end handlers uploadedTree(), uploadEndedWithError() and
    // currentTaskCanceled() clear it again.
    m_uploading = true;
    openProgressWindow();
    updateBottomBarButtons();
    QPointer<ArborloreWebWebSiteExportPublishSheet> self(this);
    // The callback may run after this function has returned, so it captures its own copy of the
    // name and a weak pointer to the sheet.
    exportWebsiteWithMode(WebSiteWriter::WebServerExportMode,
                          [self, treeName](const QString &folder, const Error &error, const QStringList &persons) {
                              if (!self)
                                  return;
                              // A failed export takes the same path as a failed upload, which
                              // deletes the folder, closes the window and shows the error.
                              if (error) {
                                  self->uploadEndedWithError(error);
                                  return;
                              }
                              if (!self->m_progressWindow || !self->m_webSiteExportALRServerController)
                                  return;
                              self->m_progressWindow->setHeadlineTextString(
                                  text("_ArborloreWebWebSiteExportPublish_UploadProgressHeadline"));
                              WebSiteExportALRServerController *service = self->m_webSiteExportALRServerController.get();
                              // From here on Cancel has to stop the upload, not the export, so the
                              // progress window gets the service as its new target along with a
                              // matching action.
                              self->m_progressWindow->setCancelTarget(service);
                              self->m_progressWindow->setCancelAction([service] { service->stopAllALRServerHandlers(); });
                              // The set drops repeated persons: a list of A, B, A reaches the
                              // service as A and B.
                              service->uploadTree(treeName, folder, QSet<QString>(persons.begin(), persons.end()));
                          });
}

void ArborloreWebWebSiteExportPublishSheet::openTreeInBrowser()
{
    if (const WebSiteExportALRTreeObject *tree = selectedTree())
        ShareService::openWebAddressInBrowser(m_webSiteExportALRServerController->URLForTree(tree->treeName()));
}

void ArborloreWebWebSiteExportPublishSheet::manageArborloreWeb()
{
    // Hands over this sheet's own controller, so a logout or deletion made there is reported to
    // this sheet's views as well. They are refreshed once more when the manage sheet closes,
    // whatever its result.
    auto manage = std::make_shared<ManageArborloreWebSheet>(m_coreDataPackageController,
                                                            m_webSiteExportALRServerController.get());
    QPointer<ArborloreWebWebSiteExportPublishSheet> self(this);
    manage->openAsSheetModalForWindow(sheet(), [self](qint64) {
        if (self && self->m_containerView)
            self->m_containerView->updateViews();
    });
}

void ArborloreWebWebSiteExportPublishSheet::loggedOut(Controller *)
{
    // Clears the stored login at once, so that a sheet opened later does not start with the
    // settings of the ended session.
    ArborloreWebLogin::storeSettings(m_coreDataPackageController, nullptr);
    updateBottomBarButtons();
}

void ArborloreWebWebSiteExportPublishSheet::uploadDidBeginLongTask(Controller *)
{
    // Progress callbacks may arrive after the window has been closed, so each one tests the
    // pointer first.
    if (m_progressWindow)
        m_progressWindow->setProgress(-1);
}

void ArborloreWebWebSiteExportPublishSheet::uploadDidReachLevel(Controller *, double level)
{
    if (m_progressWindow)
        m_progressWindow->setProgress(float(level));
}

void ArborloreWebWebSiteExportPublishSheet::uploadDidReachProgressInformativeText(Controller *, const QString &informative)
{
    if (m_progressWindow)
        m_progressWindow->setInformativeTextString(informative);
}

void ArborloreWebWebSiteExportPublishSheet::uploadDidReachProgressTextUnderIndicator(Controller *, const QString &under)
{
    if (m_progressWindow)
        m_progressWindow->setProgressTextUnderIndicator(under);
}

void ArborloreWebWebSiteExportPublishSheet::uploadedTree(Controller *, const QString &treeName)
{
    m_uploading = false;
    // The exported folder was only the source for the upload and is removed as soon as the service
    // has finished with it.
    deleteExportedWebsiteFolder();
    closeProgressWindow();
    // Worked out before the alert, because the answer may come when the sheet and its controller
    // are gone. The callback then needs only the copied address.
    const QUrl address = m_webSiteExportALRServerController->URLForTree(treeName);
    QPointer<ArborloreWebWebSiteExportPublishSheet> self(this);
    showAlert(text("_WebSiteExport_ALRExport_Successful"), text("_WebSiteExport_ALRExport_Successful_Informative_Text"),
              {commonText("_Common_OKButton"), text("_WebSiteExport_ALRExport_Open_In_Browser")}, [self, address](int button) {
                  // Button 1 is the second title, Open in Browser; button 0 is OK. Either answer
                  // closes the sheet.
                  if (button == 1)
                      ShareService::openWebAddressInBrowser(address);
                  if (self)
                      self->close();
              });
}

void ArborloreWebWebSiteExportPublishSheet::uploadEndedWithError(const Error &error)
{
    // Unlike a successful upload, a failure leaves the sheet open, so the flag must be cleared for
    // the user to try again.
    m_uploading = false;
    deleteExportedWebsiteFolder();
    closeProgressWindow();
    QPointer<ArborloreWebWebSiteExportPublishSheet> self(this);
    // The buttons are refreshed when the alert is dismissed and also right below, without waiting
    // for the user.
    showAlertWithError(error, [self] {
        if (self)
            self->updateBottomBarButtons();
    });
    updateBottomBarButtons();
}

void ArborloreWebWebSiteExportPublishSheet::currentTaskCanceled(Controller *)
{
    // The same cleanup as after an error, but without an alert, since the user asked for the stop.
    m_uploading = false;
    deleteExportedWebsiteFolder();
    closeProgressWindow();
    updateBottomBarButtons();
}

// Manage sheet -----------------------------------------------------------------------------------

void ManageArborloreWebSheet::registerSheet()
{
    SheetRegistry::instance().registerClass(QStringLiteral("ManageArborloreWebSheet"),
                                            [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
                                                if (!WebSiteExportALRServerController::isServiceSetUp())
                                                    return nullptr;
                                                return std::make_unique<ManageArborloreWebSheet>(packageOf(request));
                                            });
}

// With a shared controller the sheet works on the caller's session and m_ownController stays
// empty. Without one it makes its own from the stored login. The rest of the class uses only
// m_controller, except teardown(), which must know who owns it.
ManageArborloreWebSheet::ManageArborloreWebSheet(CoreDataPackageController *packageController,
                                                 WebSiteExportALRServerController *sharedController, QObject *parent)
    : BaseSheet(parent)
    , m_coreDataPackageController(packageController)
{
    if (sharedController) {
        m_controller = sharedController;
    } else {
        m_ownController = std::make_unique<WebSiteExportALRServerController>(ArborloreWebLogin::storedSettings(packageController));
        m_controller = m_ownController.get();
    }
    m_controller->addDelegate(this);
}

ManageArborloreWebSheet::~ManageArborloreWebSheet()
{
    ManageArborloreWebSheet::teardown();
}

void ManageArborloreWebSheet::teardown()
{
    if (!m_tornDownManage) {
        m_tornDownManage = true;
        if (m_containerView)
            m_containerView->teardown();
        // The sheet leaves the delegate list in both cases, but tears down only a controller of
        // its own. A borrowed one is still in use by the publish sheet.
        if (m_controller)
            m_controller->removeDelegate(this);
        if (m_ownController)
            m_ownController->teardown();
        m_coreDataPackageController.clear();
    }
    BaseSheet::teardown();
}

QString ManageArborloreWebSheet::titleForHeader() const
{
    return text("_ManageArborloreWeb_Title");
}

bool ManageArborloreWebSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    m_containerView = new ArborloreWebContainerView(text("_ManageArborloreWeb_ListTopHint"),
                                                    text("_ManageArborloreWeb_NoTreesPresentTitle"),
                                                    text("_ManageArborloreWeb_NoTreesPresentMessage"));
    m_containerView->resize(874, 460);
    setContentView(m_containerView);
    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    // Creates a button, adds it to the row and connects it. Buttons appear in call order, so the
    // addStretch() between the calls separates the tree actions on the left from the account
    // actions on the right.
    const auto button = [&](QPointer<QPushButton> &target, const QString &title, void (ManageArborloreWebSheet::*action)()) {
        target = new QPushButton(title, bottomBar);
        buttons->addWidget(target);
        connect(target, &QPushButton::clicked, this, action);
    };
    button(m_deleteTreeButton, text("_ManageArborloreWeb_DeleteTree"), &ManageArborloreWebSheet::deleteTree);
    button(m_editTreePropertiesButton, text("_ManageArborloreWeb_EditTree"), &ManageArborloreWebSheet::editTreeProperties);
    button(m_openTreeInBrowserButton, text("_ManageArborloreWeb_OpenInBrowser"), &ManageArborloreWebSheet::openTreeInBrowser);
    buttons->addStretch(1);
    button(m_editUserButton, text("_ManageArborloreWeb_EditUser"), &ManageArborloreWebSheet::editUser);
    button(m_logoutButton, text("_ManageArborloreWeb_Logout"), &ManageArborloreWebSheet::logout);
    m_closeButton = new QPushButton(commonText("_Common_CloseButton"), bottomBar);
    m_closeButton->setDefault(true);
    buttons->addWidget(m_closeButton);
    // Connected by hand because close() takes the sender as an argument, which does not fit the
    // helper's parameterless action type.
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(m_closeButton); });
    setBottomBarContentView(bottomBar);
    QPointer<ManageArborloreWebSheet> self(this);
    m_containerView->stateChanged = [self] {
        if (self)
            self->updateButtons();
    };
    m_containerView->setController(m_controller);
    return true;
}

const WebSiteExportALRTreeObject *ManageArborloreWebSheet::selectedTree() const
{
    return m_containerView && m_containerView->treesListView() ? m_containerView->treesListView()->selectedALRTreeObject()
                                                               : nullptr;
}

void ManageArborloreWebSheet::updateButtons()
{
    if (!m_deleteTreeButton)
        return;
    const bool loggedIn = m_controller && m_controller->loggedIn();
    const bool selected = loggedIn && selectedTree();
    // Login decides whether these five buttons show, selection whether the three tree actions
    // work. Logged in with nothing selected, Edit User and Log Out are usable while Delete, Edit
    // and Open are visible but disabled. Close is left alone, so the sheet can be left while
    // logged out.
    for (QPushButton *button : {m_deleteTreeButton.data(), m_editTreePropertiesButton.data(), m_openTreeInBrowserButton.data(),
                                m_editUserButton.data(), m_logoutButton.data()})
        button->setVisible(loggedIn);
    m_deleteTreeButton->setEnabled(selected);
    m_editTreePropertiesButton->setEnabled(selected);
    m_openTreeInBrowserButton->setEnabled(selected);
}

void ManageArborloreWebSheet::close(QObject *sender)
{
    ArborloreWebLogin::storeSettings(m_coreDataPackageController, m_controller);
    BaseSheet::close(sender);
}

void ManageArborloreWebSheet::deleteTree()
{
    const WebSiteExportALRTreeObject *tree = selectedTree();
    if (!tree)
        return;
    // The name is copied because the list may reload while the question is open, and the tree
    // pointer should not be relied on after that.
    const QString name = tree->treeName();
    Question question(text("_ManageArborloreWeb_DeleteTree_Message"), text("_ManageArborloreWeb_DeleteTree_Informative").arg(name));
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setOkButtonTitle(commonText("_Common_DeleteButton"));
    question.setCancelButtonTitle(commonText("_Common_CancelButton"));
    QPointer<ManageArborloreWebSheet> self(this);
    QuestionPresentationHelper::showQuestion(&question, sheet(), [self, name](int answer) {
        // Checked again at answer time: the sheet or its controller may have gone in the meantime.
        // Success comes back through the list's deletedTree(), which reloads, and failure through
        // deleteTreeFailedWithError().
        if (self && self->m_controller && answer == Question::OKAnswer)
            self->m_controller->deleteTree(name);
    });
}

void ManageArborloreWebSheet::deleteTreeFailedWithError(Controller *, const Error &error)
{
    // A cancellation by the user is not reported as an error.
    if (!error.isUserCancelled())
        ArborloreWebFormSheet::showErrorAlert(sheet(), error);
}

void ManageArborloreWebSheet::editTreeProperties()
{
    if (const WebSiteExportALRTreeObject *tree = selectedTree()) {
        // Nothing is refreshed here after editing; the trees list reloads itself when the service
        // reports editedTree().
        auto form = std::make_shared<ArborloreWebEditTreeSheet>(m_controller, *tree);
        form->openAsSheetModalForWindow(sheet());
    }
}

void ManageArborloreWebSheet::editUser()
{
    if (!m_controller)
        return;
    auto form = std::make_shared<ArborloreWebEditUserSheet>(m_controller);
    form->openAsSheetModalForWindow(sheet());
}

void ManageArborloreWebSheet::openTreeInBrowser()
{
    if (const WebSiteExportALRTreeObject *tree = selectedTree())
        ShareService::openWebAddressInBrowser(m_controller->URLForTree(tree->treeName()));
}

void ManageArborloreWebSheet::logout()
{
    // Revoked on the service, and forgotten by every sheet of the document.
    if (m_controller)
        m_controller->logout();
}

void ManageArborloreWebSheet::loggedOut(Controller *)
{
    // Follows from logout() through the delegate call. With a shared controller the publish sheet
    // clears the same entry too, which does no harm because clearing twice leaves the same result.
    ArborloreWebLogin::storeSettings(m_coreDataPackageController, nullptr);
    updateButtons();
}
