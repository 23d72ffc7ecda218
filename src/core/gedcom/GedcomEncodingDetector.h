#pragma once

#include "core/gedcom/GedcomCharset.h"

#include <QByteArrayView>
#include <QString>

// Decides which encoding the bytes of a GEDCOM file are in. The file's own declaration
// (HEAD.CHAR) decides, unless it is missing or the bytes contradict it; a byte-order mark or
// the zero bytes of UTF-16 always win over the declaration.
class GedcomEncodingDetector
{
public:
    enum class Verdict {
        Declared,     // the declaration fits the bytes
        SelfEvident,  // nothing declared, but the bytes say it (a mark, UTF-16, or plain ASCII)
        Missing,      // nothing declared and the bytes have non-ASCII characters
        Unknown,      // a declaration this reader does not know
        Contradicted, // the bytes do not fit the declaration
    };

    struct Result
    {
        Verdict verdict = Verdict::Declared;
        int declaredEncoding = 0; // from HEAD.CHAR; 0 when missing or unknown
        int proposedEncoding = 0; // what the bytes suggest; the encoding to use without a question
        GedcomCharset::ByteOrder utf16Order = GedcomCharset::ByteOrder::LittleEndian;
        QString declaredCharset;  // HEAD.CHAR as written
        QString declaredVersion;  // HEAD.GEDC.VERS as written
        QString reason;           // a few words when the verdict is not Declared/SelfEvident

        // Whether the user should be asked which encoding to use.
        bool needsQuestion() const
        {
            return verdict == Verdict::Missing || verdict == Verdict::Unknown
                   || verdict == Verdict::Contradicted;
        }
    };

    static Result detect(QByteArrayView bytes);

    // The most likely 8-bit encoding of bytes that are not ASCII.
    static int guessEightBitEncoding(QByteArrayView bytes);
};
