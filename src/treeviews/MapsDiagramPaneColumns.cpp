/*
 * Fills the maps pane's two columns: a map canvas under a floating legend, and a list with one row
 * per data source. Both columns go through the same stages: they build their widgets, connect to
 * the pane's controller once the pane has been added, and undo this in teardown(), which their
 * destructors also call and a flag limits to one run. A clicked row goes through selectRow() to
 * the controller, whose change notice brings followController() back to mark the row. In the map
 * column an event filter calls layoutViews() so that the legend and badge keep their places.
 */
#include "treeviews/MapsDiagramPaneColumns.h"

#include "controls/ErrorBadgeLayer.h"
#include "core/maps/MapsController.h"
#include "corewidgets/MKMapViewFactory.h"
#include "corewidgets/MapCanvasView.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "treeviews/MapsDiagramPane.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

// --- Legend panel ----------------------------------------------------------------------------

MapsDiagramPane_MapView_LegendView::MapsDiagramPane_MapView_LegendView(QWidget *parent) : QWidget(parent)
{
    resize(Width, 60);
    hide();
}

bool MapsDiagramPane_MapView_LegendView::canShowFullLegend() const
{
    // More than the panel shows: lines cut off at the bottom, or lines the layer left out.
    return m_layer && (m_layer->requiredHeightForWidth(width() - 32) > MaximumLegendHeight
                       || m_layer->canShowMoreInformationForCurrentBounds());
}

// The added 16 is the 8 points that paintEvent() leaves free above and below the legend: a legend
// of 60 gives a panel of 76. With nothing to show the panel is 1 high, and updateLayer() hides it.
int MapsDiagramPane_MapView_LegendView::panelHeightForLegendHeight(int h)
{
    if (h <= 0)
        return 1;
    // A legend taller than the panel shows the whole rows that fit, never part of one.
    using Layer = BaseMapsControllerLegendLayer;
    if (h > MaximumLegendHeight)
        h = 2 * Layer::Margin +
            Layer::RowHeight * std::max(1, (MaximumLegendHeight - 2 * Layer::Margin) / Layer::RowHeight);
    return h + 16;
}

// The source is kept as a bare pointer that updateLayer() reads again later, so it has to live
// until another source or null is passed in.
void MapsDiagramPane_MapView_LegendView::updateWithDataSource(BaseMapsControllerDataSource *dataSource)
{
    m_dataSource = dataSource;
    updateLayer();
}

void MapsDiagramPane_MapView_LegendView::updateLayer()
{
    m_layer = m_dataSource ? m_dataSource->legendLayer() : nullptr;
    // The 32 matches the 16 points paintEvent() keeps free on the left and on the right, so the
    // height is measured for the width that is drawn: 318 at a panel width of 350.
    const int h = m_layer ? m_layer->requiredHeightForWidth(width() - 32) : 0;
    // A new height reaches the map column's event filter as a resize, and the panel is moved there
    // so that its bottom edge stays in place.
    resize(width(), panelHeightForLegendHeight(h));
    setVisible(h > 0 && m_layer && m_layer->hasAnyInformation());
    setCursor(canShowFullLegend() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void MapsDiagramPane_MapView_LegendView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor background = dark ? CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.1)
                                   : QColor(Qt::white);
    const QRectF plate = QRectF(rect()).adjusted(4, 4, -4, -4);
    QPainterPath path;
    path.addRoundedRect(plate, 16, 16);
    painter.fillPath(path.translated(0, 1), QColor(0, 0, 0, 50));
    painter.fillPath(path, background);
    // At a height of 1 the inset rectangle would have a negative height, so nothing is drawn into
    // it.
    if (m_layer && height() > 16)
        m_layer->draw(painter, QRectF(rect()).adjusted(16, 8, -16, -8), dark);
}

void MapsDiagramPane_MapView_LegendView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (canShowFullLegend())
        emit fullLegendRequested();
}

void MapsDiagramPane_MapView_LegendView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept(); // clicks on the panel do not reach the map
}

void MapsDiagramPane_MapView_LegendView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

// --- Map column ------------------------------------------------------------------------------

MapsDiagramPane_MapView::MapsDiagramPane_MapView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

MapsDiagramPane_MapView::~MapsDiagramPane_MapView()
{
    MapsDiagramPane_MapView::teardown();
}

MapsController *MapsDiagramPane_MapView::mapsController() const
{
    auto *pane = qobject_cast<MapsDiagramPane *>(functionPane());
    return pane ? pane->mapsController() : nullptr;
}

