/*
 * Builds label menus in three layers, each calling the one before: a sorted list of labels, then
 * check states and click handling for the given objects, then an optional edit item. Each label
 * item carries its label and the objects in its QVariant data, and the click handlers take their
 * input from there. What a click does is worked out from the objects' labels at that moment, not
 * from the check mark shown.
 */
#include "LabelMenus.h"

#include "MenuTag.h"

#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Travels inside a menu item's data. A null label marks an item that stands for no single label,
// such as the one removing all of them. The label is a plain pointer, so it must stay alive as
// long as the menu can be clicked.
struct LabelItemData
{
    BaseObject *label = nullptr;
    ObjectList objects;
};

bool carries(const BaseObject *object, const BaseObject *label)
{
    const ObjectList &labels = object->assignedLabels();
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// The label's colour as a small round swatch.
QIcon labelIcon(const QString &colorName)
{
    const QColor color(colorName);
    // An empty or unknown colour name leaves the item without an icon.
    if (!color.isValid())
        return QIcon();
    // 32 pixels at ratio 2 make a swatch of 16 by 16 points. The circle spans 1.5 to 14.5 and its
    // pen reaches half a point further, from 1 to 15, so the edge is not cut off.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// QVariant::fromValue and value need this declaration to carry the struct in an item's data.
Q_DECLARE_METATYPE(LabelItemData)

QMenu *LabelMenus::labelMenuWithManagedObjectContext(ManagedObjectContext *context)
{
    auto *menu = new QMenu;
    if (!context)
        return menu;
    ObjectList labels = context->allObjectsOfEntity(QStringLiteral("Label"));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal, such as two differing only in case, keep the order in which they
    // were fetched.
    std::stable_sort(labels.begin(), labels.end(), [&](BaseObject *a, BaseObject *b) {
        return collator.compare(static_cast<Label *>(a)->name(), static_cast<Label *>(b)->name()) <
               0;
    });
    // Tags count from 1, because MenuTag::tag gives 0 for an item without a tag.
    int position = 1;
    for (BaseObject *object : labels) {
        auto *label = static_cast<Label *>(object);
        QAction *item = menu->addAction(labelIcon(label->color()), label->name());
        item->setData(QVariant::fromValue(LabelItemData{label, {}}));
        MenuTag::setTag(item, position++);
    }
    return menu;
}

QMenu *LabelMenus::labelMenuWithManagedObjectContext(ManagedObjectContext *context,
                                                     const ObjectList &objects)
{
    QMenu *menu = labelMenuWithManagedObjectContext(context);
    bool anyCarried = false;
    // At this point the menu holds label items only; the separator and the remove item are added
    // after the loop.
    for (QAction *item : menu->actions()) {
        BaseObject *label = labelOfItem(item);
        const auto count = std::count_if(objects.begin(), objects.end(),
                                         [label](BaseObject *o) { return carries(o, label); });
        if (count > 0)
            anyCarried = true;
        // With three objects, no carrier gives unchecked, two give partially checked and three
        // give checked. With no objects the count is 0 and the item stays unchecked, although 0
        // equals the list's size.
        Qt::CheckState state = Qt::Unchecked;
        if (count > 0 && size_t(count) == objects.size())
            state = Qt::Checked;
        else if (count > 0)
            state = Qt::PartiallyChecked;
        MenuTag::setState(item, state);
        // Replaces the data set by the plain menu, whose object list is empty; without this a
        // click would find nothing to change.
        item->setData(QVariant::fromValue(LabelItemData{label, objects}));
        QObject::connect(item, &QAction::triggered, item, [item] { labelItemClicked(item); });
    }
    if (anyCarried) {
        menu->addSeparator();
        QAction *removeAll = menu->addAction(L10n::app(QStringLiteral("_Label_RemoveAllLabels")));
        MenuTag::setTag(removeAll, RemoveAllLabelsTag);
        removeAll->setData(QVariant::fromValue(LabelItemData{nullptr, objects}));
        QObject::connect(removeAll, &QAction::triggered, removeAll,
                         [removeAll] { removeAllLabels(removeAll); });
    }
    return menu;
}

QMenu *LabelMenus::labelMenuWithManagedObjectContext(ManagedObjectContext *context,
                                                     const ObjectList &objects,
                                                     std::function<void()> editLabels)
{
    QMenu *menu = labelMenuWithManagedObjectContext(context, objects);
    if (editLabels) {
        menu->addSeparator();
        QAction *edit = menu->addAction(L10n::app(QStringLiteral("_Label_EditLabelsPopUpItem")));
        QObject::connect(edit, &QAction::triggered, edit, [editLabels] { editLabels(); });
    }
    return menu;
}

BaseObject *LabelMenus::labelOfItem(const QAction *item)
{
    return item ? item->data().value<LabelItemData>().label : nullptr;
}

ObjectList LabelMenus::objectsOfItem(const QAction *item)
{
    return item ? item->data().value<LabelItemData>().objects : ObjectList();
}

void LabelMenus::labelItemClicked(QAction *item)
{
    BaseObject *label = labelOfItem(item);
    const ObjectList objects = objectsOfItem(item);
    if (!label || objects.empty())
        return;
    // Decided before the loop, since the loop changes the answer. If A carries the label and B
    // does not, one click gives it to B and the next takes it from both.
    const bool allCarry = std::all_of(objects.begin(), objects.end(),
                                      [label](BaseObject *o) { return carries(o, label); });
    for (BaseObject *object : objects) {
        if (allCarry)
            object->removeLabel(label);
        else if (!carries(object, label)) // a label is held once
            object->assignLabel(label);
    }
}

void LabelMenus::removeAllLabels(QAction *item)
{
    for (BaseObject *object : objectsOfItem(item)) {
        // Walks a copy, so that removing labels cannot disturb the loop.
        const ObjectList labels = object->assignedLabels();
        for (BaseObject *label : labels)
            object->removeLabel(label);
    }
}
