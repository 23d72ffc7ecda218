/*
 * Plays the FamilySearch web service on the loopback host for tests: sign-in with PKCE, the token
 * exchange, the JSON API and the record pages a browser opens. The server hands its requests to
 * respond(), which prefers a canned answer and otherwise picks a handler by path; a handler fills
 * in the route and returns true, or returns false to pass the request on, and what nobody claims
 * ends as a 404. API requests need a token from issueToken() and then run through a chain of
 * handlers whose order decides who answers. Memories, discussions, record matches, reservations
 * and sources are read from JSON fixtures on first need and then changed in memory, so later
 * requests and the accessors see what earlier requests wrote. Call listen() before taking the
 * settings, because their addresses carry the server's port.
 */
#include "support/FakeFamilySearchService.h"

#include "core/familysearch/FamilySearchPkce.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "platform/UserDefaults.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QMap>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// Builds a fresh route, so assigning the result to *route also drops headers and body set there
// before. Callers that need an extra header, such as Location or Retry-After, must set it after
// the assignment.
FakeHttpServer::Route jsonRoute(int status, const QJsonObject &object, const QByteArray &contentType)
{
    FakeHttpServer::Route route;
    route.status = status;
    route.contentType = contentType;
    route.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return route;
}

// Error answers share one shape: a status and a JSON object with a single "error" key, so
// {"error":"not_found"} goes with a 404.
FakeHttpServer::Route errorRoute(int status, const char *error)
{
    return jsonRoute(status, QJsonObject{{QStringLiteral("error"), QString::fromLatin1(error)}}, "application/json");
}

// The persons around the person of the query, generation by generation (ancestors with
// ascendancy numbers 1, 2, 3 ..., or descendants), with the couples and parent links among them.
QJsonObject familyAround(const QJsonObject &tree, const QUrlQuery &query, bool ancestors)
{
    // A missing or unreadable generations parameter converts to 0 and is raised to 1; larger
    // requests stop at 8. The number counts steps away from the start person: 1 gives the person
    // and the parents (or children).
    const QString start = query.queryItemValue(QStringLiteral("person"));
    const int generations = qBound(1, query.queryItemValue(QStringLiteral("generations")).toInt(), 8);
    const QJsonObject persons = tree.value(QStringLiteral("persons")).toObject();
    const QJsonArray children = tree.value(QStringLiteral("children")).toArray();
    // An unknown start person gives an empty object. The caller still sends it with status 200, so
    // a client sees an answer without persons and not an error.
    if (!persons.contains(start))
        return {};
    // Doubles as the set of persons already reached. Being a QMap, it is sorted by person ID, so
    // the persons in the answer come in ID order and not in the order of their numbers.
    QMap<QString, QString> numbers; // person → ascendancy or descendancy number
    numbers.insert(start, QStringLiteral("1"));
    QStringList frontier{start};
    // Breadth-first walk: frontier holds the persons found in the last round, next those found in
    // this one. It ends early when a round finds nobody new.
    for (int g = 1; g < generations + 1 && !frontier.isEmpty(); ++g) {
        QStringList next;
        for (const QString &id : std::as_const(frontier)) {
            for (const QJsonValue &link : children) {
                // A link is an array of three: the two parents at 0 and 1, either of which may be
                // null, and the child at 2.
                const QJsonArray l = link.toArray();
                if (ancestors && l.at(2).toString() == id) {
                    // Ancestors are numbered by doubling: the parents of person n are 2n and 2n +
                    // 1. From the start person 1, the parent at index 0 gets 2 and the one at
                    // index 1 gets 3; the parents of 3 get 6 and 7. With at most 8 rounds the
                    // highest number is 511.
                    const qint64 n = numbers.value(id).toLongLong();
                    for (int p = 0; p < 2; ++p)
                        if (!l.at(p).isNull() && !numbers.contains(l.at(p).toString())) {
                            // Somebody reached by two lines keeps the first number. The contains()
                            // test before this also stops the walk from going round for ever if
                            // the links form a loop.
                            numbers.insert(l.at(p).toString(), QString::number(2 * n + p));
                            next << l.at(p).toString();
                        }
                } else if (!ancestors && (l.at(0).toString() == id || l.at(1).toString() == id)) {
                    // Matching either parent is enough, so a child of a single known parent is
                    // found as well. A child whose other parent was handled earlier is in numbers
                    // already and is not added twice.
                    const QString child = l.at(2).toString();
                    if (!numbers.contains(child)) {
                        // The number is the parent's own with a dot and a counter added: the start
                        // person's children become 1.1, 1.2 and so on. The counter comes from
                        // next.size(), so it must be read before the child is appended.
                        numbers.insert(child, numbers.value(id) + QLatin1Char('.') + QString::number(next.size() + 1));
                        next << child;
                    }
                }
            }
        }
        frontier = next;
    }
    QJsonArray found;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        // The copy from the fixture gets the number put into its display object; tree itself stays
        // as it was. A person who occurs in the links but not in the persons table comes out as an
        // object with nothing but that display number.
        QJsonObject person = persons.value(it.key()).toObject();
        QJsonObject display = person.value(QStringLiteral("display")).toObject();
        display.insert(ancestors ? QStringLiteral("ascendancyNumber") : QStringLiteral("descendancyNumber"), it.value());
        person.insert(QStringLiteral("display"), display);
        found.append(person);
    }
    // Second pass over the links, now that the full set of persons is known. Doing it during the
    // walk would miss parents who are reached later.
    QJsonArray links;
    for (const QJsonValue &link : children) {
        const QJsonArray l = link.toArray();
        if (!numbers.contains(l.at(2).toString()))
            continue;
        // The child's key is there from the start, so the relationship has size 1 until a parent
        // is added.
        QJsonObject relationship{{QStringLiteral("child"), QJsonObject{{QStringLiteral("resourceId"), l.at(2)}}}};
        // The parent's place is kept: index 0 becomes parent1 and index 1 becomes parent2. If the
        // first is null or outside the generations asked for, parent2 stands alone.
        for (int p = 0; p < 2; ++p)
            if (!l.at(p).isNull() && numbers.contains(l.at(p).toString()))
                relationship.insert(QStringLiteral("parent%1").arg(p + 1), QJsonObject{{QStringLiteral("resourceId"), l.at(p)}});
        // A link without a parent among the persons found is dropped. This happens at the edge of
        // the walk: the oldest ancestors are in the answer as children, but their parents are not.
        if (relationship.size() > 1)
            links.append(relationship);
    }
    return QJsonObject{{QStringLiteral("persons"), found}, {QStringLiteral("childAndParentsRelationships"), links}};
}

} // namespace

// The responder holds a bare this pointer. The server is a member, so both go away together, but
// the service must not be moved or copied once it is set up.
FakeFamilySearchService::FakeFamilySearchService(QObject *parent)
    : QObject(parent)
{
    m_server.responder = [this](const FakeHttpServer::Request &request, FakeHttpServer::Route *route) {
        return respond(request, route);
    };
}

FakeFamilySearchService::~FakeFamilySearchService() = default;

// The clock starts before the server takes requests, so each request's arrival time counts from
// this call. Tests can compare those times to check waiting and retrying. The result is the
// server's own, and a false must be heeded before the port is used.
bool FakeFamilySearchService::listen()
{
    m_clock.start();
    return m_server.listen();
}

// The folder is joined from string literals at compile time, so the build has to define the macro
// as a quoted string.
QString FakeFamilySearchService::fixturesFolder()
{
    return QStringLiteral(ARBORLORE_TEST_DATA_DIR "/familysearch");
}

