#pragma once

#include "ConfigurationDelegate.h"
#include "ConfigurationUserInterfaceNode.h"
#include "platform/DelegateList.h"

#include <QImage>
#include <QSize>
#include <QString>

class ConfigurationUserInterface;

// The title of a pop-up or action item that stands for a menu separator.
inline const QString PopupItemConfigurationUserInterfaceControlConfiguration_SeparatorItemTitle =
    QStringLiteral("-----ConfigurationSeparatorItem-----");

// The description of one control of an options panel: which property of which object it edits,
// how it is titled and explained, where it sits (major, mid, placement and minor group) and
// how it is laid out. Subclasses add what their kind of control needs. A change of enabled is
// reported to the delegates as the property "enabled" of this description.
class BaseConfigurationUserInterfaceControlConfiguration : public ConfigurationUserInterfaceNode
{
public:
    // The sizes a control can be drawn in.
    enum ControlSize {
        RegularControlSize = 0,
        SmallControlSize = 1,
        MiniControlSize = 2,
        LargeControlSize = 3
    };

    ~BaseConfigurationUserInterfaceControlConfiguration() override;

    // Not owned: the panel that shows the description holds a use of the object.
    ConfigurationUserInterface *configurationObject() const { return m_configurationObject; }
    void setConfigurationObject(ConfigurationUserInterface *object)
    {
        m_configurationObject = object;
    }
    const QString &propertyName() const { return m_propertyName; }
    void setPropertyName(const QString &name) { m_propertyName = name; }

    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const QString &tooltip() const { return m_tooltip; }
    void setTooltip(const QString &tooltip) { m_tooltip = tooltip; }
    const QString &explanationString() const { return m_explanationString; }
    void setExplanationString(const QString &text) { m_explanationString = text; }
    bool explanationStringIsErrorMessage() const { return m_explanationIsError; }
    void setExplanationStringIsErrorMessage(bool isError) { m_explanationIsError = isError; }
    int controlSize() const { return m_controlSize; }
    void setControlSize(int controlSize) { m_controlSize = controlSize; }
    bool emphasized() const { return m_emphasized; }
    void setEmphasized(bool emphasized) { m_emphasized = emphasized; }
    bool enabled() const { return m_enabled; }
    // Tells the delegates even when the flag stays the same, so controls re-read it.
    void setEnabled(bool enabled);
    bool preferresTwoColumnLayout() const { return m_preferresTwoColumnLayout; }
    void setPreferresTwoColumnLayout(bool prefers) { m_preferresTwoColumnLayout = prefers; }
    bool preferresLargerMarginAfterControl() const { return m_preferresLargerMargin; }
    void setPreferresLargerMarginAfterControl(bool prefers) { m_preferresLargerMargin = prefers; }

    const QString &majorGroupIdentifier() const { return m_majorGroupIdentifier; }
    void setMajorGroupIdentifier(const QString &id) { m_majorGroupIdentifier = id; }
    const QString &midGroupIdentifier() const { return m_midGroupIdentifier; }
    void setMidGroupIdentifier(const QString &id) { m_midGroupIdentifier = id; }
    const QString &midGroupPlacementIdentifier() const { return m_midGroupPlacementIdentifier; }
    void setMidGroupPlacementIdentifier(const QString &id) { m_midGroupPlacementIdentifier = id; }
    const QString &minorGroupIdentifier() const { return m_minorGroupIdentifier; }
    void setMinorGroupIdentifier(const QString &id) { m_minorGroupIdentifier = id; }

    void addDelegate(ConfigurationDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(ConfigurationDelegate *delegate) { m_delegates.removeDelegate(delegate); }
    // Forgets the delegates and the object; safe twice.
    virtual void teardown();

    // An icon scaled to fit a menu item (13 x 13, keeping its proportions).
    static QImage scaleIconImageToAppropriateSizeForMenuItem(const QImage &icon);
    static constexpr QSize MenuItemIconSize = QSize(13, 13);

private:
    ConfigurationUserInterface *m_configurationObject = nullptr;
    QString m_propertyName;
    QString m_title;
    QString m_tooltip;
    QString m_explanationString;
    bool m_explanationIsError = false;
    int m_controlSize = RegularControlSize;
    bool m_emphasized = false;
    bool m_enabled = true;
    bool m_preferresTwoColumnLayout = false;
    bool m_preferresLargerMargin = false;
    QString m_majorGroupIdentifier;
    QString m_midGroupIdentifier;
    QString m_midGroupPlacementIdentifier;
    QString m_minorGroupIdentifier;
    DelegateList<ConfigurationDelegate> m_delegates;
};
