/*
 * Builds the tree behind a multiple choice list: items carry a title, an icon and the object they
 * stand for, and groups hold items and further groups in order. The two query methods walk the
 * whole tree by recursion, so a group must never contain itself, directly or through a subgroup.
 */
#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <variant>

// Declared early so that the group class can be named before its definition.
class MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration;

// A choice of a multiple choice list.
class MultipleChoiceListItemConfigurationUserInterfaceControlConfiguration
{
public:
    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const QImage &platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QImage &icon) { m_platformIcon = icon; }
    const QVariant &representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }

private:
    QString m_title;
    QImage m_platformIcon;
    // Stays invalid until set, and allRepresentedObjects leaves out an item in that state.
    QVariant m_representedObject;
};

// A group of choices (items and further groups).
class MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration
{
public:
    using ItemPointer =
        std::shared_ptr<MultipleChoiceListItemConfigurationUserInterfaceControlConfiguration>;
    using GroupPointer =
        std::shared_ptr<MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration>;
    using Child = std::variant<ItemPointer, GroupPointer>;

    const QList<Child> &items() const { return m_items; }
    void setItems(const QList<Child> &items) { m_items = items; }
    // Children keep the order in which they are added. Null pointers may be stored, as both tree
    // walks skip them.
    void addItem(const Child &child) { m_items.append(child); }
    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const QImage &platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QImage &icon) { m_platformIcon = icon; }

    // The represented objects of every item below the group (items without one left out).
    QVariantList allRepresentedObjects() const;
    // True as soon as one item or subgroup below has an icon.
    bool isAnyIconPresentInAnyItem() const;

private:
    QList<Child> m_items;
    QString m_title;
    QImage m_platformIcon;
};
