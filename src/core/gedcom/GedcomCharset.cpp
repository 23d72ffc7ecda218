/*
 * Turns file bytes into UTF-16 text and back with one decoder per kind of encoding and a shared
 * set of lookup tables. decode and encode are the entry points and choose a routine by encoding
 * number, falling back to UTF-8 for a number they do not list. The eight-bit encoder looks
 * characters up in hashes built once from the same arrays the decoders read, so a table entry has
 * to be changed in one place only. ANSEL has its own path in both directions because its marks
 * stand before the letter.
 */
#include "core/gedcom/GedcomCharset.h"

#include "core/gedcom/GedcomEncoding.h"

#include <QHash>

#include <array>
#include <cstring>

namespace {

// Fits in one UTF-16 unit, so decoders that write into a presized buffer can put it in place of a
// bad unit without moving the rest.
constexpr char16_t Replacement = 0xFFFD;

// Mac OS Roman, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> MacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4,
    0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
    0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020,
    0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4,
    0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202,
    0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1,
    0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3,
    0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A,
    0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC,
    0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF,
    0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// DOS code page 437 ("IBMPC"), bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> Cp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// DOS code page 850, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> Cp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2,
    0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4,
    0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD,
    0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0,
    0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// Windows-1252, bytes 0x80 to 0x9F; the five undefined bytes keep their C1 control value, as
// web browsers read them. Bytes 0xA0 to 0xFF are Latin-1.
constexpr std::array<char16_t, 32> Windows1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// ANSEL spacing characters, bytes 0xA0 to 0xCF (0 = undefined). 0xC7 and 0xCF both stand for
// the sharp s: the first is the MARC assignment, the second the one older GEDCOM writers used.
constexpr std::array<char16_t, 48> AnselSpacing = {
    0x0000, 0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE,
    0x00B1, 0x01A0, 0x01AF, 0x02BC, 0x0000, 0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6,
    0x0153, 0x02BA, 0x0131, 0x00A3, 0x00F0, 0x0000, 0x01A1, 0x01B0, 0x25A1, 0x25A0, 0x00B0,
    0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, 0x20AC, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0065, 0x006F, 0x00DF};

// ANSEL combining marks, bytes 0xE0 to 0xFE (0 = undefined). In ANSEL they come before the
// letter they belong to; in Unicode after it.
constexpr std::array<char16_t, 31> AnselCombining = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030C, 0x030A,
    0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333,
    0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23, 0x0000, 0x0000, 0x0313};

// The range test must come before the lookup, as the table has only 31 entries. 0xFC and 0xFD are
// zero there, so they are not marks and end up counted as invalid by decodeAnsel.
bool isAnselCombiningByte(unsigned char b)
{
    return b >= 0xE0 && b <= 0xFE && AnselCombining[b - 0xE0] != 0;
}

// Answers 0 for an undefined byte, but also for the NUL byte itself, so callers have to check that
// the byte was not 0 before they call it invalid. Combining bytes give 0 too; decodeAnsel
// therefore tests for them first.
char16_t anselSpacingChar(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b >= 0xA0 && b <= 0xCF)
        return AnselSpacing[b - 0xA0];
    // Zero-width joiner and non-joiner of MARC-8.
    if (b == 0x8D)
        return 0x200D;
    if (b == 0x8E)
        return 0x200C;
    return 0;
}

void noteInvalid(GedcomCharset::Decoded &out, qsizetype offset)
{
    // Only the first call sets the offset. It is the lowest one because the decoders report from
    // the front of the input to its end.
    if (out.invalidSequences++ == 0)
        out.firstInvalidOffset = offset;
}

