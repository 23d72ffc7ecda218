#pragma once

// What the tours of the running program share: opening a database in a launched program, waiting
// for a pane to finish loading, the sidebar's functions and the bottom bar's buttons, and a timer
// that closes whatever window a control put up (counting them).

#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "controls/ButtonBarButton.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryContainer.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace PaneTour {

using namespace AppTestSupport;

// Runs the event loop as the program does, waiting for events: a slow pane is added once its
// loading screen has been drawn, when the loop is about to wait (QTest::qWait never waits).
inline void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// How long a pane may show its loading screen: 20 s, six times as long in a sanitizer build,
// whose code runs many times slower.
inline int loadingLimitMilliseconds()
{
    return TestSupport::runsUnderAddressSanitizer() ? 120000 : 20000;
}

// Waits until the pane on show has finished loading (a slow pane shows a loading screen
// first), with an upper limit so that a pane that never finishes fails instead of hanging.
inline bool settle(MainWindow *window, int trailingMilliseconds = 400)
{
    QElapsedTimer timer;
    timer.start();
    runEventLoop(60);
    while (timer.elapsed() < loadingLimitMilliseconds()) {
        bool loading = false;
        for (auto *outer : window->findChildren<PathPaneContainerControllerOuterPaneView *>())
            loading = loading || outer->isShowingLoadingScreen();
        if (!loading)
            break;
        runEventLoop(40);
    }
    runEventLoop(trailingMilliseconds); // the pane's slide and the title's fade end

    return timer.elapsed() < loadingLimitMilliseconds();
}

// Launches the program, opens the database and shows its window at a fixed size.
inline MainWindow *openWindow(DocumentControllerFixture &run, const QString &path)
{
    run.start();
    run.controller->setQuitHandler([] {});
    run.controller->applicationWillFinishLaunching();
    run.controller->applicationDidFinishLaunching();
    MyDocument *document = path.isEmpty() ? nullptr : run.open(path).document;
    if (!document)
        return nullptr;
    MainWindow *window = document->mainWindow();
    window->resize(1280, 820);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    settle(window);
    return window;
}

inline QString sampleTreePath()
{
    return QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
}

// The sidebar's functions with panes, of one category or of all.
inline QStringList sidebarFunctions(MainWindow *window, const QString &categoryIdentifier = {})
{
    QStringList identifiers;
    for (const PaneCategoryPtr &category : window->allAvailablePaneCategories()->categories())
        if (categoryIdentifier.isEmpty() || category->identifier() == categoryIdentifier)
        for (const PaneCategoryBaseFunctionPtr &function : category->functions())
            if (function && function->enabled() && !function->functionIdentifier().isEmpty()
                && !function->functionIdentifier().endsWith(QLatin1String("Placeholder"))
                && !identifiers.contains(function->functionIdentifier()))
                identifiers << function->functionIdentifier();
    return identifiers;
}

// The enabled buttons of the bottom bar of the pane on show.
inline QList<ButtonBarButton *> bottomBarButtons(MainWindow *window)
{
    QList<ButtonBarButton *> buttons;
    PathPaneContainerControllerOuterPaneView *outer =
        window->pathPaneContainerController()->currentOuterPaneView();
    if (!outer || !outer->bottomButtonBar())
        return buttons;
    for (ButtonBarButton *button : outer->bottomButtonBar()->findChildren<ButtonBarButton *>())
        if (button->isVisible() && button->isEnabled() && !button->visibleRegion().isEmpty())
            buttons << button;
    return buttons;
}

// Closes pop-ups and modal windows as soon as they show, and counts them; an editor asking
// whether to keep its changes is left without them.
class ModalCloser
{
public:
    int closed = 0;
    ModalCloser()
    {
        m_timer.setInterval(50);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            ++closed;
            popup->close();
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ++closed;
            // An editor asking whether to keep its changes is left without them.
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                for (QAbstractButton *button : box->buttons())
                    if (button->text().contains(QLatin1String("Discard"))) {
                        button->click();
                        return;
                    }
            modal->close();
        }
    });
        m_timer.start();
    }
    ~ModalCloser() { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace PaneTour
