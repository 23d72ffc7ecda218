/*
 * Checks how GEDCOM bytes become text and back, and how the encoding of a file is worked out when
 * its header may be missing or wrong. Most tests come in pairs: Qt Test runs the _data slot first
 * to fill a table, then calls the slot of the same name once per row, which fetches its columns by
 * name and type. The cases go from decoding and encoding, through UTF-8 and UTF-16 checks on raw
 * bytes, to the detector that judges whole files. No state is shared between tests.
 */
#include "support/TestSupport.h"

#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomEncodingDetector.h"

#include <QApplication>

// Q_OBJECT stands in a .cpp file here, so the .moc include at the end is needed for the class to
// link.
class TestGedcomCharset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void substitutes_data();
    void substitutes();
    void invalidBytesAreCounted();
    void utf8CheckFindsSequencesAnywhere_data();
    void utf8CheckFindsSequencesAnywhere();
    void utf16Detection_data();
    void utf16Detection();
    void detector_data();
    void detector();
};

// Some literals are split because a hex escape takes every hex digit after it: "\xE2e" would be
// read as one escape, while "\xE2" "e" gives the mark and then the letter.
void TestGedcomCharset::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("expected");

    // ANSEL puts the accent first; Unicode after the letter, composed.
    QTest::newRow("ansel acute") << QByteArray("Ren\xE2" "e") << GedcomEncoding::Ansel
                                 << QStringLiteral("René");
    // Both marks precede the letter and keep their order, macron then acute. Normalizing the
    // expected text composes it into one character, so the decoder must return composed text here
    // too.
    QTest::newRow("ansel two marks") << QByteArray("\xE5\xE2o") << GedcomEncoding::Ansel
                                     << QString::fromUtf16(u"\u014D\u0301").normalized(QString::NormalizationForm_C);
    QTest::newRow("ansel caron") << QByteArray("\xE9" "Capek") << GedcomEncoding::Ansel
                                 << QStringLiteral("Čapek");
    QTest::newRow("ansel cedilla upper") << QByteArray("\xF0" "C") << GedcomEncoding::Ansel
                                         << QStringLiteral("Ç");
    QTest::newRow("ansel specials") << QByteArray("\xA1\xA2\xB5\xC3\xC7") << GedcomEncoding::Ansel
                                    << QStringLiteral("ŁØæ©ß");
    // A line break cannot carry an accent, so the mark gets a space to sit on and the break
    // survives. decode also requires that this is not counted as invalid.
    QTest::newRow("ansel mark without letter") << QByteArray("a\xE2\n") << GedcomEncoding::Ansel
                                               << QString::fromUtf16(u"a \u0301\n");
    QTest::newRow("mac roman") << QByteArray("\x8A\x9A\xA7\xDB") << GedcomEncoding::MacRoman
                               << QStringLiteral("äöß€");
    QTest::newRow("windows-1252") << QByteArray("\x80\x93x\x94\xE9") << GedcomEncoding::WindowsLatin1
                                  << QStringLiteral("€“x”é");
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF\xC3\xA9") << GedcomEncoding::Utf8
                                    << QStringLiteral("é");
    // The length is given because the bytes hold zeros; without it the array would end at the
    // first one.
    QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFE" "A\0\xE9\0", 6) << GedcomEncoding::Utf16
                                  << QStringLiteral("Aé");
    // Nothing but the zero in front of each character tells the byte order here. The first zero is
    // split off so that "\0" and the digit 0 do not merge into one octal escape.
    QTest::newRow("utf-16be no bom") << QByteArray("\0" "0\0 \0H", 6) << GedcomEncoding::Utf16
                                     << QStringLiteral("0 H");
}

void TestGedcomCharset::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, expected);
    const GedcomCharset::Decoded decoded = GedcomCharset::decode(bytes, encoding);
    QCOMPARE(decoded.text, expected);
    // Every row is well-formed input, so a correct text with a nonzero count still fails.
    QCOMPARE(decoded.invalidSequences, 0);
}

