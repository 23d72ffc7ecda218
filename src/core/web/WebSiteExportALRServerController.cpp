/*
 * Talks to the tree publishing service over HTTP and reports outcomes to registered delegates.
 * Most requests go through send() or sendJson(), which build the request and track its reply;
 * finished() then reads the answer and runs either a success step or fail(), which picks the
 * delegate method by Kind. An upload has a stage before that: the folder is packed on a worker
 * thread, then startUpload() sends the archive. m_replies holds the replies still waited for, and
 * one missing from it is ignored. The token from a login or from saved settings goes with later
 * requests until it is cleared.
 */
#include "WebSiteExportALRServerController.h"

#include "NetworkDeadline.h"
#include "WebAddress.h"

#include "core/database/ZipArchive.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

// An empty QUrl stands for both an unset default and an address that is malformed or not allowed;
// callers test isEmpty(), and notSetUpReason() tells the two cases apart. Strict mode rejects a
// malformed address instead of repairing it.
QUrl allowedURLForDefault(const QString &key)
{
    QString address = UserDefaults::standardUserDefaults().stringForKey(key).trimmed();
    if (address.isEmpty())
        return QUrl();
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && WebAddress::isAllowedAddress(url) ? url : QUrl();
}

// Lenient on purpose of use: a body that is not a JSON object gives an empty map. That suits error
// answers, which may be plain pages; success answers go through the strict parseAnswer().
QVariantMap jsonObject(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object().toVariantMap();
}

// A success answer holds one JSON object, or nothing at all; anything else (a page, a list, JSON
// nested past the parser's limit, a cut answer) is not an answer of the service.
bool parseAnswer(const QByteArray &body, QVariantMap &answer)
{
    answer.clear();
    // An empty body counts as success with an empty map, so a caller that needs a value, such as
    // the token or the list of trees, has to check for it itself.
    if (body.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    answer = document.object().toVariantMap();
    return true;
}

// Tests the stored type, because toString() would also turn a JSON number such as 42 into the text
// "42".
bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// Dynamic property that track() sets on a reply it aborts for size, so that errorForReply() can
// tell this abort from a cancel.
const char *const TooLargeProperty = "arborloreAnswerTooLarge";

} // namespace

// Tree objects -----------------------------------------------------------------------------------

WebSiteExportALRTreeObject WebSiteExportALRTreeObject::fromJson(const QVariantMap &json)
{
    // Missing keys do not fail here: they leave an empty name or status, invalid dates, no
    // password protection and a public tree. getTrees() checks the name before it calls this.
    WebSiteExportALRTreeObject tree;
    tree.m_treeName = json.value(QStringLiteral("name")).toString();
    tree.m_passwordProtected = json.value(QStringLiteral("passwordProtected")).toBool();
    tree.m_isPublic = !json.value(QStringLiteral("hidden")).toBool();
    tree.m_status = json.value(QStringLiteral("status")).toString();
    tree.m_createDate = QDateTime::fromString(json.value(QStringLiteral("created")).toString(), Qt::ISODate);
    tree.m_changeDate = QDateTime::fromString(json.value(QStringLiteral("changed")).toString(), Qt::ISODate);
    // Other schemes leave the tree without an address, and URLForTree() then builds one from the
    // service's address.
    const QUrl url(json.value(QStringLiteral("url")).toString());
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        tree.m_url = url;
    return tree;
}

QString WebSiteExportALRTreeObject::isPublicImage() const
{
    return m_isPublic ? QStringLiteral("ArborloreWebTreePublic") : QStringLiteral("ArborloreWebTreeHidden");
}

QString WebSiteExportALRTreeObject::isPublicLocalizedString() const
{
    return m_isPublic ? text("_ArborloreWebTree_Public") : text("_ArborloreWebTree_Hidden");
}

// Just the exact text "online" counts as online; every other status, an empty one included, shows
// as pending. statusLocalizedString() must use the same test, or image and text would disagree.
QString WebSiteExportALRTreeObject::statusImage() const
{
    return m_status == QLatin1String("online") ? QStringLiteral("ArborloreWebTreeOnline")
                                               : QStringLiteral("ArborloreWebTreePending");
}

