#pragma once

#include "controls/ErrorBadgeLayer.h"
#include "corewidgets/MapCanvasView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class BaseMapsControllerDataSource;
class BaseMapsControllerLegendLayer;
class MapsController;
class QScrollArea;
class QVBoxLayout;

// The legend panel floating over the bottom of the maps pane's map: the current data source's
// legend, as high as it needs up to 100 points; a click opens the full legend when it lists more.
class MapsDiagramPane_MapView_LegendView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 350;
    static constexpr int MaximumLegendHeight = 88; // four rows

    explicit MapsDiagramPane_MapView_LegendView(QWidget *parent = nullptr);
    void updateWithDataSource(BaseMapsControllerDataSource *dataSource);
    void updateLayer();
    std::shared_ptr<BaseMapsControllerLegendLayer> currentLegendLayer() const { return m_layer; }
    // The panel's height for a legend needing h points (1 when it needs none).
    static int panelHeightForLegendHeight(int h);
    bool canShowFullLegend() const;

signals:
    void fullLegendRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    BaseMapsControllerDataSource *m_dataSource = nullptr;
    std::shared_ptr<BaseMapsControllerLegendLayer> m_layer;
};

// The map column of the maps pane: the controller's map with the legend over its bottom and,
// while the controller has a message, the map dimmed under a badge.
class MapsDiagramPane_MapView : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    static constexpr qreal MessageAlpha = 0.25;
    static constexpr int BadgeSize = 600;

    explicit MapsDiagramPane_MapView(FunctionPaneContainerView *containerView);
    ~MapsDiagramPane_MapView() override;

    MapsController *mapsController() const;
    MapCanvasView *mapView() const { return m_mapView; }
    MapsDiagramPane_MapView_LegendView *legendView() const { return m_legendView; }
    ErrorBadgeLayer *errorBadgeLayer() const { return m_errorBadgeLayer; }
    QWidget *errorBadgeView() const { return m_errorBadgeView; }
    // A message dims the map under a badge; an empty one removes it; the same one changes nothing.
    void displayWarningMessage(const QString &message);

    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    QPointer<MapCanvasView> m_mapView;
    QPointer<MapsDiagramPane_MapView_LegendView> m_legendView;
    QPointer<QWidget> m_errorBadgeView;
    QPointer<ErrorBadgeLayer> m_errorBadgeLayer;
    bool m_tornDown = false;
};

// One row of the data-source list: picture, name and explanation.
class MapsDiagramPane_EventSelectionViewCellView : public QWidget
{
    Q_OBJECT
public:
    MapsDiagramPane_EventSelectionViewCellView(BaseMapsControllerDataSource *dataSource, QWidget *parent = nullptr);
    BaseMapsControllerDataSource *dataSource() const { return m_dataSource; }
    static int requiredHeightForWidth(int width, const BaseMapsControllerDataSource *dataSource);
    static QFont displayNameFont();
    static QFont displayExplanationFont();
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Emphasized (white texts) while selected in the active window.
    bool isEmphasized() const;

signals:
    void clicked(MapsDiagramPane_EventSelectionViewCellView *cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    BaseMapsControllerDataSource *m_dataSource;
    bool m_selected = false;
};

// The list of data sources beside the map; it follows the controller's current data source and
// hands the user's choice to it.
class MapsDiagramPane_EventSelectionView : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit MapsDiagramPane_EventSelectionView(FunctionPaneContainerView *containerView);
    ~MapsDiagramPane_EventSelectionView() override;

    QString subViewDisplayName() const override;
    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

    QList<MapsDiagramPane_EventSelectionViewCellView *> cells() const { return m_cells; }
    int selectedRow() const;
    void selectRow(int row, bool handToController);
    void reloadData();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followController();

    QPointer<MapsController> m_mapsController;
    QPointer<QScrollArea> m_scrollArea;
    QPointer<QWidget> m_listView;
    QList<MapsDiagramPane_EventSelectionViewCellView *> m_cells;
    bool m_isInitialReloadData = true;
    bool m_tornDown = false;
};
