#pragma once

#include "corewidgets/EmbeddedWebViewFactory.h"

#include <QObject>

// The web view module's plugin instance: registers the previews' scheme as the module is loaded
// (before any profile exists, as the engine requires), then makes WebEngineWebViews.
class WebEngineWebViewFactory : public QObject, public EmbeddedWebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID EmbeddedWebViewFactory_iid)
    Q_INTERFACES(EmbeddedWebViewFactory)
public:
    WebEngineWebViewFactory();

    EmbeddedWebView *createWebView(const EmbeddedWebView::Options &options, QWidget *parent) override;
};
