#pragma once

#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"

#include <QPointer>

class ButtonBarButton;
class ConfigurationView;
class RelationshipChartBuilderConfiguration;
class SectionedPersonListSubViewController;

// How two persons are related: the start person chosen in the upper list, the target in the
// lower one, the chart drawing one of the paths found between them. The path button's badge
// counts the paths; its popover picks the path and whether only blood lines count (and the
// builder's popover leaves those two out).
class RelationshipChartPane : public BasePersonSelectChartViewerFunctionPaneController
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("RelationshipChartBuilder")
public:
    static inline const QString StartPersonListColumnName = QStringLiteral("RelationshipChartPane_StartPersonList");
    static inline const QString TargetPersonListColumnName = QStringLiteral("RelationshipChartPane_TargetPersonList");
    static inline const QString PersonSelectionSplitterIdentifier = QStringLiteral("personSelectionSplitter");
    static inline const QString TargetStartPersonSplitterIdentifier = QStringLiteral("targetStartPersonSplitter");
    static inline const QString StartPersonObjectKey = QStringLiteral("startPersonObject");
    static inline const QString TargetPersonObjectKey = QStringLiteral("targetPersonObject");
    // The chart gets the width less this, plus the splitter's offset.
    static constexpr int PersonListsFixedWidth = 300;
    static constexpr int MinimumPersonSelectionOffset = -200;
    static constexpr int MaximumPersonSelectionOffset = 50;

    using BasePersonSelectChartViewerFunctionPaneController::BasePersonSelectChartViewerFunctionPaneController;

    SectionedPersonListSubViewController *startPersonList() const;
    SectionedPersonListSubViewController *targetPersonList() const;
    Person *lastStartPersonUsedForRebuild() const;
    Person *lastTargetPersonUsedForRebuild() const;
    ButtonBarButton *chartCompositorBuilderPathConfigurationButton() const { return m_pathButton; }
    ConfigurationView *chartCompositorPathConfigurationView() const { return m_pathView; }
    // The builder's configuration (null before the creator made it).
    RelationshipChartBuilderConfiguration *relationshipConfiguration() const;

    // The lists' selection delegate.
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                const ObjectList &objects) override;
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *inspector) override;
    void setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *inspector) override;

    Person *firstSelectedPersonOfPane() const override;
    void selectPersonInCurrentPane(Person *person) override;

    // The path popover and the bar.
    void openChartCompositorPathConfiguration(QWidget *sender);
    void createOrUpdateConfigurationViewForChartBuilder() override;
    void createOrUpdateConfigurationViewForPaths();
    void populateBottomButtonBar(ButtonBar *bar) override;
    void updateBottomBarButtons() override;

    // Pane framework.
    bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const override;
    void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) override;
    QStringList subViewControllerClassNames() const override;
    bool visibilityOfSubViewControllerCanBeToggled(const QString &) const override { return false; }
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                           int &maximumRay, const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    int personSelectionSplitterPosition(const QRect &bounds) const;
    void teardown() override;

private:
    SectionedPersonListSubViewController *list(const QString &name) const;
    // Selects both persons in their lists with the updating flag set.
    void selectStartAndTargetPersons(Person *start, Person *target);

    QString m_lastStartPersonUniqueID;
    QString m_lastTargetPersonUniqueID;
    QPointer<ButtonBarButton> m_pathButton;
    ConfigurationView *m_pathView = nullptr;
    bool m_relationshipPaneTornDown = false;
};
