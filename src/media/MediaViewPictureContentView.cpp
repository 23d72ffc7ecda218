/*
 * Loads a picture in the background and hands it to a canvas inside a scroll area, which draws it
 * with its rectangles and faces. Loading goes from the main thread, which notes the path, to a
 * decoding step on a copy of that path, and back to the main thread, which passes the image to the
 * canvas. Separately, observers on the picture, its relations and their assignments, and a scanner
 * notification, make the canvas lay itself out again. The observed set is rebuilt when relations
 * or assignments change. teardown() must cut these connections before the picture pointer is
 * dropped.
 */
#include "media/MediaViewPictureContentView.h"

#include "media/MediaView.h"
#include "media/MediaViewPictureContentViewScrollViewContentView.h"

#include "core/media/VisionMediaScanner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaRelationAssignmentPicture.h"
#include "core/model/ObjectsChangeObserver.h"
#include "platform/NotificationCenter.h"

#include <QDebug>
#include <QEvent>
#include <QImageReader>
#include <QMutex>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A file that cannot be decoded is logged once, not on every reload.
void logUndecodableOnce(const QString &path, const QString &reason)
{
    // Shared by the whole process and guarded by a mutex, because the decoding work that calls
    // this runs off the main thread and several pictures may fail at once.
    static QMutex mutex;
    static QSet<QString> logged;
    QMutexLocker lock(&mutex);
    if (logged.contains(path))
        return;
    logged.insert(path);
    qWarning().noquote() << "Media View: cannot show the picture" << path << reason;
}

// Follows the scroll area's size: the canvas lays itself out again.
class ViewportResizeWatcher : public QObject
{
public:
    ViewportResizeWatcher(MediaViewPictureContentViewScrollViewContentView *canvas, QObject *parent)
        : QObject(parent)
        , m_canvas(canvas)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The canvas pointer is a QPointer, so a resize that arrives after the canvas has been
        // destroyed is ignored.
        if (event->type() == QEvent::Resize && m_canvas)
            m_canvas->update();
        // The base class answers false, so the viewport still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<MediaViewPictureContentViewScrollViewContentView> m_canvas;
};

} // namespace

MediaViewPictureContentView::MediaViewPictureContentView(MediaRelation *mediaRelation, MediaView *mediaView)
    : MediaViewBaseContentView(mediaRelation, mediaView)
{
    BaseObject *media = mediaRelation ? mediaRelation->baseMedia() : nullptr;
    if (media && media->isKindOfEntity(QStringLiteral("MediaPicture")))
        m_mediaPicture = static_cast<MediaPicture *>(media);
    // Both observers are made even when there is no picture, since updateObservers() uses them
    // without a null check.
    m_mediaRelationsObserver = std::make_unique<ObjectsChangeObserver>([this] { mediaRelationsChanged(); });
    m_mediaRelationsObserver->setAccessObservedPropertiesOfManagedObjectsOnceBeforeObserving(true);
    m_mediaRelationAssignmentPicturesObserver =
        std::make_unique<ObjectsChangeObserver>([this] { mediaRelationsChanged(); });
    m_mediaRelationAssignmentPicturesObserver->setAccessObservedPropertiesOfManagedObjectsOnceBeforeObserving(true);
    if (!m_mediaPicture)
        return;
    if (ManagedObjectContext *context = m_mediaPicture->managedObjectContext()) {
        m_observedContext = context;
        context->observeValue(this, m_mediaPicture, QStringLiteral("mediaContainerRelations"),
                              [this](BaseObject *, const QString &) {
                                  // A relation was added or removed: observe the new set, then let
                                  // the canvas add or drop rectangles.
                                  updateObservers();
                                  if (m_canvas)
                                      m_canvas->update();
                              });
        // A new file name is a new picture (files are never rewritten in place).
        QPointer<MediaViewPictureContentView> self(this);
        context->observeValue(this, m_mediaPicture, QStringLiteral("fileName"), [self](BaseObject *, const QString &) {
            // The reload waits 100 ms, by which time the view may have been destroyed; the
            // QPointer is tested again inside for that reason.
            QTimer::singleShot(100, self.data(), [self] {
                if (self)
                    self->updateContent();
            });
        });
    }
    NotificationCenter::defaultCenter().addObserver(
        this, VisionMediaScanner::DidUpdateInformationForMediaPictureNotification,
        static_cast<const BaseObject *>(m_mediaPicture),
        [this](const Notification &) { visionMediaScannerDidUpdateInformation(); });
    updateObservers();
}

MediaViewPictureContentView::~MediaViewPictureContentView()
{
    teardown();
}

void MediaViewPictureContentView::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so a second call returns at once and an observer refresh that is still queued
    // finds the flag.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    // Through the context the observers were added to: a deleted picture answers no context,
    // yet an undo brings it back and would call observers of a view that is gone.
    if (m_observedContext)
        m_observedContext->removeValueObservers(this);
    if (m_mediaRelationsObserver)
        m_mediaRelationsObserver->teardown();
    if (m_mediaRelationAssignmentPicturesObserver)
        m_mediaRelationAssignmentPicturesObserver->teardown();
    // The canvas reaches the picture and the media view through this object, so it is torn down
    // while both are still there.
    if (m_canvas)
        m_canvas->teardown();
    m_mediaPicture = nullptr;
    MediaViewBaseContentView::teardown();
}

