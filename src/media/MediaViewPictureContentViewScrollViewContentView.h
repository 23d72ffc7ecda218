#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class BaseObject;
class MediaPicture;
class MediaRelation;
class MediaRelationAssignmentPicture;
class MediaView;
class MediaViewPictureContentView;
class MediaViewPictureContentViewScrollViewContentView;
class QMenu;
struct VisionMediaScannerFaceInformation;

// The rectangle of one person (or other object) on the picture, with its name above it and,
// while the marks may be edited, four handles at its corners. It is 32 points larger than its
// rectangle on every side; the margin holds the handles and the name.
class MediaViewPictureContentViewScrollViewContentViewAssignmentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Margin = 32;
    static constexpr int HandleHitSize = 24;
    static constexpr double MinimumSize = 10;

    MediaViewPictureContentViewScrollViewContentViewAssignmentView(
        MediaRelationAssignmentPicture *assignment,
        MediaViewPictureContentViewScrollViewContentView *contentView);
    ~MediaViewPictureContentViewScrollViewContentViewAssignmentView() override;
    void teardown();

    MediaRelationAssignmentPicture *assignment() const { return m_assignment; }
    // Frame and rectangles in canvas coordinates (origin at the lower left, y up).
    QRectF canvasFrame() const { return m_canvasFrame; }
    QRectF assignmentRect() const;
    QRectF rectForName() const;
    QPointF handlePoint(int index) const;
    QString nameToDisplay() const;

    void updateWithPictureRect(const QRectF &pictureRect);
    // The handle under the point (canvas coordinates) or -1.
    int checkForHandleHitAtPoint(const QPointF &point) const;
    bool checkForHitAtPoint(const QPointF &point) const;
    void willStartDraggingWithHandleIndex(int handleIndex);
    void draggedFromPointToPoint(const QPointF &from, const QPointF &to, int handleIndex);
    void dragConcludedWithHandleIndexAtPoint(int handleIndex, const QPointF &point);
    void removeMediaAssignment();
    bool temporaryAssignmentRectIsValid() const { return m_temporaryAssignmentRectIsValid; }
    QRectF temporaryAssignmentRect() const { return m_temporaryAssignmentRectDuringEvents; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool decorationEditable() const;

    MediaRelationAssignmentPicture *m_assignment;
    QPointer<MediaViewPictureContentViewScrollViewContentView> m_contentView;
    QRectF m_canvasFrame;
    QRectF m_dragStartFrame;
    bool m_temporaryAssignmentRectIsValid = false;
    QRectF m_temporaryAssignmentRectDuringEvents;
    bool m_receivedDragEvent = false;
    bool m_tornDown = false;
};

// A face found on the picture: a thin dashed rounded rectangle, 32 points larger on every side.
class MediaViewPictureContentViewScrollViewContentViewFaceView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Margin = 32;

    MediaViewPictureContentViewScrollViewContentViewFaceView(
        std::shared_ptr<const VisionMediaScannerFaceInformation> faceInformation,
        MediaViewPictureContentViewScrollViewContentView *contentView);
    ~MediaViewPictureContentViewScrollViewContentViewFaceView() override;
    void teardown();

    const std::shared_ptr<const VisionMediaScannerFaceInformation> &faceInformation() const
    {
        return m_faceInformation;
    }
    QRectF canvasFrame() const { return m_canvasFrame; }
    QRectF faceRect() const;
    void updateWithPictureRect(const QRectF &pictureRect);
    bool checkForHitAtPoint(const QPointF &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const VisionMediaScannerFaceInformation> m_faceInformation;
    QPointer<MediaViewPictureContentViewScrollViewContentView> m_contentView;
    QRectF m_canvasFrame;
};

