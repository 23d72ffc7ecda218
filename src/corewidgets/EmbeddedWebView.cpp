#include "EmbeddedWebView.h"

#include "EmbeddedWebViewFactory.h"

#include "platform/L10n.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPluginLoader>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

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

std::optional<bool> s_administratorForTesting;

// Stands where a page would be when the engine cannot run: says why, loads nothing, and
// answers each load as failed so that whatever waits for it stops waiting.
class EmbeddedWebView_SandboxNotice : public EmbeddedWebView
{
public:
    explicit EmbeddedWebView_SandboxNotice(QWidget *parent)
        : EmbeddedWebView(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 20);
        m_label = new QLabel(L10n::core(QStringLiteral("_Common_WebPagesNotShownAsAdministrator"),
                                        QStringLiteral("CoreCommon")),
                             this);
        m_label->setObjectName(QStringLiteral("EmbeddedWebViewSandboxNotice"));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        layout->addWidget(m_label);
    }
    void load(const QUrl &, const std::optional<QByteArray> &) override
    {
        if (m_label)
            QTimer::singleShot(0, this, [this] { emit loadFinished(false); });
    }
    void reload() override {}
    void stop() override {}
    QUrl url() const override { return {}; }
    QString title() const override { return {}; }
    bool canGoBack() const override { return false; }
    bool canGoForward() const override { return false; }
    void back() override {}
    void forward() override {}
    int refusedNavigationCount() const override { return 0; }
    void teardown() override
    {
        if (m_label)
            m_label->hide();
        m_label = nullptr;
    }
    QWidget *engineView() const override { return nullptr; }

private:
    QLabel *m_label = nullptr;
};

bool runsAsAdministrator()
{
    return s_administratorForTesting ? *s_administratorForTesting : ::geteuid() == 0;
}

} // namespace

bool EmbeddedWebView::sandboxCannotStart()
{
    if (!runsAsAdministrator() || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    const QString noSandbox = QStringLiteral("--no-sandbox");
    if (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(noSandbox))
        return false;
    return !QCoreApplication::arguments().contains(noSandbox);
}

void EmbeddedWebView::setRunsAsAdministratorForTesting(std::optional<bool> administrator)
{
    s_administratorForTesting = administrator;
}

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
    // Decided before the engine is touched: it would end the whole program on its first page.
    if (isModuleAvailable() && sandboxCannotStart())
        return new EmbeddedWebView_SandboxNotice(parent);
    EmbeddedWebViewFactory *webViews = factory();
    return webViews ? webViews->createWebView(options, parent) : nullptr;
}
