/*
 * Checks the merge code on three levels: phonetic codes and pairwise scores from MergeMatcher,
 * candidate lookup in MergeBlockingIndex, and the actual joining of two persons by ObjectMerger.
 * Tests that work on records build them in a ManagedObjectContext of their own, so no records pass
 * from one test to the next. For scoring, each object is first turned into a fingerprint, and the
 * matcher compares two fingerprints under an entity name. Expected scores are mostly given as
 * ranges, which pin down how cases are told apart without fixing exact weights. The tests that
 * create events call addStandardObjectsIfMissing on the context first.
 */
#include "support/TestSupport.h"

#include "core/merge/MergeBlockingIndex.h"
#include "core/merge/MergeMatcher.h"
#include "core/merge/ObjectMerger.h"
#include "core/model/BaseObject.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SyntheticTreeGenerator.h"

#include <QCoreApplication>

namespace {

// Builds a person with as few events as the arguments allow. An empty birth date without a place
// gives no birth event at all, and an empty death date gives no death event, so a test can tell a
// missing event from one without details. A place alone is enough for a birth event, whose date is
// then set from the empty string.
Person *makePerson(ManagedObjectContext *c, const QString &first, const QString &last, int gender,
                   const QString &birth = {}, Place *birthPlace = nullptr, const QString &death = {})
{
    Person *p = c->createNewPerson();
    p->setValue("firstName", first);
    p->setValue("lastName", last);
    p->setValue("gender", gender);
    if (!birth.isEmpty() || birthPlace) {
        PersonEvent *e = p->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth");
        e->setDate(birth);
        e->setToOne("assignedPlace", birthPlace);
    }
    if (!death.isEmpty())
        p->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Death")->setDate(death);
    return p;
}

// Collects the page of each citation on a container. The list is sorted so that a comparison does
// not depend on the order in which relations were added or moved.
QStringList citationPages(BaseObject *container)
{
    QStringList pages;
    for (BaseObject *r : container->toMany("sourceRelations"))
        pages << r->value("page").toString();
    pages.sort();
    return pages;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and pairs a slot with its table by
// name: phoneticCodes_data feeds phoneticCodes. Renaming one of a pair without the other breaks
// that link. Q_OBJECT sits in a .cpp file here, which is why the generated .moc has to be included
// at the end.
class TestMergeMatching : public QObject
{
    Q_OBJECT
private slots:
    void phoneticCodes_data();
    void phoneticCodes();
    void personScores_data();
    void personScores();
    void familiesAreScoredByTheirPartnersCounterparts();
    void placesAndSources_data();
    void placesAndSources();
    void blockingIndexScoresOnlyWhatSharesAKey();
    void mergingTwoPersonsLosesNothing();
    void mergerRefusesWhatIsNotOneKind();
};

void TestMergeMatching::phoneticCodes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("code");
    // The codes are Soundex: the first letter is kept and later consonants become digits. Here b
    // is 1, r is 6 and t is 3, with vowels dropped, giving R163. In "rupert" p shares the digit 1
    // with b, so the code is the same.
    QTest::newRow("robert") << "robert" << "R163";
    QTest::newRow("rupert sounds alike") << "rupert" << "R163";
    // The s and c both map to 2 and only an h stands between them, so they count once; r gives 6
    // and f gives 1, and the code is full before t is reached.
    QTest::newRow("h does not separate") << "ashcraft" << "A261";
    // After m (5), c and z are neighbours with the digit 2 and give one 2. The a then separates
    // them from k, also 2, so a second 2 is written: T522.
    QTest::newRow("vowel separates equal digits") << "tymczak" << "T522";
    // P and f share the digit 1, so f is dropped although P itself stands as a letter; s, t and r
    // follow as 2, 3 and 6.
    QTest::newRow("first letter's digit is not repeated") << "pfister" << "P236";
    QTest::newRow("short word is padded") << "lee" << "L000";
    // Folding happens while the table is built, so phoneticCode receives plain letters in this
    // row. The double l counts once, r gives 6, and a zero fills the last place.
    QTest::newRow("accents folded first") << MergeMatcher::fold("Müller") << "M460";
    // Without a letter to start from the code is empty, not a row of zeros.
    QTest::newRow("no letters") << "1881" << "";
}

void TestMergeMatching::phoneticCodes()
{
    QFETCH(QString, word);
    QFETCH(QString, code);
    QCOMPARE(MergeMatcher::phoneticCode(word), code);
}

void TestMergeMatching::personScores_data()
{
    // Both lists must hold all five strings, since the test reads them by index; an empty string
    // stands for an unknown value. The score bounds are inclusive, and equal bounds demand that
    // exact score.
    QTest::addColumn<QStringList>("a"); // first, last, gender, birth, death
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("the same") << QStringList{"John", "Smith", "0", "1850", "1910"}
                              << QStringList{"John", "Smith", "0", "1850", "1910"} << 1.0 << 1.0;
    QTest::newRow("a typo in the surname") << QStringList{"Thomas", "Whitfield", "0", "1820", "1889"}
                                           << QStringList{"Thomas", "Whitfeld", "0", "1820", "1889"} << 0.9 << 1.0;
    QTest::newRow("accents and case") << QStringList{"José", "NÚÑEZ", "0", "1900", ""}
                                      << QStringList{"jose", "Nunez", "0", "1900", ""} << 1.0 << 1.0;
    // The upper bound matters as much as the lower: a two-year gap in the births, 1824 against
    // 1826, must cost something even though names and deaths agree.
    QTest::newRow("birth two years off") << QStringList{"Mary", "Carver", "1", "1824", "1895"}
                                         << QStringList{"Mary", "Carver", "1", "1826", "1895"} << 0.8 << 0.95;
    QTest::newRow("a brother") << QStringList{"George", "Whitfield", "0", "1846", "1910"}
                               << QStringList{"Henry", "Whitfield", "0", "1852", "1901"} << 0.0 << 0.5;
    // The given names are one letter apart and surname and dates agree, yet the ceiling is 0.3.
    // Conflicting genders must outweigh all of that.
    QTest::newRow("genders differ") << QStringList{"Francis", "Hale", "0", "1850", "1900"}
                                    << QStringList{"Frances", "Hale", "1", "1850", "1900"} << 0.0 << 0.3;
    // Same surname, year and place, but another given name: not offered as a duplicate.
    QTest::newRow("another given name") << QStringList{"Kerstin", "Jansen", "1", "1916", ""}
                                        << QStringList{"Elisabeth", "Jansen", "1", "1916", ""} << 0.0 << 0.6;
    QTest::newRow("another given name, no gender") << QStringList{"Anna", "Berg", "2", "1870", "1931"}
                                                   << QStringList{"Maria", "Berg", "2", "1870", "1931"} << 0.0 << 0.6;
    QTest::newRow("given names swapped") << QStringList{"Anna Maria", "Berg", "1", "1870", "1931"}
                                         << QStringList{"Maria Anna", "Berg", "1", "1870", "1931"} << 0.9 << 1.0;
    QTest::newRow("an initial") << QStringList{"J.", "Smith", "0", "1850", "1910"}
                                << QStringList{"John", "Smith", "0", "1850", "1910"} << 0.8 << 1.0;
    QTest::newRow("a spelling of the given name") << QStringList{"Katherine", "Lund", "1", "1901", ""}
                                                  << QStringList{"Catherine", "Lund", "1", "1901", ""} << 0.85 << 1.0;
    QTest::newRow("a name alone asks, never merges at once")
        << QStringList{"Ann", "Brook", "2", "", ""} << QStringList{"Ann", "Brook", "2", "", ""} << 0.5 << 0.8;
    // Royals are often written with their given names alone: a surname on one side only is not
    // known, neither a match nor a mismatch.
    QTest::newRow("no surnames, one letter of the given name, dates to the day")
        << QStringList{"Edward", "", "0", "12 OCT 1537", "6 JUL 1553"}
        << QStringList{"Edwerd", "", "0", "12 OCT 1537", "6 JUL 1553"} << 0.9 << 1.0;
    QTest::newRow("a surname on one side only")
        << QStringList{"Edward", "Tudor", "0", "12 OCT 1537", "6 JUL 1553"}
        << QStringList{"Edward", "", "0", "12 OCT 1537", "6 JUL 1553"} << 0.95 << 1.0;
    QTest::newRow("the year only on one side") << QStringList{"Sophia", "", "1", "14 OCT 1630", "8 JUN 1714"}
                                               << QStringList{"Sophia", "", "1", "1630", "8 JUN 1714"} << 0.9 << 1.0;
    // The day-exact birth and death raise the floor to 0.95. The Katherine and Catherine row, a
    // similar change of spelling with just one birth year to support it, asks for 0.85.
    QTest::newRow("agreeing dates to the day lift a spelling")
        << QStringList{"Sofia", "", "1", "2 MAR 1771", "29 JUN 1820"}
        << QStringList{"Sophia", "", "1", "2 MAR 1771", "29 JUN 1820"} << 0.95 << 1.0;
    QTest::newRow("second given names differ") << QStringList{"George Alexander", "", "0", "1827", "1880"}
                                               << QStringList{"George Louis", "", "0", "1827", "1880"} << 0.0 << 0.85;
    QTest::newRow("one year in common and nothing else") << QStringList{"Alexandra", "", "1", "1827", ""}
                                                         << QStringList{"Alexandra", "", "1", "1827", ""} << 0.5 << 0.79;
    // A child who died young gave its name to the next, born a year later.
    QTest::newRow("siblings of one name, dates to the day")
        << QStringList{"Louis", "", "0", "4 MAY 1701", "3 JAN 1702"} << QStringList{"Louis", "", "0", "9 AUG 1702", ""}
        << 0.0 << 0.6;
    QTest::newRow("siblings of one name, years only") << QStringList{"Charles", "", "0", "1701", ""}
                                                      << QStringList{"Charles", "", "0", "1702", ""} << 0.0 << 0.79;
    QTest::newRow("one given name shared, nothing else known")
        << QStringList{"Adelaide", "", "1", "", ""} << QStringList{"Adelaide Judith", "", "1", "", ""} << 0.4 << 0.7;
    QTest::newRow("deaths five years apart") << QStringList{"Charles", "", "0", "", "1685"}
                                             << QStringList{"Charles Louis", "", "0", "", "1680"} << 0.0 << 0.6;
    // Both years agree, but the names have no part in common that could be compared. Matching
    // dates must not carry such a pair above 0.5.
    QTest::newRow("only a surname against only a given name")
        << QStringList{"", "Tudor", "0", "1537", "1553"} << QStringList{"Edward", "", "0", "1537", "1553"} << 0.0 << 0.5;
}

// Scores one table row in a fresh context with a fresh matcher, then swaps the two sides. Both
// persons live in the same context, as scoring works on fingerprints alone here.
void TestMergeMatching::personScores()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    Person *pa = makePerson(&c, a[0], a[1], a[2].toInt(), a[3], nullptr, a[4]);
    Person *pb = makePerson(&c, b[0], b[1], b[2].toInt(), b[3], nullptr, b[4]);
    c.processPendingChanges();
    c.updatePendingCachedValues();
    MergeMatcher matcher;
    const double s = matcher.score("Person", MergeMatcher::fingerprint(pa), MergeMatcher::fingerprint(pb));
    // The margin of 1e-9 absorbs floating-point rounding, so a computed 0.9999999999 still meets a
    // minimum of 1.0. The message prints the actual score, which a plain QVERIFY would hide.
    QVERIFY2(s >= minimum - 1e-9 && s <= maximum + 1e-9, qPrintable(QString::number(s)));
    // Scores do not depend on which side is incoming.
    QCOMPARE(matcher.score("Person", MergeMatcher::fingerprint(pb), MergeMatcher::fingerprint(pa)), s);
    // The matcher is new for each row and has been asked twice, so the counter must stand at 2:
    // the swapped pair counts as a computation of its own.
    QCOMPARE(matcher.scoreComputations(), quint64(2));
}

