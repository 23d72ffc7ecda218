/*
 * Signs the user in with the OAuth 2 authorization code flow and PKCE, or by restoring a stored
 * login. loginURLForOAuth2Login starts a local listener and returns the address for the browser;
 * the browser's answer goes to proceedLoginWithRedirectURL, which checks it and has exchangeCode
 * trade the code for a token that the document manager logs in with. State, verifier and redirect
 * address belong to one attempt and link these steps. A generation counter discards token answers
 * that arrive after a stop or a newer exchange.
 */
#include "FamilySearchLoginHandler.h"

#include "FamilySearchBrowserReturnListener.h"
#include "FamilySearchDocumentManager.h"
#include "FamilySearchPkce.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchSettings.h"
#include "FamilySearchTransport.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

FamilySearchLoginHandler::FamilySearchLoginHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
    // Both starting values are recorded before the observers are added, so that the first
    // notification has something to compare with.
    m_lastCanLogin = canTryToLoginToFamilySearch();
    m_lastCanCreateAccount = !FamilySearchSettings::address(FamilySearchSettings::AccountRegistrationURLKey).isEmpty();
    for (const QString &key : FamilySearchSettings::allKeys())
        UserDefaults::standardUserDefaults().addObserver(
            this, key, [this](const QString &, const QVariant &) { settingsOrModeChanged(); }, false);
    // Signing in also depends on the document being writable, so a switch of the read-only state
    // is handled like a changed setting.
    if (documentManager && documentManager->packageController())
        NotificationCenter::defaultCenter().addObserver(
            this, CoreDataPackageControllerDidChangeReadOnlyState, documentManager->packageController(),
            [this](const Notification &) { settingsOrModeChanged(); });
}

// The observers capture this and must be gone before the object is. The listener is released
// through stopListening rather than cancelBrowserLogin, so no delegate is called from the
// destructor.
FamilySearchLoginHandler::~FamilySearchLoginHandler()
{
    UserDefaults::standardUserDefaults().removeObserver(this);
    NotificationCenter::defaultCenter().removeObserver(this);
    stopListening();
}

bool FamilySearchLoginHandler::canTryToLoginToFamilySearch() const
{
    return localizedCannotTryToLoginReason().isEmpty();
}

// An empty text means that signing in is possible; canTryToLoginToFamilySearch relies on that.
// Missing settings are named before the read-only state, and a missing document manager counts as
// read-only.
QString FamilySearchLoginHandler::localizedCannotTryToLoginReason() const
{
    const QString reason = FamilySearchSettings::notSetUpReason();
    if (!reason.isEmpty())
        return reason;
    if (!documentManager() || documentManager()->isReadOnly())
        return text("_FamilySearch_CannotLogin_ReadOnly");
    return {};
}

void FamilySearchLoginHandler::settingsOrModeChanged()
{
    // A sign-in still waiting for the browser is ended as soon as its conditions no longer hold.
    const bool can = canTryToLoginToFamilySearch();
    if (!can)
        cancelBrowserLogin();
    // Told when signing in became possible or not, and when the address to create an account
    // (which signing in does not need) came or went.
    const bool canCreateAccount =
        !FamilySearchSettings::address(FamilySearchSettings::AccountRegistrationURLKey).isEmpty();
    if (can == m_lastCanLogin && canCreateAccount == m_lastCanCreateAccount)
        return;
    // Stored before the delegates are told, so a delegate that causes another call here is
    // compared with the new values.
    m_lastCanLogin = can;
    m_lastCanCreateAccount = canCreateAccount;
    forEachDelegateOf<FamilySearchLoginHandlerDelegate>(
        [this](FamilySearchLoginHandlerDelegate *d) { d->familySearchLoginHandlerDidChangeCanLoginState(this); });
}

