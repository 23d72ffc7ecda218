/*
 * Puts filters on small sets of objects and checks which objects come back, from single text,
 * date, number, label, event and relative filters up to nested groups, stored scopes and damaged
 * stored data. Tree supplies the sample persons and hands out containers; Tree::add hangs filters
 * below a group, and the container is then evaluated by QueryObjectsController. No
 * EditFiltersController takes part, so change notifications play no role. Expected names are
 * written as one string split at '|', and since both sides are sorted, comparisons of names ignore
 * the order of the results.
 */
#include "support/TestSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Scope.h"
#include "core/query/QueryObjectsController.h"
#include "core/query/QueryObjectsControllerFetchFilter.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/query/TextMatcher.h"

#include <QApplication>
#include <QCborMap>
#include <QCborValue>

namespace K = FilterComponentKeys;
using Compound = QueryObjectsControllerCompoundFilter;

namespace {

// A few persons whose names and dates show the folding, literal and range cases.
struct Tree
{
    ManagedObjectContext context;
    // Keyed by last name, so the names in the sample have to stay unique, or one person would
    // replace another here.
    QMap<QString, Person *> byName;
    BaseObject *birth = nullptr, *burial = nullptr, *marriage = nullptr;
    BaseObject *label = nullptr, *otherLabel = nullptr;
    BaseObject *bergPlace = nullptr;

    Tree()
    {
        const struct { const char *last; const char *born; } rows[] = {
            {"Ångström", "1850"},          {"Anderson", "12 MAR 1875"},
            {"O'Brien", "BET 1890 AND 1895"}, {"100% Jones_x", "BEF 1800"},
            {"Smith*", "ABT 1900"},        {"Müller", ""},
        };
        for (const auto &r : rows) {
            Person *p = context.createNewPerson();
            p->setLastName(QString::fromUtf8(r.last));
            // Writes the cached birth date directly instead of adding a birth event. Date filters
            // find it, while event counts and event filters see nothing for it.
            p->setValue(QStringLiteral("cached_birthDate"), QString::fromLatin1(r.born));
            byName.insert(p->lastName(), p);
        }
        birth = conclusionType("ConclusionPersonEventType", "Birth");
        burial = conclusionType("ConclusionPersonEventType", "Burial");
        marriage = conclusionType("ConclusionFamilyEventType", "Marriage");
        label = context.insertNewObject(QStringLiteral("Label"));
        label->setValue(QStringLiteral("name"), QStringLiteral("B label"));
        otherLabel = context.insertNewObject(QStringLiteral("Label"));
        otherLabel->setValue(QStringLiteral("name"), QStringLiteral("A label"));
        byName.value(QStringLiteral("Anderson"))->setToMany(QStringLiteral("assignedLabels"), {label});
        bergPlace = context.insertNewObject(QStringLiteral("Place"));
        bergPlace->setValue(QStringLiteral("placeName"), QStringLiteral("Heidelberg"));
        // The only event in the sample: Müller's burial in Heidelberg in 1931. Tests that count
        // events or look for a burial rely on there being just this one.
        BaseObject *e = context.insertNewObject(QStringLiteral("PersonEvent"));
        e->setToOne(QStringLiteral("conclusionType"), burial);
        e->setToOne(QStringLiteral("assignedPlace"), bergPlace);
        e->setValue(QStringLiteral("date"), QStringLiteral("1931"));
        e->setToOne(QStringLiteral("person"), byName.value(QStringLiteral("Müller")));
        context.processPendingChanges();
    }
    BaseObject *conclusionType(const char *entity, const char *name)
    {
        BaseObject *t = context.insertNewObject(QString::fromLatin1(entity));
        t->setValue(QStringLiteral("name"), QString::fromLatin1(name));
        return t;
    }
    // Gives a new container without filters on each call. It is handed the address of context, so
    // the Tree has to stay alive as long as the container is in use.
    std::shared_ptr<QueryObjectsControllerFiltersContainer> container(const QString &entity = QStringLiteral("Person"))
    {
        return std::make_shared<QueryObjectsControllerFiltersContainer>(entity, QStringLiteral("id"), &context);
    }
    // Makes a filter for the group's own entity, lays the given values over its default selection
    // and appends it; keys that aren't given keep their defaults. The returned pointer doesn't own
    // the filter and is valid only while something, normally the group, holds it. A class or type
    // that can't be created stops at the assertion in debug builds.
    static QueryObjectsControllerBaseFilter *add(Compound *group, const QString &cls, int type,
                                                const QVariantMap &selection)
    {
        auto f = QueryObjectsControllerBaseFilter::createFilter(cls, type, group->entityName());
        Q_ASSERT(f);
        for (auto it = selection.begin(); it != selection.end(); ++it)
            f->selectionDictionary().insert(it.key(), it.value());
        group->appendSubFilter(f);
        return f.get();
    }
    // Casts without a check, so it may be given persons only. The sorting matches that of names(),
    // which lets the two lists be compared directly.
    static QStringList lastNames(const ObjectList &objects)
    {
        QStringList names;
        for (BaseObject *o : objects)
            names.append(static_cast<Person *>(o)->lastName());
        names.sort();
        return names;
    }
    QStringList run(const QueryObjectsControllerFiltersContainer &c)
    {
        return lastNames(QueryObjectsController::objectsMatchingFiltersContainer(c).objects);
    }
};

const QString TextFilter = QStringLiteral("QueryObjectsControllerTextFilter");
const QString DateFilter = QStringLiteral("QueryObjectsControllerDateFilter");

// Skipping empty parts turns "" into an empty list rather than a list with one empty name; that is
// how a row says that nobody matches.
QStringList names(const char *list)
{
    QStringList out = QString::fromUtf8(list).split(u'|', Qt::SkipEmptyParts);
    out.sort();
    return out;
}

} // namespace

