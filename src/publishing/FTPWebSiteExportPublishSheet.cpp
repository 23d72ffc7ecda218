/*
 * Lets the user enter FTP settings, exports the web site to a local folder and uploads that
 * folder, with a progress window in front. Settings come from the web site configuration and the
 * login from the keychain; both are written back when the sheet closes. startUpload() checks the
 * server, locks the controls, runs the export and hands the result to the upload controller, which
 * reports back through the delegate methods. Those methods either end the run or put a question to
 * the user and pass on the answer. Callbacks that may outlive the sheet hold it through a QPointer
 * and check it before use.
 */
#include "publishing/FTPWebSiteExportPublishSheet.h"

#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteConfiguration.h"
#include "core/web/WebSiteExportController.h"
#include "core/web/WebSiteWriter.h"
#include "core/database/Question.h"
#include "panes/BaseSheetWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// The initialiser runs registerSheet() during static initialisation, so the sheet can be requested
// by name before any instance exists.
const bool sheetRegistered = [] {
    FTPWebSiteExportPublishSheet::registerSheet();
    return true;
}();

// Ends typing in the sheet, so that what the field shows is what is read.
void endEditing(QWidget *window)
{
    // Both the window and its focus widget may be null, for instance when no field has been
    // clicked; then there is nothing to end.
    if (window && window->focusWidget())
        window->focusWidget()->clearFocus();
}

} // namespace

void FTPWebSiteExportPublishSheet::registerSheet()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("FTPWebSiteExportPublishSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            // The arguments travel as QObject pointers. A missing entry or an object of another
            // class turns into null through qobject_cast, so a wrong request is caught below
            // instead of being used.
            auto *controller = qobject_cast<WebSiteExportController *>(
                request.arguments.value(QStringLiteral("webSiteExportController")).value<QObject *>());
            auto *package = qobject_cast<CoreDataPackageController *>(
                request.arguments.value(QStringLiteral("packageController")).value<QObject *>());
            // The export controller is required, while the package controller may be null.
            if (!controller)
                return nullptr;
            return std::make_unique<FTPWebSiteExportPublishSheet>(controller, package);
        });
}

// The sheet owns the upload controller from the start but becomes its delegate only in
// startUpload(), once there is a folder to upload. The package controller is not owned and is held
// weakly.
FTPWebSiteExportPublishSheet::FTPWebSiteExportPublishSheet(WebSiteExportController *controller,
                                                           CoreDataPackageController *packageController,
                                                           QObject *parent)
    : BaseWebSiteExportPublishSheet(controller, parent)
    , m_coreDataPackageController(packageController)
    , m_ftpUploadController(std::make_unique<FTPUploadController>())
{
    Q_UNUSED(sheetRegistered)
}

FTPWebSiteExportPublishSheet::~FTPWebSiteExportPublishSheet()
{
    // Virtual calls no longer reach derived classes in a destructor; the qualified name makes that
    // visible. Running teardown() again after an earlier explicit call is fine, because of the
    // flag checked there.
    FTPWebSiteExportPublishSheet::teardown();
}

void FTPWebSiteExportPublishSheet::teardown()
{
    // The upload part runs once, however often teardown() is called; the base class part is called
    // each time. The delegate is removed before the controller is torn down, so that stopping it
    // cannot call back into a sheet that is going away.
    if (!m_tornDownFTP) {
        m_tornDownFTP = true;
        if (m_ftpUploadController) {
            m_ftpUploadController->setFtpUploadControllerDelegate(nullptr);
            m_ftpUploadController->teardown();
        }
        m_coreDataPackageController.clear();
    }
    BaseWebSiteExportPublishSheet::teardown();
}

QString FTPWebSiteExportPublishSheet::titleForHeader() const
{
    return text("_FTPWebSiteExportPublish_Title");
}

// Null when there is no export controller, so callers must check the result.
WebSiteConfiguration *FTPWebSiteExportPublishSheet::configuration() const
{
    return webSiteExportController() ? webSiteExportController()->webSiteConfiguration() : nullptr;
}

QString FTPWebSiteExportPublishSheet::durationText(double seconds)
{
    // Rounds to the nearest second and treats negative input as 0. For 3599.6 the sum is 3600.1,
    // cut to 3600, which gives "01:00:00" and not "00:59:60". Hours are not wrapped at 24 and may
    // take more than two digits.
    const qint64 whole = qint64(seconds < 0 ? 0 : seconds + 0.5);
    return QString::asprintf("%02d:%02d:%02d", int(whole / 3600), int(whole / 60 % 60), int(whole % 60));
}

