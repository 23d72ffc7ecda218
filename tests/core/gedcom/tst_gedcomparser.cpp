/*
 * Tests a GEDCOM parser by feeding it small byte strings built in memory and checking the record
 * tree, the issue list and the returned error. Most cases join header(), a body and a trailer, run
 * them through the parse() helper and look up a top-level record with record(). Damaged content is
 * expected to show up as issues while parsing still succeeds; errors are expected for a cancelled
 * run or an unsupported encoding. The encoding, large-file and progress tests drive GedcomParser
 * directly, because they install handlers before parsing or receive records one by one through a
 * callback.
 */
#include "support/TestSupport.h"

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomParser.h"

#include <QApplication>
#include <QRandomGenerator>

using Kind = GedcomIssue::Kind;

namespace {

// Uses a new parser for each call, so no setting or handler carries over between cases. The
// document is returned even when parsing fails; a caller that cares about failure has to pass
// error, otherwise it is dropped silently.
GedcomDocument parse(const QByteArray &bytes, Error *error = nullptr)
{
    GedcomParser parser;
    GedcomDocument document;
    const Error e = parser.parseDocument(bytes, document);
    if (error)
        *error = e;
    return document;
}

QByteArray header(const char *charset = "UTF-8", const char *version = "5.5.1")
{
    QByteArray b = "0 HEAD\n1 GEDC\n2 VERS ";
    b += version;
    b += "\n2 FORM LINEAGE-LINKED\n";
    if (charset)
        b += QByteArray("1 CHAR ") + charset + "\n";
    return b;
}

// Returns the record with the given tag at position index, counting from 0, or null if there are
// too few. The pointer refers into d.records, so the document must outlive it and stay unchanged
// while it is used.
const GedcomNode *record(const GedcomDocument &d, const QString &tag, int index = 0)
{
    // The order of the two conditions matters: index is lowered only when the tag matches. With
    // index 1, the first match compares 1 with 0 and leaves 0, so the second match is returned.
    for (const GedcomNode &r : d.records)
        if (r.tag == tag && index-- == 0)
            return &r;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class TestGedcomParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineEnds_data();
    void lineEnds();
    void lineParts();
    void continuation();
    void escapes_data();
    void escapes();
    void damagedLines_data();
    void damagedLines();
    void fileLevelIssues();
    void veryLongLine();
    void garbageNeverCrashes();
    void encodingQuestion_data();
    void encodingQuestion();
    void questionCancelled();
    void progressCancels();
    void largeFileReadInPieces_data();
    void largeFileReadInPieces();
};

void TestGedcomParser::lineEnds_data()
{
    QTest::addColumn<QByteArray>("terminator");
    QTest::newRow("lf") << QByteArray("\n");
    QTest::newRow("cr") << QByteArray("\r");
    QTest::newRow("crlf") << QByteArray("\r\n");
    QTest::newRow("lfcr") << QByteArray("\n\r"); // reads as LF plus an empty line
}

void TestGedcomParser::lineEnds()
{
    QFETCH(QByteArray, terminator);
    QByteArray bytes = header() + "0 @I1@ INDI\n1 NAME John /Doe/\n1 NOTE a\n2 CONT b\n0 TRLR\n";
    // Replaces the line ends of the header too, so the whole file uses one terminator.
    bytes.replace("\n", terminator);
    const GedcomDocument d = parse(bytes);
    // Two records are HEAD and INDI: the trailer ends the file without becoming a record. The
    // empty lines of the lfcr row must add neither a record nor an issue.
    QCOMPARE(d.records.size(), size_t(2));
    const GedcomNode *indi = record(d, QStringLiteral("INDI"));
    QVERIFY(indi);
    QCOMPARE(indi->childValue(u"NAME"), QStringLiteral("John /Doe/"));
    QCOMPARE(indi->childValue(u"NOTE"), QStringLiteral("a\nb"));
    QVERIFY2(d.issues.isEmpty(), qPrintable(d.issues.issues().empty()
                                                ? QString()
                                                : d.issues.issues().front().description()));
}

void TestGedcomParser::lineParts()
{
    const QByteArray bytes = header()
                             + "  0 @F1@ FAM\n"
                               "\t1 HUSB @I1@\n"
                               "1 wife @I2@\n"
                               "1 MARR\n"
                               "2 DATE  12 JAN 1900  \n"
                               "2 PLAC\n"
                               "1 _CUSTOM @#DJULIAN@ 1 JAN 1700\n"
                               "0 TRLR\n";
    const GedcomDocument d = parse(bytes);
    const GedcomNode *fam = record(d, QStringLiteral("FAM"));
    QVERIFY(fam);
    // The xref and pointer values are stored without their @ signs, so a pointer can be compared
    // directly with the xref of its target.
    QCOMPARE(fam->xref, QStringLiteral("F1"));
    QCOMPARE(fam->lineNumber, 6);
    const GedcomNode *husb = fam->child(u"HUSB");
    QVERIFY(husb && husb->valueIsPointer);
    QCOMPARE(husb->value, QStringLiteral("I1"));
    QCOMPARE(husb->level, 1);
    // Tags are read case-insensitively.
    QVERIFY(fam->child(u"WIFE") && fam->child(u"WIFE")->valueIsPointer);
    const GedcomNode *marr = fam->child(u"MARR");
    QVERIFY(marr && marr->value.isEmpty());
    // One space delimits; the rest belongs to the value.
    QCOMPARE(marr->childValue(u"DATE"), QStringLiteral(" 12 JAN 1900  "));
    QVERIFY(marr->child(u"PLAC") && marr->child(u"PLAC")->value.isEmpty());
    const GedcomNode *custom = fam->child(u"_CUSTOM");
    // The value starts with an @ and has a second one, yet it is a calendar escape followed by a
    // date. It must stay plain text with its @ signs intact.
    QVERIFY(custom && !custom->valueIsPointer);
    QCOMPARE(custom->value, QStringLiteral("@#DJULIAN@ 1 JAN 1700"));
    QVERIFY(d.issues.isEmpty());
}

void TestGedcomParser::continuation()
{
    const QByteArray bytes = header()
                             + "0 @N1@ NOTE First\n"
                               "1 CONC  part\n"
                               "1 CONT\n"
                               "1 CONT  indented\n"
                               "1 CONC ly\n"
                               "0 @I1@ INDI\n"
                               "1 NOTE @N1@\n"
                               "1 NAME A\n"
                               "2 GIVN A\n"
                               "2 CONC late\n"
                               "0 TRLR\n";
    const GedcomDocument d = parse(bytes);
    const GedcomNode *note = record(d, QStringLiteral("NOTE"));
    QVERIFY(note);
    // CONC appends directly and CONT appends after a line break. "First" takes " part", then an
    // empty line, then a line break and " indented", then "ly". The second space after a tag
    // belongs to the value, which is why "part" and "indented" keep a leading space.
    QCOMPARE(note->value, QStringLiteral("First part\n\n indentedly"));
    QVERIFY(note->children.empty());
    const GedcomNode *indi = record(d, QStringLiteral("INDI"));
    // The same tag NOTE is a text record at level 0 and a pointer here; the value decides, not the
    // tag.
    QVERIFY(indi->child(u"NOTE")->valueIsPointer);
    // A continuation after the structures of a value is joined but reported.
    QCOMPARE(indi->child(u"NAME")->value, QStringLiteral("Alate"));
    QCOMPARE(d.issues.count(Kind::OrphanContinuation), 1);
}

void TestGedcomParser::escapes_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("pointer");
    QTest::newRow("5 double at") << QByteArray("5.5.1") << QByteArray("me@@example.com")
                                 << QStringLiteral("me@example.com") << false;
    QTest::newRow("5 leading") << QByteArray("5.5.1") << QByteArray("@@home") << QStringLiteral("@home")
                               << false;
    QTest::newRow("5 single at kept") << QByteArray("5.5.1") << QByteArray("me@example.com")
                                      << QStringLiteral("me@example.com") << false;
    // The version in the header selects the rule for doubled @ signs. In the 5.5.1 rows a pair is
    // reduced even inside the value, while in the 7.0 rows only a leading pair is: "@@home"
    // becomes "@home", but "a@@b" stays as it is.
    QTest::newRow("7 leading") << QByteArray("7.0") << QByteArray("@@home") << QStringLiteral("@home")
                               << false;
    QTest::newRow("7 inner kept") << QByteArray("7.0") << QByteArray("a@@b") << QStringLiteral("a@@b")
                                  << false;
    QTest::newRow("7 void") << QByteArray("7.0") << QByteArray("@VOID@") << QStringLiteral("VOID")
                            << true;
    QTest::newRow("not a pointer") << QByteArray("5.5.1") << QByteArray("@a b@")
                                   << QStringLiteral("@a b@") << false;
}