// Two families from different contexts share no objects, so their partners can be compared only
// through the lookup, which maps an incoming person to the open one it was matched with.
void TestMergeMatching::familiesAreScoredByTheirPartnersCounterparts()
{
    ManagedObjectContext open, incoming;
    open.addStandardObjectsIfMissing();
    incoming.addStandardObjectsIfMissing();
    Person *man = makePerson(&open, "John", "Hale", 0);
    Person *woman = makePerson(&open, "Ann", "Brook", 1);
    Person *other = makePerson(&open, "Edith", "Ormond", 1);
    Family *kept = open.createNewFamilyWithMan(man, woman);
    Family *second = open.createNewFamilyWithMan(man, other);
    Person *inMan = makePerson(&incoming, "John", "Hale", 0);
    Person *inWoman = makePerson(&incoming, "Ann", "Brook", 1);
    Family *family = incoming.createNewFamilyWithMan(inMan, inWoman);
    MergeMatcher matcher;
    // The lambda holds references to local variables. They are declared before the matcher and
    // therefore outlive it.
    matcher.setCounterpartLookup([&](BaseObject *o) -> BaseObject * {
        return o == inMan ? man : o == inWoman ? woman : nullptr;
    });
    const MergeFingerprint f = MergeMatcher::fingerprint(family);
    // Both partners of the incoming family lead to the partners of kept, giving 1.0. In second the
    // man is the same but the woman is Edith Ormond instead of Ann Brook, so one partner of two
    // agrees and the score is 0.5.
    QCOMPARE(matcher.score("Family", f, MergeMatcher::fingerprint(kept)), 1.0);
    QCOMPARE(matcher.score("Family", f, MergeMatcher::fingerprint(second)), 0.5);
    // Without counterparts for the partners nothing matches.
    matcher.setCounterpartLookup([](BaseObject *) { return nullptr; });
    // The same fingerprint is used again after the lookup was replaced, and the score falls from
    // 1.0 to 0.0. Counterparts must therefore be resolved when scoring, not stored when the
    // fingerprint is taken.
    QCOMPARE(matcher.score("Family", f, MergeMatcher::fingerprint(kept)), 0.0);
}

