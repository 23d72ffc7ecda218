/*
 * Parses real GEDCOM files from a shared folder and checks the resulting documents against
 * independent evidence: a regular expression search of the decoded text, fixed record counts, and
 * sibling files that hold the same tree in another encoding or line format. Most checks go through
 * the read helper, which answers an encoding question with the parser's own proposal so that no
 * user is needed. The folder is found once, before the other tests and their data functions run,
 * and without it the whole class is skipped.
 */
#include "support/TestSupport.h"

#include "SharedGedcomTestFiles.h"

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomParser.h"

#include <QApplication>
#include <QDirIterator>
#include <QRegularExpression>

// Reads the public GEDCOM test files kept beside the repository (they are not part of it).
class TestGedcomSharedFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyFileParses_data();
    void everyFileParses();
    void knownCounts_data();
    void knownCounts();
    void encodingsGiveTheSameTree();
    void torture();

private:
    // Set in initTestCase and used by the data functions too, which Qt Test calls only after it.
    QString m_root;
};

namespace {

// Accepts whatever encoding the parser proposes. A caller that passes a list gets each proposal in
// order, so an empty list means that no question came up; the parse error is handed on only when
// asked for.
GedcomDocument read(const QString &path, Error *error = nullptr, QList<int> *asked = nullptr)
{
    GedcomParser parser;
    parser.setAskForCustomGEDCOMEncoding([asked](int proposed, int) {
        if (asked)
            *asked << proposed;
        return proposed;
    });
    GedcomDocument document;
    const Error e = parser.parseFileAtPath(path, document);
    if (error)
        *error = e;
    return document;
}

// Sorted, so two files compare equal even if their persons stand in a different order. A person
// with two NAME lines gives two entries, so the list can be longer than the number of persons.
QStringList names(const GedcomDocument &d)
{
    QStringList result;
    for (const GedcomNode &r : d.records)
        if (r.tag == u"INDI")
            for (const GedcomNode *n : r.childrenWithTag(u"NAME"))
                result << n->value;
    result.sort();
    return result;
}

} // namespace

void TestGedcomSharedFiles::initTestCase()
{
    m_root = SharedGedcomTestFiles::root();
    // A skip in initTestCase skips every test of the class, so a checkout without the files does
    // not fail.
    if (!QFileInfo::exists(m_root))
        QSKIP("the shared GEDCOM test files are not present");
}

void TestGedcomSharedFiles::everyFileParses_data()
{
    const QStringList paths = SharedGedcomTestFiles::allFiles(m_root);
    // Guards against a folder that exists but is nearly empty, which would otherwise pass with
    // hardly anything tested.
    QVERIFY(paths.size() > 50);
    SharedGedcomTestFiles::addPathRows(m_root, paths);
}

void TestGedcomSharedFiles::everyFileParses()
{
    QFETCH(QString, path);
    Error error;
    const GedcomDocument d = read(path, &error);
    QVERIFY2(!error, qPrintable(error.localizedDescription()));
    QVERIFY(d.header());

    // The records found must be those a plain look at the text finds.
    QByteArray bytes;
    QVERIFY(!GedcomParser::readFile(path, bytes));
    // The patterns below start at a line break, so one is put in front to let a record on the very
    // first line match. The text is decoded with the encoding the parser settled on.
    QString text = u'\n' + GedcomCharset::decode(bytes, d.encoding).text;
    // CR LF goes first; the other way round, each pair would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // Matches level 0 lines only, with or without an identifier: "0 @I1@ INDI" counts, "1 INDI"
    // does not. The word boundary at the end keeps longer tags that merely begin the same way out
    // of the count.
    static const QRegularExpression indi(QStringLiteral("\n[ \t]*0[ \t]+(@[^@\n]+@[ \t]+)?INDI\\b"));
    static const QRegularExpression fam(QStringLiteral("\n[ \t]*0[ \t]+(@[^@\n]+@[ \t]+)?FAM\\b"));
    QCOMPARE(d.countRecords(u"INDI"), text.count(indi));
    QCOMPARE(d.countRecords(u"FAM"), text.count(fam));
}

void TestGedcomSharedFiles::knownCounts_data()
{
    // Each row gives the path below the root, then the persons and the families. Files holding the
    // same tree in different encodings or line ends repeat the same numbers, as the willis files
    // do with 761 and 293.
    SharedGedcomTestFiles::addKnownCountRows({
        {"torture/TGC551.ged", 15, 7},
        {"torture/TGC551LF.ged", 15, 7},
        {"torture/TGC55C.ged", 15, 7},
        {"torture/TGC55CLF.ged", 15, 7},
        {"torture/allged.ged", 8, 4},
        {"torture/customtagstorture.ged", 3, 2},
        {"torture/RelationshipTest.ged", 43, 18},
        {"torture/RelationshipTestExtended.ged", 70, 31},
        {"encodings/willis.ged", 761, 293},
        {"encodings/willis-ansel.ged", 761, 293},
        {"encodings/willis-ascii.ged", 761, 293},
        {"encodings/willis-unicode-littleendian.ged", 761, 293},
        {"encodings/willis-unicode-bigendian.ged", 761, 293},
        {"encodings/ANSEL.GED", 35, 1},
        {"encodings/unicode-littleendian-crlf.ged", 35, 1},
        {"encodings/unicode-littleendian-cronly.ged", 35, 1},
        {"encodings/utf8_cr_nobom.ged", 10, 4},
        {"encodings/utf8_crlf_bom.ged", 10, 4},
        {"encodings/utf8_crlf_nobom.ged", 10, 4},
        {"encodings/utf8_lf_nobom.ged", 10, 4},
        {"gedcom7/gedcom70/maximal70.ged", 4, 2},
    });
}