// Reads the file again on each call and keeps nothing. A file that is missing, is not valid JSON
// or holds something other than an object gives an empty object, so a wrong name shows up as empty
// data and not as an error.
QJsonObject FakeFamilySearchService::fixture(const QString &name)
{
    QFile file(fixturesFolder() + QLatin1Char('/') + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Points the client's addresses at this server. The port is read at the time of the call, so
// values taken earlier do not follow a server that gets another port.
QVariantMap FakeFamilySearchService::settings() const
{
    const QString root = QStringLiteral("http://127.0.0.1:%1").arg(baseUrl().port());
    return {
        {FamilySearchSettings::APIBaseURLKey, root},
        {FamilySearchSettings::AuthorizationURLKey, root + FamilySearchRoutes::Authorization},
        {FamilySearchSettings::TokenURLKey, root + FamilySearchRoutes::Token},
        {FamilySearchSettings::AppKeyKey, AppKey},
        // The record pages are served here too (over http, which only a loopback host may use).
        {FamilySearchSettings::RecordPagesDomainKey, QStringLiteral("127.0.0.1")},
        {FamilySearchSettings::AccountRegistrationURLKey, root + QStringLiteral("/register")},
        {FamilySearchSettings::MemoriesAgreementURLKey, root + QStringLiteral("/memories-agreement")},
    };
}

// Writes the values as strings, which fits because the settings above hold nothing but strings. It
// overwrites what the defaults had under these keys, so hand in a test's own defaults.
void FakeFamilySearchService::applySettings(UserDefaults &defaults) const
{
    const QVariantMap values = settings();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        defaults.setString(it.key(), it.value().toString());
}

// The running number makes a token unique and the random part makes it hard to guess in a test by
// accident. Registering it in m_tokens is what lets respondToApi() accept it, so a test can call
// this directly and skip the sign-in. m_nextNumber is shared with codes and the IDs of new items:
// numbers do not repeat, but those of one kind may have gaps.
QString FakeFamilySearchService::issueToken()
{
    const QString token = QStringLiteral("fake-token-%1-%2")
                              .arg(m_nextNumber++)
                              .arg(QString::fromLatin1(FamilySearchPkce::newState().left(12)));
    m_tokens.insert(token, QStringLiteral("current"));
    return token;
}

// Replaces what is left of an earlier call; a count of 0 ends the throttling. Requests without a
// valid token are turned away first and do not use up the count.
void FakeFamilySearchService::throttleNextRequests(int count, int retryAfterSeconds)
{
    m_throttleCount = count;
    m_throttleSeconds = retryAfterSeconds;
}

// Compares with the percent-encoded path as it was received and leaves the query out, so pass the
// path encoded and without a question mark. The result keeps the order of arrival.
QList<FakeFamilySearchService::RecordedRequest> FakeFamilySearchService::requestsForPath(const QString &path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &r : requests)
        if (r.path == path.toLatin1())
            found << r;
    return found;
}

// Picks the answer, then records the request together with the status it got. It returns true
// whatever happens, since an unclaimed request is turned into a 404 here.
bool FakeFamilySearchService::respond(const FakeHttpServer::Request &request, FakeHttpServer::Route *route)
{
    const QUrl url = QUrl(QString::fromLatin1(request.target), QUrl::StrictMode);
    RecordedRequest recorded;
    recorded.request = request;
    recorded.path = url.path(QUrl::FullyEncoded).toLatin1();
    // If listen() was not called the clock is not valid, and the time is recorded as 0.
    recorded.receivedAtMilliseconds = m_clock.isValid() ? m_clock.elapsed() : 0;
    bool answered = false;
    // A canned answer wins over everything below: no token check, no throttling, no change to the
    // stored data, and no answerDelayMilliseconds, as the canned route brings its own delay. The
    // key is the encoded path without the query, so one entry covers all queries and methods on
    // it.
    if (answers.contains(QString::fromLatin1(recorded.path))) {
        *route = answers.value(QString::fromLatin1(recorded.path));
        recorded.status = route->status;
        requests.append(recorded);
        return true;
    }
    // Authorization, token and the pages come before the API because they are reached without a
    // Bearer token; respondToApi() would answer them with 401.
    if (recorded.path == FamilySearchRoutes::Authorization.toLatin1())
        answered = respondToAuthorization(url, route);
    else if (recorded.path == FamilySearchRoutes::Token.toLatin1())
        answered = respondToToken(request, route);
    else if (!respondToPersonContentPage(request, url, route))
        answered = respondToApi(request, url, route);
    else
        answered = true;
    // Runs after the handlers, because it adds to the body they built. It looks at the status
    // itself, so a 401 or 429 passes through unchanged.
    if (answered)
        markCertainMatches(url.path(), route);
    // The handlers return false both for paths they do not know and for IDs they cannot find, so
    // the two look alike to the client. The assignment replaces the whole route, along with
    // anything a handler had started to fill in.
    if (!answered)
        *route = errorRoute(404, "not_found");
    // Set at the very end, since the handlers assign a whole new route and would reset it.
    route->delayMilliseconds = answerDelayMilliseconds;
    recorded.status = route->status;
    requests.append(recorded);
    return true;
}

// Plays the sign-in page without a user: a proper request is at once redirected back to the
// client, with a code or with a refusal. A faulty request gets a 400 and no redirect, and leaves
// lastRedirect as it was.
bool FakeFamilySearchService::respondToAuthorization(const QUrl &url, FakeHttpServer::Route *route)
{
    const QUrlQuery query(url);
    const QString redirect = query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString challenge = query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded);
    const QUrl redirectUrl(redirect, QUrl::StrictMode);
    if (query.queryItemValue(QStringLiteral("response_type")) != QLatin1String("code")
        || query.queryItemValue(QStringLiteral("client_id")) != AppKey
        || query.queryItemValue(QStringLiteral("code_challenge_method")) != QLatin1String("S256")
        || challenge.isEmpty() || state.isEmpty() || redirectUrl.host() != QLatin1String("127.0.0.1")
        || redirectUrl.scheme() != QLatin1String("http")) {
        *route = errorRoute(400, "invalid_request");
        return true;
    }
    // Refusal and success share the redirect below, and the state goes back in both cases so that
    // the client can match the answer to its request.
    QUrlQuery answer;
    if (refuseConsent) {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    } else {
        const QString code = QStringLiteral("code-%1-%2").arg(m_nextNumber++).arg(
            QString::fromLatin1(FamilySearchPkce::newState().left(16)));
        // Keeps what the token request must match later: the challenge, the exact redirect address
        // and the client ID.
        m_codes.insert(code, PendingCode{challenge.toLatin1(), redirect, AppKey});
        answer.addQueryItem(QStringLiteral("code"), code);
    }
    answer.addQueryItem(QStringLiteral("state"), state);
    QUrl target = redirectUrl;
    // Replaces a query the redirect address may have had; the client gets back code (or error) and
    // state alone.
    target.setQuery(answer);
    lastRedirect = target;
    route->status = 302;
    route->contentType = "text/html";
    route->headers = "Location: " + target.toString(QUrl::FullyEncoded).toLatin1() + "\r\n";
    route->body = "<html><body>Signing in...</body></html>";
    return true;
}

