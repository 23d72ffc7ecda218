#pragma once

#include "app/PlaceholderPaneContentView.h"
#include "app/PlaceholderPaneContentViewDelegateProtocol.h"
#include "panes/BaseFunctionPaneController.h"

#include <QPointer>

class MainWindow;
class PaneCategory;
class PlaceholderPaneContentView;

// The base of the seven category overview panes: builds the overview in code, lets the subclass
// configure it, rebuilds it once the pane has been added, and opens a function chosen on it
// (a top-level function replaces the window's path).
class BaseFunctionsPlaceholderPaneController : public BaseFunctionPaneController,
                                               public PlaceholderPaneContentViewDelegateProtocol
{
    Q_OBJECT
public:
    explicit BaseFunctionsPlaceholderPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseFunctionsPlaceholderPaneController() override;

    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    PlaceholderPaneContentView *placeholderPaneContentView() const { return m_contentView; }
    int pathPaneBackgroundMode() const override { return 11; }
    bool topBarBackgroundIsVisible() const override { return false; }
    void layoutMarginsChanged() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    virtual void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view);
    void placeholderPaneContentViewWantsToSelectPaneCategoryFunction(
        PlaceholderPaneContentView *view, PaneCategoryBaseFunction *function) override;
    void reconfigureAndRebuild();
    void teardown() override;

    // The main window the pane is shown in, or null.
    MainWindow *mainWindow() const;
    // The window's category at that index, or null.
    PaneCategory *categoryAtIndex(int index) const;

protected:
    bool manuallyCreateContentView() override;

private:
    QPointer<PlaceholderPaneContentView> m_contentView;
    bool m_tornDown = false;
};
