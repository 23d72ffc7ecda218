#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// A list of objects, optionally in titled groups, that the user reorders by dragging, switches
// on and off and gives one option each. Object rows are shared key-value containers that the
// control changes in place and hands back with the forced set; a group header row carries its
// title under GroupNameKey.
class ReorderableObjectsListConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    using Row = std::shared_ptr<QVariantMap>;
    using RowList = QList<Row>;
    struct GroupDictionary
    {
        QString groupName; // empty: the objects are shown without a header
        RowList objects;
    };
    using GroupsBuilder = std::function<QList<GroupDictionary>()>;
    static inline const QString GroupNameKey = QStringLiteral("groupName");

    const QString &enabledKeyinObjects() const { return m_enabledKey; }
    void setEnabledKeyinObjects(const QString &key) { m_enabledKey = key; }
    const QString &iconKeyinObjects() const { return m_iconKey; }
    void setIconKeyinObjects(const QString &key) { m_iconKey = key; }
    const QString &titleKeyinObjects() const { return m_titleKey; }
    void setTitleKeyinObjects(const QString &key) { m_titleKey = key; }
    const QString &popupTitlesKeyInObjects() const { return m_popupTitlesKey; }
    void setPopupTitlesKeyInObjects(const QString &key) { m_popupTitlesKey = key; }
    const QString &popupRepresentedObjectsKeyInObjects() const { return m_popupObjectsKey; }
    void setPopupRepresentedObjectsKeyInObjects(const QString &key) { m_popupObjectsKey = key; }
    const QString &popupRepresentedObjectKeyInObjects() const { return m_popupObjectKey; }
    void setPopupRepresentedObjectKeyInObjects(const QString &key) { m_popupObjectKey = key; }
    int listControlHeight() const { return m_listControlHeight; }
    void setListControlHeight(int height) { m_listControlHeight = height; }

    // The configuration's current groups with their objects.
    void setGroupsBuilder(GroupsBuilder builder) { m_groupsBuilder = std::move(builder); }
    QList<GroupDictionary> buildGroupDictionaries() const;

    // A move keeps an object inside its own group; headers never move.
    virtual bool canReorderRowFromIndex(int fromIndex, int toIndex, const RowList &flatList) const;
    virtual RowList reorderRowFromIndex(int fromIndex, int toIndex, const RowList &flatList) const;

    static RowList
    flatObjectsAndGroupListFromGroupDictionaries(const QList<GroupDictionary> &groups);
    // The property value for a flat list: the object rows in order, as a RowList.
    static QVariant buildObjectsArrayFromFlatObjectsAndGroupsList(const RowList &flatList);
    static bool isGroupObject(const Row &row);
    static bool canBeginToReorderRowAtIndex(int rowIndex, const RowList &flatList);

private:
    QString m_enabledKey;
    QString m_iconKey;
    QString m_titleKey;
    QString m_popupTitlesKey;
    QString m_popupObjectsKey;
    QString m_popupObjectKey;
    int m_listControlHeight = 150;
    GroupsBuilder m_groupsBuilder;
};
Q_DECLARE_METATYPE(ReorderableObjectsListConfigurationUserInterfaceControlConfiguration::RowList)