bool MapsDiagramPane_MapView::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(700, 600);
    content->installEventFilter(this);
    setContentView(content);
    // The canvas is borrowed from the factory and handed back in teardown(), so its settings are
    // applied here for each column.
    m_mapView = MKMapViewFactory::mapViewFactory().getUnusedOrNewMapKitView();
    m_mapView->setParent(content);
    m_mapView->setShowsCompass(true);
    m_mapView->setShowsZoomControls(true);
    m_mapView->setControlOffsets(140, 80, 75);
    m_mapView->show();
    // Created after the canvas gets its parent, because Qt stacks later siblings on top and the
    // legend has to float over the map.
    m_legendView = new MapsDiagramPane_MapView_LegendView(content);
    connect(m_legendView, &MapsDiagramPane_MapView_LegendView::fullLegendRequested, this, [this] {
        if (auto *pane = qobject_cast<MapsDiagramPane *>(functionPane()))
            pane->showFullLegend();
    });
    layoutViews();
    return true;
}

// Each part is checked on its own, since a resize can come before the map or legend exists and a
// badge is there only with a message. In a content of 700 by 600 the badge of 600 goes to x 350 -
// 300 = 50 and y 0; in one narrower than 600 x turns negative and the badge sticks out equally on
// both sides.
void MapsDiagramPane_MapView::layoutViews()
{
    QWidget *content = contentView();
    if (!content)
        return;
    if (m_mapView)
        m_mapView->setGeometry(content->rect());
    // Moved but not resized here, so the legend's filtered resize events cannot call this method
    // in a loop.
    if (m_legendView)
        m_legendView->move(content->width() / 2 - MapsDiagramPane_MapView_LegendView::Width / 2,
                           content->height() - bottomLayoutMargin() - 10 - m_legendView->height());
    if (m_errorBadgeView)
        m_errorBadgeView->move(content->width() / 2 - BadgeSize / 2, content->height() / 2 - BadgeSize / 2);
}

bool MapsDiagramPane_MapView::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the legend sends events while it is being destroyed, when its guarded
    // pointer may no longer be read as a legend.
    if (event->type() == QEvent::Resize && (watched == contentView() || watched == m_legendView))
        layoutViews();
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void MapsDiagramPane_MapView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_legendView)
        m_legendView->installEventFilter(this);
    layoutViews();
    if (MapsController *controller = mapsController(); controller && m_mapView)
        controller->setMapView(m_mapView);
}

void MapsDiagramPane_MapView::displayWarningMessage(const QString &message)
{
    if (!m_mapView || !contentView())
        return;
    if (message.isEmpty()) {
        if (m_errorBadgeView) {
            m_mapView->setMapAlpha(1);
            // Deleting the widget empties the guarded pointer, which layoutViews() and the next
            // message rely on.
            delete m_errorBadgeView.data();
        }
        return;
    }
    if (m_errorBadgeLayer && m_errorBadgeLayer->errorString() == message)
        return;
    m_mapView->setMapAlpha(MessageAlpha);
    delete m_errorBadgeView.data();
    m_errorBadgeView = new QWidget(contentView());
    m_errorBadgeView->resize(BadgeSize, BadgeSize);
    // Mouse events pass through the badge, so the dimmed map can still be used.
    m_errorBadgeView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_errorBadgeView->show();
    m_errorBadgeView->raise();
    m_errorBadgeLayer = ErrorBadgeLayer::showErrorBadgeWithString(message, m_errorBadgeView, 0, 0, 0, 0);
    layoutViews();
}

// The filter goes first so that resizes during the takedown no longer reach layoutViews(). The
// controller is detached only if it still uses this canvas, so a different canvas set in the
// meantime is left alone. As a child of the content widget the canvas would be deleted with it, so
// it goes back to the factory before the base class finishes.
void MapsDiagramPane_MapView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (contentView())
        contentView()->removeEventFilter(this);
    if (MapsController *controller = mapsController(); controller && controller->mapView() == m_mapView.data())
        controller->setMapView(nullptr);
    delete m_errorBadgeView.data();
    if (m_legendView) {
        m_legendView->removeEventFilter(this);
        delete m_legendView.data();
    }
    if (m_mapView)
        MKMapViewFactory::mapViewFactory().returnMapKitView(m_mapView);
    m_mapView = nullptr;
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(MapsDiagramPane_MapView)

// --- Data-source list ------------------------------------------------------------------------

