/*
 * Checks how GedcomTreeAnalyzer finds the faults of a GEDCOM text, groups them by tag path and
 * offers actions to resolve them. Each test parses its text into a GedcomDocument, gives that to
 * an analyzer and calls analyze() before it asks for issues, unparsable tags or the report. Two
 * tests share one damaged text whose line numbers are compared. The others take the two ends: a
 * text with nothing to report, and a shared test file full of custom tags.
 */
#include "support/TestSupport.h"

#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomTreeAnalyzer.h"

#include <QApplication>

using Kind = GedcomIssue::Kind;

class TestGedcomTreeAnalyzer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsIssues();
    void resolveActions();
    void cleanFileHasNoIssues();
    void sharedCustomTags();
};

namespace {

GedcomDocument read(const QByteArray &bytes)
{
    GedcomParser parser;
    GedcomDocument d;
    parser.parseDocument(bytes, d);
    return d;
}

const QByteArray Damaged =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n1 _HOME x\n"
    "0 @I1@ INDI\n"
    "1 NAME Anna /Berg/\n"
    "1 _MILT Navy\n2 DATE 1917\n"
    "1 _MILT Army\n2 PLAC Verdun\n"
    "1 HUSB @I2@\n"
    "1 BIRTH 1900\n"
    "1 FAMC @F9@\n"
    "1 BIRT\n2 DATE 31 APR 1900\n2 _WHERE x\n"
    "1 DEAT\n2 DATE sometime\n"
    "0 @I1@ INDI\n1 NAME Duplicate\n"
    "0 @I2@ INDI\n1 FAMS @VOID@\n"
    "0 @R1@ _ROOT\n1 _X y\n"
    "0 TRLR\n";

} // namespace

void TestGedcomTreeAnalyzer::findsIssues()
{
    const GedcomDocument d = read(Damaged);
    GedcomTreeAnalyzer analyzer(d);
    QVERIFY(analyzer.analyze());
    const GedcomIssueList &issues = analyzer.issues();
    QCOMPARE(issues.count(Kind::DuplicateXref), 1);
    QCOMPARE(issues.count(Kind::BrokenPointer), 1); // @F9@; @VOID@ is no pointer to anything
    QCOMPARE(issues.count(Kind::MisplacedTag), 1);  // HUSB below INDI
    // April has 30 days, so 31 APR 1900 is invalid although its form is right; "sometime" is no
    // date at all. The valid DATE 1917 below _MILT adds nothing.
    QCOMPARE(issues.count(Kind::InvalidDate), 2);
    // _MILT twice, BIRTH, BIRT._WHERE, the _ROOT record; HEAD is not looked at.
    QCOMPARE(issues.count(Kind::UnknownTag), 5);

    QStringList paths;
    for (const auto &tag : analyzer.unparsableTags())
        paths << tag->path();
    // Paths come in file order, one entry for each path. Five unknown tags and one misplaced tag
    // make five entries, because both _MILT lines share one. A record has no context, so the path
    // of _ROOT starts with the dot.
    QCOMPARE(paths, QStringList({QStringLiteral("INDI._MILT"), QStringLiteral("INDI.HUSB"),
                                 QStringLiteral("INDI.BIRTH"), QStringLiteral("INDI.BIRT._WHERE"),
                                 QStringLiteral("._ROOT")}));
    const GedcomUnparsableTag *milt = analyzer.unparsableTag(QStringLiteral("INDI._MILT"));
    QCOMPARE(milt->occurrenceCount(), 2);
    QCOMPARE(milt->lineNumbers(), QList<int>({8, 10}));
    QCOMPARE(milt->sampleValue(), QStringLiteral("Navy"));
    QVERIFY(analyzer.unparsableTag(QStringLiteral("INDI.HUSB"))->isMisplaced());

    QCOMPARE(analyzer.dateIssues().size(), size_t(2));
    const GedcomTreeAnalyzer::DateIssue &first = analyzer.dateIssues().front();
    QCOMPARE(first.eventTag, QStringLiteral("BIRT"));
    QCOMPARE(first.recordXref, QStringLiteral("I1"));
    QCOMPARE(first.text, QStringLiteral("31 APR 1900"));
    QCOMPARE(first.lineNumber, 16);
    QVERIFY(!first.problem.isEmpty());

    const QString report = analyzer.generateGedcomErrorReport();
    // Three persons, because the second record with the xref I1 counts as well.
    for (const QString &needle : {QStringLiteral("Unknown tag: 5"), QStringLiteral("INDI._MILT (2×)"),
                                  QStringLiteral("@F9@"), QStringLiteral("31 APR 1900"),
                                  QStringLiteral("persons: 3")})
        QVERIFY2(report.contains(needle), qPrintable(needle + u'\n' + report));
}