QString WebSiteExportALRTreeObject::statusLocalizedString() const
{
    return m_status == QLatin1String("online") ? text("_ArborloreWebTree_Online") : text("_ArborloreWebTree_Pending");
}

// The controller -----------------------------------------------------------------------------------

QUrl WebSiteExportALRServerController::serviceURL()
{
    // The closing slash matters when relative paths are resolved: against "/api" the path "trees"
    // replaces the last segment and gives "/trees", while against "/api/" it gives "/api/trees".
    QUrl url = allowedURLForDefault(ServiceURLDefaultsKey);
    if (!url.isEmpty() && !url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

QString WebSiteExportALRServerController::notSetUpReason()
{
    if (isServiceSetUp())
        return QString();
    return UserDefaults::standardUserDefaults().stringForKey(ServiceURLDefaultsKey).trimmed().isEmpty()
               ? text("_ArborloreWeb_NotSetUp")
               : text("_ArborloreWeb_AddressNotAllowed");
}

QUrl WebSiteExportALRServerController::passwordResetURL()
{
    return allowedURLForDefault(PasswordResetURLDefaultsKey);
}

// A token found in the settings resumes an earlier login without asking the service; if the
// service refuses it later with a 401, finished() ends the login.
WebSiteExportALRServerController::WebSiteExportALRServerController(const QVariantMap &settings, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_token(settings.value(TokenKey).toString())
    , m_user(settings.value(UserKey).toString())
{
    // The password and the token go to the service's own address only: a redirect is never
    // followed (each request also says so itself).
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

WebSiteExportALRServerController::~WebSiteExportALRServerController()
{
    teardown();
}

// Lets go of everything without telling a delegate. It may be called before the destructor, which
// calls it again; the flag makes the second call do nothing and stops send() and uploadTree() from
// starting new work.
void WebSiteExportALRServerController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegates.clear();
    if (m_uploadCanceled)
        *m_uploadCanceled = true;
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_replies))
        if (reply) {
            // Disconnect first: abort() emits finished() at once, which would otherwise run the
            // answer handler in the middle of the teardown.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    m_replies.clear();
}

// Writes the keys the constructor reads, so the result can be handed to a new controller. The
// password is not part of it.
QVariantMap WebSiteExportALRServerController::getSettingsDictionary() const
{
    if (!loggedIn())
        return {};
    return {{TokenKey, m_token}, {UserKey, m_user}};
}

Error WebSiteExportALRServerController::notSetUpError() const
{
    // The reason is worked out at the time of the call and is empty if the address has become
    // usable since the request was turned down; the general text then stands in.
    return Error(ErrorDomain, NotSetUpCode, notSetUpReason().isEmpty() ? text("_ArborloreWeb_NotSetUp") : notSetUpReason());
}

// Encoding the name keeps it within one path segment: "A/B c" becomes "trees/A%2FB%20c", so a
// slash in a name cannot address another resource.
QString WebSiteExportALRServerController::treePath(const QString &treeName)
{
    return QStringLiteral("trees/") + QString::fromLatin1(QUrl::toPercentEncoding(treeName));
}

QNetworkRequest WebSiteExportALRServerController::requestFor(const QUrl &url, const QByteArray &contentType) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The token is read when the request is built, so clearing m_token afterwards does not affect
    // a request already made. logout() relies on this.
    if (!m_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    // Each request on a connection of its own: none is sent on one the service is closing,
    // where an upload could wait for ever.
    request.setRawHeader("Connection", "close");
    return request;
}

void WebSiteExportALRServerController::track(QNetworkReply *reply, int timeout)
{
    NetworkDeadline::apply(reply, timeout);
    // An answer past the cap is not read to its end: the reply is aborted and says why.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // The property must be set before abort(), which emits finished() at once and so leads
        // straight to errorForReply(). Testing it also keeps a further progress signal from
        // aborting again.
        if (received > MaximumAnswerBytes && !reply->property(TooLargeProperty).toBool()) {
            reply->setProperty(TooLargeProperty, true);
            reply->abort();
        }
    });
    m_replies.append(reply);
}

