#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;

// A page of the embedded browser. The web engine adds tens of MB to a process that merely links
// it, so it lives in a module of its own (EmbeddedWebViewFactory) that is loaded when the first
// view is made: a run that shows no web page never loads it. Views are made by create(), which
// answers null when the module is not there. Main thread only.
class EmbeddedWebView : public QWidget
{
    Q_OBJECT
public:
    enum Kind {
        // Web addresses: only http and https addresses with a host load, whether the program or
        // the page asks; everything else is refused, counted and announced. Local files,
        // plug-ins, windows opened by script and other programs' schemes are off.
        WebAddressKind,
        // A preview served from memory under a scheme of ours: only its own addresses load,
        // links out of it are not followed.
        PreviewKind,
    };
    struct Options
    {
        Kind kind = WebAddressKind;
        // Cookies and cache are kept on disk under this profile name; empty: off the record,
        // nothing is kept on disk.
        QString persistentProfileName;
        // Off: nothing is cached, every load asks again (a preview whose pages change).
        bool cachesPages = true;
        // A page that asks for a new window (a link with a target) loads in this view instead;
        // otherwise it gets nothing.
        bool loadsNewWindowsInThisView = false;
        // PreviewKind: the scheme (registered by the module as it loads) and host of the
        // preview, and its files: the contents of a path, its mime type and whether it exists.
        QString schemeName;
        QString schemeHost;
        std::function<QByteArray(const QString &path, QString *mimeType, bool *found)> contentsOfPath;
        // The items of the context menu for the selected text (no items: no menu). Unset: the
        // engine's own menu.
        std::function<QList<QAction *>(const QString &selectedText, QObject *parent)> contextMenuItems;
        // WebAddressKind: a further test every address must pass (the program's and the page's).
        std::function<bool(const QUrl &url)> navigationPolicy;
        // Off: the pages run no script.
        bool javaScriptEnabled = true;
        // A page that asks for a new window hands its address here instead (nothing loads).
        std::function<void(const QUrl &url)> newWindowHandler;
    };

    // The addresses a WebAddressKind view loads: http or https with a host.
    static bool isAllowedWebAddress(const QUrl &url);
    // Whether the module was built and is there (it is not loaded for the answer).
    static bool isModuleAvailable();
    // A new view, or null without the module. The module is loaded on the first call. Where
    // the engine cannot start its sandbox (see sandboxCannotStart), the view made instead
    // shows why no page can be shown and loads nothing; the module is not loaded for it.
    static EmbeddedWebView *create(const Options &options, QWidget *parent = nullptr);
    // Whether the engine would end the process on its first page: its sandbox does not start
    // for the administrator (root), unless the sandbox is turned off for the run
    // (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox among the engine's flags or the
    // program's arguments).
    static bool sandboxCannotStart();
    // Tests: answers as if the program ran (or did not run) as the administrator; unset: as
    // it runs.
    static void setRunsAsAdministratorForTesting(std::optional<bool> administrator);

    using QWidget::QWidget;

    // Loads the address (by POST with the form body when there is one), if the view's kind
    // allows it; a refused address is counted.
    virtual void load(const QUrl &url, const std::optional<QByteArray> &postData = std::nullopt) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    // Navigations refused since the view was made.
    virtual int refusedNavigationCount() const = 0;
    // Stops loading and lets go of the page and its profile; safe to call twice. The view shows
    // nothing afterwards.
    virtual void teardown() = 0;
    // The engine's own view widget (tests drive it); null after teardown.
    virtual QWidget *engineView() const = 0;
    // Shows the HTML text without a base address (nothing is fetched for it).
    virtual void setHtml(const QString &html) { Q_UNUSED(html) }
    // Empties the profile's cookie store and sets the cookies for the origin; done runs once
    // the store holds them all.
    virtual void replaceCookies(const QList<QByteArray> &names, const QList<QByteArray> &rawCookies, const QUrl &origin,
                                std::function<void()> done)
    {
        Q_UNUSED(names) Q_UNUSED(rawCookies) Q_UNUSED(origin)
        if (done)
            done();
    }

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);
    void navigationRefused(const QUrl &url);
};
