#pragma once

#include <QFunctionPointer>
#include <QString>

// A part of the program built as a module of its own, for what needs a large library of
// another project (face detection, PDF structure): opened when it is first used, not with the
// program, so that a run which never uses it never loads that library. A module is looked for
// beside the program's libraries (bin/../lib), then in the folder it was built into; once
// opened it stays loaded. Any thread.
namespace LibraryModule {

// The function symbol of the module fileName, or nullptr when the module cannot be opened or
// has no such function.
QFunctionPointer resolve(const QString &fileName, const QString &buildFolder, const char *symbol);

} // namespace LibraryModule