// Second half of the sign-in: trades a code from respondToAuthorization() for a token. The
// parameters are read from a form-encoded body, not from the address.
bool FakeFamilySearchService::respondToToken(const FakeHttpServer::Request &request, FakeHttpServer::Route *route)
{
    if (request.method != "POST") {
        *route = errorRoute(405, "method_not_allowed");
        return true;
    }
    const QUrlQuery form(QString::fromLatin1(request.body));
    auto value = [&form](const char *name) {
        return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    const QString code = value("code");
    // A code is good for one exchange, whatever that exchange's outcome.
    const auto pending = m_codes.constFind(code);
    // An unknown code, a used one and a wrong grant type give the same answer. The code is not yet
    // taken out at this point, so a request with the wrong grant type leaves it pending.
    if (value("grant_type") != QLatin1String("authorization_code") || pending == m_codes.cend()) {
        *route = errorRoute(400, "invalid_grant");
        return true;
    }
    // A copy, because the removal in the next step makes the iterator invalid.
    const PendingCode expected = *pending;
    // Removed before the checks below, so a wrong verifier or redirect address uses the code up
    // and the client has to start the sign-in again.
    m_codes.remove(code);
    m_usedCodes.insert(code);
    const QByteArray verifier = value("code_verifier").toLatin1();
    // The PKCE check: hashing the verifier must give the challenge that came with the
    // authorization request. The standard asks for 43 to 128 characters, so 42 or 129 fail even
    // when the hash fits. The redirect address must be the same string, character for character.
    if (value("client_id") != expected.clientId || value("redirect_uri") != expected.redirectUri
        || verifier.size() < 43 || verifier.size() > 128
        || FamilySearchPkce::codeChallengeForVerifier(verifier) != expected.challenge) {
        *route = errorRoute(400, "invalid_grant");
        return true;
    }
    // Counts successful exchanges; the refusals above return before it.
    ++tokenRequestsAnswered;
    *route = jsonRoute(200,
                       QJsonObject{{QStringLiteral("access_token"), issueToken()},
                                   {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                                   {QStringLiteral("expires_in"), 7200}},
                       "application/json");
    return true;
}

// Gate and dispatcher of the API. The checks run in a fixed order, token and then throttling, and
// after them the handlers are asked in turn until one returns true. What remains is answered here
// straight from the fixtures.
bool FakeFamilySearchService::respondToApi(const FakeHttpServer::Request &request, const QUrl &url,
                                           FakeHttpServer::Route *route)
{
    // Header names are looked up in lower case.
    const QByteArray authorization = request.headers.value("authorization");
    // "Bearer " has 7 characters, so mid(7) is the token itself. The scheme is compared with its
    // capital B; another spelling counts as no token and gives 401.
    const QString token = authorization.startsWith("Bearer ") ? QString::fromLatin1(authorization.mid(7)) : QString();
    if (token.isEmpty() || !m_tokens.contains(token)) {
        *route = errorRoute(401, "unauthorized");
        return true;
    }
    // Each throttled request takes one off the count, so after throttleNextRequests(2, 5) two
    // requests get 429 with "Retry-After: 5" and the third is answered normally.
    if (m_throttleCount > 0) {
        --m_throttleCount;
        *route = errorRoute(429, "too_many_requests");
        route->headers = "Retry-After: " + QByteArray::number(m_throttleSeconds) + "\r\n";
        return true;
    }
    // Asked before the fixture routes below, because it works on the data that requests change. If
    // the fixtures came first, a client would not see its own uploads and edits.
    if (respondToPersonContent(request, url, route))
        return true;
    const QString path = url.path();
    if (respondToSources(request, url, route))
        return true;
    if (respondToPersonsApi(request, url, route))
        return true;
    if (respondToPersonSearch(url, route))
        return true;
    if (path == FamilySearchRoutes::CurrentUser) {
        *route = jsonRoute(200, fixture(QStringLiteral("current-user")), FamilySearchRoutes::JsonMediaType);
        return true;
    }
    // Read anew for each request, so nothing below remembers changes.
    const QJsonObject tree = fixture(QStringLiteral("tree"));
    // A person without an entry in the table gives an empty array, so the lists built from it
    // answer 200 with no items and not 404.
    auto listFor = [&tree](const char *table, const QString &id) {
        return tree.value(QLatin1String(table)).toObject().value(id).toArray();
    };
    // Gives the ID in the path if the path fits the route, and an empty string if not. The if
    // statements below rely on this to test and fetch in one go.
    auto routeId = [&path](const QString &route) { return FamilySearchRoutes::identifierInPath(route, path); };
    if (const QString id = routeId(FamilySearchRoutes::Agent); !id.isEmpty()) {
        const QJsonObject agent = fixture(QStringLiteral("agents")).value(id).toObject();
        if (agent.isEmpty())
            return false;
        // The fixture keys agents by their ID and does not need to repeat it inside, but the
        // client expects it in the object.
        QJsonObject withId = agent;
        withId.insert(QStringLiteral("id"), id);
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("agents"), QJsonArray{withId}}}, FamilySearchRoutes::GedcomXMediaType);
        return true;
    }
    for (const auto &[routeName, table] : {std::pair{&FamilySearchRoutes::PersonMatches, "matches"},
                                          std::pair{&FamilySearchRoutes::PersonRecordMatches, "recordMatches"}}) {
        if (const QString id = routeId(*routeName); !id.isEmpty()) {
            // Persons said to be no match stay away.
            const QStringList rejected = QLatin1String(table) == QLatin1String("matches") ? notAMatches.value(id) : QStringList();
            QJsonArray entries;
            for (const QJsonValue &match : listFor(table, id))
                if (!rejected.contains(match.toString()))
                    entries.append(QJsonObject{{QStringLiteral("id"), match.toString()},
                                               {QStringLiteral("score"), 0.9}});
            *route = jsonRoute(200, QJsonObject{{QStringLiteral("entries"), entries}}, FamilySearchRoutes::AtomMediaType);
            return true;
        }
    }
    if (const QString id = routeId(FamilySearchRoutes::PersonMemories); !id.isEmpty()) {
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("sourceDescriptions"), listFor("memories", id)}},
                           FamilySearchRoutes::JsonMediaType);
        return true;
    }
    if (const QString id = routeId(FamilySearchRoutes::PersonChanges); !id.isEmpty()) {
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("entries"), changesOfPerson(id)}},
                           FamilySearchRoutes::AtomMediaType);
        return true;
    }
    for (const auto &[routeName, table] : {std::pair{&FamilySearchRoutes::PersonNotes, "notes"},
                                          std::pair{&FamilySearchRoutes::PersonOrdinances, "ordinances"}}) {
        if (const QString id = routeId(*routeName); !id.isEmpty()) {
            QJsonObject person{{QStringLiteral("id"), id}, {QLatin1String(table), listFor(table, id)}};
            *route = jsonRoute(200, QJsonObject{{QStringLiteral("persons"), QJsonArray{person}}},
                               FamilySearchRoutes::JsonMediaType);
            return true;
        }
    }
    if (path == FamilySearchRoutes::OrdinanceReservations) {
        *route = ordinanceAccess ? jsonRoute(200, QJsonObject{{QStringLiteral("reservations"), tree.value(QStringLiteral("reservations"))}},
                                             FamilySearchRoutes::JsonMediaType)
                                 : errorRoute(403, "forbidden");
        return true;
    }
    // In contrast to the lists, an unknown person is a 404: returning false leaves that to
    // respond().
    if (const QString id = routeId(FamilySearchRoutes::Person); !id.isEmpty()) {
        const QJsonObject person = tree.value(QStringLiteral("persons")).toObject().value(id).toObject();
        if (person.isEmpty())
            return false;
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("persons"), QJsonArray{person}}},
                           FamilySearchRoutes::GedcomXMediaType);
        return true;
    }
    // One builder serves both directions; the flag chooses between walking to parents and walking
    // to children.
    if (path == FamilySearchRoutes::Ancestry || path == FamilySearchRoutes::Descendancy) {
        *route = jsonRoute(200, familyAround(tree, QUrlQuery(url), path == FamilySearchRoutes::Ancestry),
                           FamilySearchRoutes::GedcomXMediaType);
        return true;
    }
    // A person's status: persons like a local one, by surname (and given name when asked).
    if (path == FamilySearchRoutes::PersonMatchesByExample) {
        QHash<QString, QString> terms;
        // Splits the q parameter into name:value terms, where a value is a quoted text or runs up
        // to the next space. From surname:"Smith" givenName:Ann come surname = Smith and givenName
        // = Ann. A name given twice keeps its last value. The expression is static, so it is
        // compiled once.
        static const QRegularExpression term(QStringLiteral("(\\w+):(\"[^\"]*\"|\\S+)"));
        for (auto it = term.globalMatch(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
             it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            terms.insert(m.captured(1), m.captured(2).remove(QLatin1Char('"')));
        }
        QJsonArray entries;
        const QJsonObject persons = tree.value(QStringLiteral("persons")).toObject();
        for (auto it = persons.begin(); it != persons.end(); ++it) {
            // The last word of the display name is taken as the surname and the first as the given
            // name. Splitting an empty name gives one empty part, so first() and last() have
            // something to read.
            const QStringList name = it.value().toObject().value(QStringLiteral("display")).toObject()
                                         .value(QStringLiteral("name")).toString().split(QLatin1Char(' '));
            // The test for an empty term matters: without it a query that has no surname would
            // match persons whose name is empty.
            const bool surname = !terms.value(QStringLiteral("surname")).isEmpty()
                                 && name.last().compare(terms.value(QStringLiteral("surname")), Qt::CaseInsensitive) == 0;
            const bool given = name.first().compare(terms.value(QStringLiteral("givenName")), Qt::CaseInsensitive) == 0;
            if (!surname)
                continue;
            // The surname alone decides who is listed, and the given name only raises the score.
            // For "Ann Mary Smith", surname Smith with givenName Ann scores 0.95, and surname
            // Smith alone scores 0.5.
            entries.append(QJsonObject{
                {QStringLiteral("id"), it.key()},
                {QStringLiteral("score"), given ? 0.95 : 0.5},
                {QStringLiteral("content"),
                 QJsonObject{{QStringLiteral("gedcomx"),
                              QJsonObject{{QStringLiteral("persons"), QJsonArray{it.value()}}}}}}});
        }
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("entries"), entries}}, FamilySearchRoutes::AtomMediaType);
        return true;
    }
    if (path == FamilySearchRoutes::OrdinancesStatus) {
        *route = ordinanceAccess ? jsonRoute(200, QJsonObject{{QStringLiteral("access"), true}},
                                             FamilySearchRoutes::JsonMediaType)
                                 : errorRoute(403, "forbidden");
        return true;
    }
    return false;
}

// ---- Memories, discussions, record hints and ordinances ----------------------------------------

