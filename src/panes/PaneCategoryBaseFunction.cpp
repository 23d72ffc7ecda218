/*
 * Finds an entry's position by looking for its own address in the category's ordered list, so a
 * proxy and the row it stands for count separately.
 */
#include "panes/PaneCategoryBaseFunction.h"

#include "panes/PaneCategory.h"

PaneCategoryBaseFunction::PaneCategoryBaseFunction(PaneCategory *category)
    : m_category(category)
{
}

PaneCategoryBaseFunction::~PaneCategoryBaseFunction() = default;

int PaneCategoryBaseFunction::order() const
{
    if (!m_category)
        return -1;
    const QList<PaneCategoryBaseFunctionPtr> ordered = m_category->orderedFunctions();
    for (qsizetype i = 0; i < ordered.size(); ++i)
        if (ordered.at(i).get() == this)
            return int(i);
    return -1;
}
