/*
 * Answers whether a user is signed in: yes, unless a test has stored an override, which holds for
 * the whole process.
 */
#include "platform/TovaneID.h"

namespace {
std::optional<bool> &loggedInOverride()
{
    static std::optional<bool> value;
    return value;
}
} // namespace

TovaneID *TovaneID::sharedController()
{
    static TovaneID controller;
    return &controller;
}

bool TovaneID::isUserLoggedIn() const
{
    return loggedInOverride().value_or(true);
}

void TovaneID::setUserLoggedInOverrideForTesting(std::optional<bool> loggedIn)
{
    loggedInOverride() = loggedIn;
}