// Returns null when there is no usable address or after teardown(). Callers may pass that null on
// to finished(), which turns it into a "not set up" failure. The path is relative and must already
// be encoded.
QNetworkReply *WebSiteExportALRServerController::send(const QByteArray &verb, const QString &path, const QByteArray &body,
                                                      const QByteArray &contentType)
{
    const QUrl base = serviceURL();
    if (base.isEmpty() || m_tornDown)
        return nullptr;
    QNetworkReply *reply = m_network->sendCustomRequest(requestFor(base.resolved(QUrl(path)), contentType), verb, body);
    track(reply, m_requestTimeout);
    return reply;
}

QNetworkReply *WebSiteExportALRServerController::sendJson(const QByteArray &verb, const QString &path,
                                                          const QVariantMap &body)
{
    // An empty map is sent as no body at all, not as "{}".
    return send(verb, path, body.isEmpty() ? QByteArray() : QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact));
}

// The order of the tests decides the result. An abort for size and a passed deadline come before
// the cancel test, so that neither is reported as the user's cancel, and the status is looked at
// after all three.
Error WebSiteExportALRServerController::errorForReply(QNetworkReply *reply, const QByteArray &body) const
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The service's own message is preferred to the general text for 4xx and 5xx answers. It is
    // cut to 500 characters, as it is text from outside that delegates may show.
    const QString message = jsonObject(body).value(QStringLiteral("error")).toString().left(500);
    if (reply->property(TooLargeProperty).toBool())
        return Error(ErrorDomain, UnknownCode, text("_ArborloreWeb_UnknownError"));
    if (NetworkDeadline::wasExceeded(reply))
        return Error(ErrorDomain, ConnectionCode, text("_ArborloreWeb_TimedOut"));
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return Error::userCancelled();
    if (status >= 500)
        return Error(ErrorDomain, ServerCode, message.isEmpty() ? text("_ArborloreWeb_ServerError") : message);
    if (status >= 400)
        return Error(ErrorDomain, ClientCode, message.isEmpty() ? text("_ArborloreWeb_RequestRefused") : message);
    if (status >= 300 && status < 400)
        return Error(ErrorDomain, UnknownCode, text("_ArborloreWeb_Redirected"));
    // Without an HTTP answer the status attribute is missing and toInt() gives 0, as with a failed
    // host lookup or a refused connection.
    if (status == 0)
        return Error(ErrorDomain, ConnectionCode, text("_ArborloreWeb_ConnectionError"))
            .setLocalizedRecoverySuggestion(reply->errorString());
    // Reached, for example, when a 200 answer breaks off midway: the status says success but the
    // reply carries a network error.
    return Error(ErrorDomain, UnknownCode, text("_ArborloreWeb_UnknownError"));
}

// Each Kind has its own failure method, except Logout, whose failure stays silent because the
// delegates were told of the logout when it was asked for.
void WebSiteExportALRServerController::fail(Kind kind, const Error &error)
{
    m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) {
        switch (kind) {
        case Kind::Login:
            d->loginFailedWithError(this, error);
            break;
        case Kind::Logout:
            break;
        case Kind::Trees:
            d->getTreesFailedWithError(this, error);
            break;
        case Kind::DeleteTree:
            d->deleteTreeFailedWithError(this, error);
            break;
        case Kind::Upload:
            // Uploads are split further by error code. What is left for the last branch includes
            // an archive that could not be made and a service that is not set up.
            if (error.isUserCancelled())
                d->currentTaskCanceled(this);
            else if (error.code() == ServerCode)
                d->receivedServerError(this, error);
            else if (error.code() == ClientCode)
                d->receivedClientError(this, error);
            else if (error.code() == ConnectionCode)
                d->receivedConnectionError(this, error);
            else if (error.code() == UnknownCode)
                d->receivedUnknownError(this, error);
            else
                d->uploadFailedWithError(this, error);
            break;
        case Kind::RegisterUser:
            d->registerNewUserFailedWithError(this, error);
            break;
        case Kind::Profile:
            d->getUserProfileFailedWithError(this, error);
            break;
        case Kind::EditUser:
            d->editUserFailedWithError(this, error);
            break;
        case Kind::RegisterTree:
            d->registerNewTreeFailedWithError(this, error);
            break;
        case Kind::EditTree:
            d->editTreeFailedWithError(this, error);
            break;
        }
    });
}

