/*
 * Plays a publishing service with accounts, login tokens and trees held in plain maps that tests
 * can fill and inspect. The HTTP server hands each complete request to answer(), which looks at
 * the forced answers and failures first, then at the two requests that need no login, and finally
 * at those of a logged-in user. Since answer() returns true on every path, the server's own routes
 * and mode never come into play. Changes to the maps take effect when the request is handled, even
 * if its answer is delayed.
 */
#include "support/FakePublishingService.h"

#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

QByteArray json(const QVariantMap &object)
{
    return QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Compact);
}

// Without an object the body is "{}", so the client still gets valid JSON. The delays are left
// untouched and set by the callers that want them.
void reply(FakeHttpServer::Route *route, int status, const QVariantMap &object = {})
{
    route->status = status;
    route->contentType = "application/json";
    route->body = json(object);
}

void refuse(FakeHttpServer::Route *route, int status, const QString &message)
{
    reply(route, status, {{QStringLiteral("error"), message}});
}

} // namespace

FakePublishingService::FakePublishingService(QObject *parent)
    : QObject(parent)
{
    m_server.responder = [this](const FakeHttpServer::Request &request, FakeHttpServer::Route *route) {
        return answer(request, route);
    };
}

bool FakePublishingService::listen()
{
    return m_server.listen();
}

// Call this after listen(), since the port is part of both addresses. The settings are shared by
// the whole program and stay until clearSettings() removes them.
void FakePublishingService::applySettings() const
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setString(QStringLiteral("ArborloreWebServiceURL"), baseUrl().toString());
    defaults.setString(QStringLiteral("ArborloreWebPasswordResetURL"), baseUrl().resolved(QUrl(QStringLiteral("reset"))).toString());
}

void FakePublishingService::clearSettings()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QStringLiteral("ArborloreWebServiceURL"));
    defaults.removeObjectForKey(QStringLiteral("ArborloreWebPasswordResetURL"));
}

void FakePublishingService::addUser(const QString &name, const QString &password, const QString &email)
{
    users.insert(name, User{password, email});
}

// The owner need not exist in users, and a tree of the same name is replaced.
void FakePublishingService::addTree(const QString &owner, const Tree &tree)
{
    Tree stored = tree;
    // A fixed time stands in for a missing creation date, so results do not depend on when the
    // test runs. changed then falls back to created, which is why created is settled first.
    if (!stored.created.isValid())
        stored.created = QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
    if (!stored.changed.isValid())
        stored.changed = stored.created;
    trees[owner].insert(stored.name, stored);
}

// Searches from the newest request backwards and stops at the first match, even if its body is not
// a JSON object and the result is therefore empty. Targets are compared decoded but with their
// query: "/trees/My%20Tree" is found as "/trees/My Tree", while "/trees?x=1" is not found as
// "/trees".
QVariantMap FakePublishingService::lastBody(const QByteArray &methodAndPath) const
{
    for (auto it = m_server.requests.crbegin(); it != m_server.requests.crend(); ++it)
        if (it->method + ' ' + QByteArray::fromPercentEncoding(it->target) == methodAndPath)
            return QJsonDocument::fromJson(it->body).object().toVariantMap();
    return {};
}

// Matches as lastBody does. Refused requests count too, because the server records a request
// before it is answered.
int FakePublishingService::countOf(const QByteArray &methodAndPath) const
{
    int count = 0;
    for (const FakeHttpServer::Request &request : m_server.requests)
        if (request.method + ' ' + QByteArray::fromPercentEncoding(request.target) == methodAndPath)
            ++count;
    return count;
}

// An empty result means not logged in: the header is missing or of another kind, or the token is
// unknown or revoked. 7 is the length of "Bearer ", so "Bearer token-3" looks up "token-3".
QString FakePublishingService::userOf(const FakeHttpServer::Request &request) const
{
    const QByteArray header = request.headers.value("authorization");
    if (!header.startsWith("Bearer "))
        return QString();
    return tokens.value(QString::fromUtf8(header.mid(7)));
}

