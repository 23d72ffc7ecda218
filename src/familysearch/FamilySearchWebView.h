#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <functional>


class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The embedded browser of the FamilySearch views: an off-the-record profile of its own (nothing
// is kept on disk), no local files, no plug-ins, only the addresses its policy allows (http and
// https with a host unless told otherwise); links that ask for a new window are handed to the
// new-window handler instead. JavaScript runs only when asked for. Where the web engine cannot
// run (a build without it, or a platform without windows) an HTML text is shown as rich text
// and addresses are not loaded.
class FamilySearchWebView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchWebView(bool javaScriptEnabled, QWidget *parent = nullptr);
    ~FamilySearchWebView() override;
    void teardown();

    static bool isAvailable();
    bool usesWebEngine() const { return m_view != nullptr; }

    // Which navigations load (the page's own and the program's); the default: http(s) with a host.
    void setNavigationPolicy(std::function<bool(const QUrl &url)> policy) { m_policy = std::move(policy); }
    // Navigations the policy refused (http and https only) and links for a new window go here.
    void setExternalLinkHandler(std::function<void(const QUrl &url)> handler) { m_external = std::move(handler); }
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

    // Null without the web engine.
    QWebEngineProfile *profile() const { return m_profile; }
    QWebEngineView *webEngineView() const { return m_view; }
    QTextBrowser *textBrowser() const { return m_textBrowser; }

    // Called by the page.
    bool acceptNavigation(const QUrl &url, bool userInitiated);
    void openExternally(const QUrl &url);

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
    void urlChanged(const QUrl &url);

private:
    std::function<bool(const QUrl &)> m_policy;
    std::function<void(const QUrl &)> m_external;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    QPointer<QTextBrowser> m_textBrowser;
    QUrl m_fallbackUrl;
    bool m_loading = false;
    int m_refused = 0;
    bool m_tornDown = false;
};
