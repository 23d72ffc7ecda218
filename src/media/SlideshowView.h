#pragma once

#include "core/model/BaseObject.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class SlideshowControllerView;
class SlideshowInformationView;
class SlideshowView;
class SlideshowViewFullscreenWindow;

// One picture of the show: a white-framed print with a soft shadow. Its picture is decoded on
// the thread pool and arrives a moment after the print is shown.
class SlideshowPictureLayer
{
public:
    static constexpr int BorderWidth = 25;

    SlideshowPictureLayer(BaseObject *object, SlideshowView *slideshowView);

    BaseObject *object() const { return m_object; }
    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    // The picture's size: known from the file's header before the picture is decoded.
    QSize imageSize() const { return m_imageSize; }
    void setImageSize(const QSize &size) { m_imageSize = size; }
    // The frame asked of the stage: the picture plus its border, blown up a hundredfold when
    // pictures are to fill the stage.
    QSizeF requiredSize() const;
    static QSizeF requiredSizeForImageSize(const QSizeF &imageSize, bool upscaleImages);
    // The picture's part of the frame (the frame inset by the border).
    static QRectF imageRectForFrame(const QRectF &frame);

    // The file of the object when it is a picture; empty otherwise.
    static QString pictureFilePathFromObject(const BaseObject *object);

    // Placement on the stage and the state of its animations.
    QRectF frame;
    double rotation = 0;      // radians, counter-clockwise
    double startRotation = 0; // of the entrance
    double opacity = 1;
    bool entering = false;
    bool removing = false;
    QElapsedTimer animationClock;

private:
    BaseObject *m_object;
    SlideshowView *m_slideshowView;
    QImage m_image;
    QSize m_imageSize;
};

// The full-screen show of a list of pictures: one after the other every few seconds (or by the
// arrow keys and the controller panel), each flying in over the chosen background, with an
// information panel at the top left and a controller panel at the bottom that comes up when the
// mouse moves and fades away after 5 seconds of rest. Set the settings, then the objects, then
// open it in its window.
class SlideshowView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StageInset = 50;
    static constexpr int ControllerHideSeconds = 5;
    static constexpr int EntranceMilliseconds = 1500;
    static constexpr int EntranceFadeMilliseconds = 500;
    static constexpr int ExitMilliseconds = 2000;

    explicit SlideshowView(QWidget *parent = nullptr);
    ~SlideshowView() override;
    void teardown();

    // Orders the objects by the sorting order (set it first) and starts the show on the next
    // turn of the event loop.
    void setObjects(const ObjectList &objects);
    const ObjectList &objects() const { return m_objects; }
    int currentObjectIndex() const { return m_currentObjectIndex; }

    float secondsToNextObject() const { return m_secondsToNextObject; }
    void setSecondsToNextObject(float seconds) { m_secondsToNextObject = seconds; }
    bool animateSlideshow() const { return m_animateSlideshow; }
    void setAnimateSlideshow(bool animate) { m_animateSlideshow = animate; }
    // 0 by date, 1 by description, 2 random, anything else keeps the given order.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    bool showNarrativeReportInDescription() const { return m_showNarrativeReportInDescription; }
    void setShowNarrativeReportInDescription(bool show) { m_showNarrativeReportInDescription = show; }
    bool upscaleImages() const { return m_upscaleImages; }
    void setUpscaleImages(bool upscale) { m_upscaleImages = upscale; }
    bool rotateImages() const { return m_rotateImages; }
    void setRotateImages(bool rotate) { m_rotateImages = rotate; }
    // 0 dark grey with shading, 1 black, 2 white with shading.
    int background() const { return m_background; }
    void setBackground(int background);

    bool canShowNextObject() const;
    bool canShowPreviousObject() const;
    bool isPaused() const { return !m_nextObjectTimer; }

    void showNextObject();
    void showPreviousObject();
    void showFirstObject();
    bool showObject(BaseObject *object);
    // The object at the current index; an index out of range is brought back to the first or
    // last object and answers none.
    BaseObject *objectForCurrentIndex();

    void startNextObjectTimer();
    void stopNextObjectTimer();
    void resetTimeToHideControllerLayerTimer();
    void stopTimeToHideControllerLayerTimer();
    void playPause();

    void openInFullscreenWindow();
    void closeFullscreenWindow();
    SlideshowViewFullscreenWindow *windowForFullScreen() const;

    SlideshowControllerView *controllerView() const;
    SlideshowInformationView *informationView() const;
    const SlideshowPictureLayer *currentLayer() const { return m_currentLayer.get(); }
    int layersCurrentlyRemovingCount() const { return int(m_layersCurrentlyRemoving.size()); }
    bool isAnimating() const { return m_animationTimer.isActive(); }
    // The rectangle the pictures are fitted into: the view inset by 50 on every side.
    QRectF stageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void hideControllerTimerFired();
    void animationTick();
    void loadPicture(SlideshowPictureLayer *layer);
    void placeLayer(SlideshowPictureLayer *layer) const;
    void paintBackground(QPainter &painter) const;
    void paintLayer(QPainter &painter, const SlideshowPictureLayer &layer) const;
    void layoutPanels();
    static float randomTilt(int modulus, float offset);

    ObjectList m_objects;
    int m_currentObjectIndex = -1;
    float m_secondsToNextObject = 4.0f;
    bool m_animateSlideshow = true;
    int m_sortingOrder = 0;
    bool m_showNarrativeReportInDescription = false;
    bool m_upscaleImages = true;
    bool m_rotateImages = false;
    int m_background = 0;

    QPointer<SlideshowControllerView> m_controllerView;
    QPointer<SlideshowInformationView> m_informationView;
    std::unique_ptr<SlideshowPictureLayer> m_currentLayer;
    std::vector<std::unique_ptr<SlideshowPictureLayer>> m_layersCurrentlyRemoving; // oldest first
    QPointer<SlideshowViewFullscreenWindow> m_windowForFullScreen;
    QPointer<QTimer> m_nextObjectTimer;
    QPointer<QTimer> m_timeToHideControllerLayer;
    QTimer m_animationTimer;
    bool m_tornDown = false;
};
