/*
 * Answers from m_target at the moment of each call and caches nothing here, so a favourite follows
 * its target; without one it is disabled, with no pane and an empty identifier.
 */
#include "panes/PaneCategoryProxyFunction.h"

PaneCategoryProxyFunction::PaneCategoryProxyFunction(PaneCategory *category,
                                                     const PaneCategoryFunctionPtr &target)
    : PaneCategoryBaseFunction(category)
    , m_target(target)
{
    // Signal to signal: a changed count of the target is announced as this entry's own change.
    if (m_target)
        connect(m_target.get(), &PaneCategoryBaseFunction::combinedCountAndSpecialCountTextStringChanged,
                this, &PaneCategoryBaseFunction::combinedCountAndSpecialCountTextStringChanged);
}

PaneCategoryProxyFunction::~PaneCategoryProxyFunction() = default;

FunctionPaneDescriptionPtr PaneCategoryProxyFunction::functionPaneDescription() const
{
    return m_target ? m_target->functionPaneDescription() : nullptr;
}

QString PaneCategoryProxyFunction::functionIdentifier() const
{
    return m_target ? m_target->functionIdentifier() : QString();
}

bool PaneCategoryProxyFunction::emphasized() const
{
    // Asks the target's answer for favourites, which may differ from its emphasized().
    return m_target && m_target->favoriteShouldBeEmphasized();
}

bool PaneCategoryProxyFunction::hasSpacingAfter() const
{
    return m_target && m_target->favoriteHasSpacingAfter();
}

bool PaneCategoryProxyFunction::enabled() const
{
    return m_target != nullptr;
}
