#pragma once

#include "core/configuration/ConfigurationDelegate.h"
#include "core/trees/FindKinshipPathsController.h"
#include "core/trees/VirtualTreeCamera.h"
#include "core/trees/VirtualTreeScene.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

class BaseObject;
class ManagedObjectContext;
class QLabel;
class QVariantAnimation;
class VirtualTreeConfiguration;
class VirtualTreeRenderSurface;
class VirtualTreeView;

class VirtualTreeViewDelegate
{
public:
    virtual ~VirtualTreeViewDelegate() = default;
    virtual void virtualTreeViewDidSelectObject(VirtualTreeView *view, BaseObject *object) = 0;
    virtual void virtualTreeViewDidChangeMouseScaleTo(VirtualTreeView *, float) {}
    virtual void virtualTreeViewShouldShowNoPersonsMessage(VirtualTreeView *view, bool show) = 0;
    virtual void virtualTreeViewRequestsEditModeForObject(VirtualTreeView *view, BaseObject *object) = 0;
    // After each rebuild: whether "all generations" stopped at the card limit.
    virtual void virtualTreeViewDidReachCardLimit(VirtualTreeView *, bool) {}
};

// The family in three dimensions around the selected person: cards on generation planes, lines
// for descent and marriage, a marked kinship path. Drawn with OpenGL; on a machine without a
// usable OpenGL the view shows a message instead and still answers every call.
class VirtualTreeView : public QWidget,
                        private FindKinshipPathsControllerDelegate,
                        private ConfigurationDelegate
{
    Q_OBJECT

public:
    static constexpr int FlightMilliseconds = 750;

    VirtualTreeView(const QRect &frame, ManagedObjectContext *context, QWidget *parent = nullptr);
    ~VirtualTreeView() override;

    // Whether this machine can make an OpenGL context (checked once).
    static bool isOpenGLAvailable();

    void setVirtualTreeViewDelegate(VirtualTreeViewDelegate *delegate) { m_delegate = delegate; }
    // The view takes a use of the configuration and gives it back on teardown or replacement.
    void setVirtualTreeConfiguration(VirtualTreeConfiguration *configuration);
    VirtualTreeConfiguration *virtualTreeConfiguration() const { return m_configuration; }

    BaseObject *selectedObject() const;
    void selectObject(BaseObject *object, bool center);
    FindKinshipPathsController *findKinshipPathsController() { return &m_kinship; }

    void changeTargetRotationBy(const QPointF &delta);
    void changeMouseScaleBy(float delta);
    void setContentInsets(const QMargins &insets);
    QMargins contentInsets() const { return m_insets; }
    void teardown();

    const VirtualTreeScene &scene() const { return m_scene; }
    const VirtualTreeCamera &camera() const { return m_camera; }
    bool isShowingNoOpenGLMessage() const;
    // The drawn picture (empty without OpenGL).
    QImage grabScene();
    // The bytes the card pictures' texture atlas holds on the GPU (0 without OpenGL).
    qint64 textureAtlasBytes() const;

    // For the render surface.
    void paintOverlay(class QPainter &painter);
    void surfaceResized(const QSize &size);
    void surfaceClicked(const QPointF &point, bool doubleClick);
    void surfaceDragged(const QPointF &delta);
    void surfaceWheel(float delta);

private:
    void findKinshipPathsControllerSelectedPath(FindKinshipPathsController *, int index) override;
    void findKinshipPathsControllerUpdatedPaths(FindKinshipPathsController *) override;
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    using ConfigurationDelegate::didChangeValueForPropertyName;
    void rebuild();
    void scheduleRebuild();
    void paintCardLimitNotice(class QPainter &painter);
    void flyTo(const QVector3D &target);
    void updateSurface();

    ManagedObjectContext *m_context = nullptr;
    VirtualTreeViewDelegate *m_delegate = nullptr;
    VirtualTreeConfiguration *m_configuration = nullptr;
    VirtualTreeRenderSurface *m_surface = nullptr;
    QLabel *m_message = nullptr;
    QVariantAnimation *m_flight = nullptr;
    VirtualTreeScene m_scene;
    VirtualTreeCamera m_camera;
    FindKinshipPathsController m_kinship;
    Person *m_selected = nullptr;
    QMargins m_insets;
    bool m_rebuildScheduled = false;
    bool m_tornDown = false;
};
