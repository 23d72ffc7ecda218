#include "webengine/WebPageViewPage.h"

#include "corewidgets/EmbeddedWebView.h"

#include <QWebEngineSettings>

WebPageViewPage::WebPageViewPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    QWebEngineSettings *pageSettings = settings();
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    pageSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    pageSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // Addresses of other programs (mail, calls) are never handed on to them.
    pageSettings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

bool WebPageViewPage::isAllowedURL(const QUrl &url)
{
    return EmbeddedWebView::isAllowedWebAddress(url);
}

namespace {

// Stands in for a window a page asked for: hands the window's first address on and goes.
class NewWindowCatcherPage : public QWebEnginePage
{
public:
    NewWindowCatcherPage(QWebEngineProfile *profile, std::function<void(const QUrl &)> handler, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_handler && WebPageViewPage::isAllowedURL(url))
            m_handler(url);
        m_handler = nullptr;
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl &)> m_handler;
};

} // namespace

bool WebPageViewPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    if (isAllowedURL(url) && (!m_policy || m_policy(url)))
        return true;
    ++m_refused;
    emit navigationRefused(url);
    return false;
}

QWebEnginePage *WebPageViewPage::createWindow(WebWindowType)
{
    if (m_newWindowHandler)
        return new NewWindowCatcherPage(profile(), m_newWindowHandler, this);
    // The navigation that asked for the window then runs here, through the check above.
    return m_newWindowsInThisPage ? this : nullptr;
}
