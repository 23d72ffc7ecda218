/*
 * Runs the application-wide menu commands, by a handler registered for the action or else by the
 * built-in branch that mostly calls the document controller. An action passes the name list, then
 * validation, then the handler lookup, and only then the built-in chain. Performing repeats the
 * validation itself, so a caller that skipped it cannot reach a disabled command. Teardown drops
 * handlers and controller, which leaves the about box as the one command still valid.
 */
#include "ApplicationMenuCommands.h"

#include "app/ApplicationPresenter.h"
#include "app/MyDocumentController.h"
#include "core/store/PackageFormat.h"
#include "platform/ApplicationInfo.h"
#include "platform/L10n.h"
#include "welcome/PreferenceWindowController.h"
#include "welcome/WelcomeWindowController.h"

#include <QApplication>
#include <QMessageBox>

ApplicationMenuCommands::ApplicationMenuCommands(MyDocumentController *controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
{
}

ApplicationMenuCommands::~ApplicationMenuCommands()
{
    teardown();
}

void ApplicationMenuCommands::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_handlers.clear();
    m_controller = nullptr;
}

QStringList ApplicationMenuCommands::actionNames()
{
    // This list is the gate for every command: a name handled below but not listed here is
    // refused, and so is a handler registered under such a name.
    static const QStringList names = {
        QStringLiteral("newDocument"),
        QStringLiteral("openDocument"),
        QStringLiteral("importGedcomFile"),
        QStringLiteral("terminate"),
        QStringLiteral("showPreferences"),
        QStringLiteral("showWelcomeWindow"),
        QStringLiteral("showOrganizeBackupSheet"),
        QStringLiteral("openUserGuide"),
        QStringLiteral("openVideoTutorials"),
        QStringLiteral("openFAQs"),
        QStringLiteral("visitALRCom"),
        QStringLiteral("sendFeedback"),
        QStringLiteral("showAbout"),
    };
    return names;
}

bool ApplicationMenuCommands::respondsToMenuAction(const QString &action) const
{
    return actionNames().contains(action);
}

bool ApplicationMenuCommands::validateMenuAction(const QString &action) const
{
    if (!respondsToMenuAction(action))
        return false;
    // A handler needs neither controller nor web site, so it is checked first: with one set,
    // "openFAQs" is enabled even where the build names no site.
    if (m_handlers.contains(action))
        return true;
    if (!m_controller)
        return action == QLatin1String("showAbout");
    // The help pages exist only when the build names a web site.
    if (action == QLatin1String("openUserGuide") || action == QLatin1String("openVideoTutorials") ||
        action == QLatin1String("openFAQs") || action == QLatin1String("visitALRCom") ||
        action == QLatin1String("sendFeedback"))
        return !MyDocumentController::webPageURL(QStringLiteral("/")).isEmpty();
    return true;
}

void ApplicationMenuCommands::setHandler(const QString &action, std::function<void()> handler)
{
    // An empty function gives the action back to its built-in behaviour instead of storing
    // something that cannot be called.
    if (handler)
        m_handlers.insert(action, std::move(handler));
    else
        m_handlers.remove(action);
}

bool ApplicationMenuCommands::performMenuAction(const QString &action)
{
    if (!validateMenuAction(action))
        return false;
    // The lookup yields a copy, so a handler may replace or remove its own entry while it runs. An
    // action without an entry yields an empty function and falls through to the built-in branches.
    if (const auto handler = m_handlers.value(action)) {
        handler();
        return true;
    }
    if (action == QLatin1String("showAbout")) {
        QMessageBox::about(QApplication::activeWindow(), L10n::app("_MainMenu_AboutTitle"),
                           QStringLiteral("%1 %2").arg(ApplicationInfo::ApplicationName,
                                                       ApplicationInfo::version()));
        return true;
    }
    // Not null from here on: without a controller, validation passes only actions with a handler
    // and the about box, and both have returned above.
    MyDocumentController *controller = m_controller;
    if (action == QLatin1String("newDocument")) {
        controller->openUntitledDocumentAndDisplay(true);
    } else if (action == QLatin1String("openDocument")) {
        ApplicationPresenter *presenter = controller->presenter();
        const QString path =
            presenter ? presenter->runOpenPanel({PackageFormat::PackageExtension}) : QString();
        // A cancelled panel, or no presenter to show one, still counts as performed; false is kept
        // for actions that validation refuses.
        if (path.isEmpty())
            return true;
        // The callback may run after the controller is gone, so it holds a guarded pointer and
        // then drops the error.
        QPointer<MyDocumentController> guard(controller);
        controller->openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
                                                  [guard](MyDocument *, bool, const Error &error) {
                                                      if (guard && error)
                                                          guard->presentError(error);
                                                  });
    } else if (action == QLatin1String("importGedcomFile")) {
        controller->importGedcomFile();
    } else if (action == QLatin1String("terminate")) {
        controller->beginTerminate();
    } else if (action == QLatin1String("showPreferences")) {
        // Without a preference window nothing opens, yet the action is reported as performed.
        if (PreferenceWindowController *preferences = controller->preferenceWindowController())
            preferences->open();
    } else if (action == QLatin1String("showWelcomeWindow")) {
        controller->showWelcomeWindow();
    } else if (action == QLatin1String("showOrganizeBackupSheet")) {
        WelcomeWindowController &welcome = WelcomeWindowController::sharedWelcomeWindowController();
        welcome.open();
        welcome.showOrganizeBackupSheet();
    } else if (action == QLatin1String("openUserGuide")) {
        controller->openUserGuide();
    } else if (action == QLatin1String("openVideoTutorials")) {
        controller->openVideoTutorials();
    } else if (action == QLatin1String("openFAQs")) {
        controller->openFAQs();
    } else if (action == QLatin1String("visitALRCom")) {
        controller->visitALRCom();
    } else if (action == QLatin1String("sendFeedback")) {
        controller->sendFeedback();
    }
    return true;
}
