#pragma once

#include "core/panes/FunctionPaneClass.h"

#include <QStringList>

#include <memory>

// The pane classes of the program by name. Registration happens while the program's libraries
// load (or in a test); lookups afterwards. Main thread only.
namespace FunctionPaneClassRegistry {

// Registers the class under its className(); a second class of the same name replaces the first.
void registerClass(std::shared_ptr<const FunctionPaneClass> paneClass);
void unregisterClass(const QString &className);
// The class of that name, or null.
const FunctionPaneClass *classNamed(const QString &className);
QStringList registeredClassNames();

} // namespace FunctionPaneClassRegistry
