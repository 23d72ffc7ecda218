#pragma once

#include "media/BaseRecordSheet.h"

#include <QByteArray>
#include <QPointer>

#include <functional>

class QVariantAnimation;

// Takes a photo with the default camera: a live preview, the countdown, a short white flash
// over the window (0.3 s in, 0.3 s out, the event loop keeps running), then the frozen shot
// with Save and Discard. Discard returns to the live preview for another try; Save hands the
// last shot on as JPEG data.
class RecordPictureSheet : public BaseRecordSheet
{
    Q_OBJECT
public:
    using SaveAction = std::function<void(const QByteArray &jpegData)>;
    static constexpr int FlashFadeMilliseconds = 300;

    explicit RecordPictureSheet(QObject *parent = nullptr);
    ~RecordPictureSheet() override;

    // A default camera exists.
    static bool canRecordPictureWithSheet();

    QObject *saveTarget() const { return m_saveTarget; }
    void setSaveTarget(QObject *target) { m_saveTarget = target; }
    void setSaveAction(SaveAction action) { m_saveAction = std::move(action); }

    QString nibName() const override { return QStringLiteral("RecordPictureSheet"); }
    QString titleForHeader() const override;
    void close(QObject *sender = nullptr) override;

    void takeSnapshot();
    void discardSnapshot();
    void savePicture();
    void timeElapsed() override;
    void setHasSnapshot(bool hasSnapshot);
    bool hasSnapshot() const { return m_hasSnapshot; }

    // The JPEG of the last shot; empty before one.
    QByteArray latestImageData() const { return m_latestImageData; }
    RecordStatusView *timerView() const { return m_statusView; }
    QLabel *imageView() const { return m_imageView; }
    QPushButton *takeSnapshotButton() const { return m_takeSnapshotButton; }
    QPushButton *discardButton() const { return m_discardButton; }
    // The white overlay while the flash runs, null otherwise.
    QWidget *flashOverlay() const { return m_flashOverlay; }

protected:
    void nibDidLoad() override;
    void sheetWillAppear() override;
    void buildControls(QVBoxLayout *content, QHBoxLayout *buttons) override;
    void showNoDeviceAlert(QWidget *window) override;

private:
    void flashAndCapture();
    void pictureWasCaptured(const QImage &image);
    void captureDidFail(const QString &error);
    void endFlash();

    QPointer<QObject> m_saveTarget;
    SaveAction m_saveAction;
    QByteArray m_latestImageData;
    bool m_hasSnapshot = false;
    bool m_captureRequested = false;
    QPointer<QLabel> m_imageView;
    QPointer<QPushButton> m_takeSnapshotButton;
    QPointer<QPushButton> m_discardButton;
    QPointer<QWidget> m_flashOverlay;
    QPointer<QVariantAnimation> m_flashAnimation;
};
