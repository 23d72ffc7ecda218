#pragma once

#include "core/configuration/ConfigurationDelegate.h"
#include "core/media/ImageEditingControllerImageSettings.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>

class ImageEditingController;
class ManagedObjectContext;
class MediaPicture;

// What the editing controller tells the sheet that shows it. Called on the main thread.
class ImageEditingControllerDelegate
{
public:
    virtual ~ImageEditingControllerDelegate() = default;
    // isCurrentlyExecuting, progress, hasSaved or hasFinished changed.
    virtual void imageEditingControllerDidChangeStateOrProgress(ImageEditingController *controller) = 0;
    // New images are ready; shouldSizeToFit when their size or geometry changed.
    virtual void imageEditingControllerDidChangeImageToDisplay(ImageEditingController *controller,
                                                               bool shouldSizeToFit) = 0;
    virtual void imageEditingControllerDidEncounterError(ImageEditingController *controller,
                                                         const Error &error) = 0;
    // Asks before a picture would leave the machine. This controller never sends pictures
    // anywhere and so never asks; the answer would be (cancelled, suppress further warnings).
    virtual void imageEditingControllerWantsToDisplayWarningAboutMLModelInternetUpload(
        ImageEditingController *controller, const QString &messageText,
        const QString &informativeText, const QString &continueButtonText,
        const QString &cancelButtonText,
        const std::function<void(bool cancelled, bool suppressWarning)> &completionHandler) = 0;
    // The panel's "Crop and Rotate" command.
    virtual void imageEditingControllerRequestsTransformEdit(ImageEditingController *controller)
    {
        Q_UNUSED(controller)
    }
};

// Edits the picture of one MediaPicture. The original is read once (turned as its EXIF data
// asks, under the allocation limit) and never changed; a working copy of at most
// PreviewMaximumSide pixels on its longer side is edited on a worker thread whenever a setting
// changes (the newest request wins, older ones are dropped). Only Save processes the full-size
// picture, with progress; the result is written as a new file through the package's media
// folder routine, and one undoable change points the medium at it. Nothing is sent anywhere.
//
// Images handed out: currentImageToDisplay and imageToDisplayForCompareAsAfter are the edited
// picture with its crop and rotation, imageToDisplayForCompareAsBefore the unedited one with
// the same crop and rotation, imageToDisplayForTransform the edited picture without them (the
// crop-and-rotate mode draws those itself; crop rectangles are in its pixels).
class ImageEditingController : public QObject, private ConfigurationDelegate
{
    Q_OBJECT
public:
    static constexpr int PreviewMaximumSide = 2048;
    static constexpr int JpegQuality = 92;
    static inline const QString ErrorDomain = QStringLiteral("ImageEditingControllerErrorDomain");
    enum ErrorCode {
        NoPictureError = 1,
        UnreadablePictureError = 2,
        PictureTooLargeError = 3,
        ReadOnlyDatabaseError = 4,
        EncodingError = 5,
        WriteError = 6,
    };
    enum State { IdleState, LoadingState, ReadyState, SavingState, SavedState, CancelledState };

    explicit ImageEditingController(MediaPicture *mediaPicture, QObject *parent = nullptr);
    ~ImageEditingController() override;
    void teardown();

    // The medium, or null once it or its database is gone.
    MediaPicture *mediaPicture() const;
    void setDelegate(ImageEditingControllerDelegate *delegate) { m_delegate = delegate; }
    ImageEditingControllerDelegate *delegate() const { return m_delegate; }
    ImageEditingControllerImageSettings *settings() const { return m_settings; }

    // Reads the original on the worker thread and makes the first preview.
    void start();
    // Drops every computation; nothing is saved.
    void cancel();
    // Processes the full-size picture and stores it in the medium. Asynchronous: progress is
    // reported while it runs; hasSaved() turns true once the medium names the new file. A
    // failure is reported as an error and leaves the medium and its file as they were; the
    // controller is then ready again.
    void stopAndSaveCurrentImageToMediaPicture();

    State state() const { return m_state; }
    bool isCurrentlyExecuting() const { return m_state == LoadingState || m_state == SavingState; }
    double progress() const { return m_progress; }
    bool hasSaved() const { return m_state == SavedState; }
    bool hasFinished() const { return m_state == SavedState || m_state == CancelledState; }

    QImage currentImageToDisplay() const { return m_after; }
    QImage imageToDisplayForCompareAsBefore() const { return m_before; }
    QImage imageToDisplayForCompareAsAfter() const { return m_after; }
    QImage imageToDisplayForTransform() const { return m_adjusted; }
    // The full-size original as read (null until loaded).
    QImage originalImage() const { return m_original; }
    QSize originalPixelSize() const { return m_original.size(); }
    // The format the saved file gets: "jpg" or "png" (or the original's own, when it can be
    // written).
    QByteArray saveFormat() const { return m_saveFormat; }

    // The full-size result for these settings (blocking; runs the same work as Save).
    static QImage fullSizeResult(const QImage &original, const QSize &previewSize,
                                 const ImageEditingControllerImageSettings::Values &values,
                                 const ImageEditingControllerImageSettings::ProgressFunction &progress = {});
    // The bytes of an image in a file format ("jpg" at JpegQuality on white, "png", ...).
    static QByteArray encodedImage(const QImage &image, const QByteArray &format);

private:
    struct Shared;

    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;
    void setState(State state, double progress);
    void requestPreview();
    void originalDidLoad(const QImage &original, const QImage &preview, const QByteArray &format);
    void previewDidFinish(quint64 generation, const QImage &adjusted, const QImage &before,
                          const QImage &after, const ImageEditingControllerImageSettings::Values &values);
    void saveDidEncode(quint64 generation, const QByteArray &bytes, const QSize &size, const Error &error);
    void reportError(const Error &error);

    MediaPicture *m_mediaPicture = nullptr;
    QPointer<ManagedObjectContext> m_context;
    ImageEditingControllerDelegate *m_delegate = nullptr;
    ImageEditingControllerImageSettings *m_settings = nullptr;
    std::shared_ptr<Shared> m_shared;
    QThreadPool m_pool;
    QTimer m_requestTimer;
    State m_state = IdleState;
    double m_progress = 0;
    bool m_tornDown = false;
    QImage m_original, m_preview, m_adjusted, m_before, m_after;
    QByteArray m_saveFormat;
    bool m_hasShownImage = false;
    ImageEditingControllerImageSettings::Values m_shownValues;
};
