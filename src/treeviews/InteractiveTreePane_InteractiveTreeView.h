#pragma once

#include "controls/PlaceholderView.h"
#include "corewidgets/InteractiveTreeView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>


// The left column of the interactive tree pane: it makes and owns the core's tree view (with
// the pane as its delegate), keeps it sized to the column and its margins, tells it about
// read-only mode and the pane's animations, and shows an empty-state panel over it on request.
class InteractiveTreePane_InteractiveTreeView : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit InteractiveTreePane_InteractiveTreeView(FunctionPaneContainerView *containerView);
    ~InteractiveTreePane_InteractiveTreeView() override;

    InteractiveTreeView *interactiveTreeView() const { return m_interactiveTreeView; }
    PlaceholderView *placeholderView() const { return m_placeholderView; }
    // The same panel again is only laid out; another replaces it; none removes it.
    void setPlaceholderView(PlaceholderView *placeholder);
    void layoutPlaceholder();

    QString nibName() const override { return QStringLiteral("InteractiveTreePane_InteractiveTreeView"); }
    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void layoutMarginsChanged() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void didBeginOrderInPaneAnimation(int transition) override;
    void willBeginAnimatingSubViewControllers() override;
    void didEndAnimatingSubViewControllers() override;
    void teardown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTreeView();
    QMargins insets() const;

    QPointer<InteractiveTreeView> m_interactiveTreeView;
    QPointer<PlaceholderView> m_placeholderView;
    bool m_tornDown = false;
};