QUrl FamilySearchLoginHandler::loginURLForOAuth2Login()
{
    if (!canTryToLoginToFamilySearch())
        return {};
    const QUrl authorization = FamilySearchSettings::address(FamilySearchSettings::AuthorizationURLKey);
    // Drops the listener of an earlier attempt, so that one at most is waiting. The delegates are
    // not told of this.
    stopListening();
    m_listener = new FamilySearchBrowserReturnListener(this);
    if (!m_listener->listen()) {
        stopListening();
        return {};
    }
    m_listener->setReturnPageText(text("_FamilySearch_BrowserReturnText"));
    // The port is known only once the listener is listening. The address is kept because the token
    // request has to repeat the same redirect_uri.
    m_redirectURL = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_listener->port()));
    // Taken on the next turn of the event loop, once the listener's own work is over; the
    // browser has its return page by then whatever this answer leads to.
    connect(m_listener, &FamilySearchBrowserReturnListener::answerReceived, this,
            &FamilySearchLoginHandler::proceedLoginWithRedirectURL, Qt::QueuedConnection);
    // A browser that never comes back ends the sign-in after a while.
    if (!m_browserTimeout) {
        m_browserTimeout = new QTimer(this);
        m_browserTimeout->setSingleShot(true);
        connect(m_browserTimeout, &QTimer::timeout, this, &FamilySearchLoginHandler::cancelBrowserLogin);
    }
    // Starting a running timer restarts it, so a new attempt gets the full time.
    m_browserTimeout->start(m_browserTimeoutMilliseconds);
    // The state goes out in the address and must come back unchanged. The verifier stays here, and
    // only the challenge derived from it is sent with the browser.
    m_state = FamilySearchPkce::newState();
    m_verifier = FamilySearchPkce::newCodeVerifier();
    QUrl url = authorization;
    // Built from the configured address, so query items it already has are kept beside the new
    // ones.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), FamilySearchSettings::appKey());
    query.addQueryItem(QStringLiteral("redirect_uri"), m_redirectURL.toString());
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(m_state));
    query.addQueryItem(QStringLiteral("code_challenge"),
                       QString::fromLatin1(FamilySearchPkce::codeChallengeForVerifier(m_verifier)));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    url.setQuery(query);
    return url;
}

// Can be called at any time, with or without a listener, and leaves state and verifier alone.
void FamilySearchLoginHandler::stopListening()
{
    if (m_browserTimeout)
        m_browserTimeout->stop();
    if (!m_listener)
        return;
    // The listener lets its written answers reach the browser and then goes by itself, even when
    // this handler goes first.
    m_listener->disconnect(this);
    m_listener->setParent(nullptr);
    m_listener->finish();
    m_listener = nullptr;
}

// Leaves the verifier in place, because after a good answer exchangeCode still needs it. Callers
// that stop here clear it themselves.
void FamilySearchLoginHandler::endBrowserSignIn()
{
    stopListening();
    m_state.clear();
    forEachDelegateOf<FamilySearchLoginHandlerDelegate>(
        [this](FamilySearchLoginHandlerDelegate *d) { d->familySearchLoginHandlerDidEndBrowserSignIn(this); });
}

// Shared by the timeout, a change of settings and stop(). The check keeps delegates from being
// told of an end when nothing was under way.
void FamilySearchLoginHandler::cancelBrowserLogin()
{
    if (!isWaitingForBrowser() && !m_listener)
        return;
    m_verifier.clear();
    endBrowserSignIn();
}

void FamilySearchLoginHandler::proceedLoginWithRedirectURL(const QUrl &url)
{
    // The answer is delivered through the event queue and can arrive after the sign-in has ended;
    // it is then ignored.
    if (!isWaitingForBrowser())
        return;
    const QUrlQuery query(url);
    const QByteArray state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toLatin1();
    const QByteArray code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).toLatin1();
    // Compared before endBrowserSignIn, which clears m_state.
    const bool stateMatches = FamilySearchPkce::equalSecrets(state, m_state);
    endBrowserSignIn();
    // The browser reports a declined or failed sign-in: nothing to say.
    if (query.hasQueryItem(QStringLiteral("error")) || (stateMatches && code.isEmpty())) {
        m_verifier.clear();
        return;
    }
    // With m_state "abc", an answer with state "abc" and a code goes on to the exchange, and one
    // with state "abc" but no code has already ended quietly. State "xyz" without an error item is
    // reported here.
    if (!stateMatches) {
        m_verifier.clear();
        reportError(Error(FamilySearchTransport::ErrorDomain, FamilySearchTransport::HttpError,
                          text("_FamilySearch_Error_SignInAnswerDoesNotMatch")),
                    false, StateIdle);
        return;
    }
    exchangeCode(code);
}

