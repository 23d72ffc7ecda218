#pragma once

class ButtonBar;
class QWidget;

#include <QList>

// What a pane's content view may answer: the pane base forwards these calls to a content view
// that implements this interface (the column container view does).
class PaneContentView
{
public:
    virtual ~PaneContentView() = default;
    virtual void teardown() {}
    virtual void performContentViewInitialization() {}
    virtual void performContentViewPostInitialization() {}
    virtual void pathPaneContainerControllerDidFinishAddingPane() {}
    virtual void didBeginOrderInPaneAnimation(int transition) { (void)transition; }
    virtual void didEndOrderInPaneAnimation() {}
    virtual void didBeginOrderOutPaneAnimation() {}
    virtual void didEndOrderOutPaneAnimation() {}
    virtual void layoutMarginsChanged() {}
    virtual bool answersPopulateBottomButtonBar() const { return false; }
    virtual void populateBottomButtonBar(ButtonBar *) {}
    virtual QList<QWidget *> additionalViewsForNavigationButtonBarRightToStandardButtons()
    {
        return {};
    }
    virtual void contentViewWillBeRemovedFromSuperView() {}
};
