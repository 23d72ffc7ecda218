/*
 * Gives a document two sheets for the web-publishing service: one sends the exported site there,
 * the other manages the trees already stored. Both derive from the service controller's delegate
 * protocol, so the outcome of a request comes back through overridden callbacks and not as a
 * return value. The upload sheet owns its controller; the managing sheet works either with one it
 * owns or with one lent to it, and reaches both through the same pointer. A login outlives a
 * single sheet because it is read and stored per package by the two functions in the namespace.
 */
#pragma once

#include "publishing/ArborloreWebViews.h"
#include "publishing/BaseWebSiteExportPublishSheet.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

class CoreDataPackageController;

namespace ArborloreWebLogin {
// Being inline, this is one object for all sources that include the header, so reading and storing
// can use the same key without a second copy of the text.
inline const QString TransientUserDataKey = QStringLiteral("webSiteExportALRServerControllerSettings");
// The login the document's service sheets share (memory only), and storing it back.
QVariantMap storedSettings(CoreDataPackageController *package);
void storeSettings(CoreDataPackageController *package, const WebSiteExportALRServerController *controller);
} // namespace ArborloreWebLogin

// Uploads the web site to the web-publishing service, as a new tree (registered first in a
// small form) or in place of the selected tree. Logged out it shows the login view.
class ArborloreWebWebSiteExportPublishSheet : public BaseWebSiteExportPublishSheet,
                                              public WebSiteExportALRServerControllerDelegateProtocol
{
    Q_OBJECT
public:
    ArborloreWebWebSiteExportPublishSheet(WebSiteExportController *controller, CoreDataPackageController *packageController,
                                          QObject *parent = nullptr);
    ~ArborloreWebWebSiteExportPublishSheet() override;
    static void registerSheet();

    QString nibName() const override { return QStringLiteral("ArborloreWebWebSiteExportPublishSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    // The minimum and maximum widths are both 800, so only the height can change, between 560 and
    // 1000. Content that needs more width has to wrap or scroll, or both sizes must be raised
    // together.
    QSize minSheetSize() const override { return QSize(800, 560); }
    QSize maxSheetSize() const override { return QSize(800, 1000); }
    void close(QObject *sender = nullptr) override;
    void teardown() override;

    void uploadAsNewTree();
    void replaceExistingTree();
    void openTreeInBrowser();
    void manageArborloreWeb();
    void updateBottomBarButtons();

    // Hands out a plain pointer while the sheet keeps ownership. Whoever holds it longer than the
    // sheet lives must watch it, as the managing sheet does with a QPointer.
    WebSiteExportALRServerController *webSiteExportALRServerController() const { return m_webSiteExportALRServerController.get(); }
    ArborloreWebContainerView *containerView() const { return m_containerView; }
    QPushButton *uploadAsNewTreeButton() const { return m_uploadAsNewTreeButton; }
    QPushButton *replaceExistingTreeButton() const { return m_replaceExistingTreeButton; }
    QPushButton *openTreeInBrowserButton() const { return m_openTreeInBrowserButton; }
    QPushButton *manageArborloreWebButton() const { return m_manageArborloreWebButton; }
    QPushButton *closeButton() const { return m_closeButton; }

    void loggedOut(Controller *) override;
    void uploadDidBeginLongTask(Controller *) override;
    void uploadDidReachLevel(Controller *, double level) override;
    void uploadDidReachProgressInformativeText(Controller *, const QString &text) override;
    void uploadDidReachProgressTextUnderIndicator(Controller *, const QString &text) override;
    void uploadedTree(Controller *, const QString &treeName) override;
    // Five kinds of failure, from here to the connection error, end in the same private method
    // with the error passed on unchanged. A change to how a failed upload ends therefore belongs
    // in uploadEndedWithError; overriding one kind differently would split that path.
    void uploadFailedWithError(Controller *, const Error &error) override { uploadEndedWithError(error); }
    void receivedServerError(Controller *, const Error &error) override { uploadEndedWithError(error); }
    void receivedClientError(Controller *, const Error &error) override { uploadEndedWithError(error); }
    void receivedUnknownError(Controller *, const Error &error) override { uploadEndedWithError(error); }
    void receivedConnectionError(Controller *, const Error &error) override { uploadEndedWithError(error); }
    // A cancelled task is reported without an Error, so it has its own handler and does not pass
    // through the forwarding above.
    void currentTaskCanceled(Controller *) override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillClose() override;

private:
    void exportAndUpload(const QString &treeName);
    void uploadEndedWithError(const Error &error);
    const WebSiteExportALRTreeObject *selectedTree() const;

    // The package is watched, not owned: the pointer turns null when the package is destroyed, so
    // it needs a check before use.
    QPointer<CoreDataPackageController> m_coreDataPackageController;
    // Sole owner of the controller, which therefore cannot outlive this sheet. A managing sheet
    // that was lent it is left with a null pointer afterwards.
    std::unique_ptr<WebSiteExportALRServerController> m_webSiteExportALRServerController;
    // The view and the buttons are held by QPointer because Qt's parent and child ownership may
    // delete them before the sheet object goes. Each accessor can then return null, and a late
    // callback must allow for that.
    QPointer<ArborloreWebContainerView> m_containerView;
    QPointer<QPushButton> m_uploadAsNewTreeButton;
    QPointer<QPushButton> m_replaceExistingTreeButton;
    QPointer<QPushButton> m_openTreeInBrowserButton;
    QPointer<QPushButton> m_manageArborloreWebButton;
    QPointer<QPushButton> m_closeButton;
    bool m_uploading = false;
    bool m_tornDownService = false;
};

// Lists the user's trees on the service to edit, delete or open them, and edits or logs out of
// the account. Opened from the web sites pane it has its own connection from the document's
// shared login; opened from the publish sheet it shares that sheet's.
class ManageArborloreWebSheet : public BaseSheet, public WebSiteExportALRServerControllerDelegateProtocol
{
    Q_OBJECT
public:
    // With the default null there is no lent controller, which is the case of a sheet opened on
    // its own. A controller passed in remains the property of the caller.
    explicit ManageArborloreWebSheet(CoreDataPackageController *packageController,
                                     WebSiteExportALRServerController *sharedController = nullptr, QObject *parent = nullptr);
    ~ManageArborloreWebSheet() override;
    static void registerSheet();

    QString nibName() const override { return QStringLiteral("ManageArborloreWebSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    // The width is fixed here too, at 874, with a height from 560 to 1000.
    QSize minSheetSize() const override { return QSize(874, 560); }
    QSize maxSheetSize() const override { return QSize(874, 1000); }
    void close(QObject *sender = nullptr) override;
    void teardown() override;

    void deleteTree();
    void editTreeProperties();
    void logout();
    void editUser();
    void openTreeInBrowser();
    void updateButtons();

    // Returns the controller in use, whether owned or lent. It can be null once a lent controller
    // has been destroyed.
    WebSiteExportALRServerController *webSiteExportALRServerController() const { return m_controller; }
    ArborloreWebContainerView *containerView() const { return m_containerView; }
    QPushButton *deleteTreeButton() const { return m_deleteTreeButton; }
    QPushButton *openTreeInBrowserButton() const { return m_openTreeInBrowserButton; }
    QPushButton *editTreePropertiesButton() const { return m_editTreePropertiesButton; }
    QPushButton *logoutButton() const { return m_logoutButton; }
    QPushButton *editUserButton() const { return m_editUserButton; }
    QPushButton *closeButton() const { return m_closeButton; }

    void loggedOut(Controller *) override;
    // Only the logout and a failed deletion are handled here; the upload callbacks stay as the
    // protocol defines them.
    void deleteTreeFailedWithError(Controller *, const Error &error) override;

protected:
    bool loadNibNamed(const QString &name) override;

private:
    const WebSiteExportALRTreeObject *selectedTree() const;

    QPointer<CoreDataPackageController> m_coreDataPackageController;
    // Ownership and use are kept apart: this pointer is for a controller that belongs to the
    // sheet, and stays empty when one is lent. The QPointer below is what the accessor returns, so
    // code that goes through it need not know which case applies.
    std::unique_ptr<WebSiteExportALRServerController> m_ownController;
    QPointer<WebSiteExportALRServerController> m_controller;
    QPointer<ArborloreWebContainerView> m_containerView;
    QPointer<QPushButton> m_deleteTreeButton;
    QPointer<QPushButton> m_openTreeInBrowserButton;
    QPointer<QPushButton> m_editTreePropertiesButton;
    QPointer<QPushButton> m_logoutButton;
    QPointer<QPushButton> m_editUserButton;
    QPointer<QPushButton> m_closeButton;
    bool m_tornDownManage = false;
};
