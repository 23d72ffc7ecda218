/*
 * Runs the plausibility analyzer over a list of objects and shows each result as one row of a
 * table in a popover, with buttons that act on the selected rows. The nib builder hands the table
 * and buttons to the widget; nibDidLoad then attaches the model, analyses and picks a height that
 * fits the warnings. Row n of the model stands for m_results[n], and the selection is turned back
 * into results through that index, so update() refills both together. Apart from any single
 * widget, a process-wide cache answers whether a list has results at all.
 */
#include "editor/widgets/PlausibilityWidget.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/NibCache.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString coreText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CorePlausibility"));
}

// The initialiser runs for its side effect: it registers the builder during static initialisation,
// before any popover asks for the nib by name, so NibCache has to work that early. An owner of
// another class gets the view, but no outlets are set on it.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("PlausibilityWidget"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(PlausibilityWidget::ContentSize);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 10);
        layout->setSpacing(8);
        auto *table = new AquaSelectionInfoTableView(view);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(true);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setShowGrid(false);
        table->setFrameShape(QFrame::NoFrame);
        layout->addWidget(table, 1);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 12, 0);
        row->addStretch(1);
        auto *ignore = new QPushButton(
            L10n::app(QStringLiteral("_PlausibilityWidget_IgnoreButton"), QStringLiteral("Edit")), view);
        auto *create = new QPushButton(
            L10n::app(QStringLiteral("_PlausibilityWidget_CreateToDosButton"), QStringLiteral("Edit")), view);
        row->addWidget(ignore);
        row->addWidget(create);
        layout->addLayout(row);
        if (auto *widget = qobject_cast<PlausibilityWidget *>(owner))
            widget->setNibOutlets(table, ignore, create);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

// The glow cache: a few recent answers, each for one list of objects at one change count.
struct GlowKey
{
    const ManagedObjectContext *context = nullptr;
    quint64 changeCount = 0;
    ObjectList objects;
};

// Shared by all callers in the process. Entries stand in order of insertion, oldest first, and a
// hit does not move its entry. The counter rises on each miss.
struct GlowCache
{
    static constexpr size_t Capacity = 16;
    std::vector<std::pair<GlowKey, bool>> entries;
    int analyses = 0;
};

GlowCache &glowCache()
{
    static GlowCache cache;
    return cache;
}

// A missing context counts as read-only, so the buttons stay hidden without a database. A writable
// context still answers true while its package is in read-only mode.
bool isReadOnly(const ManagedObjectContext *context)
{
    if (!context)
        return true;
    const CoreDataPackageController *package = context->coreDataPackageController();
    return context->isReadOnly() || (package && package->isInReadOnlyMode());
}

} // namespace

