/*
 * Builds the table of categories and functions a main window offers, and runs the window that
 * shows it. Constant rows become functions inside categories, and a favorites category is derived
 * from them at the end; the sidebar and the pane controller both work on that one table. Selecting
 * a function replaces the controller's pane path, while edit requests arrive as notifications and
 * present a further pane. A window is constructed first, gets its widgets through
 * initializeContent, and ends with teardown, after which m_tornDown turns late calls into no-ops.
 * Window frames are stored as text per document file and fitted to the screens when read back.
 */
#include "app/MainWindow.h"

#include "panes/FavoritesPaneCategory.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowDocument.h"
#include "panes/PaneCategoryCountObserver.h"
#include "panes/PaneCategoryProxyFunction.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/UnavailableFunctionPane.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>

#include <cmath>

namespace {

// Flags of one row of the table.
enum RowFlag : unsigned {
    // The bits are independent and are combined in Row::flags. The three Favorite bits describe
    // the entry in the favorites category and Emphasized and Spacing the one in the row's own
    // category, so HourglassChart can be emphasized among the charts and still be plain among the
    // favorites.
    Placeholder = 1u << 0,
    Emphasized = 1u << 1,
    Spacing = 1u << 2,
    Favorite = 1u << 3,
    FavoriteEmphasized = 1u << 4,
    FavoriteSpacing = 1u << 5,
    ReadWriteOnly = 1u << 6,
    FamilySearchLDS = 1u << 7,
    CountInIcon = 1u << 8,
    OverdueCount = 1u << 9,
};

// One function of a category as plain constant data. addRow turns it into a PaneCategoryFunction,
// so a new function usually needs nothing but a new row.
struct Row
{
    const char *paneName;
    // Key for functionWithIdentifier and for selecting from menus. It need not match the pane
    // name: VirtualTreeDiagramPane has the identifier NewVirtualTree.
    const char *identifier;
    const char *titleKey;
    const char *icon;
    unsigned flags;
    // Read only when the Favorite flag is set; other rows carry 0. The numbers form one sequence
    // across all tables, from 1 in the edit rows to 11 in the list reports, so a new favorite has
    // to be placed with the other tables in view.
    int favoriteOrder;
    const char *countEntity; // null: no count of the observer
    const char *countKey;    // the X of "_FunctionTitle_X_SingularCount"; null: no count texts
};

// Row order is the order in which the functions are added. The placeholder comes first, and
// initializeContent selects the first function of the first category, so this row is what a new
// window starts with. Spacing belongs on the last row of a visual group, because the gap follows
// the row. FamilySearchIntegration has to stay in this table, since allAvailablePaneCategories
// looks for it in the first category only.
const Row kEditRows[] = {
    {"EditPlaceholderPane", "EditFunctionsPlaceholder", "_FunctionTitle_EditFunctionsPlaceholder",
     "PlaceholderPaneMaskIcon", Placeholder, 0, nullptr, nullptr},
    {"InteractiveTreePane", "InteractiveTree", "_FunctionTitle_InteractiveTreeEditPaneName",
     "InteractiveTreeMaskIcon", Emphasized | Spacing | Favorite | FavoriteEmphasized | FavoriteSpacing,
     1, nullptr, nullptr},
    {"EditPersonPane", "EditPerson", "_FunctionTitle_PersonListPaneName", "EditPersonMaskIcon",
     Emphasized | Favorite | FavoriteEmphasized, 2, "Person", "Person"},
    {"EditPersonGroupPane", "EditPersonGroup", "_FunctionTitle_PersonGroupPaneName",
     "EditPersonGroupMaskIcon", 0, 0, "PersonGroup", "PersonGroup"},
    {"EditFamilyPane", "EditFamily", "_FunctionTitle_FamilyListPaneName", "EditFamilyMaskIcon", 0, 0,
     "Family", "Family"},
    {"EditPlacePane", "EditPlace", "_FunctionTitle_PlaceListPaneName", "EditPlaceMaskIcon",
     Emphasized | Favorite | FavoriteEmphasized | FavoriteSpacing, 3, "Place", "Place"},
    {"EditSourcePane", "EditSource", "_FunctionTitle_SourceListPaneName", "EditSourceMaskIcon",
     Emphasized, 0, "Source", "Source"},
    {"EditStoryPane", "EditStory", "_FunctionTitle_StoryPaneName", "EditStoryMaskIcon", 0, 0,
     "Story", "Story"},
    {"EditToDoPane", "EditToDo", "_FunctionTitle_ToDosPaneName", "EditToDoMaskIcon", OverdueCount, 0,
     "ToDo", "ToDo"},
    {"EditMediaPane", "EditMedia", "_FunctionTitle_EditMediaPaneName", "EditMediaMaskIcon",
     Emphasized | Spacing, 0, "BaseMedia", "Media"},
    {"FamilySearchLoginHandlerPane", "FamilySearchIntegration", "_FunctionTitle_FamilySearchPaneName",
     "FamilySearchMaskIcon", Spacing | ReadWriteOnly | CountInIcon, 0, nullptr,
     "FamilySearchTaskResults"},
    {"ChangeLogPane", "ChangeLog", "_FunctionTitle_ChangeLogPane", "ChangeLogMaskIcon", 0, 0, nullptr,
     nullptr},
    {"ResearchAssistantPane", "ResearchAssistant", "_FunctionTitle_ResearchAssistantPaneName",
     "ResearchAssistantMaskIcon", ReadWriteOnly, 0, nullptr, nullptr},
    {"SearchPane", "Search", "_FunctionTitle_SearchPaneName", "SearchMaskIcon", 0, 0, nullptr, nullptr},
    {"WebSearchPane", "WebSearch", "_FunctionTitle_WebSearchPaneName", "WebSearchMaskIcon", Spacing, 0,
     nullptr, nullptr},
    {"EditFamilyTreeInformationPane", "FamilyTreeInformation",
     "_FunctionTitle_EditFamilyTreeInformationPaneName", "EditFamilyTreeInformationMaskIcon", Spacing,
     0, nullptr, nullptr},
    {"DatabaseMaintenancePane", "DatabaseMaintenance", "_FunctionTitle_DatabaseMaintenancePaneName",
     "DatabaseMaintenanceMaskIcon", ReadWriteOnly, 0, nullptr, nullptr},
};

// SavedCharts is the one row here with a count, because it lists stored objects; the chart rows
// open a pane without any number beside it. Favorites 4 to 6 continue the sequence begun in the
// edit rows.
const Row kChartsRows[] = {
    {"ChartsPlaceholderPane", "ChartsFunctionsPlaceholder", "_FunctionTitle_ChartsFunctionsPlaceholder",
     "PlaceholderPaneMaskIcon", Placeholder, 0, nullptr, nullptr},
    {"TreeChartPane", "TreeChart", "_FunctionTitle_TreeChartPaneName", "TreeChartMaskIcon",
     Emphasized | Spacing, 0, nullptr, nullptr},
    {"HourglassChartPane", "HourglassChart", "_FunctionTitle_HourglassChartPaneName",
     "HourglassChartMaskIcon", Emphasized | Spacing | Favorite, 4, nullptr, nullptr},
    {"AncestorChartPane", "AncestorChart", "_FunctionTitle_AncestorChartPaneName",
     "AncestorChartMaskIcon", Emphasized | Favorite | FavoriteEmphasized, 5, nullptr, nullptr},
    {"DoubleAncestorChartPane", "DoubleAncestorChart", "_FunctionTitle_DoubleAncestorChartPaneName",
     "DoubleAncestorChartMaskIcon", 0, 0, nullptr, nullptr},
    {"DescendantChartPane", "DescendantChart", "_FunctionTitle_DescendantChartPaneName",
     "DescendantChartMaskIcon", Emphasized | Spacing, 0, nullptr, nullptr},
    {"FanChartPane", "FanChart", "_FunctionTitle_FanChartPaneName", "FanChartMaskIcon",
     Emphasized | Spacing | Favorite | FavoriteEmphasized | FavoriteSpacing, 6, nullptr, nullptr},
    {"DistributionChartPane", "DistributionChart", "_FunctionTitle_DistributionChartPaneName",
     "DistributionChartMaskIcon", Spacing, 0, nullptr, nullptr},
    {"StatisticsChartPane", "StatisticsChart", "_FunctionTitle_StatisticsChartPaneName",
     "StatisticsChartMaskIcon", Spacing, 0, nullptr, nullptr},
    {"TimelineChartPane", "TimelineChart", "_FunctionTitle_TimelineChartPaneName",
     "TimelineChartMaskIcon", Spacing, 0, nullptr, nullptr},
    {"RelationshipChartPane", "RelationshipChart", "_FunctionTitle_RelationshipChartPaneName",
     "RelationshipChartMaskIcon", Spacing, 0, nullptr, nullptr},
    {"SociogramChartPane", "SociogramChart", "_FunctionTitle_SociogramChartPaneName",
     "SociogramChartMaskIcon", Spacing, 0, nullptr, nullptr},
    {"FractalHVTreeChartPane", "FractalHVTreeChart", "_FunctionTitle_FractalHVTreeChartPaneName",
     "FractalHVTreeChartMaskIcon", 0, 0, nullptr, nullptr},
    {"FractalCircularTreeChartPane", "FractalCircularTreeChart",
     "_FunctionTitle_FractalCircularTreeChartPaneName", "FractalCircularTreeChartMaskIcon", 0, 0,
     nullptr, nullptr},
    {"FractalSymmetricalTreeChartPane", "FractalSymmetricalTreeChart",
     "_FunctionTitle_FractalSymmetricalTreeChartPaneName", "FractalSymmetricalTreeChartMaskIcon", 0, 0,
     nullptr, nullptr},
    {"FractalFractalTreeChartPane", "FractalFractalTreeChart",
     "_FunctionTitle_FractalFractalTreeChartPaneName", "FractalFractalTreeChartMaskIcon", Spacing, 0,
     nullptr, nullptr},
    {"GenogramChartPane", "GenogramChart", "_FunctionTitle_GenogramChartPaneName",
     "GenogramChartMaskIcon", Spacing, 0, nullptr, nullptr},
    {"SavedChartsPane", "SavedCharts", "_FunctionTitle_SavedChartsPaneName", "SavedChartsMaskIcon", 0,
     0, "SavedChart", "SavedChart"},
};

// Identifier and pane name differ for the virtual tree and the maps, so a lookup by identifier and
// one by pane name can't be swapped for these rows.
const Row kViewRows[] = {
    {"ViewsPlaceholderPane", "ViewsFunctionsPlaceholder", "_FunctionTitle_ViewsFunctionsPlaceholder",
     "PlaceholderPaneMaskIcon", Placeholder, 0, nullptr, nullptr},
    {"VirtualTreeDiagramPane", "NewVirtualTree", "_FunctionTitle_VirtualTreeDiagramPaneName",
     "VirtualTreeMaskIcon", Emphasized | Spacing | Favorite | FavoriteSpacing, 8, nullptr, nullptr},
    {"VirtualGlobePane", "VirtualGlobe", "_FunctionTitle_VirtualGlobePaneName", "VirtualGlobeMaskIcon",
     Emphasized, 0, nullptr, nullptr},
    {"MapsDiagramPane", "Maps", "_FunctionTitle_MapsDiagramPaneName", "MapsMaskIcon", Spacing, 0,
     nullptr, nullptr},
    {"MediaGalleryPane", "MediaGallery", "_FunctionTitle_MediaGalleryName", "MediaGalleryMaskIcon",
     Spacing, 0, nullptr, nullptr},
    {"FamilyQuizPane", "FamilyQuiz", "_FunctionTitle_FamilyQuizPaneName", "FamilyQuizMaskIcon", 0, 0,
     nullptr, nullptr},
};

// The two favorites here lack FavoriteEmphasized, so they are emphasized among the reports but not
// by default among the favorites.
const Row kReportsRows[] = {
    {"ReportsPlaceholderPane", "ReportsFunctionsPlaceholder",
     "_FunctionTitle_ReportsFunctionsPlaceholder", "PlaceholderPaneMaskIcon", Placeholder, 0, nullptr,
     nullptr},
    {"PersonReportPane", "PersonReport", "_FunctionTitle_PersonReportPaneName", "PersonReportMaskIcon",
     Emphasized | Favorite, 9, nullptr, nullptr},
    {"PersonEventsReportPane", "PersonEventsReport", "_FunctionTitle_PersonEventsReportPaneName",
     "PersonEventsReportMaskIcon", Emphasized, 0, nullptr, nullptr},
    {"FamilyGroupReportPane", "FamilyGroupReport", "_FunctionTitle_FamilyGroupReportPaneName",
     "FamilyGroupReportMaskIcon", 0, 0, nullptr, nullptr},
    {"StoryReportPane", "StoryReport", "_FunctionTitle_StoryReportPaneName", "StoryReportMaskIcon",
     Spacing, 0, nullptr, nullptr},
    {"KinshipReportPane", "KinshipReport", "_FunctionTitle_KinshipReportPaneName",
     "KinshipReportMaskIcon", Emphasized | Favorite, 10, nullptr, nullptr},
    {"AhnentafelReportPane", "AhnentafelReport", "_FunctionTitle_AhnentafelReportPaneName",
     "AhnentafelReportMaskIcon", Emphasized, 0, nullptr, nullptr},
    {"DescendancyReportPane", "DescendancyReport", "_FunctionTitle_DescendancyReportPaneName",
     "DescendancyReportMaskIcon", 0, 0, nullptr, nullptr},
    {"RegisterReportPane", "RegisterReport", "_FunctionTitle_RegisterReportPaneName",
     "RegisterReportMaskIcon", Spacing, 0, nullptr, nullptr},
    {"MapReportPane", "MapReport", "_FunctionTitle_MapReportPaneName", "MapReportMaskIcon", 0, 0,
     nullptr, nullptr},
    {"NarrativeReportPane", "NarrativeReport", "_FunctionTitle_NarrativeReportPaneName",
     "NarrativeReportMaskIcon", 0, 0, nullptr, nullptr},
    {"TimelineReportPane", "TimelineReport", "_FunctionTitle_TimelineReportPaneName",
     "TimelineReportMaskIcon", Emphasized | Spacing, 0, nullptr, nullptr},
    {"TodayReportPane", "TodayReport", "_FunctionTitle_TodayReportPaneName", "TodayReportMaskIcon",
     Spacing, 0, nullptr, nullptr},
    {"StatusReportPane", "StatusReport", "_FunctionTitle_StatusReportPaneName", "StatusReportMaskIcon",
     Spacing, 0, nullptr, nullptr},
    {"SavedReportsPane", "SavedReports", "_FunctionTitle_SavedReportsPaneName", "SavedReportsMaskIcon",
     0, 0, "SavedReport", "SavedReport"},
};

// LDSOrdinancesListReport is the only row of any table with the FamilySearchLDS flag. Its
// availability changes with the login, which is why the sidebar is refreshed in
// familySearchDocumentManagerDidChangeLoginInformation.
const Row kListReportsRows[] = {
    {"ListReportsPlaceholderPane", "ListReportsFunctionsPlaceholder",
     "_FunctionTitle_ListReportsFunctionsPlaceholder", "PlaceholderPaneMaskIcon", Placeholder, 0,
     nullptr, nullptr},
    {"PersonListReportPane", "PersonListReport", "_FunctionTitle_PersonListReportPaneName",
     "PersonListReportMaskIcon", Emphasized | Favorite, 11, nullptr, nullptr},
    {"MarriageListReportPane", "MarriageListReport", "_FunctionTitle_MarriageListReportPaneName",
     "MarriageListReportMaskIcon", Emphasized, 0, nullptr, nullptr},
    {"EventsListReportPane", "EventsListReport", "_FunctionTitle_EventsListReportPaneName",
     "EventsListReportMaskIcon", Emphasized, 0, nullptr, nullptr},
    {"FactsListReportPane", "FactsListReport", "_FunctionTitle_FactsListReportPaneName",
     "FactsListReportMaskIcon", Emphasized, 0, nullptr, nullptr},
    {"PlacesListReportPane", "PlacesListReport", "_FunctionTitle_PlacesListReportPaneName",
     "PlacesListReportMaskIcon", 0, 0, nullptr, nullptr},
    {"SourcesListReportPane", "SourcesListReport", "_FunctionTitle_SourcesListReportPaneName",
     "SourcesListReportMaskIcon", 0, 0, nullptr, nullptr},
    {"ToDoListReportPane", "ToDoListReport", "_FunctionTitle_ToDoListReportPaneName",
     "ToDoListReportMaskIcon", Spacing, 0, nullptr, nullptr},
    {"AnniversaryListReportPane", "AnniversaryListReport",
     "_FunctionTitle_AnniversaryListReportPaneName", "AnniversaryListReportMaskIcon",
     Emphasized | Spacing, 0, nullptr, nullptr},
    {"PlausibilityListReportPane", "PlausibilityListReport",
     "_FunctionTitle_PlausibilityListReportPaneName", "PlausibilityListReportMaskIcon", 0, 0, nullptr,
     nullptr},
    {"DistinctivePersonsListReportPane", "DistinctivePersonsListReport",
     "_FunctionTitle_DistinctivePersonsListReportPaneName", "DistinctivePersonsListReportMaskIcon", 0,
     0, nullptr, nullptr},
    {"PersonAnalysisListReportPane", "PersonAnalysisListReport",
     "_FunctionTitle_PersonAnalysisListReportPaneName", "PersonAnalysisListReportMaskIcon", 0, 0,
     nullptr, nullptr},
    {"LDSOrdinancesListReportPane", "LDSOrdinancesListReport",
     "_FunctionTitle_LDSOrdinancesListReportPaneName", "LDSOrdinancesListReportMaskIcon",
     FamilySearchLDS, 0, nullptr, nullptr},
    {"LabelsListReportPane", "LabelsListReport", "_FunctionTitle_LabelsListReportPaneName",
     "LabelsListReportMaskIcon", 0, 0, nullptr, nullptr},
    {"ChangesListReportPane", "ChangesListReport", "_FunctionTitle_ChangesListReportPaneName",
     "ChangesListReportMaskIcon", Spacing, 0, nullptr, nullptr},
};

// Web sites and books count their saved objects, while the GEDCOM export has nothing stored to
// count. None of these rows is a favorite by default.
const Row kPublishRows[] = {
    {"PublishPlaceholderPane", "PublishFunctionsPlaceholder",
     "_FunctionTitle_PublishFunctionsPlaceholder", "PlaceholderPaneMaskIcon", Placeholder, 0, nullptr,
     nullptr},
    {"WebSiteExportWebSitesPane", "WebSiteExportWebSites", "_FunctionTitle_WebSiteExportWebSitesPaneName",
     "WebSiteExportMaskIcon", Emphasized | Spacing, 0, "SavedWebsite", "SavedWebsite"},
    {"BooksPane", "Books", "_FunctionTitle_BooksPaneName", "BooksPaneMaskIcon",
     Emphasized | Spacing | ReadWriteOnly, 0, "SavedBook", "SavedBook"},
    {"ExportGEDCOMPane", "ExportGEDCOM", "_FunctionTitle_ExportGEDCOMPaneName", "GedcomExportMaskIcon",
     Emphasized, 0, nullptr, nullptr},
};

// The only row written out for the favorites category. Its other entries are proxies made from the
// functions of the other categories, so they must not be listed here as well.
const Row kFavoritesPlaceholder = {"FavoritesPlaceholderPane", "FavoritesFunctionsPlaceholder",
                                   "_FunctionTitle_FavoritesFunctionsPlaceholder",
                                   "PlaceholderPaneMaskIcon", Placeholder, 0, nullptr, nullptr};

QString coreText(const QString &key)
{
    return L10n::core(key, PaneCategoryFunction::CoreTable);
}

QImage maskIcon(const char *name)
{
    return TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(name));
}

