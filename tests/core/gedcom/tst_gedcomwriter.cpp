/*
 * Checks GEDCOM output by writing small documents in memory, or one huge value to a temporary
 * file, and inspecting the resulting bytes or parsing them back. Most cases go through writeNote,
 * which wraps a single value in a header, a person and a trailer, so a test can vary version,
 * encoding and line feed on their own. The round trip and header tests then let GedcomParser read
 * the bytes without outside hints, so writer and parser must agree on what the header declares.
 * The device tests write to a QIODevice instead and look at flushing, failure and memory use.
 */
#include "support/TestSupport.h"

#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryFile>

class TestGedcomWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot's _data function first and then the slot once for each row. QFETCH looks
    // a column up by name at run time, so the name and type there must match addColumn exactly.
    void roundTrip_data();
    void roundTrip();
    void escapes_data();
    void escapes();
    void lineFeeds_data();
    void lineFeeds();
    void header_data();
    void header();
    void writesToDevice();
    void longValueInBoundedMemory_data();
    void longValueInBoundedMemory();
};

namespace {

// Header, record and trailer go out in this order because the parser takes version and encoding
// from the header. No device is passed to the writer, so the whole output can be taken from data()
// at the end. The substitutions pointer may be null when the caller has no use for the count.
QByteArray writeNote(GedcomVersion version, int encoding, const QString &value,
                     GedcomWriter::LineFeed lineFeed = GedcomWriter::LineFeed::Lf,
                     qsizetype *substitutions = nullptr)
{
    GedcomWriter writer(version, encoding, lineFeed);
    writer.writeNode(writer.makeHeader({}));
    GedcomNode indi;
    indi.tag = QStringLiteral("INDI");
    indi.xref = QStringLiteral("I1");
    GedcomNode note;
    note.tag = QStringLiteral("NOTE");
    note.value = value;
    indi.children.push_back(note);
    writer.writeNode(indi);
    writer.writeTrailer();
    // Read after the trailer, so the count covers the header and the record alike.
    if (substitutions)
        *substitutions = writer.substitutionCount();
    return writer.data();
}

} // namespace

void TestGedcomWriter::roundTrip_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("value");

    // 850 characters in all (10 words of 6, 90 of 7 and 20 of 8, spaces included), so a 5.5.1 line
    // limit of 255 forces several splits, and the value ends in a space that must survive.
    QString words;
    for (int i = 0; i < 120; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    // 22 characters repeated 200 times. In UTF-8 and ANSEL the accented letters take more than one
    // byte, so a limit counted in characters would let lines grow too long.
    QString accented;
    for (int i = 0; i < 200; ++i)
        accented += QStringLiteral("Müller Renée Ångström ");
    // There are no spaces to split near, and 𝔊 is a surrogate pair in a QString and four bytes in
    // UTF-8. A split in the middle of it would not come back as the same text.
    QString wide;
    for (int i = 0; i < 300; ++i)
        wide += QStringLiteral("家族𝔊é");
    // The runs of 600 and 300 spaces are longer than a line, so here a split cannot avoid having a
    // space beside it. The value must still come back with its exact number of spaces.
    const QString spaces = QStringLiteral("  leading and trailing  \n") + QString(600, u' ')
                           + QStringLiteral("x") + QString(300, u' ');
    // Holds an empty line, a single "@" and an already doubled "@@", which must not collapse to
    // one. The rows remove the carriage return, so the value compared has plain \n breaks.
    const QString mixed = QStringLiteral("line one\n\nline three with @ and @@ signs\r\nlast");
    QString noSpaces(1000, u'x');

    const int v5 = int(GedcomVersion::Gedcom551), v7 = int(GedcomVersion::Gedcom70);
    QTest::newRow("5 utf-8 words") << v5 << GedcomEncoding::Utf8 << words;
    QTest::newRow("5 utf-8 wide") << v5 << GedcomEncoding::Utf8 << wide;
    QTest::newRow("5 utf-16 wide") << v5 << GedcomEncoding::Utf16 << wide;
    QTest::newRow("5 ansel accented") << v5 << GedcomEncoding::Ansel << accented;
    QTest::newRow("5 mac accented") << v5 << GedcomEncoding::MacRoman << accented;
    QTest::newRow("5 windows accented") << v5 << GedcomEncoding::WindowsLatin1 << accented;
    QTest::newRow("5 ascii words") << v5 << GedcomEncoding::Ascii << words;
    QTest::newRow("5 spaces") << v5 << GedcomEncoding::Utf8 << spaces;
    QTest::newRow("5 mixed") << v5 << GedcomEncoding::Utf8 << QString(mixed).replace(u'\r', QString());
    QTest::newRow("5 no spaces") << v5 << GedcomEncoding::Ascii << noSpaces;
    QTest::newRow("7 wide") << v7 << GedcomEncoding::Utf8 << wide;
    QTest::newRow("7 mixed") << v7 << GedcomEncoding::Utf8 << QString(mixed).replace(u'\r', QString());
    QTest::newRow("7 leading at") << v7 << GedcomEncoding::Utf8 << QStringLiteral("@home\n@@x");
}

