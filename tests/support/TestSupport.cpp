/*
 * Gives tests a private environment and tools to look at what they produce: pictures of widgets,
 * text read from PDF files, memory figures and menu clicks. The environment has to be set up
 * before the application object exists, because Qt reads the platform choice and folders from it.
 * The temporary home is the state the functions share, and it lives until the process exits.
 */
#include "TestSupport.h"

#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QStyleFactory>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include <cstdlib>

#include <sys/resource.h>

namespace TestSupport {

namespace {
// Null until isolateEnvironment runs, which is also how a second call knows to do nothing.
QTemporaryDir *s_home = nullptr;
}

void isolateEnvironment()
{
    if (s_home)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created while TMPDIR still has its old value, so the home lies in the machine's temporary
    // folder. Later temporary files go into the home's own /tmp.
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
    // The XDG rules want the runtime folder open to its owner alone, and Qt warns about looser
    // permissions.
    QFile::setPermissions(home + QStringLiteral("/.runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No scanner backends of the machine: an empty SANE configuration folder names none. (A test
    // of scanning writes its own.) The machine's backends search the network for a long time and
    // leave allocations behind in modules they unload.
    const QString sane = home + QStringLiteral("/.config/sane.d");
    QDir().mkpath(sane);
    qputenv("SANE_CONFIG_DIR", sane.toLocal8Bit());
    // Runs after main has returned, when the application object on its stack is gone and nothing
    // of it still writes below the home.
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

// The answer is empty for a null widget. A hidden widget is shown first and stays shown, so that
// its layout and pending events are done before the picture is taken.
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

// Parses the XHTML of "pdftotext -bbox". The page size is that of the first page, while the bounds
// join the boxes of all pages in one coordinate system.
PdfWords pdfWords(const QString &pdfPath)
{
    PdfWords result;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return result;
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return result;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""));
    const QRegularExpressionMatch size = page.match(html);
    if (!size.hasMatch())
        return result;
    result.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    // From here 0 means a page without words, as distinct from -1 for a failed reading.
    result.wordCount = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        result.bounds = result.wordCount == 0 ? box : result.bounds.united(box);
        ++result.wordCount;
    }
    return result;
}

QStringList pdfPageTexts(const QString &pdfPath)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // Pages end in a form feed.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Since each page ends in a form feed, "A\fB\f" splits into three pieces, and the empty last
    // one is dropped. Blank pages further up stay as empty strings, so an index still tells the
    // page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

QString fixturePath(const QString &relative)
{
    return QStringLiteral(ARBORLORE_TEST_DATA_DIR "/") + relative;
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this figure in kilobytes.
    return qint64(usage.ru_maxrss) * 1024;
}

// GCC defines a macro for the sanitizer, while Clang is asked through __has_feature. That test is
// nested because a compiler without __has_feature could not parse it in the same condition.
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

// The announcement comes last, so that listeners already find the new palette and stored setting.
void setDarkAppearance(bool dark)
{
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setPalette(dark ? AppearanceController::darkPalette() : AppearanceController::lightPalette());
    UserDefaults::standardUserDefaults().setInteger(CommonColorsHelper::AppAppearanceDefaultsKey,
                                                    dark ? AppearanceController::ForceDark
                                                         : AppearanceController::ForceLight);
    CommonColorsHelper::userInterfaceAppearanceChanged();
}

QMenu *shownMenu()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(top); menu && menu->isVisible())
            return menu;
    return nullptr;
}

bool clickShownMenuItem(const QString &title)
{
    QMenu *menu = shownMenu();
    if (!menu)
        return false;
    // The text has to match exactly, including any "&" that marks a shortcut. A disabled item of
    // that title counts as absent.
    for (QAction *action : menu->actions())
        if (action->text() == title && action->isEnabled()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    menu->close();
    return false;
}

} // namespace TestSupport