// To-dos that are due before today and not in a status that counts as done. The model marks
// the finished status by its identifier.
Predicate overdueToDoPredicate(const QDate &today)
{
    // With today as 10 May, a to-do due on 9 May matches and one due on 10 May doesn't, because
    // the comparison is strict. The null test is a separate branch so that a to-do without any
    // status still counts as open and doesn't depend on how a comparison through a missing
    // relation turns out.
    return Predicate::andOf(
        {Predicate::compare(QStringLiteral("dueDate"), Predicate::Operator::Less, today),
         Predicate::orOf({Predicate::isNull(QStringLiteral("statusConclusionType")),
                          Predicate::compare(QStringLiteral("statusConclusionType.identifier"),
                                             Predicate::Operator::NotEqual,
                                             QStringLiteral("_ToDoStatus_Done"))})});
}

// Creates the function for one row, applies the row's flags as defaults and hands it to the
// category. Both context and observer may be null, as they are for the table of the preference
// panes; without an observer the count texts are still set but no changes are watched.
void addRow(PaneCategory *category, const Row &row, ManagedObjectContext *context,
            PaneCategoryCountObserver *observer)
{
    auto function = std::make_shared<PaneCategoryFunction>(category);
    function->setFunctionPaneDescription(
        FunctionPaneDescription::create(QString::fromLatin1(row.paneName), context));
    function->setLocalizeKeyForTitle(QString::fromLatin1(row.titleKey));
    function->setIcon(maskIcon(row.icon), QString::fromLatin1(row.icon));
    function->setFunctionIdentifier(QString::fromLatin1(row.identifier));

    // The count texts and the watched entity are separate. EditMedia watches BaseMedia but reads
    // _FunctionTitle_Media_SingularCount, and FamilySearchIntegration has texts but no entity,
    // because its number comes from updateCountDisplay instead of the observer.
    if (row.countKey) {
        const QString key = QString::fromLatin1(row.countKey);
        // The observer gets a plain pointer, so it doesn't keep the function alive. teardown
        // therefore stops the observer before it releases the table.
        if (row.countEntity && observer)
            observer->addItemToNotifyForChanges(function.get(), QString::fromLatin1(row.countEntity));
        function->setCountToDisplaySingularFormatString(
            coreText(QStringLiteral("_FunctionTitle_%1_SingularCount").arg(key)));
        function->setCountToDisplayPluralFormatString(
            coreText(QStringLiteral("_FunctionTitle_%1_PluralCount").arg(key)));
    }
    // The to-do row is registered a second time under SpecialIdentifier, next to its ordinary
    // count, so it has two numbers: all to-dos and the overdue ones. The predicate function itself
    // is passed, not a finished predicate, which leaves the date to be supplied by the observer.
    if (row.flags & OverdueCount) {
        if (observer)
            observer->addItemToNotifyForChanges(function.get(), QStringLiteral("ToDo"),
                                                PaneCategoryCountObserver::SpecialIdentifier,
                                                overdueToDoPredicate);
        function->setSpecialCountToDisplaySingularFormatString(
            coreText(QStringLiteral("_FunctionTitle_ToDo_SingularCount_Overdue")));
        function->setSpecialCountToDisplayPluralFormatString(
            coreText(QStringLiteral("_FunctionTitle_ToDo_PluralCount_Overdue")));
        // Zero overdue to-dos are not worth a text of their own, so the special text is limited to
        // counts above zero.
        function->setOnlyShowSpecialCountStringIfGreaterThanNull(true);
    }
    if (row.flags & CountInIcon)
        function->setDisplayCountToDisplayInIcon(true);

    // A placeholder is not a real choice of the user, so it can't be disabled, moved, emphasized
    // or made a favorite. It also gets the gap after it here, which is why the placeholder rows
    // don't carry the Spacing flag.
    if (row.flags & Placeholder) {
        function->setIsAuxiliaryFunction(true);
        function->setCanBeDisabled(false);
        function->setCanBeReordered(false);
        function->setCanBeEmphasized(false);
        function->setCanBeFavorite(false);
        function->setHasSpacingAfterAsDefault(true);
    }
    // From here on the flags set defaults only; the setters with "AsDefault" in their names leave
    // room for a user's own choice.
    if (row.flags & Emphasized)
        function->setEmphasizedAsDefault(true);
    if (row.flags & Spacing)
        function->setHasSpacingAfterAsDefault(true);
    if (row.flags & Favorite) {
        function->setFavoriteAsDefault(true);
        function->setFavoriteAsDefaultOrder(row.favoriteOrder);
    }
    if (row.flags & FavoriteEmphasized)
        function->setFavoriteAsDefaultShouldBeEmphasized(true);
    if (row.flags & FavoriteSpacing)
        function->setFavoriteAsDefaultHasSpacingAfter(true);
    if (row.flags & ReadWriteOnly)
        function->setOnlyAvailableInReadWriteDatabaseMode(true);
    // One flag sets two conditions: being logged in is not enough, the account must be an LDS
    // account too.
    if (row.flags & FamilySearchLDS) {
        function->setOnlyAvailableWhenFamilySearchIsLoggedIn(true);
        function->setOnlyAvailableWhenFamilySearchIsLDSAccount(true);
    }
    // Comes last so that the category receives a function that is completely set up. The local
    // shared pointer ends with this call, so from here on it is the category that has to hold the
    // function.
    category->addFunction(function);
}

