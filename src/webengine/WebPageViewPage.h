#pragma once

#include <QWebEnginePage>

#include <functional>

// The page of every embedded web view: only http and https addresses with a host are loaded,
// whether the program or the page asks; everything else is refused and counted. Local files,
// plug-ins, pages that open windows by script and other programs' schemes are off. A page that
// asks for a new window (a link with a target) either gets nothing or, when the owner wants
// it, is loaded in this same page.
class WebPageViewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit WebPageViewPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    static bool isAllowedURL(const QUrl &url);
    void setLoadsNewWindowsInThisPage(bool inThisPage) { m_newWindowsInThisPage = inThisPage; }
    // A further test every address must pass.
    void setNavigationPolicy(std::function<bool(const QUrl &)> policy) { m_policy = std::move(policy); }
    // A page asking for a new window hands its address here (and nothing loads).
    void setNewWindowHandler(std::function<void(const QUrl &)> handler) { m_newWindowHandler = std::move(handler); }
    int refusedNavigationCount() const { return m_refused; }

signals:
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    int m_refused = 0;
    bool m_newWindowsInThisPage = false;
    std::function<bool(const QUrl &)> m_policy;
    std::function<void(const QUrl &)> m_newWindowHandler;
};
