#pragma once

#include "FamilySearchBaseHandler.h"

#include <QByteArray>
#include <QUrl>

class FamilySearchBrowserReturnListener;
class FamilySearchLoginHandler;
class QTimer;

class FamilySearchLoginHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchLoginHandlerDidLogin(FamilySearchLoginHandler *handler) = 0;
    // Signing in became possible or not, or the address to create an account came or went.
    virtual void familySearchLoginHandlerDidChangeCanLoginState(FamilySearchLoginHandler *handler) = 0;
    // The browser part of a sign-in is over: the answer arrived, or the sign-in was cancelled.
    virtual void familySearchLoginHandlerDidEndBrowserSignIn(FamilySearchLoginHandler *handler) { Q_UNUSED(handler) }
};

// Signs a database in through the user's browser: OAuth 2 code flow with a proof key (S256)
// and a random state. The service sends the browser back to a listener on 127.0.0.1 at a free
// port (FamilySearchBrowserReturnListener), which answers the browser with the return page and
// stops after the one answer; other requests to it are refused and change nothing. The state is
// checked before the code and the verifier are exchanged for the access token. An answer with an
// error (the user declined, the browser failed), a cancelled sign-in or one whose browser has
// not come back within the time-out ends it silently.
class FamilySearchLoginHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    static constexpr int BrowserTimeoutMilliseconds = 15 * 60 * 1000;

    explicit FamilySearchLoginHandler(FamilySearchDocumentManager *documentManager);
    ~FamilySearchLoginHandler() override;

    bool canTryToLoginToFamilySearch() const;
    QString localizedCannotTryToLoginReason() const;

    // Starts listening for the browser's return and answers the sign-in page address (empty
    // when signing in cannot be tried or no port is free).
    QUrl loginURLForOAuth2Login();
    // The address the service sends the browser back to (while a sign-in waits for it).
    QUrl redirectURL() const { return m_redirectURL; }
    bool isWaitingForBrowser() const { return !m_state.isEmpty(); }
    // The browser's return: checks the state, then exchanges the code.
    void proceedLoginWithRedirectURL(const QUrl &url);
    // The user gave up waiting for the browser: stops listening; nothing is shown.
    void cancelBrowserLogin();
    // How long a sign-in waits for the browser (BrowserTimeoutMilliseconds unless set); from the
    // next sign-in on.
    void setBrowserTimeoutMilliseconds(int milliseconds) { m_browserTimeoutMilliseconds = milliseconds; }

    // Reads a stored token (after a restart) and signs in with it.
    void start() override;
    void stop() override;

private:
    void stopListening();
    void endBrowserSignIn();
    void exchangeCode(const QByteArray &code);
    void settingsOrModeChanged();

    FamilySearchBrowserReturnListener *m_listener = nullptr;
    QTimer *m_browserTimeout = nullptr;
    int m_browserTimeoutMilliseconds = BrowserTimeoutMilliseconds;
    QUrl m_redirectURL;
    QByteArray m_state;
    QByteArray m_verifier;
    bool m_lastCanLogin = false;
    bool m_lastCanCreateAccount = false;
    quint64 m_exchangeGeneration = 0;
};
