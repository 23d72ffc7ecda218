#pragma once

#include "panes/BaseSheet.h"

#include "core/web/WebSiteExportALRServerController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

class ControlsSpinner;
class CoreDataPackageController;

// The base of the small forms of the web-publishing service: the form, a spinner while the
// request runs, Cancel and the sheet's button; the sheet is one of the controller's delegates
// while it lives. Service errors show as an alert on the sheet.
class ArborloreWebFormSheet : public BaseSheet, public WebSiteExportALRServerControllerDelegateProtocol
{
    Q_OBJECT
public:
    explicit ArborloreWebFormSheet(WebSiteExportALRServerController *controller, QObject *parent = nullptr);
    ~ArborloreWebFormSheet() override;
    void teardown() override;

    WebSiteExportALRServerController *webSiteExportALRServerController() const { return m_controller; }
    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    bool isBusy() const { return m_busy; }

    // An alert made from the error, on the window; dismissed runs when it ends.
    static void showErrorAlert(QWidget *window, const Error &error, std::function<void()> dismissed = {});

protected:
    bool loadNibNamed(const QString &name) override;
    // Adds the sheet's fields to the form.
    virtual void buildForm(QFormLayout *form, QWidget *parent) = 0;
    virtual QString actionTitle() const = 0;
    virtual void performAction() = 0;
    virtual void cancelAction() { close(m_cancelButton); }
    // The fields, boxes and buttons locked while a request runs.
    virtual QList<QWidget *> controls() const = 0;
    virtual void updateControls() {}
    void setBusy(bool busy);
    void showError(const Error &error, std::function<void()> dismissed = {});
    QLineEdit *passwordField(QWidget *parent) const;
    void endEditing();

    QPointer<WebSiteExportALRServerController> m_controller;

private:
    QPointer<QPushButton> m_actionButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<ControlsSpinner> m_progressIndicator;
    bool m_busy = false;
    bool m_tornDownForm = false;
};

// The user name, password twice and e-mail, shared by creating and editing an account.
class ArborloreWebUserFormSheet : public ArborloreWebFormSheet
{
    Q_OBJECT
public:
    using ArborloreWebFormSheet::ArborloreWebFormSheet;
    QSize minSheetSize() const override { return QSize(100, 100); }
    QLineEdit *userTextField() const { return m_userTextField; }
    QLineEdit *passwordSecureTextField() const { return m_passwordSecureTextField; }
    QLineEdit *confirmPasswordSecureTextField() const { return m_confirmPasswordSecureTextField; }
    QLineEdit *emailTextField() const { return m_emailTextField; }

protected:
    void buildForm(QFormLayout *form, QWidget *parent) override;
    QList<QWidget *> controls() const override;

    QLineEdit *m_userTextField = nullptr;
    QLineEdit *m_passwordSecureTextField = nullptr;
    QLineEdit *m_confirmPasswordSecureTextField = nullptr;
    QLineEdit *m_emailTextField = nullptr;
};

// Creates an account on the service. The address book is not there to offer the user's
// e-mail address, so that field starts empty.
class ArborloreWebRegisterNewUserSheet : public ArborloreWebUserFormSheet
{
    Q_OBJECT
public:
    using ArborloreWebUserFormSheet::ArborloreWebUserFormSheet;
    QString nibName() const override { return QStringLiteral("ArborloreWebRegisterNewUserSheet"); }
    QString titleForHeader() const override;

    void registeredNewUser(Controller *, const QString &user, const QString &email) override;
    void registerNewUserFailedWithError(Controller *, const Error &error) override;

protected:
    QString actionTitle() const override;
    void performAction() override;
};

// Edits the logged-in account. The password fields start empty, and empty means "unchanged":
// the service never hands out the password and the sheet has none to show.
class ArborloreWebEditUserSheet : public ArborloreWebUserFormSheet
{
    Q_OBJECT
public:
    using ArborloreWebUserFormSheet::ArborloreWebUserFormSheet;
    QString nibName() const override { return QStringLiteral("ArborloreWebEditUserSheet"); }
    QString titleForHeader() const override;
    QVariantMap userProfile() const { return m_userProfile; }