// Builds the content in code and refuses any name but nibName(). It has to succeed before
// nibDidLoad(), which uses the fields and buttons without checking them.
bool FTPWebSiteExportPublishSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(10);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    // Takes the member by reference, so that one call creates the field, stores it and adds its
    // labelled row. The order of the calls is therefore the order of the rows.
    const auto field = [&](QPointer<QLineEdit> &edit, const char *label, const char *objectName) {
        edit = new QLineEdit(content);
        edit->setObjectName(QString::fromLatin1(objectName));
        edit->setMinimumWidth(300);
        form->addRow(text(label), edit);
    };
    field(m_serverTextField, "_FTPWebSiteExportPublish_ServerLabel", "server");
    m_serverTextField->setPlaceholderText(text("_FTPWebSiteExportPublish_ServerPlaceholder"));
    field(m_portTextField, "_FTPWebSiteExportPublish_PortLabel", "port");
    // The field is the validator's parent and deletes it along with itself.
    m_portTextField->setValidator(new QIntValidator(0, 65535, m_portTextField));
    // Equal maximum and minimum widths fix the port field at 90; the minimum also has to replace
    // the 300 set by the helper above.
    m_portTextField->setMaximumWidth(90);
    m_portTextField->setMinimumWidth(90);
    field(m_pathTextField, "_FTPWebSiteExportPublish_PathLabel", "path");
    m_pathTextField->setPlaceholderText(text("_FTPWebSiteExportPublish_PathPlaceholder"));
    field(m_userTextField, "_FTPWebSiteExportPublish_UserLabel", "user");
    field(m_passwordSecureTextField, "_FTPWebSiteExportPublish_PasswordLabel", "password");
    m_passwordSecureTextField->setEchoMode(QLineEdit::Password);
    m_useTLSCheckBox = new QCheckBox(text("_FTPWebSiteExportPublish_UseTLS"), content);
    form->addRow(QString(), m_useTLSCheckBox);
    layout->addLayout(form);
    m_tlsWarningLabel = new QLabel(text("_FTPWebSiteExportPublish_NoTLSWarning"), content);
    m_tlsWarningLabel->setWordWrap(true);
    m_tlsWarningLabel->setObjectName(QStringLiteral("tlsWarning"));
    m_tlsWarningLabel->setStyleSheet(QStringLiteral("color: #c0392b;"));
    m_tlsWarningLabel->setMaximumWidth(420);
    layout->addWidget(m_tlsWarningLabel);
    layout->addStretch(1);
    setContentView(content);

    // The positions in this list decide which button is which: index 0 closes and index 1 uploads.
    // Change the list and the two lookups below together.
    const QList<QPushButton *> buttons = setBottomBarButtons({commonText("_Common_CloseButton"), text("_FTPWebSiteExportPublish_UploadButton")});
    m_closeButton = buttons.at(0);
    m_uploadButton = buttons.at(1);
    return true;
}

// Fills the fields from the configuration, asks the keychain for the login and connects the
// signals last. Setting the check box therefore does not trigger updateTLSWarning(); the call at
// the end brings the warning in line once.
void FTPWebSiteExportPublishSheet::nibDidLoad()
{
    if (WebSiteConfiguration *config = configuration()) {
        if (!config->ftpServer().isEmpty())
            m_serverTextField->setText(config->ftpServer());
        // A stored port of 0 means none was entered and leaves the field empty.
        // storeSettingsInWebsiteConfiguration() writes 0 for an empty field, so this survives
        // closing and reopening.
        if (config->ftpPort() > 0)
            m_portTextField->setText(QString::number(config->ftpPort()));
        if (!config->ftpPath().isEmpty())
            m_pathTextField->setText(config->ftpPath());
        m_useTLSCheckBox->setChecked(config->ftpUseTLS());
    } else {
        // Without a configuration, TLS starts switched on.
        m_useTLSCheckBox->setChecked(true);
    }
    const QString server = m_serverTextField->text();
    // Logins are filed under the server text, so without a server there is nothing to look up.
    if (!server.isEmpty()) {
        // The keychain may answer after the sheet has been destroyed; the weak pointer lets the
        // callback notice that.
        QPointer<FTPWebSiteExportPublishSheet> self(this);
        KeychainManager::sharedKeychainManager().getPassword(
            server, [self](bool found, const QString &password, const QString &userName) {
                // What the user typed meanwhile stays.
                if (!self || !found || !self->m_userTextField)
                    return;
                // User name and password are checked separately: if the user has typed only a
                // name, the stored password is still filled in.
                if (!userName.isEmpty() && self->m_userTextField->text().isEmpty())
                    self->m_userTextField->setText(userName);
                if (!password.isEmpty() && self->m_passwordSecureTextField->text().isEmpty())
                    self->m_passwordSecureTextField->setText(password);
            });
    }
    connect(m_useTLSCheckBox, &QCheckBox::toggled, this, &FTPWebSiteExportPublishSheet::updateTLSWarning);
    connect(m_uploadButton, &QPushButton::clicked, this, &FTPWebSiteExportPublishSheet::startUpload);
    // Goes through the virtual close(), so typing is ended before the settings are read.
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(m_closeButton); });
    updateTLSWarning();
}