MapsDiagramPane_EventSelectionViewCellView::MapsDiagramPane_EventSelectionViewCellView(
    BaseMapsControllerDataSource *dataSource, QWidget *parent)
    : QWidget(parent), m_dataSource(dataSource)
{
    setAccessibleName(dataSource ? dataSource->displayName() : QString());
}

QFont MapsDiagramPane_EventSelectionViewCellView::displayNameFont()
{
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QFont MapsDiagramPane_EventSelectionViewCellView::displayExplanationFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

// Has to add up the same way as paintEvent(): 72 is 8 points on each side plus 56 for the picture,
// and 22 is 10 above the name, 2 between the texts and 10 below. At width 260 the texts wrap at
// 188; a name of 16 and an explanation of 28 make a row of 66.
int MapsDiagramPane_EventSelectionViewCellView::requiredHeightForWidth(int width, const BaseMapsControllerDataSource *dataSource)
{
    if (!dataSource)
        return 20;
    const QRect limit(0, 0, std::max(20, width - 72), 1000);
    const int name = QFontMetrics(displayNameFont()).boundingRect(limit, Qt::TextWordWrap, dataSource->displayName()).height();
    const int explanation =
        QFontMetrics(displayExplanationFont()).boundingRect(limit, Qt::TextWordWrap, dataSource->displayExplanation()).height();
    return name + explanation + 22;
}

void MapsDiagramPane_EventSelectionViewCellView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

bool MapsDiagramPane_EventSelectionViewCellView::isEmphasized() const
{
    return m_selected && window() && window()->isActiveWindow();
}

// The cell does not select itself; it reports the click and the list decides, so that one row at a
// time is marked.
void MapsDiagramPane_EventSelectionViewCellView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(this);
}

void MapsDiagramPane_EventSelectionViewCellView::paintEvent(QPaintEvent *)
{
    if (!m_dataSource)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 6, 6);
        painter.fillPath(path, isEmphasized() ? CommonColorsHelper::generalAppTintColor()
                                              : CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.12));
    }
    const QRect c = rect().adjusted(8, 0, -8, 0);
    const bool emphasized = isEmphasized();
    const QColor nameColour = emphasized ? QColor(Qt::white) : CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.9);
    const QColor explanationColour = emphasized ? QColor(255, 255, 255, 204) : CommonColorsHelper::secondaryLabelColor();
    const int textWidth = c.width() - 56;
    const QRect limit(0, 0, std::max(20, textWidth), 1000);
    int y = c.y() + 10;
    painter.setFont(displayNameFont());
    const QRect name = QFontMetrics(displayNameFont()).boundingRect(limit, Qt::TextWordWrap, m_dataSource->displayName());
    painter.setPen(nameColour);
    painter.drawText(QRect(c.x() + 56, y, textWidth, name.height()), Qt::TextWordWrap, m_dataSource->displayName());
    y += name.height() + 2;
    painter.setFont(displayExplanationFont());
    painter.setPen(explanationColour);
    painter.drawText(QRect(c.x() + 56, y, textWidth, c.bottom() - y), Qt::TextWordWrap, m_dataSource->displayExplanation());
    const QImage image = ImageCatalog::imageNamed(m_dataSource->displayPlatformImage(), QSize(32, 32));
    if (!image.isNull()) {
        // Painting on the copy makes Qt detach its pixels, so the catalogue's picture keeps its
        // colours.
        QImage tinted = image;
        if (emphasized) {
            QPainter p(&tinted);
            // SourceIn keeps the picture's transparency and replaces its colours, which turns it
            // into a white silhouette.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(tinted.rect(), Qt::white);
        }
        const QRect box(c.x() + 4, c.y() + 3, 40, c.height() - 6);
        // The picture keeps its proportions within 32 by 32 and is centred in a box 40 wide. In a
        // row 66 high, one of 32 by 16 lands at x 12 + 4 = 16 and y 3 + 22 = 25.
        const QSize fitted = tinted.size().scaled(box.size().boundedTo(QSize(32, 32)), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2),
                                fitted),
                          tinted);
    }
}

MapsDiagramPane_EventSelectionView::MapsDiagramPane_EventSelectionView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

MapsDiagramPane_EventSelectionView::~MapsDiagramPane_EventSelectionView()
{
    MapsDiagramPane_EventSelectionView::teardown();
}

QString MapsDiagramPane_EventSelectionView::subViewDisplayName() const
{
    return L10n::app(QStringLiteral("MapsDiagramPane_EventSelectionViewSubViewName"));
}

