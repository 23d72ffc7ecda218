#pragma once

#include "platform/SpeechRecognizer.h"

// A recogniser that tests drive by hand: start and stop only record the call and keep the
// callbacks, which the test then calls as the engine would.
class FakeSpeechRecognizer : public SpeechRecognizer
{
public:
    bool available = true;
    bool recording = false;
    int starts = 0;
    int stops = 0;
    Callbacks callbacks;

    bool isAvailable() const override { return available; }
    bool isRecording() const override { return recording; }
    void startRecording(Callbacks c) override
    {
        ++starts;
        callbacks = std::move(c);
    }
    void stopRecording() override { ++stops; }

    void reportStarted()
    {
        recording = true;
        if (callbacks.didStart)
            callbacks.didStart();
    }
    void reportStopped()
    {
        recording = false;
        if (callbacks.didStop)
            callbacks.didStop();
    }
};