PlausibilityWidget::PlausibilityWidget(const ObjectList &objectsToAnalyze, ManagedObjectContext *context,
                                       PlausibilityWidgetDelegate *delegate, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_objectsToAnalyze(objectsToAnalyze)
    , m_managedObjectContext(context)
    , m_delegate(delegate)
{
    setContentViewSpacing(0);
}

PlausibilityWidget::~PlausibilityWidget()
{
    // Does nothing when the owner has already torn the widget down, because teardown keeps a flag.
    PlausibilityWidget::teardown();
}

std::vector<PlausibilityResult> PlausibilityWidget::plausibilityResultsForObjects(const ObjectList &objects,
                                                                                  ManagedObjectContext *context)
{
    PlausibilityAnalyzer analyzer(context);
    analyzer.setObjectsToAnalyze(objects);
    return analyzer.analyze();
}

// An empty list answers false without touching the cache. Otherwise the context, its change count
// and the list must all match for a hit, so one edit anywhere in the database makes the earlier
// answers miss.
bool PlausibilityWidget::hasAnyPlausibilityResultsForObjects(const ObjectList &objects, ManagedObjectContext *context)
{
    if (objects.empty())
        return false;
    GlowCache &cache = glowCache();
    const quint64 changeCount = context ? context->changeCount() : 0;
    for (const auto &[entryKey, answer] : cache.entries)
        if (entryKey.context == context && entryKey.changeCount == changeCount && entryKey.objects == objects)
            return answer;
    ++cache.analyses;
    const bool answer = !plausibilityResultsForObjects(objects, context).empty();
    // With 16 entries held, the oldest goes before the new one is added, which also gets rid of
    // answers for change counts that have passed.
    if (cache.entries.size() >= GlowCache::Capacity)
        cache.entries.erase(cache.entries.begin());
    // Reading brings cached values of the objects up to date, which counts as a change; the
    // entry is kept under the count after the analysis.
    cache.entries.push_back({GlowKey{context, context ? context->changeCount() : 0, objects}, answer});
    return answer;
}

int PlausibilityWidget::uncachedAnalysisCount()
{
    return glowCache().analyses;
}

void PlausibilityWidget::setNibOutlets(AquaSelectionInfoTableView *table, QPushButton *ignore, QPushButton *createToDos)
{
    // Called by the nib builder before nibDidLoad uses the outlets. All three must be non-null
    // here, since connect uses the buttons directly; later code tests them because the view can be
    // deleted before the widget.
    m_resultsTableView = table;
    m_ignoreResultButton = ignore;
    m_createToDosFromResultsButton = createToDos;
    QPointer<PlausibilityWidget> self(this);
    connect(ignore, &QPushButton::clicked, this, [self] {
        if (self)
            self->ignoreSelectedResult();
    });
    connect(createToDos, &QPushButton::clicked, this, [self] {
        if (self)
            self->createToDosFromResults();
    });
}

void PlausibilityWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    if (m_resultsTableView) {
        // The model has to exist before update() below, since fillTable returns early without one.
        // The filter sits on the viewport because its width, not that of the whole table, decides
        // how the text wraps.
        m_model = new QStandardItemModel(this);
        m_resultsTableView->setModel(m_model);
        m_resultsTableView->viewport()->installEventFilter(this);
    }
    update();
    BaseObject *first = m_objectsToAnalyze.empty() ? nullptr : m_objectsToAnalyze.front();
    m_emptyText = L10n::app(QStringLiteral("_PlausibilityWidget_NoPlausibilityWarningsPlaceholder"))
                      .arg(first ? first->objectDescription() : QString());
    if (m_resultsTableView)
        m_resultsTableView->setEmptyListInformativeString(m_emptyText);
    // As tall as the warnings need, within bounds; the table scrolls beyond.
    if (m_resultsTableView) {
        // Uses m_results, so it must follow update(). Rows summing to 44 give 44 + 56 = 100,
        // raised to 120; 200 gives 256; 400 gives 456, cut to 360.
        int rows = 0;
        for (const PlausibilityResult &result : m_results)
            rows += heightOfRowForDescription(result.localizedDescription, ContentSize.width(),
                                              m_resultsTableView->font());
        resizeToSize(QSize(ContentSize.width(), qBound(MinimumContentHeight, rows + ButtonsRowHeight,
                                                        ContentSize.height())));
    }
    const bool readOnly = isReadOnly(m_managedObjectContext);
    if (m_ignoreResultButton)
        m_ignoreResultButton->setVisible(!readOnly);
    if (m_createToDosFromResultsButton)
        m_createToDosFromResultsButton->setVisible(!readOnly);
}

void PlausibilityWidget::update()
{
    // Analyses afresh each time and does not consult the cache, which holds yes or no but no
    // results.
    m_results = plausibilityResultsForObjects(m_objectsToAnalyze, m_managedObjectContext);
    fillTable();
}

void PlausibilityWidget::fillTable()
{
    if (!m_model)
        return;
    // clear() drops the columns as well as the rows, so the column count is set again even when
    // there are no results. The selection is lost with the rows.
    m_model->clear();
    m_model->setColumnCount(1);
    for (const PlausibilityResult &result : m_results) {
        auto *item = new QStandardItem(result.localizedDescription);
        item->setToolTip(result.localizedDescription);
        m_model->appendRow(item);
    }
    updateRowHeights();
}

// Takes 81 pixels off the table width for space the text cannot use, wraps at no less than 40, and
// adds 10 pixels of padding to a text height capped at 300. A width of 460 wraps at 379; text 34
// high gives a row of 44, and text 500 high gives 310.
int PlausibilityWidget::heightOfRowForDescription(const QString &description, int tableWidth, const QFont &font)
{
    const int width = qMax(40, tableWidth > 0 ? tableWidth - 77 - 4 : tableWidth - 81);
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, width, 300),
                                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, description);
    return qMin(300, bounds.height()) + 10;
}

