/*
 * Uses the menu commands, overview buttons, sidebar rows and auxiliary buttons of one main window
 * over the sample tree, and fails with a list of those whose use changes nothing. The check
 * compares two World snapshots, one taken before and one after each use. They are fed by the
 * presenter's call count, by counters that a notification observer and a window-closing timer
 * raise, and by state read from widgets, defaults, clipboard and document. The controller, menus
 * and window are built once in initTestCase and shared by the tests, so restore() has to bring the
 * window to a known start before each measurement.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/ApplicationMenus.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/SampleTree.h"
#include "corewidgets/EffectButton.h"
#include "panes/PathPaneContainerController.h"
#include "panes/UnavailableFeatureAlert.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using namespace AppTestSupport;

namespace {

// Counts every call the program makes of its presenter, answering as the scripted one does.
class CountingPresenter : public ScriptedPresenter
{
public:
    // Raised by each override below and never reset, as only the difference between two readings
    // matters.
    int calls = 0;
    int runModalAlert(const AlertRequest &r) override { return ++calls, ScriptedPresenter::runModalAlert(r); }
    void beginAlertSheet(QWidget *w, const AlertRequest &r, std::function<void(int)> c) override
    {
        // Counted when the sheet is asked for, not when c is called, so a sheet left unanswered
        // still counts.
        ++calls;
        ScriptedPresenter::beginAlertSheet(w, r, std::move(c));
    }
    void showQuestion(QWidget *w, const Question &q, std::function<void(int)> c) override
    {
        ++calls;
        ScriptedPresenter::showQuestion(w, q, std::move(c));
    }
    void beginNameSheet(QWidget *w, const NameSheetRequest &r,
                        std::function<void(int, const QString &)> c) override
    {
        ++calls;
        ScriptedPresenter::beginNameSheet(w, r, std::move(c));
    }
    int runModalNameSheet(const NameSheetRequest &r, QString *n) override
    {
        return ++calls, ScriptedPresenter::runModalNameSheet(r, n);
    }
    QString runImportPanel(const QStringList &e, const QString &f) override { return ++calls, ScriptedPresenter::runImportPanel(e, f); }
    // Does not forward like the other overrides: it answers with an empty path itself, and the
    // call still counts.
    QString runOpenPanel(const QStringList &) override { return ++calls, QString(); }
    QString runMediaFolderPanel(const QString &m, const QString &p, const QString &s) override
    {
        return ++calls, ScriptedPresenter::runMediaFolderPanel(m, p, s);
    }
    void presentError(const Error &e) override { ++calls, ScriptedPresenter::presentError(e); }
    void openWelcomeWindow() override { ++calls, ScriptedPresenter::openWelcomeWindow(); }
    std::unique_ptr<DocumentProgressWindow> makeProgressWindow(QWidget *w) override
    {
        return ++calls, ScriptedPresenter::makeProgressWindow(w);
    }
};

// What a person could notice after using a control.
struct World
{
    int presenterCalls = 0;
    int unavailableAlerts = 0;
    int modalsClosed = 0;
    QStringList windows;
    // Names of the open function panes, each followed by a slash: panes A and B give "A/B/".
    QString panePath;
    QString category;
    // A digest is enough here, since snapshots are only asked whether they are equal.
    QByteArray defaults;
    QString clipboard;
    int windowState = 0;
    bool edited = false;
    // Compares member by member, so a field added to World takes part in the check without further
    // work, while describe() has to be extended by hand.
    bool operator==(const World &) const = default;
};

// Prints only part of World. A change in defaults, clipboard, window state or edited flag alone
// gives two equal descriptions, although the snapshots differ and the control counts as noticed.
QString describe(const World &w)
{
    return QStringLiteral("calls %1, alerts %2, modals %3, windows [%4], path %5, category %6")
        .arg(w.presenterCalls)
        .arg(w.unavailableAlerts)
        .arg(w.modalsClosed)
        .arg(w.windows.join(','), w.panePath, w.category);
}

} // namespace

// Every enabled control of a main window over the sample tree does something a person sees:
// it opens something, changes something or shows a message. None is silent.
class TestDeadControls : public QObject
{
    Q_OBJECT

    CountingPresenter m_presenter;
    // The presenter, this provider and the import service are handed to the controller by address,
    // so they are declared before it and outlive it at destruction.
    CoreDocumentPackageProvider m_packages;
    TestGedcomImportService m_gedcom;
    std::unique_ptr<MyDocumentController> m_controller;
    std::unique_ptr<ApplicationMenus> m_menus;
    // The window is obtained from the document and not owned here. The pointer turns null once the
    // window is destroyed, which is why world() and restore() test it before each use.
    QPointer<MainWindow> m_window;
    int m_unavailableAlerts = 0;
    int m_modalsClosed = 0;
    QTimer m_modalCloser;

    World world() const
    {
        World w;
        w.presenterCalls = m_presenter.calls;
        w.unavailableAlerts = m_unavailableAlerts;
        w.modalsClosed = m_modalsClosed;
        // Tooltips are left out, because one that appears or fades between two snapshots would
        // pass for an effect of the control.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowType() != Qt::ToolTip)
                w.windows << QStringLiteral("%1:%2").arg(QString::fromLatin1(top->metaObject()->className()),
                                                         top->objectName());
        // topLevelWidgets() promises no order, so the entries are sorted to make two lists
        // comparable.
        w.windows.sort();
        // If the window or its containers are gone, the path stays empty, which itself differs
        // from an earlier path with panes in it.
        if (m_window && m_window->pathPaneContainerController()
            && m_window->pathPaneContainerController()->functionPaneDescriptionContainer()) {
            for (const auto &d : m_window->pathPaneContainerController()
                                     ->functionPaneDescriptionContainer()
                                     ->functionPaneDescriptions())
                w.panePath += d->functionPaneName() + QLatin1Char('/');
        }
        if (m_window && m_window->categoryAndFunctionSelectionView()
            && m_window->categoryAndFunctionSelectionView()->selectedPaneCategory())
            w.category = m_window->categoryAndFunctionSelectionView()->selectedPaneCategory()->identifier();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        for (const QString &key : defaults.allKeys())
            hash.addData((key + QLatin1Char('=') + defaults.objectForKey(key).toString()).toUtf8());
        w.defaults = hash.result();
        w.clipboard = QGuiApplication::clipboard()->text();
        w.windowState = m_window ? int(m_window->windowState()) : 0;
        // Only the first document is asked; with none open the flag stays false.
        MyDocument *document = m_controller->documents().isEmpty() ? nullptr
                                                                    : m_controller->documents().first();
        w.edited = document && document->isDocumentEdited();
        return w;
    }

    // Brings the window back to its overview (or another start) after a control moved it.
    void restore(const QString &startFunction = QStringLiteral("EditFunctionsPlaceholder"))
    {
        // topLevelWidgets() returns a list of its own, so closing windows inside the loop does not
        // disturb the iteration.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != m_window && top->isVisible() && top->isWindow())
                top->close();
        if (m_window) {
            // A command that minimized or maximized the window would otherwise carry its state
            // over into the next measurement.
            m_window->setWindowState(Qt::WindowNoState);
            m_window->show();
            m_window->activateWindow();
            QApplication::setActiveWindow(m_window);
            m_window->selectFunctionWithIdentifier(startFunction);
        }
        // The effects of closing and selecting have to be over before the caller takes its first
        // snapshot, or they would be credited to the control.
        settle();
    }

    // Runs three rounds, because handling one batch of events can post another. Each round waits 5
    // ms, so a call takes at least 15 ms.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
        }
    }

    // Uses the control and answers whether anything a person notices changed. A control that
    // goes somewhere changes nothing where it is already, so it is tried from a second start.
    bool noticeable(const std::function<void()> &use, QString *what)
    {
        // A control that leads to EditFunctionsPlaceholder gives equal snapshots in the first
        // round and different ones in the second, which starts at EditPerson. A control that shows
        // an effect in the first round returns without a second.
        for (const QString &start : {QStringLiteral("EditFunctionsPlaceholder"), QStringLiteral("EditPerson")}) {
            restore(start);
            const World before = world();
            QElapsedTimer timer;
            timer.start();
            // use() may sit in the nested event loop of a dialog or pop-up menu. m_modalCloser
            // keeps firing there, closes the window and raises m_modalsClosed, so the call returns
            // and the control counts as noticed.
            use();
            settle();
            const World after = world();
            *what = describe(before) + QStringLiteral("  ->  ") + describe(after);
            // The printed time covers settling and taking the second snapshot as well as the use
            // itself.
            if (qEnvironmentVariableIsSet("ALR_TIME_CONTROLS"))
                fprintf(stderr, "%lld ms %s\n", qint64(timer.elapsed()), qPrintable(*what));
            if (!(before == after))
                return true;
        }
        // Both starts gave equal snapshots; *what now describes the second one, as each round
        // overwrites it.
        return false;
    }

    // Flattens a menu into its leaf commands in menu order. An action that opens a submenu is
    // replaced by the submenu's own commands.
    QList<QAction *> menuActions(QMenu *menu)
    {
        QList<QAction *> result;
        // Emitting the signal by hand runs the connected slots without popping the menu up.
        menu->aboutToShow(); // menus validate their items as they open
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (action->menu())
                result << menuActions(action->menu());
            else
                result << action;
        }
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Resources linked in from a static library are not registered by themselves, so this
        // comes before the controller goes through its launch.
        Q_INIT_RESOURCE(arborlore_sample_tree);
        m_controller = std::make_unique<MyDocumentController>(&m_presenter, &m_packages, &m_gedcom);
        m_controller->setQuitHandler([] {});
        m_menus = std::make_unique<ApplicationMenus>(m_controller.get(), &m_gedcom);
        m_controller->awakeFromNib();
        m_controller->applicationWillFinishLaunching();
        m_controller->applicationDidFinishLaunching();
        // Registered under this, the key by which cleanupTestCase removes the observer again.
        NotificationCenter::defaultCenter().addObserver(
            this, UnavailableFeatureAlert::ShownNotification,
            [this](const Notification &) { ++m_unavailableAlerts; });
        // Modal dialogs and pop-up menus are closed as soon as they show, and counted.
        m_modalCloser.setInterval(20);
        // One tick closes at most one pop-up and one modal window, so stacked dialogs take several
        // ticks and raise the count several times.
        connect(&m_modalCloser, &QTimer::timeout, this, [this] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                ++m_modalsClosed;
                popup->close();
            }
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++m_modalsClosed;
                modal->close();
            }
        });
        // Started before the sample is opened, so that a modal dialog during the opening cannot
        // block the set-up.
        m_modalCloser.start();

        const QString sample = QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
        QVERIFY(QFileInfo::exists(sample));
        MyDocument *document = nullptr;
        // The callback writes into a local variable, and the check below expects it to have run
        // before this call returns.
        m_controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(sample), true,
            [&document](MyDocument *d, bool, const Error &) { document = d; });
        QVERIFY(document);
        m_window = document->mainWindow();
        QVERIFY(m_window);
        m_window->resize(1280, 860);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_menus->installMenuBarOnWindow(m_window);
        QVERIFY(m_window->menuBar());
        settle();
    }

    // Undoes the set-up in reverse: the menus hold the controller's address and go first. The last
    // call destroys objects handed to deleteLater(), for which no event loop runs here any more.
    void cleanupTestCase()
    {
        m_modalCloser.stop();
        NotificationCenter::defaultCenter().removeObserver(this);
        m_menus->teardown();
        m_controller->teardown();
        m_menus.reset();
        m_controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyEnabledMenuCommandDoesSomething()
    {
        // Ending the window or the program ends the walk; both are tested on their own.
        const QStringList ending = {"terminate", "performClose"};
        // Silent commands are collected and reported together, so one failure does not hide the
        // others.
        QStringList silent;
        int used = 0;
        const QList<QAction *> menus = m_window->menuBar()->actions();
        for (QAction *top : menus) {
            if (!top->menu())
                continue;
            for (QAction *action : menuActions(top->menu())) {
                restore();
                // restore() may have changed which commands apply, so the menu validates its items
                // again before isEnabled() is read.
                top->menu()->aboutToShow();
                const QString command = action->data().toString().isEmpty()
                                            ? action->objectName()
                                            : action->data().toString();
                if (!action->isEnabled() || ending.contains(command) || !action->isVisible())
                    continue;
                ++used;
                QString what;
                if (!noticeable([action] { action->trigger(); }, &what))
                    silent << QStringLiteral("%1 › %2 (%3): %4")
                                  .arg(top->text(), action->text(), command, what);
            }
        }
        // Keeps the test from passing on an empty walk: 10 used commands fail, 11 are enough.
        QVERIFY2(used > 10, "the menus offered almost nothing: is the window set up?");
        QVERIFY2(silent.isEmpty(), qPrintable(QLatin1Char('\n') + silent.join(QLatin1Char('\n'))));
    }

    void everyOverviewButtonAndSidebarControlDoesSomething()
    {
        QStringList silent;
        restore();
        // Names are kept instead of pointers, because each use is preceded by a restore() that
        // changes the page; the button is looked up again when it is clicked.
        QStringList overview;
        for (EffectButton *button : m_window->findChildren<EffectButton *>())
            if (button->isVisible() && button->objectName().startsWith(QLatin1String("overviewButton_")))
                overview << button->objectName();
        QVERIFY2(overview.size() > 5, "no overview buttons");
        for (const QString &name : std::as_const(overview)) {
            QString what;
            const bool did = noticeable(
                [this, name] {
                    if (EffectButton *button = m_window->findChild<EffectButton *>(name))
                        QTest::mouseClick(button, Qt::LeftButton);
                },
                &what);
            if (!did)
                silent << name + QStringLiteral(": ") + what;
        }
        using Row = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;
        restore();
        const int rows = int(m_window->findChildren<Row *>().size());
        QVERIFY(rows > 5);
        for (int i = 0; i < rows; ++i) {
            QString what;
            QString name;
            const bool did = noticeable(
                [this, i, &name] {
                    // The rows are fetched anew for each use. An index past the end or a hidden
                    // row returns before a name is set, so it is not reported.
                    const QList<Row *> all = m_window->findChildren<Row *>();
                    if (i >= all.size() || !all.at(i)->isVisible())
                        return;
                    Row *row = all.at(i);
                    name = row->paneCategoryBaseFunction()
                               ? row->paneCategoryBaseFunction()->functionIdentifier()
                               : QString::number(i);
                    // The row already selected is left out: choosing it again changes nothing.
                    if (row->isSelected()) {
                        // An empty name marks the row as not judged. The name left after
                        // noticeable() comes from the last start tried, so a row silent at the
                        // first start and selected at the second is not reported.
                        name.clear();
                        return;
                    }
                    QTest::mouseClick(row, Qt::LeftButton);
                },
                &what);
            if (!did && !name.isEmpty())
                silent << QStringLiteral("sidebar row %1: %2").arg(name, what);
        }
        restore();
        const auto buttons = m_window->categoryAndFunctionSelectionView()->auxiliaryButtons();
        QVERIFY(!buttons.isEmpty());
        for (auto *button : buttons) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            QString what;
            const QString name = QString::fromLatin1(button->metaObject()->className());
            // If the press opens a menu that runs its own event loop, the timer closes it before
            // the release is sent.
            if (!noticeable([button] { QTest::mousePress(button, Qt::LeftButton); QTest::mouseRelease(button, Qt::LeftButton); }, &what))
                silent << name + QStringLiteral(": ") + what;
        }
        QVERIFY2(silent.isEmpty(), qPrintable(QLatin1Char('\n') + silent.join(QLatin1Char('\n'))));
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included after it.
ALR_TEST_MAIN(TestDeadControls)
#include "tst_deadcontrols.moc"
