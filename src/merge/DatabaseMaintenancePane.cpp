/*
 * Builds a scrollable list of maintenance tools from a fixed table and turns a click on one of
 * their buttons into the matching tool. A button carries an action name: isActionAvailable decides
 * by it whether the button is enabled when the rows are built, and performAction later dispatches
 * the click by the same name to a registered sheet, a dialog class, another pane, the place ID
 * matcher or a document command. Document commands and the read-only alert go through one shared
 * set of hooks, which has to be filled before a pane builds its content. Row numbers link the
 * table, the button lists and the read-only rule.
 */
#include "merge/DatabaseMaintenancePane.h"

#include "core/model/ManagedObjectContext.h"
#include "core/panes/FunctionPaneDescription.h"
#include "merge/DatabaseMaintenanceDateFormats.h"
#include "merge/DatabaseMaintenanceEmptyEntries.h"
#include "merge/DatabaseMaintenanceFailedDates.h"
#include "merge/DatabaseMaintenanceFamilyGenderSwitch.h"
#include "merge/DatabaseMaintenanceOptimizeMedia.h"
#include "merge/DatabaseMaintenanceNameFormats.h"
#include "merge/BulkChangeGuard.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/ProgressWindow.h"
#include "panes/PathPaneContainerController.h"
#include "panes/SheetRegistry.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The one set of hooks shared by the panes of the process. Being a local static it is created at
// the first call, so setDocumentHooks can run early in start-up without depending on the
// initialisation order of other globals. Until it is filled the functions are empty, which is why
// callers test each one before calling it.
DatabaseMaintenancePane::DocumentHooks &hooks()
{
    static DatabaseMaintenancePane::DocumentHooks h;
    return h;
}

// Looks up a key in the pane's own string table. The OK button of the completion alert does not
// come through here, as its text is in the common table of the core.
QString text(const QString &key)
{
    return L10n::app(key, QStringLiteral("DatabaseMaintenance"));
}

// Name of the dynamic property that holds a button's action, written in addFunctionWithTitleKey
// and read back in actionOfButton.
const char *const ActionProperty = "maintenanceAction";

// One entry of the row table. The pointers refer to string literals, which live as long as the
// program, so nothing here is owned or freed.
struct RowDescription
{
    const char *title;
    const char *description;
    const char *image;
    QList<std::pair<const char *, const char *>> buttons; // text key, action
};

