/*
 * Draws a picture and lets the user move, resize, remove and create the rectangles that mark
 * persons on it. The canvas takes the mouse events itself, turns them into coordinates whose y
 * axis points up, and finds the assignment or face view that was hit; those child views only keep
 * a frame, paint and act on what the canvas passes on. update() is the centre: it sizes the canvas
 * for the zoom, keeps the scroll position, then matches the child views to the model. A drag works
 * on a temporary relative rectangle, written to the model on release.
 */
#include "media/MediaViewPictureContentViewScrollViewContentView.h"

#include "media/MediaEditingUtilities.h"
#include "media/MediaView.h"
#include "media/MediaViewPictureContentView.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/media/VisionMediaScanner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaRelationAssignmentPicture.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QCollator>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

using Canvas = MediaViewPictureContentViewScrollViewContentView;

QRectF integral(const QRectF &r)
{
    return QRectF(std::floor(r.left()), std::floor(r.top()),
                  std::ceil(r.right()) - std::floor(r.left()),
                  std::ceil(r.bottom()) - std::floor(r.top()));
}

void strokeDashedRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, qreal width,
                             qreal dash, const QColor &colour, const QColor &shadow, qreal blur)
{
    QPen pen(colour, width);
    // Qt measures dash patterns in pen widths, hence the division. A dash of 4 with a width of 2
    // gives 2 units, and the shadow pen of width 4 gives 1 unit; both are 4 points long, so the
    // dashes of line and shadow match.
    pen.setDashPattern({dash / width, dash / width});
    QPen shadowPen(shadow, width + blur);
    shadowPen.setDashPattern({dash / (width + blur), dash / (width + blur)});
    painter.setBrush(Qt::NoBrush);
    // The shadow falls one point right and one down.
    painter.setPen(shadowPen);
    // Drawn before the line, which must lie on top of it.
    painter.drawRoundedRect(rect.translated(1, 1), radius, radius);
    painter.setPen(pen);
    painter.drawRoundedRect(rect, radius, radius);
}

} // namespace

// --- assignment view -----------------------------------------------------------------------

MediaViewPictureContentViewScrollViewContentViewAssignmentView::
    MediaViewPictureContentViewScrollViewContentViewAssignmentView(
        MediaRelationAssignmentPicture *assignment,
        MediaViewPictureContentViewScrollViewContentView *contentView)
    : QWidget(contentView)
    , m_assignment(assignment)
    , m_contentView(contentView)
{
    // Mouse events go through to the canvas, which does the hit testing for its child views.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A placeholder size until updateWithPictureRect() has computed the real frame.
    setGeometry(0, 0, 1, 1);
}

MediaViewPictureContentViewScrollViewContentViewAssignmentView::
    ~MediaViewPictureContentViewScrollViewContentViewAssignmentView()
{
    teardown();
}

// The canvas deletes this view with deleteLater(), so it can still be called for a while. With the
// pointers cleared, layout, dragging and removing return early and no name is found.
void MediaViewPictureContentViewScrollViewContentViewAssignmentView::teardown()
{
    m_tornDown = true;
    m_assignment = nullptr;
    m_contentView = nullptr;
}

bool MediaViewPictureContentViewScrollViewContentViewAssignmentView::decorationEditable() const
{
    return m_contentView && m_contentView->decorationEditable();
}

// m_canvasFrame is the whole widget in canvas coordinates. It is larger than the marked rectangle
// by Margin on each side, which leaves space for the handles and the name.
QRectF MediaViewPictureContentViewScrollViewContentViewAssignmentView::assignmentRect() const
{
    return m_canvasFrame.adjusted(Margin, Margin, -Margin, -Margin);
}

QRectF MediaViewPictureContentViewScrollViewContentViewAssignmentView::rectForName() const
{
    const QRectF a = assignmentRect();
    // In canvas coordinates a larger y is higher up, so this strip lies above the rectangle. One
    // with y 100 and height 50 has its name from 158 to 172. paintEvent() draws the band at the
    // matching place with y pointing down, and both must change together.
    return QRectF(a.x(), a.y() + a.height() + 8, a.width(), 14);
}

QPointF MediaViewPictureContentViewScrollViewContentViewAssignmentView::handlePoint(int index) const
{
    const QRectF a = assignmentRect();
    // As seen on the screen, 0 is the bottom left corner, then follow bottom right, top right and
    // top left. draggedFromPointToPoint() relies on this numbering.
    switch (index) {
    case 0:
        return QPointF(a.x(), a.y());
    case 1:
        return QPointF(a.x() + a.width(), a.y());
    case 2:
        return QPointF(a.x() + a.width(), a.y() + a.height());
    case 3:
        return QPointF(a.x(), a.y() + a.height());
    default:
        return {};
    }
}

QString MediaViewPictureContentViewScrollViewContentViewAssignmentView::nameToDisplay() const
{
    MediaRelation *relation = m_assignment ? m_assignment->mediaRelation() : nullptr;
    BaseObject *container = relation ? relation->mediaContainer() : nullptr;
    // An empty name makes paintEvent() leave out the band.
    if (!container || container->isDeleted())
        return {};
    if (container->isKindOfEntity(QStringLiteral("Person")))
        return static_cast<Person *>(container)->fullName();
    return container->objectDescription();
}

void MediaViewPictureContentViewScrollViewContentViewAssignmentView::updateWithPictureRect(
    const QRectF &pictureRect)
{
    if (!m_assignment || !m_contentView)
        return;
    // During a drag the temporary rectangle takes the place of the stored one, so the view follows
    // the mouse while the model stays unchanged.
    const QRectF relative =
        m_temporaryAssignmentRectIsValid ? m_temporaryAssignmentRectDuringEvents : m_assignment->rect();
    const QRectF frame = integral(Canvas::canvasRectForRelativeRect(relative, pictureRect)
                                      .adjusted(-Margin, -Margin, Margin, Margin));
    // An unusable frame leaves the former geometry in place.
    if (frame.isNull() || frame.width() <= 0 || frame.height() <= 0)
        return;
    m_canvasFrame = frame;
    // The conversion uses the height of the canvas, so the canvas must have its new size before
    // this runs.
    setGeometry(m_contentView->widgetRectFromCanvasRect(frame).toRect());
    // setGeometry() with an unchanged frame causes no repaint, though the name or the handles may
    // have changed.
    QWidget::update();
}

