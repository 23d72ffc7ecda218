#pragma once

#include "panes/PaneCategoryFunction.h"

// An entry of the favourites category standing for a row of another category: it opens the
// target's pane and shows the target's title, icon and counts, with the favourite's own emphasis
// and spacing.
class PaneCategoryProxyFunction : public PaneCategoryBaseFunction
{
    Q_OBJECT
public:
    PaneCategoryProxyFunction(PaneCategory *category, const PaneCategoryFunctionPtr &target);
    ~PaneCategoryProxyFunction() override;

    PaneCategoryFunction *targetFunction() const { return m_target.get(); }
    FunctionPaneDescriptionPtr functionPaneDescription() const override;
    QString functionIdentifier() const override;
    bool emphasized() const override;
    bool hasSpacingAfter() const override;
    bool isAuxiliaryFunction() const override { return false; }
    bool enabled() const override;
    PaneCategoryFunction *functionForProperties() override { return m_target.get(); }

private:
    PaneCategoryFunctionPtr m_target;
};