// The array length is deduced from the argument, so rows can be added to or removed from a table
// without changing a count anywhere. It works on real arrays only, not on a pointer to the first
// row.
template<size_t N>
void addRows(PaneCategory *category, const Row (&rows)[N], ManagedObjectContext *context,
             PaneCategoryCountObserver *observer)
{
    if (!category)
        return;
    for (const Row &row : rows)
        addRow(category, row, context, observer);
}

// One of the ordinary categories, with its tint for light and dark appearance and the function
// that fills it. Favorites is not described this way, because it has its own class and is filled
// from the other categories.
struct CategoryRow
{
    const char *identifier;
    const char *titleKey;
    const char *icon;
    QColor light;
    QColor dark;
    // A plain function pointer: static member functions fit, lambdas with captures don't. Whatever
    // a fill function needs has to come in through these three parameters.
    void (*fill)(PaneCategory *, ManagedObjectContext *, PaneCategoryCountObserver *);
};

} // namespace

// --- The function table -------------------------------------------------------------------

void MainWindow::fillEditCategory(PaneCategory *category, ManagedObjectContext *context,
                                  PaneCategoryCountObserver *countObserver)
{
    // This and the five functions after it each bind one row table to the signature
    // CategoryRow::fill expects. A null category is ignored in addRows.
    addRows(category, kEditRows, context, countObserver);
}

