/*
 * Picks and runs the view for one medium: it chooses the class from the medium's entity, loads the
 * content without blocking the main thread and shows a fading name overlay under the mouse.
 * updateContent() prepares on the main thread, sends the work to a thread pool, and
 * finishLoading() takes the result back on the main thread. Mouse and size changes lead to
 * updateNameOverlayView(), which makes or dismisses the overlay. The overlay reaches the media
 * view's delegate through its content view, so tearing either down cuts that path.
 */
#include "media/MediaViewBaseContentView.h"

#include "media/MediaView.h"
#include "media/MediaViewAudioContentView.h"
#include "media/MediaViewPDFContentView.h"
#include "media/MediaViewPictureContentView.h"
#include "media/MediaViewURLContentView.h"
#include "media/MediaViewVideoContentView.h"

#include "controls/ControlsSpinner.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QThreadPool>

#include <cmath>

namespace {

// Media content is decoded here, apart from the thumbnails' pool, so that a list scrolling by
// never holds up the picture the user looks at.
QThreadPool &contentLoadingPool()
{
    // Made on first use and never deleted, as the destructor of a thread pool would wait for its
    // running work when the program ends.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        return p;
    }();
    return *pool;
}

} // namespace

// --- name overlay --------------------------------------------------------------------------

MediaViewBaseContentViewNameOverlayView::MediaViewBaseContentViewNameOverlayView(
    const QRect &frame, MediaViewBaseContentView *contentView)
    : QWidget(contentView)
    , m_contentView(contentView)
{
    // A widget not yet shown gets its resize event only when it is shown, so layoutSubviews() does
    // not run here before the label exists.
    setGeometry(frame);
    // fadeTo() animates this effect and does nothing without it.
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1);
    setGraphicsEffect(effect);
    m_textLabel = new QLabel(this);
    QFont font = m_textLabel->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    m_textLabel->setFont(font);
    m_textLabel->setStyleSheet(QStringLiteral("color: white;"));
    // Clicks on the text pass through to the overlay, whose release handler opens the object.
    m_textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The arrow is decided once, here. The sizes below depend on whether the button exists, so an
    // overlay keeps its arrow, or the lack of one, for its whole life.
    if (canEditObject()) {
        m_editObjectButton = new QToolButton(this);
        m_editObjectButton->setAutoRaise(true);
        m_editObjectButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        m_editObjectButton->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageForDisplayNamed(
            QStringLiteral("MediaViewEditArrow"), QSize(16, 16), Qt::white, devicePixelRatioF()))));
        m_editObjectButton->setIconSize(QSize(14, 14));
        connect(m_editObjectButton, &QToolButton::clicked, this,
                &MediaViewBaseContentViewNameOverlayView::editObject);
    }
    layoutSubviews();
}

MediaViewBaseContentViewNameOverlayView::~MediaViewBaseContentViewNameOverlayView()
{
    teardown();
}

void MediaViewBaseContentViewNameOverlayView::teardown()
{
    // Without the content view canEditObject() answers false and editObject() does nothing, so a
    // late click has no effect.
    m_contentView = nullptr;
    m_text.clear();
}

bool MediaViewBaseContentViewNameOverlayView::canEditObject() const
{
    MediaView *mediaView = m_contentView ? m_contentView->mediaView() : nullptr;
    MediaRelation *relation = m_contentView ? m_contentView->mediaRelation() : nullptr;
    return mediaView && relation && mediaView->delegate()
           && mediaView->delegate()->canMediaViewEditObjectForMediaRelation(mediaView, relation);
}

void MediaViewBaseContentViewNameOverlayView::setText(const QString &text)
{
    // The full text is kept beside the label's, which may be cut: layoutSubviews() shortens from
    // the full text each time, so a wider overlay shows the rest again.
    m_text = text;
    m_textLabel->setText(text);
    layoutSubviews();
}

int MediaViewBaseContentViewNameOverlayView::labelMeasuringWidth() const
{
    // Narrow overlays spend less on margins: a width of 150 with the arrow leaves 150 - 8 - 16 =
    // 126, a width of 200 leaves 200 - 32 - 16 = 152. The result can be negative for tiny widths;
    // layoutSubviews() raises it to 0.
    const int margin = width() < 200 ? 8 : 32;
    const int button = m_editObjectButton ? 16 : 0;
    return width() - margin - button;
}

