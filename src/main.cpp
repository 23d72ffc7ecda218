#include "app/ApplicationInfo.h"
#include "app/ApplicationMenus.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/CoreGedcomImportService.h"
#include "app/MyDocumentController.h"
#include "app/WidgetApplicationPresenter.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/ImageCatalog.h"
#include "platform/SpeechRecognizer.h"
#ifdef ARBORLORE_HAS_SPEECH_RECOGNIZER
#include "platform/speech/SphinxSpeechRecognizer.h"
#endif
#include "platform/widgets/PlatformWidgets.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <QUrl>

#include <cstdlib>
#include <ctime>

int main(int argc, char *argv[])
{
    std::srand(unsigned(std::time(nullptr)));
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationInfo::ApplicationName);
    QApplication::setOrganizationName(ApplicationInfo::OrganizationName);
    QApplication::setApplicationVersion(ApplicationInfo::version());
    QApplication::setQuitOnLastWindowClosed(false);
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
    QList<QUrl> files;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith(u'-'))
            files << QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath());
    }
    for (const QUrl &url : files) {
        controller.openDocumentWithContentsOfURL(url, true,
                                                 [&controller](MyDocument *, bool, const Error &e) {
                                                     if (!e.isNull())
                                                         controller.presentError(e);
                                                 });
    }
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
    controller.teardown();
    return status;
}
