#pragma once

#include "panes/PaneCategory.h"

// The favourites category (type 1): its own placeholder row, then one proxy for every row of the
// other categories of its container that is marked as a favourite, in favourite order.
class FavoritesPaneCategory : public PaneCategory
{
    Q_OBJECT
public:
    FavoritesPaneCategory(const QString &identifier, const QColor &defaultColorForLightAppearance,
                          const QColor &defaultColorForDarkAppearance);

    // Rebuilds the proxies from the favourite flags. A complete reset also forgets the user's
    // favourite choices, so that the table's defaults apply again.
    void rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(bool completeReset);
    // The rows of its own followed by the proxies (their favourite order is their order).
    QList<PaneCategoryBaseFunctionPtr> orderedFunctions() const override;
    // Forgets the favourites' own emphasis and spacing and their order.
    void resetToDefaults() override;
    // The favourites' order is kept on the rows they stand for.
    void setOrderOfFunctions(const QList<PaneCategoryBaseFunctionPtr> &ordered) override;

protected:
    void configurationsChangedElsewhere() override
    {
        rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(false);
    }
};
