/*
 * Puts a column for choosing the analysis type beside the report, with a splitter between the two.
 * The analyzer supplies the modes and their texts, and the column gets the report builder's
 * configuration to assign the chosen type to. The splitter's offset is the shared state of the
 * layout: dragging changes it, and both the column rectangles and the splitter position are worked
 * out from it by ReportColumnLayout.
 */
#include "charts_reports/PersonAnalysisListReportPane.h"

#include "core/reports/LocalizationManager.h"
#include "core/reports/ReportCreator.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"

#include "core/reports/PersonAnalysisAnalyzer.h"

namespace {
// Titles and descriptions follow the default localization, whatever the report's own configuration
// says.
const LocalizationManager *outputLanguage()
{
    return LocalizationManager::localizationManagerForLocaleIdentifier(
        LocalizationManager::defaultLocalizationIdentifier());
}
} // namespace

QVariantList PersonAnalysisListReportPane::allDataModes() const
{
    return PersonAnalysisAnalyzer::allDataModes();
}

QString PersonAnalysisListReportPane::titleOfDataMode(int mode) const
{
    return PersonAnalysisAnalyzer::titleOfDataMode(mode, outputLanguage());
}

QString PersonAnalysisListReportPane::descriptionOfDataMode(int mode) const
{
    return PersonAnalysisAnalyzer::descriptionOfDataMode(mode, outputLanguage());
}

QStringList PersonAnalysisListReportPane::subViewControllerClassNames() const
{
    return BaseFullSizeReportViewerFunctionPaneController::subViewControllerClassNames()
           << TypeColumnClassName;
}

SharedSubView_TypeSelection *PersonAnalysisListReportPane::typeView() const
{
    // The result is null while there is no container or no such column in it, so callers check it
    // before use.
    FunctionPaneContainerView *container = functionPaneContainerView();
    return container ? qobject_cast<SharedSubView_TypeSelection *>(
                           container->functionPaneSubViewControllerWithName(TypeColumnClassName))
                     : nullptr;
}

void PersonAnalysisListReportPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFullSizeReportViewerFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (SharedSubView_TypeSelection *column = typeView())
        column->reloadData();
}

BaseConfiguration *PersonAnalysisListReportPane::sharedSubViewTypeSelectionRequestsConfigurationToAssignType(
    SharedSubView_TypeSelection *)
{
    // The column gets null as long as there is no report creator or builder.
    BaseReportBuilder *builder = reportCreator() ? reportCreator()->reportBuilder() : nullptr;
    return builder ? builder->configuration() : nullptr;
}

QVariantList PersonAnalysisListReportPane::sharedSubViewTypeSelectionRequestsAllRepresentedObjectsForTypes(
    SharedSubView_TypeSelection *)
{
    QVariantList modes;
    for (const QVariant &mode : allDataModes())
        if (mode.isValid() && !mode.isNull())
            modes.append(mode);
    return modes;
}

QRect PersonAnalysisListReportPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                                            const QRect &bounds, FunctionPaneContainerView *view)
{
    if (!column)
        return {};
    const bool isReport = column->className() == ReportColumnClassName;
    // Columns other than the report and the type column get an empty rectangle.
    if (!isReport && column->className() != TypeColumnClassName)
        return {};
    const bool hidden = view->isSubViewControllerHidden(TypeColumnClassName);
    SharedSubView_TypeSelection *types = typeView();
    const int currentWidth = types && types->contentView() ? types->contentView()->width() : 0;
    // Until a splitter has been made the offset counts as 0, just as the width above is 0 without
    // a content view.
    const int offset = m_splitter ? m_splitter->offset() : 0;
    return ReportColumnLayout::rectForColumn(isReport, hidden, currentWidth,
                                             ReportColumnLayout::splitterPosition(bounds, offset), bounds);
}

QList<FunctionPaneContainerViewSplitterView *>
PersonAnalysisListReportPane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *container = functionPaneContainerView();
    // With the type column hidden there is nothing to divide, so no splitter is offered.
    if (!container || container->isSubViewControllerHidden(TypeColumnClassName))
        return {};
    // Kept as well as returned, because rectOfSubViewController reads the offset from this same
    // splitter.
    m_splitter = ReportColumnLayout::newSplitter(TypeSplitterIdentifier, this, typeView());
    return {m_splitter.data()};
}

int PersonAnalysisListReportPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter,
                                                     int &minimumRay, int &maximumRay,
                                                     const QRect &bounds, FunctionPaneContainerView *view)
{
    // Called for the limits it may write into minimumRay and maximumRay; its return value is not
    // used, and -1 is the answer for a splitter other than the type splitter.
    BaseReportViewerFunctionPaneController::positionOfSplitter(splitter, minimumRay, maximumRay,
                                                               bounds, view);
    if (!splitter || splitter->identifier() != TypeSplitterIdentifier)
        return -1;
    // The same calculation as in rectOfSubViewController, so the splitter stays at the edge the
    // columns are laid out to.
    return ReportColumnLayout::splitterPosition(bounds, splitter->offset());
}

void PersonAnalysisListReportPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter,
                                                                 int delta, const QRect &bounds)
{
    // The clamp applies to the sum and not to the delta: an offset of 10 dragged by 5 passes 15 to
    // it. The new offset is stored before the base class handles the drag, so anything it lays out
    // already uses it.
    if (splitter && splitter->identifier() == TypeSplitterIdentifier)
        splitter->setOffset(ReportColumnLayout::clampedOffset(splitter->offset() + delta));
    BaseFullSizeReportViewerFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

ALR_REGISTER_REPORT_PANE(PersonAnalysisListReportPane)
