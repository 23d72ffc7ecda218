/*
 * Lists the controller's saved web sites in a list view whose model reads the controller directly
 * and keeps no rows itself. Selection runs both ways: a click sets the controller's selected site,
 * and the controller's notifications bring the list into line, with m_syncing set so that this
 * does not report back. The delegate paints the rows, including the progress mark, whose angle a
 * timer advances while a site is set for it. teardown() drops the controller, after which the list
 * is empty and input has no effect.
 */
#include "WebSitesView.h"

#include "core/model/SavedWebsite.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}
} // namespace

// Row count and data come from the controller's current list at the time of the call. A changed
// list must therefore be followed by reset(), or the view's indexes would stand for other sites
// than before.
class WebSitesView::Model : public QAbstractListModel
{
public:
    explicit Model(WebSitesView *view)
        : QAbstractListModel(view)
        , m_view(view)
    {
    }
    int rowCount(const QModelIndex &parent) const override
    {
        // The list is flat, so a valid parent has no rows. Without a controller, as after
        // teardown(), the model is empty.
        return parent.isValid() || !m_view->m_controller ? 0 : int(m_view->m_controller->websites().size());
    }
    SavedWebsite *website(int row) const
    {
        // value() gives null for a row out of range, so callers test the pointer rather than the
        // row.
        return m_view->m_controller ? m_view->m_controller->websites().value(row) : nullptr;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        SavedWebsite *site = website(index.row());
        // A site already deleted but still listed gives no data, so its row is painted without
        // text.
        if (!site || site->isDeleted())
            return {};
        if (role == Qt::DisplayRole)
            return site->titleToDisplay();
        // One text serves both as the tool tip and, under UserRole, as the second line that the
        // delegate paints.
        if (role == Qt::ToolTipRole || role == Qt::UserRole) {
            const QDateTime exported = site->lastExportDate();
            return exported.isValid()
                       ? text("_WebSites_LastExported").arg(QLocale().toString(exported.toLocalTime(), QLocale::ShortFormat))
                       : text("_WebSites_NeverExported");
        }
        return {};
    }
    // An empty reset is enough because nothing is stored here: the view drops its indexes and asks
    // again. The selection is lost with them, so websitesChangedForWebSitesController() restores
    // it afterwards.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    WebSitesView *m_view;
};

class WebSitesView::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(WebSitesView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The same height for all rows is what allows setUniformItemSizes(true) on the list view.
        return QSize(option.rect.width(), RowHeight);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette &palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        // A cell of 300 by 56 at the origin leaves a row from x 8 to 291. The icon then covers x
        // 18 to 45, the text x 58 to 247, and the progress mark starts at x 257, so the three
        // never overlap.
        const QRect row = option.rect.adjusted(8, 3, -8, -3);
        if (selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette.color(QPalette::Highlight));
            painter->drawRoundedRect(row, 6, 6);
        }
        const QColor foreground = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QRect iconRect(row.left() + 10, row.center().y() - 14, 28, 28);
        // Asked for at twice the size it is drawn in, 56 for 28, so it has enough pixels for a
        // display with a scale of two.
        QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExportMaskIcon"), QSize(56, 56));
        if (!icon.isNull()) {
            // A mask icon in the text colour of the row.
            QImage tinted(icon.size(), QImage::Format_ARGB32_Premultiplied);
            tinted.fill(foreground);
            QPainter tint(&tinted);
            // DestinationIn keeps the colour already filled in and takes over the icon's alpha, so
            // the icon's shape remains in the row's text colour. The painter is ended before the
            // image is drawn elsewhere.
            tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tint.drawImage(0, 0, icon);
            tint.end();
            painter->drawImage(iconRect, tinted);
        }
        SavedWebsite *site = m_view->m_model->website(index.row());
        const QRect textRect = row.adjusted(50, 6, -44, -6);
        QFont titleFont = option.font;
        titleFont.setBold(true);
        painter->setFont(titleFont);
        painter->setPen(foreground);
        const QFontMetrics titleMetrics(titleFont);
        painter->drawText(QRect(textRect.left(), textRect.top(), textRect.width(), textRect.height() / 2),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width()));
        painter->setFont(option.font);
        QColor secondary = foreground;
        secondary.setAlphaF(0.65f);
        painter->setPen(secondary);
        painter->drawText(QRect(textRect.left(), textRect.center().y(), textRect.width(), textRect.height() / 2),
                          Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::UserRole).toString());
        if (site && site == m_view->m_progressWebsite) {
            const QRect mark(row.right() - 34, row.center().y() - 10, 20, 20);
            painter->setPen(QPen(foreground, 2.5, Qt::SolidLine, Qt::RoundCap));
            painter->setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The minus sign
            // makes the mark turn clockwise as the angle grows, and a span of 270 degrees leaves a
            // quarter open so that the turning can be seen.
            painter->drawArc(mark, -m_view->m_progressAngle * 16, 270 * 16);
        }
        painter->restore();
    }

