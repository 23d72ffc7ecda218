#pragma once

#include <QLabel>
#include <QPointer>

class DropTargetImageView;
class QMimeData;

// Takes the pictures dropped on a DropTargetImageView; the view never sets its own image.
class DropTargetImageViewDelegate
{
public:
    virtual ~DropTargetImageViewDelegate() = default;
    // The picture in the file at the path; true when it was taken.
    virtual bool dropTargetImageViewWantsToSetImageFromFilePath(DropTargetImageView *view,
                                                                const QString &path) = 0;
    // The picture in the (PNG-encoded) data; true when it was taken.
    virtual bool dropTargetImageViewWantsToSetImageFromData(DropTargetImageView *view,
                                                            const QByteArray &data) = 0;
};

// An image well that accepts JPEG and PNG files and picture data dropped on it and hands them
// to its delegate, which stores the picture where it belongs and usually sets the well's image
// itself. A drag with any file that is not a non-empty JPEG or PNG file is refused as a whole.
class DropTargetImageView : public QLabel
{
    Q_OBJECT
public:
    explicit DropTargetImageView(QWidget *parent = nullptr);

    DropTargetImageViewDelegate *dropTargetImageViewDelegate() const { return m_delegate; }
    void setDropTargetImageViewDelegate(DropTargetImageViewDelegate *delegate) { m_delegate = delegate; }

    // A file with content whose extension is jpg, jpeg or png, in any case.
    static bool canAddFileWithPath(const QString &path);

    // The drag steps, also for a caller that handles the drop events itself.
    bool draggingEntered(const QMimeData *mime) const;
    bool prepareForDragOperation(const QMimeData *mime) const { return draggingEntered(mime); }
    bool performDragOperation(const QMimeData *mime);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DropTargetImageViewDelegate *m_delegate = nullptr;
};
