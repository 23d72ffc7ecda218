#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QWebEngineView;

// An embedded browser for web addresses from the data: a private (off-the-record) profile that
// keeps nothing on disk, no access to local files, no pop-up windows, and only http and https
// addresses with a host are loaded, at the start and on every navigation. Everything else is
// refused and the view stays as it was.
class WebPageView : public QWidget
{
    Q_OBJECT
public:
    explicit WebPageView(QWidget *parent = nullptr);
    ~WebPageView() override;
    void teardown();

    // Call before the application object is made: the engine shares OpenGL contexts. Its
    // sandbox stays on; an environment that runs as root (where the sandbox cannot start) turns
    // it off itself with QTWEBENGINE_DISABLE_SANDBOX.
    static void prepareBeforeApplicationStarts();
    // Whether the engine is built in.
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
    // Null until the first address is loaded.
    QWebEngineView *webEngineView() const { return m_view; }
    // Navigations refused since the view was made.
    int refusedNavigationCount() const { return m_refused; }

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);

private:
    bool ensureView();
    QWebEngineView *m_view = nullptr;
    QObject *m_page = nullptr;
    QObject *m_profile = nullptr;
    int m_refused = 0;
    bool m_tornDown = false;
};
