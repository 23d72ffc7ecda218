#pragma once

#include "ConfigurationViewBaseGroupControl.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class MidGroupConfigurationUserInterfaceControlConfiguration;
#include <QComboBox>
#include <QTabWidget>

// One page of a mid group, holding the children placed on it.
class ConfigurationViewMidGroupControlPlacementContentView
    : public ConfigurationViewBaseGroupControl
{
    Q_OBJECT
public:
    ConfigurationViewMidGroupControlPlacementContentView(ConfigurationView *configurationView,
                                                         int displayIntent);
    void addSubControl(ConfigurationViewBaseControl *control) override;
    int requiredHeightForWidth(int width) override;
    void layoutSubviews() override;
    bool mayExpandHeightToFillEmptySpace() const override { return anySubControlMayExpand(); }
    // The pages hold the mid group's children without owning their teardown.
    void teardown() override { ConfigurationViewBaseControl::teardown(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// The backdrop behind the page pop-up of a condensed mid group.
class ConfigurationViewMidGroupControlCondensedPopupButtonBackgroundView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A mid group: its children on placement pages, shown as tabs (display intent 0) or, condensed
// (inspector columns and compact panels), behind a pop-up that switches the page.
class ConfigurationViewMidGroupControl : public ConfigurationViewBaseGroupControl
{
    Q_OBJECT
public:
    ConfigurationViewMidGroupControl(
        const std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>
            &configuration,
        ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewMidGroupControl() override;

    const std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration> &
    midGroupConfigration() const
    {
        return m_configuration;
    }

    void addSubControl(ConfigurationViewBaseControl *control) override;
    void buildSubviews() override;
    void allSubControlsHaveBeenAdded();
    int requiredHeightForWidth(int width) override;
    void layoutSubviews() override;
    bool mayExpandHeightToFillEmptySpace() const override;
    void teardown() override;

    bool isCondensed() const { return displayIntent() != 0; }
    QTabWidget *tabView() const { return m_tabView; }
    QComboBox *condensedModeTabSelectPopupButton() const { return m_popup; }
    QList<ConfigurationViewMidGroupControlPlacementContentView *> pages() const;
    void condensedModeTabSeleectPopupButtonChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration> m_configuration;
    QHash<QString, QList<ConfigurationViewBaseControl *>> m_placementIdentifierToSubControlsMap;
    QPointer<QTabWidget> m_tabView;
    QPointer<QComboBox> m_popup;
    QPointer<ConfigurationViewMidGroupControlCondensedPopupButtonBackgroundView> m_popupBackground;
};