// The rows in order; the row number is the index.
const QList<RowDescription> &rowTable()
{
    // The position in this list is the row number used elsewhere. Inserting or moving an entry
    // therefore also means adapting the range 8 to 11 in rowRefusesReadOnlyDatabase, and a changed
    // number of entries needs the same change in RowCount, from which the height of the rows view
    // is computed. A new action name must be known to both isActionAvailable and performAction, or
    // its button stays disabled or does nothing.
    static const QList<RowDescription> rows = {
        {"_DatabaseMaintenance_SearchAndReplaceTitle", "_DatabaseMaintenance_SearchAndReplaceDescription",
         "SearchAndReplaceIcon", {{"_DatabaseMaintenance_SearchAndReplaceButton", "openSearchAndReplace"}}},
        {"_DatabaseMaintenance_CustomConclusionTypesTitle", "_DatabaseMaintenance_CustomConclusionTypesDescription",
         "CustomConclusionTypesIcon",
         {{"_DatabaseMaintenance_EditPersonEventTypesButton", "editPersonEventTypes"},
          {"_DatabaseMaintenance_EditPersonFactTypesButton", "editPersonFactTypes"},
          {"_DatabaseMaintenance_EditFamilyEventTypesButton", "editFamilyEventTypes"}}},
        {"_DatabaseMaintenance_CustomAdditionalNameConclusionTypesTitle",
         "_DatabaseMaintenance_CustomAdditionalNameConclusionTypesDescription", "CustomAdditionalNameConclusionTypeIcon",
         {{"_DatabaseMaintenance_EditAdditionalNameTypesButton", "editAdditionalNameTypes"}}},
        {"_DatabaseMaintenance_CustomAssociateRelationConclusionTypesTitle",
         "_DatabaseMaintenance_CustomAssociateRelationConclusionTypesDescription",
         "CustomAssociateRelationConclusionTypeIcon",
         {{"_DatabaseMaintenance_EditAssociateRelationConclusionTypesButton", "editAssociateRelationTypes"}}},
        {"_DatabaseMaintenance_CustomToDoTypesTitle", "_DatabaseMaintenance_CustomToDoTypesDescription",
         "CustomToDoTypesIcon",
         {{"_DatabaseMaintenance_EditToDoPriorityTypesButton", "editToDoPriorityTypes"},
          {"_DatabaseMaintenance_EditToDoStatusTypesButton", "editToDoStatusTypes"},
          {"_DatabaseMaintenance_EditToDoTypeTypesButton", "editToDoTypeTypes"}}},
        {"_DatabaseMaintenance_CustomPlaceTemplateTypesTitle", "_DatabaseMaintenance_CustomPlaceTemplateDescription",
         "CustomPlaceTemplateTypeIcon", {{"_DatabaseMaintenance_EditPlaceTemplateTypesButton", "editPlaceTemplateTypes"}}},
        {"_DatabaseMaintenance_FindGeoNameIDsForPlacesTitle", "_DatabaseMaintenance_FindGeoNameIDsForPlacesDescription",
         "FindGeoNameIDsIcon", {{"_DatabaseMaintenance_FindGeoNameIDsForPlacesButton", "findGeoNameIDs"}}},
        {"_DatabaseMaintenance_CustomSourceTemplateTypesTitle", "_DatabaseMaintenance_CustomSourceTemplateDescription",
         "CustomSourceTemplateTypeIcon",
         {{"_DatabaseMaintenance_EditSourceTemplateTypesButton", "editSourceTemplateTypes"}}},
        {"_DatabaseMaintenance_MergeTitle", "_DatabaseMaintenance_MergeDescription", "MergeIcon",
         {{"_DatabaseMaintenance_MergeButton", "merge"}}},
        {"_DatabaseMaintenance_ExportSubtreeTitle", "_DatabaseMaintenance_ExportSubtreeDescription", "ExportSubtreeIcon",
         {{"_DatabaseMaintenance_ExportSubtreeButton", "exportSubtree"}}},
        {"_DatabaseMaintenance_RemoveSubtreeTitle", "_DatabaseMaintenance_RemoveSubtreeDescription", "RemoveSubtreeIcon",
         {{"_DatabaseMaintenance_RemoveSubtreeButton", "removeSubtree"}}},
        {"_DatabaseMaintenance_FailedDatesTitle", "_DatabaseMaintenance_FailedDatesDescription", "FailedDatesIcon",
         {{"_DatabaseMaintenance_FailedDatesButton", "openFailedDates"}}},
        {"_DatabaseMaintenance_DateFormatsTitle", "_DatabaseMaintenance_DateFormatsDescription", "DateFormatIcon",
         {{"_DatabaseMaintenance_DateFormatsButton", "openDateFormats"}}},
        {"_DatabaseMaintenance_NameFormatsTitle", "_DatabaseMaintenance_NameFormatsDescription", "NameFormatIcon",
         {{"_DatabaseMaintenance_NameFormatsButton", "openNameFormats"}}},
        {"_DatabaseMaintenance_EmptyEntriesTitle", "_DatabaseMaintenance_EmptyEntriesDescription", "EmptyEntriesIcon",
         {{"_DatabaseMaintenance_EmptyEntriesButton", "openEmptyEntries"}}},
        {"_DatabaseMaintenance_FamilyGenderSwitchTitle", "_DatabaseMaintenance_FamilyGenderSwitchDescription",
         "FamilySwitchIcon", {{"_DatabaseMaintenance_FamilyGenderSwitchButton", "openFamilyGenderSwitch"}}},
        {"_DatabaseMaintenance_DuplicateSearchTitle", "_DatabaseMaintenance_DuplicateSearchDescription",
         "DuplicateSearchIcon", {{"_DatabaseMaintenance_DuplicateSearchButton", "openDuplicateSearch"}}},
        {"_DatabaseMaintenance_OptimizeMediaTitle", "_DatabaseMaintenance_OptimizeMediaDescription",
         "OptimizeMediaIcon", {{"_DatabaseMaintenance_OptimizeMediaButton", "optimizeMedia"}}},
    };
    return rows;
}

