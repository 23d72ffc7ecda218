/*
 * Keeps the two operations in function-local statics, made on first use and therefore ready
 * whenever setHandlers() is called; suspend() and resume() look them up at each call and skip an
 * empty one.
 */
#include "AutoSaveSuspension.h"

namespace {
std::function<void()> &suspendHandler()
{
    static std::function<void()> handler;
    return handler;
}
std::function<void()> &resumeHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void AutoSaveSuspension::setHandlers(std::function<void()> suspend, std::function<void()> resume)
{
    suspendHandler() = std::move(suspend);
    resumeHandler() = std::move(resume);
}

void AutoSaveSuspension::suspend()
{
    if (suspendHandler())
        suspendHandler()();
}

void AutoSaveSuspension::resume()
{
    if (resumeHandler())
        resumeHandler()();
}
