/*
 * Shows the selected medium in a dark media view with buttons beside it, and leaves the choice of
 * the medium to the list controller. A button click changes the controller's selection; the viewer
 * does not switch its own item, but waits for setItemToDisplay to bring the new one. A request to
 * edit the object of a medium fades the viewer out first and then presents the editor through the
 * pane's container. After teardown the pointers to the controller, the pane and the item are null,
 * and later calls have no effect on them.
 */
#include "media/MediaGalleryPaneOverlayMediaView.h"

#include "core/model/MediaRelation.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "media/MediaGalleryPane.h"
#include "panes/PathPaneContainerController.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// Opaque, as the alpha defaults to 255. The media view's palette and paintEvent both use it, so
// the side strips and the area around the medium have one colour.
const QColor BackdropColor(24, 24, 26);

QPushButton *makeButton(const QString &imageName, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    // A click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    // A template image: drawn in white over the dark backdrop.
    QImage image = TQDrawing_ImagesHelper::imageNamed(imageName, true, QSize(48, 48)).convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&image);
    // SourceIn keeps the alpha of the pixels already there and replaces their colour: one with
    // alpha 128 becomes white with alpha 128, a transparent one stays transparent. This needs the
    // alpha channel of the format chosen above; without it the whole square would turn white.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), Qt::white);
    // Painting must have ended before the image is read for the icon.
    painter.end();
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                         "QPushButton:disabled { opacity: 0.3; }"));
    return button;
}

} // namespace

MediaGalleryPaneOverlayMediaView::MediaGalleryPaneOverlayMediaView(const QRect &frame,
                                                                   MediaContainerListController *controller,
                                                                   MediaGalleryPane *pane, QWidget *parent)
    : QWidget(parent)
    , m_pane(pane)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("overlayMediaView"));
    setGeometry(frame);
    // Mouse events that this view leaves unhandled stop here and do not travel on to the parent
    // widget.
    setAttribute(Qt::WA_NoMousePropagation);
    m_mediaView = new MediaView(this);
    m_mediaView->setObjectName(QStringLiteral("overlayMediaViewMediaView"));
    m_mediaView->setDelegate(this);
    m_mediaView->setMediaDecorationEditable(false);
    m_mediaView->setEdgeInsets(QMarginsF());
    // The viewer is dark whatever the appearance: the media stand out from the gallery below.
    QPalette dark = m_mediaView->palette();
    dark.setColor(QPalette::Window, BackdropColor);
    dark.setColor(QPalette::Base, BackdropColor);
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    m_mediaView->setPalette(dark);
    m_previousButton = makeButton(QStringLiteral("MediaGalleryOverlayViewBackButton"), QStringLiteral("previousButton"), this);
    m_nextButton = makeButton(QStringLiteral("MediaGalleryOverlayViewNextButton"), QStringLiteral("nextButton"), this);
    m_closeButton = makeButton(QStringLiteral("MediaGalleryOverlayViewCloseButton"), QStringLiteral("closeButton"), this);
    connect(m_previousButton, &QPushButton::clicked, this, &MediaGalleryPaneOverlayMediaView::previous);
    connect(m_nextButton, &QPushButton::clicked, this, &MediaGalleryPaneOverlayMediaView::next);
    connect(m_closeButton, &QPushButton::clicked, this, &MediaGalleryPaneOverlayMediaView::closeOverlay);
    // The widget is not shown yet, so no resize event has arrived for the frame set above; without
    // this call the children would have no places. It has to follow their creation.
    frameDidChange();
    updateButtons();
}

MediaGalleryPaneOverlayMediaView::~MediaGalleryPaneOverlayMediaView()
{
    // The body runs before QWidget deletes the children, so the media view still exists here and
    // can be cut off from its delegate in time.
    teardown();
}

void MediaGalleryPaneOverlayMediaView::teardown()
{
    // The destructor calls this again after an explicit teardown; the second call must do nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_mediaView) {
        // The delegate goes first, so that the media view cannot call back into this object while
        // it is being torn down.
        m_mediaView->setDelegate(nullptr);
        m_mediaView->teardown();
    }
    m_item = nullptr;
    m_controller = nullptr;
    m_pane = nullptr;
}

// Takes a pointer it does not own. Null or a group item leaves the list of relations empty, which
// is passed on as well, so the former medium does not stay in view.
void MediaGalleryPaneOverlayMediaView::setItemToDisplay(MediaContainerListControllerBaseItem *item)
{
    // The same item returns early and leaves the buttons as they are. If the list around the item
    // changes, updateButtons has to be called separately.
    if (item == m_item || m_tornDown)
        return;
    m_item = item;
    QList<MediaRelation *> relations;
    // The cast relies on items that are not groups being media relation items.
    if (item && !item->isGroupItem())
        if (MediaRelation *relation = static_cast<MediaContainerListControllerMediaRelationItem *>(item)->mediaRelation())
            relations.append(relation);
    m_mediaView->setMediaRelationsToDisplay(relations);
    updateButtons();
}