void TestGedcomParser::escapes()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    QFETCH(bool, pointer);
    // The 7.0 rows are written without a CHAR line. The version must reach the header, since the
    // expected unescaping depends on it.
    const QByteArray bytes = header(version.startsWith('7') ? nullptr : "UTF-8", version.constData())
                             + "0 @I1@ INDI\n1 EMAIL " + value + "\n0 TRLR\n";
    const GedcomDocument d = parse(bytes);
    const GedcomNode *email = record(d, QStringLiteral("INDI"))->child(u"EMAIL");
    QCOMPARE(email->value, expected);
    QCOMPARE(email->valueIsPointer, pointer);
}

void TestGedcomParser::damagedLines_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("check"); // tag path under INDI whose value is checked
    QTest::addColumn<QString>("value");
    // Header is five lines; the body starts on line 6 with "0 @I1@ INDI".
    QTest::newRow("level jump") << QByteArray("1 BIRT\n3 DATE 1900\n") << int(Kind::LevelJump) << 8
                                << QStringLiteral("BIRT.DATE") << QStringLiteral("1900");
    QTest::newRow("junk line kept as text") << QByteArray("1 NOTE line one\nline two\n")
                                            << int(Kind::InvalidLine) << 8 << QStringLiteral("NOTE")
                                            << QStringLiteral("line one\nline two");
    // A line that can't be read as a structure is joined to the preceding value after a line
    // break, with its level and tag included, so no text is lost. The next two rows expect the
    // same for a broken xref and a broken tag.
    QTest::newRow("level 100") << QByteArray("1 NOTE x\n100 NOTE y\n") << int(Kind::LevelOutOfRange)
                               << 8 << QStringLiteral("NOTE") << QStringLiteral("x\n100 NOTE y");
    QTest::newRow("bad xref") << QByteArray("1 NAME A\n1 @X NOTE\n") << int(Kind::InvalidLine) << 8
                              << QStringLiteral("NAME") << QStringLiteral("A\n1 @X NOTE");
    QTest::newRow("bad tag") << QByteArray("1 NAME A\n1 NA?ME B\n") << int(Kind::InvalidLine) << 8
                             << QStringLiteral("NAME") << QStringLiteral("A\n1 NA?ME B");
    QTest::newRow("level-0 CONT") << QByteArray("1 NAME A\n0 CONT x\n") << int(Kind::OrphanContinuation)
                                  << 8 << QStringLiteral("NAME") << QStringLiteral("A");
    // The explicit length of 17 is needed because the text contains a NUL, where a plain C string
    // would end. It must be adjusted whenever the literal changes.
    QTest::newRow("NUL in a name") << QByteArray("1 NAME An\0na /B/\n", 17)
                                   << int(Kind::ControlCharacters) << 7 << QStringLiteral("NAME")
                                   << QStringLiteral("Anna /B/");
    QTest::newRow("controls in a note, tab kept")
        << QByteArray("1 NOTE a\tb\x01\x1b\x7f c\n") << int(Kind::ControlCharacters) << 7
        << QStringLiteral("NOTE") << QStringLiteral("a\tb c");
    // The literal is split after \0 because "\01" would be read as a single octal escape, losing
    // both the NUL and the digit 1. The control character has to be removed before the value is
    // tested for being a pointer, or "@F1@" would not be recognised.
    QTest::newRow("NUL in a pointer") << QByteArray("1 FAMC @F\0" "1@\n", 13)
                                      << int(Kind::ControlCharacters) << 7 << QStringLiteral("FAMC")
                                      << QStringLiteral("F1");
    QTest::newRow("long line") << QByteArray("1 NOTE " + QByteArray(300, 'x') + "\n")
                               << int(Kind::LineTooLong) << 7 << QStringLiteral("NOTE")
                               << QString(300, u'x');
}