    void downloadedUserProfile(Controller *, const QVariantMap &profile) override;
    void getUserProfileFailedWithError(Controller *, const Error &error) override;
    void editedUser(Controller *, const QString &newUser, bool passwordChanged, const QString &email) override;
    void editUserFailedWithError(Controller *, const Error &error) override;

protected:
    void sheetWillAppear() override;
    void buildForm(QFormLayout *form, QWidget *parent) override;
    QString actionTitle() const override;
    void performAction() override;

private:
    QVariantMap m_userProfile;
};

// The name, password and visibility of a tree, shared by registering and editing one.
class ArborloreWebTreeFormSheet : public ArborloreWebFormSheet
{
    Q_OBJECT
public:
    using ArborloreWebFormSheet::ArborloreWebFormSheet;
    QLineEdit *treeNameTextField() const { return m_treeNameTextField; }
    QCheckBox *usePasswordCheckBoxButton() const { return m_usePasswordCheckBoxButton; }
    QLineEdit *passwordSecureTextField() const { return m_passwordSecureTextField; }
    QLineEdit *confirmPasswordSecureTextField() const { return m_confirmPasswordSecureTextField; }
    QCheckBox *hideTreeCheckBoxButton() const { return m_hideTreeCheckBoxButton; }
    void toggleUsePassword();

protected:
    void buildForm(QFormLayout *form, QWidget *parent) override;
    QList<QWidget *> controls() const override;
    void updateControls() override;
    QString trimmedTreeName() const { return m_treeNameTextField->text().trimmed(); }

    QLineEdit *m_treeNameTextField = nullptr;
    QCheckBox *m_usePasswordCheckBoxButton = nullptr;
    QLineEdit *m_passwordSecureTextField = nullptr;
    QLineEdit *m_confirmPasswordSecureTextField = nullptr;
    QCheckBox *m_hideTreeCheckBoxButton = nullptr;
};

// Registers a new tree before its first upload; the result is 1 with registeredTreeName set.
class ArborloreWebRegisterNewTreeSheet : public ArborloreWebTreeFormSheet
{
    Q_OBJECT
public:
    ArborloreWebRegisterNewTreeSheet(WebSiteExportALRServerController *controller,
                                     CoreDataPackageController *packageController, QObject *parent = nullptr);
    QString nibName() const override { return QStringLiteral("ArborloreWebRegisterNewTreeSheet"); }
    QString titleForHeader() const override;
    QString registeredTreeName() const { return m_registeredTreeName; }

    void registeredNewTree(Controller *, const QString &treeName, bool passwordProtected, bool treePublic) override;
    void registerNewTreeFailedWithError(Controller *, const Error &error) override;

protected:
    void sheetWillAppear() override;
    QString actionTitle() const override;
    void performAction() override;
    void cancelAction() override;

private:
    QPointer<CoreDataPackageController> m_coreDataPackageController;
    QString m_registeredTreeName;
};

// Edits a published tree. The password box follows whether the tree has a password; the
// password fields start empty.
class ArborloreWebEditTreeSheet : public ArborloreWebTreeFormSheet
{
    Q_OBJECT
public:
    ArborloreWebEditTreeSheet(WebSiteExportALRServerController *controller, const WebSiteExportALRTreeObject &tree,
                              QObject *parent = nullptr);
    QString nibName() const override { return QStringLiteral("ArborloreWebEditTreeSheet"); }
    QString titleForHeader() const override;
    const WebSiteExportALRTreeObject &treeObject() const { return m_treeObject; }

    void editedTree(Controller *, const QString &treeName) override;
    void editTreeFailedWithError(Controller *, const Error &error) override;

protected:
    void sheetWillAppear() override;
    QString actionTitle() const override;
    void performAction() override;
    void cancelAction() override;

private:
    WebSiteExportALRTreeObject m_treeObject;
};
