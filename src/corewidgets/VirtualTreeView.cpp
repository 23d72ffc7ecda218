#include "VirtualTreeView.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/trees/VirtualTreeConfiguration.h"

#include "platform/L10n.h"

#include <QLabel>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {
QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreVirtualTree"));
}

const char *vertexShader = R"(
attribute vec3 position;
attribute vec4 color;
uniform mat4 matrix;
uniform mat4 view;
varying vec4 vColor;
varying float vDistance;
void main() {
    vColor = color;
    vDistance = -(view * vec4(position, 1.0)).z;
    gl_Position = matrix * vec4(position, 1.0);
})";

const char *fragmentShader = R"(
varying vec4 vColor;
varying float vDistance;
uniform vec4 background;
uniform float fogStart;
uniform float fogEnd;
void main() {
    float fog = clamp((vDistance - fogStart) / max(fogEnd - fogStart, 0.001), 0.0, 0.85);
    gl_FragColor = vec4(mix(vColor.rgb, background.rgb, fog), vColor.a);
})";

struct Vertex
{
    float x, y, z;
    float r, g, b, a;
};

void push(std::vector<Vertex> &out, const QVector3D &p, const QColor &c)
{
    out.push_back({p.x(), p.y(), p.z(), float(c.redF()), float(c.greenF()), float(c.blueF()),
                   float(c.alphaF())});
}

QColor cardColor(const VirtualTreeCard &card, bool selected, bool dark)
{
    if (selected)
        return QColor(0xf2, 0xb1, 0x34);
    if (card.marked)
        return QColor(0xe0, 0x4f, 0x3c);
    const int gender = card.person ? card.person->gender() : Person::UnknownGender;
    if (gender == Person::Male)
        return dark ? QColor(0x3d, 0x6e, 0xa8) : QColor(0x9c, 0xc3, 0xee);
    if (gender == Person::Female)
        return dark ? QColor(0xa8, 0x4d, 0x78) : QColor(0xf0, 0xb0, 0xcf);
    return dark ? QColor(0x6b, 0x6b, 0x6b) : QColor(0xd4, 0xd4, 0xd4);
}
} // namespace

// The OpenGL half of the view: it draws the scene's cards and lines and hands mouse input and
// the name overlay back to the view.
class VirtualTreeRenderSurface : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    explicit VirtualTreeRenderSurface(VirtualTreeView *view)
        : QOpenGLWidget(view), m_view(view), m_labels(new LabelsOverlay(view, this))
    {
    }
    ~VirtualTreeRenderSurface() override
    {
        if (context()) {
            makeCurrent();
            m_program.reset();
            doneCurrent();
        }
    }