void TestGedcomParser::damagedLines()
{
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(QString, check);
    QFETCH(QString, value);
    const GedcomDocument d = parse(header() + "0 @I1@ INDI\n" + body + "0 TRLR\n");
    // Exactly one issue is allowed, so a row also fails if its damage is reported twice or causes
    // a follow-up issue on a later line.
    QCOMPARE(d.issues.totalCount(), 1);
    const GedcomIssue &issue = d.issues.issues().front();
    QCOMPARE(int(issue.kind), kind);
    QCOMPARE(issue.lineNumber, line);
    const GedcomNode *indi = record(d, QStringLiteral("INDI"));
    QVERIFY(indi);
    const GedcomNode *node = indi->descendant(check);
    QVERIFY(node);
    QCOMPARE(node->value, value);
}

void TestGedcomParser::fileLevelIssues()
{
    Error error;
    GedcomDocument d = parse(QByteArray(), &error);
    // Empty input is an issue, not an error: the call succeeds.
    QVERIFY(!error);
    QVERIFY(d.issues.contains(Kind::EmptyFile));

    // Truncated in the middle of a record: what was read is kept.
    d = parse(header() + "0 @I1@ INDI\n1 NAME A /B/\n1");
    QVERIFY(record(d, QStringLiteral("INDI")));
    QVERIFY(d.issues.contains(Kind::MissingTrailer));
    QVERIFY(d.issues.contains(Kind::InvalidLine));

    // The second INDI comes after the trailer, so it must not be counted as a record; only the one
    // before it is.
    d = parse("0 @I1@ INDI\n0 TRLR\n1 junk\n0 @I2@ INDI\n\x1A");
    QVERIFY(d.issues.contains(Kind::MissingHeader));
    QVERIFY(d.issues.contains(Kind::DataAfterTrailer));
    QCOMPARE(d.countRecords(u"INDI"), 1);

    d = parse("1 NAME before\n" + header() + "0 TRLR\n");
    QVERIFY(d.issues.contains(Kind::LineBeforeFirstRecord));
}