int MediaViewPictureContentViewScrollViewContentViewAssignmentView::checkForHandleHitAtPoint(
    const QPointF &point) const
{
    // The square is centred on the corner. Where the squares of a small rectangle overlap, the
    // lowest index wins.
    for (int i = 0; i < 4; ++i) {
        const QPointF h = handlePoint(i);
        const QRectF square(h.x() - HandleHitSize / 2.0, h.y() - HandleHitSize / 2.0, HandleHitSize,
                            HandleHitSize);
        if (square.contains(point))
            return i;
    }
    // The same -1 tells draggedFromPointToPoint() to move the whole rectangle.
    return -1;
}

bool MediaViewPictureContentViewScrollViewContentViewAssignmentView::checkForHitAtPoint(
    const QPointF &point) const
{
    return assignmentRect().contains(point) || rectForName().contains(point);
}

void MediaViewPictureContentViewScrollViewContentViewAssignmentView::willStartDraggingWithHandleIndex(int)
{
    // The frame at the start of the drag is the base for the steps that follow, since the current
    // frame changes with each of them.
    if (decorationEditable())
        m_dragStartFrame = m_canvasFrame;
    m_receivedDragEvent = false;
}

// Computes the rectangle afresh from the start frame and the whole distance since the press;
// "from" is the press point, not the previous mouse position. Limits reached on the way therefore
// leave no trace: when the mouse comes back, so does the rectangle. The result is kept as a
// temporary relative rectangle and shown through the canvas's update().
void MediaViewPictureContentViewScrollViewContentViewAssignmentView::draggedFromPointToPoint(
    const QPointF &from, const QPointF &to, int handleIndex)
{
    if (!decorationEditable() || !m_contentView)
        return;
    // Set before the size checks, so that a release after any movement is not taken for a click.
    m_receivedDragEvent = true;
    const QRectF p = m_contentView->rectForImage();
    if (p.width() <= 0 || p.height() <= 0)
        return;
    const QRectF s = m_dragStartFrame.adjusted(Margin, Margin, -Margin, -Margin);
    const double x0 = s.x(), y0 = s.y(), w0 = s.width(), h0 = s.height();
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double right = p.x() + p.width();
    // The y axis points up, so the largest y is the top edge.
    const double top = p.y() + p.height();
    const double m = MinimumSize;
    double x = x0, y = y0, w = w0, h = h0;
    switch (handleIndex) {
    // Moving keeps width and height. With a picture from 0 to 200, a rectangle at 100 with width
    // 50 that is dragged by 80 would reach 230, so x is set back to 150.
    case -1:
        x = std::max(x0 + dx, p.x());
        y = std::max(y0 + dy, p.y());
        if (x + w > right)
            x = right - w;
        if (y + h > top)
            y = top - h;
        break;
    case 0: {
        // Limiting the movement to w0 - m keeps the minimum size. With a width of 60 and a minimum
        // of, say, 20, a drag of 50 counts as 40 and leaves a width of 20.
        const double mx = std::min(dx, w0 - m);
        const double my = std::min(dy, h0 - m);
        x = x0 + mx;
        y = y0 + my;
        w = w0 - mx;
        h = h0 - my;
        // Past the picture's edge the size shrinks by the overshoot, so the opposite edge stays
        // put. With the picture starting at 10, x0 30, w0 50 and dx -40, x is first -10 and w 90;
        // they become 10 and 70, and the right edge is still at 80.
        if (x < p.x()) {
            w -= p.x() - x;
            x = p.x();
        }
        if (y < p.y()) {
            h -= p.y() - y;
            y = p.y();
        }
        break;
    }
    // Bottom right corner: the left and top edges stay fixed, so x is unchanged, the width follows
    // dx, and the bottom edge is treated as in case 0.
    case 1: {
        w = std::max(m, w0 + dx);
        if (x0 + w > right)
            w = right - x0;
        const double my = std::min(dy, h0 - m);
        y = y0 + my;
        h = h0 - my;
        if (y < p.y()) {
            h -= p.y() - y;
            y = p.y();
        }
        break;
    }
    // Top right corner: the origin stays fixed and just width and height change, each limited by
    // the minimum first and by the picture's edge after that.
    case 2:
        w = std::max(m, w0 + dx);
        if (x0 + w > right)
            w = right - x0;
        h = std::max(m, h0 + dy);
        if (y0 + h > top)
            h = top - y0;
        break;
    // Top left corner: the left edge moves as in case 0, the top edge as in case 2.
    case 3: {
        const double mx = std::min(dx, w0 - m);
        x = x0 + mx;
        w = w0 - mx;
        if (x < p.x()) {
            w -= p.x() - x;
            x = p.x();
        }
        h = std::max(m, h0 + dy);
        if (y0 + h > top)
            h = top - y0;
        break;
    }
    default:
        // An unknown index leaves the temporary rectangle as it was.
        return;
    }
    // Back to fractions of the picture, the form in which the model stores a rectangle. It is
    // thereby independent of zoom and window size.
    m_temporaryAssignmentRectDuringEvents =
        QRectF((x - p.x()) / p.width(), (y - p.y()) / p.height(), w / p.width(), h / p.height());
    m_temporaryAssignmentRectIsValid = true;
    // This is the canvas's own update(), whose layout calls updateWithPictureRect() here and so
    // shows the new rectangle.
    m_contentView->update();
}

