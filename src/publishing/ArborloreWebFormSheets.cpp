/*
 * Builds and runs the modal forms that create or edit an account or a tree on the web-publishing
 * service. The base sheet lays out the fields its subclass supplies through buildForm, adds the
 * spinner and the two buttons, and registers itself as a delegate of the controller it is given. A
 * click on the action button reaches the subclass's performAction, which locks the form with
 * setBusy and sends one request. The answer returns through a delegate callback: success closes
 * the sheet with result 1, failure shows an alert and unlocks the form for another try. The
 * account editor also loads the profile when it appears, and closes if that fails.
 */
#include "publishing/ArborloreWebFormSheets.h"

#include "controls/ControlsSpinner.h"
#include "core/database/Question.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseSheetWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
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

} // namespace

// Base -------------------------------------------------------------------------------------------

ArborloreWebFormSheet::ArborloreWebFormSheet(WebSiteExportALRServerController *controller, QObject *parent)
    : BaseSheet(parent)
    , m_controller(controller)
{
    // Registration here is paired with removeDelegate in teardown; the controller calls back into
    // this object, so the pairing has to hold for its whole life.
    if (m_controller)
        m_controller->addDelegate(this);
}

ArborloreWebFormSheet::~ArborloreWebFormSheet()
{
    // The qualified call spells out what happens in a destructor anyway: the subclass part is
    // already gone, so only this class's version can run.
    ArborloreWebFormSheet::teardown();
}

void ArborloreWebFormSheet::teardown()
{
    // teardown may run early and then again from the destructor. The flag limits the
    // deregistration to the first run, while BaseSheet::teardown is reached each time.
    if (!m_tornDownForm) {
        m_tornDownForm = true;
        if (m_controller)
            m_controller->removeDelegate(this);
        // After this the pointer reads null, so code that uses m_controller has to test it once
        // the sheet is torn down.
        m_controller.clear();
    }
    BaseSheet::teardown();
}

// Static so that views which are not sheets can show service errors in the same form. The answer
// passed to the callback is ignored, because there is only an OK to give; an empty dismissed is
// allowed.
void ArborloreWebFormSheet::showErrorAlert(QWidget *window, const Error &error, std::function<void()> dismissed)
{
    Question question(error.localizedDescription(), error.localizedRecoverySuggestion());
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    question.setOkButtonTitle(commonText("_Common_OKButton"));
    // dismissed is captured by value, so the callback has its own copy and does not depend on this
    // call's parameter still existing.
    QuestionPresentationHelper::showQuestion(&question, window, [dismissed](int) {
        if (dismissed)
            dismissed();
    });
}

void ArborloreWebFormSheet::showError(const Error &error, std::function<void()> dismissed)
{
    // The alert belongs on the sheet while that is on screen; before it shows or after it has
    // gone, the window it was meant for takes its place.
    showErrorAlert(sheet() && sheet()->isVisible() ? static_cast<QWidget *>(sheet()) : windowForSheet(), error,
                   std::move(dismissed));
}

QLineEdit *ArborloreWebFormSheet::passwordField(QWidget *parent) const
{
    auto *field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

void ArborloreWebFormSheet::endEditing()
{
    // Taking the focus away makes a line edit finish its input, which has to happen before setBusy
    // disables the field that holds it.
    if (sheet() && sheet()->focusWidget())
        sheet()->focusWidget()->clearFocus();
}

bool ArborloreWebFormSheet::loadNibNamed(const QString &name)
{
    // There is no nib file to load: the name is only compared with the subclass's own nibName, and
    // any other name is refused.
    if (name != nibName())
        return false;
    // Created without a parent, since setContentView receives it further down; the fields built by
    // the subclass get this widget as their parent.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 18, 24, 14);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // The subclass creates its fields here, so controls and updateControls must not be used on a
    // sheet whose form has not been loaded.
    buildForm(form, content);
    layout->addLayout(form);
    layout->addStretch(1);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_progressIndicator = new ControlsSpinner(bottomBar);
    buttons->addWidget(m_progressIndicator);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(commonText("_Common_CancelButton"), bottomBar);
    buttons->addWidget(m_cancelButton);
    m_actionButton = new QPushButton(actionTitle(), bottomBar);
    m_actionButton->setDefault(true);
    buttons->addWidget(m_actionButton);
    setBottomBarContentView(bottomBar);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelAction(); });
    // The button is disabled during a request, and the m_busy test repeats the rule here so that a
    // second request is not started by a click that still gets through.
    connect(m_actionButton, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            performAction();
    });
    return true;
}

