/*
 * Runs one editing session on a picture as a small state machine on the main thread, with the
 * heavy work done on a single worker thread. start() loads the original, originalDidLoad() makes
 * the session ready, and from then on a changed setting leads through a zero-length timer to
 * requestPreview() and previewDidFinish(). Saving takes the same road with the full-size picture
 * and ends in saveDidEncode(). Jobs get copies of what they need and share only Shared with the
 * controller; their results come back as queued calls that check state and request number again
 * before they touch anything.
 */
#include "core/media/ImageEditingController.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRunnable>

#include <atomic>
#include <cmath>

namespace {

QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreImageEditingController"));
}

Error makeError(int code, const QString &key, const QString &detail = QString())
{
    // The detail goes in through QString::arg, so a key that is used with a detail needs a place
    // marker in its text.
    QString description = text(key);
    if (!detail.isEmpty())
        description = description.arg(detail);
    return Error(ImageEditingController::ErrorDomain, code, description);
}

bool sameTransform(const ImageEditingControllerImageSettings::Values &a,
                   const ImageEditingControllerImageSettings::Values &b)
{
    // The adjustments are left out on purpose: they change colours, not the size or position of
    // the picture, so the view need not be fitted again for them.
    return a.transformCropRect == b.transformCropRect
           && a.transformCenterRotation == b.transformCenterRotation && a.transformFlipX == b.transformFlipX
           && a.transformFlipY == b.transformFlipY;
}

} // namespace

// What the worker jobs share with the controller: the number of the newest request (a job
// whose number is older stops) and whether everything was called off.
struct ImageEditingController::Shared
{
    // Raised on the main thread and read by the worker, hence atomic. Previews and saves draw from
    // the same counter, so a save also makes every earlier preview out of date.
    std::atomic<quint64> latest{0};
    std::atomic<bool> cancelled{false};
};

ImageEditingController::ImageEditingController(MediaPicture *mediaPicture, QObject *parent)
    : QObject(parent),
      m_mediaPicture(mediaPicture),
      m_context(mediaPicture ? mediaPicture->managedObjectContext() : nullptr),
      m_settings(new ImageEditingControllerImageSettings),
      m_shared(std::make_shared<Shared>())
{
    // One thread means jobs run one after another in the order they were queued. A preview that
    // was overtaken while it waited finds its number too old and returns at once.
    m_pool.setMaxThreadCount(1);
    m_requestTimer.setSingleShot(true);
    // With an interval of 0 the timer fires when control is back in the event loop, after all
    // changes of the current call have been written.
    m_requestTimer.setInterval(0);
    connect(&m_requestTimer, &QTimer::timeout, this, [this] { requestPreview(); });
    m_settings->addDelegate(this);
    m_settings->setCropAndRotateTarget(this, [this] {
        if (m_delegate && m_state == ReadyState)
            m_delegate->imageEditingControllerRequestsTransformEdit(this);
    });
}

ImageEditingController::~ImageEditingController()
{
    teardown();
}

void ImageEditingController::teardown()
{
    // The destructor calls this again after an explicit teardown; the flag makes the second call
    // harmless.
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The order matters. Raising the flag and the number first makes a running job stop at its
    // next check, clear() then drops the queued ones, and waitForDone() blocks until the worker is
    // idle. After that no job can post to a controller that is being destroyed.
    m_shared->cancelled = true;
    ++m_shared->latest;
    m_requestTimer.stop();
    m_pool.clear();
    m_pool.waitForDone();
    m_delegate = nullptr;
    if (m_settings) {
        m_settings->removeDelegate(this);
        m_settings->setCropAndRotateTarget(nullptr, {});
        m_settings->returnConfiguration();
        m_settings = nullptr;
    }
}

MediaPicture *ImageEditingController::mediaPicture() const
{
    // m_mediaPicture is a plain pointer that does not notice deletion, so the guarded context
    // pointer is tested first and the picture is only looked at while its context exists.
    if (!m_context || !m_mediaPicture || m_mediaPicture->isDeleted())
        return nullptr;
    return m_mediaPicture;
}

void ImageEditingController::setState(State state, double progress)
{
    // Repeated values are dropped, so the delegate hears of real changes only. Both fields are
    // written before the call, because the delegate reads them back through state() and
    // progress().
    if (m_state == state && m_progress == progress)
        return;
    m_state = state;
    m_progress = progress;
    if (m_delegate)
        m_delegate->imageEditingControllerDidChangeStateOrProgress(this);
}

void ImageEditingController::reportError(const Error &error)
{
    if (m_delegate)
        m_delegate->imageEditingControllerDidEncounterError(this, error);
}