void MainWindow::fillChartsCategory(PaneCategory *category, ManagedObjectContext *context,
                                    PaneCategoryCountObserver *countObserver)
{
    addRows(category, kChartsRows, context, countObserver);
}

void MainWindow::fillViewCategory(PaneCategory *category, ManagedObjectContext *context,
                                  PaneCategoryCountObserver *countObserver)
{
    addRows(category, kViewRows, context, countObserver);
}

void MainWindow::fillReportsCategory(PaneCategory *category, ManagedObjectContext *context,
                                     PaneCategoryCountObserver *countObserver)
{
    addRows(category, kReportsRows, context, countObserver);
}

void MainWindow::fillListReportsCategory(PaneCategory *category, ManagedObjectContext *context,
                                         PaneCategoryCountObserver *countObserver)
{
    addRows(category, kListReportsRows, context, countObserver);
}

void MainWindow::fillPublishCategory(PaneCategory *category, ManagedObjectContext *context,
                                     PaneCategoryCountObserver *countObserver)
{
    addRows(category, kPublishRows, context, countObserver);
}

// Builds a complete new table on each call and shares nothing with earlier ones. Windows pass
// their context and observer; the preference panes pass null for both and get the same functions
// without watched counts.
PaneCategoryContainerPtr
MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(ManagedObjectContext *context,
                                                               PaneCategoryCountObserver *countObserver)
{
    auto container = std::make_shared<PaneCategoryContainer>();
    // The order of these rows matters beyond display. Edit has to stay first, because the
    // FamilySearch function and the window's initial selection are both taken from the first
    // category.
    const CategoryRow categories[] = {
        {"Edit", "_PaneCategory_Edit", "EditCategoryMaskIcon", QColor::fromRgbF(0.2f, 0.45f, 0.75f),
         QColor::fromRgbF(0.25f, 0.8f, 1.0f), &MainWindow::fillEditCategory},
        {"Charts", "_PaneCategory_Charts", "ChartsCategoryMaskIcon", QColor::fromRgbF(0.1f, 0.6f, 0.6f),
         QColor::fromRgbF(0.3f, 1.0f, 0.7f), &MainWindow::fillChartsCategory},
        {"View", "_PaneCategory_View", "ViewCategoryMaskIcon", QColor::fromRgbF(0.2f, 0.65f, 0.35f),
         QColor::fromRgbF(0.2f, 1.0f, 0.5f), &MainWindow::fillViewCategory},
        {"Reports", "_PaneCategory_Reports", "ReportsCategoryMaskIcon",
         QColor::fromRgbF(0.75f, 0.4f, 0.1f), QColor::fromRgbF(1.0f, 0.6f, 0.3f),
         &MainWindow::fillReportsCategory},
        {"ListReports", "_PaneCategory_ListReports", "ListReportsCategoryMaskIcon",
         QColor::fromRgbF(0.65f, 0.25f, 0.45f), QColor::fromRgbF(1.0f, 0.3f, 0.7f),
         &MainWindow::fillListReportsCategory},
        {"Publish", "_PaneCategory_Publish", "PublishCategoryMaskIcon",
         QColor::fromRgbF(0.5f, 0.15f, 0.65f), QColor::fromRgbF(0.7f, 0.3f, 1.0f),
         &MainWindow::fillPublishCategory},
    };
    // The six rows get the orders 1 to 6, and the favorites category below has the fixed order 7.
    // A further row here would also take 7, so that number has to move along with it.
    int order = 1;
    for (const CategoryRow &row : categories) {
        auto category = std::make_shared<PaneCategory>(QString::fromLatin1(row.identifier), row.light,
                                                       row.dark);
        category->setTitle(coreText(QString::fromLatin1(row.titleKey)));
        category->setIcon(maskIcon(row.icon));
        category->setOrder(order++);
        container->addCategory(category);
        row.fill(category.get(), context, countObserver);
    }
    // Favorites is created after the loop because its proxies refer to functions of the six
    // categories, which have to exist by then.
    auto favorites = std::make_shared<FavoritesPaneCategory>(
        QStringLiteral("Favorites"), QColor::fromRgbF(0.35f, 0.35f, 0.45f),
        QColor::fromRgbF(1.0f, 1.0f, 1.0f));
    favorites->setTitle(coreText(QStringLiteral("_PaneCategory_Favorites")));
    favorites->setIcon(maskIcon("FavoritesCategoryMaskIcon"));
    favorites->setOrder(7);
    favorites->setType(PaneCategory::WideType);
    container->addCategory(favorites);
    addRow(favorites.get(), kFavoritesPlaceholder, context, countObserver);
    // Must follow the filling of the other categories and the adding of favorites to the
    // container. Called earlier, it would find no functions whose favorite flags it could turn
    // into proxies.
    favorites->rebuildFunctionProxiesForChangedFavoriteFlagOrForCompleteReset(false);
    return container;
}

