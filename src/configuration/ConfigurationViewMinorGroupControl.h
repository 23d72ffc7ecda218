#pragma once

#include "ConfigurationViewBaseGroupControl.h"

#include <QPointer>

#include <memory>

#include "controls/InlineHelpWidget.h"
#include "controls/InlineHelpWidgetBaseButton.h"
class MinorGroupConfigurationUserInterfaceControlConfiguration;
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

// A minor group: a titled box (display intents 0 and 2) or, in inspector columns, a section
// with a title and a separator line; with an inline help button when it has help.
class ConfigurationViewMinorGroupControl : public ConfigurationViewBaseGroupControl
{
    Q_OBJECT
public:
    // What the box takes around its content: 9 on each side, 23 in height.
    static constexpr int BoxHorizontalInset = 18;
    static constexpr int BoxVerticalInset = 23;

    ConfigurationViewMinorGroupControl(
        const std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
            &configuration,
        ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewMinorGroupControl() override;

    const std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration> &
    minorGroupConfigration() const
    {
        return m_configuration;
    }

    void addSubControl(ConfigurationViewBaseControl *control) override;
    void buildSubviews() override;
    int requiredHeightForWidth(int width) override;
    void layoutSubviews() override;
    int additionalSpacingBeforeControl() const override { return 8; }
    bool mayExpandHeightToFillEmptySpace() const override { return anySubControlMayExpand(); }
    bool prefersTwoColumnLayout() const override;
    QWidget *viewForSubControls() override;
    void teardown() override;

    QGroupBox *containerBox() const { return m_containerBox; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QFrame *labelLineBox() const { return m_labelLineBox; }
    InlineHelpWidgetTextualButton *helpButton() const { return m_helpButton; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateSeparatorColor();
    std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration> m_configuration;
    QPointer<QGroupBox> m_containerBox;
    QPointer<QWidget> m_boxContentView;
    QPointer<QLabel> m_titleLabel;
    QPointer<QFrame> m_labelLineBox;
    QPointer<InlineHelpWidgetTextualButton> m_helpButton;
};