void TestGedcomParser::veryLongLine()
{
    // A 10 MB value on one line, and 200 000 lines of junk: read in linear time, the junk
    // reported, the kept issue list bounded.
    QByteArray bytes = header() + "0 @N1@ NOTE ";
    bytes += QByteArray(10 * 1024 * 1024, 'a');
    bytes += "\n0 @I1@ INDI\n1 NOTE x\n";
    // Each junk line is appended to the NOTE of the same person. Copying the whole value for every
    // line would make this loop quadratic, which the time limit below is meant to catch.
    for (int i = 0; i < 200000; ++i)
        bytes += "junk\n";
    bytes += "0 TRLR\n";
    QElapsedTimer timer;
    timer.start();
    const GedcomDocument d = parse(bytes);
    QVERIFY2(timer.elapsed() < 20000, "parsing took too long");
    QCOMPARE(record(d, QStringLiteral("NOTE"))->value.size(), 10 * 1024 * 1024);
    QCOMPARE(d.issues.count(Kind::InvalidLine), 200000);
    QCOMPARE(d.issues.count(Kind::LineTooLong), 1);
    // The counts above cover every occurrence, but only a limited number of issues per kind is
    // kept. The extra one is the single LineTooLong beside the capped InvalidLine entries.
    QVERIFY(d.issues.issues().size() <= size_t(GedcomIssueList::DefaultKeptPerKind) + 1);
    QVERIFY(d.issues.issues().front().detail.size() <= GedcomIssueList::MaxDetailLength + 1);
}

void TestGedcomParser::garbageNeverCrashes()
{
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
    QRandomGenerator random(1234);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(int(random.bounded(1, 4000)), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        if (round % 3 == 0)
            bytes.prepend(header(round % 2 ? "ANSEL" : "UTF-8"));
        if (round % 5 == 0) // deep levels
            for (int l = 0; l < 120; ++l)
                bytes += QByteArray::number(l) + " _X y\n";
        GedcomParser parser;
        GedcomDocument document;
        // Success is required, not just survival: random bytes may produce issues but no error. No
        // encoding handler is set, so the parser must also manage without an answer.
        QVERIFY(!parser.parseDocument(bytes, document));
    }
}

