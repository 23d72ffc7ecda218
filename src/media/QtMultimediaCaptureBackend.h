#pragma once

#include "media/RecordCaptureBackend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QMediaFormat>

#include <optional>

class QAudioSource;
class QIODevice;

// The input level of a microphone, read beside the recording from a QAudioSource on the same
// device: the RMS of the latest block of samples, in dBFS.
class AudioInputLevelMonitor : public RecordLevelSource
{
    Q_OBJECT
public:
    AudioInputLevelMonitor(const QAudioDevice &device, QObject *parent = nullptr);
    ~AudioInputLevelMonitor() override;

    bool isRunning() const;
    std::optional<float> averagePowerLevel() override { return m_power; }

    // 20 log10 of the RMS of the samples (each channel counts), at least -160; nothing for
    // no whole sample or a sample format it does not read.
    static std::optional<float> averagePowerOfSamples(const QByteArray &data, const QAudioFormat &format);

private:
    void readSamples();

    QAudioSource *m_source = nullptr;
    QIODevice *m_input = nullptr;
    QAudioFormat m_format;
    std::optional<float> m_power;
};

// Recording over Qt Multimedia: the default microphone and camera of QMediaDevices, a
// QMediaCaptureSession with QAudioInput, QCamera, QMediaRecorder and QImageCapture, and a
// QVideoWidget as the preview.
class QtMultimediaCaptureBackend : public RecordCaptureBackend
{
public:
    bool hasAudioInput() const override;
    bool hasVideoInput() const override;
    std::unique_ptr<RecordCaptureSession> openSession(Kind kind, QString *error) override;

    // The formats recordings are written in: MPEG-4 AAC for sound and MPEG-4 H.264 for movies
    // when the backend encodes them, otherwise the best it offers.
    static QMediaFormat soundRecordingFormat();
    static QMediaFormat movieRecordingFormat();
};