void FTPWebSiteExportPublishSheet::updateTLSWarning()
{
    if (!m_tlsWarningLabel || !m_useTLSCheckBox)
        return;
    m_tlsWarningLabel->setVisible(!m_useTLSCheckBox->isChecked());
    // The sheet grows by the warning and shrinks back without it, instead of squeezing the
    // fields or keeping an empty band.
    fitSheetToContent();
}

void FTPWebSiteExportPublishSheet::setControlsEnabled(bool enabled)
{
    // Fields that were not created or are already gone are null and skipped. The Close button is
    // locked too, so during an upload the way out is the progress window's cancel action.
    for (QWidget *control : std::initializer_list<QWidget *>{m_userTextField, m_passwordSecureTextField, m_serverTextField,
                                                             m_portTextField, m_pathTextField, m_useTLSCheckBox,
                                                             m_uploadButton, m_closeButton})
        if (control)
            control->setEnabled(enabled);
}

void FTPWebSiteExportPublishSheet::close(QObject *sender)
{
    // Must come before the base class closes the sheet, since the closing sheet reads its fields
    // to store the settings.
    endEditing(sheet());
    BaseWebSiteExportPublishSheet::close(sender);
}

void FTPWebSiteExportPublishSheet::sheetWillClose()
{
    // An upload still running is cancelled without a delegate, so that uploadCanceled() does not
    // act on a sheet that is already closing.
    if (m_ftpUploadController && m_ftpUploadController->isUploading()) {
        m_ftpUploadController->setFtpUploadControllerDelegate(nullptr);
        m_ftpUploadController->cancelUpload();
    }
    BaseWebSiteExportPublishSheet::sheetWillClose();
    // Settings are kept on closing whether or not anything was uploaded.
    storeSettingsInWebsiteConfiguration();
}

void FTPWebSiteExportPublishSheet::storeSettingsInWebsiteConfiguration()
{
    WebSiteConfiguration *config = configuration();
    // The server field is null when the content was never loaded or is already destroyed; the
    // stored settings then stay as they are.
    if (!config || !m_serverTextField)
        return;
    // The trimmed text is both the stored server and the keychain key, so nibDidLoad() finds the
    // login again under the same name. If the server is empty, or both user name and password are,
    // the keychain is not touched and an earlier entry remains.
    const QString server = m_serverTextField->text().trimmed();
    config->setValue(WebSiteConfiguration::FtpServerKey, server);
    // An empty field converts to 0, which nibDidLoad() reads as no port.
    config->setValue(WebSiteConfiguration::FtpPortKey, m_portTextField->text().toInt());
    config->setValue(WebSiteConfiguration::FtpPathKey, m_pathTextField->text());
    config->setValue(WebSiteConfiguration::FtpUseTLSKey, m_useTLSCheckBox->isChecked());
    // The login goes to the keychain only.
    if (!server.isEmpty() && !(m_userTextField->text().isEmpty() && m_passwordSecureTextField->text().isEmpty()))
        KeychainManager::sharedKeychainManager().savePassword(m_passwordSecureTextField->text(),
                                                              m_userTextField->text(), server);
}

