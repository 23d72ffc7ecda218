/*
 * Runs a timed show of pictures on one widget: it orders a list of objects, steps an index through
 * it and paints the current print over those still fading out. Each step goes through
 * showObject(), which retires the old layer, places a new one by the size in the picture's header
 * and sends the decoding to the thread pool; the image comes back on the main thread.
 * m_nextObjectTimer drives the steps and its absence means paused, while m_animationTimer runs as
 * long as some layer is moving. teardown() stops the timers and drops the layers, and may be
 * called before the destructor.
 */
#include "media/SlideshowView.h"

#include "media/SlideshowControllerView.h"
#include "media/SlideshowInformationView.h"
#include "media/SlideshowViewFullscreenWindow.h"

#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "platform/TQDrawing_GeometryHelper.h"

#include <QCollator>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QImageReader>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

// Pictures are decoded no larger than the screen needs.
QImage decodeForStage(const QString &path, const QSize &maximumSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(MediaPicture::AllocationLimitMegabytes);
    // This is the size as stored, before the turn that auto-transform applies, and the scaled size
    // is applied before that turn too. So for a picture stored on its side the limit is turned
    // instead: with a limit of 1920 by 1080, a 4000 by 3000 file marked for a quarter turn is read
    // at 1080 by 810 and comes out 810 by 1080. A file that gives no size beforehand is decoded in
    // full.
    QSize size = reader.size();
    if (size.isValid() && !size.isEmpty() && maximumSize.isValid()) {
        QSize limit = maximumSize;
        // This bit is set in both quarter turns, mirrored or not, but not in the half turn.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            limit.transpose();
        if (size.width() > limit.width() || size.height() > limit.height())
            reader.setScaledSize(size.scaled(limit, Qt::KeepAspectRatio));
    }
    return reader.read();
}

// Reads the header without decoding pixels and gives the size as seen upright: 4000 by 3000 stored
// on its side becomes 3000 by 4000. An empty path or unreadable file yields an invalid size, for
// which placeLayer() uses a default shape.
QSize headerSizeOfPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

QCollator descriptionCollator()
{
    // The C locale would compare code points and put "É" after "Z".
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString descriptionForSorting(const BaseObject *object)
{
    return object ? object->objectDescription() : QString();
}

// Objects that are not media give an invalid date and so join the undated pictures at the front.
QDate dateForSorting(const BaseObject *object)
{
    if (!object || !object->isKindOfEntity(QStringLiteral("BaseMedia")))
        return {};
    return static_cast<const BaseMedia *>(object)->representativeDateForSorting();
}

} // namespace

SlideshowPictureLayer::SlideshowPictureLayer(BaseObject *object, SlideshowView *slideshowView)
    : m_object(object)
    , m_slideshowView(slideshowView)
{
}

// A deleted object gives an empty path as well, which keeps loadPicture() from starting a job for
// it.
QString SlideshowPictureLayer::pictureFilePathFromObject(const BaseObject *object)
{
    if (!object || object->isDeleted() || !object->isKindOfEntity(QStringLiteral("MediaPicture")))
        return {};
    return static_cast<const MediaPicture *>(object)->pictureFilePath();
}

// The factor makes the size far larger than the stage, so that fitting brings it down to the
// stage's edge. An 800 by 600 picture asks for 850 by 650 without upscaling and for 80050 by 60050
// with it; the border is not multiplied.
QSizeF SlideshowPictureLayer::requiredSizeForImageSize(const QSizeF &imageSize, bool upscaleImages)
{
    const double factor = upscaleImages ? 100 : 1;
    return QSizeF(imageSize.width() * factor + 2 * BorderWidth,
                  imageSize.height() * factor + 2 * BorderWidth);
}

QSizeF SlideshowPictureLayer::requiredSize() const
{
    return requiredSizeForImageSize(m_imageSize, m_slideshowView && m_slideshowView->upscaleImages());
}

QRectF SlideshowPictureLayer::imageRectForFrame(const QRectF &frame)
{
    return frame.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
}

SlideshowView::SlideshowView(QWidget *parent)
    : QWidget(parent)
{
    resize(1000, 1000);
    // paintBackground() fills the whole widget at each paint, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive just while a button is held and the controller panel
    // would not come back.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_informationView = new SlideshowInformationView(this);
    m_informationView->hide();
    m_controllerView = new SlideshowControllerView(this);
    m_controllerView->hide();
    m_animationTimer.setInterval(16);
    connect(&m_animationTimer, &QTimer::timeout, this, &SlideshowView::animationTick);
    layoutPanels();
    resetTimeToHideControllerLayerTimer();
}