namespace {

// The user behind the requests. Discussions, comments and reservations made by them are stored
// under this ID, and listing or cancelling reservations filters by it.
const QString TestUser = QStringLiteral("TU-TEST-0001");

// A body that is not a JSON object gives an empty object. Fields read from it are then empty,
// false or 0, so the handlers need no separate check for a bad body.
QJsonObject jsonBody(const FakeHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// For answers where the status says it all, such as 204 after a change.
FakeHttpServer::Route emptyRoute(int status)
{
    FakeHttpServer::Route route;
    route.status = status;
    route.contentType = FamilySearchRoutes::JsonMediaType;
    return route;
}

FakeHttpServer::Route htmlRoute(const QString &html)
{
    FakeHttpServer::Route route;
    route.status = 200;
    route.contentType = "text/html; charset=utf-8";
    route.body = html.toUtf8();
    return route;
}

} // namespace

// Fills the members that hold changeable content, once in the life of the service. The accessors
// and handlers call it first, so a test may look at the data before or after the first request.
void FakeFamilySearchService::loadPersonContent()
{
    if (m_personContentLoaded)
        return;
    // Set before the loading starts; later calls must return at once, as a second load would
    // overwrite what requests have changed.
    m_personContentLoaded = true;
    m_personContent = fixture(QStringLiteral("person-content"));
    const QJsonObject tree = fixture(QStringLiteral("tree"));
    const QJsonObject details = m_personContent.value(QStringLiteral("memories")).toObject();
    const QJsonObject memories = tree.value(QStringLiteral("memories")).toObject();
    for (auto it = memories.begin(); it != memories.end(); ++it) {
        QJsonArray list;
        for (const QJsonValue &value : it.value().toArray()) {
            QJsonObject memory = value.toObject();
            const QJsonObject extra = details.value(memory.value(QStringLiteral("id")).toString()).toObject();
            // Merges two fixtures: the tree lists a person's memories, person-content adds details
            // by memory ID. For a key found in both, the detail wins.
            for (auto e = extra.begin(); e != extra.end(); ++e)
                memory.insert(e.key(), e.value());
            list.append(memory);
        }
        m_memories.insert(it.key(), list);
    }
    const QJsonObject discussionDetails = m_personContent.value(QStringLiteral("discussions")).toObject();
    const QJsonObject discussions = tree.value(QStringLiteral("discussions")).toObject();
    // Stores a discussion once in m_discussions and links it to the person by ID. Persons who
    // share a discussion therefore see the same comments, and deleting it takes effect for them
    // all.
    auto addDiscussion = [&](const QString &person, QJsonObject discussion) {
        const QString id = discussion.value(QStringLiteral("id")).toString();
        const QJsonObject extra = discussionDetails.value(id).toObject();
        for (auto e = extra.begin(); e != extra.end(); ++e)
            discussion.insert(e.key(), e.value());
        // Put back after the merge, so that the stored object has the ID under which it is filed,
        // whatever the details say.
        discussion.insert(QStringLiteral("id"), id);
        m_discussions.insert(id, discussion);
        m_personDiscussions[person] << id;
    };
    for (auto it = discussions.begin(); it != discussions.end(); ++it)
        for (const QJsonValue &value : it.value().toArray())
            addDiscussion(it.key(), value.toObject());
    // These entries are bare IDs per person; title, comments and the rest come from the discussion
    // details merged in by the lambda.
    const QJsonObject extraDiscussions = m_personContent.value(QStringLiteral("extraDiscussions")).toObject();
    for (auto it = extraDiscussions.begin(); it != extraDiscussions.end(); ++it)
        for (const QJsonValue &id : it.value().toArray())
            addDiscussion(it.key(), QJsonObject{{QStringLiteral("id"), id}});
    const QJsonObject records = m_personContent.value(QStringLiteral("records")).toObject();
    for (auto it = records.begin(); it != records.end(); ++it)
        m_recordMatches.insert(it.key(), it.value().toObject());
    const QJsonObject ordinances = m_personContent.value(QStringLiteral("ordinances")).toObject();
    // The tree's ordinances go in first and those of person-content second. A person in both ends
    // up with the list from person-content alone, as insert() replaces and does not merge.
    const QJsonObject treeOrdinances = tree.value(QStringLiteral("ordinances")).toObject();
    for (auto it = treeOrdinances.begin(); it != treeOrdinances.end(); ++it)
        m_ordinances.insert(it.key(), it.value().toArray());
    for (auto it = ordinances.begin(); it != ordinances.end(); ++it)
        m_ordinances.insert(it.key(), it.value().toArray());
    m_reservations = m_personContent.value(QStringLiteral("reservations")).toArray();
}

// Builds the absolute address of a record's page on this server; the record hints send it as
// recordLink.
QUrl FakeFamilySearchService::recordPageUrl(const QString &recordID) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(baseUrl().port())
                + FamilySearchRoutes::path(FamilySearchRoutes::RecordPage, recordID));
}

QJsonArray FakeFamilySearchService::memoriesOfPerson(const QString &personID)
{
    loadPersonContent();
    return m_memories.value(personID);
}

QJsonArray FakeFamilySearchService::reservations()
{
    loadPersonContent();
    return m_reservations;
}

// Returns the discussions as stored, with their comments inside. The API answer for the same
// person has another shape, with a comment count and permissions.
QJsonArray FakeFamilySearchService::discussionsOfPerson(const QString &personID)
{
    loadPersonContent();
    QJsonArray list;
    for (const QString &id : m_personDiscussions.value(personID))
        list.append(m_discussions.value(id));
    return list;
}

QJsonObject FakeFamilySearchService::recordMatchDetails(const QString &recordID)
{
    loadPersonContent();
    return m_recordMatches.value(recordID);
}

// Draws a picture with the memory's ID on it, so that a test or a person looking at a failure can
// tell which memory is shown. Drawing text needs a running QGuiApplication.
QByteArray FakeFamilySearchService::memoryImage(const QString &memoryID, bool thumbnail)
{
    const QSize size = thumbnail ? QSize(160, 120) : QSize(640, 480);
    QImage image(size, QImage::Format_RGB32);
    // The colour follows from the ID, so thumbnail and full picture of one memory match. The
    // remainder by 360 keeps the hue in the range 0 to 359 that fromHsv() takes.
    const uint hash = qHash(memoryID);
    image.fill(QColor::fromHsv(int(hash % 360), 90, 200));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font;
    // The text grows with the picture: 24 pixels high at 160 by 120, and 96 at 640 by 480.
    font.setPixelSize(size.height() / 5);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, memoryID);
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Writes a one-page PDF by hand with a line of text that names the person and the number of cards,
// so a test can find both in the raw bytes: the stream is not compressed.
QByteArray FakeFamilySearchService::ordinanceCardPdf(const QString &personID, int cards)
{
    const QByteArray text = "Ordinance cards for " + personID.toLatin1() + ": " + QByteArray::number(cards);
    QByteArray pdf = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                     "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                     "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 144]/Contents 4 0 R"
                     "/Resources<</Font<</F1 5 0 R>>>>>>endobj\n";
    // Built on its own first, because the object's Length entry must be the exact number of bytes
    // in it. The line breaks around the stream are not counted.
    const QByteArray stream = "BT /F1 12 Tf 20 70 Td (" + text + ") Tj ET";
    pdf += "4 0 obj<</Length " + QByteArray::number(stream.size()) + ">>stream\n" + stream + "\nendstream endobj\n"
           "5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
           "trailer<</Root 1 0 R>>\n%%EOF\n";
    return pdf;
}

// Answers what a browser loads, and so stands ahead of the token check in respond(): a page view
// sends cookies, not an Authorization header. It also notes the cookies that arrive, for tests to
// look at.
bool FakeFamilySearchService::respondToPersonContentPage(const FakeHttpServer::Request &request, const QUrl &url,
                                                         FakeHttpServer::Route *route)
{
    loadPersonContent();
    const QString path = url.path();
    if (path == QLatin1String("/memories-agreement")) {
        *route = htmlRoute(m_personContent.value(QStringLiteral("memoriesAgreement")).toString());
        return true;
    }
    // What the record page's script could read of its cookies (the session must not be there),
    // and the cookies its image from another host took along (none must).
    if (path == QLatin1String("/record-page-script")) {
        recordPageScriptCookies << QUrlQuery(url).queryItemValue(QStringLiteral("cookies"), QUrl::FullyDecoded);
        *route = emptyRoute(204);
        return true;
    }
    if (path == QLatin1String("/record-page-other-host")) {
        recordPageOtherHostCookies << QString::fromLatin1(request.headers.value("cookie"));
        *route = emptyRoute(204);
        return true;
    }
    const QString recordID = FamilySearchRoutes::identifierInPath(FamilySearchRoutes::RecordPage, path);
    if (recordID.isEmpty())
        return false;
    // Splits the Cookie header at semicolons and each piece at its first equals sign: "a=1; b=c=d"
    // gives a = 1 and b = c=d. Pieces without a name are dropped, and a missing header gives an
    // empty map.
    QMap<QString, QString> cookies;
    for (const QByteArray &cookie : request.headers.value("cookie").split(';')) {
        const QByteArray trimmed = cookie.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        if (equals > 0)
            cookies.insert(QString::fromLatin1(trimmed.left(equals)), QString::fromLatin1(trimmed.mid(equals + 1)));
    }
    // One entry per page view, even if no cookie came, so the lists can be compared with the
    // number of views. The session list below gets an empty string in that case.
    recordPageCookies << cookies;
    const QString session = cookies.value(QStringLiteral("fssessionid"));
    recordPageSessionCookies << session;
    // The page tells what it received: the cookies' names, and whether the session is one this
    // service gave out (the value itself is not shown).
    const QString signedIn = session.isEmpty()              ? QStringLiteral("Signed out")
                             : m_tokens.contains(session)   ? QStringLiteral("Signed in")
                                                            : QStringLiteral("Unknown session");
    const QStringList names = cookies.keys();
    // A record without details still gets a page, with an empty title. The title and the cookie
    // names are escaped because they go into HTML. The image is asked for from "localhost", which
    // reaches this same server but is another host to the browser; that shows whether cookies
    // cross hosts. The three-text arg() fills %1 to %3 in one pass and the second one puts the
    // port into both places of %4.
    const QString title = m_recordMatches.value(recordID).value(QStringLiteral("title")).toString();
    *route = htmlRoute(QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>"
                                      "<p id=\"signedin\">%2</p>"
                                      "<p id=\"cookies\">Cookies received: %3</p>"
                                      "<a id=\"elsewhere\" href=\"http://127.0.0.1:%4/elsewhere\" target=\"_blank\">More</a>"
                                      "<img alt=\"\" width=\"1\" height=\"1\" src=\"http://localhost:%4/record-page-other-host\">"
                                      "<script>new Image().src = '/record-page-script?cookies=' + encodeURIComponent(document.cookie);</script>"
                                      "</body></html>")
                           .arg(title.toHtmlEscaped(), signedIn,
                                names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")).toHtmlEscaped())
                           .arg(baseUrl().port()));
    return true;
}

