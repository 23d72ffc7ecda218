#pragma once

#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"
#include "charts_reports/SharedSubView_TypeSelection.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartsCreator.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "platform/UserDefaults.h"

#include <QPointer>

// The size-to-fit mode of a chart beside a type column: a chart more than three times as wide
// in proportion as the viewer fits its height (mode 2), any other whole (mode 0).
int typeSelectionChartSizeToFitMode(const QSizeF &objects, const QSizeF &viewer);

// A whole-tree chart pane with the type column at its right (SharedSubView_TypeSelection): the
// kinds the builder draws are listed there, the chosen one goes into a property of the
// builder's configuration, and the column follows that property when it changes elsewhere.
// The column can be hidden and its splitter dragged like the person list's. Base is the chart
// viewer pane class the pane derives from; subclasses name the property and the kinds.
template <typename Base>
class TypeSelectionChartViewerPane : public Base, public SharedSubView_TypeSelectionProtocol
{
public:
    static inline const QString TypeColumnClassName = QStringLiteral("SharedSubView_TypeSelection");
    static inline const QString TypeSplitterIdentifier = QStringLiteral("typeViewSplitter");

    using Base::Base;

    // The configuration property of the kind, the kinds in order ("---" separators included),
    // a kind's title and subtitle.
    virtual QString typeKeyInConfiguration() const = 0;
    virtual QStringList allTypeIdentifiers() const = 0;
    virtual QString titleOfTypeIdentifier(const QString &identifier) const = 0;
    virtual QString subTitleOfTypeIdentifier(const QString &identifier) const = 0;

    SharedSubView_TypeSelection *typeView() const
    {
        FunctionPaneContainerView *container = this->functionPaneContainerView();
        return container ? qobject_cast<SharedSubView_TypeSelection *>(
                               container->functionPaneSubViewControllerWithName(TypeColumnClassName))
                         : nullptr;
    }
    void reloadTypeView()
    {
        if (SharedSubView_TypeSelection *column = typeView())
            column->reloadData();
    }

    QStringList subViewControllerClassNames() const override
    {
        return Base::subViewControllerClassNames() << TypeColumnClassName;
    }
    void pathPaneContainerControllerDidFinishAddingPane() override
    {
        Base::pathPaneContainerControllerDidFinishAddingPane();
        reloadTypeView();
    }
    void chartsCreatorDidUpdateConfigurationTypes() override
    {
        Base::chartsCreatorDidUpdateConfigurationTypes();
        reloadTypeView();
    }
    void teardown() override
    {
        // The column lets go of the builder's configuration before the creator takes it away.
        if (SharedSubView_TypeSelection *column = typeView())
            column->setConfigurationToAssignType(nullptr);
        Base::teardown();
    }
    int sizeToFitMode() const override
    {
        ChartsCoreAnimationViewer *viewer = this->chartsView();
        if (!viewer || !viewer->chartCompositorObjectsContainer())
            return 0;
        return typeSelectionChartSizeToFitMode(
            viewer->chartCompositorObjectsContainer()->boundsOfTopLevelObjects().size(), viewer->viewport()->size());
    }

    // The type column's questions.
    BaseConfiguration *sharedSubViewTypeSelectionRequestsConfigurationToAssignType(SharedSubView_TypeSelection *) override
    {
        ChartsCreator *creator = this->chartsCreator();
        return creator && creator->chartBuilder() ? creator->chartBuilder()->configuration() : nullptr;
    }
    QString sharedSubViewTypeSelectionRequestsKeyInConfigurationToAssignType(SharedSubView_TypeSelection *) override
    {
        return typeKeyInConfiguration();
    }
    QVariantList sharedSubViewTypeSelectionRequestsAllRepresentedObjectsForTypes(SharedSubView_TypeSelection *) override
    {
        QVariantList kinds;
        for (const QString &identifier : allTypeIdentifiers())
            if (identifier != QLatin1String("---"))
                kinds << identifier;
        return kinds;
    }
    QString sharedSubViewTypeSelectionRequestsTitleOfRepresentedObject(SharedSubView_TypeSelection *,
                                                                       const QVariant &object) override
    {
        return titleOfTypeIdentifier(object.toString());
    }
    QString sharedSubViewTypeSelectionRequestsSubTitleOfRepresentedObject(SharedSubView_TypeSelection *,
                                                                          const QVariant &object) override
    {
        return subTitleOfTypeIdentifier(object.toString());
    }

    // Layout: the chart at the left, the column at the right of the splitter.
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override
    {
        if (!column || !view)
            return {};
        const bool isChart = column->className() == BaseChartViewerFunctionPaneController::ChartViewColumnName;
        if (!isChart && column->className() != TypeColumnClassName)
            return {};
        const bool hidden = view->isSubViewControllerHidden(TypeColumnClassName);
        SharedSubView_TypeSelection *types = typeView();
        const int currentWidth = types && types->contentView() ? types->contentView()->width() : 0;
        return ReportColumnLayout::rectForColumn(isChart, hidden, currentWidth,
                                                 ReportColumnLayout::splitterPosition(bounds, storedOffset()), bounds);
    }
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &) override
    {
        FunctionPaneContainerView *container = this->functionPaneContainerView();
        if (!container || container->isSubViewControllerHidden(TypeColumnClassName))
            return {};
        m_splitter = ReportColumnLayout::newSplitter(TypeSplitterIdentifier, this, typeView());
        return {m_splitter.data()};
    }
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *) override
    {
        if (!splitter || splitter->identifier() != TypeSplitterIdentifier)
            return -1;
        minimumRay = bounds.top();
        maximumRay = bounds.bottom();
        return ReportColumnLayout::splitterPosition(bounds, splitter->offset());
    }
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &) override
    {
        if (splitter && splitter->identifier() == TypeSplitterIdentifier)
            splitter->setOffset(ReportColumnLayout::clampedOffset(splitter->offset() + delta));
    }

private:
    int storedOffset() const
    {
        if (m_splitter)
            return m_splitter->offset();
        // Before the first splitter exists, the offset the user left last time.
        const QString key = QStringLiteral("SplitterUserInfo_%1_%2").arg(this->className(), TypeSplitterIdentifier);
        return UserDefaults::standardUserDefaults().dictionaryForKey(key).value(QStringLiteral("offset")).toInt();
    }

    QPointer<FunctionPaneContainerViewSplitterView> m_splitter;
};