void TestGedcomCharset::roundTrip_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    const QString latin = QStringLiteral("Müller, Renée, Ångström, François, Œuvre «x»");
    // Each encoding in the list gets the same text, so one added there is tested without a new
    // row. ASCII is left out because it has no accented letters, and ANSEL because it lacks the «
    // » quotes; its own rows follow.
    for (const int e : GedcomEncoding::AllEncodings) {
        if (e == GedcomEncoding::Ascii || e == GedcomEncoding::Ansel)
            continue;
        QTest::newRow(qPrintable(GedcomEncoding::charsetName(e))) << e << latin;
    }
    QTest::newRow("ansel latin") << GedcomEncoding::Ansel << QStringLiteral("Müller, Renée, Ångström, François, Œuvre ©");
    QTest::newRow("ansel polish") << GedcomEncoding::Ansel << QStringLiteral("Łódź Świętochłowice");
    QTest::newRow("ansel czech") << GedcomEncoding::Ansel << QStringLiteral("Dvořák Čapek ůž");
    // The first character lies beyond U+FFFF: a surrogate pair in the QString and in UTF-16, but a
    // single four-byte sequence in UTF-8. Handling the two halves separately would break it.
    QTest::newRow("utf-8 beyond bmp") << GedcomEncoding::Utf8 << QStringLiteral("𝔊 家族");
    QTest::newRow("utf-16 beyond bmp") << GedcomEncoding::Utf16 << QStringLiteral("𝔊 家族");
}

void TestGedcomCharset::roundTrip()
{
    QFETCH(int, encoding);
    QFETCH(QString, text);
    qsizetype substitutions = 0;
    const QByteArray bytes = GedcomCharset::encode(text, encoding, &substitutions);
    QCOMPARE(substitutions, 0);
    QCOMPARE(GedcomCharset::decode(bytes, encoding).text, text);
    // The yes/no answer must agree with the zero count from encode above.
    QVERIFY(GedcomCharset::canEncodeLosslessly(text, encoding));
}

void TestGedcomCharset::substitutes_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("substitutions");
    // é, Å and ö each lose their accent, which makes 3 substitutions.
    QTest::newRow("ascii accents") << GedcomEncoding::Ascii << QStringLiteral("Renée Ångström")
                                   << QByteArray("Renee Angstrom") << 3;
    // The count is of characters replaced, not of characters written: two quotes, a dash and an
    // ellipsis make 4, though the ellipsis becomes three dots.
    QTest::newRow("ascii quotes") << GedcomEncoding::Ascii << QStringLiteral("“a” – b…")
                                  << QByteArray("\"a\" - b...") << 4;
    QTest::newRow("ascii cjk") << GedcomEncoding::Ascii << QStringLiteral("家") << QByteArray("?") << 1;
    // ó exists in Windows-1252 as F3 and is kept; only Ł and ź fall back to plain letters, hence
    // 2.
    QTest::newRow("windows polish") << GedcomEncoding::WindowsLatin1 << QStringLiteral("Łódź")
                                    << QByteArray("L\xF3" "dz") << 2;
    // The letter and its combining accent must be composed before the lookup: together they are é,
    // one byte in Mac Roman, and nothing is substituted.
    QTest::newRow("mac roman decomposed input") << GedcomEncoding::MacRoman
                                                << QString::fromUtf16(u"e\u0301") << QByteArray("\x8E") << 0;
    // The accent moves from behind the e to in front of it, and must not end up on the x.
    QTest::newRow("ansel decomposed input") << GedcomEncoding::Ansel << QString::fromUtf16(u"e\u0301x")
                                            << QByteArray("\xE2" "ex") << 0;
}

void TestGedcomCharset::substitutes()
{
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QFETCH(int, substitutions);
    qsizetype count = 0;
    QCOMPARE(GedcomCharset::encode(text, encoding, &count), expected);
    QCOMPARE(count, qsizetype(substitutions));
}

void TestGedcomCharset::utf8CheckFindsSequencesAnywhere_data()
{
    QTest::addColumn<QByteArray>("sequence");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("multiByte");
    // With nothing before or after it, this row also checks that empty input is valid.
    QTest::newRow("ascii only") << QByteArray() << true << false;
    QTest::newRow("two bytes") << QByteArray("\xC3\xA9") << true << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true << true;
    // In the invalid rows the multiByte value is never compared; it only sets the starting value
    // of the flag.
    QTest::newRow("lone continuation") << QByteArray("\x80") << false << true;
    QTest::newRow("high byte") << QByteArray("\xFF") << false << true;
    // C0 AF would spell "/" (2F) in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false << true;
    // These bytes would decode to U+D800, half of a surrogate pair and not a character.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false << true;
    // A third byte is missing. The loop tries this both at the end of the data and with ordinary
    // text following.
    QTest::newRow("cut short") << QByteArray("\xE2\x82") << false << true;
}

