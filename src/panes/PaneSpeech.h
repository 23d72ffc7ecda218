#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ButtonBarButton;

// What a pane answers about the text it can read aloud. Panes speak nothing unless they opt in.
class PaneSpeechHost
{
public:
    virtual ~PaneSpeechHost() = default;
    // The pane has a speak button (a property of the pane's class).
    virtual bool supportsSpeech() const { return false; }
    virtual QString stringToSpeak() const { return QString(); }
    virtual bool hasStringToSpeak() const { return !stringToSpeak().isEmpty(); }
    // The language to speak in; the program's current language by default (e.g. "en").
    virtual QString speechLocale() const;
};

// Reads a pane's text aloud with the speak button of its bottom bar: idle, or speaking (the
// button glows) from a press of the button until the next press, the end of the text, a change
// of the text or the pane's removal. The voice is the first one for the pane's language (the
// system's default voice first); without one, an alert says so once per language for the run
// of the program, and the default voice speaks. Without a speech engine in the build the pane
// has no speak button. Main thread only; call teardownSpeech() before releasing.
class PaneSpeech : public QObject
{
    Q_OBJECT
public:
    explicit PaneSpeech(PaneSpeechHost *host, QObject *parent = nullptr);
    ~PaneSpeech() override;

    // Whether this build can speak at all.
    static bool isSpeechAvailable();
    // Whether the missing-voice alert was shown for the language during this run.
    static bool missingVoiceAlertWasShownForLocale(const QString &locale);

    // The speak button (made on first request, enabled exactly while there is text, glowing
    // while speaking), or null for a pane without speech. A bar it is added to owns it.
    ButtonBarButton *speakButtonBarButton();

    void startStopSpeak(QObject *sender = nullptr);
    void stopSpeak(QObject *sender = nullptr);
    // Called by the pane whenever its text changed.
    void stringToSpeakChanged();
    void teardownSpeech();

    bool isSpeaking() const { return m_speechSynthesizer != nullptr; }
    // The engine's synthesizer while speaking (a QTextToSpeech), else null.
    QObject *speechSynthesizer() const { return m_speechSynthesizer; }

private:
    void speechSynthesizerDidFinishSpeaking();
    void updateButton();

    PaneSpeechHost *m_host = nullptr;
    QPointer<QObject> m_speechSynthesizer;
    QPointer<ButtonBarButton> m_speakButtonBarButton;
    bool m_sawSpeaking = false;
};