// The conclusion-type entity each type-editor button edits.
const QHash<QString, QString> &conclusionTypeEntities()
{
    // The keys have to match the action names in rowTable exactly. The map is used twice: its keys
    // tell that an action belongs to the conclusion type sheet, and its value becomes the entity
    // name in the sheet request, so "editToDoTypeTypes" opens EditConclusionTypesSheet for
    // ConclusionToDoTypeType.
    static const QHash<QString, QString> entities = {
        {QStringLiteral("editPersonEventTypes"), QStringLiteral("ConclusionPersonEventType")},
        {QStringLiteral("editPersonFactTypes"), QStringLiteral("ConclusionPersonFactType")},
        {QStringLiteral("editFamilyEventTypes"), QStringLiteral("ConclusionFamilyEventType")},
        {QStringLiteral("editAdditionalNameTypes"), QStringLiteral("ConclusionAdditionalNameType")},
        {QStringLiteral("editAssociateRelationTypes"), QStringLiteral("ConclusionAssociateRelationType")},
        {QStringLiteral("editToDoPriorityTypes"), QStringLiteral("ConclusionToDoPriorityType")},
        {QStringLiteral("editToDoStatusTypes"), QStringLiteral("ConclusionToDoStatusType")},
        {QStringLiteral("editToDoTypeTypes"), QStringLiteral("ConclusionToDoTypeType")}};
    return entities;
}

// The document commands of rows 8 to 10.
const QHash<QString, QString> &documentCommands()
{
    // Translates a button's action into the command name that the hooks understand. Both
    // isAvailable and perform receive the translated name, so for "merge" the document is asked
    // about "openMergeDatabasesSheet".
    static const QHash<QString, QString> commands = {
        {QStringLiteral("merge"), QStringLiteral("openMergeDatabasesSheet")},
        {QStringLiteral("exportSubtree"), QStringLiteral("exportSubtreeOfCurrentFamilyTree")},
        {QStringLiteral("removeSubtree"), QStringLiteral("removeSubtreeFromCurrentFamilyTree")}};
    return commands;
}

} // namespace

void DatabaseMantenancePaneFunctionBackgroundView::setIndex(qint64 index)
{
    m_index = index;
    update();
}

// Odd rows get the tint colour, mixed half with black, at 5 percent opacity, so the pane's
// background still shows through; even rows are left unpainted apart from the line. The half-point
// offset puts the one-pixel separator in the middle of the last pixel row: at a height of 150 it
// is drawn at 149.5.
void DatabaseMantenancePaneFunctionBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_index % 2 == 1) {
        const QColor shade = CommonColorsHelper::blendedColor(CommonColorsHelper::generalAppTintColor(), 0.5, Qt::black);
        painter.fillRect(rect(), CommonColorsHelper::colorWithAlpha(shade, 0.05));
    }
    painter.setPen(CommonColorsHelper::tertiarySeparatorColor());
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

// Replaces the whole set at once, so a function left empty here also clears one set before.
// Buttons ask isAvailable while the rows are being built and are not updated afterwards, so hooks
// that arrive later leave the document buttons of an existing pane disabled.
void DatabaseMaintenancePane::setDocumentHooks(DocumentHooks documentHooks)
{
    hooks() = std::move(documentHooks);
}

DatabaseMaintenancePane::DatabaseMaintenancePane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    setRegisteredClassName(QStringLiteral("DatabaseMaintenancePane"));
}

// The observer added in manuallyCreateContentView captures this pane. Without the removal a later
// change of appearance would call updateImages on a destroyed object.
DatabaseMaintenancePane::~DatabaseMaintenancePane()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString DatabaseMaintenancePane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return text(QStringLiteral("_DatabaseMaintenancePaneName"));
}

QImage DatabaseMaintenancePane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("DatabaseMaintenanceMaskIcon"), true, QSize(32, 32));
}

void DatabaseMaintenancePane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // There may be no statistics object; then the opening of the pane is simply not counted.
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("DatabaseMaintenancePane"));
}

// Can be called before the content view exists, hence the tests for the view and its layout.
// Margins that change earlier are not lost, because manuallyCreateContentView reads the current
// ones when it creates the layout.
void DatabaseMaintenancePane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    // The rows start below the navigation bar and end above the bottom bar.
    if (QWidget *view = contentView(); view && view->layout())
        view->layout()->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
}

