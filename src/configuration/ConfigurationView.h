#pragma once

#include "ConfigurationViewDelegate.h"
#include "panes/BaseFloatingWidget.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BaseConfigurationUserInterfaceControlConfiguration;
class ConfigurationUserInterface;
class ConfigurationUserInterfaceNode;
class ConfigurationViewBaseControl;
class ConfigurationViewBaseGroupControl;
class ConfigurationViewMajorGroupControl;
class ConfigurationViewMidGroupControl;
class ConfigurationViewMinorGroupControl;
class ExternalViewWidget;
class MajorGroupConfigurationUserInterfaceControlConfiguration;
class MidGroupConfigurationUserInterfaceControlConfiguration;
class MinorGroupConfigurationUserInterfaceControlConfiguration;
#include <QTabWidget>

// The options panel: it asks one or more configuration objects for their control
// descriptions, sorts them into major groups (tabs), mid groups, minor groups and leaf
// controls, builds one control per description, lays them out and keeps them in step with the
// objects' values through observation. Values never rebuild the panel; only new objects or new
// property filters do. The panel holds one use of each object while it shows it.
//
// Display intents: 0 popovers and sheets, 1 inspector columns, 2 compact embedded panels.
class ConfigurationView : public QWidget
{
    Q_OBJECT
public:
    enum DisplayIntent {
        PopoverOrSheetDisplayIntent = 0,
        InspectorDisplayIntent = 1,
        CompactDisplayIntent = 2
    };
    using Objects = QList<ConfigurationUserInterface *>;
    using Description = std::shared_ptr<BaseConfigurationUserInterfaceControlConfiguration>;
    using Node = std::shared_ptr<ConfigurationUserInterfaceNode>;
    using CompletionHandler = std::function<void(qint64 buttonIndex)>;

    static inline const QString GroupPathSeparator = QStringLiteral("///");

    ConfigurationView(const Objects &configurationUserInterfaceObjectsToDisplay,
                      ConfigurationViewDelegate *delegate, int displayIntent,
                      QWidget *parent = nullptr);
    ~ConfigurationView() override;

    // Replacing with an equal list does nothing; otherwise only the objects added and removed
    // change their usage counts, and the panel rebuilds.
    void setConfigurationUserInterfaceObjectsToDisplay(const Objects &objects);
    const Objects &configurationUserInterfaceObjectsToDisplay() const { return m_objects; }
    // Unset (nullopt) shows every property; an equal filter does not rebuild.
    void setPropertyNamesToDisplay(const std::optional<QSet<QString>> &names);
    void setPropertyNamesToIgnore(const std::optional<QSet<QString>> &names);
    const std::optional<QSet<QString>> &propertyNamesToDisplay() const
    {
        return m_propertyNamesToDisplay;
    }
    const std::optional<QSet<QString>> &propertyNamesToIgnore() const
    {
        return m_propertyNamesToIgnore;
    }
    void setInnerMargins(int margins);
    int innerMargins() const { return m_innerMargins; }
    // The window on which controls open their own dialogs (file and colour panels).
    void setWindowForSheets(QWidget *window) { m_windowForSheets = window; }
    QWidget *windowForSheets() const { return m_windowForSheets; }
    void setAvoidVibrantLightOrDarkAppearance(bool avoid);
    bool avoidVibrantLightOrDarkAppearance() const { return m_avoidVibrant; }
    int displayIntent() const { return m_displayIntent; }
    ConfigurationViewDelegate *delegate() const { return m_delegate; }

    int requiredHeightForWidth(int width) const;
    std::shared_ptr<ExternalViewWidget>
    showAsPopoverAttachedToView(QWidget *view, BaseFloatingWidget::Edge edge, int width);
    // An options popover kept between openings: the kept panel is shown again while it shows an
    // equal list of objects, else it is torn down and a new one (no delegate, intent 0) is kept.
    static std::shared_ptr<ExternalViewWidget> showKeptPopover(QPointer<ConfigurationView> &kept,
                                                               const Objects &objects, QWidget *anchor,
                                                               BaseFloatingWidget::Edge edge, int width);
    void showAsSheetWithWindowForSheet(QWidget *window, int width, const QStringList &buttons,
                                       CompletionHandler completionHandler);
    void teardown();

