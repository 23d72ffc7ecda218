/*
 * Lists the tags and dates that a GEDCOM import could not parse, and lets the user settle what
 * happens to each tag before the analyzer finishes its work. loadNibNamed() builds the widgets,
 * then nibDidLoad() fills the two table models from the analyzer and connects the signals, so it
 * relies on the widgets being there. Selecting a tag refills the action pop-up, and a pick there
 * is written straight into the shared GedcomUnparsableTag. That is why close() hands over no list
 * of choices: it takes the window down and calls resolve() on the analyzer.
 */
#include "publishing/GedcomImporterIssuesAnalyzerSheet.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"
#include "core/gedcom/GedcomUnparsableTag.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "platform/L10n.h"
#include "publishing/PublishingViews.h"
#include "publishing/TextExportWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

// ---- Tags model ----------------------------------------------------------------------------

void GedcomImporterIssuesAnalyzerSheet_TagsModel::setTags(
    const std::vector<std::shared_ptr<GedcomUnparsableTag>> &tags)
{
    // The reset makes attached views drop their selection and indexes, since old rows need not
    // match new ones. Copying the vector copies shared pointers, so the model keeps its tags
    // alive, and a change made through tagAtRow() reaches the same objects the caller holds.
    beginResetModel();
    m_tags = tags;
    endResetModel();
}

// The pointer is borrowed: it is good while the model still lists the tag, so do not keep it
// across setTags(). Rows out of range, including the -1 of an invalid index, give null. With 3
// tags, rows 0 to 2 give a tag, while 3 and -1 give null.
GedcomUnparsableTag *GedcomImporterIssuesAnalyzerSheet_TagsModel::tagAtRow(int row) const
{
    return row >= 0 && row < int(m_tags.size()) ? m_tags.at(size_t(row)).get() : nullptr;
}

// The chosen action is changed in the tag itself, which the model cannot notice, so the caller has
// to report it here for the table to redraw. The Action cell is the one that data() reads from the
// selected action, so no other cell is announced.
void GedcomImporterIssuesAnalyzerSheet_TagsModel::actionChangedAtRow(int row)
{
    if (row >= 0 && row < int(m_tags.size()))
        Q_EMIT dataChanged(index(row, ActionColumn), index(row, ActionColumn));
}

// A valid parent is a cell, and a cell of a flat table has no child rows. Returning the size for
// it would make the model look like a tree.
int GedcomImporterIssuesAnalyzerSheet_TagsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

int GedcomImporterIssuesAnalyzerSheet_TagsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GedcomImporterIssuesAnalyzerSheet_TagsModel::data(const QModelIndex &index, int role) const
{
    const GedcomUnparsableTag *tag = tagAtRow(index.row());
    if (!tag)
        return {};
    // Tooltip and alignment have to be answered before the display role check below, which returns
    // an empty value for whatever role is left.
    if (role == Qt::ToolTipRole && index.column() == TagColumn)
        return tag->isMisplaced() ? L10n::app("_GedcomImporterIssuesAnalyzerSheet_MisplacedTag")
                                  : L10n::app("_GedcomImporterIssuesAnalyzerSheet_UnknownTag");
    if (role == Qt::TextAlignmentRole && index.column() == CountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case TagColumn:
        return tag->tag();
    case ContextColumn:
        return tag->context();
    case CountColumn:
        return tag->occurrenceCount();
    case ActionColumn:
        // An action is a dictionary. One without a display name yields an invalid QVariant, and
        // the cell stays empty.
        return tag->selectedResolveActionDictionary().value(
            GedcomUnparsableTag::ActionDisplayNameKey);
    case SampleColumn:
        return tag->sampleValue();
    default:
        return {};
    }
}

QVariant GedcomImporterIssuesAnalyzerSheet_TagsModel::headerData(int section,
                                                                 Qt::Orientation orientation,
                                                                 int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TagColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_TagColumn");
    case ContextColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_ContextColumn");
    case CountColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_CountColumn");
    case ActionColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_ActionColumn");
    case SampleColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_SampleColumn");
    default:
        return {};
    }
}

// ---- Events model --------------------------------------------------------------------------