class TestQueryFilters : public QObject
{
    Q_OBJECT

private slots:
    void textModes_data()
    {
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QString folded = QStringLiteral("ignoreCaseAndDiacriticsKey");
        const QString caseOnly = QStringLiteral("ignoreCaseKey");
        const QString exact = QStringLiteral("caseSensitiveKey");
        auto row = [](const char *name, const char *cmp, const QString &opt, const char *text,
                      const char *expected) {
            QTest::newRow(name) << QString::fromLatin1(cmp) << opt << QString::fromUtf8(text)
                                << names(expected);
        };
        // Folded, "Ångström" reads as "angstrom" and contains "ang". When only case is ignored, as
        // in the next row, the Å stays different from an a.
        row("contains folds diacritics", "containsKey", folded, "ang", "Ångström");
        row("contains keeps diacritics", "containsKey", caseOnly, "ang", "");
        row("contains ignores case", "containsKey", caseOnly, "SON", "Anderson");
        row("contains case sensitive", "containsKey", exact, "Son", "");
        row("begins with", "beginsWithKey", folded, "and", "Anderson");
        row("ends with", "endsWithKey", caseOnly, "ER", "Müller");
        row("equals folded", "equalsKey", folded, "muller", "Müller");
        // In SQL, % and _ are wildcards of LIKE and ' ends a string, while * is a wildcard of the
        // like mode below. In contains mode they stand for themselves, so each finds the one name
        // that has it.
        row("percent literal", "containsKey", folded, "%", "100% Jones_x");
        row("underscore literal", "containsKey", folded, "_", "100% Jones_x");
        row("quote literal", "containsKey", folded, "'", "O'Brien");
        row("star literal outside like", "containsKey", folded, "*", "Smith*");
        // In like mode * stands for a run of characters and ? for a single one, and the pattern
        // has to cover the whole name: "smith" misses "Smith*" because of its last character.
        row("like star", "likeKey", folded, "a*son", "Anderson");
        row("like question mark", "likeKey", folded, "m?ller", "Müller");
        row("like is a whole match", "likeKey", folded, "smith", "");
        row("like everything", "likeKey", folded, "*", "Ångström|Anderson|O'Brien|100% Jones_x|Smith*|Müller");
        // Case and diacritics options reach regular expressions too: folded, ^m.ller$ finds
        // Müller, but in the case sensitive row below the small m doesn't match the capital.
        row("regular expression", "matchesKey", folded, "^m.ller$", "Müller");
        row("regular expression case", "matchesKey", exact, "^m.ller$", "");
        // A pattern that doesn't compile matches nobody, unlike an empty text, which leaves all
        // six persons in.
        row("invalid regular expression", "matchesKey", folded, "(ab", "");
        row("empty text restricts nothing", "containsKey", folded, "", "Ångström|Anderson|O'Brien|100% Jones_x|Smith*|Müller");
    }
    void textModes()
    {
        QFETCH(QString, comparison);
        QFETCH(QString, options);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Tree tree;
        auto c = tree.container();
        auto *f = Tree::add(c->rootCompoundFilter().get(), TextFilter, 2,
                            {{K::StringComparisonOperator, comparison},
                             {K::StringComparisonOptions, options},
                             {K::Text, text}});
        QCOMPARE(tree.run(*c), expected);
        // The cast holds because the filter was made with the text filter class. A problem is
        // reported for the broken pattern only; a text like "*" in contains mode is no regular
        // expression and reports none.
        const QString problem = static_cast<QueryObjectsControllerTextFilter *>(f)->regularExpressionProblem();
        QCOMPARE(problem.isEmpty(), text != QLatin1String("(ab"));
    }