void ImageEditingController::start()
{
    // Loading is possible from the idle state alone and nothing returns to that state, so a
    // controller loads once.
    if (m_tornDown || m_state != IdleState)
        return;
    MediaPicture *picture = mediaPicture();
    const QString path = picture ? picture->mediaFilePath() : QString();
    setState(LoadingState, 0);
    if (path.isEmpty()) {
        // Told after start returns, like every other outcome of the loading.
        QMetaObject::invokeMethod(this, [this] {
            if (m_tornDown || m_state != LoadingState)
                return;
            setState(CancelledState, 0);
            reportError(makeError(NoPictureError, QStringLiteral("_ImageEditingController_NoPicture")));
        }, Qt::QueuedConnection);
        return;
    }
    // The job holds its own reference to the shared flags and reads them without going through the
    // controller. self is dereferenced only in the calls posted back to the controller's thread.
    const std::shared_ptr<Shared> shared = m_shared;
    QPointer<ImageEditingController> self(this);
    m_pool.start([shared, self, path] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        reader.setAllocationLimit(MediaPicture::AllocationLimitMegabytes);
        const QSize size = reader.size();
        const QByteArray format = reader.format().toLower();
        // The needed memory is worked out from the header before any pixel is decoded, at 4 bytes
        // a pixel: 10000 x 10000 needs 400,000,000 bytes. The qint64 casts keep the product from
        // overflowing int. An unknown size passes here and is left to the reader's own limit.
        const bool tooLarge = size.isValid()
                              && qint64(size.width()) * size.height() * 4
                                     > qint64(MediaPicture::AllocationLimitMegabytes) * 1024 * 1024;
        QImage original = tooLarge ? QImage() : reader.read();
        const QString readError = reader.errorString();
        // After a cancel no message is posted, since cancel() has already set the final state.
        if (shared->cancelled)
            return;
        QImage preview;
        if (!original.isNull()) {
            // This is the format the adjustments work in, so their own conversion later has
            // nothing to do.
            original = original.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            preview = original;
            // A 6000 x 4000 picture becomes 2048 x 1365. A smaller one is not enlarged; preview
            // and original then share the same pixels.
            if (std::max(original.width(), original.height()) > PreviewMaximumSide)
                preview = original.scaled(PreviewMaximumSide, PreviewMaximumSide, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
        }
        QMetaObject::invokeMethod(self, [self, original, preview, format, tooLarge, readError] {
            if (!self || self->m_tornDown)
                return;
            if (original.isNull()) {
                self->setState(CancelledState, 0);
                self->reportError(tooLarge ? makeError(PictureTooLargeError,
                                                       QStringLiteral("_ImageEditingController_PictureTooLarge"))
                                           : makeError(UnreadablePictureError,
                                                       QStringLiteral("_ImageEditingController_UnreadablePicture"),
                                                       readError));
                return;
            }
            self->originalDidLoad(original, preview, format);
        });
    });
}

void ImageEditingController::originalDidLoad(const QImage &original, const QImage &preview,
                                             const QByteArray &format)
{
    // A cancel may have come while this call was waiting in the event queue; the loaded picture is
    // then dropped.
    if (m_state != LoadingState)
        return;
    m_original = original;
    m_preview = preview;
    // Chooses the format in which a save will be written. JPEG stays JPEG, another format is kept
    // when Qt can write it, and GIF or a format without a writer becomes PNG.
    if (format == "jpeg" || format == "jpg")
        m_saveFormat = "jpg";
    else if (format != "png" && QImageWriter::supportedImageFormats().contains(format) && format != "gif")
        m_saveFormat = format;
    else
        m_saveFormat = "png";
    // The images and the format are set before the state changes, because the delegate is called
    // from here and may ask for them. Settings changed during loading are not lost: the first
    // preview reads the values as they are now.
    setState(ReadyState, 0);
    requestPreview();
}

void ImageEditingController::didChangeValueForPropertyName(const QString &, const QVariant &,
                                                           const QVariant &, BaseConfiguration *)
{
    // Several changes in a row (the crop-and-rotate mode writes five) make one request.
    if (m_state == ReadyState)
        m_requestTimer.start();
}