void MediaViewBaseContentViewNameOverlayView::layoutSubviews()
{
    const int button = m_editObjectButton ? 16 : 0;
    const QFontMetrics metrics(m_textLabel->font());
    const int available = std::max(0, labelMeasuringWidth());
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, available);
    m_textLabel->setText(shown);
    const int tw = std::min(available, metrics.horizontalAdvance(shown) + 2);
    const int th = std::min(height(), metrics.height());
    // Label and arrow are centred as one group. With a width of 300, a label of 100 and the
    // arrow's 16, the label starts at 150 - 50 - 8 = 92 and the arrow at 192, so the group spans
    // 92 to 208 around 150.
    const QRect label = QRectF(width() / 2.0 - tw / 2.0 - button / 2.0, height() / 2.0 - th / 2.0, tw, th)
                            .toAlignedRect();
    m_textLabel->setGeometry(label);
    if (m_editObjectButton)
        m_editObjectButton->setGeometry(QRectF(label.x() + tw, label.y() + 2, 16, th - 4).toAlignedRect());
}

int MediaViewBaseContentViewNameOverlayView::requiredWidth() const
{
    const QFontMetrics metrics(m_textLabel->font());
    // Must leave layoutSubviews() enough room not to cut the text. Without an arrow a text of 200
    // asks for 234; less the margin of 32 that gives 202, just the text and the 2 spare pixels
    // added there.
    return int(metrics.horizontalAdvance(m_text) + (m_editObjectButton ? 64 : 32) + 2);
}

void MediaViewBaseContentViewNameOverlayView::editObject()
{
    MediaView *mediaView = m_contentView ? m_contentView->mediaView() : nullptr;
    MediaRelation *relation = m_contentView ? m_contentView->mediaRelation() : nullptr;
    if (mediaView && relation && mediaView->delegate())
        mediaView->delegate()->mediaViewRequestsEditObjectForMediaRelation(mediaView, relation);
}

// Starts from the present opacity, so a fade does not jump. The callback runs when the animation
// finishes, with the overlay as context, so it is dropped if the overlay is deleted before that.
void MediaViewBaseContentViewNameOverlayView::fadeTo(double opacity, std::function<void()> finished)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect)
        return;
    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(200);
    fade->setStartValue(effect->opacity());
    fade->setEndValue(opacity);
    if (finished)
        connect(fade, &QPropertyAnimation::finished, this, std::move(finished));
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void MediaViewBaseContentViewNameOverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    painter.fillPath(path, QColor(25, 25, 25, 190));
}

void MediaViewBaseContentViewNameOverlayView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void MediaViewBaseContentViewNameOverlayView::mousePressEvent(QMouseEvent *event)
{
    // The click belongs to the overlay, not to the picture below it.
    event->accept();
}

void MediaViewBaseContentViewNameOverlayView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Asked anew at each click, as the delegate's answer may differ from the one at construction.
    if (canEditObject())
        editObject();
}

// --- content view --------------------------------------------------------------------------

MediaViewBaseContentView::MediaViewBaseContentView(MediaRelation *mediaRelation, MediaView *mediaView)
    : QWidget(mediaView)
    , m_mediaView(mediaView)
    , m_mediaRelation(mediaRelation)
{
    // A provisional size until the media view lays out its content views.
    setGeometry(0, 0, 200, 200);
    setMouseTracking(true);
}

MediaViewBaseContentView::~MediaViewBaseContentView()
{
    teardown();
}

void MediaViewBaseContentView::teardown()
{
    if (m_tornDown)
        return;
    // From here on updateContent() starts nothing and finishLoading() drops a result that is still
    // on its way from the pool.
    m_tornDown = true;
    m_mediaView = nullptr;
    hideProgressIndicator();
    m_mediaRelation = nullptr;
    if (m_nameOverlayView) {
        m_nameOverlayView->teardown();
        m_nameOverlayView->deleteLater();
    }
    m_nameOverlayView = nullptr;
}

// The one place that maps an entity to a view class; createContentView() goes by the returned
// name, so a new kind of medium needs a branch in both. A null relation or one without a medium
// gives an empty name and so no view.
QString MediaViewBaseContentView::contentViewClassNameForMediaRelation(const MediaRelation *mediaRelation)
{
    const BaseObject *media = mediaRelation ? mediaRelation->baseMedia() : nullptr;
    if (!media)
        return {};
    if (media->isKindOfEntity(QStringLiteral("MediaPicture")))
        return QStringLiteral("MediaViewPictureContentView");
    if (media->isKindOfEntity(QStringLiteral("MediaURL")))
        return QStringLiteral("MediaViewURLContentView");
    if (media->isKindOfEntity(QStringLiteral("MediaVideo")))
        return QStringLiteral("MediaViewVideoContentView");
    if (media->isKindOfEntity(QStringLiteral("MediaPDF")))
        return QStringLiteral("MediaViewPDFContentView");
    if (media->isKindOfEntity(QStringLiteral("MediaAudio")))
        return QStringLiteral("MediaViewAudioContentView");
    return {};
}