void FamilySearchLoginHandler::exchangeCode(const QByteArray &code)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    setState(StateWorking);
    FamilySearchTransport::Request request;
    request.method = "POST";
    request.url = FamilySearchSettings::address(FamilySearchSettings::TokenURLKey);
    request.accept = "application/json";
    request.contentType = FamilySearchRoutes::FormMediaType;
    // This request is what obtains the access token, so it goes out without one.
    request.withAccessToken = false;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), QString::fromLatin1(code));
    form.addQueryItem(QStringLiteral("client_id"), FamilySearchSettings::appKey());
    form.addQueryItem(QStringLiteral("redirect_uri"), m_redirectURL.toString());
    // The service derives the challenge from this verifier and compares it with the one sent
    // through the browser, which ties the code to this attempt.
    form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(m_verifier));
    request.body = form.toString(QUrl::FullyEncoded).toLatin1();
    // A verifier serves one exchange, and the request body already holds its copy.
    m_verifier.clear();
    QPointer<FamilySearchLoginHandler> self(this);
    // If this exchange gets number 4 and stop() raises the counter to 5, the late answer no longer
    // matches and is dropped without touching the state.
    const quint64 generation = ++m_exchangeGeneration;
    manager->transport()->send(request, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_exchangeGeneration || !self->documentManager())
            return;
        const QString token = QJsonDocument::fromJson(response.body).object()
                                  .value(QStringLiteral("access_token")).toString();
        // A successful response without an access_token is a failure too. It gets a general HTTP
        // error, while a failed response keeps its own; both show the same sign-in text.
        if (!response.isSuccess() || token.isEmpty()) {
            Error error = response.isSuccess() ? FamilySearchTransport::errorFor(FamilySearchTransport::HttpError)
                                               : response.error;
            error.setLocalizedDescription(text("_FamilySearch_Error_SignInFailed"));
            self->reportError(error, false, StateIdle);
            return;
        }
        // The token alone does not finish the sign-in: StateFinished and the delegates' notice
        // wait until the document manager has accepted it.
        self->setState(StateWorkingMore);
        self->documentManager()->loginWithAccessToken(token, [self](const Error &error) {
            if (!self)
                return;
            if (error) {
                self->reportError(error, false, StateIdle);
                return;
            }
            self->setState(StateFinished);
            self->forEachDelegateOf<FamilySearchLoginHandlerDelegate>(
                [&self](FamilySearchLoginHandlerDelegate *d) { d->familySearchLoginHandlerDidLogin(self); });
        });
    });
}

// Tries the stored login without a browser, and only when there is no valid token, nothing is
// running and signing in is possible. Finding no stored login is not an error: the state returns
// to idle and no delegate is told of a login.
void FamilySearchLoginHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || manager->hasValidAccessToken() || isBusy() || !canTryToLoginToFamilySearch())
        return;
    setState(StateWorking);
    QPointer<FamilySearchLoginHandler> self(this);
    manager->restoreStoredLogin([self](bool signedIn) {
        if (!self)
            return;
        self->setState(signedIn ? StateFinished : StateIdle);
        if (signedIn)
            self->forEachDelegateOf<FamilySearchLoginHandlerDelegate>(
                [&self](FamilySearchLoginHandlerDelegate *d) { d->familySearchLoginHandlerDidLogin(self); });
    });
}

// Raising the counter first makes a token request still under way stale before anything else is
// ended.
void FamilySearchLoginHandler::stop()
{
    ++m_exchangeGeneration;
    cancelBrowserLogin();
    FamilySearchBaseHandler::stop();
}