void ImageEditingController::requestPreview()
{
    if (m_tornDown || m_state != ReadyState || m_preview.isNull())
        return;
    // From here on every older job sees a number that differs from its own and gives up.
    const quint64 generation = ++m_shared->latest;
    // The settings are copied on the main thread, so the job works on one consistent set while the
    // user goes on changing them.
    const ImageEditingControllerImageSettings::Values values = m_settings->values();
    const std::shared_ptr<Shared> shared = m_shared;
    QPointer<ImageEditingController> self(this);
    const QImage preview = m_preview;
    m_pool.start([shared, self, generation, values, preview] {
        const auto current = [&shared, generation] {
            return !shared->cancelled && shared->latest == generation;
        };
        if (!current())
            return;
        // The progress callback serves only as a stop signal here; a false answer ends the
        // adjustments early with a null image.
        const QImage adjusted = ImageEditingControllerImageSettings::imageByApplyingAdjustments(
            preview, values, [&current](double) { return current(); });
        if (adjusted.isNull() || !current())
            return;
        // Both pictures get the same crop and rotation so that they lie exactly over each other
        // when compared. The adjusted one without transform is handed on as well, for the crop
        // mode.
        const QImage before = ImageEditingControllerImageSettings::imageByApplyingTransform(preview, values);
        const QImage after = ImageEditingControllerImageSettings::imageByApplyingTransform(adjusted, values);
        if (!current())
            return;
        QMetaObject::invokeMethod(self, [self, generation, adjusted, before, after, values] {
            if (self)
                self->previewDidFinish(generation, adjusted, before, after, values);
        });
    });
}

void ImageEditingController::previewDidFinish(quint64 generation, const QImage &adjusted,
                                              const QImage &before, const QImage &after,
                                              const ImageEditingControllerImageSettings::Values &values)
{
    // The job checked its number before posting, but a newer request may have been made while the
    // result was queued.
    if (m_tornDown || generation != m_shared->latest || m_state != ReadyState)
        return;
    // The view is fitted for the first picture and after a change of crop, rotation or flip. A
    // moved exposure slider gives false.
    const bool sizeToFit = !m_hasShownImage || !sameTransform(values, m_shownValues);
    m_adjusted = adjusted;
    m_before = before;
    m_after = after;
    m_hasShownImage = true;
    m_shownValues = values;
    if (m_delegate)
        m_delegate->imageEditingControllerDidChangeImageToDisplay(this, sizeToFit);
}

void ImageEditingController::cancel()
{
    if (m_tornDown)
        return;
    // Nothing sets this flag back, so a cancelled controller stays cancelled. Unlike teardown()
    // this does not wait: a running job ends by itself at its next check.
    m_shared->cancelled = true;
    ++m_shared->latest;
    m_requestTimer.stop();
    m_pool.clear();
    // A finished save is not turned into a cancelled one.
    if (!hasFinished())
        setState(CancelledState, 0);
}

QImage ImageEditingController::fullSizeResult(const QImage &original, const QSize &previewSize,
                                              const ImageEditingControllerImageSettings::Values &values,
                                              const ImageEditingControllerImageSettings::ProgressFunction &progress)
{
    // Maps the 0 to 1 of a single step onto its share of the whole. With from 0 and share 0.9, a
    // step that is half done reports 0.45. A missing progress function counts as "go on".
    const auto part = [&progress](double from, double share) {
        return [&progress, from, share](double fraction) {
            return !progress || progress(from + share * fraction);
        };
    };
    const QImage adjusted =
        ImageEditingControllerImageSettings::imageByApplyingAdjustments(original, values, part(0, 0.9));
    if (adjusted.isNull())
        return {};
    // The crop rectangle is in preview pixels. For an original 6144 pixels wide and a preview of
    // 2048 the factor is 3, so a crop 500 wide covers 1500 original pixels.
    const double scale = previewSize.width() > 0 ? double(original.width()) / previewSize.width() : 1.0;
    const QImage result = ImageEditingControllerImageSettings::imageByApplyingTransform(adjusted, values, scale);
    if (progress && !progress(1.0))
        return {};
    return result;
}

QByteArray ImageEditingController::encodedImage(const QImage &image, const QByteArray &format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == "jpg" ? QByteArray("jpeg") : format);
    bool written = false;
    if (format == "jpg") {
        // JPEG holds no transparency: what lies outside a turned picture becomes white.
        QImage opaque(image.size(), QImage::Format_RGB32);
        // The fill must come before the drawing, because transparent pixels let this ground show
        // through.
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        writer.setQuality(JpegQuality);
        written = writer.write(opaque);
    } else {
        // Premultiplied pixels are turned into plain ARGB before they are written.
        written = writer.write(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image);
    }
    return written ? bytes : QByteArray();
}