// Well-formed input is converted in one go by Qt. The loop further down runs only for damaged
// input, where it gives one U+FFFD for each byte that starts no valid character and notes where
// the first one was.
GedcomCharset::Decoded decodeUtf8(QByteArrayView bytes)
{
    GedcomCharset::Decoded out;
    // Length of the byte-order mark. It is added back when an offset is reported, so that offsets
    // count from the start of the input and not from the body.
    qsizetype start = 0;
    if (bytes.size() >= 3 && uchar(bytes[0]) == 0xEF && uchar(bytes[1]) == 0xBB
        && uchar(bytes[2]) == 0xBF)
        start = 3;
    const QByteArrayView body = bytes.sliced(start);
    if (GedcomCharset::isValidUtf8(body)) {
        out.text = QString::fromUtf8(body);
        return out;
    }
    // Enough for any outcome: one to three bytes give one UTF-16 unit, four bytes give two, and a
    // bad byte gives one.
    out.text.reserve(body.size());
    const auto *p = reinterpret_cast<const unsigned char *>(body.data());
    const qsizetype n = body.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out.text.append(QChar(c));
            ++i;
            continue;
        }
        // Stays 0 for bytes that cannot start a character: continuation bytes 0x80 to 0xBF, 0xC0
        // and 0xC1, which could only start overlong forms, and 0xF5 upwards, which would lie
        // beyond U+10FFFF.
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2, cp = c & 0x1F, minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3, cp = c & 0x0F, minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4, cp = c & 0x07, minimum = 0x10000;
        }
        // A sequence cut off by the end of the input is bad as well, and this test keeps the loop
        // below from reading past the end. The bytes E2 82 AC build up as 0x2, 0x82, 0x20AC, the
        // euro sign.
        bool ok = length > 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The shape alone is not enough: E0 81 81 has the right form but yields 0x41, below the
        // minimum of 0x800 for three bytes. Surrogate values are no characters of their own
        // either.
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            noteInvalid(out, start + i);
            out.text.append(QChar(Replacement));
            // Step over the one byte only, not the length it announced, so that a good character
            // right behind it is still read: C3 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Characters above U+FFFF take a surrogate pair. For U+1F600, v is 0xF600; the upper
            // ten bits give 0xD83D and the lower ten 0xDE00.
            const char32_t v = cp - 0x10000;
            out.text.append(QChar(char16_t(0xD800 + (v >> 10))));
            out.text.append(QChar(char16_t(0xDC00 + (v & 0x3FF))));
        } else {
            out.text.append(QChar(char16_t(cp)));
        }
        i += length;
    }
    return out;
}

GedcomCharset::Decoded decodeUtf16(QByteArrayView bytes)
{
    GedcomCharset::Decoded out;
    // detectUtf16 writes the order only when it can tell. Its answer is not looked at here, so
    // input it cannot judge is read as little-endian.
    GedcomCharset::ByteOrder order = GedcomCharset::ByteOrder::LittleEndian;
    bool bom = false;
    GedcomCharset::detectUtf16(bytes, &order, &bom);
    const qsizetype start = bom ? 2 : 0;
    // The division drops an odd last byte, which is dealt with after the loops.
    const qsizetype units = (bytes.size() - start) / 2;
    out.text.resize(units);
    // This pointer holds only while the text keeps its size; the one append comes after both loops
    // for that reason.
    char16_t *dst = reinterpret_cast<char16_t *>(out.text.data());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + start;
    const bool little = order == GedcomCharset::ByteOrder::LittleEndian;
    for (qsizetype i = 0; i < units; ++i) {
        // The bytes E9 00 give 0x00E9 in little-endian order, 00 E9 the same in big-endian order.
        const unsigned a = p[2 * i], b = p[2 * i + 1];
        dst[i] = char16_t(little ? (a | (b << 8)) : ((a << 8) | b));
    }
    // Unpaired surrogates cannot be shown; replace them so that later steps see valid text.
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = dst[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && dst[i + 1] >= 0xDC00
            && dst[i + 1] <= 0xDFFF) {
            // A proper pair: step over its second half too, or the next round would take that for
            // an unpaired surrogate.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            dst[i] = Replacement;
            noteInvalid(out, start + 2 * i);
        }
    }
    // A single byte left at the end is half a unit. It is reported last, which keeps the offsets
    // in rising order.
    if ((bytes.size() - start) % 2 != 0) {
        noteInvalid(out, bytes.size() - 1);
        out.text.append(QChar(Replacement));
    }
    return out;
}

// One byte gives exactly one UTF-16 unit, so the text gets its full size at once. Not for ANSEL,
// where marks have to change places with their letters.
GedcomCharset::Decoded decodeSingleByte(QByteArrayView bytes, int encoding)
{
    GedcomCharset::Decoded out;
    out.text.resize(bytes.size());
    char16_t *dst = reinterpret_cast<char16_t *>(out.text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = uchar(bytes[i]);
        char16_t u = GedcomCharset::singleByteToUnicode(c, encoding);
        // 0 means undefined except for the NUL byte, which is kept as it is. For ASCII this
        // catches the bytes from 0x80 up, since singleByteToUnicode has no table for it.
        if (u == 0 && c != 0) {
            noteInvalid(out, i);
            u = Replacement;
        }
        dst[i] = u;
    }
    return out;
}

