/*
 * Works out a file's encoding by weighing the declaration in its header against tests on the
 * bytes. scanHeader pulls the character set and version from the start of the text, then detect
 * goes through the cases in turn: UTF-16, a UTF-8 mark, no usable declaration, and last the
 * declared encoding. guessEightBitEncoding counts byte patterns to make a proposal where the
 * declaration cannot be used. The result holds both a verdict and the encoding to propose.
 */
#include "core/gedcom/GedcomEncodingDetector.h"

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomLine.h"

namespace {

// The header is read from the start of the file only.
constexpr qsizetype HeaderScanBytes = 64 * 1024;

struct HeaderValues
{
    QString charset;
    QString version;
};

// Walks the text line by line up to the second level 0 line. Lines that do not parse are passed
// over, and text whose first level 0 line is not HEAD gives empty values.
HeaderValues scanHeader(const QString &text)
{
    HeaderValues values;
    bool inHeader = false;
    bool inGedc = false;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        GedcomLine line;
        if (GedcomLine::parse(QStringView(text).mid(pos, end - pos), line)
            == GedcomLine::Result::Ok) {
            if (line.level == 0) {
                if (inHeader)
                    break;
                inHeader = line.tag.compare(u"HEAD", Qt::CaseInsensitive) == 0;
                if (!inHeader)
                    break;
            } else if (inHeader) {
                if (line.level == 1) {
                    // Each level 1 line sets this anew, so the VERS below 1 SOUR, the version of
                    // the writing program, is not taken for the version below 1 GEDC.
                    inGedc = line.tag.compare(u"GEDC", Qt::CaseInsensitive) == 0;
                    if (line.tag.compare(u"CHAR", Qt::CaseInsensitive) == 0)
                        values.charset = line.value.trimmed().toString();
                } else if (line.level == 2 && inGedc
                           && line.tag.compare(u"VERS", Qt::CaseInsensitive) == 0) {
                    values.version = line.value.trimmed().toString();
                }
            }
        }
        pos = end + 1;
    }
    return values;
}

} // namespace

int GedcomEncodingDetector::guessEightBitEncoding(QByteArrayView bytes)
{
    bool multiByte = false;
    // Pure ASCII is valid UTF-8 as well but has no multi-byte sequence; it falls through and ends
    // as WindowsLatin1.
    if (GedcomCharset::isValidUtf8(bytes, &multiByte) && multiByte)
        return GedcomEncoding::Utf8;
    // ANSEL puts its accents (0xE0–0xFE) right before an ASCII letter; Mac Roman has its
    // accented letters in 0x80–0x9F, where Windows-1252 has mostly punctuation.
    qsizetype anselMarks = 0, lowHigh = 0, upperHigh = 0, notWindows = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = p[i];
        if (c < 0x80)
            continue;
        // The last byte has no successor; 0 stands in, which is not a letter.
        const unsigned char next = i + 1 < bytes.size() ? p[i + 1] : 0;
        const bool nextIsLetter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
        if (c >= 0xE0 && c <= 0xFE && nextIsLetter)
            ++anselMarks;
        // These five bytes have no character in Windows-1252, so one of them speaks against it.
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            ++notWindows;
        if (c >= 0x80 && c <= 0x9F)
            ++lowHigh;
        else
            ++upperHigh;
    }
    const qsizetype high = lowHigh + upperHigh;
    // At least 80 percent of the high bytes must look like accents, in whole numbers: 8 of 10
    // gives 80 >= 80 and passes, 7 of 10 gives 70 and does not. The second test keeps text without
    // high bytes, where 0 >= 0 holds, from becoming ANSEL.
    if (anselMarks * 10 >= high * 8 && anselMarks > 0)
        return GedcomEncoding::Ansel;
    // Windows-1252 is far more common: Mac Roman only where Windows-1252 cannot read a byte.
    if (lowHigh > upperHigh && notWindows > 0)
        return GedcomEncoding::MacRoman;
    return GedcomEncoding::WindowsLatin1;
}

