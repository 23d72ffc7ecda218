#pragma once

#include <QString>

// Something that answers menu commands by name, as the links of a responder chain: the menu bar
// asks each target in turn and the first that responds to a command validates and runs it.
class MenuCommandTarget
{
public:
    virtual ~MenuCommandTarget() = default;
    virtual bool respondsToMenuAction(const QString &action) const = 0;
    virtual bool validateMenuAction(const QString &action) const = 0;
    // Runs the command when it is enabled; false when it did not run.
    virtual bool performMenuAction(const QString &action) = 0;
};
