#include "core/web/CoreNetworkServices.h"

#include "platform/LibraryModule.h"

#include <dlfcn.h>

namespace {

// The function the network library exports for its services.
constexpr char ServicesSymbol[] = "arborloreCoreNetworkServices";

} // namespace

CoreNetworkServices::~CoreNetworkServices() = default;

CoreNetworkServices *CoreNetworkServices::instance()
{
    using ServicesFunction = CoreNetworkServices *(*)();
    static CoreNetworkServices *const services = [] {
        // Linked into the process (the program, its tests): found among the loaded libraries.
        auto function = reinterpret_cast<ServicesFunction>(dlsym(RTLD_DEFAULT, ServicesSymbol));
        if (!function)
            function = reinterpret_cast<ServicesFunction>(
                LibraryModule::resolve(QStringLiteral(ARBORLORE_CORE_NETWORK_NAME),
                                       QStringLiteral(ARBORLORE_CORE_NETWORK_BUILD_DIR), ServicesSymbol));
        return function ? function() : nullptr;
    }();
    return services;
}