// Locks or unlocks the form around a request. Cancel is left alone on purpose of the flow: neither
// controls() list contains it, so the user can still leave while the service is working.
void ArborloreWebFormSheet::setBusy(bool busy)
{
    // Set before anything else because updateControls, called at the end, reads it through isBusy.
    m_busy = busy;
    for (QWidget *control : controls())
        if (control)
            control->setEnabled(!busy);
    if (m_actionButton)
        m_actionButton->setEnabled(!busy);
    if (m_progressIndicator) {
        if (busy)
            m_progressIndicator->startAnimation();
        else
            m_progressIndicator->stopAnimation();
    }
    // The loop above enables every listed field without regard to the form's own rules, so those
    // are applied last. With the password box off, a tree form gets its two password fields
    // enabled by the loop and disabled again here.
    if (!busy)
        updateControls();
}

// User forms ----------------------------------------------------------------------------------

void ArborloreWebUserFormSheet::buildForm(QFormLayout *form, QWidget *parent)
{
    // The order of the rows matters to the account editor, which inserts a hint by row number:
    // name is 0, password 1, confirmation 2 and e-mail 3.
    m_userTextField = new QLineEdit(parent);
    m_userTextField->setMinimumWidth(260);
    m_passwordSecureTextField = passwordField(parent);
    m_confirmPasswordSecureTextField = passwordField(parent);
    m_emailTextField = new QLineEdit(parent);
    form->addRow(text("_ArborloreWebForm_UserName"), m_userTextField);
    form->addRow(text("_ArborloreWebForm_Password"), m_passwordSecureTextField);
    form->addRow(text("_ArborloreWebForm_ConfirmPassword"), m_confirmPasswordSecureTextField);
    form->addRow(text("_ArborloreWebForm_Email"), m_emailTextField);
}

QList<QWidget *> ArborloreWebUserFormSheet::controls() const
{
    return {m_userTextField, m_passwordSecureTextField, m_confirmPasswordSecureTextField, m_emailTextField};
}

QString ArborloreWebRegisterNewUserSheet::titleForHeader() const
{
    return text("_ArborloreWebRegisterNewUser_Title");
}

QString ArborloreWebRegisterNewUserSheet::actionTitle() const
{
    return text("_ArborloreWebRegisterNewUser_RegisterButton");
}

void ArborloreWebRegisterNewUserSheet::performAction()
{
    endEditing();
    setBusy(true);
    // The texts go out as typed, with no trimming, and the two passwords are not compared here; a
    // refusal comes back through registerNewUserFailedWithError.
    m_controller->registerNewUser(m_userTextField->text(), m_passwordSecureTextField->text(),
                                  m_confirmPasswordSecureTextField->text(), m_emailTextField->text());
}

void ArborloreWebRegisterNewUserSheet::registeredNewUser(Controller *, const QString &, const QString &)
{
    // Unlocks first, then records result 1 before closing, so the result is in place by the time
    // the sheet ends.
    setBusy(false);
    setModalSessionResult(1);
    close(actionButton());
}

void ArborloreWebRegisterNewUserSheet::registerNewUserFailedWithError(Controller *, const Error &error)
{
    // The entries are left in the fields, so the user can correct them and send the form again.
    showError(error);
    setBusy(false);
}

// Edit user --------------------------------------------------------------------------------------

