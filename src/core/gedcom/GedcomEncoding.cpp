/*
 * Translates between encoding numbers and the character set names of HEAD.CHAR. Several spellings
 * lead to one number, while each supported number has one name to write.
 */
#include "core/gedcom/GedcomEncoding.h"

namespace GedcomEncoding {

bool isSupported(int encoding)
{
    for (const int e : AllEncodings)
        if (e == encoding)
            return true;
    // The two DOS code pages are missing from AllEncodings, so the loop never finds them and they
    // are tested here.
    return encoding == DosLatinUS || encoding == DosLatin1;
}

QString charsetName(int encoding)
{
    switch (encoding) {
    case Ascii: return QStringLiteral("ASCII");
    case Utf8: return QStringLiteral("UTF-8");
    case Utf16: return QStringLiteral("UNICODE");
    case WindowsLatin1: return QStringLiteral("ANSI");
    case MacRoman: return QStringLiteral("MACINTOSH");
    case Ansel: return QStringLiteral("ANSEL");
    case DosLatinUS: return QStringLiteral("IBMPC");
    case DosLatin1: return QStringLiteral("IBM850");
    default: return QString();
    }
}

int encodingForCharsetName(const QString &charset)
{
    // Case, spaces, hyphens and underscores carry no meaning in the comparison: " iso_8859-1 "
    // becomes ISO88591 and gives WindowsLatin1. New names below must therefore be spelled in
    // capitals without them.
    QString name = charset.trimmed().toUpper();
    name.remove(u' ');
    name.remove(u'-');
    name.remove(u'_');
    // A value made up only of separators, such as "--", ends up here too.
    if (name.isEmpty())
        return None;
    if (name == u"UTF8")
        return Utf8;
    if (name == u"UNICODE" || name == u"UTF16" || name == u"UTF16LE" || name == u"UTF16BE"
        || name == u"UCS2")
        return Utf16;
    if (name == u"ANSEL")
        return Ansel;
    if (name == u"ASCII" || name == u"USASCII")
        return Ascii;
    if (name == u"ANSI" || name == u"WINDOWS1252" || name == u"CP1252" || name == u"ISO88591"
        || name == u"LATIN1" || name == u"IBMWINDOWS" || name == u"WINDOWS")
        return WindowsLatin1;
    if (name == u"IBMPC" || name == u"IBM437" || name == u"CP437" || name == u"PC8"
        || name == u"DOS" || name == u"IBMDOS" || name == u"MSDOS")
        return DosLatinUS;
    if (name == u"IBM850" || name == u"CP850" || name == u"DOS850" || name == u"PC850")
        return DosLatin1;
    if (name == u"MACINTOSH" || name == u"MACROMAN" || name == u"MAC" || name == u"APPLEROMAN")
        return MacRoman;
    return None;
}

} // namespace GedcomEncoding