protected:
    void initializeGL() override
    {
        // Also after a context loss: everything is made again here.
        initializeOpenGLFunctions();
        m_program = std::make_unique<QOpenGLShaderProgram>();
        m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
        m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShader);
        m_program->bindAttributeLocation("position", 0);
        m_program->bindAttributeLocation("color", 1);
        if (!m_program->link())
            m_program.reset();
    }
    void resizeGL(int w, int h) override
    {
        m_view->surfaceResized(QSize(w, h));
        m_labels->setGeometry(rect());
    }
    void paintGL() override
    {
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        const QColor background = dark ? QColor(0x1e, 0x20, 0x24) : QColor(0xf4, 0xf2, 0xee);
        glClearColor(float(background.redF()), float(background.greenF()),
                     float(background.blueF()), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (m_program)
            drawScene(background, dark);
        m_labels->update();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_pressPoint = m_lastPoint = e->position();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (e->buttons() & Qt::LeftButton) {
            const QPointF delta = e->position() - m_lastPoint;
            m_lastPoint = e->position();
            m_view->surfaceDragged(QPointF(-delta.x() * 0.4, delta.y() * 0.3));
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if ((e->position() - m_pressPoint).manhattanLength() < 4)
            m_view->surfaceClicked(e->position(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override { m_view->surfaceClicked(e->position(), true); }
    void wheelEvent(QWheelEvent *e) override
    {
        m_view->surfaceWheel(float(-e->angleDelta().y()) / 1200.0f);
    }

private:
    void drawScene(const QColor &background, bool dark)
    {
        const VirtualTreeScene &scene = m_view->scene();
        const VirtualTreeCamera &camera = m_view->camera();
        const QVector3D right = camera.right() * (VirtualTreeScene::CardWidth / 2);
        const QVector3D up = camera.up() * (VirtualTreeScene::CardHeight / 2);
        Person *selected = scene.selectedPerson();
        m_triangles.clear();
        m_lines.clear();
        for (const VirtualTreeCard &card : scene.cards()) {
            const QColor color = cardColor(card, card.person == selected, dark);
            // A little toward the camera, so the lines between card centres pass behind the cards.
            const QVector3D c = card.position - camera.forward() * 0.05f;
            for (const QVector3D &p : {c - right - up, c + right - up, c + right + up,
                                       c - right - up, c + right + up, c - right + up})
                push(m_triangles, p, color);
        }
        const QColor lineColor = dark ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x70, 0x70, 0x70);
        const QColor marriageColor = dark ? QColor(0xc9, 0xa0, 0x50) : QColor(0xa0, 0x78, 0x30);
        const QColor markedColor(0xe0, 0x4f, 0x3c);
        for (const VirtualTreeLink &link : scene.links()) {
            const QColor color = link.marked ? markedColor
                                 : link.kind == VirtualTreeLink::Marriage ? marriageColor
                                                                          : lineColor;
            push(m_lines, scene.cards()[size_t(link.from)].position, color);
            push(m_lines, scene.cards()[size_t(link.to)].position, color);
        }
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        m_program->bind();
        m_program->setUniformValue("matrix", camera.projectionMatrix() * camera.viewMatrix());
        m_program->setUniformValue("view", camera.viewMatrix());
        m_program->setUniformValue("background", background);
        const bool fog = !m_view->virtualTreeConfiguration()
                         || m_view->virtualTreeConfiguration()->showFog();
        m_program->setUniformValue("fogStart", camera.mouseScale() * 1.2f);
        m_program->setUniformValue("fogEnd", fog ? camera.mouseScale() * 6.0f : 1e9f);
        m_program->enableAttributeArray(0);
        m_program->enableAttributeArray(1);
        auto draw = [&](const std::vector<Vertex> &vertices, GLenum mode) {
            if (vertices.empty())
                return;
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].x);
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].r);
            glDrawArrays(mode, 0, GLsizei(vertices.size()));
        };
        draw(m_lines, GL_LINES);
        draw(m_triangles, GL_TRIANGLES);
        m_program->disableAttributeArray(0);
        m_program->disableAttributeArray(1);
        m_program->release();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
    }

    // The names, drawn by the widget system over the GL picture.
    class LabelsOverlay : public QWidget
    {
    public:
        LabelsOverlay(VirtualTreeView *view, QWidget *parent) : QWidget(parent), m_view(view)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
            setAttribute(Qt::WA_NoSystemBackground);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            m_view->paintOverlay(painter);
        }

    private:
        VirtualTreeView *m_view;
    };

    VirtualTreeView *m_view;
    LabelsOverlay *m_labels;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::vector<Vertex> m_triangles;
    std::vector<Vertex> m_lines;
    QPointF m_pressPoint;
    QPointF m_lastPoint;
};

bool VirtualTreeView::isOpenGLAvailable()
{
    static const bool available = [] {
        QOpenGLContext context;
        if (!context.create())
            return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        return surface.isValid() && context.makeCurrent(&surface);
    }();
    return available;
}

VirtualTreeView::VirtualTreeView(const QRect &frame, ManagedObjectContext *context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    VirtualTreeConfiguration::registerConfigurationClass();
    setGeometry(frame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (isOpenGLAvailable()) {
        m_surface = new VirtualTreeRenderSurface(this);
        layout->addWidget(m_surface);
    } else {
        m_message = new QLabel(text(QStringLiteral("_VirtualTree_NoOpenGL")), this);
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setWordWrap(true);
        layout->addWidget(m_message);
    }
    m_kinship.setDelegate(this);
    m_flight = new QVariantAnimation(this);
    m_flight->setDuration(FlightMilliseconds);
    m_flight->setStartValue(0.0);
    m_flight->setEndValue(1.0);
    connect(m_flight, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_camera.advanceLookAt(value.toReal());
        updateSurface();
    });
    if (m_context)
        connect(m_context, &ManagedObjectContext::objectsDidChange, this,
                [this](const ObjectList &, const ObjectList &, const ObjectList &deleted) {
                    for (BaseObject *object : deleted) {
                        if (object == m_selected)
                            m_selected = nullptr;
                        if (object == m_kinship.fromPerson() || object == m_kinship.toPerson())
                            m_kinship.reset();
                    }
                    scheduleRebuild();
                });
}