void PlausibilityWidget::updateRowHeights()
{
    if (!m_resultsTableView || !m_model)
        return;
    // The viewport width gets 77 added because heightOfRowForDescription takes it off again,
    // leaving the viewport less 4: 460 wraps at 456. The estimate in nibDidLoad wraps at 379
    // instead, so it tends to be the taller one.
    const int width = m_resultsTableView->viewport()->width();
    for (int row = 0; row < int(m_results.size()); ++row)
        m_resultsTableView->setRowHeight(
            row, heightOfRowForDescription(m_results[size_t(row)].localizedDescription, width + 77,
                                           m_resultsTableView->font()));
}

bool PlausibilityWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A new width wraps the text differently, so the rows are measured again. The event still goes
    // on to the base class.
    if (m_resultsTableView && watched == m_resultsTableView->viewport() && event->type() == QEvent::Resize)
        updateRowHeights();
    return BaseFloatingWidget::eventFilter(watched, event);
}

std::vector<PlausibilityResult> PlausibilityWidget::selectedResults() const
{
    std::vector<PlausibilityResult> selected;
    if (!m_resultsTableView || !m_resultsTableView->selectionModel())
        return selected;
    QList<int> rows;
    for (const QModelIndex &index : m_resultsTableView->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no order, so rows picked as 4 then 1 come back as 1, 4. The
    // range check matters after teardown, which empties m_results while the model may still hold
    // its rows.
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        if (row >= 0 && row < int(m_results.size()))
            selected.push_back(m_results[size_t(row)]);
    return selected;
}

void PlausibilityWidget::selectResultsAtRows(const QList<int> &rows)
{
    if (!m_resultsTableView || !m_resultsTableView->selectionModel() || !m_model)
        return;
    // Rows outside the model are skipped. If none remain, ClearAndSelect with the empty selection
    // clears what was selected before.
    QItemSelection selection;
    for (int row : rows)
        if (row >= 0 && row < m_model->rowCount())
            selection.select(m_model->index(row, 0), m_model->index(row, 0));
    m_resultsTableView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect
                                                                | QItemSelectionModel::Rows);
}

void PlausibilityWidget::ignoreSelectedResult()
{
    // Works on a copy of the results, as update() replaces m_results at the end. All exclusions
    // share one undo group, so a single undo takes back the whole action, and pending changes are
    // processed before the new analysis.
    const std::vector<PlausibilityResult> selected = selectedResults();
    if (selected.empty() || !m_managedObjectContext || isReadOnly(m_managedObjectContext))
        return;
    m_managedObjectContext->beginUndoGrouping(coreText(QStringLiteral("_Plausibility_IgnoreUndoName")));
    for (const PlausibilityResult &result : selected)
        for (BaseObject *object : result.affectedObjects)
            if (object && !object->isDeleted())
                PlausibilityAnalyzer::addPlausibilityAnalyzerClassNameToExclude(
                    object, result.responsibleSubPlausibilityAnalyzerClassName);
    m_managedObjectContext->endUndoGrouping();
    m_managedObjectContext->processPendingChanges();
    update();
}

void PlausibilityWidget::createToDosFromResults()
{
    const std::vector<PlausibilityResult> selected = selectedResults();
    if (selected.empty() || !m_managedObjectContext)
        return;
    const ObjectList toDos =
        PlausibilityAnalyzer::createToDosFromPlausibilityResults(selected, m_managedObjectContext);
    // The delegate hears only of a non-empty list, and only if it says it handles the call.
    if (!toDos.empty() && m_delegate && m_delegate->implementsDidCreateToDos())
        m_delegate->plausibilityWidgetDidCreateToDos(this, toDos);
}

void PlausibilityWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    // Measures again with the viewport width the open popover really has.
    updateRowHeights();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("PlausibilityWidget"));
}

void PlausibilityWidget::teardown()
{
    if (m_widgetTornDown)
        return;
    // Set first, so a nested or second call returns at once. Clearing the results and the context
    // makes both button actions return early from here on, and the base class is torn down last.
    m_widgetTornDown = true;
    if (m_resultsTableView)
        m_resultsTableView->viewport()->removeEventFilter(this);
    m_objectsToAnalyze.clear();
    m_results.clear();
    m_managedObjectContext = nullptr;
    m_delegate = nullptr;
    BaseFloatingWidget::teardown();
}
