/*
 * Decides whether a drag over an image label may be dropped and hands the drop to the delegate,
 * local file paths first and PNG-encoded picture data second. Entering, moving and dropping each
 * run the same check anew, so the label keeps no drag state between events.
 */
#include "media/DropTargetImageView.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>

namespace {

// An empty array stands for each failure, be it no image in the data or an encoding that did not
// work; the caller tests only for emptiness.
QByteArray pngDataOf(const QMimeData *mime)
{
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace

DropTargetImageView::DropTargetImageView(QWidget *parent)
    : QLabel(parent)
{
    setAcceptDrops(true);
}

bool DropTargetImageView::canAddFileWithPath(const QString &path)
{
    const QFileInfo info(path);
    // A folder called photo.jpg fails isFile(), and a zero-byte photo.jpg is refused by its size.
    if (!info.isFile() || info.size() == 0)
        return false;
    // Cameras write ".JPG": the extension is compared without regard to case.
    const QString suffix = info.suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
           || suffix == QLatin1String("png");
}

bool DropTargetImageView::draggingEntered(const QMimeData *mime) const
{
    if (!mime)
        return false;
    if (mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        // One unfit local file refuses the whole drag, while URLs that are not local pass this
        // loop.
        for (const QUrl &url : urls)
            if (url.isLocalFile() && !canAddFileWithPath(url.toLocalFile()))
                return false;
        if (!urls.isEmpty())
            return true;
    }
    return mime->hasImage();
}

bool DropTargetImageView::performDragOperation(const QMimeData *mime)
{
    if (!mime || !m_delegate)
        return false;
    bool taken = false;
    if (mime->hasUrls())
        for (const QUrl &url : mime->urls())
            if (url.isLocalFile())
                taken = m_delegate->dropTargetImageViewWantsToSetImageFromFilePath(this, url.toLocalFile())
                        || taken;
    // Picture data is only a fallback: a drag carrying both a file and its image is not handed
    // over twice.
    if (taken)
        return true;
    if (mime->hasImage()) {
        const QByteArray png = pngDataOf(mime);
        if (!png.isEmpty())
            return m_delegate->dropTargetImageViewWantsToSetImageFromData(this, png);
    }
    return false;
}

void DropTargetImageView::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggingEntered(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void DropTargetImageView::dragMoveEvent(QDragMoveEvent *event)
{
    if (prepareForDragOperation(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void DropTargetImageView::dropEvent(QDropEvent *event)
{
    if (prepareForDragOperation(event->mimeData()) && performDragOperation(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