// Runs once after the rows are built and again at each change of appearance. The pictures are
// fetched again by name and coloured afresh, so a new tint is applied to the plain image and not
// on top of an already coloured pixmap; this is why m_images keeps the name beside the label.
void DatabaseMaintenancePane::updateImages()
{
    const QColor tint = CommonColorsHelper::secondaryLabelColor();
    for (QLabel *description : std::as_const(m_descriptions)) {
        QPalette secondary = description->palette();
        secondary.setColor(QPalette::WindowText, tint);
        description->setPalette(secondary);
    }
    for (const auto &[label, name] : std::as_const(m_images))
        label->setPixmap(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::imageNamed(name, true, QSize(72, 72)), tint)));
}

// Builds the widgets from the outside in: a holder whose layout carries the margins, the scroll
// area, and in it the view that the rows are placed in by hand. m_rowsView must exist before the
// first addFunctionWithTitleKey call, since the rows become its children, and updateImages must
// follow the loop, since that fills the lists it goes through.
bool DatabaseMaintenancePane::manuallyCreateContentView()
{
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
    auto *scroll = new QScrollArea(holder);
    m_scrollArea = scroll;
    holderLayout->addWidget(scroll);
    scroll->setObjectName(QStringLiteral("DatabaseMaintenancePaneScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the rows view follow the width of the viewport, which in turn triggers the layouters
    // below. Its height is fixed, so the vertical direction scrolls.
    scroll->setWidgetResizable(true);
    m_rowsView = new QWidget;
    m_rowsView->setObjectName(QStringLiteral("DatabaseMaintenancePaneRows"));
    m_rowsView->setAutoFillBackground(false);
    // The rows begin one point down and the last separator is kept inside: 1 + 18 × 150 − 3.
    m_rowsView->setFixedHeight(1 + RowCount * RowHeight - 3);
    // Lower limit for the row width, as there is no horizontal scroll bar. At 560 the texts are
    // 560 − 198 = 362 wide and end at 386, and the picture starts at 436.
    m_rowsView->setMinimumWidth(560);
    const QList<RowDescription> &table = rowTable();
    for (int i = 0; i < table.size(); ++i) {
        // The pairs are split into two lists of equal length, where entry i of one belongs to
        // entry i of the other.
        QStringList keys, actions;
        for (const auto &[key, action] : table.at(i).buttons) {
            keys << QString::fromLatin1(key);
            actions << QString::fromLatin1(action);
        }
        addFunctionWithTitleKey(QString::fromLatin1(table.at(i).title), QString::fromLatin1(table.at(i).description),
                                QString::fromLatin1(table.at(i).image), keys, actions, i);
    }
    scroll->setWidget(m_rowsView);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, because QScrollArea switches autoFillBackground on for the
    // widget it is given. Otherwise the view would paint its own background behind the rows.
    m_rowsView->setAutoFillBackground(false);
    updateImages();
    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) { updateImages(); });
    setContentView(holder);
    return true;
}

namespace {

// Keeps the row's children placed by the width it is given: texts grow with it, the picture
// stays at the right edge.
class RowLayouter : public QObject
{
public:
    // The layouter is a child of the row it watches, so it is deleted together with it and needs
    // no other owner.
    RowLayouter(QWidget *row, QLabel *title, QLabel *description, QLabel *image)
        : QObject(row), m_row(row), m_title(title), m_description(description), m_image(image)
    {
        row->installEventFilter(this);
    }
    // Works with the row's width w: the texts start at 24 and end at w − 174, the picture takes
    // the 100 points that end 24 before the right edge. For w = 700 the texts are 502 wide and the
    // picture starts at 576. The max keeps a very narrow row from giving the labels a negative
    // width. The description ends at 48 + 54 = 102, exactly where the buttons begin.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const int w = m_row->width();
            m_title->setGeometry(24, 16, std::max(0, w - 198), 24);
            m_description->setGeometry(24, 48, std::max(0, w - 198), 54);
            m_image->setGeometry(w - 124, 16, 100, 118);
        }
        // The event is only observed; returning true would keep it from reaching the row itself.
        return false;
    }

private:
    QWidget *m_row;
    QLabel *m_title, *m_description, *m_image;
};