void GedcomImporterIssuesAnalyzerSheet_EventsModel::setEvents(const ObjectList &events)
{
    // The list holds plain pointers, so the model does not keep the events alive. They must
    // outlast their stay here, which teardown() ends by setting an empty list.
    beginResetModel();
    m_events = events;
    endResetModel();
}

int GedcomImporterIssuesAnalyzerSheet_EventsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

int GedcomImporterIssuesAnalyzerSheet_EventsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GedcomImporterIssuesAnalyzerSheet_EventsModel::data(const QModelIndex &index,
                                                             int role) const
{
    // The range is tested before at(), which would throw for a row outside the list.
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= int(m_events.size()))
        return {};
    // An entry that is not an Event, or that has been deleted since the list was made, keeps its
    // row but shows empty cells. Row numbers therefore go on matching positions in m_events.
    const auto *event = dynamic_cast<const Event *>(m_events.at(size_t(index.row())));
    if (!event || event->isDeleted())
        return {};
    switch (index.column()) {
    case EventColumn: {
        const ConclusionType *type = event->conclusionType();
        // The type's description is preferred; an event without a type falls back to its own
        // description.
        return type ? type->objectDescription() : event->objectDescription();
    }
    case OwnerColumn: {
        const BaseObject *owner = event->eventOwner();
        return owner ? owner->objectDescription() : QString();
    }
    case DateColumn:
        return event->date();
    default:
        return {};
    }
}

QVariant GedcomImporterIssuesAnalyzerSheet_EventsModel::headerData(int section,
                                                                   Qt::Orientation orientation,
                                                                   int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case EventColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_EventColumn");
    case OwnerColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_OwnerColumn");
    case DateColumn:
        return L10n::app("_GedcomImporterIssuesAnalyzerSheet_DateColumn");
    default:
        return {};
    }
}

// ---- Sheet ---------------------------------------------------------------------------------

namespace {

// Starts from the label's own font and changes the weight alone, so family and size still follow
// the style.
QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Shared by both tables. Whole rows and single selection mean that at most one row is selected,
// which firstSelectedTag() and the action pop-up build on. Cells cannot be edited in place; an
// action is changed through the pop-up.
void configureTable(AquaSelectionInfoTableView *table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // The last column takes the width that is left, while the others follow their contents but do
    // not go below 60 pixels: a column needing 35 gets 60, one needing 90 gets 90.
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setMinimumSectionSize(60);
    table->setShowGrid(false);
    table->setWordWrap(false);
}

} // namespace

// Stores the analyzer without owning it; the widgets come later, in loadNibNamed(). A null
// analyzer is accepted: the tables stay empty, and export and resolve() are skipped.
GedcomImporterIssuesAnalyzerSheet::GedcomImporterIssuesAnalyzerSheet(
    GedcomImporterIssuesAnalyzer *analyzer, QObject *parent)
    : BaseSheet(parent)
    , m_analyzer(analyzer)
{
}

// Covers a sheet that is destroyed without an earlier teardown(). If one has already run,
// m_tornDown turns this call into a no-op.
GedcomImporterIssuesAnalyzerSheet::~GedcomImporterIssuesAnalyzerSheet()
{
    teardown();
}

// Empties the models before the base class is torn down, which releases the shared tags and drops
// the event pointers. The flag is set first, so a nested or repeated call returns at once. The
// models are null if nibDidLoad() has not run.
void GedcomImporterIssuesAnalyzerSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_tagsModel)
        m_tagsModel->setTags({});
    if (m_eventsModel)
        m_eventsModel->setEvents({});
    m_analyzer = nullptr;
    BaseSheet::teardown();
}

QString GedcomImporterIssuesAnalyzerSheet::titleForHeader() const
{
    return L10n::app("_GedcomImporterIssuesAnalyzerSheet_Title");
}