VirtualTreeView::~VirtualTreeView()
{
    teardown();
}

void VirtualTreeView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_flight->stop();
    m_kinship.setDelegate(nullptr);
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    setVirtualTreeConfiguration(nullptr);
    m_scene.clear();
    m_selected = nullptr;
    m_delegate = nullptr;
}

bool VirtualTreeView::isShowingNoOpenGLMessage() const
{
    return m_message != nullptr;
}

void VirtualTreeView::setVirtualTreeConfiguration(VirtualTreeConfiguration *configuration)
{
    if (configuration == m_configuration)
        return;
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
    }
    m_configuration = m_tornDown ? nullptr : configuration;
    if (m_configuration) {
        m_configuration->increaseUsageCountOfConfiguration();
        m_configuration->addDelegate(this);
        scheduleRebuild();
    }
}

void VirtualTreeView::didChangeValueForPropertyName(const QString &propertyName, const QVariant &,
                                                    const QVariant &, BaseConfiguration *)
{
    Q_UNUSED(propertyName)
    scheduleRebuild();
}

BaseObject *VirtualTreeView::selectedObject() const
{
    return m_selected;
}

void VirtualTreeView::selectObject(BaseObject *object, bool center)
{
    if (m_tornDown)
        return;
    auto *person = dynamic_cast<Person *>(object);
    if (person && (person->isDeleted() || !person->managedObjectContext()))
        person = nullptr;
    if (person == m_selected && !m_scene.cards().empty()) {
        if (center && m_scene.indexOfPerson(person) >= 0)
            flyTo(m_scene.cards()[size_t(m_scene.indexOfPerson(person))].position);
        return;
    }
    const int existing = m_scene.indexOfPerson(person);
    const QVector3D offset =
        existing >= 0 ? m_camera.target() - m_scene.cards()[size_t(existing)].position : QVector3D();
    m_selected = person;
    rebuild();
    const int index = m_scene.indexOfPerson(m_selected);
    const QVector3D place = index >= 0 ? m_scene.cards()[size_t(index)].position : QVector3D();
    // The camera keeps its offset from the person in the old scene and flies from there, so
    // the move looks continuous.
    if (center && existing >= 0) {
        m_camera.setTarget(place + offset);
        flyTo(place);
    } else {
        m_camera.setTarget(place);
    }
}

void VirtualTreeView::scheduleRebuild()
{
    if (m_rebuildScheduled || m_tornDown)
        return;
    m_rebuildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_rebuildScheduled = false;
        if (!m_tornDown)
            rebuild();
    });
}

void VirtualTreeView::rebuild()
{
    if (m_selected && (m_selected->isDeleted() || !m_selected->managedObjectContext()))
        m_selected = nullptr;
    if (!m_selected && m_context) {
        m_selected = m_context->startPerson();
        if (!m_selected)
            m_selected = m_context->anyPersonInContext();
    }
    const int mode = m_configuration ? m_configuration->collectMode() : VirtualTreeConfiguration::TwoGenerations;
    const bool wasEmpty = m_scene.cards().empty();
    m_scene.build(m_selected, mode);
    if (wasEmpty && m_scene.indexOfPerson(m_selected) >= 0)
        m_camera.setTarget(m_scene.cards()[size_t(m_scene.indexOfPerson(m_selected))].position);
    m_camera.setScaleRange(VirtualTreeCamera::MinimumScale,
                           qMax(VirtualTreeCamera::DefaultScale * 2, m_scene.radius() * 4));
    m_scene.markPath(m_kinship.selectedPath() ? m_kinship.selectedPath()->persons
                                              : std::vector<Person *> {});
    if (m_delegate) {
        m_delegate->virtualTreeViewShouldShowNoPersonsMessage(this, m_scene.cards().empty());
        m_delegate->virtualTreeViewDidReachCardLimit(this, m_scene.isCardLimitReached());
    }
    updateSurface();
}

void VirtualTreeView::flyTo(const QVector3D &target)
{
    m_flight->stop();
    m_camera.beginLookAt(target);
    m_flight->start();
}

void VirtualTreeView::updateSurface()
{
    if (m_surface)
        m_surface->update();
}

void VirtualTreeView::changeTargetRotationBy(const QPointF &delta)
{
    m_camera.changeTargetRotationBy(delta);
    updateSurface();
}

