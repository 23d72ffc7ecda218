/*
 * Takes a still picture in steps: countdown, flash, capture, then a choice between saving and
 * discarding. takeSnapshot starts the status view's countdown, timeElapsed starts the flash, and
 * the flash animation asks the session for the picture halfway through. The session answers by
 * signal, either with an image that is encoded and frozen on screen or with an error that makes
 * the sheet ready for another try. m_hasSnapshot selects between the live and the frozen state,
 * and m_captureRequested marks a shot that is still awaited.
 */
#include "media/RecordPictureSheet.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

QString text(const QString &key)
{
    return L10n::app(key, QStringLiteral("RecordSheets"));
}

// White over the whole window, at the opacity the flash has reached.
class FlashOverlay : public QWidget
{
public:
    using QWidget::QWidget;
    qreal opacity = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The opacity is clamped before it becomes an alpha value, which must lie in 0 to 255; 0.5
        // gives 128.
        painter.fillRect(rect(), QColor(255, 255, 255, qRound(255 * std::clamp<qreal>(opacity, 0, 1))));
    }
};

} // namespace

RecordPictureSheet::RecordPictureSheet(QObject *parent)
    : BaseRecordSheet(Kind::Picture, parent)
{
}

RecordPictureSheet::~RecordPictureSheet()
{
    // The animation belongs to the overlay, a child of the window, and its value handler uses this
    // sheet. Stopping it here keeps that handler from running on a destroyed sheet.
    endFlash();
}

bool RecordPictureSheet::canRecordPictureWithSheet()
{
    return RecordCaptureBackend::sharedBackend()->hasVideoInput();
}

QString RecordPictureSheet::titleForHeader() const
{
    return text(QStringLiteral("_RecordPictureSheet_Title"));
}

void RecordPictureSheet::showNoDeviceAlert(QWidget *window)
{
    showAlert(window, text(QStringLiteral("_RecordPictureSheet_NoCameraFoundMessage")),
              text(QStringLiteral("_RecordPictureSheet_NoCameraFoundInformative")),
              TQDrawing_ImagesHelper::imageForDisplayNamed(QStringLiteral("EditMediaMaskIcon"), QSize(64, 64),
                                                          QColor(110, 110, 110)));
}

