#pragma once

class PaneCategoryBaseFunction;
class PlaceholderPaneContentView;

// Told when the user clicks a function button of an overview.
class PlaceholderPaneContentViewDelegateProtocol
{
public:
    virtual ~PlaceholderPaneContentViewDelegateProtocol() = default;
    virtual void placeholderPaneContentViewWantsToSelectPaneCategoryFunction(
        PlaceholderPaneContentView *view, PaneCategoryBaseFunction *function) = 0;
};