QScrollArea *MediaViewPictureContentView::scrollView() const
{
    return m_scrollView;
}

MediaViewPictureContentViewScrollViewContentView *MediaViewPictureContentView::pictureContentViewScrollViewContentView() const
{
    return m_canvas;
}

// Collects the current relations and their assignments and hands both lists to the observers. With
// no picture, or a deleted one, the lists are empty and nothing remains observed.
void MediaViewPictureContentView::updateObservers()
{
    ObjectList relations;
    ObjectList assignments;
    if (m_mediaPicture && !m_mediaPicture->isDeleted()) {
        for (BaseObject *object : m_mediaPicture->mediaContainerRelations()) {
            auto *relation = static_cast<MediaRelation *>(object);
            relations.push_back(relation);
            if (MediaRelationAssignmentPicture *assignment = relation->pictureAssignment())
                assignments.push_back(assignment);
        }
    }
    // Relations are watched for gaining or losing an assignment, assignments for a change of the
    // four numbers that place the rectangle.
    m_mediaRelationsObserver->setObjectsToObserve(relations, {QStringLiteral("mediaRelationAssignment")});
    m_mediaRelationAssignmentPicturesObserver->setObjectsToObserve(
        assignments, {QStringLiteral("relativeX"), QStringLiteral("relativeY"), QStringLiteral("relativeWidth"),
                      QStringLiteral("relativeHeight")});
}

void MediaViewPictureContentView::mediaRelationsChanged()
{
    if (m_canvas) {
        // The two force calls come before update(), because update() is where the visibility of
        // the rectangles and faces is worked out.
        m_canvas->forceShowAssignmentsUntilNextRelevantEvent();
        m_canvas->forceShowFacesUntilNextRelevantEvent();
        m_canvas->update();
    }
    // Observers are replaced after the current notification has been delivered.
    QPointer<MediaViewPictureContentView> self(this);
    // The view can be torn down and still exist when the timer fires, so the flag is tested as
    // well as the pointer.
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_tornDown)
            self->updateObservers();
    });
}

void MediaViewPictureContentView::visionMediaScannerDidUpdateInformation()
{
    if (m_canvas)
        m_canvas->update();
}

void MediaViewPictureContentView::buildContentViews()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scrollView = new QScrollArea(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    // The canvas sets its own size in update(), from zoom and viewport; a resizable widget would
    // have its size dictated by the scroll area.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_scrollView->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_canvas = new MediaViewPictureContentViewScrollViewContentView(this);
    // The scroll area takes ownership of the canvas here, which is why m_canvas is a QPointer and
    // is not deleted by this class.
    m_scrollView->setWidget(m_canvas);
    // setWidget turns the background filling on: the picture lies on what is behind the view.
    m_canvas->setAutoFillBackground(false);
    m_scrollView->viewport()->installEventFilter(new ViewportResizeWatcher(m_canvas, m_scrollView));
    // Stays hidden until updateContentFromMainThread() has an image to show.
    m_scrollView->hide();
    layout->addWidget(m_scrollView);
}

void MediaViewPictureContentView::zoomFactorChanged()
{
    if (m_canvas)
        m_canvas->update();
}

void MediaViewPictureContentView::prepareLoadingContentFromMainThread()
{
    // Cleared first, so a picture deleted in the meantime leaves an empty path and the old file is
    // not loaded again.
    m_imagePathToLoad.clear();
    if (m_scrollView)
        m_scrollView->hide();
    if (m_mediaPicture && !m_mediaPicture->isDeleted())
        m_imagePathToLoad = m_mediaPicture->pictureFilePath();
}

MediaViewBaseContentView::BackgroundWork MediaViewPictureContentView::prepareContentFromBackgroundThread()
{
    // The work captures this copy and not the view, which may be gone before the decoding ends.
    const QString path = m_imagePathToLoad;
    return [path]() -> QVariant {
        if (path.isEmpty())
            return {};
        QImageReader reader(path);
        // Applies the orientation stored in the file. Width and height are then those of the
        // upright picture, on which the relative rectangles are laid.
        reader.setAutoTransform(true);
        // A picture that needs more memory than this makes read() return a null image, so it takes
        // the same path as a damaged file.
        reader.setAllocationLimit(MediaPicture::AllocationLimitMegabytes);
        QImage image = reader.read();
        if (image.isNull()) {
            logUndecodableOnce(path, reader.errorString());
            return {};
        }
        return image;
    };
}

void MediaViewPictureContentView::updateContentFromMainThread(const QVariant &result)
{
    if (!m_canvas)
        return;
    // An empty result gives a null image. It is still passed on, so that the canvas drops the
    // former picture and its rectangles.
    const QImage image = result.value<QImage>();
    m_canvas->setImage(image);
    if (!image.isNull() && m_scrollView)
        m_scrollView->show();
    // setImage() did its layout while the scroll area was hidden, or returned early for an
    // unchanged image, so the layout is repeated with the area in its present state.
    m_canvas->update();
}