void MediaGalleryPaneOverlayMediaView::next()
{
    if (m_controller)
        m_controller->selectNextItem();
}

void MediaGalleryPaneOverlayMediaView::previous()
{
    if (m_controller)
        m_controller->selectPreviousItem();
}

void MediaGalleryPaneOverlayMediaView::closeOverlay()
{
    if (m_controller)
        m_controller->setSelectedItems(MediaContainerListItems{});
}

// Without a controller, as after teardown, both buttons are disabled.
void MediaGalleryPaneOverlayMediaView::updateButtons()
{
    if (m_nextButton)
        m_nextButton->setEnabled(m_controller && m_controller->canSelectNextItem());
    if (m_previousButton)
        m_previousButton->setEnabled(m_controller && m_controller->canSelectPreviousItem());
}

// Keeps a strip 56 wide on each side of the media view: in a viewer 800 wide the media view starts
// at 56 and is 688 wide.
void MediaGalleryPaneOverlayMediaView::frameDidChange()
{
    const QRect bounds = rect();
    if (m_mediaView)
        m_mediaView->setGeometry(bounds.adjusted(56, 0, -56, 0));
    // QRect::center() rounds down for an even size, hence the + 1. In a strip from 0 to 55 the
    // centre is 27, and 27 - 16 + 1 = 12 leaves 12 on both sides of a button 32 wide.
    auto centred = [](const QRect &strip, int side) {
        return QRect(strip.center().x() - side / 2 + 1, strip.center().y() - side / 2 + 1, side, side);
    };
    // The previous and next buttons in the middle of their strips, the close button at the top
    // left (the view's top is its minimum y here).
    if (m_previousButton)
        m_previousButton->setGeometry(centred(QRect(bounds.left(), bounds.top(), 56, bounds.height()), 32));
    // right() is the last column inside the rectangle: with a width of 800 it is 799, so the strip
    // runs from 744 to 799.
    if (m_nextButton)
        m_nextButton->setGeometry(centred(QRect(bounds.right() - 55, bounds.top(), 56, bounds.height()), 32));
    if (m_closeButton) {
        // The centred square at 12, 12 with side 32 shrinks by 4 on each edge to 16, 16 with side
        // 24, which matches the icon size below.
        m_closeButton->setGeometry(centred(QRect(bounds.left(), bounds.top(), 56, 56), 32).adjusted(4, 4, -4, -4));
        m_closeButton->setIconSize(QSize(24, 24));
    }
    if (m_previousButton)
        m_previousButton->setIconSize(QSize(32, 32));
    if (m_nextButton)
        m_nextButton->setIconSize(QSize(32, 32));
}

void MediaGalleryPaneOverlayMediaView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameDidChange();
}

void MediaGalleryPaneOverlayMediaView::paintEvent(QPaintEvent *)
{
    // The frosted backdrop: the gallery dimmed beneath.
    QPainter painter(this);
    painter.fillRect(rect(), BackdropColor);
}

void MediaGalleryPaneOverlayMediaView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void MediaGalleryPaneOverlayMediaView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void MediaGalleryPaneOverlayMediaView::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

bool MediaGalleryPaneOverlayMediaView::canMediaViewEditObjectForMediaRelation(MediaView *, MediaRelation *relation)
{
    return relation && relation->mediaContainer();
}

void MediaGalleryPaneOverlayMediaView::mediaViewRequestsEditObjectForMediaRelation(MediaView *, MediaRelation *relation)
{
    BaseObject *container = relation ? relation->mediaContainer() : nullptr;
    FunctionPaneDescriptionPtr description = container ? objectEditFunctionPaneDescription(container) : nullptr;
    if (!description || !m_pane)
        return;
    // The fade takes 200 milliseconds, and the pane or this view may be gone by its end; the
    // QPointers let the closure notice that.
    QPointer<MediaGalleryPane> pane(m_pane);
    QPointer<MediaGalleryPaneOverlayMediaView> self(this);
    // setGraphicsEffect takes ownership of the effect.
    auto *effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(200);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [pane, self, description] {
        if (self)
            self->hide();
        if (pane && pane->pathPaneContainerController())
            pane->pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
    });
    // The animation deletes itself when it stops.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
