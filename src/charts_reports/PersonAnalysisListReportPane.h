/*
 * Declares a full-size report pane that acts as the delegate of its own type column. The column
 * asks the pane for a configuration, a key in it and the list of represented objects, and then for
 * a title and subtitle of an object. Those objects are data modes carried as variants, so the text
 * answers convert them to int and pass them on to the virtual title and description methods. The
 * layout overrides place the column and the splitter beside the report.
 */
#pragma once

#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"
#include "charts_reports/SharedSubView_TypeSelection.h"

// The list report of the core's person analysis for one data mode, which the user picks in the
// type column at the right of the report.
class PersonAnalysisListReportPane : public BaseFullSizeReportViewerFunctionPaneController,
                                     public SharedSubView_TypeSelectionProtocol
{
    Q_OBJECT
    ALR_REPORT_PANE_ANSWERS(BaseFullSizeReportViewerFunctionPaneController, PersonAnalysisListReportBuilder)

public:
    static inline const QString TypeColumnClassName = QStringLiteral("SharedSubView_TypeSelection");
    static inline const QString TypeSplitterIdentifier = QStringLiteral("typeViewSplitter");
    static inline const QString DataModeKey = QStringLiteral("dataMode");

    // The data modes in order; invalid entries separate groups and are never listed.
    virtual QVariantList allDataModes() const;
    // Virtual like the mode list: a subclass that changes the modes has to answer their titles and
    // descriptions too, because the type column gets its texts through these two methods.
    virtual QString titleOfDataMode(int mode) const;
    virtual QString descriptionOfDataMode(int mode) const;

    QStringList subViewControllerClassNames() const override;
    SharedSubView_TypeSelection *typeView() const;
    void pathPaneContainerControllerDidFinishAddingPane() override;

    BaseConfiguration *
    sharedSubViewTypeSelectionRequestsConfigurationToAssignType(SharedSubView_TypeSelection *) override;
    QString sharedSubViewTypeSelectionRequestsKeyInConfigurationToAssignType(SharedSubView_TypeSelection *) override
    {
        // Names the entry of the configuration answered by the request above, so both answers have
        // to fit together.
        return DataModeKey;
    }
    QVariantList sharedSubViewTypeSelectionRequestsAllRepresentedObjectsForTypes(SharedSubView_TypeSelection *) override;
    QString sharedSubViewTypeSelectionRequestsTitleOfRepresentedObject(SharedSubView_TypeSelection *,
                                                                       const QVariant &object) override
    {
        // An invalid variant converts to 0, so a group separator passed here would be read as mode
        // 0.
        return titleOfDataMode(object.toInt());
    }
    QString sharedSubViewTypeSelectionRequestsSubTitleOfRepresentedObject(SharedSubView_TypeSelection *,
                                                                          const QVariant &object) override
    {
        return descriptionOfDataMode(object.toInt());
    }

    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                           int &maximumRay, const QRect &bounds,
                           FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;

private:
    // A QPointer turns null by itself when the splitter is destroyed, so it has to be checked
    // before use.
    QPointer<FunctionPaneContainerViewSplitterView> m_splitter;
};