void TestGedcomParser::encodingQuestion_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("issue");
    // The byte E9 tells the encodings apart: it is é in Windows Latin 1 and È in Mac Roman, and as
    // the last letter before a line feed it is not valid UTF-8.
    const QByteArray body = "0 @I1@ INDI\n1 NAME Ren\xE9\n0 TRLR\n";
    // In rows where no question is expected, proposed and answer are unused zeros, and an issue of
    // -1 means that the issue list must be empty.
    QTest::newRow("declared fits") << header("ANSI") + body << false << 0 << 0 << QStringLiteral("René")
                                   << -1;
    // The answer differs from the proposal on purpose. Getting "RenÈ" shows that the parser
    // decoded with the answer and not with its own suggestion.
    QTest::newRow("ascii contradicted") << header("ASCII") + body << true
                                        << GedcomEncoding::WindowsLatin1 << GedcomEncoding::MacRoman
                                        << QStringLiteral("RenÈ") << int(Kind::EncodingContradicted);
    QTest::newRow("utf-8 contradicted") << header("UTF-8") + body << true
                                        << GedcomEncoding::WindowsLatin1
                                        << GedcomEncoding::WindowsLatin1 << QStringLiteral("René")
                                        << int(Kind::EncodingContradicted);
    QTest::newRow("missing") << header(nullptr) + body << true << GedcomEncoding::WindowsLatin1
                             << GedcomEncoding::WindowsLatin1 << QStringLiteral("René")
                             << int(Kind::EncodingMissing);
    QTest::newRow("missing, plain ascii") << header(nullptr) + "0 @I1@ INDI\n1 NAME Rene\n0 TRLR\n"
                                          << false << 0 << 0 << QStringLiteral("Rene") << -1;
}

void TestGedcomParser::encodingQuestion()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asked);
    QFETCH(int, proposed);
    QFETCH(int, answer);
    QFETCH(QString, name);
    QFETCH(int, issue);
    GedcomParser parser;
    parser.setPreviouslyUsedEncoding(GedcomEncoding::Ansel);
    bool wasAsked = false;
    parser.setAskForCustomGEDCOMEncoding([&](int p, int previous) {
        wasAsked = true;
        // QCOMPARE leaves its function with a plain return when it fails, which doesn't compile in
        // a lambda that returns an int. The inner lambda returns nothing and so gives it a place
        // to do that.
        [&] {
            QCOMPARE(p, proposed);
            QCOMPARE(previous, GedcomEncoding::Ansel);
        }();
        return answer;
    });
    GedcomDocument d;
    QVERIFY(!parser.parseDocument(bytes, d));
    QCOMPARE(wasAsked, asked);
    QCOMPARE(record(d, QStringLiteral("INDI"))->childValue(u"NAME"), name);
    if (issue >= 0)
        QVERIFY(d.issues.contains(Kind(issue)));
    else
        QVERIFY(d.issues.isEmpty());
    if (asked)
        QCOMPARE(d.encoding, answer);
}

void TestGedcomParser::questionCancelled()
{
    GedcomParser parser;
    // An answer of 0 cancels the import, and no records may be left in the document. The second
    // half gives 77, a number that is no known encoding, and expects an error of its own instead
    // of a cancel.
    parser.setAskForCustomGEDCOMEncoding([](int, int) { return 0; });
    GedcomDocument d;
    const Error error = parser.parseDocument(header("ASCII") + "0 @I1@ INDI\n1 NAME \xE9\n", d);
    QVERIFY(error.isUserCancelled());
    QVERIFY(d.records.empty());

    parser.setAskForCustomGEDCOMEncoding([](int, int) { return 77; });
    QCOMPARE(parser.parseDocument(header("ASCII") + "0 @I1@ INDI\n1 NAME \xE9\n", d).code(),
             int(GedcomParser::UnsupportedEncoding));
}

void TestGedcomParser::largeFileReadInPieces_data()
{
    QTest::addColumn<QByteArray>("terminator");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("badRecord");
    QTest::newRow("lf, UTF-8") << QByteArray("\n") << QByteArray("UTF-8") << 100000 << 90000;
    QTest::newRow("crlf, UTF-8") << QByteArray("\r\n") << QByteArray("UTF-8") << 100000 << 90000;
    // No line feed: one piece.
    QTest::newRow("cr, UTF-8") << QByteArray("\r") << QByteArray("UTF-8") << 100000 << 90000;
    QTest::newRow("lf, ANSEL") << QByteArray("\n") << QByteArray("ANSEL") << 100000 << 90000;
    // A small file is read in a small first piece and the rest.
    QTest::newRow("small, bad byte in the rest") << QByteArray("\n") << QByteArray("UTF-8") << 1500 << 1200;
    QTest::newRow("small, bad byte in the first piece") << QByteArray("\r\n") << QByteArray("UTF-8") << 1500 << 100;
    QTest::newRow("small, ANSEL") << QByteArray("\n") << QByteArray("ANSEL") << 1500 << 1200;
}

