#pragma once

#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

class ButtonBarPopUpButton;

// What the shortcut actions ask of the pane they belong to.
class PaneShortcutActionsHost
{
public:
    virtual ~PaneShortcutActionsHost() = default;
    // The person and family the pane is about, asked at the moment of an action (invalid: none).
    virtual QVariant personToUseForChartAndReportBottomBarButtons() const { return {}; }
    virtual QVariant familyToUseForChartAndReportBottomBarButtons() const { return {}; }
    // The pane name of the pane's own description.
    virtual QString functionPaneNameOfOwnDescription() const = 0;
    // The tree's start person, in the form the descriptions' attributes hold persons.
    virtual QVariant startPersonOfTree() const = 0;
    // Whether a pane of that name can be made (its class is registered).
    virtual bool isFunctionPaneAvailable(const QString &functionPaneName) const = 0;
    // Makes a description of the pane name with the pane's context and these attributes and
    // asks the container to present it.
    virtual void presentFunctionPane(const QString &functionPaneName,
                                     const QVariantMap &attributes) = 0;
};

// The twelve actions every pane has for opening another pane about the person or family it is
// about, and the bottom-bar pop-up button that lists them as a menu of charts, reports and
// views. An action whose pane cannot be made does nothing, and its menu item is disabled.
// Main thread only; call teardown() before releasing.
class PaneShortcutActions : public QObject
{
    Q_OBJECT
public:
    static inline const QString InteractiveTreePane = QStringLiteral("InteractiveTreePane");
    static inline const QString TreeChartPane = QStringLiteral("TreeChartPane");
    static inline const QString HourglassChartPane = QStringLiteral("HourglassChartPane");
    static inline const QString AncestorChartPane = QStringLiteral("AncestorChartPane");
    static inline const QString DescendantChartPane = QStringLiteral("DescendantChartPane");
    static inline const QString FanChartPane = QStringLiteral("FanChartPane");
    static inline const QString GenogramChartPane = QStringLiteral("GenogramChartPane");
    static inline const QString RelationshipChartPane = QStringLiteral("RelationshipChartPane");
    static inline const QString VirtualTreeDiagramPane = QStringLiteral("VirtualTreeDiagramPane");
    static inline const QString PersonReportPane = QStringLiteral("PersonReportPane");
    static inline const QString FamilyGroupReportPane = QStringLiteral("FamilyGroupReportPane");
    static inline const QString WebSearchPane = QStringLiteral("WebSearchPane");

    static constexpr int MenuImageSide = 24;

    explicit PaneShortcutActions(PaneShortcutActionsHost *host, QObject *parent = nullptr);
    ~PaneShortcutActions() override;

    void teardown();

    void showInInteractiveTreePane(QObject *sender = nullptr);
    void createTreeChart(QObject *sender = nullptr);
    void createHourglassChart(QObject *sender = nullptr);
    void showAncestorChart(QObject *sender = nullptr);
    void createDescendantChart(QObject *sender = nullptr);
    void createFanChart(QObject *sender = nullptr);
    void createGenogramChart(QObject *sender = nullptr);
    // From the tree's start person to the person to use.
    void createRelationshipChart(QObject *sender = nullptr);
    void showVirtualTreeChart(QObject *sender = nullptr);
    void createPersonReport(QObject *sender = nullptr);
    void createFamilyGroupReport(QObject *sender = nullptr);
    void showWebSearch(QObject *sender = nullptr);

    // The pop-up button (made once; its menu's items are decided from the pane's description
    // at that moment). The pane adds it to the centre of its bottom bar, which then owns it.
    ButtonBarPopUpButton *bottomBarButtonForChartsAndReports();
    QMenu *furtherViewsMenu() const { return m_furtherViewsMenu; }

    // A copy scaled proportionally to fit 24 by 24, marked as a template image.
    static QImage resizeImageForFurtherViewsMenu(const QImage &image);

private:
    void openPane(const QString &paneName, const QString &key, const QVariant &value);
    QAction *addMenuItem(const QString &titleKeyText, const QString &maskIcon,
                         const QString &paneName, void (PaneShortcutActions::*action)(QObject *));

    PaneShortcutActionsHost *m_host = nullptr;
    QPointer<ButtonBarPopUpButton> m_furtherViewsButton;
    QPointer<QMenu> m_furtherViewsMenu;
};