namespace {
// The preference panes edit the same function table the windows show.
const bool alrFunctionTableRegistered = [] {
    // Runs while the program's static objects are initialized, before main. What is handed over is
    // a maker and not a table, so the icons and texts can be loaded when a table is asked for. The
    // bool exists only to give the call a place to run.
    PaneCategoryContainer::registerFunctionTableMaker([] {
        return MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
    });
    return true;
}();
} // namespace

// Linear search that returns the first match in the order of the list, or null when no function
// has the identifier.
PaneCategoryBaseFunctionPtr MainWindow::functionWithIdentifier(const QString &identifier,
                                                               const QList<PaneCategoryPtr> &categories)
{
    for (const PaneCategoryPtr &category : categories)
        for (const auto &function : category->functions())
            if (function->functionIdentifier() == identifier)
                return function;
    return nullptr;
}

// Like functionWithIdentifier, but compares the name in the pane description. Functions without a
// description are passed over, and when several functions share a pane name the first one wins.
PaneCategoryBaseFunctionPtr
MainWindow::functionWithFunctionPaneName(const QString &paneName, const QList<PaneCategoryPtr> &categories)
{
    for (const PaneCategoryPtr &category : categories)
        for (const auto &function : category->functions())
            if (const FunctionPaneDescriptionPtr d = function->functionPaneDescription())
                if (d->functionPaneName() == paneName)
                    return function;
    return nullptr;
}

void MainWindow::registerStandInPanesForMissingFunctionPanes(const PaneCategoryContainerPtr &table)
{
    if (!table)
        return;
    for (const PaneCategoryPtr &category : table->categories())
        for (const auto &function : category->functions()) {
            const FunctionPaneDescriptionPtr d = function->functionPaneDescription();
            if (d && !FunctionPaneClassRegistry::classNamed(d->functionPaneName()))
                registerFunctionPane<UnavailableFunctionPane>(d->functionPaneName());
        }
}

// Builds the window's table on the first call and returns the same one afterwards. After teardown
// it returns null and doesn't build a new table, so callers that may run late have to check the
// result.
PaneCategoryContainerPtr MainWindow::allAvailablePaneCategories()
{
    if (m_paneCategoryContainer || m_tornDown)
        return m_paneCategoryContainer;
    // The observer has to exist before the table, because addRow registers the functions with it
    // while the rows are read.
    m_countObserver = std::make_unique<PaneCategoryCountObserver>(m_context);
    m_paneCategoryContainer = allAvailablePaneCategoriesWithManagedObjectContext(m_context,
                                                                                 m_countObserver.get());
    // Kept so that updateCountDisplay needn't search for it each time. The cast yields null when
    // the function is missing or of another class, and updateCountDisplay then does nothing.
    if (!m_paneCategoryContainer->categories().isEmpty())
        m_familySearchFunction = std::dynamic_pointer_cast<PaneCategoryFunction>(
            m_paneCategoryContainer->categories().first()->functionWithIdentifier(
                QStringLiteral("FamilySearchIntegration")));
    registerStandInPanesForMissingFunctionPanes(m_paneCategoryContainer);
    // Queried only now, when all functions have been registered, so that one pass covers them all.
    m_countObserver->initialQueryCounts();
    updateCountDisplay();
    return m_paneCategoryContainer;
}

// --- The window ----------------------------------------------------------------------------

MainWindow::MainWindow(ManagedObjectContext *context, CoreDataPackageController *packageController,
                       const QString &displayName, QWidget *parent)
    : PathPaneContainerWindow(parent)
    , m_ownDocument(std::make_unique<MainWindowDocument>(context, packageController, displayName))
    , m_context(context)
    , m_packageController(packageController)
{
    // m_document is a plain pointer to the document in use, and in this constructor it points to
    // the one the window owns. The rest of the class goes through m_document and doesn't care
    // which constructor ran.
    m_document = m_ownDocument.get();
    setMinimumSize(MinimumMainWindowSize);
    m_ownDocument->setWindowForSheet(this);
    setDocumentTitle(displayName);
    // Requests are heard from here on, although the panes don't exist before initializeContent. A
    // request that comes due earlier is dropped in delayedEditObject because there is no
    // controller yet.
    initEditRequests();
}

