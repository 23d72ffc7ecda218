/*
 * Supplies the saved-chart form of a gallery of stored objects: one table of texts, names and keys
 * goes to the base class, whose code does the listing, editing, renaming and deleting. The two
 * static functions give the pane's title and icon without an instance, and the macro at the end
 * registers the class as a function pane.
 */
#include "SavedChartsPane.h"

#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "panes/WarningSuppressionKeys.h"

namespace {
const SavedObjectsGalleryPane::Texts &texts()
{
    // Built on the first call and kept until the program ends, so the reference handed to the base
    // constructor cannot dangle. The values are matched by position: a change in the order of
    // Texts needs the same change here.
    static const SavedObjectsGalleryPane::Texts t{QStringLiteral("SavedChart"),
                                                 QStringLiteral("SavedChartsMaskIcon"),
                                                 QStringLiteral("EditChartPane"),
                                                 QStringLiteral("savedChart"),
                                                 "_SavedChartsPane_NoSavedChartPresent",
                                                 "_SavedChartsPane_EditButton",
                                                 "_SavedChartsPane_RemoveButton",
                                                 "_SavedChartsPane_RenameButton",
                                                 "_SavedChartPane_RenameSheetMessage",
                                                 "_SavedChartPane_RenameSheetInformative",
                                                 "_DeleteSavedChartsAlertMessage",
                                                 WarningSuppressionKeys::DeleteSavedChart};
    return t;
}
} // namespace

SavedChartsPane::SavedChartsPane(const FunctionPaneDescriptionPtr &description)
    : SavedObjectsGalleryPane(description, texts())
{
}

QString SavedChartsPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_SavedChartsPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage SavedChartsPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(texts().iconName, true);
}

ALR_REGISTER_FUNCTION_PANE(SavedChartsPane)
