// Writing a birth or death as typed text into a person, a new note, and a web address as a
// medium: what is stored, and that one undo step takes each write back.

#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/store/CoreDataPackageController.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

// Each test follows one pattern: newPerson() closes the step that made the person, asOneStep()
// wraps a write, and undo() must then take back that write and leave the person in place.
class TestPersonWrites : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Gives every test and data row its own package name in the folder they share.
    int m_count = 0;
    std::unique_ptr<CoreDataPackageController> m_package;
    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }

    // The person's creation and first name are closed off as a step of their own; left open, they
    // would merge with the first write, and undoing that would remove the person too.
    Person *newPerson()
    {
        Person *person = Person::createNewPerson(context());
        person->setFirstName(QStringLiteral("Anna"));
        context()->closeUndoGroup();
        return person;
    }
    // Runs the write as one user action.
    void asOneStep(const std::function<void()> &write)
    {
        // The inner grouping holds together all that the write does, such as making an event, a
        // place and their link. closeUndoGroup() then ends the step, so the next write starts
        // another.
        context()->beginUndoGrouping();
        write();
        context()->endUndoGrouping();
        context()->closeUndoGroup();
    }

private slots:
    void init()
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Writes%1.alrpkg").arg(++m_count))));
        QVERIFY(m_package->open().isNull());
    }
    void cleanup()
    {
        m_package->close();
        m_package.reset();
    }

    void datesMakeOrUpdateTheEventAndUndoInOneStep_data()
    {
        QTest::addColumn<bool>("death");
        QTest::newRow("birth") << false;
        QTest::newRow("death") << true;
    }
    void datesMakeOrUpdateTheEventAndUndoInOneStep()
    {
        QFETCH(bool, death);
        Person *person = newPerson();
        // Asked afresh each time instead of kept in a variable, because the event appears with the
        // first write and goes with the last undo.
        auto event = [&] { return death ? person->deathEvent() : person->birthEvent(); };
        auto write = [&](const QString &text) {
            asOneStep([&] { death ? person->setDeathDate(text) : person->setBirthDate(text); });
        };
        auto shown = [&] {
            // Reads the date by key from the person, a second way to the text besides the event's
            // own date(); both have to agree after a write.
            return person->value(death ? QStringLiteral("deathDate") : QStringLiteral("birthDate")).toString();
        };
        write(QStringLiteral("12 MAR 1850"));
        QVERIFY(event());
        QCOMPARE(event()->date(), QStringLiteral("12 MAR 1850"));
        QCOMPARE(shown(), QStringLiteral("12 MAR 1850"));
        QCOMPARE(event()->dateForSorting(), QDate(1850, 3, 12));
        // Kept to compare identity: the second write must change this event, not put another in
        // its place.
        PersonEvent *made = event();
        write(QStringLiteral("1851"));
        QCOMPARE(event(), made); // the same event, updated
        QCOMPARE(shown(), QStringLiteral("1851"));
        // Takes back only the second write: the text goes from 1851 to 12 MAR 1850 and the event
        // stays.
        context()->undo();
        QCOMPARE(shown(), QStringLiteral("12 MAR 1850"));
        // The first write had made the event, so undoing it removes the event itself, and the
        // person's value reads as empty again.
        context()->undo();
        QVERIFY(!event());
        QCOMPARE(shown(), QString());
    }

    void anEmptyTextMakesNoEvent()
    {
        Person *person = newPerson();
        asOneStep([&] {
            // Two blanks and a null string are the two kinds of nothing typed. Neither may leave
            // behind an event without content.
            person->setBirthDate(QStringLiteral("  "));
            person->setDeathPlace(QString());
        });
        QVERIFY(!person->birthEvent());
        QVERIFY(!person->deathEvent());
    }

    void placesAreFoundByNameOrMade()
    {
        Person *person = newPerson();
        auto *oslo = static_cast<Place *>(context()->createNewPlace());
        oslo->setPlaceName(QStringLiteral("Oslo"));
        // Closes the step that made Oslo, so the undo at the end cannot reach it.
        context()->closeUndoGroup();
        // Taken once Oslo exists, so this number stays the same when a place is found and grows by
        // one when a place is made.
        const int places = context()->countForEntity(QStringLiteral("Place"));

        // Typed with blanks around it and in lower case, yet it must find the existing place; the
        // person then shows that place's own spelling, not the typed one.
        asOneStep([&] { person->setBirthPlace(QStringLiteral(" oslo ")); });
        QCOMPARE(person->birthEvent()->assignedPlace(), oslo);
        QCOMPARE(person->birthPlace(), QStringLiteral("Oslo"));
        QCOMPARE(person->value(QStringLiteral("birthPlace")).toString(), QStringLiteral("Oslo"));
        QCOMPARE(context()->countForEntity(QStringLiteral("Place")), places);

        // No place has this name, so the write makes the place and the death event together, in
        // one step.
        asOneStep([&] { person->setDeathPlace(QStringLiteral("Bergen")); });
        QCOMPARE(context()->countForEntity(QStringLiteral("Place")), places + 1);
        QCOMPARE(person->deathPlace(), QStringLiteral("Bergen"));
        // The new place goes with the step that made it.
        context()->undo();
        QCOMPARE(context()->countForEntity(QStringLiteral("Place")), places);
        QVERIFY(!person->deathEvent());
        // The birth place was written in an earlier step, so the undo leaves it alone.
        QCOMPARE(person->birthPlace(), QStringLiteral("Oslo"));
    }

    void aNewNote()
    {
        Person *person = newPerson();
        BaseObject *note = nullptr;
        // Making the note and filling in its text share one step, so a single undo leaves no empty
        // note behind.
        asOneStep([&] {
            note = person->createNote();
            note->setValue(QStringLiteral("text"), QStringLiteral("Emigrated 1872"));
        });
        QCOMPARE(person->notes().size(), 1);
        QCOMPARE(person->notes().front()->value(QStringLiteral("text")).toString(), QStringLiteral("Emigrated 1872"));
        context()->undo();
        QVERIFY(person->notes().empty());
    }

    void aWebAddressBecomesAMediumOfTheObject_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("made");
        QTest::newRow("https") << "https://en.wikipedia.org/wiki/Oslo" << true;
        QTest::newRow("http") << "http://example.org/parish" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void aWebAddressBecomesAMediumOfTheObject()
    {
        QFETCH(QString, address);
        QFETCH(bool, made);
        Person *person = newPerson();
        // Refusal is told by a null result, and it must come before anything is attached: the
        // relation count stays at 0.
        BaseObject *media = person->createNewMediaURLWithURLString(address);
        QCOMPARE(media != nullptr, made);
        QCOMPARE(int(person->mediaRelations().size()), made ? 1 : 0);
        // A refused address has made no medium, so there is nothing below to look at.
        if (!made)
            return;
        QCOMPARE(media->entityName(), QStringLiteral("MediaURL"));
        // Compared as parsed addresses, so a difference in mere spelling between stored and given
        // text does not matter.
        QCOMPARE(QUrl(media->value(QStringLiteral("url")).toString()), QUrl(address));
        QCOMPARE(static_cast<MediaRelation *>(person->mediaRelations().front())->baseMedia(), media);
    }
};

ALR_TEST_MAIN(TestPersonWrites)
#include "tst_personwrites.moc"