void MediaViewPictureContentViewScrollViewContentViewAssignmentView::dragConcludedWithHandleIndexAtPoint(
    int, const QPointF &point)
{
    // Changing the model or running the menu below can lead to this view being deleted, so the
    // pointer is tested after each of them before a member is used.
    QPointer<MediaViewPictureContentViewScrollViewContentViewAssignmentView> self(this);
    if (decorationEditable() && m_temporaryAssignmentRectIsValid && m_assignment) {
        const QRectF rect = m_temporaryAssignmentRectDuringEvents;
        // From here on updateWithPictureRect() reads the stored rectangle again.
        m_temporaryAssignmentRectIsValid = false;
        // One change of the database per drag.
        m_assignment->setRect(rect);
        if (m_contentView)
            m_contentView->update();
    }
    if (!self)
        return;
    // No drag step since the last release means a click. On the name it asks the delegate to edit
    // the object, on the rest of the rectangle it offers the removal, if the decoration can be
    // edited.
    if (!m_receivedDragEvent && m_assignment && m_contentView) {
        MediaView *mediaView = m_contentView->mediaView();
        MediaRelation *relation = m_assignment->mediaRelation();
        if (rectForName().contains(point)) {
            if (mediaView && relation && mediaView->delegate()
                && mediaView->delegate()->canMediaViewEditObjectForMediaRelation(mediaView, relation))
                mediaView->delegate()->mediaViewRequestsEditObjectForMediaRelation(mediaView, relation);
        } else if (!m_assignment->isDeleted() && m_assignment->managedObjectContext()
                   && decorationEditable()) {
            QMenu menu;
            QAction *remove = menu.addAction(L10n::app(
                QStringLiteral("_MediaViewPictureContentViewScrollViewContentView_RemoveMediaAssignment"),
                QStringLiteral("Edit")));
            // The menu position is wanted in widget coordinates; an empty rectangle at the point
            // turns the y axis without adding a height.
            const QPoint at = m_contentView->widgetRectFromCanvasRect(QRectF(point, QSizeF(0, 0))).topLeft().toPoint();
            QAction *chosen = ControlsMenuPresenter::popUpMenu(&menu, at, m_contentView);
            // The picture may have changed while the menu was open. removeMediaAssignment() tests
            // the assignment again for the same reason.
            if (self && chosen == remove)
                removeMediaAssignment();
        }
    }
    if (self)
        m_receivedDragEvent = false;
}

// Deletes the assignment but not its relation. The person or other container stays attached to the
// picture, and a click on a face can offer it again.
void MediaViewPictureContentViewScrollViewContentViewAssignmentView::removeMediaAssignment()
{
    if (!m_assignment || m_assignment->isDeleted())
        return;
    ManagedObjectContext *context = m_assignment->managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    context->beginUndoGrouping();
    context->deleteObject(m_assignment);
    context->endUndoGrouping();
    context->processPendingChanges();
}

void MediaViewPictureContentViewScrollViewContentViewAssignmentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In the view's own (y down) coordinates.
    const QRectF a = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    strokeDashedRoundedRect(painter, a, 8, 2, 4, Qt::white, QColor(0, 0, 0, 128), 2);
    if (decorationEditable()) {
        // The same corners as in handlePoint(), written with y pointing down, so the handles
        // appear where the hit test looks for them.
        const QPointF corners[4] = {a.bottomLeft(), a.bottomRight(), a.topRight(), a.topLeft()};
        for (const QPointF &corner : corners)
            MediaEditingUtilities::drawHandleAtPoint(painter, corner);
    }
    const QString name = nameToDisplay();
    // The gap of 8 and the height of 14 lie inside the margin: the band starts 22 above the
    // rectangle, and a smaller Margin would clip it.
    const QRectF band(a.x(), a.y() - 8 - 14, a.width(), 14);
    // On a band of 32 or less there would be hardly any text, so the name is left out.
    if (!name.isEmpty() && band.width() > 32) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 128));
        painter.drawRoundedRect(band, 5, 5);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(10);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QRectF textRect = band.adjusted(4, 0, -4, 0);
        // Shortened in the middle, so that the beginning and the end of a long name stay readable.
        const QString shown = QFontMetrics(font).elidedText(name, Qt::ElideMiddle, int(textRect.width()));
        painter.drawText(textRect, Qt::AlignCenter, shown);
    }
}

// --- face view -----------------------------------------------------------------------------

MediaViewPictureContentViewScrollViewContentViewFaceView::MediaViewPictureContentViewScrollViewContentViewFaceView(
    std::shared_ptr<const VisionMediaScannerFaceInformation> faceInformation,
    MediaViewPictureContentViewScrollViewContentView *contentView)
    : QWidget(contentView)
    , m_faceInformation(std::move(faceInformation))
    , m_contentView(contentView)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

MediaViewPictureContentViewScrollViewContentViewFaceView::~MediaViewPictureContentViewScrollViewContentViewFaceView()
{
    teardown();
}

void MediaViewPictureContentViewScrollViewContentViewFaceView::teardown()
{
    // Without the canvas pointer updateWithPictureRect() does nothing. The shared face information
    // stays until the view is deleted.
    m_contentView = nullptr;
}

QRectF MediaViewPictureContentViewScrollViewContentViewFaceView::faceRect() const
{
    return m_canvasFrame.adjusted(Margin, Margin, -Margin, -Margin);
}

void MediaViewPictureContentViewScrollViewContentViewFaceView::updateWithPictureRect(const QRectF &pictureRect)
{
    if (!m_faceInformation || !m_contentView)
        return;
    // Same steps as for an assignment, but the rectangle comes from the scanner's result and there
    // is no temporary one, as faces cannot be dragged.
    const QRectF frame = integral(Canvas::canvasRectForRelativeRect(m_faceInformation->relativeFaceRect, pictureRect)
                                      .adjusted(-Margin, -Margin, Margin, Margin));
    if (frame.isNull() || frame.width() <= 0 || frame.height() <= 0)
        return;
    m_canvasFrame = frame;
    setGeometry(m_contentView->widgetRectFromCanvasRect(frame).toRect());
}

bool MediaViewPictureContentViewScrollViewContentViewFaceView::checkForHitAtPoint(const QPointF &point) const
{
    return faceRect().contains(point);
}

