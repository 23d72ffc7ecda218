/*
 * Shows the filters of a result cell as rows of a popover and passes the chosen one on, by click
 * or by drag. Loading builds the table first and then fills it from m_filterItems; row numbers
 * index that list from then on. A click posts the item and closes the widget. A drag runs inside
 * MenuTableView::startDrag, which asks the widget for the data, lets it announce the start, blocks
 * until the drop and lets it announce the end, while the widget keeps itself alive through
 * m_retainedSelf.
 */
#include "search/SearchPaneAddFilterContextMenuWidget.h"

#include "search/SearchPaneAddFilterContextMenuTableCellView.h"

#include "platform/NotificationCenter.h"

#include <QCborMap>
#include <QCborValue>
#include <QDrag>
#include <QHash>
#include <QHeaderView>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Keyed by the widget's address, which is compared but not dereferenced, so a notification's
// sender can be looked up without a cast. The constructor adds the entry and the destructor
// removes it; a window that has been destroyed reads as null through QPointer.
QHash<const void *, QPointer<QWidget>> &originWindows()
{
    static QHash<const void *, QPointer<QWidget>> windows;
    return windows;
}

// The rows' table: a drag of a row goes to the widget, which builds and runs it.
class MenuTableView : public QTableView
{
public:
    MenuTableView(SearchPaneAddFilterContextMenuWidget *widget, QWidget *parent)
        : QTableView(parent)
        , m_widget(widget)
    {
    }

protected:
    // Blocks in exec() until the drag is over. It returns early, before any notification, when
    // there is no current row, no widget or no data, so a start is not announced without a drag.
    void startDrag(Qt::DropActions) override
    {
        const QModelIndex index = currentIndex();
        if (!index.isValid() || !m_widget)
            return;
        QMimeData *mime = m_widget->mimeDataForRow(index.row());
        if (!mime)
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        const QRect rowRect = visualRect(index);
        drag->setPixmap(QPixmap::fromImage(SearchPaneAddFilterContextMenuTableCellView::imageRepresentation(
            index.data().toString(), rowRect.size())));
        // Cursor position relative to the row's corner: with the pointer at (50, 70) and the row
        // at (0, 64) the hot spot is (50, 6), so the picture stays under the pointer where it was
        // grabbed.
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rowRect.topLeft());
        QPointer<SearchPaneAddFilterContextMenuWidget> widget = m_widget;
        widget->draggingSessionWillBegin();
        drag->exec(Qt::CopyAction);
        // exec() runs an event loop in which the widget may be destroyed, so the guarded pointer
        // is tested again before the call.
        if (widget)
            widget->draggingSessionEnded();
    }

private:
    QPointer<SearchPaneAddFilterContextMenuWidget> m_widget;
};

// Recursive over nested maps: one refused value or non-string key at any depth refuses the whole
// map. Arrays, booleans, nulls and byte strings fall through to false; an empty map is accepted.
bool isAllowedValue(const QCborValue &value)
{
    if (value.isString() || value.isInteger() || value.isDouble() || value.isDateTime())
        return true;
    if (value.isMap()) {
        const QCborMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            if (!it.key().isString() || !isAllowedValue(it.value()))
                return false;
        return true;
    }
    return false;
}

} // namespace

SearchPaneAddFilterContextMenuWidget::SearchPaneAddFilterContextMenuWidget(const QVariantList &filterItems,
                                                                           QWidget *originWindow)
    : m_filterItems(filterItems)
    , m_originWindow(originWindow ? originWindow->window() : nullptr)
{
    originWindows().insert(this, m_originWindow);
}

SearchPaneAddFilterContextMenuWidget::~SearchPaneAddFilterContextMenuWidget()
{
    teardown();
    originWindows().remove(this);
}

void SearchPaneAddFilterContextMenuWidget::teardown()
{
    m_filterItems.clear();
    BaseFloatingWidget::teardown();
}

QWidget *SearchPaneAddFilterContextMenuWidget::originWindowOfSender(const void *sender)
{
    return originWindows().value(sender);
}

