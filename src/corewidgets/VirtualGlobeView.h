#pragma once

#include "core/maps/VirtualGlobeListController.h"
#include "core/maps/VirtualGlobeRenderer.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class BaseObject;
class ManagedObjectContext;
class VirtualGlobeConfiguration;
class VirtualGlobeView;

// What the globe tells its owner; every operation is optional.
class VirtualGlobeViewDelegate
{
public:
    virtual ~VirtualGlobeViewDelegate() = default;
    virtual void virtualGlobeViewDidChangeBackgroundMode(VirtualGlobeView *) {}
    // Whether to show that no person is left, and whether the search or the scope left none.
    virtual void virtualGlobeViewShouldShowNoPersonsMessage(VirtualGlobeView *, bool show, bool dueToSearchOrScope)
    {
        Q_UNUSED(show)
        Q_UNUSED(dueToSearchOrScope)
    }
    virtual void virtualGlobeViewRequestsEditModeForObject(VirtualGlobeView *, BaseObject *object) { Q_UNUSED(object) }
};

// The virtual globe: the tree's persons and their events on a globe that the user turns by
// dragging (it keeps turning a little after a fling), zooms with the wheel and the renderer's
// zoomIn/zoomOut, and that turns to whatever is chosen. It owns the list controller that the
// outline and the timeline share; a click on a marker chooses its event, a double click asks
// to edit its person.
class VirtualGlobeView : public QWidget, public VirtualGlobeListControllerDelegate
{
    Q_OBJECT
public:
    static inline const QString CameraLatitudeKey = QStringLiteral("virtualGlobeCameraLatitude");
    static inline const QString CameraLongitudeKey = QStringLiteral("virtualGlobeCameraLongitude");
    static inline const QString CameraZoomKey = QStringLiteral("virtualGlobeCameraZoom");
    // Labels are put on the markers of a choice of persons with at most this many events.
    static constexpr int MaximumLabelledEvents = 40;
    static constexpr double EventZoom = 3.0;

    VirtualGlobeView(const QRect &frame, ManagedObjectContext *context, QWidget *parent = nullptr);
    ~VirtualGlobeView() override;

    void setVirtualGlobeViewDelegate(VirtualGlobeViewDelegate *delegate) { m_delegate = delegate; }
    // Takes one use of the configuration and follows its values.
    void setVirtualGlobeConfiguration(VirtualGlobeConfiguration *configuration);
    VirtualGlobeConfiguration *virtualGlobeConfiguration() const { return m_configuration; }
    VirtualGlobeListController *virtualGlobeListController() const { return m_listController.get(); }
    VirtualGlobeRenderer *metalRenderer() const { return m_renderer.get(); }

    // The camera under our keys, and back (the values are clamped before use; false when the
    // attributes hold no camera).
    void storeCameraToFunctionPaneDescriptionAttributes(QVariantMap &attributes) const;
    bool restoreCameraFromFunctionPaneDescriptionAttributes(const QVariantMap &attributes);

    void setContentInsets(const QMargins &insets);
    QMargins contentInsets() const { return m_insets; }
    QRectF contentRect() const;

    // Turns the globe to an event and marks it.
    void showEventItem(const VirtualGlobeEventItem *item);
    // Turns the globe to show the chosen events.
    void flyToSelection();

    void teardown();

    // VirtualGlobeListControllerDelegate
    void virtualGlobeListControllerDidChangeContent(VirtualGlobeListController *controller) override;
    void virtualGlobeListControllerDidChangeSelection(VirtualGlobeListController *controller) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void applyConfiguration();
    void updateMarkers();
    const VirtualGlobeEventItem *eventItemAt(const QPointF &point) const;

    ManagedObjectContext *m_context;
    std::unique_ptr<VirtualGlobeListController> m_listController;
    std::unique_ptr<VirtualGlobeRenderer> m_renderer;
    VirtualGlobeConfiguration *m_configuration = nullptr;
    VirtualGlobeViewDelegate *m_delegate = nullptr;
    QMargins m_insets;
    const VirtualGlobeEventItem *m_focusedEvent = nullptr;
    bool m_cameraRestored = false;
    bool m_hasHadContent = false;
    // Dragging.
    QPointF m_pressPoint, m_lastPoint;
    bool m_dragging = false;
    QPointF m_velocity;
    QElapsedTimer m_moveClock;
    bool m_tornDown = false;
};
