/*
 * Fills a table with the historical events of a span of years and opens an event's article in a
 * web browser widget. Static initialisers register the content view and the widget class, so the
 * registry can build the widget from a request's year arguments. When the view has loaded, the
 * events are fetched and sorted into m_events, then copied row by row into the model. From then on
 * a row number is also the index into m_events, which opening an article relies on, so the two
 * must stay in the same order.
 */
#include "research/HistoryEventsWidget.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/dates/DateParser.h"
#include "panes/NibCache.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "research/WebBrowserWidget.h"
#include "stats/TovaneStats.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Keys go through fromLatin1, so they must be plain Latin-1 literals; the table is the one named
// "WebSearchPane".
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("WebSearchPane"));
}

// The constant exists for its initialiser: the lambda registers the view builder during static
// initialisation, before any widget can ask for it by name.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("HistoryEventsWidget"), [](QObject *) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(HistoryEventsWidget::ContentSize);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

// Editors, charts and panes open the widget by its class name.
const bool widgetRegistered = [] {
    HistoryEventsWidget::registerWidget();
    return true;
}();

} // namespace

HistoryEventsWidget::HistoryEventsWidget(qint64 startYear, qint64 endYear, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_startYear(startYear)
    , m_endYear(endYear)
{
    // Nothing reads the two constants for their value; naming them here keeps the compiler from
    // warning about unused variables.
    Q_UNUSED(nibRegistered)
    Q_UNUSED(widgetRegistered)
    setContentViewSpacing(0);
}

HistoryEventsWidget::~HistoryEventsWidget() = default;

void HistoryEventsWidget::registerWidget()
{
    WidgetRegistry::instance().registerClass(
        QStringLiteral("HistoryEventsWidget"), [](const SheetRequest &request) -> std::unique_ptr<BaseFloatingWidget> {
            bool startOk = false;
            bool endOk = false;
            const qint64 start = request.arguments.value(QStringLiteral("startYear")).toLongLong(&startOk);
            const qint64 end = request.arguments.value(QStringLiteral("endYear")).toLongLong(&endOk);
            // A missing or non-numeric year leaves its flag false and no widget is made. Equal
            // years pass, so 1905 to 1905 is a valid span of one year.
            if (!startOk || !endOk || end < start)
                return nullptr;
            return std::make_unique<HistoryEventsWidget>(start, end);
        });
}

// Years 1905 and 1906 give 1905-01-01 00:00:00 to 1906-12-31 23:59:59, both UTC. The years are
// narrowed to int for QDate, so they have to fit one.
std::pair<QDateTime, QDateTime> HistoryEventsWidget::rangeForYears(qint64 startYear, qint64 endYear)
{
    const QCalendar calendar = DateParser::gregorianCalendarWithUTCTimeZone();
    const QDate first(int(startYear), 1, 1, calendar);
    const QDate last(int(endYear), 12, 31, calendar);
    // The whole last day counts, to its last second.
    return {QDateTime(first, QTime(0, 0), Qt::UTC), QDateTime(last, QTime(23, 59, 59), Qt::UTC)};
}

// Builds the controls and fills the table in one pass. Nothing refills it later, so the rows keep
// the state of the database at loading.
void HistoryEventsWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    QWidget *view = contentView();
    if (!view)
        return;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(6);
    m_topLabel = new QLabel(view);
    m_topLabel->setObjectName(QStringLiteral("topLabel"));
    m_topLabel->setContentsMargins(12, 0, 12, 0);
    QFont bold = m_topLabel->font();
    bold.setBold(true);
    m_topLabel->setFont(bold);
    // The label names the middle of the span by integer division, which drops a half: 1900 and
    // 1911 give 3811 / 2 = 1905.
    m_topLabel->setText(text("_HistoryEventsWidget_TopLabel").arg((m_startYear + m_endYear) / 2));
    layout->addWidget(m_topLabel);
    m_eventsTableView = new AquaSelectionInfoTableView(view);
    m_eventsTableView->setObjectName(QStringLiteral("eventsTableView"));
    m_eventsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_eventsTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_eventsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_eventsTableView->verticalHeader()->hide();
    m_eventsTableView->setShowGrid(false);
    m_eventsTableView->setFrameShape(QFrame::NoFrame);
    m_eventsTableView->setEmptyListInformativeString(text("_HistoryWidget_EmptyListInfo"));
    layout->addWidget(m_eventsTableView, 1);

    const auto [from, to] = rangeForYears(m_startYear, m_endYear);
    m_events = HistoryDatabase::sharedHistoryDatabase().eventsBetweenDate(from, to);
    // Sorting has to come before the rows are made, as they copy this order. The stable sort
    // leaves events of the same date in the order the database returned them.
    std::stable_sort(m_events.begin(), m_events.end(), [](const HistoryDatabaseEvent &a, const HistoryDatabaseEvent &b) {
        return a.dateForSorting() < b.dateForSorting();
    });
    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({text("_HistoryWidget_TitleColumn"), text("_HistoryWidget_DateColumn"), QString()});
    // The link column has an empty label, so its header shows the arrow icon instead.
    m_model->setHeaderData(LinkColumn, Qt::Horizontal,
                           QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallForwardButton"), QSize(12, 12)))),
                           Qt::DecorationRole);
    const QIcon linkIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallForwardButton"), QSize(12, 12))));
    for (const HistoryDatabaseEvent &event : m_events) {
        auto *link = new QStandardItem;
        // Only rows with an article get the arrow.
        if (event.hasURL()) {
            link->setIcon(linkIcon);
            link->setToolTip(text("_HistoryWidget_OpenLink"));
        }
        // The items must follow the order of the Column enum. The model takes ownership of them.
        m_model->appendRow({new QStandardItem(event.localizedTitle()),
                            new QStandardItem(DateParser::displayStringForDateString(event.startDateString)),
                            link});
    }
    // The header has no sections until the model is set, so the column sizes can only be given
    // afterwards.
    m_eventsTableView->setModel(m_model);
    m_eventsTableView->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    m_eventsTableView->resizeColumnToContents(DateColumn);
    m_eventsTableView->setColumnWidth(LinkColumn, 24);
    connect(m_eventsTableView, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == LinkColumn)
            openInBrowser(index.row());
    });
    // A double click opens the article from any column, while a single click does so only in the
    // link column.
    connect(m_eventsTableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { openInBrowser(index.row()); });
}

void HistoryEventsWidget::openInBrowser(int row)
{
    // Rows without an article are ordinary rows in the table, so a click on one ends here. The
    // bounds are tested first because at() needs a valid index.
    if (row < 0 || row >= m_events.size() || !m_events.at(row).hasURL() || !contentView())
        return;
    auto widget = std::make_shared<WebBrowserWidget>();
    widget->resizeToSize(WebBrowserWidget::DefaultSize, false);
    widget->showAttachedToView(contentView(), WebBrowserWidget::DefaultSize, BaseFloatingWidget::Edge::Bottom);
    widget->loadLocalizedWikiLink(m_events.at(row).wikiLink());
}

void HistoryEventsWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    // Counts openings, not constructions, and only when a shared statistics object exists.
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("HistoryEventsWidget"));
}
