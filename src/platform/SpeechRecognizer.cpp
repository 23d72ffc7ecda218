/*
 * Holds the shared recogniser in a function-local slot that starts empty; setting a new one drops
 * only the slot's own reference.
 */
#include "SpeechRecognizer.h"

namespace {
std::shared_ptr<SpeechRecognizer> &sharedSlot()
{
    static std::shared_ptr<SpeechRecognizer> recognizer;
    return recognizer;
}
} // namespace

std::shared_ptr<SpeechRecognizer> SpeechRecognizer::sharedRecognizer()
{
    return sharedSlot();
}

void SpeechRecognizer::setSharedRecognizer(std::shared_ptr<SpeechRecognizer> recognizer)
{
    sharedSlot() = std::move(recognizer);
}