// Marks are held back until the next spacing character arrives and are then put behind it. The
// bytes E2 65 are an acute and an "e"; they become "e" plus U+0301, and normalization makes that
// one é.
GedcomCharset::Decoded decodeAnsel(QByteArrayView bytes)
{
    GedcomCharset::Decoded out;
    out.text.reserve(bytes.size());
    QString marks;
    QString pending; // text since the last flush, normalized together with its marks
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    // Moves the collected text to the output in composed form. Outside the end of the input and
    // line breaks it is called with no marks waiting, so no letter is cut off from its marks.
    auto flush = [&]() {
        if (!marks.isEmpty()) {
            // Marks with nothing to sit on are kept after a space, as Unicode writes them.
            pending.append(QChar(u' '));
            pending.append(marks);
            marks.clear();
        }
        if (!pending.isEmpty()) {
            out.text.append(pending.normalized(QString::NormalizationForm_C));
            pending.clear();
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (isAnselCombiningByte(c)) {
            marks.append(QChar(AnselCombining[c - 0xE0]));
            continue;
        }
        char16_t u = anselSpacingChar(c);
        if (u == 0 && c != 0) {
            noteInvalid(out, i);
            u = Replacement;
        }
        // Only with no marks waiting; otherwise this letter is the one they belong to and has to
        // go through the normalized path.
        if (u < 0x80 && marks.isEmpty()) {
            // Plain ASCII needs no normalization; keep the fast path cheap.
            if (!pending.isEmpty())
                flush();
            // The flush above has to come first, or this character would overtake the text still
            // pending.
            out.text.append(QChar(u));
            continue;
        }
        // Reached only when marks are waiting, as a plain line break takes the path above. The
        // flush gives the marks a space to sit on, so they stay on their own line and do not
        // attach to the break.
        if (u == u'\r' || u == u'\n') {
            flush();
            out.text.append(QChar(u));
            continue;
        }
        // Here the order turns round: letter first, then the marks in the order they were read.
        pending.append(QChar(u));
        pending.append(marks);
        marks.clear();
        // Keeps the pending text short in long runs of non-ASCII characters. Cutting here is fine
        // because the marks of the last letter have just been added.
        if (pending.size() > 256)
            flush();
    }
    // Brings out the pending text and any marks the input ended on.
    flush();
    return out;
}

// Plain forms for characters an 8-bit encoding cannot hold.
QString fallbackFor(char32_t c)
{
    // The answers are pure ASCII and so fit each eight-bit target. An empty one tells
    // encodeEightBit to write "?".
    switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return QStringLiteral("'");
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return QStringLiteral("\"");
    case 0x2013: case 0x2014: case 0x2212: return QStringLiteral("-");
    case 0x2026: return QStringLiteral("...");
    case 0x00A0: return QStringLiteral(" ");
    // The letters from here on have no Unicode decomposition, so taking off marks does not reduce
    // them to a plain letter and their replacement has to be listed.
    case 0x00DF: return QStringLiteral("ss");
    case 0x00C6: return QStringLiteral("AE");
    case 0x00E6: return QStringLiteral("ae");
    case 0x0152: return QStringLiteral("OE");
    case 0x0153: return QStringLiteral("oe");
    case 0x00D8: return QStringLiteral("O");
    case 0x00F8: return QStringLiteral("o");
    case 0x0141: return QStringLiteral("L");
    case 0x0142: return QStringLiteral("l");
    case 0x0110: return QStringLiteral("D");
    case 0x0111: return QStringLiteral("d");
    case 0x20AC: return QStringLiteral("EUR");
    default: return QString();
    }
}