void TestGedcomParser::largeFileReadInPieces()
{
    // A file of several pieces reads as one: every record, every character of the names at the
    // piece boundaries, the line of a bad byte in a later piece.
    QFETCH(QByteArray, terminator);
    QFETCH(QByteArray, charset);
    QFETCH(int, records);
    QFETCH(int, badRecord);
    const bool ansel = charset == "ANSEL";
    QByteArray bytes = header(charset.constData());
    bytes.replace("\n", terminator);
    int lines = int(bytes.count(terminator.constData()));
    int badLine = 0;
    // ANSEL writes the diaeresis before its base letter, UTF-8 encodes the finished ö in two
    // bytes. Both must come out as the single character U+00F6 that the expected name contains.
    const QByteArray umlaut = ansel ? QByteArray("\xE8o") : QByteArray("\xC3\xB6"); // ö
    for (int i = 0; i < records; ++i) {
        bytes += "0 @I" + QByteArray::number(i) + "@ INDI" + terminator + "1 NAME J" + umlaut
                 + "rg /N" + QByteArray::number(i) + "/" + terminator
                 + "1 NOTE " + QByteArray(100, 'x') + terminator;
        lines += 3;
        // The ANSEL rows skip the bad byte, so their badRecord value has no effect. FF can't occur
        // in valid UTF-8.
        if (i == badRecord && !ansel) {
            bytes += "1 NOTE bad \xFF byte" + terminator;
            // Increments first, so badLine is the number of the line just added. With badRecord
            // 100, five header lines and 101 records of three lines make 308, and the bad line is
            // 309.
            badLine = ++lines;
        }
    }
    bytes += "0 TRLR" + terminator;
    // Guards the test itself: if the piece sizes are raised, the data might fit into one piece and
    // the boundaries would no longer be tested.
    QVERIFY(bytes.size() > (records > 10000 ? 3 * GedcomParser::PieceBytes
                                            : 2 * GedcomParser::FirstPieceBytes));

    GedcomParser parser;
    if (!ansel) // the bad byte would make the file read as another encoding
        parser.setForcedEncoding(GedcomEncoding::Utf8);
    int count = 0;
    bool allNames = true;
    const QString name = QStringLiteral("J\u00F6rg /N%1/");
    QVERIFY(!parser.parse(std::move(bytes), [&](GedcomNode &&record) {
        if (record.tag != u"INDI")
            return;
        // Comparing with the running count checks the order as well as the text: a lost, repeated
        // or swapped record shifts the numbers and clears the flag for good.
        allNames = allNames && record.childValue(u"NAME") == name.arg(count);
        ++count;
    }));
    QCOMPARE(count, records);
    QVERIFY(allNames);
    // The extra line is the trailer, which was not added to lines.
    QCOMPARE(parser.lineCount(), lines + 1);
    const auto &issues = parser.issues().issues();
    const auto bad = std::find_if(issues.begin(), issues.end(), [](const GedcomIssue &issue) {
        return issue.kind == GedcomIssue::Kind::UndecodableBytes;
    });
    if (ansel) {
        QVERIFY(bad == issues.end());
    } else {
        QVERIFY(bad != issues.end());
        QCOMPARE(bad->lineNumber, badLine);
    }
}

void TestGedcomParser::progressCancels()
{
    QByteArray bytes = header();
    for (int i = 0; i < 100000; ++i)
        bytes += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME A\n";
    GedcomParser parser;
    QList<double> seen;
    parser.setProgressHandler([&](double fraction) {
        seen << fraction;
        // The first call returns true and the second false, which asks the parser to stop. A list
        // of exactly two entries afterwards shows that the handler was not called again.
        return seen.size() < 2;
    });
    int records = 0;
    const Error error = parser.parse(bytes, [&](GedcomNode &&) { ++records; });
    QVERIFY(error.isUserCancelled());
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0] > 0 && seen[0] < seen[1] && seen[1] < 1);
    QVERIFY(records < 100000);
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
ALR_TEST_MAIN(TestGedcomParser)
#include "tst_gedcomparser.moc"