// Stretches the rows to the width of their container and stacks them. It holds a pointer to the
// pane's list and not a copy, so rows appended after its creation take part in the next resize.
class RowsContainerLayouter : public QObject
{
public:
    RowsContainerLayouter(QWidget *container, const QList<DatabaseMantenancePaneFunctionBackgroundView *> *rows)
        : QObject(container), m_container(container), m_rows(rows)
    {
        container->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Uses the same formula as addFunctionWithTitleKey, and the two must stay equal or the
        // rows would jump at the first resize. Row 2, for example, starts at 1 + 2 × 150 = 301.
        if (event->type() == QEvent::Resize)
            for (int i = 0; i < m_rows->size(); ++i)
                m_rows->at(i)->setGeometry(0, 1 + i * DatabaseMaintenancePane::RowHeight, m_container->width(),
                                           DatabaseMaintenancePane::RowHeight);
        return false;
    }

private:
    QWidget *m_container;
    const QList<DatabaseMantenancePaneFunctionBackgroundView *> *m_rows;
};

} // namespace

// Creates one row with its labels, picture and buttons. It must be called with index 0, 1, 2 and
// so on without gaps: the view is placed by index, but m_rows and m_buttons are filled by
// appending, and buttonsOfRow and performAction take the list position as the row number.
void DatabaseMaintenancePane::addFunctionWithTitleKey(const QString &titleKey, const QString &descriptionKey,
                                                      const QString &imageName, const QStringList &buttonNameKeys,
                                                      const QStringList &actions, int index)
{
    // The list is empty only for the first row, so the container gets a single layouter. The row
    // is appended at the end of this method, after this test.
    if (m_rows.isEmpty())
        new RowsContainerLayouter(m_rowsView, &m_rows);
    auto *row = new DatabaseMantenancePaneFunctionBackgroundView(m_rowsView);
    row->setObjectName(QStringLiteral("DatabaseMaintenanceRow%1").arg(index));
    row->setIndex(index);
    row->setGeometry(0, 1 + index * RowHeight, m_rowsView->width(), RowHeight);

    auto *title = new QLabel(text(titleKey), row);
    title->setObjectName(QStringLiteral("title"));
    QFont bold = title->font();
    bold.setPointSizeF(14);
    bold.setBold(true);
    title->setFont(bold);
    auto *description = new QLabel(text(descriptionKey), row);
    description->setObjectName(QStringLiteral("description"));
    QFont small = description->font();
    small.setPointSizeF(11);
    description->setFont(small);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descriptions.append(description);

    auto *image = new QLabel(row);
    image->setObjectName(QStringLiteral("image"));
    image->setAlignment(Qt::AlignCenter);
    m_images.append({image, imageName});
    // The labels have no geometry of their own yet. Qt sends a widget its pending resize event
    // before it is first shown, and that event lets the layouter place them.
    new RowLayouter(row, title, description, image);

    QList<QPushButton *> buttons;
    int x = 24;
    for (int i = 0; i < buttonNameKeys.size(); ++i) {
        auto *button = new QPushButton(text(buttonNameKeys.at(i)), row);
        // A key without a matching action yields an empty string here, which isActionAvailable
        // does not know, so such a button would be disabled.
        const QString action = actions.value(i);
        button->setObjectName(action);
        button->setProperty(ActionProperty, action);
        // The button takes the size its translated text needs before its width is used for the
        // next one. With a first button 120 wide, the second starts at 24 + 120 + 8 = 152.
        button->adjustSize();
        button->move(x, 102);
        x += button->width() + 8;
        button->setEnabled(isActionAvailable(action));
        connect(button, &QPushButton::clicked, this, [this, action, button] { performAction(action, button); });
        buttons << button;
    }
    // Both lists grow together, one entry per row, and this keeps their positions equal to the row
    // number.
    m_rows << row;
    m_buttons << buttons;
}

// A row number outside the list gives an empty list and not an error.
QList<QPushButton *> DatabaseMaintenancePane::buttonsOfRow(int row) const
{
    return m_buttons.value(row);
}

// Gives an empty string for a null button and also for one that was not created by this pane,
// since the property is then missing.
QString DatabaseMaintenancePane::actionOfButton(const QPushButton *button)
{
    return button ? button->property(ActionProperty).toString() : QString();
}

// The answer depends on the row number alone: 11 gives false, 17 gives true. Numbers outside the
// table also count as refusing, among them the −1 that performAction uses when it finds no row for
// the sender.
bool DatabaseMaintenancePane::rowRefusesReadOnlyDatabase(int row)
{
    // The failed dates only read; merging and the subtree rows decide in their own commands
    // (exporting reads, the others refuse). The geographic IDs are written, so that row refuses
    // here as well as in the core.
    return !(row >= 8 && row <= 11);
}