// Maps characters back to bytes from 0x80 up. The hashes are built on the first call and live as
// long as the program, so the reference stays valid. An encoding without a table gets the empty
// one, in which each lookup misses.
const QHash<char16_t, unsigned char> &reverseTable(int encoding)
{
    static const QHash<char16_t, unsigned char> macRoman = [] {
        QHash<char16_t, unsigned char> h;
        for (int i = 0; i < 128; ++i)
            h.insert(MacRomanHigh[i], uchar(0x80 + i));
        return h;
    }();
    static const auto dos = [](const std::array<char16_t, 128> &high) {
        QHash<char16_t, unsigned char> h;
        for (int i = 0; i < 128; ++i)
            h.insert(high[i], uchar(0x80 + i));
        return h;
    };
    static const QHash<char16_t, unsigned char> cp437 = dos(Cp437High);
    static const QHash<char16_t, unsigned char> cp850 = dos(Cp850High);
    static const QHash<char16_t, unsigned char> windows = [] {
        QHash<char16_t, unsigned char> h;
        for (int i = 0; i < 32; ++i)
            h.insert(Windows1252C1[i], uchar(0x80 + i));
        // From 0xA0 up byte and character value are equal, so no array is needed.
        for (int i = 0xA0; i < 0x100; ++i)
            h.insert(char16_t(i), uchar(i));
        return h;
    }();
    static const QHash<char16_t, unsigned char> ansel = [] {
        QHash<char16_t, unsigned char> h;
        for (int i = 0; i < 48; ++i) {
            // 'e' and 'o' of the midline forms and the second sharp s are read-only.
            const char16_t u = AnselSpacing[i];
            // The lower bound also leaves out undefined entries, which are 0. The first entry
            // wins, so the sharp s is written as 0xC7 and not as 0xCF.
            if (u >= 0x80 && !h.contains(u))
                h.insert(u, uchar(0xA0 + i));
        }
        // Marks share the hash with the spacing characters; encodeEightBit is the one that sorts
        // their bytes in front of the letter.
        for (int i = 0; i < 31; ++i)
            if (AnselCombining[i] != 0)
                h.insert(AnselCombining[i], uchar(0xE0 + i));
        return h;
    }();
    static const QHash<char16_t, unsigned char> none;
    switch (encoding) {
    case GedcomEncoding::MacRoman: return macRoman;
    case GedcomEncoding::DosLatinUS: return cp437;
    case GedcomEncoding::DosLatin1: return cp850;
    case GedcomEncoding::WindowsLatin1: return windows;
    case GedcomEncoding::Ansel: return ansel;
    default: return none;
    }
}

bool isCombiningMark(char32_t c)
{
    const auto cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
           || cat == QChar::Mark_Enclosing;
}

// Appends the bytes of one character of an 8-bit encoding; false when it has none there.
bool appendByte(QByteArray &out, char32_t c, int encoding)
{
    // ASCII has the same bytes in each encoding handled here, so the tables need no entries for
    // it.
    if (c < 0x80) {
        out.append(char(c));
        return true;
    }
    // The tables are keyed by 16 bits. Without the upper limit U+100E9 would be cut to U+00E9 and
    // come out as é.
    if (encoding == GedcomEncoding::Ascii || c > 0xFFFF)
        return false;
    const auto &table = reverseTable(encoding);
    const auto it = table.constFind(char16_t(c));
    if (it == table.constEnd())
        return false;
    out.append(char(it.value()));
    return true;
}