// The password itself is not sent, only whether there is one. The name is percent-encoded for the
// URL, so "My Tree" appears there as "My%20Tree".
QVariantMap FakePublishingService::treeJson(const Tree &tree)
{
    return {{QStringLiteral("name"), tree.name},
            {QStringLiteral("passwordProtected"), !tree.password.isEmpty()},
            {QStringLiteral("hidden"), tree.hidden},
            {QStringLiteral("status"), tree.status},
            {QStringLiteral("created"), tree.created.toString(Qt::ISODate)},
            {QStringLiteral("changed"), tree.changed.toString(Qt::ISODate)},
            {QStringLiteral("url"), QStringLiteral("https://trees.example.org/%1/").arg(QString::fromLatin1(QUrl::toPercentEncoding(tree.name)))}};
}

bool FakePublishingService::answer(const FakeHttpServer::Request &request, FakeHttpServer::Route *route)
{
    const qsizetype query = request.target.indexOf('?');
    // The query is cut off before decoding, so an encoded question mark stays part of a name:
    // "/trees/What%3F?x=1" becomes "/trees/What?".
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(query < 0 ? request.target : request.target.left(query)));
    const QByteArray key = request.method + ' ' + path.toUtf8();
    // Checked before anything else, so a test can override every request, the login included,
    // without a valid token. If a key is in both maps, answers wins over failures.
    if (answers.contains(key)) {
        *route = answers.value(key);
        return true;
    }
    // A forced failure returns before any state is touched, so the users, tokens and trees stay as
    // they were.
    if (failures.contains(key)) {
        refuse(route, failures.value(key), QStringLiteral("The service refused this on purpose."));
        return true;
    }
    // A body that is not a JSON object, such as an uploaded archive, gives an empty map here. The
    // upload branch reads request.body directly.
    const QVariantMap body = QJsonDocument::fromJson(request.body).object().toVariantMap();
    if (key == "POST /login") {
        const QString user = body.value(QStringLiteral("user")).toString();
        // An unknown user and a wrong password get the same answer, so the client cannot tell them
        // apart.
        if (!users.contains(user) || users.value(user).password != body.value(QStringLiteral("password")).toString()) {
            refuse(route, 401, QStringLiteral("The user name or the password is wrong."));
            return true;
        }
        // Each login adds a token and leaves earlier ones valid, so one user can have several
        // sessions.
        const QString token = QStringLiteral("token-%1").arg(m_nextToken++);
        tokens.insert(token, user);
        reply(route, 200, {{QStringLiteral("token"), token}});
        return true;
    }
    // Stands before the login check because a new user has no token yet. Registering does not
    // issue one; the client has to log in afterwards.
    if (key == "POST /users") {
        const QString user = body.value(QStringLiteral("user")).toString();
        if (users.contains(user)) {
            refuse(route, 409, QStringLiteral("This user name is taken."));
            return true;
        }
        addUser(user, body.value(QStringLiteral("password")).toString(), body.value(QStringLiteral("email")).toString());
        reply(route, 201, {{QStringLiteral("name"), user}});
        return true;
    }
    // Every request handled below needs a valid token and acts on that user's data alone.
    const QString user = userOf(request);
    if (user.isEmpty()) {
        refuse(route, 401, QStringLiteral("Please log in."));
        return true;
    }
    if (key == "DELETE /login") {
        const QString token = QString::fromUtf8(request.headers.value("authorization").mid(7));
        tokens.remove(token);
        // The token is gone from tokens, so using it again gives 401; this list lets a test see
        // that the logout reached the service.
        revokedTokens << token;
        reply(route, 200);
        return true;
    }
    if (key == "GET /users/me") {
        reply(route, 200, {{QStringLiteral("name"), user}, {QStringLiteral("emailaddress"), users.value(user).email}});
        return true;
    }
    if (key == "PATCH /users/me") {
        // The name is the map key, so the account is taken out and inserted again, under the new
        // name if one was sent. Fields missing from the body keep their values.
        User account = users.take(user);
        if (body.contains(QStringLiteral("password")))
            account.password = body.value(QStringLiteral("password")).toString();
        if (body.contains(QStringLiteral("email")))
            account.email = body.value(QStringLiteral("email")).toString();
        const QString name = body.value(QStringLiteral("name"), user).toString();
        users.insert(name, account);
        if (name != user) {
            // A rename must move the trees and redirect every token of the user. Otherwise the
            // client's token would still lead to the old name, where there is neither an account
            // nor a tree.
            trees[name] = trees.take(user);
            for (auto it = tokens.begin(); it != tokens.end(); ++it)
                if (it.value() == user)
                    it.value() = name;
        }
        reply(route, 200);
        return true;
    }
    // Creates an empty map for a user without trees, so the branches below can work on the
    // reference without checking.
    QMap<QString, Tree> &mine = trees[user];
    if (key == "GET /trees") {
        QVariantList list;
        for (const Tree &tree : std::as_const(mine))
            list << treeJson(tree);
        reply(route, 200, {{QStringLiteral("trees"), list}});
        // The list is already built at this point, so changes made during the delay do not show in
        // the answer.
        route->delayMilliseconds = treesDelayMilliseconds;
        return true;
    }
    if (key == "POST /trees") {
        const QString name = body.value(QStringLiteral("name")).toString();
        // An empty name is refused with the same 409 as one that is taken.
        if (name.isEmpty() || mine.contains(name)) {
            refuse(route, 409, QStringLiteral("A tree of this name exists."));
            return true;
        }
        Tree tree;
        tree.name = name;
        tree.password = body.value(QStringLiteral("password")).toString();
        tree.hidden = body.value(QStringLiteral("hidden")).toBool();
        tree.databaseID = body.value(QStringLiteral("databaseID")).toString();
        // The tree stays "pending" until its first upload sets it to "online".
        tree.status = QStringLiteral("pending");
        tree.created = tree.changed = QDateTime::currentDateTimeUtc();
        mine.insert(name, tree);
        reply(route, 201, treeJson(tree));
        return true;
    }
    if (path.startsWith(QLatin1String("/trees/"))) {
        // 7 is the length of "/trees/". The path is already decoded, so the name compares directly
        // with the map's keys.
        const QString name = path.mid(7);
        if (!mine.contains(name)) {
            refuse(route, 404, QStringLiteral("There is no such tree."));
            return true;
        }
        if (request.method == "DELETE") {
            mine.remove(name);
            reply(route, 200);
            return true;
        }
        if (request.method == "PUT") {
            Tree &tree = mine[name];
            tree.archive = request.body;
            tree.status = QStringLiteral("online");
            tree.changed = QDateTime::currentDateTimeUtc();
            reply(route, 200, treeJson(tree));
            // Only the answer waits. The archive and the new status are stored already, so a test
            // can see them while the client still regards the upload as running.
            route->delayMilliseconds = uploadDelayMilliseconds;
            return true;
        }
        if (request.method == "PATCH") {
            // As with accounts, the tree is taken out and inserted again because its name is the
            // key. Status, archive and creation date move along unchanged, and an empty password
            // in the body lifts the protection.
            Tree tree = mine.take(name);
            if (body.contains(QStringLiteral("password")))
                tree.password = body.value(QStringLiteral("password")).toString();
            if (body.contains(QStringLiteral("hidden")))
                tree.hidden = body.value(QStringLiteral("hidden")).toBool();
            tree.name = body.value(QStringLiteral("name"), name).toString();
            tree.changed = QDateTime::currentDateTimeUtc();
            mine.insert(tree.name, tree);
            reply(route, 200, treeJson(tree));
            return true;
        }
    }
    // Also reached for an existing tree when the method is none of the three above, for example
    // "GET /trees/My Tree".
    refuse(route, 404, QStringLiteral("Unknown request."));
    return true;
}
