/*
 * Three widgets let a user log in to the web-publishing service and pick one of the trees kept
 * there. Each implements the delegate protocol of WebSiteExportALRServerController and holds the
 * controller weakly, so the service's answers come in as callbacks, not return values. The
 * container switches between the login view and the trees list, listens to the list as its
 * delegate, and tells its owner about changes through stateChanged. QWidget stays first among the
 * bases of each widget class, because moc requires the QObject base first under multiple
 * inheritance.
 */
#pragma once

#include "core/web/WebSiteExportALRServerController.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

class ControlsSpinner;
#include "controls/PlaceholderView.h"
// Declared ahead because the delegate interface takes pointers to the list before the list class
// is defined.
class ArborloreWebTreesListView;

// The login of the web-publishing service: user name, password, Log In, links to create an
// account and (when the service has a page for it) to reset the password.
class ArborloreWebLoginView : public QWidget, public WebSiteExportALRServerControllerDelegateProtocol
{
    Q_OBJECT
public:
    ArborloreWebLoginView(WebSiteExportALRServerController *controller, QWidget *parent = nullptr);
    ~ArborloreWebLoginView() override;
    void teardown();

    void login();
    void forgotPassword();
    void registerUser();
    void updateControlStates();

    QLineEdit *userNameTextField() const { return m_userNameTextField; }
    QLineEdit *passwordTextField() const { return m_passwordTextField; }
    QPushButton *loginButton() const { return m_loginButton; }
    QPushButton *forgotPasswordButton() const { return m_forgotPasswordButton; }
    QPushButton *registerButton() const { return m_registerButton; }
    bool isCurrentlyLoggingIn() const { return m_isCurrentlyLoggingIn; }

    // login() returns nothing; the service reports the outcome through one of these two overrides.
    void loggedInUser(Controller *, const QString &user) override;
    void loginFailedWithError(Controller *, const Error &error) override;

private:
    // Not owned. The pointer turns null if the controller is destroyed first, so test it before
    // use.
    QPointer<WebSiteExportALRServerController> m_controller;
    QLineEdit *m_userNameTextField = nullptr;
    QLineEdit *m_passwordTextField = nullptr;
    QPushButton *m_loginButton = nullptr;
    QPushButton *m_forgotPasswordButton = nullptr;
    QPushButton *m_registerButton = nullptr;
    ControlsSpinner *m_progressIndicator = nullptr;
    bool m_isCurrentlyLoggingIn = false;
    bool m_tornDown = false;
};

class ArborloreWebTreesListViewDelegate
{
public:
    virtual ~ArborloreWebTreesListViewDelegate() = default;
    // The empty bodies let a listener override just the events it needs.
    virtual void arborloreWebTreesListViewDidChangeSelection(ArborloreWebTreesListView *) {}
    virtual void arborloreWebTreesListViewDidQueryTrees(ArborloreWebTreesListView *) {}
};

// The user's trees on the service: name, visibility, status, created and changed. It loads them
// when made and again after every upload, edit and deletion.
class ArborloreWebTreesListView : public QWidget, public WebSiteExportALRServerControllerDelegateProtocol
{
    Q_OBJECT
public:
    ArborloreWebTreesListView(WebSiteExportALRServerController *controller, QWidget *parent = nullptr);
    ~ArborloreWebTreesListView() override;
    void teardown();

    void reloadALRTreeObjects();
    // Also false before the first download has filled the list, so check
    // isCurrentlyDownloadingTrees() before concluding that the user has no trees.
    bool anyTreesPresent() const { return !m_alrTreeObjects.isEmpty(); }
    const QList<WebSiteExportALRTreeObject> &alrTreeObjects() const { return m_alrTreeObjects; }
    // The selected tree, or null.
    const WebSiteExportALRTreeObject *selectedALRTreeObject() const;
    bool isCurrentlyDownloadingTrees() const { return m_isCurrentlyDownloadingTrees; }
    // The delegate is a raw pointer and is not owned. One that dies before the list must first be
    // reset with setDelegate(nullptr).
    void setDelegate(ArborloreWebTreesListViewDelegate *delegate) { m_delegate = delegate; }
    QTreeWidget *tableView() const { return m_tableView; }

    void downloadedTrees(Controller *, const QList<WebSiteExportALRTreeObject> &trees) override;
    void getTreesFailedWithError(Controller *, const Error &error) override;
    // These three ignore the tree name and fetch the whole list again, so the rows show what the
    // service holds, not a local guess.
    void deletedTree(Controller *, const QString &) override { reloadALRTreeObjects(); }
    void editedTree(Controller *, const QString &) override { reloadALRTreeObjects(); }
    void uploadedTree(Controller *, const QString &) override { reloadALRTreeObjects(); }

private:
    // Hides QWidget::update(). Inside this class a plain repaint has to be requested as
    // QWidget::update().
    void update();
    void selectionChanged();

    QPointer<WebSiteExportALRServerController> m_controller;
    ArborloreWebTreesListViewDelegate *m_delegate = nullptr;
    QList<WebSiteExportALRTreeObject> m_alrTreeObjects;
    // A name, not a pointer into m_alrTreeObjects, so replacing the list cannot leave it dangling.
    QString m_selectedTreeName;
    QTreeWidget *m_tableView = nullptr;
    ControlsSpinner *m_progressIndicator = nullptr;
    bool m_isCurrentlyDownloadingTrees = false;
    bool m_tornDown = false;
};

// What both service sheets show in their middle: the login view while logged out, else the
// hint, a separator and the trees list, or the no-trees placeholder.
class ArborloreWebContainerView : public QWidget,
                                  public WebSiteExportALRServerControllerDelegateProtocol,
                                  public ArborloreWebTreesListViewDelegate
{
    Q_OBJECT
public:
    ArborloreWebContainerView(const QString &hintText, const QString &noTreesTitle, const QString &noTreesMessage,
                              QWidget *parent = nullptr);
    ~ArborloreWebContainerView() override;
    void teardown();

    // Separate from the constructor so that the owner can set stateChanged and build its buttons
    // first.
    void setController(WebSiteExportALRServerController *controller);
    void updateViews();

    // These accessors can return null, since the views come and go with the login state. Callers
    // must check.
    ArborloreWebLoginView *loginView() const { return m_loginView; }
    ArborloreWebTreesListView *treesListView() const { return m_treesListView; }
    PlaceholderView *noTreesPlaceholder() const { return m_noTreesPlaceholder; }
    QLabel *treesListViewTopHintTextField() const { return m_hint; }

    // Called whenever what the buttons depend on changed.
    std::function<void()> stateChanged;

    // Login and logout share one path: updateViews() works out the content from the current state.
    void loggedInUser(Controller *, const QString &) override { updateViews(); }
    void loggedOut(Controller *) override { updateViews(); }
    void arborloreWebTreesListViewDidChangeSelection(ArborloreWebTreesListView *) override;
    void arborloreWebTreesListViewDidQueryTrees(ArborloreWebTreesListView *) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();
    void dropList();

    QString m_hintText;
    QString m_noTreesTitle;
    QString m_noTreesMessage;
    QPointer<WebSiteExportALRServerController> m_controller;
    QPointer<ArborloreWebLoginView> m_loginView;
    QPointer<ArborloreWebTreesListView> m_treesListView;
    QPointer<PlaceholderView> m_noTreesPlaceholder;
    QPointer<QLabel> m_hint;
    QPointer<QFrame> m_separator;
};