// For a document that belongs to someone else: the window neither owns it nor makes itself the
// document's window for sheets. A null document is accepted and leaves the title unset.
MainWindow::MainWindow(PathPaneDocument *document, ManagedObjectContext *context,
                       CoreDataPackageController *packageController, QWidget *parent)
    : PathPaneContainerWindow(parent)
    , m_document(document)
    , m_context(context)
    , m_packageController(packageController)
{
    setMinimumSize(MinimumMainWindowSize);
    if (document)
        setDocumentTitle(document->displayName());
    initEditRequests();
}

void MainWindow::setDocumentTitle(const QString &displayName)
{
    // "[*]" is where the window shows its modified mark while the document has unsaved changes.
    QString escaped = displayName;
    // Qt reads a doubled "[*]" as the literal text. A document named "Tree[*]" therefore becomes
    // "Tree[*][*][*]": the first pair is shown as "[*]" and the last one is the modified mark.
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(escaped + QStringLiteral("[*]"));
}

// The call is qualified because virtual dispatch no longer reaches derived classes here. It does
// nothing if teardown has already run.
MainWindow::~MainWindow()
{
    MainWindow::teardown();
}

// window() stops at the nearest top-level widget, so a widget inside a separate dialog gives null
// even if the dialog's parent is a main window.
MainWindow *MainWindow::mainWindowForWidget(const QWidget *widget)
{
    return widget ? qobject_cast<MainWindow *>(widget->window()) : nullptr;
}

// Until initializeContent has created the pane area the base class's view is returned, so anything
// that asks too early would put its panes in the wrong place.
QWidget *MainWindow::containerViewForPathPaneContainerController()
{
    if (m_paneArea)
        return m_paneArea;
    return PathPaneContainerWindow::containerViewForPathPaneContainerController();
}

void MainWindow::initializeContent()
{
    initializeContent(m_document);
}

// Builds the sidebar, the pane area and the controller's table, once per window. A document passed
// here replaces the one from the constructor; null keeps it.
void MainWindow::initializeContent(PathPaneDocument *document)
{
    if (m_contentInitialized || m_tornDown)
        return;
    // Set before any work is done, so a nested call made while the content is being built returns
    // at once and doesn't create a second sidebar.
    m_contentInitialized = true;
    if (document && document != m_document)
        m_document = document;

    // Created without a parent; addWidget below makes the splitter its parent and so its owner.
    m_sidebar = new MainWindowCategoryAndFunctionSelectionView;
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    m_splitter->addWidget(m_sidebar);
    m_paneArea = new QWidget;
    m_paneArea->setObjectName(QStringLiteral("paneArea"));
    m_paneArea->resize(200, 200);
    m_splitter->addWidget(m_paneArea);
    // Stretch 0 and 1 give extra width to the pane area when the window grows, while the sidebar
    // keeps its width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The pane area is asked for at least 200 pixels. With a sidebar of 240, a window 1000 wide
    // gives 240 and 760, while one 300 wide would leave 60 and asks for 200 instead.
    m_splitter->setSizes({m_sidebar->width(), qMax(200, width() - m_sidebar->width())});
    setCentralWidget(m_splitter);
    // Dragging the handle changes the pane area without resizing the window, so the controller has
    // to be told separately.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        if (pathPaneContainerController())
            pathPaneContainerController()->manualUpdateForPotentiallySafeAreaChanged();
    });

    // Has to run after m_paneArea exists, because containerViewForPathPaneContainerController
    // hands out the base class's view until then. The controller used in the following lines is
    // fetched only after this call.
    PathPaneContainerWindow::initializeContent(m_document);
    PathPaneContainerController *controller = pathPaneContainerController();
    const PaneCategoryContainerPtr table = allAvailablePaneCategories();
    // The controller starts with an empty path; the selection at the end of this method is what
    // brings in the first function.
    controller->setFunctionPaneDescriptionContainer(std::make_shared<FunctionPaneDescriptionsContainer>());
    controller->setAvailablePaneCategories(table->pathPaneCategories());

    m_sidebar->setPathPaneContainerController(controller);
    // The login state is set before buildViews and before the categories arrive, so that functions
    // tied to a FamilySearch login are judged by the real state from the start.
    m_sidebar->setFamilySearchState(familySearchHasValidAccessToken(), familySearchHasOrdinanceAccess());
    // Added as a delegate to follow later logins and scanner results; teardown removes it again.
    if (FamilySearchDocumentManager *manager = familySearchDocumentManager())
        manager->addDelegate(this);
    m_sidebar->buildViews();
    connect(m_sidebar, &MainWindowCategoryAndFunctionSelectionView::selectedPaneCategoryChanged, this,
            &MainWindow::sidebarSelectedPaneCategoryChanged);
    m_sidebar->setAvailablePaneCategories(table->categories());
    // Functions flagged ReadWriteOnly become available or unavailable with this state, so the
    // sidebar has to check them again.
    if (m_document)
        connect(m_document, &PathPaneDocument::readOnlyStateChanged, this, [this] {
            if (m_sidebar)
                m_sidebar->updateForChangedFunctionAvailabilities();
        });
    // Done last, with the sidebar's signal already connected, so that a category change caused by
    // this selection also reaches the tint color.
    if (!table->categories().isEmpty() && !table->categories().first()->functions().isEmpty())
        m_sidebar->setSelectedPaneCategoryFunction(table->categories().first()->functions().first());
}

// Moves the color connection from the old category to the new one and updates the tint. Leaving
// early for an unchanged category also prevents a second connection to the same object.
void MainWindow::sidebarSelectedPaneCategoryChanged()
{
    if (!m_sidebar || m_tornDown)
        return;
    const PaneCategoryPtr category = m_sidebar->selectedPaneCategory();
    if (category == m_lastKnownCategory)
        return;
    // Without this, a color change of a category that is no longer selected would still trigger a
    // forced tint update of the window.
    if (m_lastKnownCategory)
        disconnect(m_lastKnownCategory.get(), nullptr, this, nullptr);
    m_lastKnownCategory = category;
    if (m_lastKnownCategory)
        connect(m_lastKnownCategory.get(), &PathPaneCategory::colorChanged, this, [this] {
            // updateTintColor returns without notifying when the color is the one already set. The
            // forced call after it makes sure that the change is passed on in that case too.
            updateTintColor();
            tintColorHasBeenChangedForced(this, true);
        });
    updateTintColor();
}

// Takes over the color of the last known category. Without a category the previous tint stays, and
// an equal color ends the method before anything is notified.
void MainWindow::updateTintColor()
{
    if (!m_lastKnownCategory)
        return;
    const QColor color = m_lastKnownCategory->color();
    if (color == customWindowTintColor())
        return;
    setCustomWindowTintColor(color);
    tintColorHasBeenChangedForced(this, false);
}

PathPaneCategoryPtr
MainWindow::knownSelectedPaneCategoryForNewPathPaneContainerController(PathPaneContainerController *)
{
    return m_lastKnownCategory;
}

