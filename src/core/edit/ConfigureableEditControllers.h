#pragma once

#include <QString>

// The editors whose layout the user can configure, and the names their cards go by in the
// preferences (where no editor is open to ask).
namespace ConfigureableEditControllers {

// Registers every configurable editor and its configuration class (once; later calls do
// nothing), so BaseEditControllerConfiguration lists them before any editor was opened.
void registerAll();

// The title of a content-controller class as its card shows it; empty for an unknown name.
QString localizedTitleForContentControllerClassName(const QString &className);

} // namespace ConfigureableEditControllers
