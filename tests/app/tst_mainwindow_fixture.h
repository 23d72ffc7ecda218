/*
 * Builds the tree, the appearance and the shown window that the window tests work on. A test sets
 * defaults and appearance first and then creates a ShownWindow, which fills its context, builds
 * the window on it and waits until it is on screen. The rest of ShownWindow reads the state of
 * that window or lets its event loop run. The tree is small and fixed because tests rely on its
 * numbers.
 */
#pragma once

#include "app/MainWindow.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "panes/PaneCategoryContainer.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "support/SampleTreeFixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest/QtTest>

#include <memory>

// A small tree and a shown main window for it, shared by the window tests.
namespace MainWindowFixture {

inline void clearDefaults()
{
    UserDefaults &d = UserDefaults::standardUserDefaults();
    for (const QString &key : d.allKeys())
        d.removeObjectForKey(key);
}

// A few persons in two families, places, a source and an overdue to-do.
inline void fillSmallTree(ManagedObjectContext &context)
{
    Person *father = context.createNewPerson();
    Person *mother = context.createNewPerson();
    Person *child = context.createNewPerson();
    father->setValue("firstName", QStringLiteral("John"));
    mother->setValue("firstName", QStringLiteral("Mary"));
    child->setValue("firstName", QStringLiteral("Anna"));
    // The only family made here. The child is not put into it and stays without parents.
    context.createNewFamilyWithMan(father, mother);
    // The fourth person has no name. The count checked in the main window tests includes it.
    context.createNewPerson();
    context.createNewPlace();
    context.createNewPlace();
    context.createNewSourceAndAssignDefaultTemplate(false);
    BaseObject *toDo = context.createNewToDo();
    // Relative to today, so the to-do is overdue on whatever day the tests run. The second one
    // gets no date.
    toDo->setValue("dueDate", QDate::currentDate().addDays(-3));
    context.createNewToDo();
    context.processPendingChanges();
}

// Runs the event loop as the program does (waiting for events), so that work scheduled for
// when the loop is about to wait (a pane opened behind its loading screen) is done.
inline void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A synthetic tree of that many persons, else the sample tree when asked, else nothing.
inline void fillTree(ManagedObjectContext &context, int syntheticPersons, bool sample)
{
    // A number above zero wins, and the request for the sample tree is then ignored.
    if (syntheticPersons > 0) {
        // Keeps the generated objects out of the undo history. Registration is not switched on
        // again here, so it stays off for this context.
        context.setUndoRegistrationEnabled(false);
        SyntheticTreeOptions options;
        options.personCount = syntheticPersons;
        SyntheticTreeGenerator::generate(&context, options);
    } else if (sample) {
        SampleTreeFixture::importSampleTree(&context);
    }
    context.processPendingChanges();
}

// Light (false) or dark (true) appearance for the whole application.
inline void setDarkAppearance(bool dark)
{
    // The style comes first, because the light palette is taken from the style that is set at that
    // moment.
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    if (dark) {
        palette.setColor(QPalette::Window, QColor(40, 40, 42));
        palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
        palette.setColor(QPalette::Base, QColor(30, 30, 32));
        palette.setColor(QPalette::Text, QColor(235, 235, 235));
        palette.setColor(QPalette::Button, QColor(50, 50, 52));
        palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    } else {
        palette = qApp->style()->standardPalette();
        palette.setColor(QPalette::Window, QColor(246, 246, 246));
    }
    qApp->setPalette(palette);
    UserDefaults::standardUserDefaults().setInteger(CommonColorsHelper::AppAppearanceDefaultsKey, dark ? 2 : 1);
    // Called after the setting is stored, so that whoever reads it in response finds the new
    // value.
    CommonColorsHelper::userInterfaceAppearanceChanged();
}

// The window works on the context by plain pointer, so the context has to outlive it. The order of
// the two members and the destructor both see to that.
struct ShownWindow
{
    std::unique_ptr<ManagedObjectContext> context = std::make_unique<ManagedObjectContext>();
    std::unique_ptr<MainWindow> window;

    explicit ShownWindow(bool withTree = true, const QSize &size = QSize(1180, 760))
    {
        // Filled before the window exists, so its first counts already include the tree.
        if (withTree)
            fillSmallTree(*context);
        window = std::make_unique<MainWindow>(context.get(), nullptr, QStringLiteral("Sample Tree"));
        window->resize(size);
        window->initializeContent();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }
    ~ShownWindow()
    {
        // teardown ends the window's work while the context is still there. Only then do the
        // window and its context go, in that order.
        if (window)
            window->teardown();
        window.reset();
        context.reset();
    }
    // Alternates between handling events and waiting, five times, so that work queued by earlier
    // work gets its turn too. The default of 50 makes five waits of 10 ms, and 400 makes five of
    // 80.
    static void settle(int ms = 50)
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(ms / 5);
        }
    }
    MainWindowCategoryAndFunctionSelectionView *sidebar() const
    {
        return window->categoryAndFunctionSelectionView();
    }
    PaneCategoryPtr category(int index) const
    {
        // The index follows the order of the window's table, and it must be within range. The
        // tests use 0, 3 and 6.
        return window->allAvailablePaneCategories()->categories().at(index);
    }
    FunctionPaneDescriptionsContainer *path() const
    {
        // The window's controller owns the container, so the pointer is fetched anew on each call
        // and not kept.
        return window->pathPaneContainerController()->functionPaneDescriptionContainer().get();
    }
    QString lastPaneName() const
    {
        // Gives an empty name when there is no path or nothing on it, so a comparison fails with a
        // message instead of a crash.
        const auto last = path() ? path()->lastFunctionPaneDescription() : nullptr;
        return last ? last->functionPaneName() : QString();
    }
};

} // namespace MainWindowFixture