// Takes over a reply from send() or startUpload() and answers it once, through success or fail().
// The success step receives the parsed object, which is empty if the body was.
void WebSiteExportALRServerController::finished(QNetworkReply *reply, Kind kind,
                                                const std::function<void(const QVariantMap &)> &success)
{
    if (!reply) {
        // Answered on the next turn, as a request would be.
        QPointer<WebSiteExportALRServerController> self(this);
        QMetaObject::invokeMethod(this, [self, kind] {
            if (self && !self->m_tornDown)
                self->fail(kind, self->notSetUpError());
        }, Qt::QueuedConnection);
        return;
    }
    // The handler may run later from the event queue, when the reply could already be deleted; the
    // guarded pointer is then null instead of dangling.
    const QPointer<QNetworkReply> guarded(reply);
    auto handle = [this, guarded, kind, success] {
        QNetworkReply *reply = guarded.data();
        // Gone, or let go by teardown(): nobody waits for it any more.
        if (!reply || !m_replies.contains(guarded))
            return;
        // Taken off the list before any delegate is called, so that a delegate which stops all
        // requests or lets events through does not meet this reply again.
        m_replies.removeAll(guarded);
        reply->deleteLater();
        // An aborted reply is closed and has nothing left to read.
        const QByteArray body = reply->isOpen() ? reply->read(MaximumAnswerBytes + 1) : QByteArray();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The network error alone is not enough: redirects are not followed, so a 302 can arrive
        // without one and has to go to the error path. Reading one byte beyond the cap is what
        // lets the size test below notice a body that is too long.
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            QVariantMap answer;
            if (body.size() > MaximumAnswerBytes || !parseAnswer(body, answer))
                fail(kind, Error(ErrorDomain, UnknownCode, text("_ArborloreWeb_UnknownError")));
            else
                success(answer);
            return;
        }
        // A token the service no longer takes ends the login.
        if (status == 401 && kind != Kind::Login && loggedIn()) {
            m_token.clear();
            m_delegates.forEach([this](WebSiteExportALRServerControllerDelegateProtocol *d) { d->loggedOut(this); });
        }
        fail(kind, errorForReply(reply, body));
    };
    // A reply that finished before anyone listened (events let through in between) is answered
    // on the next turn; it must never be waited for.
    if (reply->isFinished())
        QMetaObject::invokeMethod(this, handle, Qt::QueuedConnection);
    else
        connect(reply, &QNetworkReply::finished, this, handle);
}

void WebSiteExportALRServerController::loginUser(const QString &user, const QString &password)
{
    QNetworkReply *reply = sendJson("POST", QStringLiteral("login"), {{QStringLiteral("user"), user},
                                                                    {QStringLiteral("password"), password}});
    finished(reply, Kind::Login, [this, user](const QVariantMap &answer) {
        const QVariant value = answer.value(QStringLiteral("token"));
        // The token must be a JSON string of 1 to 4096 characters. Anything else fails the login
        // and leaves the earlier token and user as they were, since both are set further down.
        const QString token = isText(value) ? value.toString() : QString();
        if (token.isEmpty() || token.size() > 4096) {
            fail(Kind::Login, Error(ErrorDomain, UnknownCode, text("_ArborloreWeb_UnknownError")));
            return;
        }
        m_token = token;
        m_user = user;
        m_delegates.forEach([this, user](WebSiteExportALRServerControllerDelegateProtocol *d) { d->loggedInUser(this, user); });
    });
}

