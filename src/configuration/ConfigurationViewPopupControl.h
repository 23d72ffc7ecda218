#pragma once

#include "ConfigurationViewBaseLabeledControl.h"
#include "core/configuration/PopupItemConfigurationUserInterfaceControlConfiguration.h"

#include <QPointer>

class ConfigurationUserInterface;
#include <QComboBox>

// A pop-up menu of the description's items, or of an observed item source (rebuilt, and the
// value selected again, whenever the source changes). Choosing writes the item's tag as a
// number, or its represented object for the tag RepresentedObjectTag.
class ConfigurationViewPopupControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int RepresentedObjectRole = Qt::UserRole + 1;
    static constexpr qint64 SeparatorTag = std::numeric_limits<qint64>::max();

    ConfigurationViewPopupControl(const Description &userInterfaceConfiguration,
                                  ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewPopupControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    int yOffsetOfLabel() const override { return 2; }
    void teardown() override;

    QComboBox *popupButton() const { return m_popup; }
    void rebuildMenu();
    void popupButtonChanged(int index);
    PopupItemList currentItems() const;

private:
    QPointer<QComboBox> m_popup;
    ConfigurationUserInterface *m_targetForObserverAdded = nullptr;
    QString m_keyForObserverAdded;
};