// Works through the text one base character with its marks at a time. Each such cluster is first
// tried without loss; if one of its characters has no byte, the whole cluster is written in a
// plain form and counted as one substitution, however many characters it has.
QByteArray encodeEightBit(QStringView text, int encoding, qsizetype *substitutions)
{
    QByteArray out;
    out.reserve(text.size());
    const bool ansel = encoding == GedcomEncoding::Ansel;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const char16_t u = text[i].unicode();
        // An ASCII letter may be the base of an accented one: "e" followed by U+0301 must not be
        // written as a bare "e". The comparison with 0x300, where combining marks begin, spares
        // most text the category lookup.
        const bool markFollows = i + 1 < n && text[i + 1].unicode() >= 0x300
                                 && isCombiningMark(text[i + 1].unicode());
        if (u < 0x80 && !markFollows) {
            out.append(char(u));
            ++i;
            continue;
        }
        // One grapheme: a base character with the combining marks that follow it.
        qsizetype end = i + 1;
        // Takes both halves of a surrogate pair, which would otherwise be handled as two broken
        // characters.
        if (QChar::isHighSurrogate(u) && end < n && text[end].isLowSurrogate())
            ++end;
        while (end < n && isCombiningMark(text[end].unicode()))
            ++end;
        const QString cluster = text.mid(i, end - i).toString();
        // Move on now, since the branches below leave by continue.
        i = end;

        if (!ansel) {
            // Composing first lets a letter with a separate mark find its single byte: "e" plus
            // U+0301 becomes é, which is 0x8E in Mac Roman and 0xE9 in Windows-1252.
            const QString composed = cluster.normalized(QString::NormalizationForm_C);
            // Collected apart from the output, so that nothing of the cluster is left there when a
            // later character of it fails.
            QByteArray bytes;
            bool ok = true;
            for (const uint c : composed.toUcs4())
                ok = ok && appendByte(bytes, c, encoding);
            if (ok) {
                out.append(bytes);
                continue;
            }
        } else {
            // ANSEL writes the marks first, then the letter.
            const QList<uint> chars = cluster.normalized(QString::NormalizationForm_D).toUcs4();
            // An é is split into "e" and U+0301; the mark gives E2 and the letter 65, written as
            // E2 65, just as decodeAnsel reads it.
            QByteArray marks, base;
            bool ok = !chars.isEmpty();
            for (const char32_t c : chars) {
                if (isCombiningMark(c))
                    ok = ok && appendByte(marks, c, encoding);
                else
                    ok = ok && appendByte(base, c, encoding);
            }
            if (ok) {
                out.append(marks);
                out.append(base);
                continue;
            }
        }
        // Lossy: the base letters without their marks, or a plain fallback, or "?".
        if (substitutions)
            ++*substitutions;
        // The compatibility form also opens up ligatures: U+FB01 turns into "f" and "i". For
        // Windows-1252, ő splits into "o" and a mark that is skipped, leaving "o".
        const QList<uint> decomposed =
            cluster.normalized(QString::NormalizationForm_KD).toUcs4();
        QByteArray plain;
        // Becomes true once one character has found a byte or a plain form.
        bool ok = false;
        for (const char32_t c : decomposed) {
            if (isCombiningMark(c))
                continue;
            QByteArray one;
            if (appendByte(one, c, encoding)) {
                plain.append(one);
                ok = true;
                continue;
            }
            const QString fb = fallbackFor(c);
            if (!fb.isEmpty()) {
                plain.append(fb.toLatin1());
                ok = true;
            } else {
                plain.append('?');
            }
        }
        // With nothing usable the cluster shrinks to one "?". This covers a mark without a letter,
        // where plain is empty, and a Korean syllable, which splits into several letters and would
        // give a row of them.
        out.append(ok ? plain : QByteArray("?"));
    }
    return out;
}

} // namespace

GedcomCharset::Decoded GedcomCharset::decode(QByteArrayView bytes, int encoding)
{
    switch (encoding) {
    case GedcomEncoding::Utf16: return decodeUtf16(bytes);
    case GedcomEncoding::Ansel: return decodeAnsel(bytes);
    case GedcomEncoding::Ascii:
    case GedcomEncoding::MacRoman:
    case GedcomEncoding::DosLatinUS:
    case GedcomEncoding::DosLatin1:
    case GedcomEncoding::WindowsLatin1: return decodeSingleByte(bytes, encoding);
    // Shares the branch for unknown numbers, which are thus read as UTF-8.
    case GedcomEncoding::Utf8:
    default: return decodeUtf8(bytes);
    }
}

// The substitution count is added to and not reset, so the caller has to start it at 0. Only the
// eight-bit encodings touch it.
QByteArray GedcomCharset::encode(QStringView text, int encoding, qsizetype *substitutions,
                                 ByteOrder utf16Order)
{
    switch (encoding) {
    case GedcomEncoding::Utf16: {
        QByteArray out;
        // Two bytes for each UTF-16 unit; surrogate pairs go through as two units and need no
        // special care.
        out.resize(text.size() * 2);
        const bool little = utf16Order == ByteOrder::LittleEndian;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            out[2 * i] = char(little ? (u & 0xFF) : (u >> 8));
            out[2 * i + 1] = char(little ? (u >> 8) : (u & 0xFF));
        }
        return out;
    }
    case GedcomEncoding::Ascii:
    case GedcomEncoding::MacRoman:
    case GedcomEncoding::DosLatinUS:
    case GedcomEncoding::DosLatin1:
    case GedcomEncoding::WindowsLatin1:
    case GedcomEncoding::Ansel: return encodeEightBit(text, encoding, substitutions);
    case GedcomEncoding::Utf8:
    default: return text.toUtf8();
    }
}

