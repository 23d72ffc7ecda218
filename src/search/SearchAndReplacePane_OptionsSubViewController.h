/*
 * Declares the controller that creates the options view, exposes it to callers and keeps its size
 * in step with its content widget.
 */
#pragma once

#include "SearchAndReplacePaneOptionsView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

class SearchAndReplaceController;

// The upper column of the search and replace pane: the options view, without a header tab.
class SearchAndReplacePane_OptionsSubViewController
    : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit SearchAndReplacePane_OptionsSubViewController(
        FunctionPaneContainerView *containerView);
    ~SearchAndReplacePane_OptionsSubViewController() override;

    SearchAndReplacePaneOptionsView *searchAndReplacePaneOptionsView() const
    {
        // Null until manuallyCreateContentView has run, and again once the view is deleted.
        return m_optionsView;
    }
    SearchAndReplaceController *searchAndReplaceController() const;

    bool manuallyCreateContentView() override;
    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 0; }
    void teardown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Does not own the view; the content widget does, as its parent.
    QPointer<SearchAndReplacePaneOptionsView> m_optionsView;
};