void TestGedcomTreeAnalyzer::resolveActions()
{
    const GedcomDocument d = read(Damaged);
    GedcomTreeAnalyzer analyzer(d);
    analyzer.analyze();
    auto identifiers = [](const GedcomUnparsableTag *tag) {
        QStringList ids;
        for (const QVariantMap &a : tag->possibleResolveActionDictionaries()) {
            ids << a.value(GedcomUnparsableTag::ActionIdentifierKey).toString();
            // A failing QVERIFY returns without a value, which a lambda returning a QStringList
            // cannot do. The inner lambda gives it a void function to leave.
            [&] { QVERIFY(!a.value(GedcomUnparsableTag::ActionDisplayNameKey).toString().isEmpty()); }();
        }
        return ids;
    };
    GedcomUnparsableTag *milt = analyzer.unparsableTag(QStringLiteral("INDI._MILT"));
    QCOMPARE(identifiers(milt), QStringList({GedcomUnparsableTag::ActionImportAsNote,
                                             GedcomUnparsableTag::ActionImportAsEvent,
                                             GedcomUnparsableTag::ActionImportAsFact,
                                             GedcomUnparsableTag::ActionIgnore}));
    // Below BIRT, a tag cannot become an event or a fact of the person, so only the note and
    // ignoring remain.
    QCOMPARE(identifiers(analyzer.unparsableTag(QStringLiteral("INDI.BIRT._WHERE"))),
             QStringList({GedcomUnparsableTag::ActionImportAsNote, GedcomUnparsableTag::ActionIgnore}));

    // The default keeps the text; another possible action can be chosen, a foreign one not.
    QCOMPARE(milt->selectedActionIdentifier(), GedcomUnparsableTag::ActionImportAsNote);
    milt->setSelectedResolveActionDictionary(milt->possibleResolveActionDictionaries().at(1));
    QCOMPARE(milt->selectedActionIdentifier(), GedcomUnparsableTag::ActionImportAsEvent);
    // A refused choice must leave the earlier one in place, so the event action is expected again.
    milt->setSelectedResolveActionDictionary({{GedcomUnparsableTag::ActionIdentifierKey,
                                               QStringLiteral("deleteEverything")}});
    QCOMPARE(milt->selectedActionIdentifier(), GedcomUnparsableTag::ActionImportAsEvent);
}

void TestGedcomTreeAnalyzer::cleanFileHasNoIssues()
{
    // The person points at F1 before that record appears, so a pointer can be judged only against
    // the xrefs of the whole file. ABT and BET ... AND are valid date forms.
    const GedcomDocument d = read("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                                  "0 @I1@ INDI\n1 NAME A\n1 FAMS @F1@\n1 BIRT\n2 DATE ABT 1900\n"
                                  "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 DATE BET 1920 AND 1921\n"
                                  "0 TRLR\n");
    GedcomTreeAnalyzer analyzer(d);
    QVERIFY(!analyzer.analyze());
    QVERIFY(analyzer.unparsableTags().empty());
    QVERIFY(analyzer.generateGedcomErrorReport().contains(QStringLiteral("No issues found.")));
}

void TestGedcomTreeAnalyzer::sharedCustomTags()
{
    const QString path = QStringLiteral(ARBORLORE_SHARED_TESTDATA_DIR "/gedcom/torture/customtagstorture.ged");
    if (!QFileInfo::exists(path))
        QSKIP("the shared GEDCOM test files are not present");
    GedcomParser parser;
    GedcomDocument d;
    QVERIFY(!parser.parseFileAtPath(path, d));
    GedcomTreeAnalyzer analyzer(d);
    QVERIFY(analyzer.analyze());
    // A lower bound rather than an exact count, so the test does not depend on how many custom
    // tags the shared file holds.
    QVERIFY(analyzer.issues().count(Kind::UnknownTag) > 3);
    bool rootRecord = false;
    // An empty context marks a tag that stands at record level, like _ROOT in the damaged text.
    for (const auto &tag : analyzer.unparsableTags())
        rootRecord = rootRecord || tag->context().isEmpty();
    QVERIFY(rootRecord);
}

ALR_TEST_MAIN(TestGedcomTreeAnalyzer)
#include "tst_gedcomtreeanalyzer.moc"
