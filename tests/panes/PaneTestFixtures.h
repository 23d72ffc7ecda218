#pragma once

#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/PathPaneDocument.h"

#include <QPointer>
#include <QStringList>
#include <QUndoStack>
#include <QWidget>

// A document for the pane tests.
class FakeDocument : public PathPaneDocument
{
    Q_OBJECT
public:
    QString displayName() const override { return m_name; }
    QString filePath() const override { return m_path; }
    bool isDocumentEdited() const override { return m_edited; }
    bool isInReadOnlyMode() const override { return m_readOnly; }
    QWidget *windowForSheet() const override { return m_window; }
    QUndoStack *undoStack() const override { return const_cast<QUndoStack *>(&m_undo); }

    void setEdited(bool edited)
    {
        m_edited = edited;
        Q_EMIT documentEditedChanged();
    }
    void setReadOnly(bool readOnly)
    {
        m_readOnly = readOnly;
        Q_EMIT readOnlyStateChanged();
    }
    QString m_name = QStringLiteral("Document");
    QString m_path = QStringLiteral("/tmp/Document.alrpkg");
    bool m_edited = false;
    bool m_readOnly = false;
    QPointer<QWidget> m_window;
    QUndoStack m_undo;
};

// What the test panes did, by class name.
struct PaneLog
{
    static PaneLog &instance();
    void reset();
    int created = 0;
    int destroyed = 0;
    QStringList loaded;      // "<class>:<description title>" at loadNib
    QList<int> orderInCodes; // the transition codes panes were shown with
    int keysConsumed = 0;
    int drags = 0;
    int lastDelta = 0;
};

// A plain pane; its title is the description's "title" attribute (or its class name).
class TestPane : public BaseFunctionPaneController
{
    Q_OBJECT
public:
    explicit TestPane(const FunctionPaneDescriptionPtr &description);
    ~TestPane() override;
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    void didBeginOrderInPaneAnimation(int transition) override;
    bool canUpdateWithFunctionPaneDescription(
        const FunctionPaneDescriptionPtr &description) const override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    QString sectionIdentifierForHelp() const override { return QString(); }
    // Takes F5 before the window handles it.
    bool unhandledEventReceivedInWindows(QEvent *event) override;

protected:
    bool manuallyCreateContentView() override;
    void nibDidLoad() override;
};

// Top-level functions of the test categories.
class ListTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
};

class ChartTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
};

class ReportTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
};

// A pushed pane that can update in place when its description says "updatable".
class EditTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
};

class NotDeferrableTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
    static bool canBeDeferedFromMainWindow() { return false; }
};

class InvalidTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &)
    {
        return false;
    }
};

class SlowTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
    static bool displayLoadingScreenPriorToOpen() { return true; }
};

// A pane that keeps the path's completion handler until the test calls it.
class DelayingTestPane : public TestPane
{
    Q_OBJECT
public:
    using TestPane::TestPane;
    void breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
        FunctionPaneDescriptionsContainer *, std::function<void()> completionHandler) override
    {
        pendingHandler = std::move(completionHandler);
    }
    std::function<void()> pendingHandler;
};

// A pane of two columns (a person list and a details column) with a splitter between them
// whose stored offset moves it, and a button in the bottom bar.
class ColumnTestPane : public BaseFunctionPaneController
{
    Q_OBJECT
public:
    static constexpr int DefaultListWidth = 260;
    explicit ColumnTestPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &)
    {
        return QStringLiteral("Persons");
    }
    static QImage displayIconWithDescription(const FunctionPaneDescription &);
    static QVariant paneClassDefaultValueForKey(const QString &key);
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *>
    subViewControllerSplittersForBounds(const QRect &) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                           int &maximumRay, const QRect &bounds,
                           FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void layoutMarginsChanged() override;
    int pathPaneBackgroundMode() const override { return 600; }
    QString sectionIdentifierForHelp() const override { return QString(); }
    int listWidth() const;

protected:
    bool manuallyCreateContentView() override;
};

class PersonListTestColumn : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    QString subViewDisplayName() const override { return QStringLiteral("Persons"); }
    bool manuallyCreateContentView() override;
};

class PersonDetailsTestColumn : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    QString subViewDisplayName() const override { return QStringLiteral("Details"); }
    bool manuallyCreateContentView() override;
};

// A window with a path-pane container over a fake document, categories "Edit" (ListTestPane,
// ColumnTestPane), "Charts" (ChartTestPane) and "Reports" (ReportTestPane).
class TestPaneWindow : public PathPaneContainerWindow
{
    Q_OBJECT
public:
    explicit TestPaneWindow(FakeDocument *document);
    PathPaneCategoryPtr categoryForPane(const QString &paneName) const;
    PathPaneCategoryPtr knownSelectedPaneCategoryForNewPathPaneContainerController(
        PathPaneContainerController *) override
    {
        return selectedCategory;
    }
    void pathPaneContainerControllerDidRebuildPanes(PathPaneContainerController *) override
    {
        ++rebuilds;
    }
    void present(const QString &paneName, const QString &title = QString());

    QList<PathPaneCategoryPtr> categories;
    PathPaneCategoryPtr selectedCategory;
    int rebuilds = 0;
};

FunctionPaneDescriptionPtr makeDescription(const QString &paneName,
                                           const QString &title = QString());
void setAnimations(bool on);
// Runs a real event loop for a while (so before-waiting observers run).
void spinEventLoop(int ms = 30);
