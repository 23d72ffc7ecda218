/*
 * Builds the list of a category that mirrors favourite rows from its sibling categories through
 * proxies. Flags and order live on the target rows, so the proxies hold no state worth keeping and
 * are recreated on every rebuild. Both resetting and reordering write to the targets first and
 * rebuild afterwards.
 */
#include "panes/FavoritesPaneCategory.h"

#include "panes/PaneCategoryContainer.h"
#include "panes/PaneCategoryProxyFunction.h"

#include <algorithm>

FavoritesPaneCategory::FavoritesPaneCategory(const QString &identifier,
                                             const QColor &defaultColorForLightAppearance,
                                             const QColor &defaultColorForDarkAppearance)
    : PaneCategory(identifier, defaultColorForLightAppearance, defaultColorForDarkAppearance)
{
    setType(WideType);
}

void FavoritesPaneCategory::rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(
    bool completeReset)
{
    // Old proxies are dropped here and only real rows carried over, so repeated rebuilds do not
    // pile up duplicates. Without a container, these rows are the whole result.
    QList<PaneCategoryBaseFunctionPtr> own;
    for (const auto &function : functions())
        if (!qobject_cast<PaneCategoryProxyFunction *>(function.get()))
            own.append(function);

    struct Favorite
    {
        PaneCategoryFunctionPtr function;
        int order;
        int position;
    };
    QList<Favorite> favorites;
    if (container()) {
        int position = 0;
        for (const PaneCategoryPtr &category : container()->categories()) {
            if (category.get() == this)
                continue;
            for (const auto &entry : category->functions()) {
                auto row = std::dynamic_pointer_cast<PaneCategoryFunction>(entry);
                if (!row)
                    continue;
                // The reset comes before the flag is read, so the scan already sees the default
                // choice.
                if (completeReset)
                    row->resetUserSettings();
                if (row->favorite())
                    favorites.append({row, row->favoriteOrder(), position});
                ++position;
            }
        }
    }
    // Equal orders fall back to table position: orders 2, 0, 0 at positions 0, 1, 2 come out as
    // positions 1, 2, 0.
    std::stable_sort(favorites.begin(), favorites.end(), [](const Favorite &a, const Favorite &b) {
        return a.order != b.order ? a.order < b.order : a.position < b.position;
    });
    QList<PaneCategoryBaseFunctionPtr> rebuilt = own;
    for (const Favorite &favorite : favorites)
        rebuilt.append(std::make_shared<PaneCategoryProxyFunction>(this, favorite.function));
    replaceFunctions(rebuilt);
}

QList<PaneCategoryBaseFunctionPtr> FavoritesPaneCategory::orderedFunctions() const
{
    return functions();
}

void FavoritesPaneCategory::resetToDefaults()
{
    // A reset layout can rebuild the proxies: walk a copy of the list.
    const QList<PaneCategoryBaseFunctionPtr> proxies = functions();
    for (const auto &function : proxies)
        if (auto *proxy = qobject_cast<PaneCategoryProxyFunction *>(function.get()))
            proxy->targetFunction()->resetFavoriteLayout();
    PaneCategory::resetToDefaults();
    rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(false);
}

void FavoritesPaneCategory::setOrderOfFunctions(const QList<PaneCategoryBaseFunctionPtr> &ordered)
{
    // Only proxies use up a number: an own row followed by proxies A and B gives A 0 and B 1. The
    // single rebuild follows once every number is set.
    int order = 0;
    for (const auto &function : ordered)
        if (auto *proxy = qobject_cast<PaneCategoryProxyFunction *>(function.get()))
            proxy->targetFunction()->setFavoriteOrderQuietly(order++);
    rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(false);
}
