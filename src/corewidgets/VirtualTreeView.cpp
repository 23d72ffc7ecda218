/*
 * Shows a family tree as cards in space and connects the scene, the camera and the kinship path
 * search with an OpenGL surface. Changes of the objects, the configuration or the selection lead
 * to rebuild(), which lays the scene out anew around the selected person and asks the surface to
 * repaint; the surface then reads scene and camera afresh in each paint. Mouse input runs the
 * other way, from the surface to the view, which moves the camera or tells its delegate what was
 * clicked. Where OpenGL cannot be used a text label takes the surface's place, so code that
 * touches the surface checks for null. After teardown() neither rebuilds nor new selections take
 * effect.
 */
#include "VirtualTreeView.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/trees/VirtualTreeConfiguration.h"
#include "corewidgets/VirtualTreeRenderer.h"

#include "platform/L10n.h"

#include <QLabel>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {
QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreVirtualTree"));
}

// The order of the tests is the precedence: selection wins over a marked path, and that over
// gender. A selected person on a marked path is therefore amber, not red. A card without a person
// counts as unknown gender and turns grey.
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

// A card's picture: the photo (when shown and there is one) over the name, on the card's colour.
void paintCardPicture(QPainter *painter, const QSize &size, const VirtualTreeCard &card,
                      const QColor &color, bool dark, bool showPhoto)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The 2 pixel pen is centred on the outline, so the box is drawn in by 1 to keep the border
    // inside the picture.
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    const qreal radius = size.width() * 0.08;
    // A factor below 100 makes QColor::darker() return a lighter colour, so the border is lighter
    // than the card in dark mode and darker in light mode.
    painter->setPen(QPen(color.darker(dark ? 70 : 125), 2));
    painter->setBrush(color);
    painter->drawRoundedRect(box, radius, radius);
    QRectF textArea = box.adjusted(8, 8, -8, -8);
    // A thumbnail is requested only for a person with media relations; without one the name gets
    // the whole card.
    const QImage photo = showPhoto && card.person && !card.person->mediaRelations().empty()
                             ? card.person->bestThumbnailImageWithSize(QSize(size.width(), size.width()), true)
                             : QImage();
    if (!photo.isNull()) {
        // For a picture of 160 by 208 the box is 158 wide and the photo 134 square, from y 13 to
        // 147. The name then has the space from 153 to 199.
        const qreal side = box.width() - 24;
        const QRectF photoRect(box.center().x() - side / 2, box.top() + 12, side, side);
        QPainterPath clip;
        clip.addRoundedRect(photoRect, radius, radius);
        painter->save();
        painter->setClipPath(clip);
        // The photo fills the square and the clip cuts off the excess. One of 300 by 400 is scaled
        // to 134 by about 179 and loses some 22 pixels at the top and at the bottom.
        const QSizeF scaled = QSizeF(photo.size()).scaled(photoRect.size(), Qt::KeepAspectRatioByExpanding);
        painter->drawImage(QRectF(photoRect.center() - QPointF(scaled.width(), scaled.height()) / 2, scaled), photo);
        painter->restore();
        textArea.setTop(photoRect.bottom() + 6);
    }
    QFont font = painter->font();
    // A width of 160 gives 20 pixels; 10 is the floor for small pictures.
    font.setPixelSize(qMax(10, size.width() / 8));
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(dark ? QColor(0xf2, 0xf2, 0xf2) : QColor(0x20, 0x20, 0x20));
    painter->drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap,
                      card.person ? card.person->fullName() : QString());
}
} // namespace

// The OpenGL half of the view: it draws the scene's cards and lines through the shared renderer
// and hands mouse input and the notices overlay back to the view.
class VirtualTreeRenderSurface : public QOpenGLWidget
{
public:
    // Cards nearer than this on screen get a picture; the rest are plain.
    static constexpr float MinimumPicturedCardWidth = 18;

