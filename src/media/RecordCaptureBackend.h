#pragma once

#include "media/RecordLevelMeter.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

// One opened microphone and/or camera of a recording sheet. Made by a RecordCaptureBackend;
// destroying it closes the devices and removes the file it wrote (a sheet hands the file on
// before it lets the session go).
class RecordCaptureSession : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The input level while the session is open (sound and movie); null for pictures.
    virtual RecordLevelSource *levelSource() = 0;
    // The camera's live picture (movie and picture), made on first use as a child of parent;
    // null for sound.
    virtual QWidget *previewWidget(QWidget *parent) = 0;

    // Starts writing a new file: pathWithoutSuffix plus the extension of the container
    // actually written. recordingFinished follows stopRecording.
    virtual void startRecording(const QString &pathWithoutSuffix) = 0;
    virtual void stopRecording() = 0;
    virtual bool isRecording() const = 0;

    // Takes one picture; pictureCaptured or captureFailed follows.
    virtual void capturePicture() = 0;
    // The camera runs (the preview moves) or stands (the preview holds its last picture).
    virtual void startCamera() = 0;
    virtual void stopCamera() = 0;
    virtual bool isCameraRunning() const = 0;

signals:
    // The file written; it is complete only when error is empty.
    void recordingFinished(const QString &path, const QString &error);
    void pictureCaptured(const QImage &image);
    void captureFailed(const QString &error);
};

// The microphone and camera as the recording sheets see them: whether the default devices
// exist, and sessions over them. Qt Multimedia unless another backend is set (tests use fakes).
class RecordCaptureBackend
{
public:
    enum class Kind { Sound, Movie, Picture };

    virtual ~RecordCaptureBackend() = default;
    virtual bool hasAudioInput() const = 0;
    virtual bool hasVideoInput() const = 0;
    // Opens the default devices the kind needs (a movie records sound only when there is a
    // microphone). Null with a reason when a needed device is missing or cannot be opened.
    virtual std::unique_ptr<RecordCaptureSession> openSession(Kind kind, QString *error) = 0;

    static RecordCaptureBackend *sharedBackend();
    // Not owned; null returns to Qt Multimedia.
    static void setSharedBackend(RecordCaptureBackend *backend);
};
