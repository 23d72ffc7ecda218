/*
 * Builds the rating menus, with each item tagged by its rating value so that a chosen item leads
 * back to a number. The titles are fetched from ModelMenuServices at a menu's first request, so
 * the services must be in place by then.
 */
#include "SourceRelationMenus.h"

#include "MenuTag.h"
#include "ModelMenuServices.h"

#include <QMenu>

#include <functional>

namespace {

// Values run from 0 to count - 1 and serve as title argument and tag alike: a count of 3 gives
// tags 0, 1 and 2.
QMenu *makeMenu(int count, const std::function<QString(int)> &title)
{
    auto *menu = new QMenu;
    for (int value = 0; value < count; ++value)
        MenuTag::setTag(menu->addAction(title(value)), value);
    return menu;
}

// Carries over icon, text and tag only; anything else set on an item must be added here to reach
// callers.
QMenu *copyOf(const QMenu *menu)
{
    auto *copy = new QMenu;
    for (const QAction *item : menu->actions()) {
        QAction *duplicate = copy->addAction(item->icon(), item->text());
        MenuTag::setTag(duplicate, MenuTag::tag(item));
    }
    return copy;
}

} // namespace

QMenu *SourceRelationMenus::sourceRelationQualityMenu()
{
    static QMenu *cached = makeMenu(3, [](int v) {
        return ModelMenuServices::current().localizedStringForSourceRelationQuality(v);
    });
    return copyOf(cached);
}

QMenu *SourceRelationMenus::sourceRelationInformationMenu()
{
    static QMenu *cached = makeMenu(3, [](int v) {
        return ModelMenuServices::current().localizedStringForSourceRelationInformation(v);
    });
    return copyOf(cached);
}

QMenu *SourceRelationMenus::sourceRelationEvidenceMenu()
{
    static QMenu *cached = makeMenu(4, [](int v) {
        return ModelMenuServices::current().localizedStringForSourceRelationEvidence(v);
    });
    return copyOf(cached);
}