    explicit VirtualTreeRenderSurface(VirtualTreeView *view)
        : QOpenGLWidget(view), m_view(view), m_labels(new VirtualTreeOverlay([view](QPainter &p) { view->paintOverlay(p); }, this))
    {
    }
    ~VirtualTreeRenderSurface() override
    {
        // A surface that was never shown has no context and therefore no textures to give back.
        // Otherwise the context has to be current, since release() deletes GL names.
        if (context()) {
            makeCurrent();
            m_renderer.release();
            doneCurrent();
        }
    }
    // The object's card, if it has one, is painted again.
    void objectChanged(const BaseObject *object) { ++m_pictureVersions[object]; }
    const VirtualTreeRenderer &renderer() const { return m_renderer; }

protected:
    void initializeGL() override
    {
        // Also after a context loss or a move to another window: everything is made again here,
        // and given back while the old context is still there.
        m_renderer.initialize();
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            makeCurrent();
            m_renderer.release();
            doneCurrent();
        });
    }
    void resizeGL(int w, int h) override
    {
        // The size is in the same widget coordinates as the mouse positions, which lets the camera
        // match a click to a card.
        m_view->surfaceResized(QSize(w, h));
        m_labels->setGeometry(rect());
    }
    // Clears to the background, draws the scene if the shader program was built, and refreshes the
    // overlay, whose notice depends on the current scene.
    void paintGL() override
    {
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        const QColor background = dark ? QColor(0x1e, 0x20, 0x24) : QColor(0xf4, 0xf2, 0xee);
        if (!context())
            return;
        auto *gl = context()->functions();
        gl->glClearColor(float(background.redF()), float(background.greenF()),
                         float(background.blueF()), 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (m_renderer.isReady())
            drawScene(background, dark);
        m_labels->update();
        // Asks for the next frame through the event loop, so mouse input is handled between two
        // batches of card pictures.
        if (m_renderer.wantsAnotherFrame())
            QTimer::singleShot(0, this, [this] { update(); });
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Two points are kept: the last one moves along with a drag to give its steps, while the
        // press point stays to tell a click from a drag on release.
        m_pressPoint = m_lastPoint = e->position();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (e->buttons() & Qt::LeftButton) {
            const QPointF delta = e->position() - m_lastPoint;
            m_lastPoint = e->position();
            // The horizontal step changes sign and both are damped: moving 10 pixels right and 5
            // down gives a rotation step of -4 and 1.5.
            m_view->surfaceDragged(QPointF(-delta.x() * 0.4, delta.y() * 0.3));
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // A small tremble still counts as a click. Released 2 pixels right and 1 down the length
        // is 3 and the card is clicked; at 2 and 2 it is 4 and nothing is reported.
        if ((e->position() - m_pressPoint).manhattanLength() < 4)
            m_view->surfaceClicked(e->position(), false);
    }
    // Qt delivers the first press and release before this event, so the delegate has normally
    // heard of a selection before the request to edit.
    void mouseDoubleClickEvent(QMouseEvent *e) override { m_view->surfaceClicked(e->position(), true); }
    void wheelEvent(QWheelEvent *e) override
    {
        // One usual wheel notch of 120 becomes a change of 0.1, negative when the wheel is turned
        // away from the user.
        m_view->surfaceWheel(float(-e->angleDelta().y()) / 1200.0f);
    }

private:
    // Translates the scene into quads and lines for the renderer. Everything is derived from the
    // current camera, so nothing here has to be updated when the camera moves. Without a
    // configuration photos and fog are both on.
    void drawScene(const QColor &background, bool dark)
    {
        const VirtualTreeScene &scene = m_view->scene();
        const VirtualTreeCamera &camera = m_view->camera();
        VirtualTreeConfiguration *configuration = m_view->virtualTreeConfiguration();
        const bool photos = !configuration || configuration->showPhotos();
        const bool fog = !configuration || configuration->showFog();
        // The half edges follow the camera's right and up directions, so the cards face the viewer
        // from wherever they are seen.
        const QVector3D halfWidth = camera.right() * (VirtualTreeScene::CardWidth / 2);
        const QVector3D halfHeight = camera.up() * (VirtualTreeScene::CardHeight / 2);
        const QVector3D towardCamera = -camera.forward() * 0.05f;
        const QVector3D eye = camera.eye();
        // Focal length in pixels: a length of 1 at distance 1 covers this many pixels on screen.
        // With a field of view of 90 degrees and a height of 800 it would be 400.
        const float focal = float(camera.viewportSize().height())
                            / (2 * std::tan(qDegreesToRadians(VirtualTreeCamera::FieldOfView) / 2));
        Person *selected = scene.selectedPerson();
        const auto &cards = scene.cards();

        m_order.clear();
        m_order.reserve(cards.size());
        for (int i = 0; i < int(cards.size()); ++i)
            m_order.emplace_back((cards[size_t(i)].position - eye).lengthSquared(), i);
        // Nearest first, because the renderer gives out its picture budget and atlas room in this
        // order. Squared distances sort the same way as real ones and save a root per card.
        std::sort(m_order.begin(), m_order.end());
        m_quads.clear();
        m_quads.reserve(cards.size());
        for (const auto &[distanceSquared, i] : m_order) {
            const VirtualTreeCard &card = cards[size_t(i)];
            const bool isSelected = card.person == selected;
            VirtualTreeRenderer::Quad quad;
            // A little toward the camera, so the lines between card centres pass behind the cards.
            quad.center = card.position + towardCamera;
            quad.halfWidth = halfWidth;
            quad.halfHeight = halfHeight;
            quad.color = cardColor(card, isSelected, dark);
            // The position in the scene's card list, not in the sorted order; the card painter
            // below looks the card up with it.
            quad.index = i;
            const float onScreen = VirtualTreeScene::CardWidth * focal / std::max(0.01f, std::sqrt(distanceSquared));
            // The key covers what the picture depends on, so a changed selection, mark, theme,
            // photo setting or object version asks for a new picture instead of reusing the old
            // one. The lowest bit is set because a key of 0 would mean no picture at all. As for
            // the threshold, a card 1 unit wide at a focal length of 800 covers 20 pixels at
            // distance 40 and is pictured, but only 16 at distance 50 and stays plain.
            if (onScreen >= MinimumPicturedCardWidth)
                quad.key = quint64(qHashMulti(0x5eed, card.person, m_pictureVersions.value(card.person),
                                              isSelected, card.marked, dark, photos))
                           | 1;
            m_quads.push_back(quad);
        }
        const QColor lineColor = dark ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x70, 0x70, 0x70);
        const QColor marriageColor = dark ? QColor(0xc9, 0xa0, 0x50) : QColor(0xa0, 0x78, 0x30);
        const QColor markedColor(0xe0, 0x4f, 0x3c);
        m_lines.clear();
        m_lines.reserve(scene.links().size());
        for (const VirtualTreeLink &link : scene.links()) {
            // A mark wins over the kind of link, so a marked marriage has the path's colour.
            const QColor color = link.marked ? markedColor
                                 : link.kind == VirtualTreeLink::Marriage ? marriageColor
                                                                          : lineColor;
            const VirtualTreeCard &from = cards[size_t(link.from)];
            const VirtualTreeCard &to = cards[size_t(link.to)];
            if (link.kind == VirtualTreeLink::Descent && from.level != to.level) {
                // From the lower edge of the upper card to the upper edge of the lower one, so
                // the line does not cross the cards' faces.
                const float down = from.level > to.level ? 1.0f : -1.0f;
                // If the first card is the upper one, down is 1 and the line leaves its centre
                // minus halfHeight, the lower edge. If it is the lower one, down is -1 and both
                // ends swap edges.
                m_lines.push_back({from.position - halfHeight * down, to.position + halfHeight * down, color});
            } else {
                // Marriages and links within one level run from centre to centre; the cards, moved
                // toward the camera, cover the ends.
                m_lines.push_back({from.position, to.position, color});
            }
        }
        VirtualTreeRenderer::Frame frame;
        frame.projection = camera.projectionMatrix();
        frame.view = camera.viewMatrix();
        frame.background = background;
        frame.fogStart = camera.mouseScale() * 1.2f;
        // Fog is switched off by moving its end so far away that the blend is practically zero.
        // With fog and a mouse scale of 10 it starts at 12 and ends at 60, so a card at distance
        // 36 is half faded, before the shader's cap.
        frame.fogEnd = fog ? camera.mouseScale() * 6.0f : 1e9f;
        // The painter runs inside draw(), so capturing local variables by reference is enough. It
        // uses the same cardColor() as the quad, which keeps a card's colour unchanged when its
        // picture arrives.
        m_renderer.draw(frame, m_quads, m_lines, [&](QPainter *painter, const QSize &size, int index) {
            const VirtualTreeCard &card = cards[size_t(index)];
            paintCardPicture(painter, size, card, cardColor(card, card.person == selected, dark), dark, photos);
        });
    }

    VirtualTreeView *m_view;
    VirtualTreeOverlay *m_labels;
    VirtualTreeRenderer m_renderer {QSize(160, 208)};
    // The pointers serve as keys and are not dereferenced through this table. A version only goes
    // up, so an earlier picture key does not return with an older number.
    QHash<const BaseObject *, quint32> m_pictureVersions;
    // This list and the two after it are rebuilt in each frame; they are members so that their
    // memory is reused.
    std::vector<std::pair<float, int>> m_order;
    std::vector<VirtualTreeRenderer::Quad> m_quads;
    std::vector<VirtualTreeRenderer::Line> m_lines;
    QPointF m_pressPoint;
    QPointF m_lastPoint;
};