// Builds the interface in code instead of loading it. Another name gives false before any widget
// is made. The content and the bottom bar are created without a parent and handed to the base
// class at the end of their blocks.
bool GedcomImporterIssuesAnalyzerSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(760, 560);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 18, 20, 8);
    layout->setSpacing(8);

    layout->addWidget(PublishingViews::sheetTitleLabel(titleForHeader(), content));
    auto *explanation =
        new QLabel(L10n::app("_GedcomImporterIssuesAnalyzerSheet_Explanation"), content);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto *splitter = new QSplitter(Qt::Vertical, content);
    splitter->setChildrenCollapsible(false);

    // A widget created with the splitter as its parent is inserted into it at once, so the order
    // of creation sets the panes: the tags box is index 0 and the events box index 1. The stretch
    // factors below refer to these indexes.
    auto *tagsBox = new QWidget(splitter);
    auto *tagsLayout = new QVBoxLayout(tagsBox);
    tagsLayout->setContentsMargins(0, 6, 0, 6);
    tagsLayout->addWidget(
        sectionLabel(L10n::app("_GedcomImporterIssuesAnalyzerSheet_TagsHeader"), tagsBox));
    m_tagsTable = new AquaSelectionInfoTableView(tagsBox);
    configureTable(m_tagsTable);
    tagsLayout->addWidget(m_tagsTable, 1);
    auto *actionRow = new QFormLayout;
    // The pop-up keeps the width its longest entry asks for, with 220 pixels as the minimum,
    // instead of filling the row.
    actionRow->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_actionPopup = new QComboBox(tagsBox);
    m_actionPopup->setMinimumWidth(220);
    m_actionPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    actionRow->addRow(L10n::app("_GedcomImporterIssuesAnalyzerSheet_ResolveActionLabel"),
                      m_actionPopup);
    tagsLayout->addLayout(actionRow);

    auto *eventsBox = new QWidget(splitter);
    auto *eventsLayout = new QVBoxLayout(eventsBox);
    eventsLayout->setContentsMargins(0, 6, 0, 0);
    eventsLayout->addWidget(
        sectionLabel(L10n::app("_GedcomImporterIssuesAnalyzerSheet_DatesHeader"), eventsBox));
    m_eventsTable = new AquaSelectionInfoTableView(eventsBox);
    configureTable(m_eventsTable);
    eventsLayout->addWidget(m_eventsTable, 1);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_exportButton = new QPushButton(
        L10n::app("_GedcomImporterIssuesAnalyzerSheet_ExportAsTextButton"), bottomBar);
    buttons->addWidget(m_exportButton);
    buttons->addStretch(1);
    m_closeButton =
        new QPushButton(L10n::app("_GedcomImporterIssuesAnalyzerSheet_CloseButton"), bottomBar);
    // The Return key presses the default button, and closing the sheet also applies the chosen
    // actions.
    m_closeButton->setDefault(true);
    buttons->addWidget(m_closeButton);
    setBottomBarContentView(bottomBar);
    return true;
}

void GedcomImporterIssuesAnalyzerSheet::nibDidLoad()
{
    m_tagsTable->setShouldDelayShowingEmptyListPlaceholder(false);
    m_eventsTable->setShouldDelayShowingEmptyListPlaceholder(false);
    m_tagsTable->setEmptyListInformativeString(
        L10n::app("_GedcomImporterIssuesAnalyzerSheet_NoUnparsableGEDCOMTagsFoundMessage"));
    m_eventsTable->setEmptyListInformativeString(
        L10n::app("_GedcomImporterIssuesAnalyzerSheet_NoUnparsableDatesFoundMessage"));

    m_tagsModel = new GedcomImporterIssuesAnalyzerSheet_TagsModel(this);
    m_eventsModel = new GedcomImporterIssuesAnalyzerSheet_EventsModel(this);
    if (m_analyzer) {
        m_tagsModel->setTags(m_analyzer->unparsableTags());
        m_eventsModel->setEvents(m_analyzer->eventsWithDateIssues());
    }
    m_tagsTable->setModel(m_tagsModel);
    m_eventsTable->setModel(m_eventsModel);

    // A view creates its selection model in setModel(), so this connection has to come after it.
    // Setting another model later would bring a new selection model that is not connected.
    connect(m_tagsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GedcomImporterIssuesAnalyzerSheet::updateUnparsableDatesEditSection);
    // QComboBox emits activated for a choice by the user and not when code changes the current
    // index, so filling the pop-up does not count as a pick.
    connect(
        m_actionPopup, &QComboBox::activated, this,
        &GedcomImporterIssuesAnalyzerSheet::unparsableGedcomTagsResolveActionPopupButtonChanged);
    connect(m_exportButton, &QPushButton::clicked, this,
            [this] { exportIssuesAsText(m_exportButton); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        // The result is stored first because close() processes events and runs resolve() before it
        // returns.
        setModalSessionResult(1);
        close(m_closeButton);
    });
    // Selecting a row fills the pop-up through the signal connected above. With an empty table no
    // selection change arrives, so the direct call below is what disables the pop-up then.
    if (m_tagsModel->rowCount() > 0)
        m_tagsTable->selectRow(0);
    updateUnparsableDatesEditSection();
}

