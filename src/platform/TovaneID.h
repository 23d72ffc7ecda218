#pragma once

#include <optional>

// The maker's account service. Nothing here talks to an account server and no picture or
// other data leaves the machine, so the one controller always answers that a user is signed
// in; features that would ask for a sign-in go straight to work. Tests can make it answer "not
// signed in" to check the path a refused sign-in takes.
class TovaneID
{
public:
    static TovaneID *sharedController();

    bool isUserLoggedIn() const;
    // There is no sign-in view: a feature that finds no signed-in user treats it as a sign-in
    // the user did not complete.
    bool canPresentLoginViewController() const { return false; }

    // Test seam: the answer of isUserLoggedIn (nullopt: the normal answer).
    static void setUserLoggedInOverrideForTesting(std::optional<bool> loggedIn);

private:
    TovaneID() = default;
};