void TestGedcomWriter::roundTrip()
{
    QFETCH(int, version);
    QFETCH(int, encoding);
    QFETCH(QString, value);
    const GedcomVersion v = GedcomVersion(version);
    qsizetype substitutions = 0;
    // CRLF is chosen here because the line checks further down split the text at "\r\n".
    const QByteArray bytes = writeNote(v, encoding, value, GedcomWriter::LineFeed::CrLf,
                                       &substitutions);
    // The rows pair a text with an encoding that can express it, so nothing may be replaced; a
    // nonzero count would mean lost characters.
    QCOMPARE(substitutions, 0);

    GedcomParser parser;
    bool asked = false;
    // The callback accepts the proposal it is given but records that it ran. The declared encoding
    // has to be enough for the parser to decide without asking.
    parser.setAskForCustomGEDCOMEncoding([&](int p, int) { asked = true; return p; });
    GedcomDocument d;
    QVERIFY(!parser.parseDocument(bytes, d));
    QVERIFY(!asked);
    QCOMPARE(d.encoding, encoding);
    // The message argument can be evaluated even when the check passes, so the conditional keeps
    // front() from being called on an empty list.
    QVERIFY2(d.issues.isEmpty(), qPrintable(d.issues.isEmpty() ? QString()
                                            : d.issues.issues().front().description()));
    QCOMPARE(d.countRecords(u"INDI"), 1);
    // Record 0 is the header, which makes the person from writeNote record 1.
    QCOMPARE(d.records[1].childValue(u"NOTE"), value);

    // Lines fit, and no split leaves a space at a line's edge.
    const QString text = GedcomCharset::decode(bytes, encoding).text;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The limit of 255 counts UTF-16 code units for that encoding and encoded bytes for the
        // others. The line feed is not included, since split() has removed it. Version 7 lines are
        // not measured because they may have any length.
        if (v == GedcomVersion::Gedcom551) {
            const qsizetype size = encoding == GedcomEncoding::Utf16
                                       ? lines[i].size()
                                       : GedcomCharset::encode(lines[i], encoding).size();
            QVERIFY2(size <= 255, qPrintable(QString::number(size)));
        }
        // " CONC " is six characters long, so the text after it starts at index + 6. Looking at
        // line i - 1 is fine because the first line is the header's and not a continuation. Values
        // with three spaces in a row skip the check, as they may have to be split inside the run.
        if (lines[i].contains(QStringLiteral(" CONC "))) {
            const QString part = lines[i].mid(lines[i].indexOf(QStringLiteral(" CONC ")) + 6);
            if (!value.contains(QStringLiteral("   ")))
                QVERIFY2(!part.startsWith(u' ') && !lines[i - 1].endsWith(u' '), qPrintable(lines[i]));
        }
    }
    if (v == GedcomVersion::Gedcom70)
        QVERIFY(!text.contains(QStringLiteral(" CONC ")));
}

void TestGedcomWriter::escapes_data()
{
    // In 5.5.1 an "@" is doubled wherever it stands, in version 7 just at the start of a line's
    // value. A value after CONT counts as a new start, so "a\n@b" gives "2 CONT @@b".
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    const int v5 = int(GedcomVersion::Gedcom551), v7 = int(GedcomVersion::Gedcom70);
    QTest::newRow("5 inner") << v5 << "me@example.com" << QByteArray("1 NOTE me@@example.com\n");
    QTest::newRow("5 leading") << v5 << "@x" << QByteArray("1 NOTE @@x\n");
    QTest::newRow("7 inner") << v7 << "me@example.com" << QByteArray("1 NOTE me@example.com\n");
    QTest::newRow("7 leading") << v7 << "@x" << QByteArray("1 NOTE @@x\n");
    QTest::newRow("7 leading on cont") << v7 << "a\n@b" << QByteArray("2 CONT @@b\n");
    // The expected bytes span three lines, which also shows that an empty line is written as "2
    // CONT" with no space after it.
    QTest::newRow("empty cont") << v5 << "a\n\nb" << QByteArray("1 NOTE a\n2 CONT\n2 CONT b\n");
}

void TestGedcomWriter::escapes()
{
    QFETCH(int, version);
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    const QByteArray bytes = writeNote(GedcomVersion(version), GedcomEncoding::Utf8, value);
    // The expected text is searched for in the whole document, header included. Its closing "\n"
    // matches writeNote's default line feed and proves that nothing follows the value.
    QVERIFY2(bytes.contains(line), bytes.constData());
}