void TestMergeMatching::placesAndSources_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    // The two texts differ in case and in a doubled space, and both differences must vanish
    // completely for a score of 1.0.
    QTest::newRow("place, folded equal") << "Place" << "Bath, Somerset, England" << "bath, somerset,  England" << 1.0 << 1.0;
    // The first part of the name is equal and the rest differs, so the pair has to land in the
    // middle: not dismissed, but kept clear of a sure match.
    QTest::newRow("place, another county") << "Place" << "Newport, Shropshire, England" << "Newport, Gwent, Wales" << 0.5 << 0.85;
    QTest::newRow("place, nothing alike") << "Place" << "Bath, Somerset, England" << "Yokohama, Kanagawa, Japan" << 0.0 << 0.6;
    QTest::newRow("source, equal title") << "Source" << "Parish Register of St Mary" << "Parish register of St. Mary" << 0.95 << 1.0;
    QTest::newRow("source, other title") << "Source" << "Census 1881" << "Angwin Family Bible" << 0.0 << 0.5;
    QTest::newRow("source, a typo in a word") << "Source" << "Parish Register of St Mary" << "Parish Regster of St Mary" << 0.9 << 1.0;
    // "Parish Register" opens both titles but says little about which register is meant. The low
    // ceiling keeps a common opening from passing as a match, while the row above still tolerates
    // a misspelt word.
    QTest::newRow("source, only the opening words shared")
        << "Source" << "Parish Register of St Mary, Bath" << "Parish register 79, Roma" << 0.0 << 0.5;
}

