#pragma once

#include "platform/SpeechRecognizer.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAudioSource;
class QMediaDevices;
class QIODevice;
class QThread;
class QTimer;
class SphinxDecodingWorker;

// Dictation from the default microphone, decoded on this machine by PocketSphinx on a worker
// thread; audio never leaves the process. Available while the model is installed and an audio
// input exists. Tests give it a source of raw 16 kHz mono 16-bit samples instead of the
// microphone; such a source ends the recording at its end.
class SphinxSpeechRecognizer : public QObject, public SpeechRecognizer
{
    Q_OBJECT

public:
    using InputDeviceFactory = std::function<std::unique_ptr<QIODevice>()>;

    explicit SphinxSpeechRecognizer(QObject *parent = nullptr);
    ~SphinxSpeechRecognizer() override;

    bool isAvailable() const override;
    bool isRecording() const override { return m_state != Idle; }
    void startRecording(Callbacks callbacks) override;
    void stopRecording() override;

    void setInputDeviceFactory(InputDeviceFactory factory) { m_inputFactory = std::move(factory); }

private:
    enum State { Idle, Starting, Recording, Stopping };

    void decoderReady();
    void decoderFailed(const QString &message);
    void recognized(const QString &text);
    void decoderFinished();
    void readAudio();
    void fail(const QString &message);
    void shutDown();

    bool hasAudioInput() const;

    State m_state = Idle;
    // Whether an audio input exists, asked once and again only when the inputs change.
    mutable QMediaDevices *m_mediaDevices = nullptr;
    mutable int m_hasAudioInput = -1;
    Callbacks m_callbacks;
    InputDeviceFactory m_inputFactory;
    QThread *m_thread = nullptr;
    QPointer<SphinxDecodingWorker> m_worker;
    QAudioSource *m_audioSource = nullptr;
    QIODevice *m_audioDevice = nullptr; // the microphone's stream (owned by the source)
    std::unique_ptr<QIODevice> m_testDevice;
    QTimer *m_pullTimer = nullptr;
};