void WebSiteExportALRServerController::logout()
{
    if (!loggedIn())
        return;
    // Must come before the request below, which would otherwise be aborted along with the running
    // ones.
    stopAllALRServerHandlers();
    // The token goes with the request; here it is forgotten at once.
    QNetworkReply *reply = send("DELETE", QStringLiteral("login"), QByteArray());
    // Cleared after send(), because requestFor() has to find the token to put it in the header.
    // Delegates hear of the logout without waiting for the service's answer.
    m_token.clear();
    if (reply)
        finished(reply, Kind::Logout, [](const QVariantMap &) {});
    m_trees.clear();
    m_delegates.forEach([this](WebSiteExportALRServerControllerDelegateProtocol *d) { d->loggedOut(this); });
}

void WebSiteExportALRServerController::getTrees()
{
    finished(send("GET", QStringLiteral("trees"), QByteArray()), Kind::Trees, [this](const QVariantMap &answer) {
        // The list as a whole, or nothing: a list with an entry that is not a named tree is not
        // the service's.
        const QVariant list = answer.value(QStringLiteral("trees"));
        QList<WebSiteExportALRTreeObject> trees;
        // A missing "trees" key gives an invalid value and fails this test, while an empty list
        // passes and is reported as no trees.
        bool wellFormed = list.typeId() == QMetaType::QVariantList;
        for (const QVariant &tree : list.toList()) {
            const QVariant name = tree.toMap().value(QStringLiteral("name"));
            if (tree.typeId() != QMetaType::QVariantMap || !isText(name) || name.toString().trimmed().isEmpty()) {
                wellFormed = false;
                break;
            }
            trees << WebSiteExportALRTreeObject::fromJson(tree.toMap());
        }
        if (!wellFormed) {
            fail(Kind::Trees, Error(ErrorDomain, UnknownCode, text("_ArborloreWeb_UnknownError")));
            return;
        }
        // Replaced as a whole and just on success, so a failed refresh keeps the last good list
        // for URLForTree().
        m_trees = trees;
        m_delegates.forEach([this, trees](WebSiteExportALRServerControllerDelegateProtocol *d) { d->downloadedTrees(this, trees); });
    });
}

void WebSiteExportALRServerController::deleteTree(const QString &treeName)
{
    finished(send("DELETE", treePath(treeName), QByteArray()), Kind::DeleteTree, [this, treeName](const QVariantMap &) {
        m_delegates.forEach([this, treeName](WebSiteExportALRServerControllerDelegateProtocol *d) { d->deletedTree(this, treeName); });
    });
}

// First half of an upload: tells the delegates, packs the folder on a worker thread and hands over
// to startUpload(). A call made while another folder is being packed is ignored.
void WebSiteExportALRServerController::uploadTree(const QString &treeName, const QString &folderPath,
                                                  const QSet<QString> &persons)
{
    Q_UNUSED(persons)
    if (m_zipping || m_tornDown)
        return;
    m_delegates.forEach([this](WebSiteExportALRServerControllerDelegateProtocol *d) {
        d->uploadDidBeginLongTask(this);
        d->uploadDidReachProgressInformativeText(this, text("_ArborloreWeb_PackingWebsite"));
    });
    // The null reply makes finished() report the failure on the next turn, after this call has
    // returned. The empty success step is not called on that path.
    if (!isServiceSetUp()) {
        finished(nullptr, Kind::Upload, {});
        return;
    }
    // The archive lies beside the exported folder, in the same private temporary folder.
    const QString archive = QDir::cleanPath(folderPath) + QStringLiteral(".zip");
    QFile::remove(archive);
    m_zipping = true;
    // Each upload gets its own flag, shared by the finish handler and m_uploadCanceled. A later
    // upload puts a new flag in the member, so an earlier canceled one stays canceled.
    auto canceled = std::make_shared<bool>(false);
    m_uploadCanceled = canceled;
    auto *watcher = new QFutureWatcher<Error>(this);
    connect(watcher, &QFutureWatcher<Error>::finished, this, [this, watcher, canceled, treeName, archive] {
        watcher->deleteLater();
        const Error error = watcher->result();
        // Returns before touching m_zipping: stopAllALRServerHandlers() has already reset it, and
        // by now it may belong to a newer upload. The packing itself is not interrupted; its
        // result is dropped here.
        if (*canceled)
            return;
        m_zipping = false;
        if (error) {
            fail(Kind::Upload, Error(ErrorDomain, ArchiveCode, text("_ArborloreWeb_CannotPackWebsite")));
            return;
        }
        startUpload(treeName, archive);
    });
    const QString folder = folderPath;
    // The worker gets copies of the two paths and touches nothing of the controller. The handler
    // above runs in the controller's thread, so the flag needs no lock. It is connected before the
    // future is set, so that a quick finish is not missed.
    watcher->setFuture(QtConcurrent::run([folder, archive] { return ZipArchive::zipFolder(folder, archive); }));
}

