#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PreferencePane;

// The pane classes the preferences window can make, by class name. Each pane class registers
// itself in its own source file with ALR_REGISTER_PREFERENCE_PANE(ClassName); the window makes
// a registered class by name and a plain PreferencePane for any other name.
namespace PreferencePaneRegistry {

using Factory = std::function<std::unique_ptr<PreferencePane>()>;

// False (and nothing changes) when the name is empty or registered already.
bool registerPaneClass(const QString &className, Factory factory);
bool isRegistered(const QString &className);
// A new pane of the class; null for an unknown name.
std::unique_ptr<PreferencePane> createPane(const QString &className);
QStringList registeredClassNames();

} // namespace PreferencePaneRegistry

#define ALR_REGISTER_PREFERENCE_PANE(ClassName)                                                   \
    namespace {                                                                                   \
    const bool ClassName##_isRegistered = PreferencePaneRegistry::registerPaneClass(              \
        QStringLiteral(#ClassName), [] { return std::make_unique<ClassName>(); });                \
    }