SlideshowView::~SlideshowView()
{
    teardown();
}

void SlideshowView::teardown()
{
    if (m_tornDown)
        return;
    // Set before the timers stop, because stopNextObjectTimer() repaints the controller panel
    // unless it is set. Queued picture deliveries and the delayed start in setObjects() check it
    // too.
    m_tornDown = true;
    stopNextObjectTimer();
    stopTimeToHideControllerLayerTimer();
    m_animationTimer.stop();
    m_currentLayer.reset();
    m_layersCurrentlyRemoving.clear();
    m_objects.clear();
    if (m_controllerView)
        m_controllerView->teardown();
    if (m_informationView)
        m_informationView->teardown();
}

SlideshowViewFullscreenWindow *SlideshowView::windowForFullScreen() const
{
    return m_windowForFullScreen;
}

SlideshowControllerView *SlideshowView::controllerView() const
{
    return m_controllerView;
}

SlideshowInformationView *SlideshowView::informationView() const
{
    return m_informationView;
}

void SlideshowView::setBackground(int background)
{
    m_background = background;
    update();
}

void SlideshowView::setObjects(const ObjectList &objects)
{
    ObjectList ordered = objects;
    switch (m_sortingOrder) {
    case 2:
        std::shuffle(ordered.begin(), ordered.end(), *QRandomGenerator::global());
        break;
    case 1: {
        const QCollator collator = descriptionCollator();
        std::stable_sort(ordered.begin(), ordered.end(), [&](BaseObject *a, BaseObject *b) {
            return collator.compare(descriptionForSorting(a), descriptionForSorting(b)) < 0;
        });
        break;
    }
    case 0:
        // Pictures without a date come first, as empty values sort first everywhere.
        std::stable_sort(ordered.begin(), ordered.end(), [](BaseObject *a, BaseObject *b) {
            const QDate da = dateForSorting(a);
            const QDate db = dateForSorting(b);
            // Two undated pictures compare as equal, as a strict ordering requires: undated A and
            // B both come before a dated C and keep their given order.
            if (!da.isValid() || !db.isValid())
                return !da.isValid() && db.isValid();
            return da < db;
        });
        break;
    default:
        break;
    }
    m_objects = ordered;
    // One before the first, so that showNextObject() below steps to index 0.
    m_currentObjectIndex = -1;
    QPointer<SlideshowView> self(this);
    // The first picture is placed and decoded for the size the view has by then, after the caller
    // has finished its own work. With an empty list nothing is shown and the first tick of the
    // timer stops it.
    QTimer::singleShot(0, this, [self] {
        if (!self || self->m_tornDown)
            return;
        self->showNextObject();
        self->startNextObjectTimer();
        if (self->m_controllerView)
            self->m_controllerView->update();
    });
}

bool SlideshowView::canShowNextObject() const
{
    return m_currentObjectIndex + 1 < int(m_objects.size());
}

bool SlideshowView::canShowPreviousObject() const
{
    return m_currentObjectIndex > 0;
}

// The null for an index past the end is what ends the show: with 3 objects, stepping to 3 sets the
// index back to 2 and returns null, so showNextObject() stops the timer and the last picture
// stays. An empty list leaves the index at 0.
BaseObject *SlideshowView::objectForCurrentIndex()
{
    const int count = int(m_objects.size());
    if (m_currentObjectIndex >= 0 && m_currentObjectIndex < count)
        return m_objects[size_t(m_currentObjectIndex)];
    if (m_currentObjectIndex >= count)
        m_currentObjectIndex = count - 1;
    if (m_currentObjectIndex < 0)
        m_currentObjectIndex = 0;
    return nullptr;
}

void SlideshowView::showNextObject()
{
    ++m_currentObjectIndex;
    // Restarting a running timer gives a picture reached by key its full time, while a paused show
    // stays paused.
    if (!showObject(objectForCurrentIndex()))
        stopNextObjectTimer();
    else if (m_nextObjectTimer)
        startNextObjectTimer();
}

void SlideshowView::showPreviousObject()
{
    if (!canShowPreviousObject()) {
        // Before the first picture nothing changes but the interval starts again.
        if (m_nextObjectTimer)
            startNextObjectTimer();
        return;
    }
    --m_currentObjectIndex;
    showObject(objectForCurrentIndex());
    if (m_nextObjectTimer)
        startNextObjectTimer();
}

void SlideshowView::showFirstObject()
{
    m_currentObjectIndex = 0;
    showObject(objectForCurrentIndex());
    if (m_nextObjectTimer)
        startNextObjectTimer();
}