void WebSiteExportALRServerController::startUpload(const QString &treeName, const QString &archivePath)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(Kind::Upload, Error(ErrorDomain, ArchiveCode, text("_ArborloreWeb_CannotPackWebsite")));
        return;
    }
    // Sent from memory: the network layer can then send it again on a fresh connection.
    const QByteArray archive = file.readAll();
    file.close();
    // Removed as soon as it is in memory, so no archive stays behind whether the upload succeeds,
    // fails or is canceled from here on.
    QFile::remove(archivePath);
    const QUrl base = serviceURL();
    if (base.isEmpty()) {
        fail(Kind::Upload, notSetUpError());
        return;
    }
    QNetworkReply *reply = m_network->put(requestFor(base.resolved(QUrl(treePath(treeName))), QByteArrayLiteral("application/zip")),
                                          archive);
    track(reply, m_uploadTimeout);
    // Everything is connected before any delegate hears of the upload: a delegate may let events
    // through (the progress window does while it redraws), and a reply that finishes then must
    // not finish unheard.
    // Progress is reported after the network layer's signal has returned, for the same reason:
    // letting events through must not happen inside the network layer's own call.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // The total is -1 when the size is unknown and can be 0 when nothing is sent; either would
        // spoil the division below. With 524288 of 2097152 bytes sent, the level is 25 and the
        // text shows 0.50 and 2.00.
        if (total <= 0)
            return;
        const double megabyte = 1024.0 * 1024.0;
        const QString under = text("_ArborloreWeb_UploadProgress").arg(double(sent) / megabyte, 0, 'f', 2).arg(double(total) / megabyte, 0, 'f', 2);
        m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) {
            d->uploadDidReachLevel(this, double(sent) * 100.0 / double(total));
            d->uploadDidReachProgressTextUnderIndicator(this, under);
        });
    }, Qt::QueuedConnection);
    finished(reply, Kind::Upload, [this, treeName](const QVariantMap &) {
        m_delegates.forEach([this, treeName](WebSiteExportALRServerControllerDelegateProtocol *d) {
            d->uploadDidEndLongTask(this);
            d->uploadedTree(this, treeName);
        });
    });
    // An upload that has already ended (in events let through by an earlier delegate) is not
    // reported as starting afterwards.
    const QPointer<QNetworkReply> running(reply);
    // Asked again before each delegate, since the one before may have let the upload end. The
    // handler in finished() takes the reply off the list at once but deletes it later, so the
    // pointer alone would not tell.
    const auto stillRunning = [this, running] { return running && m_replies.contains(running); };
    m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) {
        if (stillRunning())
            d->uploadDidReachProgressInformativeText(this, text("_ArborloreWeb_UploadingWebsite"));
    });
    m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) {
        if (stillRunning())
            d->uploadDidReachLevel(this, 0);
    });
}

// Packing has no reply to abort, so it is canceled through its flag and reported here; running
// requests report their own cancel through finished() and fail().
void WebSiteExportALRServerController::stopAllALRServerHandlers()
{
    if (m_zipping) {
        m_zipping = false;
        if (m_uploadCanceled)
            *m_uploadCanceled = true;
        m_delegates.forEach([this](WebSiteExportALRServerControllerDelegateProtocol *d) { d->currentTaskCanceled(this); });
    }
    // A copy is walked because abort() emits finished() at once, and the handler then removes the
    // reply from m_replies during the loop.
    const QList<QPointer<QNetworkReply>> running = m_replies;
    for (const QPointer<QNetworkReply> &reply : running)
        if (reply)
            reply->abort();
}

