#include "app/ApplicationInstanceChannel.h"
#include "app/ApplicationMenus.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/CoreGedcomImportService.h"
#include "app/MyDocumentController.h"
#include "app/WidgetApplicationPresenter.h"
#include "controls/WebPageView.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/ApplicationInfo.h"
#include "platform/FontConfigLoader.h"
#include "platform/ImageCatalog.h"
#include "platform/QuitSignalNotifier.h"
#include "platform/SpeechRecognizer.h"
#ifdef ARBORLORE_HAS_SPEECH_RECOGNIZER
#include "platform/speech/SphinxSpeechRecognizer.h"
#endif
#include "platform/widgets/PlatformWidgets.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ctime>

int main(int argc, char *argv[])
{
    std::srand(unsigned(std::time(nullptr)));
    // The font configuration is read while the application starts up.
    FontConfigLoader::start();
    WebPageView::prepareBeforeApplicationStarts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationInfo::ApplicationName);
    QApplication::setOrganizationName(ApplicationInfo::OrganizationName);
    QApplication::setApplicationVersion(ApplicationInfo::version());
    QApplication::setQuitOnLastWindowClosed(false);

    // Files named on the command line, as a file manager hands them over.
    QStringList paths;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith(u'-'))
            paths << QFileInfo(argument).absoluteFilePath();
    }
    // One process per user and databases folder: a later start hands its files to the running
    // one and ends before it touches the databases, the temporary folder or the crash record.
    ApplicationInstanceChannel instanceChannel(ApplicationInstanceChannel::serverNameForDataFolder(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    switch (instanceChannel.handOverToRunningInstance(paths)) {
    case ApplicationInstanceChannel::HandedOver:
        return 0;
    case ApplicationInstanceChannel::NoAnswer:
        std::fprintf(stderr, "arborlore: the running program does not answer; not started again\n");
        return 1;
    case ApplicationInstanceChannel::NoRunningInstance:
        break;
    }
    instanceChannel.listen();

    FontConfigLoader::wait();
    PlatformWidgets::initialize(&app);
    QApplication::setWindowIcon(ImageCatalog::applicationIcon());
#ifdef ARBORLORE_HAS_SPEECH_RECOGNIZER
    SpeechRecognizer::setSharedRecognizer(std::make_shared<SphinxSpeechRecognizer>());
#endif
    // Gone before the application object, which its recording needs.
    struct SpeechRecognizerReset
    {
        ~SpeechRecognizerReset() { SpeechRecognizer::setSharedRecognizer(nullptr); }
    } speechRecognizerReset;

    // Renaming or deleting a database that is open is refused.
    DatabasesManager::sharedDatabasesManager().setIsDatabaseOpenHandler([](const QString &path) {
        return CoreDataPackageController::getPackageControllerForURL(QUrl::fromLocalFile(path)) !=
               nullptr;
    });
    WidgetApplicationPresenter presenter;
    CoreDocumentPackageProvider packages;
    CoreGedcomImportService gedcomImport;
    MyDocumentController controller(&presenter, &packages, &gedcomImport);
    ApplicationMenus menus(&controller, &gedcomImport);
    controller.awakeFromNib();

    controller.applicationWillFinishLaunching();
    // Files named on the command line open like files handed over by the desktop: after the
    // start-up services, before launching has finished (opening one closes the welcome window).
    for (const QString &path : std::as_const(paths)) {
        controller.openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
                                                 [&controller](MyDocument *, bool, const Error &e) {
                                                     if (!e.isNull())
                                                         controller.presentError(e);
                                                 });
    }
    // Files of a later start open here, and the program comes to the front.
    instanceChannel.setFilesHandler(
        [&controller](const QStringList &handed, std::function<void()> done) {
            if (handed.isEmpty()) {
                controller.bringToFront();
                done();
                return;
            }
            auto remaining = std::make_shared<qsizetype>(handed.size());
            for (const QString &path : handed) {
                controller.openDocumentWithContentsOfURL(
                    QUrl::fromLocalFile(path), true,
                    [&controller, remaining, done](MyDocument *, bool, const Error &e) {
                        if (!e.isNull())
                            controller.presentError(e);
                        if (--*remaining == 0) {
                            controller.bringToFront();
                            done();
                        }
                    });
            }
        });
    // The session ending or Ctrl+C in a terminal quits as the menu does, which ends the run
    // cleanly instead of leaving it to count as a crash.
    QuitSignalNotifier quitSignals;
    QObject::connect(&quitSignals, &QuitSignalNotifier::quitRequested, &controller,
                     [&controller](int) { controller.beginTerminate(); });
    QTimer::singleShot(0, &controller,
                       [&controller] { controller.applicationDidFinishLaunching(); });
    // Without a dock to reopen from, the program ends when its last window is closed and no
    // other window (the welcome window after the last document) takes its place.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &controller, [&controller] {
        QTimer::singleShot(300, &controller, [&controller] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible())
                    return;
            }
            if (controller.documents().isEmpty())
                controller.beginTerminate();
        });
    });
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &controller,
                     [&controller](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             controller.applicationDidBecomeActive();
                     });
    QObject::connect(&app, &QApplication::aboutToQuit, &controller,
                     [&controller] { controller.applicationWillTerminate(); });
    const int status = app.exec();
    instanceChannel.teardown();
    quitSignals.teardown();
    controller.teardown();
    return status;
}
