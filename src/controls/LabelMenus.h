#pragma once

#include "core/model/BaseObject.h"

#include <functional>

class ManagedObjectContext;
class QAction;
class QMenu;

// The label menu shared by the lists' and inspectors' context menus: one item per label of the
// database, marked on, mixed or off for the given objects; choosing one gives the label to all
// objects, or takes it from all when all carry it. Every menu is new and owned by the caller.
class LabelMenus
{
public:
    static constexpr int RemoveAllLabelsTag = 1000;

    static QMenu *labelMenuWithManagedObjectContext(ManagedObjectContext *context);
    static QMenu *labelMenuWithManagedObjectContext(ManagedObjectContext *context,
                                                    const ObjectList &objects);
    // The entry point: the above, plus the edit item when editLabels is set.
    static QMenu *labelMenuWithManagedObjectContext(ManagedObjectContext *context,
                                                    const ObjectList &objects,
                                                    std::function<void()> editLabels);

    static void labelItemClicked(QAction *item);
    static void removeAllLabels(QAction *item);

    // The label and the objects an item of the menu stands for.
    static BaseObject *labelOfItem(const QAction *item);
    static ObjectList objectsOfItem(const QAction *item);
};
