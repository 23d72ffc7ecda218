#pragma once

#include "core/places/PlaceWebLinksControllerResultImage.h"
#include "panes/BaseFloatingWidget.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

class ControlsSpinner;
class Place;

// Shows an image found for a place at full size and adds it to the place as a picture.
class PlaceWebLinksResultImageWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static constexpr int ImageWidth = 700;
    static constexpr int MaximumImageHeight = 800;
    static constexpr int TallImageHeight = 600;

    PlaceWebLinksResultImageWidget(std::shared_ptr<PlaceWebLinksControllerResultImage> resultImage, Place *placeToAddTo,
                                   QObject *parent = nullptr);
    ~PlaceWebLinksResultImageWidget() override;

    QString nibName() const override { return QStringLiteral("PlaceWebLinksResultImageWidget"); }
    QLabel *imageView() const { return m_imageView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *addToPlaceButton() const { return m_addToPlaceButton; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    bool widgetWillOrDidClose() const { return m_widgetWillOrDidClose; }

    // The content size for an image of that size under a top band of imageTop points.
    static QSize contentSizeForImageSize(const QSize &imageSize, int imageTop);
    void addToPlace();
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void widgetWillOpen() override;
    void widgetWillClose() override;

private:
    void imageDidLoad(const QImage &image);

    std::shared_ptr<PlaceWebLinksControllerResultImage> m_resultImage;
    Place *m_place;
    QPointer<QLabel> m_imageView;
    QPointer<QLabel> m_titleLabel;
    QPointer<QPushButton> m_addToPlaceButton;
    QPointer<ControlsSpinner> m_progressIndicator;
    bool m_widgetWillOrDidClose = false;
    bool m_tornDown = false;
};
