#pragma once

#include "media/MediaViewBaseContentView.h"

#include <QImage>
#include <QPointer>

#include <memory>

class ManagedObjectContext;
class MediaPicture;
class MediaViewPictureContentViewScrollViewContentView;
class ObjectsChangeObserver;
class QScrollArea;

// A picture on a zoomable, scrollable canvas with the rectangles of the persons it shows and
// the faces found on it. The picture is decoded on the thread pool (within the allocation
// limit); a file that cannot be decoded shows nothing and is logged once.
class MediaViewPictureContentView : public MediaViewBaseContentView
{
    Q_OBJECT
public:
    MediaViewPictureContentView(MediaRelation *mediaRelation, MediaView *mediaView);
    ~MediaViewPictureContentView() override;
    void teardown() override;

    MediaPicture *mediaPicture() const { return m_mediaPicture; }
    QScrollArea *scrollView() const;
    MediaViewPictureContentViewScrollViewContentView *pictureContentViewScrollViewContentView() const;

    void buildContentViews() override;
    bool canHaveZoomFactor() const override { return true; }
    void zoomFactorChanged() override;

    void visionMediaScannerDidUpdateInformation();
    void mediaRelationsChanged();
    void updateObservers();

protected:
    void prepareLoadingContentFromMainThread() override;
    BackgroundWork prepareContentFromBackgroundThread() override;
    void updateContentFromMainThread(const QVariant &result) override;

private:
    MediaPicture *m_mediaPicture = nullptr;
    QPointer<ManagedObjectContext> m_observedContext;
    std::unique_ptr<ObjectsChangeObserver> m_mediaRelationsObserver;
    std::unique_ptr<ObjectsChangeObserver> m_mediaRelationAssignmentPicturesObserver;
    QPointer<QScrollArea> m_scrollView;
    QPointer<MediaViewPictureContentViewScrollViewContentView> m_canvas;
    QString m_imagePathToLoad;
    bool m_tornDown = false;
};