// The canvas of a picture content view: draws the picture at the zoom of the media view, keeps
// the point in the middle of the visible area in the middle when the zoom changes, and holds
// the rectangle and face marks. Its own coordinates have their origin at the lower left with y
// up, as picture rectangles do; they are turned into the widget's once, when placing and
// painting.
class MediaViewPictureContentViewScrollViewContentView : public QWidget
{
    Q_OBJECT
public:
    using AssignmentView = MediaViewPictureContentViewScrollViewContentViewAssignmentView;
    using FaceView = MediaViewPictureContentViewScrollViewContentViewFaceView;

    explicit MediaViewPictureContentViewScrollViewContentView(MediaViewPictureContentView *owner);
    ~MediaViewPictureContentViewScrollViewContentView() override;
    void teardown();

    MediaViewPictureContentView *mediaViewPictureContentView() const;
    MediaView *mediaView() const;
    MediaPicture *mediaPicture() const;
    bool decorationEditable() const;

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

    // In canvas coordinates; the zero rectangle without an image.
    QRectF rectForImage() const;
    double currentZoomFactorInUse() const;
    // The canvas rectangle of a rectangle relative to the picture.
    static QRectF canvasRectForRelativeRect(const QRectF &relative, const QRectF &pictureRect);
    // Canvas coordinates (y up) and widget coordinates (y down).
    QPointF canvasPointFromWidgetPoint(const QPointF &point) const;
    QRectF widgetRectFromCanvasRect(const QRectF &rect) const;

    void update();
    void updateAssignments();
    void updateFaces();
    void updateAssignmentVisibility();
    void updateFaceVisibility();
    bool assignmentsHidden() const;
    bool facesHidden() const;
    void forceShowAssignmentsUntilNextRelevantEvent() { m_forceShowAssignments = true; }
    void forceShowFacesUntilNextRelevantEvent() { m_forceShowFaces = true; }

    const QHash<QString, AssignmentView *> &assignmentViews() const { return m_assignmentViews; }
    const QHash<const VisionMediaScannerFaceInformation *, FaceView *> &faceViews() const
    {
        return m_faceViews;
    }

    // A click on a face: offers the attached objects that have no rectangle yet, or the person
    // picker; answers whether a menu was shown.
    bool faceViewHasBeenClickedAtPoint(FaceView *faceView, const QPointF &canvasPoint);
    void selectPersonWithPictureAtPoint(FaceView *faceView, const QPointF &canvasPoint);
    void addMediaRelationAssignmentForFaceView(MediaRelation *relation, FaceView *faceView);
    // The person chosen in the picker gets the picture and the face's rectangle.
    void selectFromPersonForFace(BaseObject *person, FaceView *faceView);

    // The handlers of the mouse in canvas coordinates (the widget's events come here).
    void pressAtPoint(const QPointF &point);
    void dragToPoint(const QPointF &point);
    void releaseAtPoint(const QPointF &point);
    void setMouseIsInside(bool inside);
    bool mouseIsInside() const { return m_mouseIsInside; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    AssignmentView *findOrCreateAssignmentView(MediaRelationAssignmentPicture *assignment);
    FaceView *findOrCreateFaceView(const std::shared_ptr<const VisionMediaScannerFaceInformation> &face);
    QList<AssignmentView *> assignmentViewsInOrder() const;

    QPointer<MediaViewPictureContentView> m_owner;
    QImage m_image;
    QPixmap m_scaledPixmap;
    QSizeF m_scaledPixmapSize;
    bool m_isFirstUpdate = true;
    double m_lastUpdateZoomFactor = 0;
    bool m_inUpdate = false;
    QHash<QString, AssignmentView *> m_assignmentViews;
    QList<QString> m_assignmentOrder;
    QHash<const VisionMediaScannerFaceInformation *, FaceView *> m_faceViews;
    bool m_forceShowAssignments = false;
    bool m_forceShowFaces = false;
    QPointer<AssignmentView> m_clickedAssignmentView;
    int m_clickedHandleIndex = -1;
    QPointF m_mouseDownPoint;
    bool m_hasMouseDownPoint = false;
    bool m_isFirstDragEvent = true;
    bool m_mouseIsDown = false;
    bool m_mouseIsInside = false;
    bool m_tornDown = false;
};
