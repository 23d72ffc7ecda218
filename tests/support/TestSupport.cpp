#include "TestSupport.h"

#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QStyleFactory>
#include <QDir>
#include <QWidget>

#include <cstdlib>

#include <sys/resource.h>

namespace TestSupport {

namespace {
QTemporaryDir *s_home = nullptr;
}

void isolateEnvironment()
{
    if (s_home)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    s_home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/arborlore-test-XXXXXX"));
    const QString home = s_home->path();
    const struct {
        const char *name;
        const char *sub;
    } vars[] = {{"HOME", ""},
                {"XDG_CONFIG_HOME", "/.config"},
                {"XDG_DATA_HOME", "/.local/share"},
                {"XDG_CACHE_HOME", "/.cache"},
                {"XDG_STATE_HOME", "/.local/state"},
                {"XDG_RUNTIME_DIR", "/.runtime"},
                {"TMPDIR", "/tmp"}};
    for (const auto &v : vars) {
        const QString path = home + QString::fromLatin1(v.sub);
        QDir().mkpath(path);
        qputenv(v.name, path.toLocal8Bit());
    }
    QFile::setPermissions(home + QStringLiteral("/.runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::atexit([] {
        delete s_home;
        s_home = nullptr;
    });
}

QString temporaryHome()
{
    return s_home ? s_home->path() : QString();
}

QString outputDirectory()
{
    // CTest names the folder; a test started by hand writes to the same one in the build folder,
    // never into the working directory.
    QString dir = qEnvironmentVariable("ARBORLORE_TEST_OUTPUT_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(ARBORLORE_TEST_OUTPUT_DEFAULT_DIR);
    QDir().mkpath(dir);
    return dir;
}

QByteArray encodedPlainImage(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

QString grabToPng(QWidget *widget, const QString &name)
{
    if (!widget)
        return {};
    widget->ensurePolished();
    if (!widget->isVisible())
        widget->show();
    QApplication::processEvents();
    const QString path = outputDirectory() + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

QString fixturePath(const QString &relative)
{
    return QStringLiteral(ARBORLORE_TEST_DATA_DIR "/") + relative;
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

bool runsUnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

void setDarkAppearance(bool dark)
{
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setPalette(dark ? AppearanceController::darkPalette() : AppearanceController::lightPalette());
    UserDefaults::standardUserDefaults().setInteger(CommonColorsHelper::AppAppearanceDefaultsKey,
                                                    dark ? AppearanceController::ForceDark
                                                         : AppearanceController::ForceLight);
    CommonColorsHelper::userInterfaceAppearanceChanged();
}

} // namespace TestSupport