void MediaViewPictureContentViewScrollViewContentViewFaceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF f = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    // Thinner and half transparent, so that a found face stands back behind an assigned rectangle.
    strokeDashedRoundedRect(painter, f, 8, 1, 2, QColor(255, 255, 255, 128), QColor(0, 0, 0, 128), 1);
}

// --- canvas --------------------------------------------------------------------------------

MediaViewPictureContentViewScrollViewContentView::MediaViewPictureContentViewScrollViewContentView(
    MediaViewPictureContentView *owner)
    : m_owner(owner)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

MediaViewPictureContentViewScrollViewContentView::~MediaViewPictureContentViewScrollViewContentView()
{
    teardown();
}

void MediaViewPictureContentViewScrollViewContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // A drag in progress ends here, before the view it works on is released.
    m_clickedAssignmentView = nullptr;
    for (AssignmentView *view : std::as_const(m_assignmentViews)) {
        view->teardown();
        // Deletion waits for the event loop, since teardown can be reached from within a call of
        // one of these views, for example while its menu is open.
        view->deleteLater();
    }
    m_assignmentViews.clear();
    m_assignmentOrder.clear();
    for (FaceView *view : std::as_const(m_faceViews)) {
        view->teardown();
        view->deleteLater();
    }
    m_faceViews.clear();
    m_image = QImage();
    m_scaledPixmap = QPixmap();
    // From now on mediaView() and mediaPicture() answer null, and the mouse methods return early.
    m_owner = nullptr;
}

MediaViewPictureContentView *MediaViewPictureContentViewScrollViewContentView::mediaViewPictureContentView() const
{
    return m_owner;
}

MediaView *MediaViewPictureContentViewScrollViewContentView::mediaView() const
{
    return m_owner ? m_owner->mediaView() : nullptr;
}

MediaPicture *MediaViewPictureContentViewScrollViewContentView::mediaPicture() const
{
    return m_owner ? m_owner->mediaPicture() : nullptr;
}

bool MediaViewPictureContentViewScrollViewContentView::decorationEditable() const
{
    MediaView *view = mediaView();
    return view && view->mediaDecorationEditable();
}

void MediaViewPictureContentViewScrollViewContentView::setImage(const QImage &image)
{
    // Equal cache keys mean the same image data, so there is nothing to lay out. Null images share
    // one key, hence the extra test: a null image goes through and clears the canvas.
    if (image.cacheKey() == m_image.cacheKey() && !image.isNull())
        return;
    m_image = image;
    m_scaledPixmap = QPixmap();
    update();
}

// Turns fractions of the picture into canvas coordinates. With a picture at x 10 and width 200, a
// relative x of 0.25 and width of 0.5 give x 60 and width 100.
QRectF MediaViewPictureContentViewScrollViewContentView::canvasRectForRelativeRect(const QRectF &relative,
                                                                                 const QRectF &pictureRect)
{
    const QRectF &p = pictureRect;
    return QRectF(p.x() + relative.x() * p.width(), p.y() + relative.y() * p.height(),
                  relative.width() * p.width(), relative.height() * p.height());
}

QPointF MediaViewPictureContentViewScrollViewContentView::canvasPointFromWidgetPoint(const QPointF &point) const
{
    // Turns the y axis: in a canvas 400 high, a point 100 below the top has a canvas y of 300.
    return QPointF(point.x(), height() - point.y());
}

QRectF MediaViewPictureContentViewScrollViewContentView::widgetRectFromCanvasRect(const QRectF &rect) const
{
    // The height is subtracted as well, because the origin moves from the lower to the upper
    // corner. In a canvas 400 high, y 100 and height 50 give a top of 250.
    return QRectF(rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height());
}

// Answers a real scale even when the media view is set to fit, which zooming by wheel or gesture
// and keeping the centre in update() need as a starting value.
double MediaViewPictureContentViewScrollViewContentView::currentZoomFactorInUse() const
{
    MediaView *view = mediaView();
    const double zoom = view ? view->zoomFactor() : MediaView::FitZoomFactor;
    if (zoom != MediaView::FitZoomFactor)
        return zoom;
    // Also prevents a division by zero below.
    if (m_image.isNull())
        return 1;
    const int inset = MediaViewBaseContentView::ContentInset;
    const double sx = (width() - 2.0 * inset) / m_image.width();
    const double sy = (height() - 2.0 * inset) / m_image.height();
    // The tighter direction decides, and small pictures are enlarged at most twice. With 800 by
    // 600 left after the insets, a picture of 1600 by 900 gives 0.5, and one of 100 by 100 gives 2
    // instead of 6.
    return std::min({sx, sy, 2.0});
}

QRectF MediaViewPictureContentViewScrollViewContentView::rectForImage() const
{
    MediaView *view = mediaView();
    const double zoom = view ? view->zoomFactor() : MediaView::FitZoomFactor;
    // The empty rectangle makes paintEvent() draw nothing and draggedFromPointToPoint() stop
    // before it divides by the size.
    if (m_image.isNull() || zoom == 0)
        return {};
    const QRectF bounds(0, 0, width(), height());
    const QSizeF size = m_image.size();
    if (zoom == MediaView::FitZoomFactor) {
        const double s = std::min({bounds.width() / size.width(), bounds.height() / size.height(), 2.0});
        return TQDrawing_GeometryHelper::centeredRectInBounds(bounds, size * s);
    }
    return TQDrawing_GeometryHelper::fittedRectInBounds(bounds, size * zoom);
}

