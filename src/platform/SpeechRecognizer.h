#pragma once

#include "platform/Error.h"

#include <QString>

#include <functional>
#include <memory>

// Turns speech into text, offline and on this machine only. The program holds one shared
// recogniser; none is installed when the machine has no recognition engine, no language model
// or no input device, and dictation is then simply not offered.
class SpeechRecognizer
{
public:
    struct Callbacks
    {
        std::function<void()> didStart;                            // recording runs
        std::function<void(const QString &text)> didRecognizeText; // a finished utterance
        std::function<void(const Error &error)> didFail;           // recording ended by a failure
        std::function<void()> didStop;                             // recording ended normally
    };

    virtual ~SpeechRecognizer() = default;

    virtual bool isAvailable() const = 0;
    virtual bool isRecording() const = 0;
    // Starts recording; every outcome arrives through the callbacks, on the main thread.
    virtual void startRecording(Callbacks callbacks) = 0;
    virtual void stopRecording() = 0;

    static std::shared_ptr<SpeechRecognizer> sharedRecognizer();
    static void setSharedRecognizer(std::shared_ptr<SpeechRecognizer> recognizer);
};