QString ArborloreWebEditUserSheet::titleForHeader() const
{
    return text("_ArborloreWebEditUser_Title");
}

QString ArborloreWebEditUserSheet::actionTitle() const
{
    return commonText("_Common_Save");
}

void ArborloreWebEditUserSheet::buildForm(QFormLayout *form, QWidget *parent)
{
    ArborloreWebUserFormSheet::buildForm(form, parent);
    auto *hint = new QLabel(text("_ArborloreWebEditUser_PasswordHint"), parent);
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);
    // Row 3 is where the base form put the e-mail field. Inserting there places the hint right
    // under the password confirmation and moves e-mail to row 4.
    form->insertRow(3, QString(), hint);
}

// The form stays locked until the profile arrives. Saving before that would compare the e-mail
// with an empty profile and treat an unchanged address as a new one.
void ArborloreWebEditUserSheet::sheetWillAppear()
{
    ArborloreWebUserFormSheet::sheetWillAppear();
    setBusy(true);
    m_controller->getUserProfile();
}

void ArborloreWebEditUserSheet::downloadedUserProfile(Controller *, const QVariantMap &profile)
{
    // Kept beyond filling the fields, because performAction needs the original e-mail address to
    // tell whether it was edited.
    m_userProfile = profile;
    m_userTextField->setText(profile.value(QStringLiteral("name")).toString());
    m_emailTextField->setText(profile.value(QStringLiteral("emailaddress")).toString());
    setBusy(false);
}

// Without a profile there is nothing to edit, so the sheet is not unlocked but closes once the
// alert is dismissed. The guarded pointer covers a sheet destroyed while the alert is still up.
void ArborloreWebEditUserSheet::getUserProfileFailedWithError(Controller *, const Error &error)
{
    QPointer<ArborloreWebEditUserSheet> self(this);
    showError(error, [self] {
        if (self)
            self->close();
    });
}

// Sends only what changed: name and e-mail go out as an empty string when they match the known
// values. For account "user1", typing "user1 " trims to the same name and sends an empty one,
// while "user2" is sent as the new name.
void ArborloreWebEditUserSheet::performAction()
{
    endEditing();
    setBusy(true);
    const QString user = m_controller->user();
    const QString typedUser = m_userTextField->text().trimmed();
    const QString typedEmail = m_emailTextField->text().trimmed();
    // The first argument names the account being edited, so it is the controller's current user
    // and not the text in the field. The passwords are passed untrimmed, since spaces may belong
    // to them.
    m_controller->editUser(user, typedUser != user ? typedUser : QString(), m_passwordSecureTextField->text(),
                           m_confirmPasswordSecureTextField->text(),
                           typedEmail != m_userProfile.value(QStringLiteral("emailaddress")).toString() ? typedEmail
                                                                                                          : QString());
}

void ArborloreWebEditUserSheet::editedUser(Controller *, const QString &, bool, const QString &)
{
    setBusy(false);
    setModalSessionResult(1);
    close(actionButton());
}

void ArborloreWebEditUserSheet::editUserFailedWithError(Controller *, const Error &error)
{
    // Unlike the registration form, this one stays locked until the alert is dismissed; the sheet
    // may be gone by then, hence the guarded pointer.
    QPointer<ArborloreWebEditUserSheet> self(this);
    showError(error, [self] {
        if (self)
            self->setBusy(false);
    });
}

// Tree forms -------------------------------------------------------------------------------------