// Lays out the canvas and its child views; it hides QWidget::update(), which just repaints. The
// order matters: the old scroll position is read first, then the canvas is resized, then the
// scroll bars are set, then the child views are placed. Callers use it after a change of image,
// zoom, viewport, model or temporary rectangle.
void MediaViewPictureContentViewScrollViewContentView::update()
{
    // Resizing the canvas can show or hide scroll bars, which resizes the viewport, and its event
    // filter calls this method again. The flag ends that circle.
    if (m_tornDown || m_inUpdate)
        return;
    m_inUpdate = true;
    QScrollArea *scroll = m_owner ? m_owner->scrollView() : nullptr;
    const QSize viewport = scroll ? scroll->viewport()->size() : size();
    const QPoint offset = scroll ? QPoint(scroll->horizontalScrollBar()->value(),
                                          scroll->verticalScrollBar()->value())
                                 : QPoint();
    const QRectF visible(offset, viewport);
    if (m_image.isNull()) {
        // Without an image the canvas just fills the viewport.
        resize(viewport);
    } else {
        // Before the first layout there is no position worth keeping.
        const QPointF centre = m_isFirstUpdate ? QPointF() : visible.center();
        MediaView *view = mediaView();
        const double zoom = view ? view->zoomFactor() : MediaView::FitZoomFactor;
        if (zoom == MediaView::FitZoomFactor) {
            // A fitted picture needs no scrolling, so the canvas is exactly as large as the
            // viewport.
            resize(viewport);
        } else {
            // The canvas is at least as large as the viewport. In a viewport of 800 by 400, a
            // picture of 500 by 300 gives 1000 by 600 at zoom 2 and 800 by 400 at zoom 0.5.
            resize(std::max(int(std::ceil(zoom * m_image.width())), viewport.width()),
                   std::max(int(std::ceil(zoom * m_image.height())), viewport.height()));
        }
        if (!m_isFirstUpdate && m_lastUpdateZoomFactor > 0 && scroll) {
            // The picture point in the middle of the visible area stays there.
            const double now = currentZoomFactorInUse();
            // With the centre at 300, an old zoom of 1 and a new one of 2, the point moves to 600;
            // a viewport 400 wide then starts at 400. The canvas must have been resized by now, as
            // the scroll bars limit the value to their range.
            const QPointF moved = centre / m_lastUpdateZoomFactor * now;
            scroll->horizontalScrollBar()->setValue(int(std::lround(moved.x() - viewport.width() / 2.0)));
            scroll->verticalScrollBar()->setValue(int(std::lround(moved.y() - viewport.height() / 2.0)));
        }
    }
    // Scaled anew at the next paint, which may need another size or another image.
    m_scaledPixmap = QPixmap();
    // Child views are placed after the resize, because their conversion to widget coordinates
    // depends on the height of the canvas.
    updateAssignments();
    updateFaces();
    m_isFirstUpdate = false;
    // Taken after the resize, since the fitted scale depends on the canvas size. The next call
    // compares with this value.
    m_lastUpdateZoomFactor = currentZoomFactorInUse();
    m_inUpdate = false;
    // The class name is required: a plain update() would call this method again without end, the
    // flag having just been cleared.
    QWidget::update();
}

QList<MediaViewPictureContentViewScrollViewContentView::AssignmentView *>
MediaViewPictureContentViewScrollViewContentView::assignmentViewsInOrder() const
{
    QList<AssignmentView *> views;
    // The map is looked up by id and does not keep the order of creation, so the separate key list
    // does. pressAtPoint() takes the first hit in this order.
    for (const QString &key : m_assignmentOrder)
        if (AssignmentView *view = m_assignmentViews.value(key))
            views.append(view);
    return views;
}

MediaViewPictureContentViewScrollViewContentView::AssignmentView *
MediaViewPictureContentViewScrollViewContentView::findOrCreateAssignmentView(MediaRelationAssignmentPicture *assignment)
{
    // Keyed by the id, so the same view survives repeated layouts, and with it the state of a drag
    // in progress.
    const QString key = assignment->uniqueID();
    if (AssignmentView *view = m_assignmentViews.value(key))
        return view;
    auto *view = new AssignmentView(assignment, this);
    // A child made after its parent is already visible stays hidden until it is shown.
    view->show();
    view->raise();
    m_assignmentViews.insert(key, view);
    m_assignmentOrder.append(key);
    return view;
}

// Matches the views to the model in two passes: the first creates or places a view for each live
// assignment and notes its id, the second removes the views whose id was not met. Without a
// picture or image no id is met, so the views are all removed.
void MediaViewPictureContentViewScrollViewContentView::updateAssignments()
{
    MediaPicture *picture = mediaPicture();
    const QRectF pictureRect = rectForImage();
    QSet<QString> met;
    if (picture && !picture->isDeleted() && !m_image.isNull()) {
        for (BaseObject *object : picture->mediaContainerRelations()) {
            auto *relation = static_cast<MediaRelation *>(object);
            MediaRelationAssignmentPicture *assignment = relation->pictureAssignment();
            if (relation->isDeleted() || !assignment || assignment->isDeleted())
                continue;
            AssignmentView *view = findOrCreateAssignmentView(assignment);
            view->updateWithPictureRect(pictureRect);
            met.insert(assignment->uniqueID());
        }
    }
    const bool hidden = assignmentsHidden();
    for (const QString &key : m_assignmentOrder) {
        AssignmentView *view = m_assignmentViews.value(key);
        if (!view)
            continue;
        if (met.contains(key)) {
            view->setVisible(!hidden);
            continue;
        }
        // A press or drag must not go on with a view that is about to be deleted.
        if (view == m_clickedAssignmentView)
            m_clickedAssignmentView = nullptr;
        // Taken out of the map but not out of m_assignmentOrder, which this loop is walking
        // through; the list is cleaned up afterwards.
        m_assignmentViews.remove(key);
        view->hide();
        view->teardown();
        view->deleteLater();
    }
    // Drops the keys whose view was removed above.
    m_assignmentOrder.erase(std::remove_if(m_assignmentOrder.begin(), m_assignmentOrder.end(),
                                           [this](const QString &key) { return !m_assignmentViews.contains(key); }),
                            m_assignmentOrder.end());
}

MediaViewPictureContentViewScrollViewContentView::FaceView *
MediaViewPictureContentViewScrollViewContentView::findOrCreateFaceView(
    const std::shared_ptr<const VisionMediaScannerFaceInformation> &face)
{
    // Keyed by the address of the face information. The view holds a share of that object, so its
    // address cannot be reused for another face while the entry exists.
    if (FaceView *view = m_faceViews.value(face.get()))
        return view;
    auto *view = new FaceView(face, this);
    view->show();
    // Below every rectangle.
    view->lower();
    m_faceViews.insert(face.get(), view);
    return view;
}

