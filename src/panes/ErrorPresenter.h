#pragma once

#include "platform/Error.h"

// Shows an error to the user (application-modal). The application's presenter is one; the pane
// framework's own services (printing) report through it without knowing the application.
class ErrorPresenter
{
public:
    virtual ~ErrorPresenter() = default;
    virtual void presentError(const Error &error) = 0;
};
