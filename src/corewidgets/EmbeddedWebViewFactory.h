#pragma once

#include "EmbeddedWebView.h"

#include <QtPlugin>

// What the web view module offers: the one object its plugin instance answers. It registers the
// schemes of the program's previews as it is loaded, before any view exists.
class EmbeddedWebViewFactory
{
public:
    virtual ~EmbeddedWebViewFactory() = default;
    virtual EmbeddedWebView *createWebView(const EmbeddedWebView::Options &options, QWidget *parent) = 0;
};

#define EmbeddedWebViewFactory_iid "org.arborlore.EmbeddedWebViewFactory/1.0"
Q_DECLARE_INTERFACE(EmbeddedWebViewFactory, EmbeddedWebViewFactory_iid)
