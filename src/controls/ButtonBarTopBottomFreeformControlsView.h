#pragma once

#include "ButtonBarBaseTopBottomView.h"

#include <QPointer>

// The top or bottom view that hosts a form of freeform controls for a pane. Until the form
// widgets exist it lays out an empty form (height 0); freeformControlsViewDidRebuild() is the
// form's hook that makes the bar measure again.
class ButtonBarTopBottomFreeformControlsView : public ButtonBarBaseTopBottomView
{
    Q_OBJECT
public:
    explicit ButtonBarTopBottomFreeformControlsView(QWidget *functionPane = nullptr);
    ~ButtonBarTopBottomFreeformControlsView() override;

    QWidget *functionPaneController() const { return m_functionPane; }
    QWidget *freeformControlsView() const { return m_form; }

    int requiredHeightForAvailableWidth(int width) const override;
    void layoutSubviewsForWidth(int width) override;
    void freeformControlsViewDidRebuild();
    void teardown() override;

private:
    QPointer<QWidget> m_functionPane;
    QWidget *m_form = nullptr;
};
