#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class EmbeddedWebView;

// An embedded browser for web addresses from the data: a private (off-the-record) profile that
// keeps nothing on disk, no access to local files, no pop-up windows, and only http and https
// addresses with a host are loaded, at the start and on every navigation. Everything else is
// refused and the view stays as it was. The page itself is the web view module's
// (EmbeddedWebView), made on the first allowed address.
class WebPageView : public QWidget
{
    Q_OBJECT
public:
    explicit WebPageView(QWidget *parent = nullptr);
    ~WebPageView() override;
    void teardown();

    // Call before the application object is made: the engine shares OpenGL contexts. Its
    // sandbox stays on; an environment that runs as root (where the sandbox cannot start) turns
    // it off itself with QTWEBENGINE_DISABLE_SANDBOX, else the view says why it shows no page.
    static void prepareBeforeApplicationStarts();
    // Whether the web view module is there.
    static bool isAvailable();
    // http or https with a host.
    static bool isAllowedURL(const QUrl &url);

    // Loads an allowed address; answers false (and loads nothing) for any other.
    bool loadURL(const QUrl &url);
    QUrl url() const;
    QString title() const;
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    // The engine's own view; null until the first address is loaded.
    QWidget *webEngineView() const;
    // Navigations refused since the view was made.
    int refusedNavigationCount() const;

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);

private:
    bool ensureView();
    EmbeddedWebView *m_view = nullptr;
    int m_refused = 0;
    bool m_tornDown = false;
};
