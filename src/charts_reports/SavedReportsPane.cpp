/*
 * Gives the shared gallery its stored-report variant: a single table of entity, icon, editor and
 * text keys goes to the base constructor, and the base does the rest of the work. The display name
 * and icon are static, so they can be had without creating a pane.
 */
#include "SavedReportsPane.h"

#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "panes/WarningSuppressionKeys.h"

namespace {
const SavedObjectsGalleryPane::Texts &texts()
{
    // The initialisers are positional and must keep the field order of Texts; several neighbours
    // share a type, so two swapped keys would still compile. The table is built on first use and
    // then shared by the constructor and the icon lookup.
    static const SavedObjectsGalleryPane::Texts t{QStringLiteral("SavedReport"),
                                                 QStringLiteral("SavedReportsMaskIcon"),
                                                 QStringLiteral("EditReportPane"),
                                                 QStringLiteral("savedReport"),
                                                 "_SavedReportsPane_NoSavedReportPresent",
                                                 "_SavedReportsPane_EditButton",
                                                 "_SavedReportsPane_RemoveButton",
                                                 "_SavedReportsPane_RenameButton",
                                                 "_SavedReportsPane_RenameSheetMessage",
                                                 "_SavedReportsPane_RenameSheetInformative",
                                                 "_DeleteSavedReportsAlertMessage",
                                                 WarningSuppressionKeys::DeleteSavedReport};
    return t;
}
} // namespace

SavedReportsPane::SavedReportsPane(const FunctionPaneDescriptionPtr &description)
    : SavedObjectsGalleryPane(description, texts())
{
}

QString SavedReportsPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_SavedReportsPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage SavedReportsPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    // Reads the icon name from the same table the gallery gets, so both use one name.
    return TQDrawing_ImagesHelper::imageNamed(texts().iconName, true);
}

ALR_REGISTER_FUNCTION_PANE(SavedReportsPane)