bool VirtualTreeView::isOpenGLAvailable()
{
    return VirtualTreeRenderer::isOpenGLAvailable();
}

VirtualTreeView::VirtualTreeView(const QRect &frame, ManagedObjectContext *context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    VirtualTreeConfiguration::registerConfigurationClass();
    setGeometry(frame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Exactly one of m_surface and m_message is made, and the other stays null for the life of the
    // view.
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
    // The animation supplies just the progress from 0 to 1; the camera works out the place between
    // start and target itself.
    connect(m_flight, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_camera.advanceLookAt(value.toReal());
        updateSurface();
    });
    if (m_context)
        connect(m_context, &ManagedObjectContext::objectsDidChange, this,
                [this](const ObjectList &, const ObjectList &updated, const ObjectList &deleted) {
                    // A changed person's card is painted again; so is a new one where a deleted
                    // one was.
                    if (m_surface)
                        for (const ObjectList *list : {&updated, &deleted})
                            for (BaseObject *object : *list)
                                m_surface->objectChanged(object);
                    // Pointers to deleted objects are dropped here at once, because the rebuild
                    // comes later from the event loop. With the selection gone, rebuild() picks a
                    // substitute person.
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

// May be called by the owner ahead of the destructor, which calls it again; the second call
// returns at once.
void VirtualTreeView::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that a rebuild already queued does nothing when its timer fires and no
    // configuration can be attached any more.
    m_tornDown = true;
    m_flight->stop();
    m_kinship.setDelegate(nullptr);
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    // Gives back the use of the configuration and removes this view from its delegates.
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
    // Setting the same configuration again must not touch its usage count, which goes up once here
    // for each time it is returned.
    if (configuration == m_configuration)
        return;
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
    }
    // After teardown() a configuration passed in is ignored, so no use is taken that nobody would
    // return.
    m_configuration = m_tornDown ? nullptr : configuration;
    if (m_configuration) {
        m_configuration->increaseUsageCountOfConfiguration();
        m_configuration->addDelegate(this);
        scheduleRebuild();
    }
}

// The same path serves all properties. Settings that affect only the drawing, such as photos and
// fog, are covered too, since rebuild() ends in a repaint.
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

// Makes a person the centre of the scene. Null, an object that is not a person, and a deleted
// person all end up as no person, for which rebuild() finds a substitute.
void VirtualTreeView::selectObject(BaseObject *object, bool center)
{
    if (m_tornDown)
        return;
    auto *person = dynamic_cast<Person *>(object);
    if (person && (person->isDeleted() || !person->managedObjectContext()))
        person = nullptr;
    // The person is already shown, so the scene stays as it is and at most the camera flies back
    // to the card.
    if (person == m_selected && !m_scene.cards().empty()) {
        if (center && m_scene.indexOfPerson(person) >= 0)
            flyTo(m_scene.cards()[size_t(m_scene.indexOfPerson(person))].position);
        return;
    }
    const int existing = m_scene.indexOfPerson(person);
    // Taken before rebuild() replaces the positions. With the camera aimed at x 5 and the old card
    // at x 2 the offset is 3; if the new card lies at x 10, the flight starts at 13 and ends at
    // 10.
    const QVector3D offset =
        existing >= 0 ? m_camera.target() - m_scene.cards()[size_t(existing)].position : QVector3D();
    m_selected = person;
    // Runs directly instead of through scheduleRebuild(), because the lines below need the new
    // positions. The lookup uses m_selected, not person, since rebuild() may have put another
    // person there.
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

// Gathers requests: ten changes in one pass of the event loop cause one rebuild. The flag is
// cleared before rebuild() runs, so a request made during it is queued again and not lost.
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

// Chooses the person, builds the scene and then brings the camera limits, the path marks, the
// delegate and the surface in line with it.
void VirtualTreeView::rebuild()
{
    if (m_selected && (m_selected->isDeleted() || !m_selected->managedObjectContext()))
        m_selected = nullptr;
    // The context's start person comes first, then any person; if there is neither, the selection
    // stays null.
    if (!m_selected && m_context) {
        m_selected = m_context->startPerson();
        if (!m_selected)
            m_selected = m_context->anyPersonInContext();
    }
    const int mode = m_configuration ? m_configuration->collectMode() : VirtualTreeConfiguration::TwoGenerations;
    // Read before build() changes the cards. Only the step from an empty scene to a filled one
    // aims the camera here; later rebuilds leave its target alone, so a data change does not move
    // the view.
    const bool wasEmpty = m_scene.cards().empty();
    m_scene.build(m_selected, mode);
    if (wasEmpty && m_scene.indexOfPerson(m_selected) >= 0)
        m_camera.setTarget(m_scene.cards()[size_t(m_scene.indexOfPerson(m_selected))].position);
    // The upper limit grows with the scene but never falls below twice the default. If the default
    // were 10, a radius of 3 would allow 20 and a radius of 50 would allow 200.
    m_camera.setScaleRange(VirtualTreeCamera::MinimumScale,
                           qMax(VirtualTreeCamera::DefaultScale * 2, m_scene.radius() * 4));
    // Has to follow build(), since the marks belong to the cards and links of the new scene.
    // Without a chosen path an empty list is passed.
    m_scene.markPath(m_kinship.selectedPath() ? m_kinship.selectedPath()->persons
                                              : std::vector<Person *> {});
    if (m_delegate) {
        // Both messages are sent after each rebuild with the current state, so the delegate can
        // show or hide its notices without remembering the last one.
        m_delegate->virtualTreeViewShouldShowNoPersonsMessage(this, m_scene.cards().empty());
        m_delegate->virtualTreeViewDidReachCardLimit(this, m_scene.isCardLimitReached());
    }
    updateSurface();
}

void VirtualTreeView::flyTo(const QVector3D &target)
{
    // Ends a flight in progress first, so that none of its steps reaches the camera after the new
    // target is set.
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
    // Reported only when the scale really changed; a wheel turn that leaves it as it was stays
    // silent.
    if (m_delegate && before != m_camera.mouseScale())
        m_delegate->virtualTreeViewDidChangeMouseScaleTo(this, m_camera.mouseScale());
    updateSurface();
}

void VirtualTreeView::setContentInsets(const QMargins &insets)
{
    m_insets = insets;
    // The insets only place the notice in the overlay, which the surface refreshes at the end of
    // its paint.
    updateSurface();
}

QImage VirtualTreeView::grabScene()
{
    // Contains the GL picture without the overlay, which is a widget of its own. Without a surface
    // the image is null.
    return m_surface ? m_surface->grabFramebuffer() : QImage();
}

qint64 VirtualTreeView::textureAtlasBytes() const
{
    return m_surface ? m_surface->renderer().atlas().byteSize() : 0;
}

void VirtualTreeView::surfaceResized(const QSize &size)
{
    m_camera.setViewportSize(QSizeF(size));
}

void VirtualTreeView::surfaceClicked(const QPointF &point, bool doubleClick)
{
    // A point beside the cards gives a negative index and changes nothing. The view does not
    // select the card itself: it informs the delegate and leaves selectObject() to others.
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
    // Takes the public path, so the delegate hears of a wheel zoom as it does of any other.
    changeMouseScaleBy(delta);
}

// What is drawn over the GL picture (the names are on the cards' pictures).
void VirtualTreeView::paintOverlay(QPainter &painter)
{
    paintCardLimitNotice(painter);
}

void VirtualTreeView::paintCardLimitNotice(QPainter &painter)
{
    if (!m_scene.isCardLimitReached())
        return;
    const QString notice = text(QStringLiteral("_VirtualTree_CardLimitReached"))
                               .arg(VirtualTreeScene::MaximumCardsForAllGenerations);
    // The margin of 12 is added to the insets: with a bottom inset of 40 the text ends 52 pixels
    // above the lower edge.
    const QRectF area = QRectF(QPointF(0, 0), m_camera.viewportSize())
                            .marginsRemoved(QMarginsF(m_insets) + QMarginsF(12, 12, 12, 12));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignBottom | Qt::AlignHCenter, notice);
}

// The index passed in is not used; the path is read from the controller, and no path clears the
// marks. No rebuild is needed, because colours and picture keys are worked out from the marks in
// the next paint.
void VirtualTreeView::findKinshipPathsControllerSelectedPath(FindKinshipPathsController *, int)
{
    m_scene.markPath(m_kinship.selectedPath() ? m_kinship.selectedPath()->persons
                                              : std::vector<Person *> {});
    updateSurface();
}

void VirtualTreeView::findKinshipPathsControllerUpdatedPaths(FindKinshipPathsController *)
{
    // The list of paths is new, so the old marks go until a path is selected.
    m_scene.markPath({});
    updateSurface();
}