MediaViewBaseContentView *MediaViewBaseContentView::createContentView(MediaRelation *mediaRelation,
                                                                      MediaView *mediaView)
{
    const QString name = contentViewClassNameForMediaRelation(mediaRelation);
    if (name == QLatin1String("MediaViewPictureContentView"))
        return new MediaViewPictureContentView(mediaRelation, mediaView);
    if (name == QLatin1String("MediaViewURLContentView"))
        return new MediaViewURLContentView(mediaRelation, mediaView);
    if (name == QLatin1String("MediaViewVideoContentView"))
        return new MediaViewVideoContentView(mediaRelation, mediaView);
    if (name == QLatin1String("MediaViewPDFContentView"))
        return new MediaViewPDFContentView(mediaRelation, mediaView);
    if (name == QLatin1String("MediaViewAudioContentView"))
        return new MediaViewAudioContentView(mediaRelation, mediaView);
    return nullptr;
}

MediaView *MediaViewBaseContentView::mediaView() const
{
    return m_mediaView;
}

QRect MediaViewBaseContentView::contentRect() const
{
    // Takes 8 off each side: 200 by 200 becomes (8, 8, 184, 184).
    return rect().adjusted(ContentInset, ContentInset, -ContentInset, -ContentInset);
}

bool MediaViewBaseContentView::isOnlyContentViewPresent() const
{
    return m_mediaView && m_mediaView->currentContentViews().size() == 1;
}

QPoint MediaViewBaseContentView::centerOfProgressIndicator() const
{
    return rect().center();
}

void MediaViewBaseContentView::layoutContentViews()
{
    layoutProgressIndicator();
}

void MediaViewBaseContentView::updateContent()
{
    if (m_tornDown)
        return;
    // Only one load runs at a time. Requests made meanwhile set a single flag, so three of them
    // during a load cause one more load, and the load count rises by one for it, not by three.
    if (m_isUpdating) {
        m_updateRequestedDuringUpdate = true;
        return;
    }
    m_isUpdating = true;
    ++m_loadCount;
    // The answer is kept and passed along to finishLoading(), so the end of the load matches its
    // start even if the virtual method would answer differently by then.
    const bool progressShown = showProgressIndicatorDuringLoading();
    if (progressShown)
        showProgressIndicator();
    // Both steps run on the main thread and in this order: the second may build its work from what
    // the first took. Only the returned function runs in the pool.
    prepareLoadingContentFromMainThread();
    BackgroundWork work = prepareContentFromBackgroundThread();
    // The view may be deleted while the work runs. The result is therefore posted to the
    // application object, which outlives the view, and the guarded pointer is tested on the main
    // thread, where widgets are deleted.
    QPointer<MediaViewBaseContentView> self(this);
    contentLoadingPool().start([self, work = std::move(work), progressShown] {
        const QVariant result = work ? work() : QVariant();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result, progressShown] {
                if (self)
                    self->finishLoading(progressShown, result);
            },
            Qt::QueuedConnection);
    });
}

void MediaViewBaseContentView::finishLoading(bool progressShown, const QVariant &result)
{
    if (m_tornDown)
        return;
    if (progressShown)
        hideProgressIndicator();
    // The view still counts as updating during this call, so an updateContent() made from inside
    // it is noted for afterwards instead of starting a nested load.
    updateContentFromMainThread(result);
    m_isUpdating = false;
    if (m_updateRequestedDuringUpdate) {
        // Cleared before the next load starts, otherwise every load would be followed by another
        // without end.
        m_updateRequestedDuringUpdate = false;
        updateContent();
    }
}

void MediaViewBaseContentView::showProgressIndicator()
{
    // At most one spinner exists; a second request leaves the running one alone.
    if (m_progressIndicator)
        return;
    auto *spinner = new ControlsSpinner(this);
    spinner->resize(32, 32);
    spinner->show();
    spinner->raise();
    spinner->startAnimation();
    m_progressIndicator = spinner;
    layoutProgressIndicator();
}

void MediaViewBaseContentView::hideProgressIndicator()
{
    if (!m_progressIndicator)
        return;
    m_progressIndicator->stopAnimation();
    m_progressIndicator->hide();
    m_progressIndicator->deleteLater();
    // Cleared at once, although the deletion waits for the event loop, so a load that follows
    // directly can show a new spinner.
    m_progressIndicator = nullptr;
}

