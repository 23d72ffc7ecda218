/*
 * Fills a floating widget with the recorded changes of one object, one table row for each
 * sub-entry. A builder registered during static initialisation creates the title and table and
 * hands them over through setNibOutlets; nibDidLoad then needs those outlets to set the title,
 * query the database controller and fill the model. The presenter callback creates a widget per
 * request and attaches it to the view that sent it. Teardown detaches the model and forgets the
 * object and the controller, and the destructor runs it too.
 */
#include "research/ChangeLogWidget.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/database/DatabaseChangesController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/NibCache.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The initialiser exists for its side effect: the builder is registered before any widget can ask
// for this nib name. The constructor mentions the constant so that it counts as used.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("ChangeLogWidget"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(ChangeLogWidget::ContentSize);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 10, 0, 0);
        layout->setSpacing(6);
        auto *title = new QLabel(view);
        title->setObjectName(QStringLiteral("titleLabel"));
        // The layout has no side margins, so the table reaches both edges; the title brings its
        // own 12 pixels instead.
        title->setContentsMargins(12, 0, 12, 0);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title);
        auto *table = new AquaSelectionInfoTableView(view);
        table->setObjectName(QStringLiteral("changesTableView"));
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setFocusPolicy(Qt::NoFocus);
        table->setWordWrap(false);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setShowGrid(false);
        table->setFrameShape(QFrame::NoFrame);
        layout->addWidget(table, 1);
        // An owner of another class still gets the view, but nobody receives the outlets.
        if (auto *widget = qobject_cast<ChangeLogWidget *>(owner))
            widget->setNibOutlets(title, table);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

// An empty or null value becomes a localized placeholder, so that neither side of the arrow is
// left blank.
QString valueText(const QString &value)
{
    return value.isEmpty() ? L10n::app(QStringLiteral("_ChangeLogPane_EmptyValue")) : value;
}

} // namespace

ChangeLogWidget::ChangeLogWidget(BaseObject *objectForChanges,
                                 DatabaseChangesController *databaseChangesController, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_objectForChanges(objectForChanges)
    , m_databaseChangesController(databaseChangesController)
{
    Q_UNUSED(nibRegistered)
    setContentViewSpacing(0);
}

ChangeLogWidget::~ChangeLogWidget()
{
    ChangeLogWidget::teardown();
}

void ChangeLogWidget::installAsChangeLogPresenter()
{
    BaseFunctionPaneController::setChangeLogPresenter(
        [](BaseFunctionPaneController *pane, QWidget *sender, const QVariant &object) {
            // A variant that holds no BaseObject pointer yields null here, and the check below
            // then opens nothing. A missing package is tolerated: the widget appears with headers
            // and no rows.
            auto *changed = object.value<BaseObject *>();
            ManagedObjectContext *context = pane ? pane->managedObjectContext() : nullptr;
            CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
            if (!changed || !sender)
                return;
            // This shared pointer ends with the callback, so the widget stays open only while
            // something else shares its ownership.
            auto widget = std::make_shared<ChangeLogWidget>(
                changed, package ? package->databaseChangesController() : nullptr);
            widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
        });
}

AquaSelectionInfoTableView *ChangeLogWidget::changesTableView() const
{
    return m_changesTableView;
}

QLabel *ChangeLogWidget::titleLabel() const
{
    return m_titleLabel;
}

void ChangeLogWidget::setNibOutlets(QLabel *title, AquaSelectionInfoTableView *table)
{
    m_titleLabel = title;
    m_changesTableView = table;
}

void ChangeLogWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    // Without the table nothing else is set up either: the title stays as built and m_model stays
    // null, which changesCount reports as 0.
    if (!m_changesTableView)
        return;
    m_changesTableView->setEmptyListInformativeString(
        L10n::app(QStringLiteral("_ChangeLogWidget_NoChangesLogEntriesPresentMessage")));
    if (m_titleLabel && m_objectForChanges)
        m_titleLabel->setText(m_objectForChanges->objectDescription());
    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({L10n::app(QStringLiteral("_ChangeLogWidget_DateColumn")),
                                        L10n::app(QStringLiteral("_ChangeLogWidget_KeyColumn")),
                                        L10n::app(QStringLiteral("_ChangeLogWidget_ChangeColumn"))});
    if (m_databaseChangesController) {
        const QLocale locale;
        for (BaseObject *sub :
             m_databaseChangesController->fetchAllChangeLogSubEntriesForObject(m_objectForChanges)) {
            // A sub-entry without a parent entry still gets its row, with an empty date.
            BaseObject *entry = sub->toOne(QStringLiteral("entry"));
            const QString key = sub->value(QStringLiteral("key")).toString();
            // A deletion has no old and new value, so its row shows a localized text in the key
            // column and leaves the change column empty. For other keys, an empty old value and
            // the new value "Paris" give the placeholder, the arrow and "Paris".
            const bool deletion = key == DatabaseChangesController::ObjectDeletionKey;
            QList<QStandardItem *> row{
                new QStandardItem(entry ? locale.toString(entry->value(QStringLiteral("date"))
                                                              .toDateTime()
                                                              .toLocalTime(),
                                                          QLocale::ShortFormat)
                                        : QString()),
                new QStandardItem(deletion ? L10n::app(QStringLiteral("_ChangeLogPane_ObjectDeleted")) : key),
                new QStandardItem(deletion ? QString()
                                           : valueText(DatabaseChangesController::displayTextForSubEntryValue(sub, false))
                                                 + QStringLiteral("  →  ")
                                                 + valueText(DatabaseChangesController::displayTextForSubEntryValue(sub, true)))};
            m_model->appendRow(row);
        }
    }
    // The model is attached once it is full, and the resizing must follow, since it measures the
    // rows. Columns 0 and 1 fit their contents; the last one stretches over the rest.
    m_changesTableView->setModel(m_model);
    m_changesTableView->resizeColumnToContents(0);
    m_changesTableView->resizeColumnToContents(1);
    m_changesTableView->resizeRowsToContents();
}

int ChangeLogWidget::changesCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

void ChangeLogWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("ChangeLogWidget"));
}

// The flag guards only this class's part; the base teardown runs on each call, so a teardown
// followed by the destructor reaches it twice. The model is a child of the widget and is merely
// detached from the table here.
void ChangeLogWidget::teardown()
{
    if (!m_widgetTornDown) {
        m_widgetTornDown = true;
        if (m_changesTableView)
            m_changesTableView->setModel(nullptr);
        m_databaseChangesController = nullptr;
        m_objectForChanges = nullptr;
    }
    BaseFloatingWidget::teardown();
}
