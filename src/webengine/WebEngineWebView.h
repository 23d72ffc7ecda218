#pragma once

#include "corewidgets/EmbeddedWebView.h"

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineUrlSchemeHandler;
class QWebEngineView;

// An embedded web view over Qt WebEngine: a profile of its own (off the record unless named),
// a page that loads only what the view's kind allows, and the engine's view.
class WebEngineWebView : public EmbeddedWebView
{
    Q_OBJECT
public:
    WebEngineWebView(const Options &options, QWidget *parent);
    ~WebEngineWebView() override;

    void load(const QUrl &url, const std::optional<QByteArray> &postData = std::nullopt) override;
    void reload() override;
    void stop() override;
    QUrl url() const override;
    QString title() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void back() override;
    void forward() override;
    int refusedNavigationCount() const override { return m_refused; }
    void teardown() override;
    QWidget *engineView() const override;
    void setHtml(const QString &html) override;
    void replaceCookies(const QList<QByteArray> &names, const QList<QByteArray> &rawCookies, const QUrl &origin,
                        std::function<void()> done) override;

private:
    bool allows(const QUrl &url) const;

    Options m_options;
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineUrlSchemeHandler *m_handler = nullptr;
    QWebEnginePage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    int m_refused = 0;
    bool m_tornDown = false;
};
