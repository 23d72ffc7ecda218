/*
 * Opens a real main window over a sample, large, small or borrowed tree and clicks one row of the
 * sidebar, so that a test starts with its edit pane on the screen. The window always goes through
 * the same steps: filling, showing, waiting for exposure, clicking and letting events settle. The
 * accessors then look up the current pane afresh on each call, so they stay right after the test
 * has moved to another pane. All helpers sit in an unnamed namespace, which gives each including
 * source file its own copy.
 */
#pragma once

// A main window over a tree with one function of the Edit category opened from the sidebar, for
// the tests of the edit panes.

#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "core/edit/BaseEditController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneClass.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "editor/panes/BaseEditFunctionPaneController.h"
#include "panes/PathPaneContainerController.h"
#include "support/SampleTreeFixture.h"

#include <QMenu>
#include <QtTest/QtTest>

#include <memory>

namespace {
using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;

// Waiting between the rounds gives timers and events posted by other events a chance to run. The
// default takes at least 8 x 15 = 120 ms.
void settle(int rounds = 8)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(15);
    }
}

// A shown main window over a tree with one sidebar function of the Edit category opened.
struct OpenedPane
{
    enum Tree { Sample, Large, Small };
    OpenedPane(Tree tree, const QString &function, bool readOnly = false)
    {
        context = std::make_unique<ManagedObjectContext>();
        if (tree == Sample) {
            SampleTreeFixture::importSampleTree(context.get());
        } else if (tree == Large) {
            // Undo is off while the 10000 persons are made, so they are not recorded. It is on
            // again before the window opens, so a test's own edits can be undone.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context.get(), options);
            context->setUndoRegistrationEnabled(true);
        } else {
            father = context->createNewPerson();
            father->setFirstName(QStringLiteral("Conrad"));
            father->setGender(Person::Male);
            child = context->createNewPerson();
            child->setFirstName(QStringLiteral("Ida"));
            child->setGender(Person::Female);
            // The family has a father and a child but no mother.
            family = context->createNewFamilyWithMan(father, nullptr);
            family->addChildToFamily(child);
        }
        context->processPendingChanges();
        // Read-only comes last, since the tree has to be filled first.
        if (readOnly)
            context->setReadOnly(true);
        showWindow(context.get(), function);
    }
    // Over a tree owned elsewhere (a database package, for pictures in its media folder).
    OpenedPane(ManagedObjectContext *objects, const QString &function)
    {
        // The context member stays null here, so the caller must keep its tree alive until this
        // object is destroyed.
        showWindow(objects, function);
    }
    void showWindow(ManagedObjectContext *objects, const QString &function)
    {
        window = std::make_unique<MainWindow>(objects, nullptr, QStringLiteral("Tree"));
        window->resize(1300, 820);
        window->initializeContent();
        window->show();
        // A failed QVERIFY leaves only this method. The function is then not opened, while the
        // calling test runs on.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        openFunction(function);
    }
    ~OpenedPane()
    {
        // The window is closed and destroyed before the context, whose objects it shows. With a
        // borrowed tree the last reset does nothing.
        if (window)
            window->teardown();
        window.reset();
        context.reset();
    }
    void openFunction(const QString &function)
    {
        auto *sidebar = window->categoryAndFunctionSelectionView();
        FunctionRow *row = nullptr;
        // Only the rows of the current category are searched, so a function of another category is
        // not found and the check below fails.
        for (FunctionRow *candidate : sidebar->functionsContainerView()->currentCategoryView()->functionViews())
            if (candidate->paneCategoryBaseFunction()->functionIdentifier() == function)
                row = candidate;
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        settle(20);
    }
    BaseEditFunctionPaneController *pane() const
    {
        // The result is null when there is no current pane or when it is not an edit pane.
        return qobject_cast<BaseEditFunctionPaneController *>(
            window->pathPaneContainerController()->currentPaneController());
    }
    BaseObject *shown() const
    {
        // Null comes back if the pane, its controller or the content provider is missing.
        BaseEditController *controller = pane() ? pane()->editController() : nullptr;
        return controller && controller->currentContentProvider() ? controller->currentContentProvider()->rootObject()
                                                                  : nullptr;
    }
    FunctionPaneDescriptionsContainer *path() const
    {
        // The pointer is borrowed and must not be deleted by the test.
        return window->pathPaneContainerController()->functionPaneDescriptionContainer().get();
    }
    QString title() const
    {
        // An edit pane must be open, as the result of pane() is used directly.
        return pane()->paneClass()->displayNameWithDescription(*pane()->functionPaneDescription());
    }

    std::unique_ptr<ManagedObjectContext> context;
    std::unique_ptr<MainWindow> window;
    // These three are set only for the Small tree and stay null otherwise.
    Person *father = nullptr;
    Person *child = nullptr;
    Family *family = nullptr;
};

// The menu's items, each "+" (enabled) or "-" (disabled) and its text; separators left out.
QStringList menuItems(QMenu *menu)
{
    // Invisible actions are listed as well, and a submenu appears only by its title.
    QStringList items;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            items << QStringLiteral("%1%2").arg(action->isEnabled() ? "+" : "-", action->text());
    return items;
}

} // namespace
