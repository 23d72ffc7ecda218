/*
 * Runs dictation for a text field as a small state machine around a SpeechRecognizer. A start
 * marks the field as switching until the recogniser answers; then it is recording until a stop,
 * which marks it as switching again, or until a failure. The answers arrive in callbacks that may
 * come after the field is gone, so they reach it through a weak handle. Recognised text goes into
 * the value and errors go to the delegates.
 */
#include "FreeformControlsTextFieldControlDescription.h"

#include "platform/SpeechRecognizer.h"

FreeformControlsTextFieldControlDescription::FreeformControlsTextFieldControlDescription(
    const QString &identifier)
    : FreeformControlsBaseControlDescription(identifier)
    , m_alive(std::make_shared<FreeformControlsTextFieldControlDescription *>(this))
{
}

// The handle is cleared first, so an answer to the stop below no longer reaches an object being
// destroyed. A recogniser that is still setting up is stopped as well.
FreeformControlsTextFieldControlDescription::~FreeformControlsTextFieldControlDescription()
{
    *m_alive = nullptr;
    if (m_isRecordingSpeech || m_speechSwitching)
        if (auto r = recognizer())
            r->stopRecording();
}

std::shared_ptr<SpeechRecognizer> FreeformControlsTextFieldControlDescription::recognizer() const
{
    // The flag decides, not the pointer: setting a null recogniser leaves the field without speech
    // instead of falling back to the shared one.
    return m_hasOwnRecognizer ? m_recognizer : SpeechRecognizer::sharedRecognizer();
}

void FreeformControlsTextFieldControlDescription::setSpeechRecognizer(
    std::shared_ptr<SpeechRecognizer> recognizer)
{
    m_recognizer = std::move(recognizer);
    m_hasOwnRecognizer = true;
    noteContentChanged();
}

bool FreeformControlsTextFieldControlDescription::speechIsAvailable() const
{
    const auto r = recognizer();
    return r && r->isAvailable();
}

void FreeformControlsTextFieldControlDescription::setRecording(bool recording)
{
    if (m_isRecordingSpeech == recording)
        return;
    // Observers are told before and after the change; the test above spares them calls when
    // nothing changes.
    willChangeValueForKey(IsRecordingSpeechKey);
    m_isRecordingSpeech = recording;
    didChangeValueForKey(IsRecordingSpeechKey);
}

void FreeformControlsTextFieldControlDescription::setSwitching(bool switching)
{
    if (m_speechSwitching == switching)
        return;
    willChangeValueForKey(SpeechIsCurrentlySettingUpOrTearingDownKey);
    m_speechSwitching = switching;
    didChangeValueForKey(SpeechIsCurrentlySettingUpOrTearingDownKey);
}

void FreeformControlsTextFieldControlDescription::startRecordingSpeech()
{
    const auto r = recognizer();
    if (!m_supportsSpeech || !r || !r->isAvailable() || m_isRecordingSpeech || m_speechSwitching)
        return;
    // Set before the recogniser is called, so a callback that comes at once finds the state it has
    // to end. Until then a second start is refused.
    setSwitching(true);
    // Weak, so the callbacks do not keep the handle alive: after destruction the lock fails, and
    // during the destructor the pointer inside is null.
    const std::weak_ptr<FreeformControlsTextFieldControlDescription *> alive = m_alive;
    auto self = [alive]() -> FreeformControlsTextFieldControlDescription * {
        const auto p = alive.lock();
        return p ? *p : nullptr;
    };
    SpeechRecognizer::Callbacks callbacks;
    callbacks.didStart = [self] {
        if (auto d = self()) {
            if (d->m_stopping)
                return; // stopped while setting up: the stop's answer ends it
            // Recording goes on before switching goes off, so observers never see a moment with
            // both off.
            d->setRecording(true);
            d->setSwitching(false);
        }
    };
    callbacks.didRecognizeText = [self](const QString &text) {
        if (auto d = self())
            d->appendRecognizedText(text);
    };
    // The field is idle again before the error is reported, so that is the state a delegate finds.
    callbacks.didFail = [self](const Error &error) {
        if (auto d = self()) {
            d->m_stopping = false;
            d->setRecording(false);
            d->setSwitching(false);
            d->reportSpeechError(error);
        }
    };
    // Also covers a recogniser that ends on its own, since the state is cleared without asking
    // whether a stop was requested.
    callbacks.didStop = [self] {
        if (auto d = self()) {
            d->m_stopping = false;
            d->setRecording(false);
            d->setSwitching(false);
        }
    };
    r->startRecording(std::move(callbacks));
}

void FreeformControlsTextFieldControlDescription::stopRecordingSpeech()
{
    const auto r = recognizer();
    // Recording, or still setting up (a window that closes meanwhile stops it too); a stop
    // already under way is not repeated.
    if (!r || m_stopping || (!m_isRecordingSpeech && !m_speechSwitching))
        return;
    // For a stop during set-up, switching is already true, a late didStart is ignored because of
    // this flag, and didStop ends the switching, so recording is never announced.
    m_stopping = true;
    setSwitching(true);
    r->stopRecording();
}

void FreeformControlsTextFieldControlDescription::appendRecognizedText(const QString &text)
{
    const QString words = text.trimmed();
    if (words.isEmpty())
        return;
    const QString current = findValue().toString();
    // A space is added only where one is missing: Hello and world give Hello world, while an empty
    // value or one ending in a line break takes the words directly.
    const bool needsSpace = !current.isEmpty() && !current.back().isSpace();
    assignValue(current + (needsSpace ? QStringLiteral(" ") : QString()) + words);
    // Longer text may wrap onto a further line.
    markAsPotentialLayoutChanged();
}

void FreeformControlsTextFieldControlDescription::reportSpeechError(const Error &error)
{
    m_textFieldDelegates.forEach([&](FreeformControlsTextFieldControlDescriptionDelegate *d) {
        d->freeformControlsTextFieldControlDescriptionDidEncounterErrorDuringSpeech(this, error);
    });
}
