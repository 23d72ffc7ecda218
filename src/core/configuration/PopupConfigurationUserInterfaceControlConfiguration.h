#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"
#include "PopupItemConfigurationUserInterfaceControlConfiguration.h"

// A pop-up menu. Choosing an item writes its tag as a number, or its represented object
// when the tag is RepresentedObjectTag. The items are popupItems, or, when a target and a key
// are given, the target's value for that key (a PopupItemList), observed for changes.
class PopupConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    static constexpr qint64 RepresentedObjectTag = -12345;

    const QList<PopupItemConfigurationUserInterfaceControlConfiguration> &popupItems() const
    {
        return m_popupItems;
    }
    void
    setPopupItems(const QList<PopupItemConfigurationUserInterfaceControlConfiguration> &popupItems)
    {
        m_popupItems = popupItems;
    }
    // Not owned; must outlive the controls made for this description.
    ConfigurationUserInterface *targetToCallForPopupItems() const
    {
        return m_targetToCallForPopupItems;
    }
    void setTargetToCallForPopupItems(ConfigurationUserInterface *targetToCallForPopupItems)
    {
        m_targetToCallForPopupItems = targetToCallForPopupItems;
    }
    const QString &keyToUseAndObserveForPopupItems() const
    {
        return m_keyToUseAndObserveForPopupItems;
    }
    void setKeyToUseAndObserveForPopupItems(const QString &keyToUseAndObserveForPopupItems)
    {
        m_keyToUseAndObserveForPopupItems = keyToUseAndObserveForPopupItems;
    }

private:
    QList<PopupItemConfigurationUserInterfaceControlConfiguration> m_popupItems{};
    ConfigurationUserInterface *m_targetToCallForPopupItems = nullptr;
    QString m_keyToUseAndObserveForPopupItems{};
};
