#pragma once

#include <QWebEnginePage>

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
    int refusedNavigationCount() const { return m_refused; }

signals:
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    int m_refused = 0;
    bool m_newWindowsInThisPage = false;
};
