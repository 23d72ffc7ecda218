/*
 * Builds a small family around one woman with a birth, a marriage, a death, an occupation and a
 * note, and compares the chart entry made from her with what the model holds. The data goes in out
 * of order so that sorting has work to do. The conclusions are then read by index, and the
 * position decides which type each one is cast to. The last part edits the entry and looks back at
 * the model, because the entry must hold its own copies. A second test makes an entry from no
 * person at all.
 */
#include "support/TestSupport.h"

#include "core/charts/ChartPersonEntryRepresentation.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

// A person's conclusions and notes as a chart entry holds them.
class TestChartPersonEntryRepresentation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conclusionsAreSortedAndKeepTheirKinds()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        Person *ada = context.createNewPerson();
        ada->setFirstName(QStringLiteral("Ada"));
        ada->setLastName(QStringLiteral("Vale"));
        Person *tom = context.createNewPerson();
        tom->setFirstName(QStringLiteral("Tom"));
        tom->setLastName(QStringLiteral("Reed"));
        // Added out of order: the occupation has no date, the death comes before the birth.
        ada->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Occupation"), QStringLiteral("Weaver"));
        PersonEvent *death = ada->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"));
        death->setDate(QStringLiteral("2 FEB 1910"));
        death->setValue(QStringLiteral("cause"), QStringLiteral("Fever"));
        PersonEvent *birth = ada->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        birth->setDate(QStringLiteral("3 MAY 1850"));
        BaseObject *place = context.createNewPlace();
        place->setValue(QStringLiteral("placeName"), QStringLiteral("Bristol"));
        birth->setAssignedPlace(place);
        // The marriage is added to the family and not to ada, so her entry has to collect it
        // through this family and name tom as the partner.
        Family *family = context.createNewFamilyWithMan(tom, ada);
        family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"))
            ->setDate(QStringLiteral("1 JUN 1875"));
        BaseObject *note = context.insertNewObject(QStringLiteral("Note"));
        note->setValue(QStringLiteral("text"), QStringLiteral("Kept the mill's books."));
        note->setToOne(QStringLiteral("noteContainer"), ada);
        context.processPendingChanges();

        const auto entry = ChartPersonEntryRepresentation::representationOfPerson(ada);
        QCOMPARE(entry->personUniqueID(), ada->uniqueID());
        const auto &conclusions = entry->allSortedConclusions();
        QStringList order;
        for (const auto &c : conclusions)
            order << c->localizedTypeString();
        // Dated conclusions come in order of date, 1850, 1875, 1910. The undated occupation goes
        // last although it was added first.
        QCOMPARE(order, (QStringList{"Birth", "Marriage", "Death", "Occupation"}));
        using C = ChartPersonEntryRepresentationConclusion;
        QCOMPARE(conclusions[0]->kind(), C::PersonEventKind);
        QCOMPARE(conclusions[1]->kind(), C::FamilyEventKind);
        QCOMPARE(conclusions[3]->kind(), C::PersonFactKind);
        QCOMPARE(conclusions[0]->coreDataEntryUniqueID(), birth->uniqueID());
        // The static casts here and below check nothing at run time. They rely on the order and
        // kinds compared above: a failed QCOMPARE returns from the test before a wrong cast is
        // reached.
        const auto &born = static_cast<const ChartPersonEntryRepresentationBaseEventConclusion &>(*conclusions[0]);
        QCOMPARE(born.locationString(), QStringLiteral("Bristol"));
        const auto &married = static_cast<const ChartPersonEntryRepresentationFamilyEventConclusion &>(*conclusions[1]);
        QCOMPARE(married.partnerFullName(), tom->fullName());
        // From 3 May 1850 to 1 June 1875 the 25th birthday has just passed, so the age in full
        // years is 25.
        QCOMPARE(married.ageStringAtEvent(), QStringLiteral("25"));
        QCOMPARE(static_cast<const ChartPersonEntryRepresentationBaseEventConclusion &>(*conclusions[2]).cause(),
                 QStringLiteral("Fever"));
        QCOMPARE(static_cast<const ChartPersonEntryRepresentationPersonFactConclusion &>(*conclusions[3]).factValue(),
                 QStringLiteral("Weaver"));
        QCOMPARE(entry->allNotes().size(), size_t(1));
        QCOMPARE(entry->allNotes()[0]->text(), QStringLiteral("Kept the mill's books."));

        // The chosen items give the entry's lines; editing them leaves the database alone.
        const QSet<QString> chosen{birth->uniqueID(), conclusions[3]->coreDataEntryUniqueID(), note->uniqueID()};
        // The stored "3 MAY 1850" is written in the form chosen for dates.
        QCOMPARE(entry->textLinesForEntryUniqueIDs(chosen),
                 (QStringList{"Birth: 3 May 1850, Bristol", "Occupation: Weaver", "Kept the mill's books."}));
        // The list is const but the conclusions it points to are not, so this writes into the
        // entry itself. The entry's line then says Clifton, while the place object in the context
        // must still say Bristol.
        static_cast<ChartPersonEntryRepresentationBaseEventConclusion &>(*conclusions[0]).setLocationString(QStringLiteral("Clifton"));
        QCOMPARE(entry->textLinesForEntryUniqueIDs({birth->uniqueID()}), QStringList{"Birth: 3 May 1850, Clifton"});
        QCOMPARE(static_cast<BaseObject *>(birth->assignedPlace())->value(QStringLiteral("placeName")).toString(),
                 QStringLiteral("Bristol"));
    }

    void noPersonGivesAnEmptyEntry()
    {
        const auto entry = ChartPersonEntryRepresentation::representationOfPerson(nullptr);
        QVERIFY(entry->allSortedConclusions().empty());
        QVERIFY(entry->allNotes().empty());
        // An id that matches nothing gives an empty list.
        QVERIFY(entry->textLinesForEntryUniqueIDs({QStringLiteral("x")}).isEmpty());
    }
};

ALR_TEST_MAIN(TestChartPersonEntryRepresentation)
#include "tst_chartpersonentryrepresentation.moc"