void VirtualTreeView::changeMouseScaleBy(float delta)
{
    const float before = m_camera.mouseScale();
    m_camera.changeMouseScaleBy(delta);
    if (m_delegate && before != m_camera.mouseScale())
        m_delegate->virtualTreeViewDidChangeMouseScaleTo(this, m_camera.mouseScale());
    updateSurface();
}

void VirtualTreeView::setContentInsets(const QMargins &insets)
{
    m_insets = insets;
    updateSurface();
}

QImage VirtualTreeView::grabScene()
{
    return m_surface ? m_surface->grabFramebuffer() : QImage();
}

void VirtualTreeView::surfaceResized(const QSize &size)
{
    m_camera.setViewportSize(QSizeF(size));
}

void VirtualTreeView::surfaceClicked(const QPointF &point, bool doubleClick)
{
    const int index = m_scene.cardAtPoint(m_camera, point);
    if (index < 0 || !m_delegate)
        return;
    Person *person = m_scene.cards()[size_t(index)].person;
    if (doubleClick)
        m_delegate->virtualTreeViewRequestsEditModeForObject(this, person);
    else
        m_delegate->virtualTreeViewDidSelectObject(this, person);
}

void VirtualTreeView::surfaceDragged(const QPointF &delta)
{
    changeTargetRotationBy(delta);
}

void VirtualTreeView::surfaceWheel(float delta)
{
    changeMouseScaleBy(delta);
}

// The names on the cards nearest the camera, drawn over the GL picture.
void VirtualTreeView::paintOverlay(QPainter &painter)
{
    constexpr int MaximumLabels = 300;
    const QVector3D eye = m_camera.eye();
    std::vector<std::pair<float, int>> nearest;
    nearest.reserve(m_scene.cards().size());
    for (int i = 0; i < int(m_scene.cards().size()); ++i)
        nearest.emplace_back((m_scene.cards()[size_t(i)].position - eye).lengthSquared(), i);
    const size_t count = std::min(nearest.size(), size_t(MaximumLabels));
    std::partial_sort(nearest.begin(), nearest.begin() + qsizetype(count), nearest.end());
    const float focal = float(m_camera.viewportSize().height()) / (2 * std::tan(qDegreesToRadians(VirtualTreeCamera::FieldOfView) / 2));
    QFont font = painter.font();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    // Farthest first, so nearer names are drawn on top.
    for (size_t k = count; k-- > 0;) {
        const VirtualTreeCard &card = m_scene.cards()[size_t(nearest[k].second)];
        const QVector3D p = m_camera.project(card.position);
        if (p.z() <= 0)
            continue;
        const float pixelsPerUnit = focal / p.z();
        const QRectF box(p.x() - VirtualTreeScene::CardWidth / 2 * pixelsPerUnit,
                         p.y() - VirtualTreeScene::CardHeight / 2 * pixelsPerUnit,
                         VirtualTreeScene::CardWidth * pixelsPerUnit,
                         VirtualTreeScene::CardHeight * pixelsPerUnit);
        if (box.width() < 24 || !QRectF(QPointF(0, 0), m_camera.viewportSize()).intersects(box))
            continue;
        font.setPixelSize(qBound(7, int(box.width() / 8), 28));
        painter.setFont(font);
        painter.drawText(box.adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap,
                         card.person->fullName());
    }
    paintCardLimitNotice(painter);
}

void VirtualTreeView::paintCardLimitNotice(QPainter &painter)
{
    if (!m_scene.isCardLimitReached())
        return;
    const QString notice = text(QStringLiteral("_VirtualTree_CardLimitReached"))
                               .arg(VirtualTreeScene::MaximumCardsForAllGenerations);
    const QRectF area = QRectF(QPointF(0, 0), m_camera.viewportSize())
                            .marginsRemoved(QMarginsF(m_insets) + QMarginsF(12, 12, 12, 12));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignBottom | Qt::AlignHCenter, notice);
}

void VirtualTreeView::findKinshipPathsControllerSelectedPath(FindKinshipPathsController *, int)
{
    m_scene.markPath(m_kinship.selectedPath() ? m_kinship.selectedPath()->persons
                                              : std::vector<Person *> {});
    updateSurface();
}

void VirtualTreeView::findKinshipPathsControllerUpdatedPaths(FindKinshipPathsController *)
{
    m_scene.markPath({});
    updateSurface();
}