// Differs from the method above for favorites: the tint comes from the category the favorite's
// target belongs to. For a favorite of EditPerson that is Edit, although the sidebar shows
// Favorites.
PathPaneCategoryPtr
MainWindow::knownSelectedPaneCategoryForTintColorForNewPathPaneContainerController(PathPaneContainerController *)
{
    if (!m_sidebar)
        return nullptr;
    const PaneCategoryBaseFunctionPtr function = m_sidebar->selectedPaneCategoryFunction();
    if (!function)
        return m_lastKnownCategory;
    PaneCategory *category = function->category();
    if (auto *proxy = qobject_cast<PaneCategoryProxyFunction *>(function.get()))
        if (proxy->targetFunction())
            category = proxy->targetFunction()->category();
    // function->category() gives a plain pointer, but the caller needs a shared one, so the
    // category is looked up by its identifier in this window's table.
    if (category && m_paneCategoryContainer)
        return m_paneCategoryContainer->categoryWithIdentifier(category->identifier());
    return m_lastKnownCategory;
}

void MainWindow::pathPaneContainerControllerDidRebuildPanes(PathPaneContainerController *controller)
{
    PathPaneContainerWindow::pathPaneContainerControllerDidRebuildPanes(controller);
}

// Makes the function's pane the only one in the path. An unknown identifier, or a function without
// a pane description, leaves the path as it is.
void MainWindow::selectFunctionWithIdentifier(const QString &identifier)
{
    if (!m_paneCategoryContainer || !pathPaneContainerController())
        return;
    const PaneCategoryBaseFunctionPtr function
        = functionWithIdentifier(identifier, m_paneCategoryContainer->categories());
    if (!function || !function->functionPaneDescription())
        return;
    const FunctionPaneDescriptionsContainerPtr path = pathPaneContainerController()->functionPaneDescriptionContainer();
    if (!path)
        return;
    const FunctionPaneDescriptionPtr last = path->lastFunctionPaneDescription();
    // Only the last pane counts, and only by name. If the person list is already last, nothing is
    // rebuilt; if a person's edit pane was opened after it, the names differ and the path goes
    // back to the list alone.
    if (last && last->functionPaneName() == function->functionPaneDescription()->functionPaneName())
        return;
    path->replaceFunctionPaneDescriptionsWithFunctionPaneDescriptions({function->functionPaneDescription()},
                                                                      true);
}

// A menu item may stand for a function or for a category. The object is used for its class and
// identifier, and the matching entry is then looked up in this window's own table.
void MainWindow::selectFunctionOrCategoryFromMenuItem(QObject *representedObject)
{
    if (!m_sidebar || !m_paneCategoryContainer || !representedObject)
        return;
    if (auto *function = qobject_cast<PaneCategoryBaseFunction *>(representedObject)) {
        // For a favorite the sidebar is first switched to the category that holds the proxy. An
        // ordinary function goes straight to the selection by identifier.
        if (qobject_cast<PaneCategoryProxyFunction *>(function) && function->category())
            m_sidebar->setSelectedPaneCategory(
                m_paneCategoryContainer->categoryWithIdentifier(function->category()->identifier()));
        selectFunctionWithIdentifier(function->functionIdentifier());
        return;
    }
    if (auto *category = qobject_cast<PaneCategory *>(representedObject))
        m_sidebar->setSelectedPaneCategory(m_paneCategoryContainer->categoryWithIdentifier(category->identifier()));
}

// The notification center is shared by the program, so each open window receives each request.
// delayedEditObject sorts out which window it concerns.
void MainWindow::initEditRequests()
{
    NotificationCenter::defaultCenter().addObserver(
        this, ShowEditForObjectNotificationName,
        [this](const Notification &notification) { requestEditForObject(notification.userInfo); });
}

// The callback and the delayed call both capture this, so both have to be gone before the window
// is destroyed.
void MainWindow::teardownEditRequests()
{
    DelayedPerform::cancelPreviousPerformRequests(this);
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Postpones the edit so that the sender of the notification can finish first. The dictionary is
// captured by value, because the notification is over by the time the delayed call runs.
void MainWindow::requestEditForObject(const QVariantMap &dictionary)
{
    if (m_tornDown)
        return;
    DelayedPerform::performAfterDelay(this, QStringLiteral("delayedEditObject:"), EditRequestDelaySeconds,
                                      [this, dictionary] { delayedEditObject(dictionary); });
}

// Opens the edit pane of the requested object, or of its owner, on top of the current path. The
// state is checked again here, because the window may have changed during the delay.
void MainWindow::delayedEditObject(const QVariantMap &dictionary)
{
    if (m_tornDown || !pathPaneContainerController())
        return;
    BaseObject *object = dictionary.value(ObjectKey).value<BaseObject *>();
    const QString contentControllerName = dictionary.value(ContentControllerClassNameToMakeVisibleKey).toString();
    // Comparing the contexts makes only windows that work on the object's own context react, so a
    // request from one document doesn't open a pane in another.
    if (!object || !m_context || object->managedObjectContext() != m_context)
        return;
    // The objects that have no edit pane of their own open their owner's.
    struct Owner
    {
        const char *entity;
        const char *key;
    };
    // One pass is enough: a PersonEvent is replaced by its person, and the person then matches
    // none of the remaining entities. An event without a person turns object into null, which the
    // test inside the loop and the one after it catch.
    for (const Owner &owner : {Owner{"PersonEvent", "person"}, Owner{"PersonFact", "person"},
                               Owner{"FamilyEvent", "family"}, Owner{"SourceKeyValue", "source"}}) {
        if (object && object->isKindOfEntity(QString::fromLatin1(owner.entity)))
            object = object->value(QString::fromLatin1(owner.key)).value<BaseObject *>();
    }
    if (!object)
        return;
    // Null for an object that has no edit pane, in which case the request is ignored.
    const FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object);
    if (!description)
        return;
    // Tells the pane which of its content controllers to show. It has to be set before the
    // description is presented.
    if (!contentControllerName.isEmpty())
        description->setAttribute(ContentControllerClassNameToMakeVisibleKey, contentControllerName);
    // Unlike selectFunctionWithIdentifier, this lets the controller fit the pane into the existing
    // path and doesn't replace the path with it.
    pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

// Returns null as soon as m_tornDown is set, so the callers below fall back to "not logged in"
// during teardown. teardown itself therefore asks the package controller directly when it removes
// the delegate.
FamilySearchDocumentManager *MainWindow::familySearchDocumentManager() const
{
    return m_packageController && !m_tornDown ? m_packageController->familySearchDocumentManager() : nullptr;
}

bool MainWindow::familySearchHasValidAccessToken() const
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    return manager && manager->hasValidAccessToken();
}

bool MainWindow::familySearchHasOrdinanceAccess() const
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    return manager && manager->hasOrdinanceAccess();
}

// Sets the number on the FamilySearch function, which has no entity for the observer to count.
// Without a valid login -1 is passed, so that "no count" stays distinct from a real result of 0.
void MainWindow::updateCountDisplay()
{
    if (!m_familySearchFunction)
        return;
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    m_familySearchFunction->setCountToDisplay(
        manager && manager->hasValidAccessToken() ? manager->totalResultsOfAllBackgroundScanners() : -1);
}

// The sidebar needs the new state before it checks the functions again, otherwise it would judge
// them by the old login. The count changes as well, since it depends on the access token.
void MainWindow::familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *)
{
    if (m_sidebar) {
        m_sidebar->setFamilySearchState(familySearchHasValidAccessToken(), familySearchHasOrdinanceAccess());
        m_sidebar->updateForChangedFunctionAvailabilities();
    }
    updateCountDisplay();
}

