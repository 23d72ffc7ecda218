#pragma once

#include <QString>

// The encoding the user chose for a GEDCOM file, kept in the user defaults by the file's
// absolute path so that the next import of the same file can propose it. Only the files most
// recently answered are kept.
namespace GedcomEncodingMemory {

inline constexpr int MaximumRememberedFiles = 50;
inline const QString EncodingsOfFilesKey = QStringLiteral("GedcomImportEncodingsOfFiles");

// 0 when nothing is known for the file.
quint32 previouslyUsedEncodingForFile(const QString &gedcomFilePath);
// Remembers a chosen encoding (0 is ignored); the file becomes the most recent one. Files in
// the program's temporary folder are not remembered.
void rememberEncodingForFile(const QString &gedcomFilePath, quint32 encoding);

} // namespace GedcomEncodingMemory