bool GedcomCharset::canEncodeLosslessly(QStringView text, int encoding)
{
    // Has to start at 0 because encode only adds to it. The text is really encoded and the bytes
    // thrown away, so this costs as much as encoding; for UTF-8 and UTF-16 the answer is true, as
    // they count nothing.
    qsizetype substitutions = 0;
    encode(text, encoding, &substitutions);
    return substitutions == 0;
}

bool GedcomCharset::isPureAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// Checks the lead byte, then the length, then the continuation bytes, and last the second byte for
// values that have the right form but are not allowed. Empty input is valid.
bool GedcomCharset::isValidUtf8(QByteArrayView bytes, bool *multiByte)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    bool multi = false;
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII (most of any file) go eight bytes at a time.
        while (i + 8 <= n) {
            // Copied rather than read through a cast pointer, as the position need not be aligned
            // for a 64-bit read.
            quint64 word;
            memcpy(&word, p + i, 8);
            // Tests the top bit of all eight bytes at once. If one is set, the code below goes
            // byte by byte until it reaches it.
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        multi = true;
        int length = 0;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else
            return false;
        // Must come before the reads below, which go up to length - 1 bytes ahead.
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        // Overlong forms, surrogates and values above U+10FFFF.
        if ((c == 0xE0 && p[i + 1] < 0xA0) || (c == 0xED && p[i + 1] > 0x9F)
            || (c == 0xF0 && p[i + 1] < 0x90) || (c == 0xF4 && p[i + 1] > 0x8F))
            return false;
        i += length;
    }
    // Written only for valid input; on a false answer the caller's variable keeps its old value.
    if (multiByte)
        *multiByte = multi;
    return true;
}

bool GedcomCharset::detectUtf16(QByteArrayView bytes, ByteOrder *order, bool *hasBom)
{
    // Reset before the first return, so it is set whatever the answer. The order is written only
    // together with a true answer, which decodeUtf16 relies on for its default.
    if (hasBom)
        *hasBom = false;
    if (bytes.size() < 2)
        return false;
    const unsigned char a = uchar(bytes[0]), b = uchar(bytes[1]);
    // The mark U+FEFF is stored as FF FE in little-endian order and as FE FF in big-endian order.
    if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) {
        if (order)
            *order = a == 0xFF ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
        if (hasBom)
            *hasBom = true;
        return true;
    }
    // A GEDCOM file starts with "0" (perhaps after white space): in UTF-16 one of each pair of
    // the first bytes is zero. Count the zero bytes at even and odd offsets of a sample.
    const qsizetype sample = std::min<qsizetype>(bytes.size() & ~qsizetype(1), 512);
    // The sample length is rounded down to an even number, so the second byte of each pair exists.
    // At most 256 pairs are looked at.
    int zeroEven = 0, zeroOdd = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        zeroEven += bytes[i] == 0;
        zeroOdd += bytes[i + 1] == 0;
    }
    const int pairs = int(sample / 2);
    if (pairs == 0)
        return false;
    // At least 70 percent of the high bytes must be zero and fewer than 10 percent of the low
    // ones, worked out in whole numbers. With 256 pairs that means 180 or more at odd offsets and
    // 25 or fewer at even ones.
    if (zeroOdd * 10 >= pairs * 7 && zeroEven * 10 < pairs) {
        if (order)
            *order = ByteOrder::LittleEndian;
        return true;
    }
    if (zeroEven * 10 >= pairs * 7 && zeroOdd * 10 < pairs) {
        if (order)
            *order = ByteOrder::BigEndian;
        return true;
    }
    return false;
}

// ANSEL is answered for its spacing characters only; its combining bytes give 0 here, although
// they are defined.
char16_t GedcomCharset::singleByteToUnicode(unsigned char byte, int encoding)
{
    // Also keeps the table index below from going negative.
    if (byte < 0x80)
        return byte;
    switch (encoding) {
    case GedcomEncoding::MacRoman: return MacRomanHigh[byte - 0x80];
    case GedcomEncoding::DosLatinUS: return Cp437High[byte - 0x80];
    case GedcomEncoding::DosLatin1: return Cp850High[byte - 0x80];
    case GedcomEncoding::WindowsLatin1:
        // The array covers 0x80 to 0x9F only: 0x80 gives U+20AC from it, while 0xE9 is returned as
        // U+00E9 directly.
        return byte < 0xA0 ? Windows1252C1[byte - 0x80] : char16_t(byte);
    case GedcomEncoding::Ansel: return anselSpacingChar(byte);
    default: return 0;
    }
}
