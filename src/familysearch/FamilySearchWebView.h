#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <functional>

#include "corewidgets/EmbeddedWebView.h"

// The embedded browser of the FamilySearch views: an off-the-record page of its own (nothing is
// kept on disk), no local files, no plug-ins, only the addresses its policy allows (http and
// https with a host unless told otherwise); links that ask for a new window, and refused web
// links the user clicks, go to the external-link handler. JavaScript runs only when asked for.
// Where the browser cannot run (a build without it, or a platform without windows) an HTML
// text is shown as rich text and addresses are not loaded: an address is shown as a link, and
// the stand-in's links go to the external-link handler.
class FamilySearchWebView : public QWidget
{
    Q_OBJECT
public:
    FamilySearchWebView(bool javaScriptEnabled, std::function<bool(const QUrl &url)> navigationPolicy,
                        std::function<void(const QUrl &url)> externalLinkHandler, QWidget *parent = nullptr);
    ~FamilySearchWebView() override;
    void teardown();

    static bool isAvailable();
    bool usesWebEngine() const { return m_view != nullptr; }
    bool isAllowed(const QUrl &url) const;

    // Shows the HTML with no base address: nothing remote is fetched for it.
    void setHtml(const QString &html);
    QString shownHtmlText() const;
    // False (nothing loads) for an address the policy refuses.
    bool load(const QUrl &url);
    QUrl url() const;
    bool isLoading() const { return m_loading; }
    bool canGoBack() const;
    bool canGoForward() const;
    void back();
    void forward();
    int refusedNavigationCount() const { return m_refused; }
    // Replaces the cookies of the page's store (raw Set-Cookie forms); done runs once they are in.
    void replaceCookies(const QList<QByteArray> &names, const QList<QByteArray> &rawCookies, const QUrl &origin,
                        std::function<void()> done);

    // The engine's view (null without the browser), or the rich-text stand-in.
    QWidget *engineView() const;
    QTextBrowser *textBrowser() const { return m_textBrowser; }

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    void urlChanged(const QUrl &url);

private:
    void openExternally(const QUrl &url);

    std::function<bool(const QUrl &)> m_policy;
    std::function<void(const QUrl &)> m_external;
    QPointer<EmbeddedWebView> m_view;
    QPointer<QTextBrowser> m_textBrowser;
    QUrl m_fallbackUrl;
    bool m_loading = false;
    int m_refused = 0;
    bool m_tornDown = false;
};