// Prefers the address the service gave in the last list. Otherwise it is built from the service
// address: a base path of "/api/" and the tree "Oak" give "/api/trees/Oak/". Empty if there is no
// usable address either.
QUrl WebSiteExportALRServerController::URLForTree(const QString &treeName) const
{
    for (const WebSiteExportALRTreeObject &tree : m_trees)
        if (tree.treeName() == treeName && !tree.url().isEmpty())
            return tree.url();
    const QUrl base = serviceURL();
    return base.isEmpty() ? QUrl() : base.resolved(QUrl(treePath(treeName) + QLatin1Char('/')));
}

void WebSiteExportALRServerController::registerNewUser(const QString &user, const QString &password,
                                                       const QString &confirmPassword, const QString &email)
{
    QPointer<WebSiteExportALRServerController> self(this);
    if (password != confirmPassword || password.isEmpty() || user.trimmed().isEmpty()) {
        // Differing passwords are named first: "a" and "b" give PasswordsDifferCode even if the
        // user name is blank, while two empty passwords give EmptyNameCode. The failure is queued,
        // so the caller does not get it inside its own call.
        const Error error = password != confirmPassword
                                ? Error(ErrorDomain, PasswordsDifferCode, text("_ArborloreWeb_PasswordsDiffer"))
                                : Error(ErrorDomain, EmptyNameCode, text("_ArborloreWeb_UserAndPasswordNeeded"));
        QMetaObject::invokeMethod(this, [self, error] {
            if (self)
                self->fail(Kind::RegisterUser, error);
        }, Qt::QueuedConnection);
        return;
    }
    // Name and email lose their outer spaces, but the password is sent as typed, since spaces may
    // belong to it.
    QNetworkReply *reply = sendJson("POST", QStringLiteral("users"),
                                    {{QStringLiteral("user"), user.trimmed()}, {QStringLiteral("password"), password},
                                     {QStringLiteral("email"), email.trimmed()}});
    finished(reply, Kind::RegisterUser, [this, user, email](const QVariantMap &) {
        m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) {
            d->registeredNewUser(this, user.trimmed(), email.trimmed());
        });
    });
}

void WebSiteExportALRServerController::getUserProfile()
{
    finished(send("GET", QStringLiteral("users/me"), QByteArray()), Kind::Profile, [this](const QVariantMap &profile) {
        m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) { d->downloadedUserProfile(this, profile); });
    });
}

void WebSiteExportALRServerController::editUser(const QString &user, const QString &newUser, const QString &newPassword,
                                                const QString &confirmNewPassword, const QString &email)
{
    Q_UNUSED(user)
    QPointer<WebSiteExportALRServerController> self(this);
    if (newPassword != confirmNewPassword) {
        QMetaObject::invokeMethod(this, [self] {
            if (self)
                self->fail(Kind::EditUser, Error(ErrorDomain, PasswordsDifferCode, text("_ArborloreWeb_PasswordsDiffer")));
        }, Qt::QueuedConnection);
        return;
    }
    // Only fields that were filled in are sent, so a blank one means "leave as it is" and cannot
    // erase a value.
    QVariantMap changes;
    if (!newUser.trimmed().isEmpty())
        changes.insert(QStringLiteral("name"), newUser.trimmed());
    if (!newPassword.isEmpty())
        changes.insert(QStringLiteral("password"), newPassword);
    if (!email.trimmed().isEmpty())
        changes.insert(QStringLiteral("email"), email.trimmed());
    const QString changedUser = newUser.trimmed();
    const bool passwordChanged = !newPassword.isEmpty();
    finished(sendJson("PATCH", QStringLiteral("users/me"), changes), Kind::EditUser,
             [this, changedUser, passwordChanged, email](const QVariantMap &) {
                 // The stored name follows the service: it changes after a successful answer and
                 // stays if no new name was given. Delegates get an empty name in that case.
                 if (!changedUser.isEmpty())
                     m_user = changedUser;
                 m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) {
                     d->editedUser(this, changedUser, passwordChanged, email.trimmed());
                 });
             });
}