// Answers for memories, discussions, record hints and ordinances from the data in memory,
// including changes. A false return, also for an unknown ID, lets respondToApi() try its other
// handlers before a 404 results.
bool FakeFamilySearchService::respondToPersonContent(const FakeHttpServer::Request &request, const QUrl &url,
                                                     FakeHttpServer::Route *route)
{
    loadPersonContent();
    const QString path = url.path();
    const QByteArray method = request.method;
    // Makes one request fail on demand. The prefix is cleared when it matches, so the client's
    // next try goes through; requests to other paths leave it waiting. It comes after the token
    // and throttling checks, so a 401 or 429 does not use it up.
    if (!failNextRequestPathPrefix.isEmpty() && path.startsWith(failNextRequestPathPrefix)) {
        failNextRequestPathPrefix.clear();
        *route = errorRoute(failNextRequestStatus, "failed");
        return true;
    }
    auto routeId = [&path](const QString &r) { return FamilySearchRoutes::identifierInPath(r, path); };
    const QString root = QStringLiteral("http://127.0.0.1:%1").arg(baseUrl().port());
    // Adds the links when an answer is built and works on a copy, so the stored memories and
    // memoriesOfPerson() stay free of them. Thumbnail and artifact are paths without a host,
    // whereas about is a full address.
    auto memoryJson = [&root](QJsonObject memory) {
        const QString id = memory.value(QStringLiteral("id")).toString();
        memory.insert(QStringLiteral("thumbnail"), FamilySearchRoutes::path(FamilySearchRoutes::MemoryThumbnail, id));
        memory.insert(QStringLiteral("artifact"), FamilySearchRoutes::path(FamilySearchRoutes::MemoryArtifact, id));
        memory.insert(QStringLiteral("about"), root + QStringLiteral("/memories/") + id);
        return memory;
    };
    // Memories are filed by person but some paths name the memory alone, so this looks through
    // them all. The person and index are set only when it returns true, and the index holds until
    // the list is next changed.
    auto findMemory = [this](const QString &id, QString *person, qsizetype *index) {
        for (auto it = m_memories.begin(); it != m_memories.end(); ++it)
            for (qsizetype i = 0; i < it.value().size(); ++i)
                if (it.value().at(i).toObject().value(QStringLiteral("id")).toString() == id) {
                    *person = it.key();
                    *index = i;
                    return true;
                }
        return false;
    };

    // Memories.
    if (const QString id = routeId(FamilySearchRoutes::PersonMemories); !id.isEmpty()) {
        // An upload sends the raw picture as the body and its title, description and date in the
        // query. The body must decode as an image, otherwise the answer is 400 and nothing is
        // stored.
        if (method == "POST") {
            const QUrlQuery query(url);
            if (request.body.isEmpty() || QImage::fromData(request.body).isNull()) {
                *route = errorRoute(400, "not_an_image");
                return true;
            }
            // The picture itself is not kept: a later request for this memory's artifact gets one
            // drawn from its ID, unless the test has put something into memoryContent.
            const QString memoryID = QStringLiteral("MEM-U%1").arg(m_nextNumber++);
            // Marked editable, which the change and delete requests ask for. Without the mark they
            // answer 403.
            QJsonObject memory{{QStringLiteral("id"), memoryID},
                               {QStringLiteral("title"), query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded)},
                               {QStringLiteral("description"), query.queryItemValue(QStringLiteral("description"), QUrl::FullyDecoded)},
                               {QStringLiteral("date"), query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded)},
                               {QStringLiteral("kind"), QStringLiteral("Image")},
                               {QStringLiteral("editable"), true}};
            m_memories[id].append(memory);
            *route = jsonRoute(201, QJsonObject{{QStringLiteral("id"), memoryID}}, FamilySearchRoutes::JsonMediaType);
            route->headers = "Location: " + FamilySearchRoutes::path(FamilySearchRoutes::Memory, memoryID).toLatin1() + "\r\n";
            return true;
        }
        QJsonArray list;
        for (const QJsonValue &memory : m_memories.value(id))
            list.append(memoryJson(memory.toObject()));
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("sourceDescriptions"), list}}, FamilySearchRoutes::JsonMediaType);
        return true;
    }
    if (const QString id = routeId(FamilySearchRoutes::Memory); !id.isEmpty()) {
        QString person;
        qsizetype index = -1;
        if (!findMemory(id, &person, &index))
            return false;
        // A copy of the stored object. Changes to it count only once it is written back to the
        // list.
        QJsonObject memory = m_memories.value(person).at(index).toObject();
        if (method == "DELETE" || method == "POST") {
            // A memory from the fixtures without an editable mark reads as false and is protected.
            if (!memory.value(QStringLiteral("editable")).toBool()) {
                *route = errorRoute(403, "forbidden");
                return true;
            }
            if (method == "DELETE") {
                m_memories[person].removeAt(index);
            } else {
                const QJsonObject body = jsonBody(request);
                // Only keys present in the body are changed, so a request with just a title leaves
                // date and description alone. Sending an empty string does clear a field.
                for (const char *key : {"title", "date", "description"})
                    if (body.contains(QLatin1String(key)))
                        memory.insert(QLatin1String(key), body.value(QLatin1String(key)));
                m_memories[person][index] = memory;
            }
            *route = emptyRoute(204);
            return true;
        }
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("sourceDescriptions"), QJsonArray{memoryJson(memory)}}},
                           FamilySearchRoutes::JsonMediaType);
        return true;
    }
    // Thumbnail and full artifact differ in the size of the drawn picture and nothing else.
    for (const bool thumbnail : {true, false}) {
        if (const QString id = routeId(thumbnail ? FamilySearchRoutes::MemoryThumbnail : FamilySearchRoutes::MemoryArtifact);
            !id.isEmpty()) {
            QString person;
            qsizetype index = -1;
            if (!findMemory(id, &person, &index))
                return false;
            // A test can set its own answer for a memory, such as a broken file or another media
            // type. It is used for the thumbnail and the artifact alike.
            if (memoryContent.contains(id)) {
                *route = memoryContent.value(id);
                return true;
            }
            route->status = 200;
            route->contentType = "image/png";
            route->body = memoryImage(id, thumbnail);
            return true;
        }
    }

    // Discussions.
    auto contributor = [](const QString &id) {
        const QJsonObject agent = fixture(QStringLiteral("agents")).value(id).toObject();
        const QString name = agent.value(QStringLiteral("names")).toArray().first().toObject().value(QStringLiteral("value")).toString();
        return QJsonObject{{QStringLiteral("resourceId"), id}, {QStringLiteral("name"), name.isEmpty() ? id : name}};
    };
    // Entries without a deletable mark read as not deletable; those made by requests carry the
    // mark.
    auto permissions = [](const QJsonObject &object) {
        return QJsonObject{{QStringLiteral("delete"), object.value(QStringLiteral("deletable")).toBool()}};
    };
    if (const QString id = routeId(FamilySearchRoutes::PersonDiscussions); !id.isEmpty()) {
        if (method == "POST") {
            const QJsonObject body = jsonBody(request);
            // The shared number makes the ID differ from others given out by this service.
            const QString discussionID = QStringLiteral("D-N%1").arg(m_nextNumber++);
            // The creation time is a fixed value, so answers are the same from one run to the
            // next. It also means that new items cannot be ordered by time.
            m_discussions.insert(discussionID, QJsonObject{{QStringLiteral("id"), discussionID},
                                                           {QStringLiteral("title"), body.value(QStringLiteral("title"))},
                                                           {QStringLiteral("details"), body.value(QStringLiteral("details"))},
                                                           {QStringLiteral("created"), 1767000000000.0},
                                                           {QStringLiteral("contributor"), TestUser},
                                                           {QStringLiteral("deletable"), true},
                                                           {QStringLiteral("comments"), QJsonArray()}});
            m_personDiscussions[id] << discussionID;
            *route = jsonRoute(201, QJsonObject{{QStringLiteral("id"), discussionID}}, FamilySearchRoutes::JsonMediaType);
            return true;
        }
        QJsonArray list;
        // The list answer gives the number of comments and not their text, which has to be fetched
        // by the comments route.
        for (const QString &discussionID : m_personDiscussions.value(id)) {
            const QJsonObject d = m_discussions.value(discussionID);
            list.append(QJsonObject{{QStringLiteral("id"), discussionID},
                                    {QStringLiteral("title"), d.value(QStringLiteral("title"))},
                                    {QStringLiteral("details"), d.value(QStringLiteral("details"))},
                                    {QStringLiteral("created"), d.value(QStringLiteral("created"))},
                                    {QStringLiteral("numberOfComments"), d.value(QStringLiteral("comments")).toArray().size()},
                                    {QStringLiteral("contributor"), contributor(d.value(QStringLiteral("contributor")).toString())},
                                    {QStringLiteral("permissions"), permissions(d)}});
        }
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("discussions"), list}}, FamilySearchRoutes::JsonMediaType);
        return true;
    }
    if (const QString id = routeId(FamilySearchRoutes::DiscussionComments); !id.isEmpty()) {
        if (!m_discussions.contains(id))
            return false;
        QJsonObject discussion = m_discussions.value(id);
        QJsonArray comments = discussion.value(QStringLiteral("comments")).toArray();
        if (method == "POST") {
            const QString commentID = QStringLiteral("C-N%1").arg(m_nextNumber++);
            comments.append(QJsonObject{{QStringLiteral("id"), commentID},
                                        {QStringLiteral("text"), jsonBody(request).value(QStringLiteral("text"))},
                                        {QStringLiteral("created"), 1767000000000.0},
                                        {QStringLiteral("contributor"), TestUser},
                                        {QStringLiteral("deletable"), true}});
            // The discussion and its comments are copies, so the longer list goes back into the
            // discussion and the discussion back into the map. Leaving out either step would lose
            // the comment.
            discussion.insert(QStringLiteral("comments"), comments);
            m_discussions.insert(id, discussion);
            *route = jsonRoute(201, QJsonObject{{QStringLiteral("id"), commentID}}, FamilySearchRoutes::JsonMediaType);
            return true;
        }
        QJsonArray list;
        for (const QJsonValue &value : comments) {
            const QJsonObject c = value.toObject();
            list.append(QJsonObject{{QStringLiteral("id"), c.value(QStringLiteral("id"))},
                                    {QStringLiteral("text"), c.value(QStringLiteral("text"))},
                                    {QStringLiteral("created"), c.value(QStringLiteral("created"))},
                                    {QStringLiteral("contributor"), contributor(c.value(QStringLiteral("contributor")).toString())},
                                    {QStringLiteral("permissions"), permissions(c)}});
        }
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("comments"), list}}, FamilySearchRoutes::JsonMediaType);
        return true;
    }
    // Deleting needs the deletable mark: an unknown discussion is passed on towards a 404, a
    // protected one gets 403.
    if (const QString id = routeId(FamilySearchRoutes::Discussion); !id.isEmpty() && method == "DELETE") {
        if (!m_discussions.contains(id))
            return false;
        if (!m_discussions.value(id).value(QStringLiteral("deletable")).toBool()) {
            *route = errorRoute(403, "forbidden");
            return true;
        }
        m_discussions.remove(id);
        // The ID is taken out of every person's list as well; otherwise the lists would show an
        // empty discussion in its place.
        for (auto it = m_personDiscussions.begin(); it != m_personDiscussions.end(); ++it)
            it.value().removeAll(id);
        *route = emptyRoute(204);
        return true;
    }
    if (const QString id = routeId(FamilySearchRoutes::DiscussionComment); !id.isEmpty() && method == "DELETE") {
        // Just the comment's ID is at hand, so the discussions are searched until it turns up. The
        // first hit ends the search, whether it is deleted or refused.
        for (auto it = m_discussions.begin(); it != m_discussions.end(); ++it) {
            QJsonArray comments = it.value().value(QStringLiteral("comments")).toArray();
            for (qsizetype i = 0; i < comments.size(); ++i) {
                if (comments.at(i).toObject().value(QStringLiteral("id")).toString() != id)
                    continue;
                if (!comments.at(i).toObject().value(QStringLiteral("deletable")).toBool()) {
                    *route = errorRoute(403, "forbidden");
                    return true;
                }
                comments.removeAt(i);
                // The shortened array is a copy and must be stored back into the discussion.
                it.value().insert(QStringLiteral("comments"), comments);
                *route = emptyRoute(204);
                return true;
            }
        }
        return false;
    }

    // Record hints.
    if (const QString id = routeId(FamilySearchRoutes::PersonRecordMatches); !id.isEmpty()) {
        // The tree decides which records are hints for a person, while title and status come from
        // m_recordMatches. Attaching or rejecting a record thus changes its status but does not
        // take it off the list.
        const QJsonArray ids = fixture(QStringLiteral("tree")).value(QStringLiteral("recordMatches")).toObject().value(id).toArray();
        QJsonArray entries;
        for (const QJsonValue &match : ids) {
            const QString recordID = match.toString();
            const QJsonObject details = m_recordMatches.value(recordID);
            entries.append(QJsonObject{{QStringLiteral("id"), recordID},
                                       {QStringLiteral("score"), 0.9},
                                       {QStringLiteral("title"), details.value(QStringLiteral("title"))},
                                       {QStringLiteral("status"), details.value(QStringLiteral("status")).toInt()},
                                       {QStringLiteral("recordLink"), recordPageUrl(recordID).toString()}});
        }
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("entries"), entries}}, FamilySearchRoutes::AtomMediaType);
        return true;
    }
    // Both requests set the status of a record: an attachment sets 1 and keeps the reason, the
    // other takes the status from the body, where a missing one counts as 0. They differ in the
    // answer too, 201 against 204.
    for (const bool attachment : {true, false}) {
        if (const QString id = routeId(attachment ? FamilySearchRoutes::RecordMatchAttachment : FamilySearchRoutes::RecordMatch);
            !id.isEmpty() && method == "POST") {
            if (!m_recordMatches.contains(id))
                return false;
            QJsonObject details = m_recordMatches.value(id);
            details.insert(QStringLiteral("status"), attachment ? 1 : jsonBody(request).value(QStringLiteral("status")).toInt());
            if (attachment)
                details.insert(QStringLiteral("attachedReason"), jsonBody(request).value(QStringLiteral("reason")));
            m_recordMatches.insert(id, details);
            *route = emptyRoute(attachment ? 201 : 204);
            return true;
        }
    }

    // Ordinances.
    const QJsonObject treePersons = fixture(QStringLiteral("tree")).value(QStringLiteral("persons")).toObject();
    if (const QString id = routeId(FamilySearchRoutes::PersonOrdinances); !id.isEmpty()) {
        QJsonArray ordinances;
        QJsonArray related;
        QSet<QString> relatedIDs;
        // The tree's own persons answer as the tree has them; those of person-content.json
        // show the reservations made since.
        const bool withReservations = m_personContent.value(QStringLiteral("ordinances")).toObject().contains(id);
        // Each ordinance is a copy and reservations are laid over it at answer time. When a
        // reservation is cancelled, the status from the fixture is back without further work.
        for (const QJsonValue &value : m_ordinances.value(id)) {
            QJsonObject ordinance = value.toObject();
            for (const QJsonValue &r : std::as_const(m_reservations)) {
                if (!withReservations)
                    break;
                const QJsonObject reservation = r.toObject();
                // A reservation belongs to an ordinance when person and type both agree.
                if (reservation.value(QStringLiteral("personId")).toString() == id
                    && reservation.value(QStringLiteral("type")) == ordinance.value(QStringLiteral("type"))) {
                    ordinance.insert(QStringLiteral("status"), QStringLiteral("Reserved"));
                    ordinance.insert(QStringLiteral("assignee"), reservation.value(QStringLiteral("reservedBy")));
                }
            }
            // Collects relatives named in the ordinances so the client can show them without
            // asking again. Those the tree does not know are left out, and the set keeps a spouse
            // named in several ordinances from being listed twice.
            for (const char *key : {"spouseId", "fatherId", "motherId"}) {
                const QString relatedID = ordinance.value(QLatin1String(key)).toString();
                if (treePersons.contains(relatedID) && !relatedIDs.contains(relatedID)) {
                    relatedIDs.insert(relatedID);
                    related.append(treePersons.value(relatedID));
                }
            }
            ordinances.append(ordinance);
        }
        QJsonObject person{{QStringLiteral("id"), id}, {QStringLiteral("ordinances"), ordinances}};
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("persons"), QJsonArray{person}}, {QStringLiteral("relatedPersons"), related}},
                           FamilySearchRoutes::JsonMediaType);
        return true;
    }
    if (!ordinanceAccess && (path.startsWith(QLatin1String("/platform/ordinances/"))))
        return false; // answered 403 by the ordinance routes below or 404
    if (path == FamilySearchRoutes::OrdinanceReservations) {
        if (method == "POST") {
            const QJsonObject body = jsonBody(request);
            // The assignee is "church" or else the test user; another value in the body is not
            // kept.
            const QString person = body.value(QStringLiteral("personId")).toString();
            const QString assignee = body.value(QStringLiteral("assignee")).toString() == QLatin1String("church")
                                         ? QStringLiteral("church") : TestUser;
            for (const QJsonValue &type : body.value(QStringLiteral("types")).toArray()) {
                // One reservation per person and type: an existing one changes hands, a new one is
                // added. If two types are sent and the first is already reserved, the list grows
                // by one.
                bool replaced = false;
                for (qsizetype i = 0; i < m_reservations.size(); ++i) {
                    QJsonObject r = m_reservations.at(i).toObject();
                    if (r.value(QStringLiteral("personId")).toString() == person && r.value(QStringLiteral("type")) == type) {
                        r.insert(QStringLiteral("reservedBy"), assignee);
                        // Written back by index, because the object read from the array is a copy.
                        m_reservations[i] = r;
                        replaced = true;
                    }
                }
                if (!replaced)
                    m_reservations.append(QJsonObject{{QStringLiteral("personId"), person},
                                                      {QStringLiteral("type"), type},
                                                      {QStringLiteral("reservedBy"), assignee},
                                                      {QStringLiteral("reserved"), 1767000000000.0}});
            }
            *route = emptyRoute(204);
            return true;
        }
        QJsonArray persons;
        QSet<QString> added;
        for (const QJsonValue &r : std::as_const(m_reservations)) {
            const QJsonObject reservation = r.toObject();
            // Reservations made by requests have just a personId; the other keys then read as
            // empty strings, which are not found in the tree.
            for (const char *key : {"personId", "spouseId", "fatherId", "motherId"}) {
                const QString personID = reservation.value(QLatin1String(key)).toString();
                if (treePersons.contains(personID) && !added.contains(personID)) {
                    added.insert(personID);
                    persons.append(treePersons.value(personID));
                }
            }
        }
        // Reservations handed to the church stay in m_reservations but are left out of the user's
        // own list.
        QJsonArray mine;
        for (const QJsonValue &r : std::as_const(m_reservations))
            if (r.toObject().value(QStringLiteral("reservedBy")).toString() == TestUser)
                mine.append(r);
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("reservations"), mine}, {QStringLiteral("persons"), persons}},
                           FamilySearchRoutes::JsonMediaType);
        return true;
    }
    if (const QString id = routeId(FamilySearchRoutes::PersonOrdinanceReservations); !id.isEmpty() && method == "DELETE") {
        // Goes backwards, because removing an entry moves the later ones down and a forward loop
        // would skip one. Reservations of the church stay, and the answer is 204 even if there was
        // nothing to remove.
        for (qsizetype i = m_reservations.size() - 1; i >= 0; --i) {
            const QJsonObject r = m_reservations.at(i).toObject();
            if (r.value(QStringLiteral("personId")).toString() == id && r.value(QStringLiteral("reservedBy")).toString() == TestUser)
                m_reservations.removeAt(i);
        }
        *route = emptyRoute(204);
        return true;
    }
    if (path == FamilySearchRoutes::OrdinanceCards && method == "POST") {
        const QJsonObject body = jsonBody(request);
        route->status = 200;
        route->contentType = "application/pdf";
        // The number of cards is the number of types in the body; with none given the PDF says 0.
        route->body = ordinanceCardPdf(body.value(QStringLiteral("personId")).toString(),
                                       int(body.value(QStringLiteral("types")).toArray().size()));
        return true;
    }
    if (path == FamilySearchRoutes::OrdinancesPolicy) {
        *route = htmlRoute(m_personContent.value(QStringLiteral("policy")).toString());
        return true;
    }
    // Not an error yet: respondToApi() goes on to the source, person and fixture routes.
    return false;
}