void ArborloreWebTreeFormSheet::buildForm(QFormLayout *form, QWidget *parent)
{
    m_treeNameTextField = new QLineEdit(parent);
    m_treeNameTextField->setMinimumWidth(260);
    m_usePasswordCheckBoxButton = new QCheckBox(text("_ArborloreWebForm_UsePassword"), parent);
    m_passwordSecureTextField = passwordField(parent);
    m_confirmPasswordSecureTextField = passwordField(parent);
    m_hideTreeCheckBoxButton = new QCheckBox(text("_ArborloreWebForm_HideTree"), parent);
    form->addRow(text("_ArborloreWebForm_TreeName"), m_treeNameTextField);
    form->addRow(QString(), m_usePasswordCheckBoxButton);
    form->addRow(text("_ArborloreWebForm_Password"), m_passwordSecureTextField);
    form->addRow(text("_ArborloreWebForm_ConfirmPassword"), m_confirmPasswordSecureTextField);
    form->addRow(QString(), m_hideTreeCheckBoxButton);
    // Connected after all the fields exist, because the handler clears and disables the two
    // password fields.
    connect(m_usePasswordCheckBoxButton, &QCheckBox::toggled, this, &ArborloreWebTreeFormSheet::toggleUsePassword);
}

QList<QWidget *> ArborloreWebTreeFormSheet::controls() const
{
    return {m_treeNameTextField, m_usePasswordCheckBoxButton, m_passwordSecureTextField,
            m_confirmPasswordSecureTextField, m_hideTreeCheckBoxButton};
}

// The password fields are usable only with the box ticked and no request running. Both conditions
// are needed, as the box can be toggled from code during a request.
void ArborloreWebTreeFormSheet::updateControls()
{
    const bool on = m_usePasswordCheckBoxButton->isChecked();
    m_passwordSecureTextField->setEnabled(on && !isBusy());
    m_confirmPasswordSecureTextField->setEnabled(on && !isBusy());
}

void ArborloreWebTreeFormSheet::toggleUsePassword()
{
    // Unticking discards what was typed, so ticking the box again starts with empty fields and not
    // with a forgotten password.
    if (!m_usePasswordCheckBoxButton->isChecked()) {
        m_passwordSecureTextField->clear();
        m_confirmPasswordSecureTextField->clear();
    }
    updateControls();
}

// Register tree ----------------------------------------------------------------------------------

ArborloreWebRegisterNewTreeSheet::ArborloreWebRegisterNewTreeSheet(WebSiteExportALRServerController *controller,
                                                                   CoreDataPackageController *packageController,
                                                                   QObject *parent)
    : ArborloreWebTreeFormSheet(controller, parent)
    , m_coreDataPackageController(packageController)
{
}

QString ArborloreWebRegisterNewTreeSheet::titleForHeader() const
{
    return text("_ArborloreWebRegisterNewTree_Title");
}

QString ArborloreWebRegisterNewTreeSheet::actionTitle() const
{
    return text("_ArborloreWebRegisterNewTree_UploadButton");
}

void ArborloreWebRegisterNewTreeSheet::sheetWillAppear()
{
    ArborloreWebTreeFormSheet::sheetWillAppear();
    // A new tree starts out protected and hidden, so publishing it openly takes a deliberate
    // change by the user.
    m_usePasswordCheckBoxButton->setChecked(true);
    m_hideTreeCheckBoxButton->setChecked(true);
    // setChecked emits toggled only when the state changes. If the box is already ticked when the
    // sheet appears, no signal comes, so the fields are brought in line here.
    updateControls();
}

void ArborloreWebRegisterNewTreeSheet::performAction()
{
    endEditing();
    setBusy(true);
    const bool usePassword = m_usePasswordCheckBoxButton->isChecked();
    // The package controller is held by a guarded pointer and may have been destroyed since the
    // sheet opened; the identifier is then sent empty.
    const QString databaseID = m_coreDataPackageController ? m_coreDataPackageController->databaseIdentifier() : QString();
    m_controller->registerNewTree(trimmedTreeName(), usePassword, usePassword ? m_passwordSecureTextField->text() : QString(),
                                  usePassword ? m_confirmPasswordSecureTextField->text() : QString(),
                                  m_hideTreeCheckBoxButton->isChecked(), databaseID);
}