QSize SearchPaneAddFilterContextMenuWidget::contentSizeForRowCount(int rows)
{
    // Rows plus the 4 above and 4 below them set in loadNibNamed: three rows give 3 * 32 + 8 =
    // 104, and no rows give 8, raised to 40.
    return QSize(WidgetWidth, std::max(MinimumHeight, rows * RowHeight + 8));
}

bool SearchPaneAddFilterContextMenuWidget::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(contentSizeForRowCount(int(m_filterItems.size())));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 4, 0, 4);
    m_tableView = new MenuTableView(this, content);
    layout->addWidget(m_tableView);
    setContentView(content);
    return true;
}

void SearchPaneAddFilterContextMenuWidget::nibDidLoad()
{
    setupGUI();
}

void SearchPaneAddFilterContextMenuWidget::setupGUI()
{
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setDragEnabled(true);
    m_tableView->setDragDropMode(QAbstractItemView::DragOnly);
    m_tableView->setAcceptDrops(false);
    m_tableView->viewport()->setAutoFillBackground(false);
    m_tableView->setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
    m_tableView->setItemDelegate(new SearchPaneAddFilterContextMenuTableCellView(m_tableView));
    m_model = new QStandardItemModel(m_tableView);
    for (const QVariant &value : std::as_const(m_filterItems)) {
        auto *item = new QStandardItem(value.toMap().value(LocalizedTitleKey).toString());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        m_model->appendRow(item);
    }
    m_tableView->setModel(m_model);
    connect(m_tableView, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { clickRow(index.row()); });
}

void SearchPaneAddFilterContextMenuWidget::clickRow(int row)
{
    if (row < 0 || row >= m_filterItems.size())
        return;
    const QVariantMap item = m_filterItems.at(row).toMap();
    NotificationCenter::defaultCenter().postNotification(DidClickFilterNotification, this, item);
    close();
}

QMimeData *SearchPaneAddFilterContextMenuWidget::mimeDataForRow(int row) const
{
    if (row < 0 || row >= m_filterItems.size())
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(FilterItemMimeType, encodedFilterItem(m_filterItems.at(row).toMap()));
    // The popover gets out of the way while the drag goes on.
    QPointer<const SearchPaneAddFilterContextMenuWidget> guard(this);
    // The timer fires from an event loop, so in a drag the close comes while exec() is running.
    // Building the data therefore has the side effect of closing the widget, whoever asks for it.
    QTimer::singleShot(100, const_cast<SearchPaneAddFilterContextMenuWidget *>(this), [guard] {
        if (guard)
            const_cast<SearchPaneAddFilterContextMenuWidget *>(guard.data())->close();
    });
    return mime;
}

void SearchPaneAddFilterContextMenuWidget::draggingSessionWillBegin()
{
    NotificationCenter::defaultCenter().postNotification(DidStartDraggingFilterNotification, this);
    // The popover closes before the drag ends; keep the widget until then.
    try {
        // shared_from_this() throws when no shared_ptr owns the widget; the drag then goes on
        // without the extra hold. The reference makes the widget own itself, so
        // draggingSessionEnded has to follow for it to be released.
        m_retainedSelf = shared_from_this();
    } catch (const std::bad_weak_ptr &) {
        m_retainedSelf.reset();
    }
}

void SearchPaneAddFilterContextMenuWidget::draggingSessionEnded()
{
    NotificationCenter::defaultCenter().postNotification(DidEndDraggingFilterNotification, this);
    // Released on the next turn of the event loop, never from inside the widget's own call.
    if (auto retained = std::exchange(m_retainedSelf, nullptr))
        QTimer::singleShot(0, [retained] {});
}

QByteArray SearchPaneAddFilterContextMenuWidget::encodedFilterItem(const QVariantMap &item)
{
    return QCborValue::fromVariant(item).toCbor();
}

QVariantMap SearchPaneAddFilterContextMenuWidget::decodedFilterItem(const QByteArray &data)
{
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(data, &error);
    // The map test is needed next to isAllowedValue, which also accepts a bare string or number.
    if (error.error != QCborError::NoError || !value.isMap() || !isAllowedValue(value))
        return {};
    return value.toMap().toVariantMap();
}