void TestMergeMatching::placesAndSources()
{
    QFETCH(QString, entity);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    ManagedObjectContext c;
    // The return type is spelled out because the branches return different pointer types, Place
    // and BaseObject, which a lambda could not deduce. Any entity other than "Place" is built as a
    // source, so a row for a third kind needs its own branch.
    auto make = [&](const QString &text) -> BaseObject * {
        if (entity == QLatin1String("Place")) {
            auto *p = static_cast<Place *>(c.createNewPlace());
            p->setPlaceName(text);
            return p;
        }
        BaseObject *s = c.createNewSourceAndAssignDefaultTemplate(false);
        s->setValue("title", text);
        return s;
    };
    BaseObject *oa = make(a);
    BaseObject *ob = make(b);
    c.processPendingChanges();
    MergeMatcher matcher;
    const double s = matcher.score(entity, MergeMatcher::fingerprint(oa), MergeMatcher::fingerprint(ob));
    QVERIFY2(s >= minimum - 1e-9 && s <= maximum + 1e-9, qPrintable(QString::number(s)));
}

// Tests the index from two sides: it must still find a person whose surname was altered, and it
// must hand back few enough candidates to be worth using. Either half alone could be met
// trivially, by returning everything or nothing.
void TestMergeMatching::blockingIndexScoresOnlyWhatSharesAKey()
{
    ManagedObjectContext open;
    open.addStandardObjectsIfMissing();
    SyntheticTreeOptions options;
    options.personCount = 3000;
    SyntheticTreeGenerator::generate(&open, options);
    open.processPendingChanges();
    open.updatePendingCachedValues();
    MergeBlockingIndex index;
    index.indexEntity(&open, "Person");
    QCOMPARE(index.objectCount("Person"), open.personCountInContext());

    // Every person, looked up with a changed letter in its surname, finds itself.
    quint64 candidates = 0;
    int found = 0;
    const ObjectList persons = open.allObjectsOfEntity("Person");
    for (BaseObject *p : persons) {
        // This is a copy, so the change below affects the query and leaves the indexed entry as it
        // was.
        MergeFingerprint f = MergeMatcher::fingerprint(p);
        // Texts of three characters or fewer are looked up unchanged, which also keeps index 2
        // within bounds.
        if (f.primaryText.size() > 3)
            f.primaryText[2] = QLatin1Char('x');
        // The code has to follow the altered text, or the old code would give the person away. For
        // "whitfield" the query becomes "whxtfield" and the code goes from W314 to W231, so the
        // person must be found by some other key.
        f.primaryCode = MergeMatcher::phoneticCode(f.primaryText);
        const auto list = index.candidates("Person", f);
        candidates += list.size();
        // A hit means the very same object, compared by address, not merely somebody with equal
        // values. The bool adds 0 or 1 to the count.
        found += std::any_of(list.begin(), list.end(), [p](const MergeFingerprint *c) { return c->object == p; });
    }
    QCOMPARE(found, int(persons.size()));
    const double pairs = double(persons.size()) * double(persons.size());
    // With 3000 persons there are 9,000,000 ordered pairs, so the limit is 450,000 candidates, an
    // average below 150 per lookup. An empty tree fails as well, because 0 < 0 is false.
    QVERIFY2(double(candidates) < 0.05 * pairs, qPrintable(QString::number(double(candidates) / pairs)));
}