    // Called by a leaf control whose observed property changed: shows the value again unless
    // the control wrote it, re-asks the enabled state and re-announces the dependent
    // properties, so that their controls refresh the same way.
    void configurationViewControl(
        ConfigurationViewBaseControl *control,
        ConfigurationUserInterface *detectedAValueChangeInConfigurationObject,
        BaseConfigurationUserInterfaceControlConfiguration *forUserInterfaceControlConfiguration,
        const QString &forPropertyName, bool isCurrentlyUpdatingOwnValue);

    // The steps of a rebuild.
    void rebuild();
    void collectControlConfigurations();
    QList<Description> collectAllUserInterfaceControlConfigurationsFromConfigurationObject(
        ConfigurationUserInterface *object);
    static QString groupsPathForMajorGroupIdentifier(const QString &major, const QString &mid = {},
                                                     const QString &minor = {});
    void addControlConfigurationAsSubControl(const Node &configuration,
                                             const QString &completeGroupPath);
    void buildControls();
    void buildControlsAndSubControlsForControlConfigurations(
        const QList<Node> &configurations, ConfigurationViewBaseGroupControl *group,
        const QString &majorGroupIdentifier, const QString &midGroupIdentifier,
        const QString &minorGroupIdentifier);
    ConfigurationViewBaseControl *controlForControlConfiguration(const Description &configuration);
    ConfigurationViewMajorGroupControl *majorGroupForConfiguration(
        const std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
            &configuration);
    ConfigurationViewMidGroupControl *midGroupForConfiguration(
        const std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>
            &configuration);
    ConfigurationViewMinorGroupControl *minorGroupForConfiguration(
        const std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
            &configuration);
    void layoutSubviews();
    void appearanceChanged();
    void frameDidChange() { layoutSubviews(); }

    // What tests and owners read back.
    QTabWidget *tabView() const { return m_tabView; }
    QList<ConfigurationViewMajorGroupControl *> topLevelControls() const;
    int numberOfTabItems() const;
    bool tabsAreShown() const;
    // The leaf description of (object, property), or null.
    Description controlConfigurationForObject(ConfigurationUserInterface *object,
                                              const QString &propertyName) const;
    // The leaf control showing (object, property), or null.
    ConfigurationViewBaseControl *controlForObject(ConfigurationUserInterface *object,
                                                   const QString &propertyName) const;
    int numberOfRebuilds() const { return m_rebuildCount; }
    static QString keyForConfigurationObject(ConfigurationUserInterface *object,
                                             const QString &propertyName);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Objects m_objects;
    ConfigurationViewDelegate *m_delegate = nullptr;
    int m_displayIntent = 0;
    QList<QPointer<ConfigurationViewMajorGroupControl>> m_topLevelControls;
    QPointer<QTabWidget> m_tabView;
    QHash<QString, Description> m_configurationPointerAndPropertyNameToControlConfiguration;
    QHash<QString, QList<Node>> m_groupsPathToControlConfigurations;
    QHash<QString, std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>>
        m_majorGroupIdentifierToMajorGroupConfiguration;
    QHash<QString, std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>>
        m_midGroupPathToMidControlConfiguration;
    QHash<QString, std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>>
        m_minorGroupPathToMinorControlConfiguration;
    QHash<QString, QString> m_midGroupPathToMidControlPlacementIdentifier;
    QStringList m_majorGroupOrder;
    std::optional<QSet<QString>> m_propertyNamesToDisplay;
    std::optional<QSet<QString>> m_propertyNamesToIgnore;
    int m_innerMargins = 0;
    QPointer<QWidget> m_windowForSheets;
    bool m_avoidVibrant = true;
    bool m_tornDown = false;
    bool m_applyingAppearance = false;
    int m_rebuildCount = 0;
    int m_appearanceObserver = 0;
};
