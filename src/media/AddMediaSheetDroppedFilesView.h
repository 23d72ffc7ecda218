#pragma once

#include "core/media/AddMediaController.h"
#include "media/TiledImagesViewer.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

class AddMediaSheet;
class QMimeData;
class QScrollArea;

// The add page of the add media sheet: a dashed drop area with an instruction, which opens the
// sheet's open panel when clicked; once candidates exist, a thumbnail grid on the left and the
// drop area as a square in the strip on the right. Files and pictures may be dropped on it,
// and pictures and PDF documents pasted into it (Ctrl+V) while it has the focus. Each
// thumbnail's options menu removes its candidate again.
class AddMediaSheetDroppedFilesView : public QWidget,
                                      public TiledImagesViewerDelegateProtocol,
                                      public AddMediaControllerDelegate
{
    Q_OBJECT
public:
    AddMediaSheetDroppedFilesView(const QRect &frame, AddMediaSheet *addMediaSheet,
                                  QWidget *parent = nullptr);
    ~AddMediaSheetDroppedFilesView() override;
    void teardown();

    AddMediaSheet *addMediaSheet() const;
    AddMediaController *addMediaController() const { return m_addMediaController; }
    TiledImagesViewer *mediaToAddPreviewImagesViewer() const { return m_viewer; }
    QScrollArea *mediaToAddPreviewImagesViewerScrollView() const { return m_scrollView; }

    // In the view's own coordinates.
    QRect mediaToAddPreviewImagesViewerRect() const;
    QRect addAreaRect() const;
    // The size of the instruction's font for the current drop area.
    int dropTargetMessageFontSize() const;

    void addMediaControllerDidChangeEntries(AddMediaController *controller) override;

    // Drops, also for callers that hand the data over themselves.
    bool draggingEntered(const QMimeData *mime) const;
    bool performDragOperation(const QMimeData *mime);
    // A pasted picture or PDF document: a PDF of several pages stays a PDF, a one-page PDF
    // that wraps a picture becomes that picture, anything else is read as pictures. True when
    // at least one candidate came of it.
    bool readSelectionFromPasteboard(const QMimeData *mime);

    // Grid data source.
    int numberOfImages() override;
    QVariant representedObjectForImageAtIndex(int index) override;
    void imageForRepresentedObject(const QVariant &object, ImageCompletion completion) override;
    QString titleForRepresentedObject(const QVariant &object) override;
    // Why a candidate cannot be shown, for one that cannot.
    QString toolTipForRepresentedObject(const QVariant &object) override;
    QMenu *optionsMenuForRepresentedObject(const QVariant &object) override;
    void removeEntry(const QVariant &object);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    const AddMediaControllerEntry *entryFor(const QVariant &object) const;
    void updatePreviewImagesViewer();
    void layoutViews();
    bool addTemporaryFile(const QByteArray &data, const QString &suffix);

    QPointer<AddMediaSheet> m_addMediaSheet;
    AddMediaController *m_addMediaController = nullptr;
    QPointer<TiledImagesViewer> m_viewer;
    QPointer<QScrollArea> m_scrollView;
    bool m_tornDown = false;
};