bool MapsDiagramPane_EventSelectionView::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(260, 600);
    setContentView(content);
    m_scrollArea = new QScrollArea(content);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_listView = new QWidget;
    m_listView->setAutoFillBackground(false);
    m_scrollArea->setWidget(m_listView);
    // Giving the layout its parent installs it, and reloadData() casts that layout back to
    // QVBoxLayout without a check.
    new QVBoxLayout(m_listView);
    content->installEventFilter(this);
    return true;
}

bool MapsDiagramPane_EventSelectionView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize && m_scrollArea) {
        m_scrollArea->setGeometry(contentView()->rect().adjusted(0, topLayoutMargin(), 0, -bottomLayoutMargin()));
        // Row heights follow the width; the selection stays.
        reloadData();
    }
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void MapsDiagramPane_EventSelectionView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    auto *pane = qobject_cast<MapsDiagramPane *>(functionPane());
    // Leaves when the controller is already known, so the observer is not added a second time.
    if (!pane || !pane->mapsController() || m_mapsController)
        return;
    m_mapsController = pane->mapsController();
    m_isInitialReloadData = true;
    reloadData();
    m_isInitialReloadData = false;
    // Notices that come before the change are ignored, since the list reads the controller's
    // current source and wants the new one.
    m_mapsController->observable().addObserver(this, QStringLiteral("currentDataSource"), [this](const QString &, bool isPrior) {
        if (!isPrior)
            followController();
    });
    // Marks the source that was chosen before the observer was in place.
    followController();
}

// Rows are built once, while the list is empty; later calls only measure them again and restore
// the selection. Sources added after that get no row.
void MapsDiagramPane_EventSelectionView::reloadData()
{
    if (!m_listView || !m_mapsController)
        return;
    const int selected = selectedRow();
    auto *layout = static_cast<QVBoxLayout *>(m_listView->layout());
    if (m_cells.isEmpty()) {
        layout->setContentsMargins(0, 4, 0, 4);
        layout->setSpacing(0);
        for (const auto &source : m_mapsController->availableDataSources()) {
            auto *cell = new MapsDiagramPane_EventSelectionViewCellView(source.get(), m_listView);
            connect(cell, &MapsDiagramPane_EventSelectionViewCellView::clicked, this,
                    [this](MapsDiagramPane_EventSelectionViewCellView *clicked) { selectRow(int(m_cells.indexOf(clicked)), true); });
            layout->addWidget(cell);
            m_cells.append(cell);
        }
        layout->addStretch();
    }
    const int width = m_scrollArea ? m_scrollArea->viewport()->width() : 260;
    for (MapsDiagramPane_EventSelectionViewCellView *cell : std::as_const(m_cells))
        cell->setFixedHeight(MapsDiagramPane_EventSelectionViewCellView::requiredHeightForWidth(width, cell->dataSource()));
    if (selected >= 0)
        selectRow(selected, false);
}

int MapsDiagramPane_EventSelectionView::selectedRow() const
{
    for (int i = 0; i < m_cells.size(); ++i)
        if (m_cells.at(i)->isSelected())
            return i;
    return -1;
}

// Handing over makes the controller send its notice, which ends in selectRow() with false; that
// flag and the comparison with the current source keep the two from calling each other endlessly.
// A row outside the list changes nothing, so the old selection stays.
void MapsDiagramPane_EventSelectionView::selectRow(int row, bool handToController)
{
    if (row < 0 || row >= m_cells.size())
        return;
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->setSelected(i == row);
    if (m_scrollArea)
        m_scrollArea->ensureWidgetVisible(m_cells.at(row), 0, 0);
    if (handToController && !m_isInitialReloadData && m_mapsController
        && m_mapsController->currentDataSource() != m_cells.at(row)->dataSource())
        m_mapsController->setCurrentDataSource(m_cells.at(row)->dataSource());
}

// Sources are compared by address. If no row matches the controller's current source, the marked
// row stays marked.
void MapsDiagramPane_EventSelectionView::followController()
{
    if (!m_mapsController)
        return;
    for (int i = 0; i < m_cells.size(); ++i)
        if (m_cells.at(i)->dataSource() == m_mapsController->currentDataSource())
            selectRow(i, false);
}

void MapsDiagramPane_EventSelectionView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (contentView())
        contentView()->removeEventFilter(this);
    // The observer captures this column, so it has to be removed before the column goes.
    if (m_mapsController)
        m_mapsController->observable().removeObserver(this);
    m_mapsController = nullptr;
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(MapsDiagramPane_EventSelectionView)