void TestGedcomWriter::lineFeeds_data()
{
    QTest::addColumn<int>("lineFeed");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("crlf") << int(GedcomWriter::LineFeed::CrLf) << QByteArray("\r\n");
    QTest::newRow("lf") << int(GedcomWriter::LineFeed::Lf) << QByteArray("\n");
    QTest::newRow("cr") << int(GedcomWriter::LineFeed::Cr) << QByteArray("\r");
}

void TestGedcomWriter::lineFeeds()
{
    QFETCH(int, lineFeed);
    QFETCH(QByteArray, expected);
    // The break inside the value turns into a CONT line, so the test also covers line feeds
    // written between the parts of one value.
    QByteArray bytes = writeNote(GedcomVersion::Gedcom551, GedcomEncoding::Utf8, QStringLiteral("a\nb"),
                                 GedcomWriter::LineFeed(lineFeed));
    QVERIFY(bytes.endsWith("0 TRLR" + expected));
    const qsizetype lines = bytes.count(expected);
    // With the expected line feeds taken out, a leftover \r or \n would reveal a mixed style. The
    // lines are counted first because this step destroys them.
    bytes.replace(expected, "");
    QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
    // The person, NOTE, CONT and trailer make four lines, so more than eight means that the header
    // adds at least five. This keeps the checks above from passing on nearly empty output.
    QVERIFY(lines > 8);
}

void TestGedcomWriter::header_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("vers");
    QTest::addColumn<QString>("charset");
    // Kept apart from the requested encoding because the writer may settle on another one; both
    // writer.encoding() and the parsed document must report this value.
    QTest::addColumn<int>("usedEncoding");
    const int v5 = int(GedcomVersion::Gedcom551), v7 = int(GedcomVersion::Gedcom70);
    QTest::newRow("5 utf-8") << v5 << GedcomEncoding::Utf8 << "5.5.1" << "UTF-8" << GedcomEncoding::Utf8;
    QTest::newRow("5 utf-16") << v5 << GedcomEncoding::Utf16 << "5.5.1" << "UNICODE" << GedcomEncoding::Utf16;
    QTest::newRow("5 ascii") << v5 << GedcomEncoding::Ascii << "5.5.1" << "ASCII" << GedcomEncoding::Ascii;
    QTest::newRow("5 mac") << v5 << GedcomEncoding::MacRoman << "5.5.1" << "MACINTOSH" << GedcomEncoding::MacRoman;
    QTest::newRow("5 windows") << v5 << GedcomEncoding::WindowsLatin1 << "5.5.1" << "ANSI" << GedcomEncoding::WindowsLatin1;
    QTest::newRow("5 ansel") << v5 << GedcomEncoding::Ansel << "5.5.1" << "ANSEL" << GedcomEncoding::Ansel;
    // GEDCOM 7 is always UTF-8 and declares no character set.
    QTest::newRow("7 forces utf-8") << v7 << GedcomEncoding::MacRoman << "7.0" << "" << GedcomEncoding::Utf8;
}

void TestGedcomWriter::header()
{
    QFETCH(int, version);
    QFETCH(int, encoding);
    QFETCH(QString, vers);
    QFETCH(QString, charset);
    QFETCH(int, usedEncoding);
    GedcomWriter writer(GedcomVersion(version), encoding, GedcomWriter::LineFeed::CrLf);
    // Checked before anything is written: the constructor has already settled the encoding.
    QCOMPARE(writer.encoding(), usedEncoding);
    GedcomWriter::HeaderOptions options;
    options.sourceVersion = QStringLiteral("1.0");
    options.submitterXref = QStringLiteral("U1");
    // A fixed time keeps the result repeatable. Its small numbers show the padding: the day comes
    // out as "5", the time as "14:07:09".
    options.date = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    writer.writeNode(writer.makeHeader(options));
    // Gives the header's pointer to U1 a record to point at.
    writer.writeLine(0, u"U1", u"SUBM");
    writer.writeLine(1, {}, u"NAME", u"Anna Östlund");
    writer.writeTrailer();

    GedcomParser parser;
    GedcomDocument d;
    QVERIFY(!parser.parseDocument(writer.data(), d));
    QVERIFY(d.issues.isEmpty());
    const GedcomNode *head = d.header();
    QCOMPARE(head->descendant(u"GEDC.VERS")->value, vers);
    QCOMPARE(head->childValue(u"CHAR"), charset);
    QCOMPARE(head->childValue(u"DATE"), QStringLiteral("5 MAR 2024"));
    QCOMPARE(head->descendant(u"DATE.TIME")->value, QStringLiteral("14:07:09"));
    // The reference must be written as a pointer. Escaped like ordinary text, its leading "@"
    // would be doubled and it would be read back as a plain value.
    QVERIFY(head->child(u"SUBM")->valueIsPointer);
    QCOMPARE(d.encoding, usedEncoding);
    QCOMPARE(d.version, GedcomVersion(version));
    // ASCII has no "Ö", so the writer falls back to "O" and counts one substitution. The other
    // encodings keep the letter and count none.
    const QString expectedName = usedEncoding == GedcomEncoding::Ascii ? QStringLiteral("Anna Ostlund")
                                                                       : QStringLiteral("Anna Östlund");
    QCOMPARE(d.records[1].childValue(u"NAME"), expectedName);
    QCOMPARE(writer.substitutionCount(), usedEncoding == GedcomEncoding::Ascii ? 1 : 0);
}