// Tells whether something exists that can carry out the action; it is asked once per button, while
// the row is built. Sheets and the search pane are looked up by name in their registries, document
// commands are left to the hook, and the dialogs named at the end are compiled in and need no
// lookup. An unknown name gives false.
bool DatabaseMaintenancePane::isActionAvailable(const QString &action) const
{
    if (conclusionTypeEntities().contains(action))
        return SheetRegistryHelper::isRegistered(QStringLiteral("EditConclusionTypesSheet"));
    if (action == QLatin1String("editPlaceTemplateTypes"))
        return SheetRegistryHelper::isRegistered(QStringLiteral("EditPlaceTemplatesSheet"));
    if (action == QLatin1String("editSourceTemplateTypes"))
        return SheetRegistryHelper::isRegistered(QStringLiteral("EditSourceTemplatesSheet"));
    if (action == QLatin1String("openDuplicateSearch"))
        return SheetRegistryHelper::isRegistered(QStringLiteral("MergeDuplicateEntriesSheet"));
    if (action == QLatin1String("openSearchAndReplace"))
        return FunctionPaneClassRegistry::classNamed(QStringLiteral("SearchAndReplacePane")) != nullptr;
    if (action == QLatin1String("findGeoNameIDs"))
        return true;
    // With no isAvailable hook the document commands count as unavailable, and their buttons stay
    // disabled.
    if (documentCommands().contains(action))
        return hooks().isAvailable && hooks().isAvailable(documentCommands().value(action));
    return action == QLatin1String("openFailedDates") || action == QLatin1String("openDateFormats")
           || action == QLatin1String("openNameFormats") || action == QLatin1String("openEmptyEntries")
           || action == QLatin1String("openFamilyGenderSwitch") || action == QLatin1String("optimizeMedia");
}

// Null as long as the pane has no content view; otherwise the top-level window that contains it,
// used as the parent for sheets, alerts and progress windows.
QWidget *DatabaseMaintenancePane::windowForSheets() const
{
    return contentView() ? contentView()->window() : nullptr;
}

// The hook may receive a null document, when the pane is in no container, and a null window, so it
// has to cope with both.
void DatabaseMaintenancePane::showReadOnlyAlert()
{
    if (hooks().showReadOnlyAlert)
        hooks().showReadOnlyAlert(pathPaneContainerController() ? pathPaneContainerController()->document() : nullptr,
                                  windowForSheets());
}

// Receives the clicks of all the buttons. The read-only test comes before the dispatch, so a
// refused action opens nothing. The names tested here mirror those in isActionAvailable; a name
// missing here falls through the chain without any effect.
void DatabaseMaintenancePane::performAction(const QString &action, QPushButton *sender)
{
    // The row is found through the button lists, as the action name does not carry it. The loop
    // ends at the first row that contains the sender; if none does, row stays −1 and the action is
    // treated as one that writes.
    int row = -1;
    for (int i = 0; i < m_buttons.size() && row < 0; ++i)
        if (m_buttons.at(i).contains(sender))
            row = i;
    if (rowRefusesReadOnlyDatabase(row) && isInReadOnlyMode()) {
        showReadOnlyAlert();
        return;
    }
    if (conclusionTypeEntities().contains(action))
        openSheetNamed(QStringLiteral("EditConclusionTypesSheet"), conclusionTypeEntities().value(action));
    else if (action == QLatin1String("editPlaceTemplateTypes"))
        openSheetNamed(QStringLiteral("EditPlaceTemplatesSheet"));
    else if (action == QLatin1String("editSourceTemplateTypes"))
        openSheetNamed(QStringLiteral("EditSourceTemplatesSheet"));
    else if (action == QLatin1String("openDuplicateSearch"))
        openSheetNamed(QStringLiteral("MergeDuplicateEntriesSheet"));
    else if (action == QLatin1String("openSearchAndReplace"))
        openSearchAndReplace();
    else if (action == QLatin1String("findGeoNameIDs"))
        findGeoNameIDs();
    else if (documentCommands().contains(action))
        openDocumentCommand(documentCommands().value(action), sender);
    else if (action == QLatin1String("openFailedDates"))
        openPaneForPaneClass<DatabaseMaintenanceFailedDates>();
    else if (action == QLatin1String("openDateFormats"))
        openPaneForPaneClass<DatabaseMaintenanceDateFormats>();
    else if (action == QLatin1String("openNameFormats"))
        openPaneForPaneClass<DatabaseMaintenanceNameFormats>();
    else if (action == QLatin1String("openEmptyEntries"))
        openPaneForPaneClass<DatabaseMaintenanceEmptyEntries>();
    else if (action == QLatin1String("openFamilyGenderSwitch"))
        openPaneForPaneClass<DatabaseMaintenanceFamilyGenderSwitch>();
    else if (action == QLatin1String("optimizeMedia"))
        openPaneForPaneClass<DatabaseMaintenanceOptimizeMedia>();
}