void TestGedcomSharedFiles::knownCounts()
{
    QFETCH(QString, file);
    QFETCH(int, persons);
    QFETCH(int, families);
    const GedcomDocument d = read(m_root + u'/' + file);
    QCOMPARE(d.countRecords(u"INDI"), persons);
    QCOMPARE(d.countRecords(u"FAM"), families);
    QVERIFY(!d.issues.contains(GedcomIssue::Kind::UndecodableBytes));
}

void TestGedcomSharedFiles::encodingsGiveTheSameTree()
{
    const QStringList reference = names(read(m_root + QStringLiteral("/encodings/willis.ged")));
    // Without this, a reference that failed to read would be an empty list, and other files
    // failing the same way would equal it.
    QVERIFY(reference.size() >= 761);
    for (const char *file : {"willis-ansel.ged", "willis-unicode-littleendian.ged",
                             "willis-unicode-bigendian.ged"}) {
        const QStringList other = names(read(m_root + QStringLiteral("/encodings/") + QLatin1String(file)));
        QCOMPARE(other, reference);
    }
    // The accented names of the small files come out composed and the same in every encoding.
    // ANSEL accents come before their letter and end up after it, composed where Unicode can.
    const GedcomDocument ansel = read(m_root + QStringLiteral("/encodings/ANSEL.GED"));
    // Shows that the loop really met the record; without it, the comparisons inside could be
    // passed over unnoticed.
    bool found = false;
    for (const GedcomNode &r : ansel.records) {
        if (!r.childValue(u"NAME").contains(QStringLiteral("/acute accent/")))
            continue;
        found = true;
        // Four UTF-16 units for three letters: A and C have a composed form with the acute accent,
        // B has none and keeps the combining mark after it.
        QCOMPARE(r.descendant(u"BIRT.PLAC")->value.left(4), QString::fromUtf16(u"\u00C1B\u0301\u0106"));
        QCOMPARE(r.descendant(u"DEAT.PLAC")->value.left(3), QString::fromUtf16(u"\u00E1b\u0301"));
    }
    QVERIFY(found);

    // Lying headers: the bytes win, and the user is asked.
    QList<int> asked;
    GedcomDocument d = read(m_root + QStringLiteral("/encodings/utf8.ged"), nullptr, &asked);
    // A UTF-8 mark over plain ASCII reads the same in every encoding: no question.
    QVERIFY(asked.isEmpty());
    QCOMPARE(d.encoding, GedcomEncoding::Utf8);
    asked.clear();
    d = read(m_root + QStringLiteral("/encodings/utf16be.ged"), nullptr, &asked);
    // Exactly one question, proposing UTF-16. The header line itself stays as written, so its CHAR
    // still reads ANSEL below while the document's encoding is UTF-16.
    QCOMPARE(asked, QList<int>{GedcomEncoding::Utf16});
    QCOMPARE(d.encoding, GedcomEncoding::Utf16);
    QVERIFY(d.issues.contains(GedcomIssue::Kind::EncodingContradicted));
    QCOMPARE(d.records.front().childValue(u"CHAR"), QStringLiteral("ANSEL"));
}

void TestGedcomSharedFiles::torture()
{
    const GedcomDocument ok = read(m_root + QStringLiteral("/torture/issue102_99levels.ged"));
    QVERIFY(!ok.issues.contains(GedcomIssue::Kind::LevelOutOfRange));
    // Together with the file before it, this pins the level limit from both sides: one must pass
    // without the issue, the other must raise it.
    const GedcomDocument bad = read(m_root + QStringLiteral("/torture/issue102_100levels.ged"));
    QVERIFY(bad.issues.contains(GedcomIssue::Kind::LevelOutOfRange));

    const GedcomDocument indented = read(m_root + QStringLiteral("/torture/minimal55indented.ged"));
    const GedcomDocument plain = read(m_root + QStringLiteral("/torture/minimal55.ged"));
    QCOMPARE(indented.records.size(), plain.records.size());
    // Leading blanks before the level number are accepted silently, not merely tolerated with a
    // warning.
    QVERIFY(indented.issues.isEmpty());

    const GedcomDocument longLine = read(m_root + QStringLiteral("/torture/superlongline-ansel.ged"));
    QVERIFY(longLine.issues.contains(GedcomIssue::Kind::LineTooLong));

    // The four torture files say the same in CR, CR LF and both CONC styles.
    const GedcomDocument a = read(m_root + QStringLiteral("/torture/TGC551.ged"));
    const GedcomDocument b = read(m_root + QStringLiteral("/torture/TGC551LF.ged"));
    QCOMPARE(a.encoding, GedcomEncoding::Ansel);
    QCOMPARE(names(a), names(b));
    const GedcomDocument c = read(m_root + QStringLiteral("/torture/TGC55C.ged"));
    const GedcomDocument clf = read(m_root + QStringLiteral("/torture/TGC55CLF.ged"));
    // Compared with each other and not with the first pair, so only the line ends may differ
    // between the two files.
    QCOMPARE(names(c), names(clf));
}

ALR_TEST_MAIN(TestGedcomSharedFiles)
#include "tst_gedcomsharedfiles.moc"
