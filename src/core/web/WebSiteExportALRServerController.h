#pragma once

#include "platform/DelegateList.h"
#include "platform/Error.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class WebSiteExportALRServerController;

// One tree published on the web-publishing service. The service never hands out a tree's
// password; it only says whether the tree has one.
class WebSiteExportALRTreeObject
{
public:
    WebSiteExportALRTreeObject() = default;
    static WebSiteExportALRTreeObject fromJson(const QVariantMap &json);

    QString treeName() const { return m_treeName; }
    bool passwordProtected() const { return m_passwordProtected; }
    bool isPublic() const { return m_isPublic; }
    // "online" once the uploaded site is served, "pending" while the service prepares it.
    QString status() const { return m_status; }
    QDateTime createDate() const { return m_createDate; }
    QDateTime changeDate() const { return m_changeDate; }
    QUrl url() const { return m_url; }
    QString isPublicImage() const;
    QString isPublicLocalizedString() const;
    QString statusImage() const;
    QString statusLocalizedString() const;
    bool operator==(const WebSiteExportALRTreeObject &other) const { return m_treeName == other.m_treeName; }

private:
    QString m_treeName;
    bool m_passwordProtected = false;
    bool m_isPublic = true;
    QString m_status;
    QDateTime m_createDate;
    QDateTime m_changeDate;
    QUrl m_url;
};

// What the service controller reports. Every operation is optional; each delegate gets every
// callback it implements.
class WebSiteExportALRServerControllerDelegateProtocol
{
public:
    using Controller = WebSiteExportALRServerController;
    virtual ~WebSiteExportALRServerControllerDelegateProtocol() = default;
    virtual void loggedInUser(Controller *, const QString &user) { Q_UNUSED(user) }
    virtual void loginFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    // The login ended (logged out here, or refused by the service).
    virtual void loggedOut(Controller *) {}
    virtual void downloadedTrees(Controller *, const QList<WebSiteExportALRTreeObject> &trees) { Q_UNUSED(trees) }
    virtual void getTreesFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void deletedTree(Controller *, const QString &treeName) { Q_UNUSED(treeName) }
    virtual void deleteTreeFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void uploadDidBeginLongTask(Controller *) {}
    virtual void uploadDidEndLongTask(Controller *) {}
    virtual void uploadDidReachLevel(Controller *, double level) { Q_UNUSED(level) }
    virtual void uploadDidReachProgressInformativeText(Controller *, const QString &text) { Q_UNUSED(text) }
    virtual void uploadDidReachProgressTextUnderIndicator(Controller *, const QString &text) { Q_UNUSED(text) }
    virtual void uploadedTree(Controller *, const QString &treeName) { Q_UNUSED(treeName) }
    virtual void uploadFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void receivedServerError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void receivedClientError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void receivedUnknownError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void receivedConnectionError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void currentTaskCanceled(Controller *) {}
    virtual void registeredNewUser(Controller *, const QString &user, const QString &email)
    {
        Q_UNUSED(user) Q_UNUSED(email)
    }
    virtual void registerNewUserFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void downloadedUserProfile(Controller *, const QVariantMap &profile) { Q_UNUSED(profile) }
    virtual void getUserProfileFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    // The new user name, or empty when it stayed; whether the password changed; the e-mail.
    virtual void editedUser(Controller *, const QString &newUser, bool passwordChanged, const QString &email)
    {
        Q_UNUSED(newUser) Q_UNUSED(passwordChanged) Q_UNUSED(email)
    }
    virtual void editUserFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void registeredNewTree(Controller *, const QString &treeName, bool passwordProtected, bool treePublic)
    {
        Q_UNUSED(treeName) Q_UNUSED(passwordProtected) Q_UNUSED(treePublic)
    }
    virtual void registerNewTreeFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
    virtual void editedTree(Controller *, const QString &treeName) { Q_UNUSED(treeName) }
    virtual void editTreeFailedWithError(Controller *, const Error &error) { Q_UNUSED(error) }
};

// The connection to the web-publishing service named by the user default
// "ArborloreWebServiceURL" (https, or http to a loopback address; empty: not set up). It speaks
// our JSON protocol: POST/DELETE /login, GET/POST /trees, PUT/PATCH/DELETE /trees/{name},
// POST /users, GET/PATCH /users/me. Its login state is a bearer token and the user name (the
// settings dictionary); it never keeps a password. Uploads send the exported site as one zip
// archive. Main thread only.
class WebSiteExportALRServerController : public QObject
{
    Q_OBJECT
public:
    static inline const QString ServiceURLDefaultsKey = QStringLiteral("ArborloreWebServiceURL");
    static inline const QString PasswordResetURLDefaultsKey = QStringLiteral("ArborloreWebPasswordResetURL");
    static inline const QString ErrorDomain = QStringLiteral("WebSiteExportALRServerController");
    static inline const QString TokenKey = QStringLiteral("token");
    static inline const QString UserKey = QStringLiteral("user");
    enum ErrorCode { NotSetUpCode = 1, PasswordsDifferCode = 2, EmptyNameCode = 3, NotLoggedInCode = 4,
                     ArchiveCode = 5, ServerCode = 6, ClientCode = 7, ConnectionCode = 8, UnknownCode = 9 };
    static constexpr int RequestTimeoutMilliseconds = 60000;
    static constexpr int UploadTimeoutMilliseconds = 30 * 60000;
    // The most an answer of the service may hold; a longer one ends its request with an error.
    static constexpr qint64 MaximumAnswerBytes = 4 * 1024 * 1024;