// Gives an angle in radians in steps of a hundredth, starting at -offset. For 25 and 0.125 that is
// -0.125 to 0.115, about 7 degrees either way; for 100 and 0.5 it is -0.5 to 0.49.
float SlideshowView::randomTilt(int modulus, float offset)
{
    const auto r = int(QRandomGenerator::global()->bounded(1 << 30));
    return float(r % modulus) / 100.0f - offset;
}

// For a null object the shown picture stays in place and the answer is false, which
// showNextObject() takes as the end of the show.
bool SlideshowView::showObject(BaseObject *object)
{
    if (!object) {
        if (m_controllerView)
            m_controllerView->update();
        return false;
    }
    // Without animation the old layer is not passed on and is destroyed with this variable at the
    // end of the call.
    std::unique_ptr<SlideshowPictureLayer> old = std::move(m_currentLayer);
    m_currentLayer = std::make_unique<SlideshowPictureLayer>(object, this);
    SlideshowPictureLayer *layer = m_currentLayer.get();
    // The size has to be known before placing, so that the print has its final shape while its
    // picture is still being decoded.
    layer->setImageSize(headerSizeOfPicture(SlideshowPictureLayer::pictureFilePathFromObject(object)));
    placeLayer(layer);
    layer->rotation = m_rotateImages ? randomTilt(25, 0.125f) : 0.0;
    if (m_animateSlideshow) {
        layer->entering = true;
        // Keeps the print unpainted until the first animation tick.
        layer->opacity = 0;
        layer->startRotation = m_rotateImages ? randomTilt(100, 0.5f) : 0.0;
        layer->animationClock.start();
    }
    loadPicture(layer);

    if (m_controllerView) {
        m_controllerView->show();
        m_controllerView->update();
    }
    if (m_informationView) {
        m_informationView->show();
        m_informationView->setObject(object);
    }
    if (old) {
        if (m_animateSlideshow) {
            // A print that was still flying in now stands at its resting place and fades from
            // there.
            old->entering = false;
            old->removing = true;
            old->opacity = 1;
            old->animationClock.start();
            // Adding at the back keeps the oldest first, which is also the painting order.
            m_layersCurrentlyRemoving.push_back(std::move(old));
        }
    }
    if (m_animateSlideshow && !m_animationTimer.isActive())
        m_animationTimer.start();
    update();
    return true;
}

// The worker gets copies of the path and the limit, and an object pointer that it passes along
// without reading it. The view may be deleted while the picture is decoded, so its pointer is
// tested once the result is back on the main thread.
void SlideshowView::loadPicture(SlideshowPictureLayer *layer)
{
    const QString path = SlideshowPictureLayer::pictureFilePathFromObject(layer->object());
    if (path.isEmpty())
        return;
    // Counted in device pixels: a view of 1000 by 800 at a ratio of 2 allows 2000 by 1600. The
    // lower bound keeps a view without a size from asking for an empty image.
    const QSize limit = (size() * devicePixelRatioF()).expandedTo(QSize(1, 1));
    QPointer<SlideshowView> self(this);
    BaseObject *object = layer->object();
    QThreadPool::globalInstance()->start([self, path, limit, object] {
        const QImage image = decodeForStage(path, limit);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, object, image] {
                if (!self || self->m_tornDown)
                    return;
                // Matches by object, since the user may have stepped on and the layer may now be
                // fading out. A layer that has its image already keeps it, which matters when the
                // same object is decoded twice.
                auto deliver = [&](SlideshowPictureLayer *l) {
                    if (l && l->object() == object && l->image().isNull()) {
                        l->setImage(image);
                        // The header gave no size, so the print stood in the default shape and is
                        // fitted again.
                        if (!image.isNull() && !l->imageSize().isValid()) {
                            l->setImageSize(image.size());
                            self->placeLayer(l);
                        }
                    }
                };
                deliver(self->m_currentLayer.get());
                for (auto &l : self->m_layersCurrentlyRemoving)
                    deliver(l.get());
                self->update();
            },
            Qt::QueuedConnection);
    });
}

void SlideshowView::placeLayer(SlideshowPictureLayer *layer) const
{
    QSizeF size = layer->requiredSize();
    // A frame in the proportion 4 to 3 serves until the size is known.
    if (!layer->imageSize().isValid() || layer->imageSize().isEmpty())
        size = QSizeF(4, 3) * 100;
    layer->frame = TQDrawing_GeometryHelper::fittedRectInBounds(stageRect(), size);
}

QRectF SlideshowView::stageRect() const
{
    return QRectF(rect()).adjusted(StageInset, StageInset, -StageInset, -StageInset);
}