void MediaViewPictureContentViewScrollViewContentView::updateFaces()
{
    MediaPicture *picture = mediaPicture();
    std::shared_ptr<const VisionMediaScannerInformation> information;
    if (picture && !picture->isDeleted() && !m_image.isNull()) {
        ManagedObjectContext *context = picture->managedObjectContext();
        CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
        // Faces are only offered where marks can be edited; nobody scans for a gallery.
        if (package && decorationEditable())
            information = package->visionMediaScanner()->visionInformationForMediaPicture(picture);
    }
    const QRectF pictureRect = rectForImage();
    QSet<const VisionMediaScannerFaceInformation *> met;
    // No information, whether for want of a picture, an editable decoration or a scan result,
    // leaves the set empty, and the loop below removes the face views.
    if (information) {
        for (const auto &face : information->faceInformations) {
            FaceView *view = findOrCreateFaceView(face);
            view->updateWithPictureRect(pictureRect);
            met.insert(face.get());
        }
    }
    const bool hidden = facesHidden();
    // erase() returns the next entry, so the iterator is advanced by hand only where a view is
    // kept.
    for (auto it = m_faceViews.begin(); it != m_faceViews.end();) {
        if (met.contains(it.key())) {
            it.value()->setVisible(!hidden);
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->teardown();
        it.value()->deleteLater();
        it = m_faceViews.erase(it);
    }
}

bool MediaViewPictureContentViewScrollViewContentView::assignmentsHidden() const
{
    MediaView *view = mediaView();
    if (view && view->mediaDecorationHidden())
        return true;
    // On a canvas this small the marks would cover the picture.
    if (width() < 100 || height() < 50)
        return true;
    // A pressed button counts like a mouse inside, so the rectangles do not vanish when a drag
    // leaves the canvas. The force flag shows them after a change to relations or assignments made
    // elsewhere.
    return !(m_mouseIsInside || m_mouseIsDown || m_forceShowAssignments);
}

bool MediaViewPictureContentViewScrollViewContentView::facesHidden() const
{
    MediaView *view = mediaView();
    // Unlike the rectangles, faces are also hidden where the decoration cannot be edited, since a
    // click on one serves to assign somebody.
    if (view && (view->mediaDecorationHidden() || !view->mediaDecorationEditable()))
        return true;
    if (width() < 100 || height() < 50)
        return true;
    return !(m_mouseIsInside || m_mouseIsDown || m_forceShowFaces);
}

// Switches visibility without a new layout, which is enough when just the mouse state has changed.
void MediaViewPictureContentViewScrollViewContentView::updateAssignmentVisibility()
{
    const bool hidden = assignmentsHidden();
    for (AssignmentView *view : std::as_const(m_assignmentViews))
        view->setVisible(!hidden);
}

void MediaViewPictureContentViewScrollViewContentView::updateFaceVisibility()
{
    const bool hidden = facesHidden();
    for (FaceView *view : std::as_const(m_faceViews))
        view->setVisible(!hidden);
}

void MediaViewPictureContentViewScrollViewContentView::setMouseIsInside(bool inside)
{
    m_mouseIsInside = inside;
    // Leaving the canvas ends the forced display; entering it leaves the flags alone.
    if (!inside) {
        m_forceShowAssignments = false;
        m_forceShowFaces = false;
    }
    updateAssignmentVisibility();
    updateFaceVisibility();
}

// --- faces ---------------------------------------------------------------------------------

bool MediaViewPictureContentViewScrollViewContentView::faceViewHasBeenClickedAtPoint(FaceView *faceView,
                                                                                    const QPointF &canvasPoint)
{
    // The result tells pressAtPoint() whether a menu has run. On true it ends the press itself
    // with releaseAtPoint(); on false the press goes on as usual.
    MediaPicture *picture = mediaPicture();
    if (!decorationEditable() || !faceView || !picture)
        return false;
    // Relations that are attached to the picture but have no rectangle yet, and so could belong to
    // this face.
    QList<MediaRelation *> unassigned;
    for (BaseObject *object : picture->mediaContainerRelations()) {
        auto *relation = static_cast<MediaRelation *>(object);
        if (!relation->isDeleted() && !relation->pictureAssignment())
            unassigned.append(relation);
    }
    // With nobody waiting for a rectangle a menu would have a single entry, so the person
    // selection opens directly.
    if (unassigned.isEmpty()) {
        selectPersonWithPictureAtPoint(faceView, canvasPoint);
        return false;
    }
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(faceView))
        return false;
    QMenu menu;
    // Leads from the chosen action back to its relation.
    QHash<QAction *, MediaRelation *> relations;
    for (MediaRelation *relation : std::as_const(unassigned)) {
        BaseObject *container = relation->mediaContainer();
        if (!container || container->isDeleted())
            continue;
        const QImage icon = TQDrawing_ImagesHelper::imageForDisplayNamed(
            container->objectIcon(), QSize(16, 16), palette().color(QPalette::WindowText), devicePixelRatioF());
        QAction *action = menu.addAction(QIcon(QPixmap::fromImage(icon)), container->objectDescription());
        relations.insert(action, relation);
    }
    menu.addSeparator();
    QAction *select = menu.addAction(
        L10n::app(QStringLiteral("_MediaViewPictureContentViewScrollViewContentView_SelectPerson"), QStringLiteral("Edit")));
    // The menu runs its own event loop, in which a new layout may drop this face view.
    QPointer<FaceView> face(faceView);
    const QPoint at = widgetRectFromCanvasRect(QRectF(canvasPoint, QSizeF())).topLeft().toPoint();
    QAction *chosen = ControlsMenuPresenter::popUpMenu(&menu, at, this);
    // The face view is a child of the canvas, so a null pointer also covers a deleted canvas. It
    // is tested first, before the member m_tornDown is read.
    if (!face || m_tornDown)
        return true;
    // Any other action is looked up in the hash; one that is not there gives null, and nothing is
    // changed.
    if (chosen == select)
        selectPersonWithPictureAtPoint(face, face->faceRect().center());
    else if (MediaRelation *relation = relations.value(chosen))
        addMediaRelationAssignmentForFaceView(relation, face);
    return true;
}

