#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Conversion between the bytes of a GEDCOM file and text, for every encoding of GedcomEncoding.
// Decoding never fails: bytes that are not valid in the encoding become U+FFFD and are counted.
// Encoding is lossless where the target can hold a character; otherwise the character is
// replaced by the nearest plain form (the letter without its accents, a straight quote for a
// typographic one) or by "?", and the replacements are counted.
class GedcomCharset
{
public:
    struct Decoded
    {
        QString text;
        qsizetype invalidSequences = 0;
        qsizetype firstInvalidOffset = -1; // byte offset of the first invalid sequence
    };

    enum class ByteOrder { LittleEndian, BigEndian };

    // Decodes the whole of the bytes; a byte-order mark matching the encoding is skipped.
    static Decoded decode(QByteArrayView bytes, int encoding);

    // Encodes the text. UTF-16 is written little-endian unless told otherwise, without a mark.
    static QByteArray encode(QStringView text, int encoding, qsizetype *substitutions = nullptr,
                             ByteOrder utf16Order = ByteOrder::LittleEndian);

    // True when every character of the text survives a round trip through the encoding.
    static bool canEncodeLosslessly(QStringView text, int encoding);

    static bool isPureAscii(QByteArrayView bytes);
    // True when the bytes are well-formed UTF-8; multiByte tells whether any character needs
    // more than one byte.
    static bool isValidUtf8(QByteArrayView bytes, bool *multiByte = nullptr);

    // Byte order of UTF-16 bytes from a byte-order mark or, without one, from where the zero
    // bytes of ASCII characters sit. Answers false when the bytes do not look like UTF-16.
    static bool detectUtf16(QByteArrayView bytes, ByteOrder *order, bool *hasBom = nullptr);

    // The Unicode character of one byte in a single-byte table (Mac Roman, Windows-1252);
    // 0 when the byte is undefined there.
    static char16_t singleByteToUnicode(unsigned char byte, int encoding);
};