// Builds the picture area, the countdown view and the three buttons. It leaves all of them
// visible; setHasSnapshot later picks the ones that fit the state.
void RecordPictureSheet::buildControls(QVBoxLayout *content, QHBoxLayout *buttons)
{
    QWidget *parent = content->parentWidget();
    auto *stack = new QWidget(parent);
    stack->setFixedSize(480, 360);
    auto *stackLayout = new QGridLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    m_recordPreviewView = new QWidget(stack);
    m_recordPreviewView->setObjectName(QStringLiteral("recordPreviewView"));
    m_recordPreviewView->setAutoFillBackground(true);
    QPalette palette = m_recordPreviewView->palette();
    palette.setColor(QPalette::Window, Qt::black);
    m_recordPreviewView->setPalette(palette);
    auto *previewLayout = new QVBoxLayout(m_recordPreviewView);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    // The live preview and the frozen shot share one grid cell, so showing one and hiding the
    // other swaps them in place.
    stackLayout->addWidget(m_recordPreviewView, 0, 0);
    m_imageView = new QLabel(stack);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAlignment(Qt::AlignCenter);
    m_imageView->setAutoFillBackground(true);
    // The same black background fills the area around a shot whose proportions differ from the
    // view's.
    m_imageView->setPalette(palette);
    stackLayout->addWidget(m_imageView, 0, 0);
    content->addWidget(stack, 0, Qt::AlignHCenter);

    auto *statusRow = new QHBoxLayout;
    statusRow->addStretch(1);
    m_statusView = new RecordStatusView(parent);
    m_statusView->setObjectName(QStringLiteral("timerView"));
    m_statusView->setFixedSize(72, 48);
    m_statusView->setDelegate(this);
    statusRow->addWidget(m_statusView);
    statusRow->addStretch(1);
    content->addLayout(statusRow);

    QWidget *bar = buttons->parentWidget();
    m_takeSnapshotButton = makeButton(text(QStringLiteral("_RecordPictureSheet_TakeSnapshotButton")), bar);
    m_takeSnapshotButton->setDefault(true);
    buttons->addWidget(m_takeSnapshotButton);
    m_discardButton = makeButton(text(QStringLiteral("_RecordPictureSheet_DiscardButton")), bar);
    buttons->addWidget(m_discardButton);
    m_saveButton = makeButton(text(QStringLiteral("_RecordSheets_SaveButton")), bar);
    buttons->addWidget(m_saveButton);
    connect(m_takeSnapshotButton, &QPushButton::clicked, this, [this] { takeSnapshot(); });
    connect(m_discardButton, &QPushButton::clicked, this, [this] { discardSnapshot(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { savePicture(); });
}

// Starts in the live state, before there is a shot to save or discard.
void RecordPictureSheet::nibDidLoad()
{
    setHasSnapshot(false);
}

void RecordPictureSheet::sheetWillAppear()
{
    BaseRecordSheet::sheetWillAppear();
    if (!captureSession())
        return;
    // The session's preview is added only while the layout is empty, so a sheet that appears again
    // does not get a second one.
    if (m_recordPreviewView && m_recordPreviewView->layout() && m_recordPreviewView->layout()->isEmpty())
        if (QWidget *preview = captureSession()->previewWidget(m_recordPreviewView))
            m_recordPreviewView->layout()->addWidget(preview);
    // Unique connections keep a repeated appearance with the same session from delivering each
    // picture or failure twice.
    connect(captureSession(), &RecordCaptureSession::pictureCaptured, this,
            &RecordPictureSheet::pictureWasCaptured, Qt::UniqueConnection);
    connect(captureSession(), &RecordCaptureSession::captureFailed, this,
            &RecordPictureSheet::captureDidFail, Qt::UniqueConnection);
}

// The one place that switches between live and frozen. Besides the two views it swaps the buttons
// and moves the default, so Return takes a picture in the live state and saves it in the frozen
// one. Cancel shows only in the live state.
void RecordPictureSheet::setHasSnapshot(bool hasSnapshot)
{
    m_hasSnapshot = hasSnapshot;
    if (m_imageView)
        m_imageView->setVisible(hasSnapshot);
    if (m_recordPreviewView)
        m_recordPreviewView->setVisible(!hasSnapshot);
    if (m_saveButton) {
        m_saveButton->setVisible(hasSnapshot);
        m_saveButton->setDefault(hasSnapshot);
    }
    if (m_discardButton)
        m_discardButton->setVisible(hasSnapshot);
    if (m_takeSnapshotButton) {
        m_takeSnapshotButton->setVisible(!hasSnapshot);
        m_takeSnapshotButton->setDefault(!hasSnapshot);
    }
    if (m_cancelButton)
        m_cancelButton->setVisible(!hasSnapshot);
}

void RecordPictureSheet::takeSnapshot()
{
    // A disabled button means a countdown or capture is already under way, so a second call does
    // nothing.
    if (!captureSession() || !m_takeSnapshotButton || !m_takeSnapshotButton->isEnabled() || m_hasSnapshot)
        return;
    // The button stays disabled until captureDidFail or discardSnapshot enables it again.
    m_takeSnapshotButton->setEnabled(false);
    m_statusView->startTimerAndCallDelegateWhenReady();
}

void RecordPictureSheet::timeElapsed()
{
    flashAndCapture();
}

void RecordPictureSheet::flashAndCapture()
{
    // Clears away a flash still running, so that there is never more than one overlay.
    endFlash();
    QWidget *window = sheet();
    if (!window) {
        if (captureSession())
            captureSession()->capturePicture();
        return;
    }
    auto *overlay = new FlashOverlay(window);
    overlay->setObjectName(QStringLiteral("RecordPictureSheetFlash"));
    // Clicks pass through the overlay, so the buttons beneath it keep working during the flash.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setGeometry(window->rect());
    overlay->show();
    overlay->raise();
    m_flashOverlay = overlay;
    auto *animation = new QVariantAnimation(overlay);
    // Opacity rises from 0 to 1 in the first 300 ms and falls back to 0 by 600 ms.
    animation->setStartValue(0.0);
    animation->setKeyValueAt(0.5, 1.0);
    animation->setEndValue(0.0);
    animation->setDuration(2 * FlashFadeMilliseconds);
    m_flashAnimation = animation;
    bool captured = false;
    // The lambda is mutable so that its own copy of captured lasts from tick to tick and limits
    // the flash to one shot. Comparing with >= matters because ticks rarely land exactly on 300
    // ms; one at 310 ms still triggers it.
    connect(animation, &QVariantAnimation::valueChanged, overlay, [this, overlay, animation, captured](const QVariant &value) mutable {
        overlay->opacity = value.toReal();
        overlay->update();
        // The shot is taken at full white, halfway through.
        if (!captured && animation->currentTime() >= FlashFadeMilliseconds) {
            captured = true;
            // Set before the request, because pictureWasCaptured drops an image that arrives while
            // the flag is false, even one delivered during the call.
            m_captureRequested = true;
            if (captureSession())
                captureSession()->capturePicture();
        }
    });
    // Runs only when the animation reaches its end; stopping it early through endFlash does not
    // emit finished.
    connect(animation, &QVariantAnimation::finished, this, [this] {
        endFlash();
        if (m_statusView)
            m_statusView->stopTimer();
    });
    animation->start();
}

// Can be called at any time, also with no flash running. Stopping before the halfway point means
// no picture is requested. The animation is deleted along with the overlay, its parent.
void RecordPictureSheet::endFlash()
{
    if (m_flashAnimation)
        m_flashAnimation->stop();
    if (m_flashOverlay) {
        m_flashOverlay->hide();
        m_flashOverlay->deleteLater();
        m_flashOverlay = nullptr;
    }
}

void RecordPictureSheet::pictureWasCaptured(const QImage &image)
{
    // Accepts one image per request; one that comes unasked or after a failure is ignored.
    if (!m_captureRequested)
        return;
    m_captureRequested = false;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    // JPEG has no transparency, so the image is converted to an opaque format first. A null image
    // takes the same failure path as a failed write.
    if (image.isNull() || !writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        captureDidFail(writer.errorString());
        return;
    }
    // The data keeps the picture's full size; only the pixmap for the screen is scaled down or up.
    m_latestImageData = data;
    if (captureSession())
        captureSession()->stopCamera();
    if (m_imageView)
        m_imageView->setPixmap(QPixmap::fromImage(
            image.scaled(m_imageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    setHasSnapshot(true);
}

// Serves both the session's error signal and a failed encoding. The sheet stays live, with the
// button enabled and the countdown view stopped, so the user can try again.
void RecordPictureSheet::captureDidFail(const QString &error)
{
    m_captureRequested = false;
    if (m_takeSnapshotButton)
        m_takeSnapshotButton->setEnabled(true);
    if (m_statusView)
        m_statusView->stopTimer();
    showAlert(sheet(), text(QStringLiteral("_RecordPictureSheet_CaptureFailedMessage")), error);
}

void RecordPictureSheet::discardSnapshot()
{
    if (!m_hasSnapshot)
        return;
    // The old JPEG is dropped and the camera restarted before the live view returns.
    m_latestImageData.clear();
    if (captureSession())
        captureSession()->startCamera();
    if (m_takeSnapshotButton)
        m_takeSnapshotButton->setEnabled(true);
    setHasSnapshot(false);
}

void RecordPictureSheet::savePicture()
{
    if (!m_hasSnapshot)
        return;
    // The target only guards the call: it is not passed to the action, but if it has been
    // destroyed the picture is not handed on. The sheet closes with result 1 either way.
    if (m_saveTarget && m_saveAction && !m_latestImageData.isEmpty())
        m_saveAction(m_latestImageData);
    setModalSessionResult(1);
    close(m_saveButton);
}

void RecordPictureSheet::close(QObject *sender)
{
    // Ending the flash first keeps a close during its first half from still taking a picture.
    endFlash();
    BaseRecordSheet::close(sender);
}