GedcomEncodingDetector::Result GedcomEncodingDetector::detect(QByteArrayView bytes)
{
    // The verdict starts out as Declared, which the UTF-8 mark branch below relies on when it
    // returns without setting one.
    Result result;
    GedcomCharset::ByteOrder order = GedcomCharset::ByteOrder::LittleEndian;
    bool utf16Bom = false;
    const bool utf16 = GedcomCharset::detectUtf16(bytes, &order, &utf16Bom);
    const bool utf8Bom = bytes.size() >= 3 && uchar(bytes[0]) == 0xEF && uchar(bytes[1]) == 0xBB
                         && uchar(bytes[2]) == 0xBF;
    result.utf16Order = order;

    const QByteArrayView afterBom = utf8Bom ? bytes.sliced(3) : bytes;
    const QByteArrayView head = afterBom.first(std::min(afterBom.size(), HeaderScanBytes));
    // fromLatin1 turns every byte into one character and cannot fail, so the ASCII tags can be
    // read before the 8-bit encoding is known.
    const QString headText = utf16 ? GedcomCharset::decode(head, GedcomEncoding::Utf16).text
                                   : QString::fromLatin1(head);
    const HeaderValues header = scanHeader(headText);
    result.declaredCharset = header.charset;
    result.declaredVersion = header.version;
    const bool version7 = header.version.startsWith(u'7');
    const int declared = GedcomEncoding::encodingForCharsetName(header.charset);
    result.declaredEncoding = declared;

    // Fills in the shared result, so the declared values must be stored in it before the first
    // call.
    auto contradicted = [&](int proposed, const QString &why) {
        result.verdict = Verdict::Contradicted;
        result.proposedEncoding = proposed;
        result.reason = why;
        return result;
    };

    if (utf16) {
        result.proposedEncoding = GedcomEncoding::Utf16;
        if (header.charset.isEmpty() || declared == GedcomEncoding::Utf16) {
            result.verdict = header.charset.isEmpty() ? Verdict::SelfEvident : Verdict::Declared;
            return result;
        }
        return contradicted(GedcomEncoding::Utf16,
                            QStringLiteral("the file is UTF-16 but declares %1")
                                .arg(header.charset));
    }

    const QByteArrayView body = utf8Bom ? bytes.sliced(3) : bytes;
    const bool ascii = GedcomCharset::isPureAscii(body);
    bool multiByte = false;
    const bool validUtf8 = GedcomCharset::isValidUtf8(body, &multiByte);
    if (utf8Bom) {
        if (!validUtf8)
            return contradicted(guessEightBitEncoding(body),
                                QStringLiteral("the file starts with a UTF-8 mark but is not "
                                               "valid UTF-8"));
        result.proposedEncoding = GedcomEncoding::Utf8;
        if (header.charset.isEmpty()) {
            result.verdict = Verdict::SelfEvident;
            return result;
        }
        // An ASCII body fits whatever was declared, so no question is raised; UTF-8 is still
        // proposed.
        if (declared == GedcomEncoding::Utf8 || ascii)
            return result;
        return contradicted(GedcomEncoding::Utf8,
                            QStringLiteral("the file starts with a UTF-8 mark but declares %1")
                                .arg(header.charset));
    }

    // None covers both an absent declaration and a name that is not known; header.charset tells
    // the two apart.
    if (declared == GedcomEncoding::None) {
        // GEDCOM 7 files are UTF-8 by definition and declare nothing.
        if (header.charset.isEmpty() && (version7 || ascii)) {
            result.proposedEncoding = version7 ? GedcomEncoding::Utf8 : GedcomEncoding::Ascii;
            result.verdict = Verdict::SelfEvident;
            // Without version 7 the body is known to be ASCII here, so only a version 7 file can
            // still fail the UTF-8 test, and its SelfEvident verdict is then replaced.
            if (!version7 || validUtf8)
                return result;
            return contradicted(guessEightBitEncoding(body),
                                QStringLiteral("a GEDCOM 7 file that is not valid UTF-8"));
        }
        result.verdict = header.charset.isEmpty() ? Verdict::Missing : Verdict::Unknown;
        result.proposedEncoding = ascii ? GedcomEncoding::Ascii : guessEightBitEncoding(body);
        result.reason = header.charset.isEmpty()
                            ? QStringLiteral("no character set declared")
                            : QStringLiteral("unknown character set %1").arg(header.charset);
        return result;
    }

    result.proposedEncoding = declared;
    result.verdict = Verdict::Declared;
    if (ascii)
        return result; // every 8-bit encoding reads ASCII alike

    switch (declared) {
    case GedcomEncoding::Utf16:
        return contradicted(guessEightBitEncoding(body),
                            QStringLiteral("the file declares UNICODE but is not UTF-16"));
    case GedcomEncoding::Utf8:
        if (!validUtf8)
            return contradicted(guessEightBitEncoding(body),
                                QStringLiteral("the file declares UTF-8 but is not valid UTF-8"));
        return result;
    // Covers ASCII and the 8-bit sets. The UTF-8 test comes first, so a file declared ASCII that
    // holds UTF-8 gets the more exact reason.
    default:
        // Multi-byte UTF-8 hardly ever happens by chance in 8-bit text.
        if (validUtf8 && multiByte)
            return contradicted(GedcomEncoding::Utf8,
                                QStringLiteral("the file declares %1 but is UTF-8")
                                    .arg(header.charset));
        if (declared == GedcomEncoding::Ascii)
            return contradicted(guessEightBitEncoding(body),
                                QStringLiteral("the file declares ASCII but has other "
                                               "characters"));
        return result;
    }
}
