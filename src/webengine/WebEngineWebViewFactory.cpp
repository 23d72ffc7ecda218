/*
 * Makes the previews' URL scheme known to the engine once, then builds web views on request.
 */
#include "webengine/WebEngineWebViewFactory.h"

#include "corewidgets/WebSitePreviewView.h"
#include "webengine/WebEngineWebView.h"

#include <QWebEngineUrlScheme>

WebEngineWebViewFactory::WebEngineWebViewFactory()
{
    // Schemes must be known before the engine starts, that is before the first profile.
    const QByteArray name = WebSitePreviewView::SchemeName.toUtf8();
    // An unknown name gives back a default scheme with an empty name, so the comparison differs
    // and registration runs; a second factory finds the name and skips it.
    if (QWebEngineUrlScheme::schemeByName(name).name() != name) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

EmbeddedWebView *WebEngineWebViewFactory::createWebView(const EmbeddedWebView::Options &options, QWidget *parent)
{
    return new WebEngineWebView(options, parent);
}
