#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>

// One thumbnail of a thumbnail selection: the value it stands for and its picture, at hand or
// made later by the generating callback.
class ThumbnailItemConfigurationUserInterfaceControlConfiguration
{
public:
    using ImageCompletion = std::function<void(const QImage &image)>;
    using GenerateImageCallback = std::function<void(ImageCompletion completion)>;

    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const QVariant &representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }
    // The picture when at hand, else a null image.
    QImage loadImageFromImageURLOrReturnPlatformImage() const { return m_image; }
    void setPlatformImage(const QImage &image) { m_image = image; }
    const GenerateImageCallback &generatePlatformImageCallback() const { return m_generate; }
    void setGeneratePlatformImageCallback(GenerateImageCallback callback)
    {
        m_generate = std::move(callback);
    }

private:
    QString m_title;
    QVariant m_representedObject;
    QImage m_image;
    GenerateImageCallback m_generate;
};