void MainWindow::familySearchDocumentManagerBackgroundScannerDidUpdateResults(FamilySearchDocumentManager *,
                                                                              FamilySearchBackgroundScanner *,
                                                                              const QList<BaseObject *> &)
{
    updateCountDisplay();
}

void MainWindow::familySearchDocumentManagerBackgroundScannerDidChangeState(FamilySearchDocumentManager *,
                                                                            FamilySearchBackgroundScanner *)
{
    updateCountDisplay();
}

// Empty for a document without a file, since there is no path to store the position under.
QString MainWindow::windowPositionDefaultsKey() const
{
    const QString path = m_document ? m_document->filePath() : QString();
    return path.isEmpty() ? QString() : WindowPositionOfFileKeyFormat.arg(path);
}

// geometry() leaves out the title bar and borders, so the stored frame matches setGeometry and not
// move.
void MainWindow::rememberWindowPosition()
{
    saveFrame(m_document ? m_document->filePath() : QString(), geometry());
}

// A frame at 10, 20 that is 800 by 600 becomes "{{10, 20}, {800, 600}}". frameFromString reads
// exactly this form, so the two have to be changed together.
QString MainWindow::stringFromFrame(const QRect &frame)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

// Reads the text written by stringFromFrame and gives nothing for any other form. "{{10.6, -20},
// {800, 600.4}}" becomes 11, -20, 800 and 600. Positions may be negative, for screens left of or
// above the primary one; the pattern allows no sign on the sizes.
std::optional<QRect> MainWindow::frameFromString(const QString &text)
{
    // Numbers may carry a fraction; the frame is rounded to whole pixels.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*\{\s*\{\s*(-?\d+(?:\.\d+)?)\s*,\s*(-?\d+(?:\.\d+)?)\s*\}\s*,)"
        R"(\s*\{\s*(\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    qint64 values[4];
    for (int i = 0; i < 4; ++i) {
        const double value = match.captured(i + 1).toDouble();
        // The limit is checked before rounding, so that the later conversion to int can't
        // overflow. It also rejects numbers with so many digits that they turn into infinity.
        if (!std::isfinite(value) || std::abs(value) > 1.0e6)
            return std::nullopt;
        values[i] = std::llround(value);
    }
    // Checked after rounding, because a width of 0.4 passes the pattern but rounds to 0.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

// Moves and, if necessary, shrinks a frame so that it lies completely on one screen. The first
// entry of screens must be the primary one. Without screens, or with an empty frame, the frame is
// returned unchanged.
QRect MainWindow::frameConstrainedToScreens(const QRect &frame, const QList<QRect> &screens)
{
    if (screens.isEmpty() || frame.isEmpty())
        return frame;
    // The screen the frame overlaps most; the primary one when it is off every screen.
    QRect screen;
    qint64 bestArea = 0;
    for (const QRect &candidate : screens) {
        const QRect overlap = candidate.intersected(frame);
        // Computed in 64 bits: frameFromString lets sides of up to a million pixels through, and
        // their product doesn't fit into an int.
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        // Strictly greater, so with equal overlaps the earlier screen wins, which favors the
        // primary one.
        if (area > bestArea) {
            bestArea = area;
            screen = candidate;
        }
    }
    const bool offEveryScreen = bestArea == 0;
    if (offEveryScreen)
        screen = screens.first();
    // Can only apply to the fallback screen, since a screen chosen by its overlap has an area.
    if (screen.isEmpty())
        return frame;

    // The size is limited before the position. Only a frame no larger than the screen can be
    // shifted so that opposite edges both fit.
    QRect result = frame;
    result.setWidth(qMin(frame.width(), screen.width()));
    result.setHeight(qMin(frame.height(), screen.height()));
    // A frame off every screen, for example one saved on a monitor that is now unplugged, is
    // centered, because shifting would leave it stuck to an edge.
    if (offEveryScreen) {
        result.moveCenter(screen.center());
        return result;
    }
    // Shift it back in as far as it sticks out.
    if (result.right() > screen.right())
        result.moveRight(screen.right());
    // On a screen 1920 wide starting at 0, right() is 1919. A frame at x 1500 with width 800 ends
    // at 2299, and moving its right edge to 1919 puts its left edge at 1120. The bottom edge works
    // the same way.
    if (result.bottom() > screen.bottom())
        result.moveBottom(screen.bottom());
    // After the size limit at most one of two opposite edges sticks out, so these corrections
    // don't undo the ones before them.
    if (result.left() < screen.left())
        result.moveLeft(screen.left());
    if (result.top() < screen.top())
        result.moveTop(screen.top());
    return result;
}

// Gives nothing when no frame is stored or the stored text can't be read, so the caller can keep
// its own size and position. The screens are asked for on each call, as they may have changed
// since the frame was saved.
std::optional<QRect> MainWindow::savedFrameForFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString key = WindowPositionOfFileKeyFormat.arg(path);
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (defaults.objectIsMissing(key))
        return std::nullopt;
    const std::optional<QRect> frame = frameFromString(defaults.stringForKey(key));
    if (!frame)
        return std::nullopt;
    QList<QRect> screens;
    // Placed first because frameConstrainedToScreens falls back to the first entry.
    // availableGeometry leaves out areas such as the taskbar, so a restored window doesn't end up
    // under them.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    return frameConstrainedToScreens(*frame, screens);
}

// Stores the frame under the file's path, so each file has its own position and a moved or renamed
// file starts without one. An empty path or frame is ignored and doesn't overwrite an earlier
// entry.
void MainWindow::saveFrame(const QString &path, const QRect &frame)
{
    if (path.isEmpty() || frame.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setString(WindowPositionOfFileKeyFormat.arg(path), stringFromFrame(frame));
    // Written out at once, because the window is usually closing and the program may end right
    // after it.
    defaults.synchronize();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Taken before the base class handles the event, while the window still has its geometry. It
    // is therefore saved even if the close is then refused.
    rememberWindowPosition();
    PathPaneContainerWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    PathPaneContainerWindow::changeEvent(event);
}

// Ends the window's connections to the document, the shared services and the sidebar; repeated
// calls do nothing. The order matters: incoming calls are cut off first, the panes go next, and
// the function table they use is released last.
void MainWindow::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is taken apart, so that callbacks triggered by the following steps
    // return early.
    m_tornDown = true;
    if (m_lastKnownCategory)
        disconnect(m_lastKnownCategory.get(), nullptr, this, nullptr);
    m_lastKnownCategory.reset();
    teardownEditRequests();
    if (m_packageController)
        m_packageController->familySearchDocumentManager()->removeDelegate(this);
    if (m_sidebar) {
        // Disconnected before its own teardown, so that selection changes made while it empties
        // itself don't reach this window.
        disconnect(m_sidebar, nullptr, this, nullptr);
        m_sidebar->teardown();
    }
    PathPaneContainerWindow::teardown();
    // Must come before the table is released below, since the observer was given plain pointers to
    // its functions.
    if (m_countObserver)
        m_countObserver->teardown();
    m_familySearchFunction.reset();
    m_paneCategoryContainer.reset();
}

ManagedObjectContext *MainWindow::managedObjectContext() const
{
    return m_context;
}