    void regularExpressionLimits()
    {
        // Catastrophic back-tracking stops at the step limit instead of running for minutes.
        TextMatcher m(TextMatcher::Mode::MatchesRegularExpression, QStringLiteral("(a+)+$"), 0);
        QVERIFY(m.isValid());
        QVERIFY(!m.matches(QString(40, u'a') + u'b'));
        // A false from matches() can mean "no match" or "gave up", and hitLimit() tells the two
        // apart. Forty a's can be divided among the nested quantifiers in 2^39 ways, and the b at
        // the end makes each of them fail. The pattern itself still counts as valid.
        QVERIFY(m.hitLimit());
        TextMatcher ok(TextMatcher::Mode::MatchesRegularExpression, QStringLiteral("b$"), 0);
        QVERIFY(ok.matches(QString(40, u'a') + u'b'));
        // The same long text with a plain pattern stays below the limit, so it is the pattern and
        // not the length that trips it.
        QVERIFY(!ok.hitLimit());
        QString why;
        QVERIFY(!TextMatcher::isValidRegularExpression(QStringLiteral("a(b"), &why));
        QVERIFY(!why.isEmpty());
    }

    void dates_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("secondDate");
        QTest::addColumn<QStringList>("expected");
        auto row = [](const char *name, const char *op, const char *d1, const char *d2, const char *e) {
            QTest::newRow(name) << QString::fromLatin1(op) << QString::fromLatin1(d1)
                                << QString::fromLatin1(d2) << names(e);
        };
        // A stored date counts as the span it covers: 12 MAR 1875 lies in 1875, and BET 1890 AND
        // 1895 covers all those years. inKey asks whether the spans overlap, so 1892 finds
        // O'Brien.
        row("in a year", "inKey", "1875", "", "Anderson");
        row("in a month", "inKey", "MAR 1875", "", "Anderson");
        row("range overlaps a year", "inKey", "1892", "", "O'Brien");
        row("before", "beforeKey", "1851", "", "Ångström|100% Jones_x");
        // The birth has to lie before the given year begins: Ångström's 1850 is before 1851 but
        // not before 1850. BEF 1800 passes in both rows.
        row("before excludes the same year", "beforeKey", "1850", "", "100% Jones_x");
        row("after", "afterKey", "1880", "", "O'Brien|Smith*");
        row("between holds whole ranges", "betweenKey", "1850", "1895", "Ångström|Anderson|O'Brien");
        // betweenKey wants the whole span inside the limits. O'Brien's reaches to 1895, past 1891,
        // so it drops out here although the spans overlap.
        row("between cuts a range", "betweenKey", "1850", "1891", "Ångström|Anderson");
        // A missing second date or an unreadable date matches nobody, whereas an empty date
        // switches the filter off. That last row is also the only one to list Müller, who has no
        // birth date to compare.
        row("between without a second date", "betweenKey", "1850", "", "");
        row("unreadable date", "inKey", "not a date", "", "");
        row("empty date restricts nothing", "inKey", "", "", "Ångström|Anderson|O'Brien|100% Jones_x|Smith*|Müller");
    }
    void dates()
    {
        QFETCH(QString, op);
        QFETCH(QString, date);
        QFETCH(QString, secondDate);
        QFETCH(QStringList, expected);
        Tree tree;
        auto c = tree.container();
        QVariantMap sel{{K::DateComparisonOperator, op}, {K::Date, date}};
        // Without a second date the key is left out rather than set to an empty string, so the
        // filter keeps whatever its default selection has there.
        if (!secondDate.isEmpty())
            sel.insert(K::SecondDate, secondDate);
        Tree::add(c->rootCompoundFilter().get(), DateFilter, 10, sel);
        QCOMPARE(tree.run(*c), expected);
    }

    void numbersLabelsAndEvents()
    {
        Tree tree;
        // Builds a new container for each call, so the filter of one check doesn't add to that of
        // the next.
        auto run = [&](const QString &cls, int type, const QVariantMap &sel) {
            auto c = tree.container();
            Tree::add(c->rootCompoundFilter().get(), cls, type, sel);
            return tree.run(*c);
        };
        const QString number = QStringLiteral("QueryObjectsControllerNumberFilter");
        // On persons, type 30 compares the number of events. Müller has the burial and equals 1;
        // the other five have none, as their birth dates are cached values without events, and so
        // count as less than 1.
        QCOMPARE(run(number, 30, {{K::NumberComparisonOperator, QStringLiteral("equalsKey")}, {K::Number, 1}}),
                 names("Müller"));
        QCOMPARE(run(number, 30, {{K::NumberComparisonOperator, QStringLiteral("lessThanKey")}, {K::Number, 1}}).size(), 5);
        const QString label = QStringLiteral("QueryObjectsControllerLabelFilter");
        QCOMPARE(run(label, 24, {{K::Label, tree.label->uniqueID()}}), names("Anderson"));
        // The five others carry no label at all, and hasNotLabelKey has to include them.
        QCOMPARE(run(label, 24, {{K::LabelOperator, QStringLiteral("hasNotLabelKey")}, {K::Label, tree.label->uniqueID()}}).size(), 5);
        // An identifier that belongs to no label finds nobody; the filter isn't dropped as an
        // empty text would be.
        QCOMPARE(run(label, 24, {{K::Label, QStringLiteral("gone")}}), QStringList());
        const QString fetch = QStringLiteral("QueryObjectsControllerFetchFilter");
        // The conditions add up: the event has to be a burial and its place has to contain the
        // text. "BERG" is found in "Heidelberg" because case is ignored.
        QCOMPARE(run(fetch, 17, {{K::ConclusionType, tree.burial->uniqueID()}, {K::PlaceText, QStringLiteral("BERG")}}),
                 names("Müller"));
        // Anderson and others have cached birth dates, but this filter looks for events, and there
        // is no birth event.
        QCOMPARE(run(fetch, 17, {{K::ConclusionType, tree.birth->uniqueID()}}), QStringList());
        // The burial fits the type but dates from 1931, so the added condition "before 1900" rules
        // it out.
        QCOMPARE(run(fetch, 17, {{K::ConclusionType, tree.burial->uniqueID()},
                                 {K::DateComparisonOperator, QStringLiteral("beforeKey")},
                                 {K::Date, QStringLiteral("1900")}}),
                 QStringList());
    }

    void ages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("years");
        QTest::addColumn<QStringList>("expected");
        // Type 33 is the age at death. Type 32 is the age today or, for the dead, the age at
        // death. From 3 MAY 1850 to 3 MAY 1879 makes 29, as the birthday itself counts.
        QTest::newRow("age at death equal") << 33 << "equalsKey" << 29 << names("Died young");
        // From 10 JUN 1800 to 9 JUN 1873 is one day short of 73 years, so the age is 72.
        QTest::newRow("age at death, birthday not reached") << 33 << "equalsKey" << 72 << names("Old");
        QTest::newRow("age at death over") << 33 << "greaterThanKey" << 30 << names("Old");
        QTest::newRow("unknown ages never compare") << 33 << "lessThanKey" << 100 << names("Died young|Old");
        // Lists a dead person too: 29 for "Died young" beside 30 for "Living". "Old" stays out
        // with 72.
        QTest::newRow("age of the living") << 32 << "lessThanKey" << 40 << names("Died young|Living");
        // "Ancient" was born in 1700 and has no death. The age has to be treated as unknown, not
        // as some hundreds of years, so nobody is over 80.
        QTest::newRow("born too long ago to be alive") << 32 << "greaterThanKey" << 80 << QStringList();
        // Unlike the comparisons above, notEqualsKey lets unknown ages through: "Living", "No
        // birth" and "Ancient" have no age at death and appear beside "Old".
        QTest::newRow("not equal keeps unknowns") << 33 << "notEqualsKey" << 29 << names("Old|Living|No birth|Ancient");
    }
    void ages()
    {
        QFETCH(int, type);
        QFETCH(QString, op);
        QFETCH(int, years);
        QFETCH(QStringList, expected);
        ManagedObjectContext context;
        // Supplies the standard event types that the _PersonEvent_ identifiers refer to, so it has
        // to run before events are added.
        context.addStandardObjectsIfMissing();
        // An empty date leaves the event out altogether instead of adding one without a date; this
        // is how persons with unknown ages come about.
        auto person = [&](const char *name, const QString &born, const QString &died) {
            Person *p = context.createNewPerson();
            p->setLastName(QString::fromLatin1(name));
            if (!born.isEmpty())
                p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(born);
            if (!died.isEmpty())
                p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate(died);
            return p;
        };
        person("Died young", QStringLiteral("3 MAY 1850"), QStringLiteral("3 MAY 1879"));
        person("Old", QStringLiteral("10 JUN 1800"), QStringLiteral("9 JUN 1873"));
        // Counted back from today, so that the age is 30 on whatever day the test runs. The upper
        // case gives the month the same form as in the fixed dates.
        const QDate born = QDate::currentDate().addYears(-30);
        person("Living", born.toString(QStringLiteral("d MMM yyyy")).toUpper(), QString());
        person("No birth", QString(), QStringLiteral("1900"));
        person("Ancient", QStringLiteral("1700"), QString());
        context.processPendingChanges();
        auto c = std::make_shared<QueryObjectsControllerFiltersContainer>(QStringLiteral("Person"), QStringLiteral("id"), &context);
        Tree::add(c->rootCompoundFilter().get(), QStringLiteral("QueryObjectsControllerNumberFilter"), type,
                  {{K::NumberComparisonOperator, op}, {K::Number, years}});
        QCOMPARE(Tree::lastNames(QueryObjectsController::objectsMatchingFiltersContainer(*c).objects), expected);
    }

    void ageAtAnEvent()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        Person *p = context.createNewPerson();
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QStringLiteral("1 JAN 1850"));
        PersonEvent *census = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Census"));
        census->setDate(QStringLiteral("1 JUN 1881"));
        // This event has no date and therefore no age, so the filter must leave it out.
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Residence"));
        context.processPendingChanges();
        auto c = std::make_shared<QueryObjectsControllerFiltersContainer>(QStringLiteral("PersonEvent"), QStringLiteral("id"), &context);
        // On person events the same type 30 means the age at the event, not a number of events.
        // From 1 JAN 1850 to 1 JUN 1881 makes 31, just over 30, while the birth itself comes to 0.
        Tree::add(c->rootCompoundFilter().get(), QStringLiteral("QueryObjectsControllerNumberFilter"), 30,
                  {{K::NumberComparisonOperator, QStringLiteral("greaterThanKey")}, {K::Number, 30}});
        const ObjectList found = QueryObjectsController::objectsMatchingFiltersContainer(*c).objects;
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found.front(), census);
    }

    void relativesAndTemplates()
    {
        Tree tree;
        auto *grand = tree.byName.value(QStringLiteral("Ångström"));
        auto *parent = tree.byName.value(QStringLiteral("Anderson"));
        auto *child = tree.byName.value(QStringLiteral("O'Brien"));
        auto *inLaw = tree.byName.value(QStringLiteral("Smith*"));
        // Three generations: Ångström, then Anderson, then O'Brien, with Smith* as the second
        // parent of O'Brien. The first family has one parent only, which the search for ancestors
        // has to cope with.
        tree.context.createNewFamilyWithMan(grand, nullptr)->setToMany(QStringLiteral("children"), {parent});
        tree.context.createNewFamilyWithMan(parent, inLaw)->setToMany(QStringLiteral("children"), {child});
        auto run = [&](int type, BaseObject *of) {
            auto c = tree.container();
            Tree::add(c->rootCompoundFilter().get(), QStringLiteral("QueryObjectsControllerRelatedObjectFilter"),
                      type, {{K::Object, of->uniqueID()}});
            return tree.run(*c);
        };
        // Type 40 collects ancestors through both parents and type 41 descendants, each over
        // several generations and without the starting person. Smith* is an ancestor of O'Brien
        // but, having only married in, no descendant of Ångström.
        QCOMPARE(run(40, child), names("Ångström|Anderson|Smith*"));
        QCOMPARE(run(41, grand), names("Anderson|O'Brien"));
        QCOMPARE(run(41, child), QStringList());

        BaseObject *templ = tree.context.insertNewObject(QStringLiteral("PlaceTemplate"));
        tree.bergPlace->setToOne(QStringLiteral("placeTemplate"), templ);
        // A second place without a template, so that the filter has something to leave out.
        tree.context.insertNewObject(QStringLiteral("Place"))->setValue(QStringLiteral("placeName"), QStringLiteral("Elsewhere"));
        auto c = tree.container(QStringLiteral("Place"));
        Tree::add(c->rootCompoundFilter().get(), QStringLiteral("QueryObjectsControllerTemplateFilter"), 60,
                  {{K::Template, templ->uniqueID()}});
        const ObjectList places = QueryObjectsController::objectsMatchingFiltersContainer(*c).objects;
        QCOMPARE(places, ObjectList{tree.bergPlace});
    }

    void conclusionTypesByFetchType_data()
    {
        QTest::addColumn<int>("fetchType");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("17 persons") << 17 << names("Birth|Burial");
        QTest::newRow("106 families") << 106 << names("Marriage");
        QTest::newRow("18 both") << 18 << names("Birth|Burial|Marriage");
    }
    void conclusionTypesByFetchType()
    {
        QFETCH(int, fetchType);
        QFETCH(QStringList, expected);
        Tree tree;
        // Runs the predicate by itself in a fetch on ConclusionType. That entity covers both the
        // person and the family event types, so telling them apart is left to the predicate.
        FetchRequest r;
        r.entityName = QStringLiteral("ConclusionType");
        r.predicate = QueryObjectsControllerFetchFilter::conclusionTypePredicateForFetchFilterType(fetchType);
        QStringList found;
        for (BaseObject *o : tree.context.fetch(r))
            found.append(o->value(QStringLiteral("name")).toString());
        found.sort();
        QCOMPARE(found, expected);
    }

    void nestedGroups()
    {
        // (born 1800–1900 and last name contains "son") or buried at a place containing "berg"
        Tree tree;
        auto c = tree.container();
        Compound *root = c->rootCompoundFilter().get();
        root->setCompoundFilterType(Compound::Any);
        auto inner = std::make_shared<Compound>(QStringLiteral("Person"), Compound::All);
        root->appendSubFilter(inner);
        Tree::add(inner.get(), DateFilter, 10, {{K::DateComparisonOperator, QStringLiteral("betweenKey")},
                                                {K::Date, QStringLiteral("1800")},
                                                {K::SecondDate, QStringLiteral("1900")}});
        Tree::add(inner.get(), TextFilter, 2, {{K::Text, QStringLiteral("SON")}});
        Tree::add(root, QStringLiteral("QueryObjectsControllerFetchFilter"), 17,
                  {{K::ConclusionType, tree.burial->uniqueID()}, {K::PlaceText, QStringLiteral("berg")}});
        // The date range admits Ångström, Anderson, O'Brien and Smith*, and "SON" narrows these to
        // Anderson. Müller fails the inner group but comes in through the burial.
        QCOMPARE(tree.run(*c), names("Anderson|Müller"));
        QCOMPARE(inner->nestingLevel(), 1);
        // With Any inside, the date range alone is enough. "100% Jones_x" still stays out: BEF
        // 1800 isn't within 1800 to 1900, the name has no "son" and there is no burial.
        inner->setCompoundFilterType(Compound::Any);
        QCOMPARE(tree.run(*c), names("Ångström|Anderson|O'Brien|Smith*|Müller")); // ABT 1900 lies within 1900
        root->setCompoundFilterType(Compound::All);
        QCOMPARE(tree.run(*c), QStringList()); // the one burial is of a person without birth date or "son"
    }

    void scopeRoundTrip()
    {
        Tree tree;
        auto c = tree.container();
        Compound *root = c->rootCompoundFilter().get();
        auto inner = std::make_shared<Compound>(QStringLiteral("Person"), Compound::Any);
        root->appendSubFilter(inner);
        Tree::add(inner.get(), TextFilter, 2, {{K::Text, QStringLiteral("son")}});
        Tree::add(inner.get(), TextFilter, 2, {{K::Text, QStringLiteral("ller")}});
        // Gives the number but no operator, so the default has to let a count of 1 match 1. This
        // removes Anderson, who matches "son" but has no events, and leaves Müller.
        Tree::add(root, QStringLiteral("QueryObjectsControllerNumberFilter"), 30, {{K::Number, 1}});
        Scope *scope = Scope::createScopeWithName(QStringLiteral("Mine"), QStringLiteral("Person"), &tree.context);
        scope->storeFiltersContainer(*c);
        auto restored = scope->restoredOrNewFiltersContainer();
        // The container read back has to carry the identifier that the scope knows, as that links
        // the two.
        QCOMPARE(restored->identifier(), scope->filtersContainerIdentifier());
        // Two entries directly below the root: the inner group, which keeps its two text filters
        // to itself, and the number filter. A flattened tree would give three.
        QCOMPARE(restored->rootCompoundFilter()->subFilters().size(), size_t(2));
        QCOMPARE(Tree::lastNames(QueryObjectsController::objectsInScope(scope)), tree.run(*c));
        QCOMPARE(Tree::lastNames(QueryObjectsController::objectsInScope(scope)), names("Müller"));
        // Stable order: the same list twice.
        QCOMPARE(QueryObjectsController::objectsInScope(scope), QueryObjectsController::objectsInScope(scope));
    }

    void damagedDataGivesEmptyContainer_data()
    {
        QTest::addColumn<QByteArray>("data");
        Tree tree;
        auto c = tree.container();
        // The rows below change this one filter in the stored form, where at(0) reads it back, so
        // it has to be there.
        Tree::add(c->rootCompoundFilter().get(), TextFilter, 2, {{K::Text, QStringLiteral("x")}});
        const QByteArray good = c->encodedData();
        // Decodes the good bytes anew for every row, so that changes don't pile up and each row is
        // damaged in its own way only.
        auto edited = [&](auto change) {
            QCborMap m = QCborValue::fromCbor(good).toMap();
            change(m);
            return m.toCborValue().toCbor();
        };
        // The length is spelled out because of the zero byte; taken as a plain C string, the data
        // would end after the first byte.
        QTest::newRow("garbage") << QByteArray("\xff\x00garbage", 9);
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QTest::newRow("newer version") << edited([](QCborMap &m) { m.insert(QStringLiteral("version"), 99); });
        QTest::newRow("unknown entity") << edited([](QCborMap &m) { m.insert(QStringLiteral("entityName"), QStringLiteral("Nope")); });
        QTest::newRow("unknown class") << edited([](QCborMap &m) {
            // Maps taken out of a QCborMap are copies. A change deep inside takes effect only when
            // each level is put back into the one above: the selection into sub, sub into root and
            // root into m.
            QCborMap root = m.value(QStringLiteral("root")).toMap();
            QCborMap sub;
            sub.insert(QStringLiteral("class"), QStringLiteral("SomethingElse"));
            sub.insert(QStringLiteral("type"), 1);
            sub.insert(QStringLiteral("selection"), QCborMap());
            root.insert(QStringLiteral("subFilters"), QCborArray{sub});
            m.insert(QStringLiteral("root"), root);
        });
        QTest::newRow("wrong value type") << edited([](QCborMap &m) {
            QCborMap root = m.value(QStringLiteral("root")).toMap();
            QCborMap sub = root.value(QStringLiteral("subFilters")).toArray().at(0).toMap();
            QCborMap sel = sub.value(QStringLiteral("selection")).toMap();
            sel.insert(K::Text, 42);
            sub.insert(QStringLiteral("selection"), sel);
            root.insert(QStringLiteral("subFilters"), QCborArray{sub});
            m.insert(QStringLiteral("root"), root);
        });
        QTest::newRow("unknown operator key") << edited([](QCborMap &m) {
            QCborMap root = m.value(QStringLiteral("root")).toMap();
            QCborMap sub = root.value(QStringLiteral("subFilters")).toArray().at(0).toMap();
            QCborMap sel = sub.value(QStringLiteral("selection")).toMap();
            // The value is a string, as it should be, but names no known operator. A check of the
            // value's type alone would let it through.
            sel.insert(K::StringComparisonOperator, QStringLiteral("sqlKey"));
            sub.insert(QStringLiteral("selection"), sel);
            root.insert(QStringLiteral("subFilters"), QCborArray{sub});
            m.insert(QStringLiteral("root"), root);
        });
    }
    void damagedDataGivesEmptyContainer()
    {
        QFETCH(QByteArray, data);
        Tree tree;
        QString problem;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Stored filters were not restored")));
        QVERIFY(!QueryObjectsControllerFiltersContainer::fromEncodedData(data, &tree.context, &problem));
        QVERIFY(!problem.isEmpty());
        Scope *scope = Scope::createScopeWithName(QStringLiteral("S"), QStringLiteral("Person"), &tree.context);
        // Puts the raw bytes into the scope without encoding a container first, so the scope holds
        // exactly the damaged data.
        scope->storeFiltersContainerData(data);
        // Each announcement covers one warning, so it is repeated for the second attempt at
        // reading the same data.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Stored filters were not restored")));
        auto restored = scope->restoredOrNewFiltersContainer();
        QVERIFY(restored->rootCompoundFilter()->subFilters().empty());
        // Filters that can't be read restrict nothing: the scope lists all six persons rather than
        // none.
        QCOMPARE(QueryObjectsController::objectsInScope(scope).size(), size_t(6));
    }

    void deadlineStopsEvaluation()
    {
        Tree tree;
        // Names that are costly for the pattern below: thirty a's followed by a b make it
        // back-track through the possible groupings.
        for (int i = 0; i < 2000; ++i)
            tree.context.createNewPerson()->setLastName(QString(30, u'a') + u'b');
        auto c = tree.container();
        Tree::add(c->rootCompoundFilter().get(), TextFilter, 2,
                  {{K::StringComparisonOperator, QStringLiteral("matchesKey")},
                   {K::StringComparisonOptions, QStringLiteral("caseSensitiveKey")},
                   {K::Text, QStringLiteral("(a+)+$")}});
        // An allowance of 0 is used up at once, so evaluation has to stop early. No name here ends
        // in "a", so a full run would give an empty list as well; stoppedAtDeadline is what tells
        // a cut-off run from one without matches.
        const auto result = QueryObjectsController::objectsMatchingFiltersContainer(*c, 0);
        QVERIFY(result.stoppedAtDeadline);
        QVERIFY(result.objects.empty());
    }

    void catalogue()
    {
        for (const char *entity : {"Person", "Family", "PersonEvent", "FamilyEvent", "PersonFact", "Place",
                                   "Source", "Story", "ToDo", "BaseMedia", "PersonGroup"}) {
            // The catalogue is nested: a list of sections, each with its rows under FilterItems,
            // and each row with the class, type and name of one filter.
            const QVariantList sections = QueryObjectsControllerBaseFilter::availableFiltersForEntityName(
                QString::fromLatin1(entity));
            QVERIFY2(!sections.isEmpty(), entity);
            for (const QVariant &s : sections) {
                for (const QVariant &item : s.toMap().value(QStringLiteral("FilterItems")).toList()) {
                    // Class and type of a row go straight back into createFilter for the same
                    // entity, so a filter that is offered but can't be created fails here, with
                    // its class in the message.
                    const QVariantMap m = item.toMap();
                    // Every offered row makes a filter, and its default selection passes its own check.
                    auto f = QueryObjectsControllerBaseFilter::createFilter(
                        m.value(QStringLiteral("FilterClass")).toString(),
                        m.value(QStringLiteral("FilterType")).toInt(), QString::fromLatin1(entity));
                    QVERIFY2(f, qPrintable(m.value(QStringLiteral("FilterClass")).toString()));
                    QVERIFY(f->selectionIsWellTyped(f->selectionDictionary()));
                    // Names shown to the user must not begin with an underscore, as identifiers
                    // such as _PersonEvent_Birth do.
                    QVERIFY(!m.value(QStringLiteral("FilterName")).toString().startsWith(u'_'));
                }
            }
        }
        // Creation depends on the entity as well as on class and type: text type 2 works for
        // persons but not for Scope, and 999 is refused even for persons.
        QVERIFY(!QueryObjectsControllerBaseFilter::createFilter(TextFilter, 2, QStringLiteral("Scope")));
        QVERIFY(!QueryObjectsControllerBaseFilter::createFilter(TextFilter, 999, QStringLiteral("Person")));
    }
};

ALR_TEST_MAIN(TestQueryFilters)
#include "tst_queryfilters.moc"