void WebSiteExportALRServerController::registerNewTree(const QString &treeName, bool usePassword,
                                                       const QString &treePassword, const QString &confirmTreePassword,
                                                       bool hideTree, const QString &uniqueDatabaseIdentifier)
{
    QPointer<WebSiteExportALRServerController> self(this);
    const QString name = treeName.trimmed();
    if (name.isEmpty() || (usePassword && (treePassword != confirmTreePassword || treePassword.isEmpty()))) {
        // Reached for three faults in this order: a blank name, passwords that differ, and an
        // empty tree password. The last can come up just when a password is wanted and both
        // entries are empty.
        const Error error = name.isEmpty() ? Error(ErrorDomain, EmptyNameCode, text("_ArborloreWeb_TreeNameNeeded"))
                            : treePassword != confirmTreePassword
                                ? Error(ErrorDomain, PasswordsDifferCode, text("_ArborloreWeb_PasswordsDiffer"))
                                : Error(ErrorDomain, EmptyNameCode, text("_ArborloreWeb_TreePasswordNeeded"));
        QMetaObject::invokeMethod(this, [self, error] {
            if (self)
                self->fail(Kind::RegisterTree, error);
        }, Qt::QueuedConnection);
        return;
    }
    QVariantMap body{{QStringLiteral("name"), name}, {QStringLiteral("hidden"), hideTree},
                     {QStringLiteral("databaseID"), uniqueDatabaseIdentifier}};
    // Without a password the key is left out altogether, so whatever was typed in the password
    // fields is not sent.
    if (usePassword)
        body.insert(QStringLiteral("password"), treePassword);
    finished(sendJson("POST", QStringLiteral("trees"), body), Kind::RegisterTree, [this, name, usePassword, hideTree](const QVariantMap &) {
        m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) {
            // The delegate is told whether the tree is public, the opposite of the "hidden" value
            // sent: hideTree true arrives as false.
            d->registeredNewTree(this, name, usePassword, !hideTree);
        });
    });
}

void WebSiteExportALRServerController::editTree(const QString &treeName, const QString &newTreeName, bool usePassword,
                                                const QString &newTreePassword, const QString &confirmNewTreePassword,
                                                bool hideTree)
{
    QPointer<WebSiteExportALRServerController> self(this);
    if (usePassword && newTreePassword != confirmNewTreePassword) {
        QMetaObject::invokeMethod(this, [self] {
            if (self)
                self->fail(Kind::EditTree, Error(ErrorDomain, PasswordsDifferCode, text("_ArborloreWeb_PasswordsDiffer")));
        }, Qt::QueuedConnection);
        return;
    }
    // The hidden state goes with every edit, so the caller must pass the current one to keep it.
    // The name is added just when a new one was given.
    QVariantMap body{{QStringLiteral("hidden"), hideTree}};
    if (!newTreeName.trimmed().isEmpty())
        body.insert(QStringLiteral("name"), newTreeName.trimmed());
    // With the box on, an empty password keeps the one the tree has; off, the password goes.
    if (!usePassword)
        body.insert(QStringLiteral("password"), QString());
    else if (!newTreePassword.isEmpty())
        body.insert(QStringLiteral("password"), newTreePassword);
    // The request is addressed by the old name, while delegates hear the name the tree has
    // afterwards: renaming "Oak" to " Elm " reports "Elm", and a blank new name reports "Oak".
    const QString resultName = newTreeName.trimmed().isEmpty() ? treeName : newTreeName.trimmed();
    finished(sendJson("PATCH", treePath(treeName), body), Kind::EditTree, [this, resultName](const QVariantMap &) {
        m_delegates.forEach([&](WebSiteExportALRServerControllerDelegateProtocol *d) { d->editedTree(this, resultName); });
    });
}