// --- Source references, source box and certain matches ---

QSet<QString> FakeFamilySearchService::certainMatchIDs() const
{
    QSet<QString> ids;
    for (const QJsonValue &id : fixture(QStringLiteral("sources")).value(QStringLiteral("certainMatches")).toArray())
        ids.insert(id.toString());
    return ids;
}

// Adds a confidence to each entry of a person-matches answer: 5 for IDs listed as certain in the
// sources fixture, 3 for the rest. It parses the finished body and writes it again, so the handler
// that made the list need not know about it.
void FakeFamilySearchService::markCertainMatches(const QString &path, FakeHttpServer::Route *route) const
{
    // Errors and other paths are left alone; without this check their bodies would gain an empty
    // entries list.
    if (route->status != 200 || FamilySearchRoutes::identifierInPath(FamilySearchRoutes::PersonMatches, path).isEmpty())
        return;
    QJsonObject body = QJsonDocument::fromJson(route->body).object();
    const QSet<QString> certain = certainMatchIDs();
    QJsonArray entries;
    for (const QJsonValue &value : body.value(QStringLiteral("entries")).toArray()) {
        QJsonObject entry = value.toObject();
        entry.insert(QStringLiteral("confidence"), certain.contains(entry.value(QStringLiteral("id")).toString()) ? 5 : 3);
        entries.append(entry);
    }
    body.insert(QStringLiteral("entries"), entries);
    route->body = QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Fills the source folders, descriptions, folder members and references once, like
// loadPersonContent() does for the other content. The flag keeps later calls from undoing the
// changes made by requests.
void FakeFamilySearchService::loadSourceBox()
{
    if (m_sourceBoxLoaded)
        return;
    m_sourceBoxLoaded = true;
    const QJsonObject sources = fixture(QStringLiteral("sources"));
    for (const QJsonValue &folder : sources.value(QStringLiteral("collections")).toArray())
        m_sourceFolders << folder.toObject();
    const QJsonObject descriptions = sources.value(QStringLiteral("descriptions")).toObject();
    for (auto it = descriptions.constBegin(); it != descriptions.constEnd(); ++it)
        m_sourceDescriptions.insert(it.key(), it.value().toObject());
    const QJsonObject members = sources.value(QStringLiteral("members")).toObject();
    // Members are kept as IDs in their own map, apart from the folders and the descriptions.
    // Moving a source therefore touches this map alone.
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        for (const QJsonValue &id : it.value().toArray())
            m_sourceFolderMembers[it.key()] << id.toString();
    const QJsonObject references = sources.value(QStringLiteral("references")).toObject();
    for (auto it = references.constBegin(); it != references.constEnd(); ++it)
        m_sourceReferences.insert(it.key(), it.value().toArray());
}

// Returns the folders as stored, without the size that the API answer adds.
QList<QJsonObject> FakeFamilySearchService::sourceFolders()
{
    loadSourceBox();
    return m_sourceFolders;
}

QStringList FakeFamilySearchService::sourceDescriptionIDsInFolder(const QString &folderID)
{
    loadSourceBox();
    return m_sourceFolderMembers.value(folderID);
}

QJsonObject FakeFamilySearchService::sourceDescription(const QString &descriptionID)
{
    loadSourceBox();
    return m_sourceDescriptions.value(descriptionID);
}

QJsonArray FakeFamilySearchService::sourceReferencesOfPerson(const QString &personID)
{
    loadSourceBox();
    return m_sourceReferences.value(personID);
}

// Answers for folders of the source box, source descriptions and the references that tie them to
// persons. Paths outside these are turned down before anything is loaded or parsed.
bool FakeFamilySearchService::respondToSources(const FakeHttpServer::Request &request, const QUrl &url,
                                               FakeHttpServer::Route *route)
{
    const QString path = url.path();
    auto routeId = [&path](const QString &r) { return FamilySearchRoutes::identifierInPath(r, path); };
    const QString collectionID = routeId(FamilySearchRoutes::SourceCollection);
    const QString membersID = routeId(FamilySearchRoutes::SourceCollectionDescriptions);
    const QString descriptionID = routeId(FamilySearchRoutes::SourceDescription);
    const QString personID = routeId(FamilySearchRoutes::PersonSourceReferences);
    // The path of a single reference holds two IDs, the person's and the reference's, so it is
    // recognised by its text and taken apart further down.
    const bool referencePath = path.startsWith(QStringLiteral("/platform/tree/persons/"))
                               && path.contains(QStringLiteral("/source-references/"));
    if (path != FamilySearchRoutes::SourceCollections && path != FamilySearchRoutes::SourceDescriptions
        && collectionID.isEmpty() && membersID.isEmpty() && descriptionID.isEmpty() && personID.isEmpty() && !referencePath)
        return false;
    loadSourceBox();
    const QByteArray method = request.method;
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // For changes that need no body. Call it first and set a Location header after it, as the
    // requests that create something do.
    auto noContent = [route](int status = 204) {
        route->status = status;
        route->contentType = FamilySearchRoutes::JsonMediaType;
        route->body.clear();
    };
    // Gives -1 for an unknown folder, which callers must check before using it as an index.
    auto folderIndex = [this](const QString &id) {
        for (int i = 0; i < m_sourceFolders.size(); ++i)
            if (m_sourceFolders.at(i).value(QStringLiteral("id")).toString() == id)
                return i;
        return -1;
    };
    // Finds the default folder, where new sources and those of deleted folders go. Without a
    // folder marked as default it gives an empty ID.
    auto rootID = [this] {
        for (const QJsonObject &folder : std::as_const(m_sourceFolders))
            if (folder.value(QStringLiteral("defaultCollection")).toBool())
                return folder.value(QStringLiteral("id")).toString();
        return QString();
    };
    auto removeFromFolders = [this](const QString &id) {
        for (auto it = m_sourceFolderMembers.begin(); it != m_sourceFolderMembers.end(); ++it)
            it.value().removeAll(id);
    };
    if (path == FamilySearchRoutes::SourceCollections && method == "GET") {
        QJsonArray folders;
        for (QJsonObject folder : std::as_const(m_sourceFolders)) {
            // The size is counted for the answer and not stored, so it cannot fall behind when
            // sources move. It goes into a copy of the folder.
            folder.insert(QStringLiteral("size"), int(m_sourceFolderMembers.value(folder.value(QStringLiteral("id")).toString()).size()));
            folders.append(folder);
        }
        *route = jsonRoute(200, QJsonObject{{QStringLiteral("collections"), folders}}, FamilySearchRoutes::JsonMediaType);
        return true;
    }
    if (path == FamilySearchRoutes::SourceCollections && method == "POST") {
        // A body without collections runs through the same lookups and ends in an empty title, so
        // it is caught by the check for a blank one.
        const QString title = body.value(QStringLiteral("collections")).toArray().first().toObject()
                                  .value(QStringLiteral("title")).toString();
        if (title.trimmed().isEmpty()) {
            *route = errorRoute(400, "title_required");
            return true;
        }
        const QString id = QStringLiteral("SC-N%1").arg(m_nextNumber++);
        // A new folder has no defaultCollection mark and can be renamed and deleted later.
        m_sourceFolders << QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("title"), title}};
        noContent(201);
        route->headers = "Location: " + FamilySearchRoutes::path(FamilySearchRoutes::SourceCollection, id).toLatin1() + "\r\n";
        return true;
    }
    if (!collectionID.isEmpty()) {
        const int index = folderIndex(collectionID);
        if (index < 0)
            return false;
        const bool isDefault = m_sourceFolders.at(index).value(QStringLiteral("defaultCollection")).toBool();
        if (method == "POST") {
            const QString title = body.value(QStringLiteral("collections")).toArray().first().toObject()
                                      .value(QStringLiteral("title")).toString();
            // The default folder cannot be renamed. A blank title gets the same error, so a client
            // cannot tell the two apart by the answer.
            if (isDefault || title.trimmed().isEmpty()) {
                *route = errorRoute(400, "cannot_rename");
                return true;
            }
            m_sourceFolders[index].insert(QStringLiteral("title"), title);
            noContent();
            return true;
        }
        if (method == "DELETE") {
            // The default folder has to stay, since the sources of other folders fall back to it
            // when those are deleted.
            if (isDefault) {
                *route = errorRoute(400, "cannot_delete_default");
                return true;
            }
            // What the folder held goes back to the default folder.
            m_sourceFolderMembers[rootID()] << m_sourceFolderMembers.take(collectionID);
            m_sourceFolders.removeAt(index);
            noContent();
            return true;
        }
        return false;
    }
    if (!membersID.isEmpty()) {
        if (folderIndex(membersID) < 0)
            return false;
        if (method == "GET") {
            QJsonArray descriptions;
            for (const QString &id : m_sourceFolderMembers.value(membersID))
                descriptions.append(m_sourceDescriptions.value(id));
            *route = jsonRoute(200, QJsonObject{{QStringLiteral("sourceDescriptions"), descriptions}},
                               FamilySearchRoutes::JsonMediaType);
            return true;
        }
        if (method == "POST") {
            QStringList ids;
            // The IDs are checked before the first move. One unknown ID gives 404 and leaves all
            // folders as they were.
            for (const QJsonValue &d : body.value(QStringLiteral("sourceDescriptions")).toArray()) {
                const QString id = d.toObject().value(QStringLiteral("id")).toString();
                if (!m_sourceDescriptions.contains(id)) {
                    *route = errorRoute(404, "unknown_description");
                    return true;
                }
                ids << id;
            }
            for (const QString &id : std::as_const(ids)) {
                // Taken out of every folder before it is added to the new one, so a source is in
                // one folder afterwards. Moving it to the folder it is already in puts it at the
                // end.
                removeFromFolders(id);
                m_sourceFolderMembers[membersID] << id;
            }
            // Keeps the IDs of one request together with their target, so a test can see whether a
            // client moved several sources at once or one by one.
            sourceDescriptionMoves << qMakePair(ids, membersID);
            noContent();
            return true;
        }
        return false;
    }
    if (path == FamilySearchRoutes::SourceDescriptions && method == "POST") {
        QJsonObject description = body.value(QStringLiteral("sourceDescriptions")).toArray().first().toObject();
        const QString id = QStringLiteral("SD-N%1").arg(m_nextNumber++);
        // Set after the body has been read, so an ID or attribution sent by the client is
        // overwritten.
        description.insert(QStringLiteral("id"), id);
        description.insert(QStringLiteral("attribution"),
                           QJsonObject{{QStringLiteral("contributor"), QJsonObject{{QStringLiteral("resourceId"), QStringLiteral("TU-TEST-0001")}}}});
        m_sourceDescriptions.insert(id, description);
        // A new source starts in the default folder; putting it elsewhere takes a second request
        // to that folder.
        m_sourceFolderMembers[rootID()] << id;
        noContent(201);
        route->headers = "Location: " + FamilySearchRoutes::path(FamilySearchRoutes::SourceDescription, id).toLatin1() + "\r\n";
        return true;
    }
    if (!descriptionID.isEmpty()) {
        if (!m_sourceDescriptions.contains(descriptionID))
            return false;
        if (method == "GET") {
            *route = jsonRoute(200, QJsonObject{{QStringLiteral("sourceDescriptions"), QJsonArray{m_sourceDescriptions.value(descriptionID)}}},
                               FamilySearchRoutes::JsonMediaType);
            return true;
        }
        if (method == "POST") {
            // An update replaces the whole description: a field left out of the body is gone
            // afterwards. The ID and the attribution are carried over from the stored one, so an
            // edit does not change who added the source.
            QJsonObject description = body.value(QStringLiteral("sourceDescriptions")).toArray().first().toObject();
            description.insert(QStringLiteral("id"), descriptionID);
            description.insert(QStringLiteral("attribution"), m_sourceDescriptions.value(descriptionID).value(QStringLiteral("attribution")));
            m_sourceDescriptions.insert(descriptionID, description);
            noContent();
            return true;
        }
        if (method == "DELETE") {
            m_sourceDescriptions.remove(descriptionID);
            removeFromFolders(descriptionID);
            noContent();
            return true;
        }
        return false;
    }
    if (!personID.isEmpty()) {
        if (method == "GET") {
            QJsonArray descriptions;
            // The descriptions are built in the order of the references, one for each, so two
            // references to the same source give its description twice.
            const QJsonArray references = m_sourceReferences.value(personID);
            for (const QJsonValue &reference : references)
                descriptions.append(m_sourceDescriptions.value(reference.toObject().value(QStringLiteral("descriptionId")).toString()));
            QJsonObject person{{QStringLiteral("id"), personID}, {QStringLiteral("sources"), references}};
            *route = jsonRoute(200, QJsonObject{{QStringLiteral("persons"), QJsonArray{person}},
                                                {QStringLiteral("sourceDescriptions"), descriptions}},
                               FamilySearchRoutes::JsonMediaType);
            return true;
        }
        if (method == "POST") {
            // Changes are made to a copy that is stored after the loop. If one reference names an
            // unknown description, the 404 leaves the person's references as they were, including
            // those handled earlier in the same request.
            QJsonArray references = m_sourceReferences.value(personID);
            for (const QJsonValue &value : body.value(QStringLiteral("persons")).toArray().first().toObject()
                                               .value(QStringLiteral("sources")).toArray()) {
                QJsonObject reference = value.toObject();
                const QString target = reference.value(QStringLiteral("descriptionId")).toString();
                if (!m_sourceDescriptions.contains(target)) {
                    *route = errorRoute(404, "unknown_description");
                    return true;
                }
                const QString referenceID = reference.value(QStringLiteral("id")).toString();
                bool replaced = false;
                // A reference whose ID the person already has is replaced in full, and the
                // condition skips the search when no ID was sent.
                for (int i = 0; i < references.size() && !referenceID.isEmpty(); ++i)
                    if (references.at(i).toObject().value(QStringLiteral("id")).toString() == referenceID) {
                        references[i] = reference;
                        replaced = true;
                    }
                // With no ID, or one the person does not have, the reference counts as new and
                // gets an ID from this service in place of the one sent.
                if (!replaced) {
                    reference.insert(QStringLiteral("id"), QStringLiteral("SR-N%1").arg(m_nextNumber++));
                    references.append(reference);
                }
            }
            m_sourceReferences.insert(personID, references);
            noContent(201);
            return true;
        }
        return false;
    }
    if (referencePath && method == "DELETE") {
        // Split at slashes, the path has an empty part 0 before the first one. In
        // /platform/tree/persons/P1/source-references/R1 part 4 is P1 and part 6 is R1.
        const QString person = path.section(QLatin1Char('/'), 4, 4);
        const QString referenceID = QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), 6, 6).toLatin1());
        QJsonArray references = m_sourceReferences.value(person);
        for (int i = 0; i < references.size(); ++i)
            if (references.at(i).toObject().value(QStringLiteral("id")).toString() == referenceID) {
                // The loop ends right after the removal, so the shifted indexes do no harm. The
                // source description itself stays and can be attached again.
                references.removeAt(i);
                m_sourceReferences.insert(person, references);
                noContent();
                return true;
            }
        // A reference the person does not have is passed on and ends as a 404, so deleting the
        // same one twice fails the second time.
        return false;
    }
    return false;
}
