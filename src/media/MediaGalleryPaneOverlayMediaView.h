#pragma once

#include "core/media/MediaContainerListController.h"
#include "media/MediaView.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

class MediaGalleryPane;

// The viewer the gallery lays over its thumbnails while a medium is selected: the medium in a
// media view between a previous and a next button, with a close button at the top left.
// Clicks and wheel turns over it stay with it.
class MediaGalleryPaneOverlayMediaView : public QWidget, public MediaViewDelegate
{
    Q_OBJECT
public:
    MediaGalleryPaneOverlayMediaView(const QRect &frame, MediaContainerListController *controller,
                                     MediaGalleryPane *pane, QWidget *parent = nullptr);
    ~MediaGalleryPaneOverlayMediaView() override;
    void teardown();

    MediaContainerListControllerBaseItem *itemToDisplay() const { return m_item; }
    void setItemToDisplay(MediaContainerListControllerBaseItem *item);
    MediaView *mediaView() const { return m_mediaView; }
    QPushButton *nextButton() const { return m_nextButton; }
    QPushButton *previousButton() const { return m_previousButton; }
    QPushButton *closeButton() const { return m_closeButton; }

    void next();
    void previous();
    void closeOverlay();
    void updateButtons();
    void frameDidChange();

    bool canMediaViewEditObjectForMediaRelation(MediaView *mediaView, MediaRelation *relation) override;
    void mediaViewRequestsEditObjectForMediaRelation(MediaView *mediaView, MediaRelation *relation) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<MediaGalleryPane> m_pane;
    QPointer<MediaContainerListController> m_controller;
    QPointer<MediaView> m_mediaView;
    QPointer<QPushButton> m_nextButton;
    QPointer<QPushButton> m_previousButton;
    QPointer<QPushButton> m_closeButton;
    MediaContainerListControllerBaseItem *m_item = nullptr;
    bool m_tornDown = false;
};
