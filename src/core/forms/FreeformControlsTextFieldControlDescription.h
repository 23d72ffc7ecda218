/*
 * Holds the settings and the dictation state of a text field. The settings are stored as content
 * of the description, while the speech states change only through private setters that notify
 * observers by key. A view calls startRecordingSpeech and stopRecordingSpeech and watches the two
 * keys for the outcome, because both calls only ask and the recogniser answers through callbacks.
 * Speech errors go to the delegates instead.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "platform/Error.h"
#include "platform/Observable.h"

#include <QString>

#include <memory>

class FreeformControlsTextFieldControlDescription;
class SpeechRecognizer;

// Receives dictation errors. The empty default lets a class derive from it without overriding
// anything.
class FreeformControlsTextFieldControlDescriptionDelegate
{
public:
    virtual ~FreeformControlsTextFieldControlDescriptionDelegate() = default;
    virtual void freeformControlsTextFieldControlDescriptionDidEncounterErrorDuringSpeech(
        FreeformControlsTextFieldControlDescription *description, const Error &error)
    {
        Q_UNUSED(description);
        Q_UNUSED(error);
    }
};

// Text typed into a form, one or more wrapping lines. Dictation goes through the shared
// SpeechRecognizer: recognised words are appended to the value. The two speech states are
// observable under the keys "isRecordingSpeech" and "speechIsCurrentlySettingUpOrTearingDown".
class FreeformControlsTextFieldControlDescription : public FreeformControlsBaseControlDescription,
                                                    public Observable
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsTextFieldControlDescription)

public:
    // Passed to observers before and after each change of the matching state.
    static inline const QString IsRecordingSpeechKey = QStringLiteral("isRecordingSpeech");
    static inline const QString SpeechIsCurrentlySettingUpOrTearingDownKey =
        QStringLiteral("speechIsCurrentlySettingUpOrTearingDown");

    explicit FreeformControlsTextFieldControlDescription(const QString &identifier = {});
    ~FreeformControlsTextFieldControlDescription() override;

    QString placeholderString() const { return m_placeholderString; }
    void setPlaceholderString(const QString &placeholder)
    {
        setContentMember(m_placeholderString, placeholder);
    }
    // Every keystroke is assigned, not only the finished edit.
    bool continuouslyUpdatesValue() const { return m_continuouslyUpdatesValue; }
    void setContinuouslyUpdatesValue(bool continuously)
    {
        setContentMember(m_continuouslyUpdatesValue, continuously);
    }

    // Dictation.
    bool supportsSpeech() const { return m_supportsSpeech; }
    void setSupportsSpeech(bool supports) { setContentMember(m_supportsSpeech, supports); }
    // Asks only whether a recogniser exists and is ready; supportsSpeech is a separate condition,
    // and a start needs both.
    bool speechIsAvailable() const;
    bool isRecordingSpeech() const { return m_isRecordingSpeech; }
    bool speechIsCurrentlySettingUpOrTearingDown() const { return m_speechSwitching; }
    // Does nothing when speech is unsupported or unavailable, or while a recording, set-up or stop
    // is under way. Recording counts as begun only once the recogniser confirms it.
    void startRecordingSpeech();
    // isRecordingSpeech stays true until the recogniser confirms the stop or fails.
    void stopRecordingSpeech();
    // The recogniser used; the shared one unless set.
    void setSpeechRecognizer(std::shared_ptr<SpeechRecognizer> recognizer);

    void addTextFieldDelegate(FreeformControlsTextFieldControlDescriptionDelegate *delegate)
    {
        m_textFieldDelegates.addDelegate(delegate);
    }
    void removeTextFieldDelegate(FreeformControlsTextFieldControlDescriptionDelegate *delegate)
    {
        m_textFieldDelegates.removeDelegate(delegate);
    }

private:
    // Null when a null recogniser was set, so callers have to test the result.
    std::shared_ptr<SpeechRecognizer> recognizer() const;
    void setRecording(bool recording);
    void setSwitching(bool switching);
    void appendRecognizedText(const QString &text);
    void reportSpeechError(const Error &error);

    QString m_placeholderString;
    bool m_continuouslyUpdatesValue = false;
    bool m_supportsSpeech = false;
    // Together with m_speechSwitching this gives the state: both false is idle, switching alone is
    // setting up, recording alone is recording, both true is tearing down.
    bool m_isRecordingSpeech = false;
    bool m_speechSwitching = false;
    // Set from a stop request until didStop or didFail; it blocks a second stop and makes a late
    // didStart be ignored.
    bool m_stopping = false;
    // Tells a recogniser deliberately set to null from one that was never set.
    bool m_hasOwnRecognizer = false;
    std::shared_ptr<SpeechRecognizer> m_recognizer;
    // Outlives this description in the recogniser's callbacks, which then do nothing.
    std::shared_ptr<FreeformControlsTextFieldControlDescription *> m_alive;
    // Told about speech errors only; state changes go out through the Observable keys.
    DelegateList<FreeformControlsTextFieldControlDescriptionDelegate> m_textFieldDelegates;
};