void TestGedcomWriter::writesToDevice()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // With a device the output must leave the writer: after flush() nothing remains in data(). The
    // x characters alone add up to 2,000,000 bytes.
    GedcomWriter writer(GedcomVersion::Gedcom551, GedcomEncoding::Utf8, GedcomWriter::LineFeed::Lf,
                        &buffer);
    for (int i = 0; i < 50000; ++i)
        writer.writeLine(0, QStringLiteral("I%1").arg(i), u"INDI", QString(40, u'x'));
    QVERIFY(writer.flush());
    QVERIFY(writer.data().isEmpty());
    QCOMPARE(buffer.data().count('\n'), 50000);

    // A buffer opened for reading refuses writes. The test looks for the error at flush(), where
    // it must show in the return value and stay visible through hasFailed().
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    GedcomWriter failing(GedcomVersion::Gedcom551, GedcomEncoding::Utf8, GedcomWriter::LineFeed::Lf,
                         &readOnly);
    failing.writeTrailer();
    QVERIFY(!failing.flush());
    QVERIFY(failing.hasFailed());
}

void TestGedcomWriter::longValueInBoundedMemory_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("5.5.1, cut into CONC lines") << int(GedcomVersion::Gedcom551);
    QTest::newRow("7.0, one line") << int(GedcomVersion::Gedcom70);
}

void TestGedcomWriter::longValueInBoundedMemory()
{
    // 24 million characters of words with accents and "@": the writer holds only a line at a
    // time (plus its output buffer), not the value cut into pieces.
    QFETCH(int, version);
    // The note is built before the first memory reading, so its own memory is part of the
    // baseline. A word is 10 UTF-16 units, and 2,516,583 of them reach the size wanted.
    QString note;
    const QString word = QStringLiteral("Ame\u0301lie @ ");
    note.reserve(24 << 20);
    while (note.size() < (24 << 20))
        note += word;
    QTemporaryFile file;
    QVERIFY(file.open());
    const qint64 before = TestSupport::peakResidentBytes();
    {
        GedcomWriter writer(GedcomVersion(version), GedcomEncoding::Utf8,
                            GedcomWriter::LineFeed::Lf, &file);
        writer.writeLine(1, {}, u"NOTE", note);
        QVERIFY(writer.flush());
    }
    const qint64 growth = TestSupport::peakResidentBytes() - before;
    // AddressSanitizer adds memory of its own, which would make the limit meaningless.
    if (!TestSupport::runsUnderAddressSanitizer())
        QVERIFY2(growth < 64 << 20, qPrintable(QStringLiteral("%1 MB").arg(growth >> 20)));

    // Every line within bounds; joining the CONC lines gives the value back.
    file.seek(0);
    QString joined;
    qsizetype lines = 0;
    while (!file.atEnd()) {
        // readLine() keeps the "\n", so it is cut off before the length is measured.
        const QByteArray line = file.readLine().chopped(1);
        ++lines;
        if (version == int(GedcomVersion::Gedcom551))
            QVERIFY(line.size() <= 255);
        const QString text = QString::fromUtf8(line);
        // Searching from index 2 skips the space after the level digit. In "1 NOTE Ame" the next
        // space is at 6, so the value starts at 7; "2 CONC" lines have the same layout.
        joined += text.mid(text.indexOf(u' ', 2) + 1);
    }
    if (version == int(GedcomVersion::Gedcom551)) {
        // Escaped, a word takes 12 bytes, about 30.2 million in total. A line has room for at most
        // 248 after its 7 byte prefix, so at least 121,771 lines are needed.
        QVERIFY(lines > 100000);
        // Undone after joining, so that a pair divided between two lines is still recognised.
        // Version 7 needs no such step because the value does not begin with "@".
        joined.replace(QStringLiteral("@@"), QStringLiteral("@"));
    } else {
        QCOMPARE(lines, qsizetype(1));
    }
    // The sizes are compared with QCOMPARE, which prints both numbers, the texts with QVERIFY,
    // which does not try to print millions of characters.
    QCOMPARE(joined.size(), note.size());
    QVERIFY(joined == note);
}

ALR_TEST_MAIN(TestGedcomWriter)
#include "tst_gedcomwriter.moc"