void TestGedcomCharset::utf8CheckFindsSequencesAnywhere()
{
    QFETCH(QByteArray, sequence);
    QFETCH(bool, valid);
    QFETCH(bool, multiByte);
    // Long ASCII runs are checked a word at a time: the sequence is found wherever it stands
    // in a word, and at the very end of the bytes.
    for (int before = 0; before <= 17; ++before) {
        // Runs of 0 to 17 letters put the sequence at each offset of an 8-byte word and past two
        // full words. Without a tail it ends the data; with one, more ASCII follows it.
        for (const QByteArray &after : {QByteArray(), QByteArray("tail.....")}) {
            const QByteArray bytes = QByteArray(before, 'a') + sequence + after;
            // Starts as the opposite of the expected value, so the check passes only if the call
            // really sets it.
            bool multi = !multiByte;
            QVERIFY2(GedcomCharset::isValidUtf8(bytes, &multi) == valid,
                     qPrintable(QStringLiteral("%1 before, %2 after").arg(before).arg(after.size())));
            if (valid)
                QCOMPARE(multi, multiByte);
        }
    }
}

void TestGedcomCharset::invalidBytesAreCounted()
{
    const QByteArray bytes("ok\xC3(\xFF" "end\xE2\x82", 10);
    const GedcomCharset::Decoded decoded = GedcomCharset::decode(bytes, GedcomEncoding::Utf8);
    // C3 is followed by "(" instead of a continuation byte, FF is never valid, and the cut-off E2
    // 82 at the end counts as two: 4 in all. The first, C3, is at offset 2.
    QCOMPARE(decoded.invalidSequences, 4);
    QCOMPARE(decoded.firstInvalidOffset, 2);
    // Only the bad byte is replaced, so the "(" after it stays. The comparison stops before the
    // cut-off tail and leaves its replacement text open.
    QVERIFY(decoded.text.startsWith(QStringLiteral("ok\uFFFD(\uFFFDend")));
    QVERIFY(!GedcomCharset::isValidUtf8(bytes));
    // Overlong encodings and surrogates are not UTF-8.
    QVERIFY(!GedcomCharset::isValidUtf8(QByteArray("\xC0\xAF")));
    QVERIFY(!GedcomCharset::isValidUtf8(QByteArray("\xED\xA0\x80")));

    const GedcomCharset::Decoded ascii = GedcomCharset::decode("a\xE9", GedcomEncoding::Ascii);
    QCOMPARE(ascii.invalidSequences, 1);
    const GedcomCharset::Decoded odd = GedcomCharset::decode(QByteArray("\xFF\xFE" "A\0B", 5),
                                                             GedcomEncoding::Utf16);
    // After the byte order mark and "A", a single byte is left over. Half a unit cannot be a B, so
    // it becomes one replacement character and is counted once.
    QCOMPARE(odd.text, QStringLiteral("A\uFFFD"));
    QCOMPARE(odd.invalidSequences, 1);
}

void TestGedcomCharset::utf16Detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf16");
    QTest::addColumn<bool>("little");
    const QString text = QStringLiteral("0 HEAD\r\n1 CHAR UNICODE\r\n");
    QTest::newRow("le") << GedcomCharset::encode(text, GedcomEncoding::Utf16) << true << true;
    QTest::newRow("be") << GedcomCharset::encode(text, GedcomEncoding::Utf16, nullptr,
                                                 GedcomCharset::ByteOrder::BigEndian)
                        << true << false;
    // The mark alone is enough, with no text after it.
    QTest::newRow("bom be") << QByteArray("\xFE\xFF") << true << false;
    QTest::newRow("ascii") << text.toLatin1() << false << false;
    // Zeros alone do not mean UTF-16: here they fill both bytes of every pair, where Latin text
    // has them in just one.
    QTest::newRow("binary zeros") << QByteArray(64, '\0') << false << false;
}

void TestGedcomCharset::utf16Detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf16);
    QFETCH(bool, little);
    GedcomCharset::ByteOrder order = GedcomCharset::ByteOrder::LittleEndian;
    QCOMPARE(GedcomCharset::detectUtf16(bytes, &order), utf16);
    // The byte order matters only once UTF-16 is found. The variable starts as little-endian, so
    // the big-endian rows pass only if the call changes it.
    if (utf16)
        QCOMPARE(order == GedcomCharset::ByteOrder::LittleEndian, little);
}