// Opens a dialog class that can be built from the object context alone. Without a context nothing
// is opened. The definition can stay in this source file because performAction, also here, is what
// instantiates it.
template<typename Dialog>
void DatabaseMaintenancePane::openPaneForPaneClass()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return;
    auto dialog = std::make_shared<Dialog>(context);
    dialog->openAsSheetModalForWindow(windowForSheets());
}

// Opens a sheet by its registered name, so this file does not need the sheet's class. The entity
// name is filled for the conclusion type editor and stays empty for the other sheets.
void DatabaseMaintenancePane::openSheetNamed(const QString &className, const QString &entityName)
{
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    request.entityName = entityName;
    SheetRegistryHelper::openSheet(className, request, windowForSheets());
}

// Adds the search pane to the container that holds this one instead of opening a sheet; a pane
// without a container therefore does nothing. The attribute is set before the append, so the
// container receives a complete description.
void DatabaseMaintenancePane::openSearchAndReplace()
{
    PathPaneContainerController *container = pathPaneContainerController();
    if (!container)
        return;
    FunctionPaneDescriptionPtr description =
        FunctionPaneDescription::create(QStringLiteral("SearchAndReplacePane"), managedObjectContext());
    description->setAttribute(QStringLiteral("showEntityNameControl"), true);
    container->appendFunctionPaneWithFunctionPaneDescription(description);
}

void DatabaseMaintenancePane::findGeoNameIDs()
{
    // The controller exists only during a run, so a set pointer means that matching is still going
    // on. This ignores a second click that arrives while the first run is processing events.
    if (m_findGeoNameIDs)
        return;
    m_findGeoNameIDs = std::make_unique<FindPlaceGeoNameIDController>(managedObjectContext());
    // The delegate has to be set before the start, since the requests for the progress window and
    // the final message come back to this pane through it.
    m_findGeoNameIDs->setDelegate(this);
    // Nothing is sent anywhere: there is nothing to ask.
    m_findGeoNameIDs->userHasBeenAsked();
    m_findGeoNameIDs->startMatchingGeoNameIDsByCoordinates();
    // Destroys the controller as soon as the start call returns, so the matching has to be
    // complete by then. It also clears the guard above, and the button works again.
    m_findGeoNameIDs.reset();
}

std::shared_ptr<ProgressWindowProtocol>
DatabaseMaintenancePane::findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(FindPlaceGeoNameIDController *)
{
    return std::make_shared<ProgressWindow>(windowForSheets());
}

void DatabaseMaintenancePane::findPlaceGeoNameIDControllerDidStop(FindPlaceGeoNameIDController *,
                                                                  std::shared_ptr<ProgressWindowProtocol>,
                                                                  const QString &localizedCompletionMessage,
                                                                  const QString &completionInformative)
{
    // The alert needs both a message and an informative text; if either is empty, the run ends
    // without one.
    if (localizedCompletionMessage.isEmpty() || completionInformative.isEmpty())
        return;
    BulkChangeGuard::showAlert(windowForSheets(), localizedCompletionMessage, completionInformative,
                               {L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon"))});
}

// Passes the command to the document together with the clicked button. Nothing happens without a
// container or a perform hook, and the hook's result is not used here.
void DatabaseMaintenancePane::openDocumentCommand(const QString &command, QPushButton *sender)
{
    PathPaneContainerController *container = pathPaneContainerController();
    if (container && hooks().perform)
        hooks().perform(container->document(), sender, command);
}

ALR_REGISTER_FUNCTION_PANE(DatabaseMaintenancePane)