// Runs the export and, from its callback, the upload. Every ending has to unlock the controls or
// close the sheet: a failed export does so here, the upload's outcomes in uploadFinishedIn(),
// uploadCanceled() and uploadFailedWithError().
void FTPWebSiteExportPublishSheet::startUpload()
{
    // An open progress window means an export or upload is under way, so a second click does
    // nothing.
    if (m_progressWindow || !m_ftpUploadController || m_ftpUploadController->isUploading())
        return;
    endEditing(sheet());
    Error invalid;
    const QUrl server = FTPUploadController::serverURLFromText(m_serverTextField->text(), m_portTextField->text(), &invalid);
    // An empty URL signals invalid input, with the reason in the error. Nothing has been locked or
    // opened yet, so returning is enough.
    if (server.isEmpty()) {
        showAlertWithError(invalid);
        return;
    }
    // The callback reads the fields again after the export; locking them keeps the user from
    // changing them in between, so they still match the URL checked above.
    setControlsEnabled(false);
    openProgressWindow();
    QPointer<FTPWebSiteExportPublishSheet> self(this);
    exportWebsiteWithMode(WebSiteWriter::WebServerExportMode,
                          [self, server](const QString &folder, const Error &error, const QStringList &) {
                              if (!self)
                                  return;
                              // The progress window goes first, to make way for the alert, and a
                              // partly written folder is deleted. The controls come back when the
                              // alert is dismissed.
                              if (error) {
                                  self->closeProgressWindow();
                                  self->deleteExportedWebsiteFolder();
                                  self->showAlertWithError(error, [self] {
                                      if (self)
                                          self->setControlsEnabled(true);
                                  });
                                  return;
                              }
                              FTPUploadController *uploader = self->m_ftpUploadController.get();
                              const QString serverText = self->m_serverTextField->text().trimmed();
                              // Kept for the certificate question, so that an accepted key is
                              // filed under the same text that is used to look it up below.
                              self->m_uploadedServerText = serverText;
                              // Set anew for each upload, before it starts, so that no report is
                              // missed.
                              uploader->setFtpUploadControllerDelegate(self.data());
                              uploader->setUser(self->m_userTextField->text());
                              uploader->setPassword(self->m_passwordSecureTextField->text());
                              uploader->setUseTLS(self->m_useTLSCheckBox->isChecked());
                              uploader->setFtpServer(server);
                              uploader->setRelativePath(self->m_pathTextField->text());
                              // A key accepted earlier for this server is passed along; without a
                              // configuration the string is empty.
                              uploader->setPinnedPublicKey(
                                  self->configuration() ? self->configuration()->ftpPinnedPublicKeyForServer(serverText)
                                                        : QString());
                              uploader->uploadFilesAtURL(folder);
                          });
}

void FTPWebSiteExportPublishSheet::cancelUpload()
{
    // Stops the transfer; the progress window is closed in any case, even when there is no
    // controller.
    if (m_ftpUploadController)
        m_ftpUploadController->cancelUpload();
    closeProgressWindow();
}

void FTPWebSiteExportPublishSheet::closeProgressWindow()
{
    BaseWebSiteExportPublishSheet::closeProgressWindow();
    // An invalid timer lets the first report for the next progress window through at once, instead
    // of holding it back because of the previous window.
    m_progressLastUpdateDate.invalidate();
}

// Called repeatedly during the upload, so it limits how often it redraws. The guard flag drops
// reports that arrive while a redraw is letting events through.
void FTPWebSiteExportPublishSheet::uploadedBytes(quint64 sentBytes, quint64 totalBytes)
{
    if (m_isCurrentlyUpdatingProgress || !m_progressWindow)
        return;
    // With reports at 0, 400 and 1000 ms, the second is dropped and the third is drawn, as 1000 is
    // not below the limit. The timer restarts only when something is drawn.
    if (m_progressLastUpdateDate.isValid() && m_progressLastUpdateDate.elapsed() < ProgressRedrawMilliseconds)
        return;
    m_isCurrentlyUpdatingProgress = true;
    m_progressLastUpdateDate.start();
    // The window lets events through while it redraws; one of them may end the upload and
    // close it.
    QPointer<ProgressWindow> progress(m_progressWindow.get());
    // True only while the window seen at the start is still the current one. It is asked again
    // before each later step, because the step before may have closed the window.
    const auto stillShown = [this, progress] { return progress && m_progressWindow.get() == progress.data(); };
    const double megabyte = 1024.0 * 1024.0;
    progress->setCancelTarget(this);
    QPointer<FTPWebSiteExportPublishSheet> self(this);
    progress->setCancelAction([self] {
        if (self)
            self->cancelUpload();
    });
    progress->setHeadlineTextString(text("_FTPWebSiteExportPublish_UploadProgressHeadline"));
    if (stillShown())
        progress->setInformativeTextString(text("_FTPWebSiteExportPublish_UploadProgress")
                                               .arg(double(sentBytes) / megabyte, 0, 'f', 2)
                                               .arg(double(totalBytes) / megabyte, 0, 'f', 2));
    // For 1572864 of 6291456 bytes the text gets 1.50 and 6.00 and the bar 25 percent. A total of
    // 0 gives 0 instead of a division by zero.
    if (stillShown())
        progress->setProgress(totalBytes ? float(double(sentBytes) / double(totalBytes) * 100.0) : 0.f);
    m_isCurrentlyUpdatingProgress = false;
}

