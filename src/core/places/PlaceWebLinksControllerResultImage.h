#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class Place;

// One image found for a place: its preview, title and the full image, which can be added to a
// place as a picture. Images are kept at most MaximumPixelSize on their longer side and stored
// as PNG in the database's media folder.
class PlaceWebLinksControllerResultImage : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaximumPixelSize = 4096;

    explicit PlaceWebLinksControllerResultImage(const QImage &image, const QString &title = {}, QObject *parent = nullptr);

    QString title() const { return m_title; }
    QImage previewImage() const { return m_image; }
    // The handler gets the full image (null when there is none) on the main thread, later.
    void loadFullImageWithCompletionHandler(std::function<void(const QImage &image)> completionHandler);
    // The handler gets whether the picture was added (one undo step).
    void addFullImageToPlace(Place *place, std::function<void(bool added)> completionHandler);
    // The image scaled down to fit MaximumPixelSize (unchanged when it fits).
    static QImage limitedImage(const QImage &image);

private:
    QImage m_image;
    QString m_title;
};
