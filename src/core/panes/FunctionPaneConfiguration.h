#pragma once

#include <QString>

#include <memory>

// What a pane description needs of a configuration object of the core: a counted object of a
// named class that can be copied with a store of its own. The configuration classes of the
// core implement it (an adapter until they do); descriptions use nothing else of them.
class FunctionPaneConfiguration
{
public:
    virtual ~FunctionPaneConfiguration() = default;

    // The class name that keys the configuration in a description's map.
    virtual QString configurationClassName() const = 0;
    virtual void increaseUsageCountOfConfiguration() = 0;
    virtual void returnConfiguration() = 0;
    // A new configuration with the same settings in a local store, counted once for the caller.
    virtual std::shared_ptr<FunctionPaneConfiguration>
    createCopyAndReturnNewConfigurationWithLocalStore() const = 0;
};

using FunctionPaneConfigurationPtr = std::shared_ptr<FunctionPaneConfiguration>;