GedcomUnparsableTag *GedcomImporterIssuesAnalyzerSheet::firstSelectedTag() const
{
    if (!m_tagsTable || !m_tagsTable->selectionModel() || !m_tagsModel)
        return nullptr;
    const QModelIndexList rows = m_tagsTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_tagsModel->tagAtRow(rows.first().row());
}

// Concerns the tags table, not the events. The pop-up is rebuilt from the selected tag, and each
// entry carries its whole action dictionary as item data for the change handler to read back.
void GedcomImporterIssuesAnalyzerSheet::updateUnparsableDatesEditSection()
{
    if (!m_actionPopup)
        return;
    // Clearing and adding entries moves the current index; while the flag is set, the change
    // handler ignores whatever reaches it.
    m_updatingPopup = true;
    m_actionPopup->clear();
    const GedcomUnparsableTag *tag = firstSelectedTag();
    m_actionPopup->setEnabled(tag != nullptr);
    if (tag) {
        const QVariantMap selected = tag->selectedResolveActionDictionary();
        for (const QVariantMap &action : tag->possibleResolveActionDictionaries()) {
            m_actionPopup->addItem(
                action.value(GedcomUnparsableTag::ActionDisplayNameKey).toString(), action);
            // The entry just added is the last one. With actions A, B and C and B selected, the
            // count is 2 when B matches, so index 1 becomes current and adding C leaves it there.
            if (action == selected)
                m_actionPopup->setCurrentIndex(m_actionPopup->count() - 1);
        }
    }
    m_updatingPopup = false;
}

// Writes the picked action into the tag, then has the model redraw its Action cell. Calls made
// during a refill, with a negative index or without a selected tag change nothing.
void GedcomImporterIssuesAnalyzerSheet::unparsableGedcomTagsResolveActionPopupButtonChanged(
    int index)
{
    if (m_updatingPopup || !m_actionPopup || index < 0)
        return;
    GedcomUnparsableTag *tag = firstSelectedTag();
    if (!tag)
        return;
    tag->setSelectedResolveActionDictionary(m_actionPopup->itemData(index).toMap());
    const QModelIndexList rows = m_tagsTable->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        m_tagsModel->actionChangedAtRow(rows.first().row());
}

void GedcomImporterIssuesAnalyzerSheet::exportIssuesAsText(QWidget *sender)
{
    if (!m_analyzer || !sender)
        return;
    // If a floating widget was just showing on the button, this click counts as closing it and no
    // new one opens.
    if (BaseFloatingWidget::
            closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The report is generated anew for each opening, so it shows the analyzer as it is at that
    // moment.
    auto widget = std::make_shared<TextExportWidget>(m_analyzer->generateGedcomErrorReport());
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

// The isOpen() test keeps a second call from running resolve() again on the same analyzer.
void GedcomImporterIssuesAnalyzerSheet::close(QObject *sender)
{
    if (!isOpen())
        return;
    // The analyzer and this sheet stay until the actions are applied.
    GedcomImporterIssuesAnalyzer *analyzer = m_analyzer;
    // Closing may lead to teardown(), which clears m_analyzer, hence the local copy above. The
    // lock holds this object until the function ends; it is empty if no shared_ptr owns the sheet.
    const auto keepAlive = weak_from_this().lock();
    BaseFloatingWidget::closeCurrentWidgetsInWindow(sheet());
    BaseSheet::close(sender);
    // Let the window leave the screen before the work starts.
    QElapsedTimer shown;
    shown.start();
    // processEvents() returns early when nothing is pending, so it is repeated until 20 ms have
    // passed. If the first pass takes 5 ms, another follows. User input is left out, so no click
    // is handled between closing and resolve().
    while (shown.elapsed() < 20)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    if (analyzer)
        analyzer->resolve();
}
