#pragma once

#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"

class FunctionPaneContainerViewSplitterView;
class SectionedPersonListSubViewController;

// A chart about one person with a person list on its right: the person chosen there goes into
// the builder's configuration and into the description ("personObject"), so that history and
// titles follow it, and the chart is rebuilt for them. Without the list column the pane shows
// the chart of its description's person, else of the tree's start person, else of anyone.
class BasePersonSelectChartViewerFunctionPaneController : public BaseChartViewerFunctionPaneController,
                                                          public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString PersonListColumnName =
        QStringLiteral("SectionedPersonListSubViewController");
    static inline const QString PersonListSplitterIdentifier = QStringLiteral("personListSplitter");
    // The chart gets the width less this, plus the splitter's offset.
    static constexpr int PersonListFixedWidth = 260;
    static constexpr int MinimumSplitterOffset = -200;
    static constexpr int MaximumSplitterOffset = 70;

    using BaseChartViewerFunctionPaneController::BaseChartViewerFunctionPaneController;

    bool supportsFocusOnRootObject() const override { return true; }
    bool isPersonSelectChartPane() const override { return true; }

    // The person list column (null while it is not there).
    SectionedPersonListSubViewController *sectionedPersonListSubViewController() const;

    // The person list's selection delegate.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override
    {
        return isDatabaseReadOnly();
    }
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                const ObjectList &objects) override;
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *inspector) override;
    void setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *inspector) override;
    // The same without an inspector (the pane's own choice while there is no list).
    void didSelectObjects(const ObjectList &objects);
    ObjectList objectsToSelectInitially() const;

    // The person the chart is about (the list's selection, or the pane's own choice).
    Person *firstSelectedPersonOfPane() const override;
    void selectPersonInCurrentPane(Person *person) override;
    bool isCurrentlyUpdatingFunctionPaneDescription() const
    {
        return m_isCurrentlyUpdatingFunctionPaneDescription;
    }

    // Pane framework.
    bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const override;
    void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                           int &maximumRay, const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    // Where the person list splitter lies for the bounds (its stored offset applied).
    int personListSplitterPosition(const QRect &bounds) const;

protected:
    void setCurrentlyUpdatingFunctionPaneDescription(bool updating)
    {
        m_isCurrentlyUpdatingFunctionPaneDescription = updating;
    }
    // The person a value holds when it is one that is neither deleted nor out of its database.
    static Person *usablePerson(const QVariant &value);
    // Takes a snapshot of the window's path (Back returns to the chart as it is now).
    void takeHistorySnapshot();

private:
    bool hasPersonListColumn() const;
    bool isPersonListShown() const;
    int storedSplitterOffset() const;
    // Selects the person as the list would (through the list when there is one).
    void selectPerson(Person *person);

    QString m_selectedPersonUniqueID;
    bool m_isCurrentlyUpdatingFunctionPaneDescription = false;
};
