#pragma once

#include "ConfigurationViewBaseControl.h"
#include "ConfigurationViewLayout.h"

#include <QList>
#include <QPointer>

// The layout shared by every group: children stacked top to bottom, consecutive children that
// prefer two columns paired (see ConfigurationViewLayout), margins and spacings set by the
// subclass, spare height handed to the children that may grow. The group owns its children
// and tears them down with itself.
class ConfigurationViewBaseGroupControl : public ConfigurationViewBaseControl
{
    Q_OBJECT
public:
    ConfigurationViewBaseGroupControl(ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewBaseGroupControl() override;

    void teardown() override;
    virtual void addSubControl(ConfigurationViewBaseControl *control);
    QWidget *assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(QWidget *previous) override;
    QWidget *lastKeyView() const override;

    // Lays the children out (or measures them for a dry run) at that width and answers the
    // height used; a maximum height above 0 fills up to it.
    int layoutSubControlsAndReturnHeightForWidth(int width, bool isDryRun, int maximumHeight);
    // The children's frames are relative to this view unless the subclass places them in
    // another one (a box's content view).
    virtual QWidget *viewForSubControls() { return this; }

    QList<ConfigurationViewBaseControl *> subControls() const;

    int leftRightMargins() const { return m_margins.leftRightMargins; }
    void setLeftRightMargins(int v) { m_margins.leftRightMargins = v; }
    int topMargin() const { return m_margins.topMargin; }
    void setTopMargin(int v) { m_margins.topMargin = v; }
    int bottomMargin() const { return m_margins.bottomMargin; }
    void setBottomMargin(int v) { m_margins.bottomMargin = v; }
    int xInterControlSpacing() const { return m_margins.xInterControlSpacing; }
    void setXInterControlSpacing(int v) { m_margins.xInterControlSpacing = v; }
    int yInterControlSpacing() const { return m_margins.yInterControlSpacing; }
    void setYInterControlSpacing(int v) { m_margins.yInterControlSpacing = v; }
    const ConfigurationViewLayout::Margins &margins() const { return m_margins; }

    // Any child that may grow.
    bool anySubControlMayExpand() const;

private:
    QList<QPointer<ConfigurationViewBaseControl>> m_subControls;
    ConfigurationViewLayout::Margins m_margins;
};