void MediaViewPictureContentViewScrollViewContentView::addMediaRelationAssignmentForFaceView(MediaRelation *relation,
                                                                                            FaceView *faceView)
{
    // Tested again here, because the relation may have been deleted or given a rectangle while the
    // menu was open.
    if (!relation || relation->isDeleted() || relation->pictureAssignment() || !faceView
        || !faceView->faceInformation())
        return;
    ManagedObjectContext *context = relation->managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    context->beginUndoGrouping();
    // The face's rectangle is already relative to the picture, so it is stored without conversion.
    relation->setRect(faceView->faceInformation()->relativeFaceRect);
    context->endUndoGrouping();
    context->processPendingChanges();
}

void MediaViewPictureContentViewScrollViewContentView::selectPersonWithPictureAtPoint(FaceView *faceView,
                                                                                     const QPointF &canvasPoint)
{
    MediaPicture *picture = mediaPicture();
    if (!picture || !faceView)
        return;
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(faceView))
        return;
    ManagedObjectContext *context = picture->managedObjectContext();
    if (!context)
        return;
    // The persons already attached to the picture, handed to the selection widget below; other
    // kinds of containers are left out.
    ObjectList attached;
    for (BaseObject *object : picture->mediaContainerRelations()) {
        BaseObject *container = static_cast<MediaRelation *>(object)->mediaContainer();
        if (container && !container->isDeleted() && container->isKindOfEntity(QStringLiteral("Person")))
            attached.push_back(container);
    }
    auto widget = std::make_shared<PersonSelectionWidget>(context);
    widget->setFilteredPersons(attached);
    // The selection is committed later, when canvas or face view may no longer exist, so the
    // action holds guarded pointers and does nothing if either is gone.
    QPointer<FaceView> face(faceView);
    QPointer<MediaViewPictureContentViewScrollViewContentView> self(this);
    widget->setCommitTarget(this);
    widget->setCommitAction([self, face](BaseFloatingWidget *w) {
        auto *picker = static_cast<PersonSelectionWidget *>(w);
        if (self && face)
            self->selectFromPersonForFace(picker->selectedPerson(), face);
    });
    const QRectF local = widgetRectFromCanvasRect(QRectF(canvasPoint, QSizeF()));
    // Two conversions: from canvas to widget coordinates above, then from the canvas to the face
    // view. mapFrom() requires the canvas to be a parent of the face view, which its constructor
    // ensures.
    widget->showAtPoint(faceView->mapFrom(this, local.topLeft().toPoint()), faceView);
}

void MediaViewPictureContentViewScrollViewContentView::selectFromPersonForFace(BaseObject *person, FaceView *faceView)
{
    MediaPicture *picture = mediaPicture();
    // The entity is tested because the static_cast to Person below depends on it.
    if (!person || person->isDeleted() || !person->isKindOfEntity(QStringLiteral("Person")) || !picture
        || !faceView || !faceView->faceInformation())
        return;
    ManagedObjectContext *context = picture->managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    // Attaching the picture and setting the rectangle share one undo group, so they belong to a
    // single step.
    context->beginUndoGrouping();
    MediaRelation *relation = static_cast<Person *>(person)->addMedia(picture);
    // A rectangle that this relation already has is kept and not replaced by the face.
    if (relation && !relation->pictureAssignment())
        relation->setRect(faceView->faceInformation()->relativeFaceRect);
    context->endUndoGrouping();
    context->processPendingChanges();
}

// --- mouse ---------------------------------------------------------------------------------

void MediaViewPictureContentViewScrollViewContentView::pressAtPoint(const QPointF &point)
{
    // Press, drag and release share this condition, so none of them acts unless the owner reports
    // itself as the only content view.
    if (!m_owner || !m_owner->isOnlyContentViewPresent())
        return;
    m_mouseIsDown = true;
    // Clears what an earlier press may have left, for example one whose release never arrived.
    m_clickedAssignmentView = nullptr;
    m_clickedHandleIndex = -1;
    m_hasMouseDownPoint = false;
    m_isFirstDragEvent = true;
    const QList<AssignmentView *> views = assignmentViewsInOrder();
    // The handles of all views are tried before any area. A corner that lies inside another
    // rectangle can thus still be grabbed.
    if (decorationEditable()) {
        for (AssignmentView *view : views) {
            const int handle = view->checkForHandleHitAtPoint(point);
            if (handle >= 0) {
                m_clickedAssignmentView = view;
                m_clickedHandleIndex = handle;
                break;
            }
        }
    }
    if (!m_clickedAssignmentView) {
        for (AssignmentView *view : views)
            if (view->checkForHitAtPoint(point)) {
                m_clickedAssignmentView = view;
                break;
            }
    }
    // Rectangles take precedence over faces. Faces are tried just when no rectangle was hit, and
    // not while they are hidden.
    if (m_clickedAssignmentView) {
        m_mouseDownPoint = point;
        m_hasMouseDownPoint = true;
    } else if (!facesHidden()) {
        for (FaceView *face : std::as_const(m_faceViews)) {
            if (!face->checkForHitAtPoint(point))
                continue;
            // The menu's event loop can delete the canvas, so the pointer is tested before the
            // release.
            QPointer<MediaViewPictureContentViewScrollViewContentView> self(this);
            if (faceViewHasBeenClickedAtPoint(face, point) && self)
                releaseAtPoint(point);
            // The loop must end here: the face views may have been replaced while the menu was
            // open, which would make it wrong to iterate further.
            break;
        }
    }
    updateAssignmentVisibility();
    updateFaceVisibility();
}

