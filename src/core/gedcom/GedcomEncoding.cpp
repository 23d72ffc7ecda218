#include "core/gedcom/GedcomEncoding.h"

namespace GedcomEncoding {

bool isSupported(int encoding)
{
    for (const int e : AllEncodings)
        if (e == encoding)
            return true;
    return false;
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
    default: return QString();
    }
}

int encodingForCharsetName(const QString &charset)
{
    QString name = charset.trimmed().toUpper();
    name.remove(u' ');
    name.remove(u'-');
    name.remove(u'_');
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
    if (name == u"MACINTOSH" || name == u"MACROMAN" || name == u"MAC" || name == u"APPLEROMAN")
        return MacRoman;
    return None;
}

} // namespace GedcomEncoding