private:
    WebSitesView *m_view;
};

WebSitesView::WebSitesView(WebSitesController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    m_listView = new QListView(this);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setUniformItemSizes(true);
    m_listView->viewport()->setAutoFillBackground(false);
    m_listView->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_model = new Model(this);
    m_listView->setModel(m_model);
    m_listView->setItemDelegate(new Delegate(this));
    // The selection model exists only once setModel() has run, so this connection has to follow
    // it.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A selection made by syncSelectionFromController() came from the controller and must not
        // be sent back to it.
        if (m_syncing || !m_controller)
            return;
        const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
        m_controller->setSelectedWebsite(rows.isEmpty() ? nullptr : m_model->website(rows.first().row()));
    });
    connect(m_listView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_controller)
            if (SavedWebsite *site = m_model->website(index.row()))
                m_controller->editWebsite(site);
    });
    // Key presses go to the list view, which holds the focus, and not to this widget; the filter
    // sees them first.
    m_listView->installEventFilter(this);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(40);
    // 20 degrees every 40 ms make a full turn in 18 steps, or 720 ms. Only painting reads the
    // angle, so repainting the viewport is all that is needed.
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        m_progressAngle = (m_progressAngle + 20) % 360;
        m_listView->viewport()->update();
    });
    if (m_controller)
        m_controller->addDelegate(this);
    layoutList();
}

WebSitesView::~WebSitesView()
{
    teardown();
}

void WebSitesView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_progressTimer->stop();
    if (m_controller)
        m_controller->removeDelegate(this);
    // Cleared before the model is reset: rowCount() then returns 0 and the view lets go of the
    // sites' rows.
    m_controller = nullptr;
    m_progressWebsite = nullptr;
    m_model->reset();
}

bool WebSitesView::eventFilter(QObject *watched, QEvent *event)
{
    // Return edits the selected web site, as a double click does.
    if (watched == m_listView && event->type() == QEvent::KeyPress && m_controller) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_controller->selectedWebsite()) {
            m_controller->editWebsite(m_controller->selectedWebsite());
            // The event ends here, so the list view does not handle the same key press as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WebSitesView::setContentEdgeInsets(const QMargins &insets)
{
    m_insets = insets;
    layoutList();
}

void WebSitesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutList();
}

void WebSitesView::layoutList()
{
    // No layout manages the list view, so its geometry is set again here after a resize or a
    // change of insets.
    m_listView->setGeometry(rect().marginsRemoved(m_insets));
}

// Null takes the mark away and stops the timer. The repaint at the end is needed for that case
// too, since no further tick would erase the last mark.
void WebSitesView::showProgressIndicatorForWebSite(SavedWebsite *savedWebsite)
{
    m_progressWebsite = savedWebsite;
    if (savedWebsite)
        m_progressTimer->start();
    else
        m_progressTimer->stop();
    m_listView->viewport()->update();
}

QRect WebSitesView::visualRectOfWebSite(SavedWebsite *savedWebsite) const
{
    if (!m_controller)
        return {};
    const int row = int(m_controller->websites().indexOf(savedWebsite));
    return row < 0 ? QRect() : m_listView->visualRect(m_model->index(row));
}

void WebSitesView::selectionChangedForWebSitesController(WebSitesController *, SavedWebsite *)
{
    syncSelectionFromController();
}

void WebSitesView::websitesChangedForWebSitesController(WebSitesController *)
{
    m_syncing = true;
    m_model->reset();
    m_syncing = false;
    // The pointers are merely compared, so the site that has left the list is not touched. Without
    // this the timer would go on repainting for a row that no longer exists.
    if (m_progressWebsite && m_controller && !m_controller->websites().contains(m_progressWebsite))
        showProgressIndicatorForWebSite(nullptr);
    syncSelectionFromController();
}

// Takes the controller's selection into the list. m_syncing covers all the changes below, because
// the selection model reports them synchronously. A selected site that is null or not listed gives
// row -1 and clears the selection.
void WebSitesView::syncSelectionFromController()
{
    if (!m_controller)
        return;
    m_syncing = true;
    const int row = int(m_controller->websites().indexOf(m_controller->selectedWebsite()));
    if (row < 0) {
        m_listView->selectionModel()->clearSelection();
    } else {
        const QModelIndex index = m_model->index(row);
        m_listView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        // Moves the current row, from which the arrow keys go on, without changing the selection
        // made just above.
        m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_listView->scrollTo(index);
    }
    m_syncing = false;
}