void MediaViewBaseContentView::layoutProgressIndicator()
{
    if (!m_progressIndicator)
        return;
    // The centre is virtual, so a subclass can move the spinner. The 16 is half of its size of 32.
    const QPoint c = centerOfProgressIndicator();
    m_progressIndicator->setGeometry(c.x() - 16, c.y() - 16, 32, 32);
}

ControlsSpinner *MediaViewBaseContentView::progressIndicator() const
{
    return m_progressIndicator;
}

MediaViewBaseContentViewNameOverlayView *MediaViewBaseContentView::nameOverlayView() const
{
    return m_nameOverlayView;
}

QString MediaViewBaseContentView::nameOverlayText() const
{
    QString text;
    const BaseObject *media = m_mediaRelation ? m_mediaRelation->baseMedia() : nullptr;
    if (media)
        text = media->value(QStringLiteral("title")).toString();
    const BaseObject *container = m_mediaRelation ? m_mediaRelation->mediaContainer() : nullptr;
    // A deleted container is not asked for its description; the overlay then shows the title
    // alone.
    const QString description = container && !container->isDeleted() ? container->objectDescription() : QString();
    if (!description.isEmpty()) {
        // The dash stands only between two non-empty parts: "Harbour" and "Trip" give "Harbour -
        // Trip", an empty title gives "Trip".
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += description;
    }
    return text;
}

void MediaViewBaseContentView::updateNameOverlayView()
{
    if (m_tornDown)
        return;
    // Small tiles get no overlay: the view must be wider than 100 and higher than 50, so one of
    // exactly 100 by 50 has none.
    const bool wanted = m_mouseIsInside && m_mediaView && !m_mediaView->mediaTitleHidden()
                        && width() > 100 && height() > 50;
    if (wanted && !m_nameOverlayView) {
        auto *overlay = new MediaViewBaseContentViewNameOverlayView(QRect(0, 0, 200, 30), this);
        // Made invisible before it is shown, so that the fade to 1 begins from nothing.
        if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(overlay->graphicsEffect()))
            effect->setOpacity(0);
        // Known before it shows: showing it under the mouse sends enter events here again.
        m_nameOverlayView = overlay;
        overlay->setText(nameOverlayText());
        layoutNameOverlayView();
        overlay->show();
        overlay->raise();
        overlay->fadeTo(1);
    } else if (!wanted && m_nameOverlayView) {
        // A new overlay may come while this one fades.
        QPointer<MediaViewBaseContentViewNameOverlayView> leaving = m_nameOverlayView;
        m_nameOverlayView = nullptr;
        // The overlay is deleted only when its fade has ended. The lambda holds its own guarded
        // pointer, since the member is already free for a successor.
        leaving->fadeTo(0, [leaving] {
            if (leaving) {
                leaving->teardown();
                leaving->deleteLater();
            }
        });
    }
    // Reached on resizes too, so a lasting overlay takes up the current text and place.
    if (m_nameOverlayView) {
        m_nameOverlayView->setText(nameOverlayText());
        layoutNameOverlayView();
    }
}

void MediaViewBaseContentView::layoutNameOverlayView()
{
    if (!m_nameOverlayView)
        return;
    // Keeps at least 16 on each side. In a view 300 wide, a wanted width of 134 starts at 150 - 67
    // = 83, and one of 500 is cut to 268 and starts at 16. The overlay is 40 high and ends 32
    // above the lower edge.
    const int width = std::min(m_nameOverlayView->requiredWidth(), this->width() - 32);
    const int x = int(std::lround(this->width() / 2.0 - std::floor(width / 2.0)));
    m_nameOverlayView->setGeometry(x, height() - 32 - 40, width, 40);
}

void MediaViewBaseContentView::setMouseIsInside(bool inside)
{
    // Enter events can repeat while the mouse stays inside; only a real change goes on to the
    // overlay.
    if (inside == m_mouseIsInside)
        return;
    m_mouseIsInside = inside;
    updateNameOverlayView();
}

void MediaViewBaseContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Virtual, so a subclass places its own children here as well. The overlay follows because the
    // new size may cross the limit for showing it.
    layoutContentViews();
    updateNameOverlayView();
}

void MediaViewBaseContentView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setMouseIsInside(true);
}

void MediaViewBaseContentView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Moving onto a child (the overlay, the picture) is no leaving.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        setMouseIsInside(false);
}
