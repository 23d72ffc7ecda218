#pragma once

#include <QString>

// Text encodings a GEDCOM file can be read or written in. The values are the string-encoding
// numbers the program passes around (encoding pop-ups, the encoding question of an import), with
// 40 standing for ANSEL, the character set of older GEDCOM files. 0 means "none" or, as the
// answer of the encoding question, "cancel the import".
namespace GedcomEncoding {

inline constexpr int None = 0;
inline constexpr int Ascii = 1;
inline constexpr int Utf8 = 4;
inline constexpr int Utf16 = 10;
inline constexpr int WindowsLatin1 = 12;
inline constexpr int MacRoman = 30;
inline constexpr int Ansel = 40;
// The DOS code pages: 437 (declared as IBMPC) and 850. Read, and written when asked for, but
// not offered among AllEncodings.
inline constexpr int DosLatinUS = int(0x80000400u);
inline constexpr int DosLatin1 = int(0x80000410u);

// Every encoding the reader understands, in the order offered to a user.
inline constexpr int AllEncodings[] = {Utf8, Utf16, Ascii, MacRoman, WindowsLatin1, Ansel};

bool isSupported(int encoding);

// English name of the encoding, as the value of HEAD.CHAR would be written for it.
QString charsetName(int encoding);

// The encoding a HEAD.CHAR value declares; None for values this reader does not know.
int encodingForCharsetName(const QString &charset);

} // namespace GedcomEncoding
