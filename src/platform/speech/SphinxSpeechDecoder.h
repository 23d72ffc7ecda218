#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Offline US-English speech recognition over PocketSphinx: 16 kHz mono 16-bit samples in,
// recognised utterances out. An utterance ends at the silence after speech (or at finish()).
// Not thread-safe; one decoder per recording.
class SphinxSpeechDecoder
{
public:
    static constexpr int SampleRate = 16000;

    // The model folder of the Debian package, or ARBORLORE_SPEECH_MODEL_DIR when set.
    static QString defaultModelDirectory();
    static bool modelIsInstalled(const QString &modelDirectory = defaultModelDirectory());

    explicit SphinxSpeechDecoder(const QString &modelDirectory = defaultModelDirectory());
    ~SphinxSpeechDecoder();

    SphinxSpeechDecoder(const SphinxSpeechDecoder &) = delete;
    SphinxSpeechDecoder &operator=(const SphinxSpeechDecoder &) = delete;

    bool isValid() const;
    QString errorString() const { return m_error; }

    // Feeds samples; answers the utterances that ended in them.
    QStringList processSamples(const qint16 *samples, qsizetype count);
    // Ends the utterance in progress; answers its text when there was one.
    QStringList finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
    QString m_error;
};
