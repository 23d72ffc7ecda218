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

bool WebPageViewPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    if (isAllowedURL(url))
        return true;
    ++m_refused;
    emit navigationRefused(url);
    return false;
}

QWebEnginePage *WebPageViewPage::createWindow(WebWindowType)
{
    // The navigation that asked for the window then runs here, through the check above.
    return m_newWindowsInThisPage ? this : nullptr;
}