void FTPWebSiteExportPublishSheet::continueUploadForServerWithNotTrustedCertificate(const QString &server,
                                                                                    const QString &fingerprint,
                                                                                    const QString &pinnedPublicKey,
                                                                                    Answer answer)
{
    // The progress window makes way for the question and is reopened only if the upload goes on.
    closeProgressWindow();
    QPointer<FTPWebSiteExportPublishSheet> self(this);
    // Copied now, so the key is filed under the server of this upload whatever happens to the
    // member before the user answers.
    const QString serverText = m_uploadedServerText;
    // Cancel is the default: trusting an unknown certificate takes a deliberate click.
    showAlert(text("_WebSiteExport_Export_Upload_Server_X_NotTrusted_Continue").arg(server),
              text("_WebSiteExport_Export_Upload_Server_X_NotTrusted_Continue_InformativeText").arg(fingerprint),
              {commonText("_Common_OKButton"), commonText("_Common_CancelButton")},
              [self, answer, pinnedPublicKey, serverText](int button) {
                  // Button numbers follow the list above: 0 is OK and 1 is Cancel, which is also
                  // the default index passed at the end.
                  const bool trusted = button == 0;
                  if (self && trusted) {
                      // The accepted key is stored together with its server, so
                      // ftpPinnedPublicKeyForServer() can be asked for it at the next upload.
                      if (WebSiteConfiguration *config = self->configuration()) {
                          config->setValue(WebSiteConfiguration::FtpPinnedServerKey, serverText);
                          config->setValue(WebSiteConfiguration::FtpPinnedPublicKeyKey, pinnedPublicKey);
                      }
                      self->openProgressWindow();
                  }
                  // Answered in both cases, and even if the sheet is gone, because the upload is
                  // waiting for the decision.
                  answer(trusted);
              },
              1);
}

// Asks whether to retry. The exported folder is left alone here, since a retry still needs it; the
// methods that end the upload delete it.
void FTPWebSiteExportPublishSheet::resumeUploadAfterError(const Error &error, Answer answer)
{
    closeProgressWindow();
    QPointer<FTPWebSiteExportPublishSheet> self(this);
    showAlert(text("_FTPWebSiteExportPublish_UploadFailed"), error.localizedDescription(),
              {commonText("_Common_RetryButton"), commonText("_Common_CancelButton")}, [self, answer](int button) {
                  const bool retry = button == 0;
                  // Reopened before answering, so that progress reports from the resumed upload
                  // find a window.
                  if (self && retry)
                      self->openProgressWindow();
                  answer(retry);
              });
}

void FTPWebSiteExportPublishSheet::uploadFinishedIn(double seconds)
{
    deleteExportedWebsiteFolder();
    closeProgressWindow();
    // Built while the sheet is still open, as it reads the server field. Passing both values to
    // one arg() call keeps a "%2" inside the server text from being taken for a placeholder.
    const QString message = text("_FTPWebSiteExportPublish_UploadFinishedMessage").arg(m_serverTextField->text(),
                                                                                       durationText(seconds));
    // Fetched before closing, so that the message can be attached to the window the sheet belonged
    // to; the pointer turns null if that window is destroyed.
    QPointer<QWidget> attachedTo = windowForSheet();
    close(m_uploadButton);
    Question question(text("_FTPWebSiteExportPublish_UploadFinishedTitle"), message);
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setOkButtonTitle(commonText("_Common_OKButton"));
    QuestionPresentationHelper::showQuestion(&question, attachedTo, [](int) {});
}

void FTPWebSiteExportPublishSheet::uploadCanceled()
{
    deleteExportedWebsiteFolder();
    closeProgressWindow();
    // The sheet stays open after a cancel, ready for another attempt with the same input.
    setControlsEnabled(true);
}

void FTPWebSiteExportPublishSheet::uploadFailedWithError(const Error &error)
{
    closeProgressWindow();
    deleteExportedWebsiteFolder();
    QPointer<FTPWebSiteExportPublishSheet> self(this);
    // Controls are unlocked when the alert is dismissed, not while it is showing.
    showAlertWithError(error, [self] {
        if (self)
            self->setControlsEnabled(true);
    });
}
