// The map between the service's fact types and the tree's: every type it names is one of the
// tree's standard person events or facts, each side at most once, and the way back leads to
// where it started; types outside it have no counterpart.

#include "core/familysearch/FamilySearchFactTypes.h"
#include "core/model/StandardConclusionTypes.h"

#include <QSet>
#include <QTest>

// Checks FamilySearchFactTypes against the tree's standard type descriptions, with no service and
// no package involved. One test walks the whole table and translates each pair in both directions;
// the other gives strings from outside the table to both lookups and expects empty answers. The
// tests share no state, so their order does not matter.
class TestFamilySearchFactTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTypeHasOneCounterpartAmongTheTreesTypes()
    {
        QSet<QString> service, tree;
        for (const FamilySearchFactTypes::Mapping &mapping : FamilySearchFactTypes::all()) {
            const QString local = QLatin1String(mapping.localTypeIdentifier);
            // The table holds the service's type without its prefix, while the lookups take and
            // return it with the prefix, so it is added before anything is compared.
            const QString gedcomX = QStringLiteral("http://gedcomx.org/") + QLatin1String(mapping.gedcomXType);
            const StandardConclusionTypeDescription *standard = StandardConclusionTypes::descriptionForIdentifier(local);
            // QVERIFY2 leaves the test on failure, so the null pointer of an unknown identifier is
            // never dereferenced below.
            QVERIFY2(standard, qPrintable(local));
            QVERIFY2(QLatin1String(standard->entityName) == QLatin1String("ConclusionPersonEventType")
                         || QLatin1String(standard->entityName) == QLatin1String("ConclusionPersonFactType"),
                     qPrintable(local));
            // The sets hold only the rows already passed, so a repeated type fails at its second
            // row and is named in the message.
            QVERIFY2(!service.contains(gedcomX), qPrintable(gedcomX));
            QVERIFY2(!tree.contains(local), qPrintable(local));
            service.insert(gedcomX);
            tree.insert(local);
            QCOMPARE(FamilySearchFactTypes::localTypeIdentifierForGedcomXType(gedcomX), local);
            QCOMPARE(FamilySearchFactTypes::gedcomXTypeForLocalTypeIdentifier(local), gedcomX);
            // The check above leaves two possible entity names, so a false answer here means a
            // person fact.
            QCOMPARE(FamilySearchFactTypes::localTypeIsEvent(local),
                     QLatin1String(standard->entityName) == QLatin1String("ConclusionPersonEventType"));
        }
    }

    void typesOutsideTheMapHaveNoCounterpart_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("military service") << "http://gedcomx.org/MilitaryService";
        QTest::newRow("no prefix") << "Occupation";
        QTest::newRow("another vocabulary") << "http://example.org/Occupation";
        QTest::newRow("case differs") << "http://gedcomx.org/occupation";
        QTest::newRow("the tree's other fact") << "_PersonFact_Other";
        QTest::newRow("a family event") << "_FamilyEvent_Marriage";
        QTest::newRow("empty") << "";
    }
    void typesOutsideTheMapHaveNoCounterpart()
    {
        QFETCH(QString, type);
        // Each row goes through both lookups, whichever side its string resembles.
        QVERIFY(FamilySearchFactTypes::localTypeIdentifierForGedcomXType(type).isEmpty());
        QVERIFY(FamilySearchFactTypes::gedcomXTypeForLocalTypeIdentifier(type).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFamilySearchFactTypes)
#include "tst_familysearchfacttypes.moc"