// Sets the opacities and retires finished layers; paintLayer() works out the flight itself from
// the same clock. The fade ends after 500 ms while the flight goes on to 1500: at 250 ms the
// progress is 0.5 and the opacity already 0.875.
void SlideshowView::animationTick()
{
    bool running = false;
    if (m_currentLayer && m_currentLayer->entering) {
        const qint64 t = m_currentLayer->animationClock.elapsed();
        const QEasingCurve out(QEasingCurve::OutCubic);
        m_currentLayer->opacity = out.valueForProgress(std::min(1.0, t / double(EntranceFadeMilliseconds)));
        if (t >= EntranceMilliseconds) {
            m_currentLayer->entering = false;
            m_currentLayer->opacity = 1;
        } else {
            running = true;
        }
    }
    // The exit starts slowly: after 1000 of its 2000 ms the opacity is still 0.875.
    const QEasingCurve in(QEasingCurve::InCubic);
    for (auto it = m_layersCurrentlyRemoving.begin(); it != m_layersCurrentlyRemoving.end();) {
        SlideshowPictureLayer *layer = it->get();
        const qint64 t = layer->animationClock.elapsed();
        layer->opacity = 1.0 - in.valueForProgress(std::min(1.0, t / double(ExitMilliseconds)));
        if (t >= ExitMilliseconds) {
            it = m_layersCurrentlyRemoving.erase(it);
        } else {
            running = true;
            ++it;
        }
    }
    // showObject() starts the timer again when needed. The update below still runs, so the final
    // state gets painted.
    if (!running)
        m_animationTimer.stop();
    update();
}

// The old timer goes by deleteLater() because this may be running inside its own timeout signal.
// The interval is at least 1 ms, as a timer of 0 would fire at every turn of the event loop.
void SlideshowView::startNextObjectTimer()
{
    if (m_nextObjectTimer) {
        m_nextObjectTimer->stop();
        m_nextObjectTimer->deleteLater();
    }
    auto *timer = new QTimer(this);
    timer->setInterval(std::max(1, int(std::lround(m_secondsToNextObject * 1000.0f))));
    connect(timer, &QTimer::timeout, this, &SlideshowView::showNextObject);
    timer->start();
    m_nextObjectTimer = timer;
    if (m_controllerView)
        m_controllerView->update();
}

void SlideshowView::stopNextObjectTimer()
{
    if (m_nextObjectTimer) {
        m_nextObjectTimer->stop();
        m_nextObjectTimer->deleteLater();
        // Cleared at once, since the timer itself lives until the event loop runs and isPaused()
        // must be true when the panel repaints.
        m_nextObjectTimer = nullptr;
    }
    if (m_controllerView && !m_tornDown)
        m_controllerView->update();
}

void SlideshowView::playPause()
{
    if (!isPaused()) {
        stopNextObjectTimer();
        return;
    }
    // At the end the show starts again from the beginning.
    if (!canShowNextObject())
        showFirstObject();
    // showFirstObject() restarts just a running timer, so a paused show needs this call.
    startNextObjectTimer();
}

// Each mouse move comes through here, so the 5 seconds count from the last one.
void SlideshowView::resetTimeToHideControllerLayerTimer()
{
    stopTimeToHideControllerLayerTimer();
    if (!m_controllerView)
        return;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(ControllerHideSeconds * 1000);
    connect(timer, &QTimer::timeout, this, &SlideshowView::hideControllerTimerFired);
    timer->start();
    m_timeToHideControllerLayer = timer;
}

void SlideshowView::stopTimeToHideControllerLayerTimer()
{
    if (m_timeToHideControllerLayer) {
        m_timeToHideControllerLayer->stop();
        m_timeToHideControllerLayer->deleteLater();
        m_timeToHideControllerLayer = nullptr;
    }
}

void SlideshowView::hideControllerTimerFired()
{
    if (m_controllerView)
        m_controllerView->fadeTo(0.0, SlideshowControllerView::FadeOutMilliseconds);
    if (m_timeToHideControllerLayer)
        m_timeToHideControllerLayer->deleteLater();
    m_timeToHideControllerLayer = nullptr;
}