    // The service's address when it is set up and allowed, else empty.
    static QUrl serviceURL();
    static bool isServiceSetUp() { return !serviceURL().isEmpty(); }
    // Why the service cannot be used (for tool tips), empty when it can.
    static QString notSetUpReason();
    // The password-reset page, when one is set up and allowed.
    static QUrl passwordResetURL();

    explicit WebSiteExportALRServerController(const QVariantMap &settings = {}, QObject *parent = nullptr);
    ~WebSiteExportALRServerController() override;
    void teardown();

    QVariantMap getSettingsDictionary() const;
    void addDelegate(WebSiteExportALRServerControllerDelegateProtocol *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(WebSiteExportALRServerControllerDelegateProtocol *delegate) { m_delegates.removeDelegate(delegate); }

    bool loggedIn() const { return !m_token.isEmpty(); }
    QString user() const { return m_user; }
    void setUser(const QString &user) { m_user = user; }
    bool isBusy() const { return !m_replies.isEmpty() || m_zipping; }
    // The most an upload may take, from its first byte sent to the service's answer; past it the
    // upload ends with a time-out error. UploadTimeoutMilliseconds unless set.
    void setUploadTimeoutMilliseconds(int milliseconds) { m_uploadTimeout = milliseconds; }
    // The same for every other request: RequestTimeoutMilliseconds unless set.
    void setRequestTimeoutMilliseconds(int milliseconds) { m_requestTimeout = milliseconds; }

    void loginUser(const QString &user, const QString &password);
    // Revokes the token on the service and forgets it here at once.
    void logout();
    void getTrees();
    void deleteTree(const QString &treeName);
    void uploadTree(const QString &treeName, const QString &folderPath, const QSet<QString> &persons);
    // Cancels what runs; an upload then ends with currentTaskCanceled.
    void stopAllALRServerHandlers();
    // The web address of a published tree.
    QUrl URLForTree(const QString &treeName) const;

    void registerNewUser(const QString &user, const QString &password, const QString &confirmPassword,
                         const QString &email);
    void getUserProfile();
    // Empty newUser, newPassword or email leave those unchanged.
    void editUser(const QString &user, const QString &newUser, const QString &newPassword,
                  const QString &confirmNewPassword, const QString &email);
    // A tree without a password: usePassword false (the passwords are not sent).
    void registerNewTree(const QString &treeName, bool usePassword, const QString &treePassword,
                         const QString &confirmTreePassword, bool hideTree, const QString &uniqueDatabaseIdentifier);
    // Empty newTreeName leaves the name; usePassword false removes the password.
    void editTree(const QString &treeName, const QString &newTreeName, bool usePassword, const QString &newTreePassword,
                  const QString &confirmNewTreePassword, bool hideTree);

private:
    enum class Kind { Login, Logout, Trees, DeleteTree, Upload, RegisterUser, Profile, EditUser, RegisterTree, EditTree };
    // A request to the service: its headers, the token when logged in, and no redirect followed.
    QNetworkRequest requestFor(const QUrl &url, const QByteArray &contentType) const;
    // Bounds a running reply by the deadline and the answer cap, and keeps it for teardown().
    void track(QNetworkReply *reply, int timeout);
    QNetworkReply *send(const QByteArray &verb, const QString &path, const QByteArray &body,
                        const QByteArray &contentType = "application/json");
    QNetworkReply *sendJson(const QByteArray &verb, const QString &path, const QVariantMap &body);
    void finished(QNetworkReply *reply, Kind kind, const std::function<void(const QVariantMap &)> &success);
    Error errorForReply(QNetworkReply *reply, const QByteArray &body) const;
    void fail(Kind kind, const Error &error);
    Error notSetUpError() const;
    static QString treePath(const QString &treeName);
    void startUpload(const QString &treeName, const QString &archivePath);

    DelegateList<WebSiteExportALRServerControllerDelegateProtocol> m_delegates;
    QNetworkAccessManager *m_network = nullptr;
    QString m_token;
    QString m_user;
    QList<WebSiteExportALRTreeObject> m_trees;
    QList<QPointer<QNetworkReply>> m_replies;
    std::shared_ptr<bool> m_uploadCanceled;
    int m_uploadTimeout = UploadTimeoutMilliseconds;
    int m_requestTimeout = RequestTimeoutMilliseconds;
    bool m_zipping = false;
    bool m_tornDown = false;
};