void MediaViewPictureContentViewScrollViewContentView::dragToPoint(const QPointF &point)
{
    if (!m_owner || !m_owner->isOnlyContentViewPresent() || !m_clickedAssignmentView)
        return;
    // Starting the drag at the first movement, not at the press, lets a press without movement
    // count as a click on release.
    if (m_isFirstDragEvent) {
        m_isFirstDragEvent = false;
        m_clickedAssignmentView->willStartDraggingWithHandleIndex(m_clickedHandleIndex);
    }
    // The press point is passed at each step, because the view computes from its start frame.
    m_clickedAssignmentView->draggedFromPointToPoint(m_mouseDownPoint, point, m_clickedHandleIndex);
}

void MediaViewPictureContentViewScrollViewContentView::releaseAtPoint(const QPointF &point)
{
    if (!m_owner || !m_owner->isOnlyContentViewPresent())
        return;
    // State is copied and cleared before the view is told, since it may open a menu whose event
    // loop brings further mouse events. They must find no press in progress.
    QPointer<AssignmentView> clicked = m_clickedAssignmentView;
    const int handle = m_clickedHandleIndex;
    m_clickedAssignmentView = nullptr;
    m_clickedHandleIndex = -1;
    m_hasMouseDownPoint = false;
    m_isFirstDragEvent = true;
    m_mouseIsDown = false;
    if (clicked)
        clicked->dragConcludedWithHandleIndexAtPoint(handle, point);
    // The call above may have torn the canvas down.
    if (m_tornDown)
        return;
    updateAssignmentVisibility();
    updateFaceVisibility();
}

void MediaViewPictureContentViewScrollViewContentView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressAtPoint(canvasPointFromWidgetPoint(event->position()));
    event->accept();
}

void MediaViewPictureContentViewScrollViewContentView::mouseMoveEvent(QMouseEvent *event)
{
    // For a move, button() names no button; buttons() tells which ones are held.
    if (event->buttons() & Qt::LeftButton)
        dragToPoint(canvasPointFromWidgetPoint(event->position()));
    event->accept();
}

void MediaViewPictureContentViewScrollViewContentView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    releaseAtPoint(canvasPointFromWidgetPoint(event->position()));
    event->accept();
}

void MediaViewPictureContentViewScrollViewContentView::wheelEvent(QWheelEvent *event)
{
    MediaView *view = mediaView();
    // Ctrl (Command elsewhere) with the wheel zooms; momentum after the fingers left does not.
    if (!view || !(event->modifiers() & Qt::ControlModifier) || event->phase() == Qt::ScrollMomentum) {
        // Without Ctrl the base class ignores the event, so it reaches the scroll area and
        // scrolls. Momentum with Ctrl held is accepted and dropped, as it would otherwise scroll
        // after a zoom.
        if (!(event->modifiers() & Qt::ControlModifier))
            QWidget::wheelEvent(event);
        else
            event->accept();
        return;
    }
    // Trackpads report pixels; an ordinary wheel reports angles, 120 for one notch.
    const bool precise = !event->pixelDelta().isNull();
    const double delta = precise ? event->pixelDelta().y() : event->angleDelta().y() / 120.0;
    const double factor = precise ? 1 : 6;
    const double zoom = currentZoomFactorInUse();
    // The change is proportional to the current scale, so a step feels alike at any zoom. One
    // notch gives 1 / 150 * 6, or 4 percent, taking 1.0 to 1.04; 15 pixels on a trackpad give 10
    // percent. Starting from the scale in use lets zooming out of fit begin without a jump in the
    // value.
    view->setZoomFactor(zoom + zoom * (delta / 150.0) * factor);
    event->accept();
}

bool MediaViewPictureContentViewScrollViewContentView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        MediaView *view = mediaView();
        if (gesture->gestureType() == Qt::ZoomNativeGesture && view && view->canHaveZoomFactor()) {
            // The gesture's value is an increment, added at double strength: 0.05 raises the zoom
            // by 0.1, whatever the present scale.
            view->setZoomFactor(float(currentZoomFactorInUse() + 2 * gesture->value()));
            return true;
        }
    }
    return QWidget::event(event);
}

void MediaViewPictureContentViewScrollViewContentView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setMouseIsInside(true);
}

void MediaViewPictureContentViewScrollViewContentView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setMouseIsInside(false);
}

void MediaViewPictureContentViewScrollViewContentView::paintEvent(QPaintEvent *event)
{
    if (m_image.isNull())
        return;
    const QRectF target = widgetRectFromCanvasRect(rectForImage());
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The scaled picture is made in device pixels, so it stays sharp on high resolution screens.
    const qreal ratio = devicePixelRatioF();
    // Up to the screen's size the scaled picture is kept; larger zooms draw the exposed part.
    const QSizeF pixels = target.size() * ratio;
    // The limit is about 16.8 million device pixels. At a ratio of 2, a target of 1200 by 800
    // needs 3.84 million and is cached; one of 3000 by 2000 needs 24 million and is drawn
    // directly.
    if (pixels.width() * pixels.height() <= 4096.0 * 4096.0) {
        // Repaints without a change of size or image reuse the pixmap; update() and setImage()
        // empty it.
        if (m_scaledPixmapSize != pixels || m_scaledPixmap.isNull()) {
            m_scaledPixmap = QPixmap::fromImage(m_image.scaled(pixels.toSize(), Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation));
            // With the ratio set, the pixmap is drawn at the target's logical size and not
            // enlarged by the ratio.
            m_scaledPixmap.setDevicePixelRatio(ratio);
            m_scaledPixmapSize = pixels;
        }
        painter.drawPixmap(target.topLeft(), m_scaledPixmap);
        return;
    }
    const QRectF exposed = target.intersected(QRectF(event->rect()));
    const double sx = m_image.width() / target.width();
    const double sy = m_image.height() / target.height();
    // The exposed part in pixels of the original image. With an image 8000 wide on a target 4000
    // wide, sx is 2, so 500 points starting 100 from the target's left edge come from 1000 pixels
    // starting at 200.
    const QRectF source((exposed.x() - target.x()) * sx, (exposed.y() - target.y()) * sy,
                        exposed.width() * sx, exposed.height() * sy);
    painter.drawImage(exposed, m_image, source);
}