void SlideshowView::openInFullscreenWindow()
{
    if (m_windowForFullScreen)
        return;
    auto *window = new SlideshowViewFullscreenWindow(this);
    m_windowForFullScreen = window;
    window->showFullScreen();
    window->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void SlideshowView::closeFullscreenWindow()
{
    SlideshowViewFullscreenWindow *window = m_windowForFullScreen;
    if (!window)
        return;
    // With the pointer cleared first, a second call returns early.
    m_windowForFullScreen = nullptr;
    stopNextObjectTimer();
    stopTimeToHideControllerLayerTimer();
    // The window owns the view: closing it releases both.
    window->showNormal();
    window->close();
}

void SlideshowView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        showNextObject();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        showPreviousObject();
        break;
    case Qt::Key_Escape:
        closeFullscreenWindow();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SlideshowView::mouseMoveEvent(QMouseEvent *event)
{
    resetTimeToHideControllerLayerTimer();
    // Testing the target instead of the present opacity avoids starting a new fade at each move
    // while one is under way.
    if (m_controllerView && m_controllerView->targetOpacity() < 1.0)
        m_controllerView->fadeTo(1.0, SlideshowControllerView::FadeInMilliseconds);
    QWidget::mouseMoveEvent(event);
}

void SlideshowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_currentLayer)
        placeLayer(m_currentLayer.get());
    for (auto &layer : m_layersCurrentlyRemoving)
        placeLayer(layer.get());
    layoutPanels();
}

void SlideshowView::layoutPanels()
{
    // The panel is centred with its lower edge 50 above the view's: 400 by 80 in a view of 1000 by
    // 800 goes to 300, 670.
    if (m_controllerView)
        m_controllerView->move(width() / 2 - m_controllerView->width() / 2,
                               height() - 50 - m_controllerView->height());
    if (m_informationView)
        m_informationView->move(16, 16);
}

void SlideshowView::paintBackground(QPainter &painter) const
{
    const QRectF bounds = rect();
    if (m_background == 1) {
        painter.fillRect(bounds, Qt::black);
        return;
    }
    painter.fillRect(bounds, m_background == 2 ? QColor(Qt::white) : QColor(64, 64, 64));
    // Other values get the plain dark grey without shading.
    if (m_background != 0 && m_background != 2)
        return;
    QLinearGradient shading(bounds.topLeft(), bounds.bottomLeft());
    shading.setColorAt(0, QColor(0, 0, 0, 64));
    shading.setColorAt(0.5, QColor(0, 0, 0, 0));
    shading.setColorAt(1, QColor(0, 0, 0, 128));
    painter.fillRect(bounds, shading);
}

void SlideshowView::paintLayer(QPainter &painter, const SlideshowPictureLayer &layer) const
{
    if (layer.frame.isEmpty() || layer.opacity <= 0)
        return;
    double rotation = layer.rotation;
    double scale = 1;
    double lift = 0;
    // The flight starts at double size, a fifth of the view's height above the resting place and
    // at the start angle. Halfway, at 750 ms, p is 0.875: the scale is 1.125 and, in a view 1000
    // high, the lift is 25.
    if (layer.entering) {
        const double p = QEasingCurve(QEasingCurve::OutCubic)
                             .valueForProgress(std::min(1.0, layer.animationClock.elapsed()
                                                                 / double(EntranceMilliseconds)));
        rotation = layer.startRotation + (layer.rotation - layer.startRotation) * p;
        scale = 2 + (1 - 2) * p;
        lift = (height() / 5.0) * (1 - p);
    }
    painter.save();
    painter.setOpacity(layer.opacity);
    // With the origin at its centre the print turns and grows about its middle, so the frame below
    // is laid out around 0, 0.
    const QPointF centre = layer.frame.center();
    painter.translate(centre.x(), centre.y() - lift);
    // Counter-clockwise on the screen, as the angle is measured upwards.
    painter.rotate(-rotation * 180.0 / M_PI);
    painter.scale(scale, scale);
    const QRectF frame(-layer.frame.width() / 2, -layer.frame.height() / 2, layer.frame.width(),
                       layer.frame.height());
    // A soft shadow below and to the right of the print.
    for (int i = 0; i < 8; ++i) {
        // The eight shapes shrink from 32 beyond the frame to 4 while growing darker, and their
        // overlap makes the soft edge.
        const double grow = 4.0 * (8 - i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 10 + i * 4));
        painter.drawRoundedRect(frame.translated(10, 10).adjusted(-grow, -grow, grow, grow),
                                grow, grow);
    }
    painter.fillRect(frame, Qt::white);
    const QRectF imageRect = SlideshowPictureLayer::imageRectForFrame(frame);
    if (!layer.image().isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(imageRect, layer.image());
    } else {
        painter.fillRect(imageRect, QColor(230, 230, 230));
    }
    painter.restore();
}

void SlideshowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    for (const auto &layer : m_layersCurrentlyRemoving)
        paintLayer(painter, *layer);
    if (m_currentLayer)
        paintLayer(painter, *m_currentLayer);
}
