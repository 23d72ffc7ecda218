#include "EmbeddedWebView.h"

#include "EmbeddedWebViewFactory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

#ifdef ARBORLORE_HAS_WEBENGINE
// The engine draws with OpenGL contexts shared with the program's windows, which the
// application object sets up only when asked before it is made; the module is loaded long after.
// Set while this library loads, before any application object exists.
const bool sharesOpenGLContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
#endif

// Where the module is looked for: beside the program's libraries (bin/../lib), then in the
// folder it was built into.
QString modulePath()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    static const QString path = [] {
        const QString name = QStringLiteral(ARBORLORE_WEBVIEWS_MODULE_NAME);
        const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"),
                                     QStringLiteral(ARBORLORE_WEBVIEWS_MODULE_BUILD_DIR)};
        for (const QString &folder : folders) {
            const QFileInfo file(QDir(folder).filePath(name));
            if (file.isFile())
                return file.canonicalFilePath();
        }
        return QString();
    }();
    return path;
#else
    return {};
#endif
}

EmbeddedWebViewFactory *factory()
{
    static EmbeddedWebViewFactory *loaded = [] () -> EmbeddedWebViewFactory * {
        const QString path = modulePath();
        if (path.isEmpty())
            return nullptr;
        // Kept loaded for the rest of the run: the engine cannot be started twice.
        auto *loader = new QPluginLoader(path, QCoreApplication::instance());
        auto *answer = qobject_cast<EmbeddedWebViewFactory *>(loader->instance());
        if (!answer)
            qWarning().noquote() << "The web view module could not be loaded:" << loader->errorString();
        return answer;
    }();
    return loaded;
}

} // namespace

bool EmbeddedWebView::isAllowedWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool EmbeddedWebView::isModuleAvailable()
{
    return !modulePath().isEmpty();
}

EmbeddedWebView *EmbeddedWebView::create(const Options &options, QWidget *parent)
{
    EmbeddedWebViewFactory *webViews = factory();
    return webViews ? webViews->createWebView(options, parent) : nullptr;
}