void ImageEditingController::stopAndSaveCurrentImageToMediaPicture()
{
    if (m_tornDown || m_state != ReadyState)
        return;
    // These checks spare the user a long computation that could not be stored. saveDidEncode()
    // repeats them, as the picture or the package may change in the meantime.
    MediaPicture *picture = mediaPicture();
    CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr;
    if (!picture || !package) {
        reportError(makeError(NoPictureError, QStringLiteral("_ImageEditingController_NoPicture")));
        return;
    }
    if (m_context->isReadOnly() || package->isInReadOnlyMode()) {
        reportError(makeError(ReadOnlyDatabaseError, QStringLiteral("_ImageEditingController_DatabaseIsReadOnly")));
        return;
    }
    // A waiting preview request is stopped and a running one is made out of date, which frees the
    // only worker thread for the save.
    m_requestTimer.stop();
    const quint64 generation = ++m_shared->latest;
    setState(SavingState, 0);
    // The file gets the settings of this moment.
    const ImageEditingControllerImageSettings::Values values = m_settings->values();
    const std::shared_ptr<Shared> shared = m_shared;
    QPointer<ImageEditingController> self(this);
    const QImage original = m_original;
    const QSize previewSize = m_preview.size();
    const QByteArray format = m_saveFormat;
    m_pool.start([shared, self, generation, values, original, previewSize, format] {
        int lastReported = -1;
        const auto current = [&shared, generation] { return !shared->cancelled && shared->latest == generation; };
        const QImage result = fullSizeResult(original, previewSize, values, [&](double fraction) {
            // The computation fills 0 to 95 percent, and the rest stands for encoding and storing.
            // The end of the adjustments at 0.9 gives int(85.5) = 85. Whole percents keep the
            // number of posted calls small.
            const int percent = int(fraction * 95);
            if (percent != lastReported) {
                lastReported = percent;
                QMetaObject::invokeMethod(self, [self, generation, percent] {
                    if (self && !self->m_tornDown && self->m_state == SavingState
                        && generation == self->m_shared->latest)
                        self->setState(SavingState, percent / 100.0);
                });
            }
            return current();
        });
        // This test comes before the null test below: a null result after a stop is no error,
        // while a null result of a current job is reported as a failed encoding.
        if (!current())
            return;
        const QByteArray bytes = result.isNull() ? QByteArray() : encodedImage(result, format);
        const Error error = bytes.isEmpty() ? makeError(EncodingError, QStringLiteral("_ImageEditingController_EncodingFailed"))
                                            : Error();
        const QSize size = result.size();
        QMetaObject::invokeMethod(self, [self, generation, bytes, size, error] {
            if (self)
                self->saveDidEncode(generation, bytes, size, error);
        });
    });
}

void ImageEditingController::saveDidEncode(quint64 generation, const QByteArray &bytes, const QSize &size,
                                           const Error &encodingError)
{
    if (m_tornDown || m_state != SavingState || generation != m_shared->latest)
        return;
    MediaPicture *picture = mediaPicture();
    CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr;
    // The first failure is kept, and each later step runs only while there is none.
    Error error = encodingError;
    if (error.isNull() && (!picture || !package))
        error = makeError(NoPictureError, QStringLiteral("_ImageEditingController_NoPicture"));
    if (error.isNull() && (m_context->isReadOnly() || package->isInReadOnlyMode()))
        error = makeError(ReadOnlyDatabaseError, QStringLiteral("_ImageEditingController_DatabaseIsReadOnly"));
    QString fileName;
    if (error.isNull()) {
        // The new file is complete on disk before the medium names it.
        Error writeError;
        fileName = package->addMediaFileWithData(bytes, QString::fromLatin1(m_saveFormat), &writeError);
        if (fileName.isEmpty())
            error = makeError(WriteError, QStringLiteral("_ImageEditingController_WriteFailed"),
                              writeError.localizedDescription());
    }
    if (!error.isNull()) {
        // Back to ready before the error is told, so the delegate can let the user try again. The
        // medium has not been touched up to this point.
        setState(ReadyState, 0);
        reportError(error);
        return;
    }
    // File name and pixel size belong together; the group makes a single undo bring back all
    // three.
    m_context->beginUndoGrouping(text(QStringLiteral("_ImageEditingController_UndoActionName")));
    picture->setValue(QStringLiteral("fileName"), fileName);
    picture->setValue(QStringLiteral("pixelWidth"), size.width());
    picture->setValue(QStringLiteral("pixelHeight"), size.height());
    m_context->endUndoGrouping();
    // Comes last, so that a delegate that reacts to the saved state finds the medium already
    // naming the new file.
    setState(SavedState, 1);
}