void TestGedcomCharset::detector_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("proposed");
    using V = GedcomEncodingDetector::Verdict;
    // Builds a small file whose body is one person's name. A null charset leaves out the CHAR
    // line, which is different from naming an unknown one.
    auto file = [](const char *charset, const QByteArray &body, const char *version = "5.5.1") {
        QByteArray b = "0 HEAD\n1 GEDC\n2 VERS ";
        b += version;
        b += "\n";
        if (charset)
            b += QByteArray("1 CHAR ") + charset + "\n";
        return b + "0 @I1@ INDI\n1 NAME " + body + "\n0 TRLR\n";
    };
    QTest::newRow("utf-8 declared") << file("UTF-8", "Ren\xC3\xA9") << int(V::Declared)
                                    << GedcomEncoding::Utf8;
    // E9 before a space cannot be UTF-8, so the declaration is rejected and Windows-1252 proposed.
    QTest::newRow("utf-8 invalid") << file("UTF-8", "Ren\xE9 M\xFCller") << int(V::Contradicted)
                                   << GedcomEncoding::WindowsLatin1;
    QTest::newRow("ascii with high bytes") << file("ASCII", "Ren\xE9") << int(V::Contradicted)
                                           << GedcomEncoding::WindowsLatin1;
    QTest::newRow("ascii with utf-8") << file("ASCII", "Ren\xC3\xA9") << int(V::Contradicted)
                                      << GedcomEncoding::Utf8;
    // C3 also stands for © in ANSEL, so the bytes alone do not rule it out; that they form valid
    // multi-byte UTF-8 outweighs the header.
    QTest::newRow("ansel declared, utf-8 bytes") << file("ANSEL", "Ren\xC3\xA9")
                                                 << int(V::Contradicted) << GedcomEncoding::Utf8;
    // E2 followed by a plain e is not valid UTF-8 but is an accent before its letter, so the
    // declaration stands.
    QTest::newRow("ansel") << file("ANSEL", "Ren\xE2" "e") << int(V::Declared)
                           << GedcomEncoding::Ansel;
    QTest::newRow("missing, ansel bytes") << file(nullptr, "Ren\xE2" "e Fran\xF0" "cois")
                                          << int(V::Missing) << GedcomEncoding::Ansel;
    // With only 7-bit bytes there is nothing to doubt, so the absent CHAR line is not reported as
    // missing.
    QTest::newRow("missing, ascii") << file(nullptr, "Rene") << int(V::SelfEvident)
                                    << GedcomEncoding::Ascii;
    // GEDCOM 7 is always UTF-8, so the version settles what a missing CHAR line would otherwise
    // leave open.
    QTest::newRow("gedcom 7") << file(nullptr, "Ren\xC3\xA9", "7.0") << int(V::SelfEvident)
                              << GedcomEncoding::Utf8;
    // Same name bytes and same proposal as the ANSI row below; only the verdict differs, because
    // this charset name means nothing to the detector.
    QTest::newRow("unknown charset") << file("KLINGON", "Ren\xE9") << int(V::Unknown)
                                     << GedcomEncoding::WindowsLatin1;
    QTest::newRow("ansi") << file("ANSI", "Ren\xE9") << int(V::Declared)
                          << GedcomEncoding::WindowsLatin1;
    // The byte layout wins over the header: a file readable only as UTF-16 cannot be ANSEL.
    QTest::newRow("utf-16 declaring ansel")
        << GedcomCharset::encode(QString::fromLatin1(file("ANSEL", "Rene")), GedcomEncoding::Utf16)
        << int(V::Contradicted) << GedcomEncoding::Utf16;
    QTest::newRow("utf-8 bom declaring ansel") << QByteArray("\xEF\xBB\xBF") + file("ANSEL", "\xC3\xA9")
                                               << int(V::Contradicted) << GedcomEncoding::Utf8;
}

void TestGedcomCharset::detector()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, verdict);
    QFETCH(int, proposed);
    const GedcomEncodingDetector::Result result = GedcomEncodingDetector::detect(bytes);
    // The verdict is compared as an int because the data column holds it as one.
    QCOMPARE(int(result.verdict), verdict);
    QCOMPARE(result.proposedEncoding, proposed);
}

ALR_TEST_MAIN(TestGedcomCharset)
#include "tst_gedcomcharset.moc"