// Gives the person to be merged away one link of many kinds, merges, and then looks for each link
// on the surviving person. A new relationship on Person should be added to both the setup and the
// checks.
void TestMergeMatching::mergingTwoPersonsLosesNothing()
{
    ManagedObjectContext c;
    c.addStandardObjectsIfMissing();
    auto *bath = static_cast<Place *>(c.createNewPlace());
    bath->setPlaceName("Bath, Somerset, England");
    BaseObject *source = c.createNewSourceAndAssignDefaultTemplate(false);
    source->setValue("title", "Parish Register");
    // The citations share one source and differ in page, so the page is what identifies them after
    // the merge.
    auto cite = [&](BaseObject *container, const QString &page) {
        BaseObject *r = c.insertNewObject("SourceRelation");
        r->setValue("page", page);
        r->setToOne("source", source);
        container->addToMany("sourceRelations", r);
    };

    // The two persons are set up to differ in chosen ways: an unknown gender against a known one,
    // two spellings of the surname, and deaths in 1889 and 1890. No birth is created for the
    // second, since both its date and place are empty.
    Person *kept = makePerson(&c, "Thomas", "Whitfield", Person::UnknownGender, "1820", bath, "1889");
    Person *other = makePerson(&c, "Thomas", "Whitfeld", Person::Male, "", nullptr, "1890");
    cite(kept->birthEvent(), "p. 1");
    // Agrees with the kept birth: it has no date or place of its own.
    cite(other->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth"), "p. 12");
    other->setValue("namePrefix", "Rev.");
    BaseObject *fact = c.insertNewObject("PersonFact");
    fact->setValue("value", "Farmer");
    other->addToMany("facts", fact);
    BaseObject *note = c.insertNewObject("Note");
    note->setValue("text", "Apprenticed.");
    other->addToMany("notes", note);
    BaseObject *media = c.insertNewObject("MediaPicture");
    BaseObject *link = c.insertNewObject("MediaRelation");
    link->setToOne("baseMedia", media);
    other->addToMany("mediaRelations", link);
    BaseObject *label = c.insertNewObject("Label");
    other->assignLabel(label);
    BaseObject *group = c.insertNewObject("PersonGroup");
    // Here and for the to-do below, the link is made from the other object's side, while the
    // checks read it back from the person. The merge has to carry over links in both directions.
    group->addToMany("persons", other);
    BaseObject *toDo = c.createNewToDo();
    toDo->addToMany("referencedObjects", other);
    BaseObject *dna = c.insertNewObject("DNATestResult");
    other->addToMany("dnaTestResults", dna);
    Person *friendOf = makePerson(&c, "Walter", "Ormond", Person::Male);
    // The association is tested from both ends: in the first relation the merged person is the one
    // who knows somebody, in the second it is the one who is known.
    BaseObject *knows = c.insertNewObject("AssociateRelation");
    knows->setToOne("associatePerson", friendOf);
    other->addToMany("associateRelations", knows);
    BaseObject *knownBy = c.insertNewObject("AssociateRelation");
    knownBy->setToOne("person", friendOf);
    knownBy->setToOne("associatePerson", other);
    Person *wife = makePerson(&c, "Mary", "Carver", Person::Female);
    // The merged person is a partner in one family and, below, a child in another, because the two
    // roles are separate links that must each be redirected.
    Family *marriage = c.createNewFamilyWithMan(other, wife);
    Person *father = makePerson(&c, "John", "Whitfield", Person::Male);
    Family *parents = c.createNewFamilyWithMan(father, nullptr);
    parents->addChildToFamily(other);
    c.processPendingChanges();

    QVERIFY(ObjectMerger::merge(kept, other));
    c.processPendingChanges();
    QVERIFY(other->isDeleted());
    // Values: the kept one's stay, its empty ones are filled; the other spelling is kept.
    QCOMPARE(kept->lastName(), QStringLiteral("Whitfield"));
    // An unknown gender counts as an empty value, so Male is taken over from the other person.
    QCOMPARE(kept->gender(), int(Person::Male));
    QCOMPARE(kept->namePrefix(), QStringLiteral("Rev."));
    QCOMPARE(int(kept->additionalNames().size()), 1);
    QCOMPARE(kept->additionalNames().front()->value("lastName").toString(), QStringLiteral("Whitfeld"));
    // One birth with both citations; the two deaths disagree and both stay.
    int births = 0, deaths = 0;
    for (BaseObject *e : kept->events()) {
        const QString type = e->toOne("conclusionType")->value("identifier").toString();
        births += type == QLatin1String("_PersonEvent_Birth");
        deaths += type == QLatin1String("_PersonEvent_Death");
    }
    QCOMPARE(births, 1);
    QCOMPARE(deaths, 2);
    // The pages come from two different birth events, so finding both on one event shows that the
    // events were joined and the second was not just dropped.
    QCOMPARE(citationPages(kept->birthEvent()), (QStringList{"p. 1", "p. 12"}));
    // Every relationship moved over.
    QCOMPARE(kept->facts(), (ObjectList{fact}));
    QCOMPARE(kept->notes(), (ObjectList{note}));
    QCOMPARE(kept->mediaRelations(), (ObjectList{link}));
    QCOMPARE(kept->assignedLabels(), (ObjectList{label}));
    QCOMPARE(kept->personGroups(), (ObjectList{group}));
    QCOMPARE(kept->toMany("toDos"), (ObjectList{toDo}));
    QCOMPARE(kept->dnaTestResults(), (ObjectList{dna}));
    QCOMPARE(knows->toOne("person"), kept);
    QCOMPARE(knownBy->toOne("associatePerson"), kept);
    QCOMPARE(marriage->man(), kept);
    // The list must hold kept and nothing else: the child was replaced in place, with no deleted
    // person or second entry left behind.
    QCOMPARE(parents->children(), (ObjectList{kept}));
    // Read from the media side, there is still one relation and it is the original object, so the
    // link was moved and not copied.
    QCOMPARE(static_cast<BaseObject *>(media)->toMany("mediaContainerRelations"), (ObjectList{link}));
}

// Covers four refusals: an object with itself, two different entities, two different contexts, and
// null. The last check makes sure a refused merge has deleted nothing, which matters most for the
// first case, where kept and removed object would be the same.
void TestMergeMatching::mergerRefusesWhatIsNotOneKind()
{
    ManagedObjectContext c, other;
    Person *p = c.createNewPerson();
    BaseObject *place = c.createNewPlace();
    Person *elsewhere = other.createNewPerson();
    QVERIFY(!ObjectMerger::merge(p, p));
    QVERIFY(!ObjectMerger::merge(p, place));
    QVERIFY(!ObjectMerger::merge(p, elsewhere));
    QVERIFY(!ObjectMerger::merge(p, nullptr));
    QVERIFY(!p->isDeleted() && !place->isDeleted() && !elsewhere->isDeleted());
}

int main(int argc, char *argv[])
{
    // Runs before the application object is created, so that Qt starts up in the environment
    // prepared here.
    TestSupport::isolateEnvironment();
    QCoreApplication app(argc, argv);
    TestMergeMatching tc;
    // Records the source directory for Qt's test data lookup, as QTEST_MAIN would do. A
    // hand-written main is needed because isolateEnvironment must come first.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mergematching.moc"
