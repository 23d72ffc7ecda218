#pragma once

#include "core/forms/FreeformControlsMenuItemsProvider.h"
#include "platform/Observable.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>

#include <memory>

// One thumbnail of an image browser. The image may arrive later (a thumbnail being made, a
// download); its keys "platformImage", "platformFurtherInformationPlatformIcon" and "title"
// are observable.
class FreeformControlsBaseImageBrowserControlImageDescription
    : public Observable,
      public FreeformControlsMenuItemsProvider
{
public:
    static inline const QString PlatformImageKey = QStringLiteral("platformImage");
    static inline const QString FurtherInformationIconKey =
        QStringLiteral("platformFurtherInformationPlatformIcon");
    static inline const QString TitleKey = QStringLiteral("title");

    QImage platformImage() const { return m_image; }
    void setPlatformImage(const QImage &image) { change(PlatformImageKey, m_image, image); }
    QImage platformFurtherInformationPlatformIcon() const { return m_furtherIcon; }
    void setPlatformFurtherInformationPlatformIcon(const QImage &icon)
    {
        change(FurtherInformationIconKey, m_furtherIcon, icon);
    }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { change(TitleKey, m_title, title); }

    // Decodes the picture file on a worker thread (bounded in size and memory) and sets it as
    // the image, scaled to cover size, on the main thread. A file that cannot be read leaves
    // the image as it is; nothing arrives once the description is gone.
    void loadPlatformImageFromFile(const QString &filePath, const QSize &size);

    // What the thumbnail stands for (a media relation, a web link).
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }

private:
    template <typename T> void change(const QString &key, T &member, const T &value)
    {
        if (member == value)
            return;
        willChangeValueForKey(key);
        member = value;
        didChangeValueForKey(key);
    }

    QImage m_image;
    QImage m_furtherIcon;
    QString m_title;
    QVariant m_representedObject;
    // Receives the decoded pictures; dies with this description (a copy gets its own).
    struct LoadGuard
    {
        std::unique_ptr<QObject> object;
        LoadGuard() = default;
        LoadGuard(const LoadGuard &) {}
        LoadGuard &operator=(const LoadGuard &) { return *this; }
    };
    LoadGuard m_loadGuard;
};

using FreeformControlsBaseImageBrowserControlImageDescriptionPtr =
    std::shared_ptr<FreeformControlsBaseImageBrowserControlImageDescription>;