void ArborloreWebRegisterNewTreeSheet::registeredNewTree(Controller *, const QString &treeName, bool, bool)
{
    setBusy(false);
    // Taken from the answer and not from the field, so the name reported to the caller is the one
    // the controller confirmed.
    m_registeredTreeName = treeName;
    setModalSessionResult(1);
    close(actionButton());
}

void ArborloreWebRegisterNewTreeSheet::registerNewTreeFailedWithError(Controller *, const Error &error)
{
    // A name is kept only for a registration that succeeded, so callers do not pick one up after a
    // failed try.
    m_registeredTreeName.clear();
    showError(error);
    setBusy(false);
}

void ArborloreWebRegisterNewTreeSheet::cancelAction()
{
    // Result 0 tells a cancelled sheet from the 1 of a finished registration.
    setModalSessionResult(0);
    close(cancelButton());
}

// Edit tree --------------------------------------------------------------------------------------

ArborloreWebEditTreeSheet::ArborloreWebEditTreeSheet(WebSiteExportALRServerController *controller,
                                                     const WebSiteExportALRTreeObject &tree, QObject *parent)
    : ArborloreWebTreeFormSheet(controller, parent)
    , m_treeObject(tree)
{
}

QString ArborloreWebEditTreeSheet::titleForHeader() const
{
    return text("_ArborloreWebEditTree_Title");
}

QString ArborloreWebEditTreeSheet::actionTitle() const
{
    return commonText("_Common_Save");
}

void ArborloreWebEditTreeSheet::sheetWillAppear()
{
    ArborloreWebTreeFormSheet::sheetWillAppear();
    m_treeNameTextField->setText(m_treeObject.treeName().trimmed());
    m_usePasswordCheckBoxButton->setChecked(m_treeObject.passwordProtected());
    // The box asks the opposite of what the tree stores: a public tree leaves it unticked, a
    // private one ticks it.
    m_hideTreeCheckBoxButton->setChecked(!m_treeObject.isPublic());
    // For an unprotected tree the box is already off, setChecked emits nothing, and without this
    // call both password fields would stay enabled.
    updateControls();
}

void ArborloreWebEditTreeSheet::performAction()
{
    const bool usePassword = m_usePasswordCheckBoxButton->isChecked();
    // The fields start empty even for a protected tree, so keeping the protection means typing a
    // password again. The check comes before setBusy, which leaves the form open for input after
    // the alert.
    if (usePassword && m_passwordSecureTextField->text().isEmpty()) {
        Question question(text("_ArborloreWebEditTree_NoPasswordEntered"));
        question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
        question.setOkButtonTitle(commonText("_Common_OKButton"));
        QuestionPresentationHelper::showQuestion(&question, sheet(), [](int) {});
        return;
    }
    endEditing();
    setBusy(true);
    const QString name = trimmedTreeName();
    // The stored name identifies the tree, and the second argument carries a new name only if
    // there is one. With "Family" stored, "Family " trims to the same text and goes out as empty,
    // while "Our Family" goes out as the new name.
    m_controller->editTree(m_treeObject.treeName(), name != m_treeObject.treeName() ? name : QString(), usePassword,
                           usePassword ? m_passwordSecureTextField->text() : QString(),
                           usePassword ? m_confirmPasswordSecureTextField->text() : QString(),
                           m_hideTreeCheckBoxButton->isChecked());
}

void ArborloreWebEditTreeSheet::editedTree(Controller *, const QString &)
{
    setBusy(false);
    setModalSessionResult(1);
    close(actionButton());
}

void ArborloreWebEditTreeSheet::editTreeFailedWithError(Controller *, const Error &error)
{
    // No dismissed callback is passed here; unlocking follows the showError call directly and also
    // restores the state of the password fields through updateControls.
    showError(error);
    setBusy(false);
}

void ArborloreWebEditTreeSheet::cancelAction()
{
    // Cancel works during a request too, so the controller is told to stop its handlers before the
    // sheet closes.
    if (m_controller)
        m_controller->stopAllALRServerHandlers();
    close(cancelButton());
}
