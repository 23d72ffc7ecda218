#include "support/TestSupport.h"

#include "core/contacts/ImportFromContactsController.h"
#include "core/contacts/VCardReader.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QImage>
#include <QTest>

namespace {

class RowsRecorder : public ImportFromContactsControllerDelegate
{
public:
    int updates = 0;
    void importFromContactsControllerDidUpdateTableViewDictionaries(
        ImportFromContactsController *) override
    {
        ++updates;
    }
};

QStringList rowTypes(const ImportFromContactsController &controller)
{
    QStringList out;
    for (const ImportFromContactsRow &row : controller.tableViewDictionaries())
        out << row.type;
    return out;
}

const ImportFromContactsRow *firstRow(const ImportFromContactsController &controller,
                                      const QString &type, int skip = 0)
{
    for (const ImportFromContactsRow &row : controller.tableViewDictionaries())
        if (row.type == type && skip-- == 0)
            return &row;
    return nullptr;
}

} // namespace

// Reading vCard files of the three versions and making persons of the chosen contacts.
class TestVCardImport : public QObject
{
    Q_OBJECT

private slots:
    void theThreeVersionsReadIntoTheSamePersons_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("2.1") << "family-21.vcf";
        QTest::newRow("3.0") << "family-30.vcf";
        QTest::newRow("4.0") << "family-40.vcf";
    }
    void theThreeVersionsReadIntoTheSamePersons()
    {
        QFETCH(QString, file);
        const VCardReadResult result =
            VCardReader::readFile(TestSupport::fixturePath(QStringLiteral("contacts/") + file));
        QVERIFY(result.errorDescription.isEmpty());
        QVERIFY(result.contacts.size() >= 3);
        const VCardContact &juergen = result.contacts.at(0);
        QCOMPARE(juergen.familyName, QStringLiteral("Müller"));
        QCOMPARE(juergen.givenName, QStringLiteral("Jürgen"));
        QCOMPARE(juergen.middleName, QStringLiteral("Karl"));
        QCOMPARE(juergen.fullName, QStringLiteral("Jürgen Karl Müller"));
        QCOMPARE(juergen.gender, int(VCardContact::Male));
        QCOMPARE(juergen.birthday, QDate(1950, 4, 12));
        QCOMPARE(juergen.birthdayText, QStringLiteral("12 APR 1950"));
        QCOMPARE(juergen.contactType, int(VCardContact::Person));
        const QImage photo = QImage::fromData(juergen.thumbnailImageData);
        QCOMPARE(photo.size(), QSize(2, 2));
        const VCardContact &anna = result.contacts.at(1);
        QCOMPARE(anna.fullName, QStringLiteral("Anna Müller"));
        QCOMPARE(anna.birthday, QDate(1952, 9, 30));
        const auto company = *std::find_if(result.contacts.begin(), result.contacts.end(),
                                           [](const VCardContact &c) {
                                               return c.fullName.startsWith(QStringLiteral("Bäckerei"));
                                           });
        QCOMPARE(company.contactType, int(VCardContact::Organization));
        QCOMPARE(company.fullName, QStringLiteral("Bäckerei Müller GmbH"));
    }

    void version4CarriesRelatedDeathAndNoFetchedPhotos()
    {
        const VCardReadResult result = VCardReader::readFile(
            TestSupport::fixturePath(QStringLiteral("contacts/family-40.vcf")));
        const VCardContact &juergen = result.contacts.at(0);
        QCOMPARE(juergen.identifier, QStringLiteral("urn:uuid:0001"));
        QCOMPARE(juergen.deathDateText, QStringLiteral("2 NOV 2019"));
        QCOMPARE(int(juergen.related.size()), 3);
        QCOMPARE(juergen.related.at(0).types, QStringList{QStringLiteral("spouse")});
        QCOMPARE(juergen.related.at(2).value, QStringLiteral("Erna Müller"));
        QVERIFY(juergen.related.at(2).isText);
        const VCardContact &lena = result.contacts.at(2);
        QCOMPARE(lena.birthdayText, QStringLiteral("1980"));
        QVERIFY(!lena.birthday.isValid());
        // A photo given by address is not fetched.
        QVERIFY(lena.thumbnailImageData.isEmpty());
    }

    void badInputIsBoundedAndCounted_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("skippedLines");

        QTest::newRow("garbage") << QByteArray("no cards here\n:::\n") << 0 << 2;
        QTest::newRow("no end") << QByteArray("BEGIN:VCARD\nFN:A B\n") << 0 << 1;
        QTest::newRow("escapes") << QByteArray("BEGIN:VCARD\nN:O\\;Brien;Pat\\, Jr.;;;\nEND:VCARD\n")
                                 << 1 << 0;
        QTest::newRow("bad photo") << QByteArray("BEGIN:VCARD\nFN:A B\nPHOTO;ENCODING=b:!!!!\n"
                                                 "END:VCARD\n")
                                   << 1 << 0;
        QTest::newRow("overlong line")
            << (QByteArray("BEGIN:VCARD\nFN:A B\nNOTE:")
                + QByteArray(VCardReader::MaximumLineLength + 10, 'x') + "\nEND:VCARD\n")
            << 1 << 1;
        QTest::newRow("group and location") << QByteArray("BEGIN:VCARD\nKIND:group\nFN:G\nEND:VCARD\n"
                                                          "BEGIN:VCARD\nKIND:location\nFN:L\n"
                                                          "END:VCARD\n")
                                            << 0 << 0;
    }
    void badInputIsBoundedAndCounted()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, contacts);
        QFETCH(int, skippedLines);
        const VCardReadResult result = VCardReader::readData(data);
        QCOMPARE(int(result.contacts.size()), contacts);
        QCOMPARE(result.skippedLines, skippedLines);
    }

    void escapedValuesAreUnescaped()
    {
        const VCardReadResult result = VCardReader::readData(
            "BEGIN:VCARD\nN:O\\;Brien;Pat\\, Jr.;;;\nEND:VCARD\n");
        QCOMPARE(result.contacts.at(0).familyName, QStringLiteral("O;Brien"));
        QCOMPARE(result.contacts.at(0).givenName, QStringLiteral("Pat, Jr."));
        QCOMPARE(result.contacts.at(0).fullName, QStringLiteral("Pat, Jr. O;Brien"));
    }

    void rowsFollowTheChoices()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        ImportFromContactsController controller(&context);
        RowsRecorder recorder;
        controller.setDelegate(&recorder);
        QVERIFY(controller.readContactsFromFile(
            TestSupport::fixturePath(QStringLiteral("contacts/family-40.vcf"))));
        // The company is never offered.
        QCOMPARE(int(controller.allContacts().size()), 4);
        QVERIFY(!controller.canImport());
        QCOMPARE(rowTypes(controller),
                 (QStringList{"section", "select", "section", "select", "select", "section",
                              "select", "section", "select"}));
        // Choosing oneself proposes the related partner, child and parent.
        firstRow(controller, QStringLiteral("select"))->selectAction(controller.allContacts().at(0));
        QCOMPARE(rowTypes(controller),
                 (QStringList{"section", "person", "section", "select", "person", "section",
                              "person", "section", "person", "select"}));
        QCOMPARE(controller.contactForRole(ImportFromContactsController::MotherRole)->fullName,
                 QStringLiteral("Erna Müller"));
        QVERIFY(controller.canImport());
        QVERIFY(recorder.updates > 0);
        // Removing a person gives its row back to choose again.
        const int updates = recorder.updates;
        firstRow(controller, QStringLiteral("person"), 1)->removeAction();
        QVERIFY(!controller.contactForRole(ImportFromContactsController::MotherRole));
        QVERIFY(recorder.updates > updates);
        // A contact stands for one person only.
        controller.setContactForRole(ImportFromContactsController::FatherRole,
                                     controller.allContacts().at(0));
        QVERIFY(!controller.contactForRole(ImportFromContactsController::SelfRole));
        controller.setContactForRole(ImportFromContactsController::SelfRole,
                                     controller.allContacts().at(0));
        // Genders: from the card, changeable.
        const VCardContact *anna = controller.allContacts().at(1);
        QCOMPARE(controller.genderForContactPerson(anna), int(Person::Female));
        controller.setGenderForContactPerson(Person::Intersex, anna);
        QCOMPARE(controller.genderForContactPerson(anna), int(Person::Intersex));
        controller.setGenderForContactPerson(77, anna);
        QCOMPARE(controller.genderForContactPerson(anna), int(Person::Intersex));
    }

    void importMakesLinkedPersons()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        ImportFromContactsController controller(&context);
        QVERIFY(controller.readContactsFromFile(
            TestSupport::fixturePath(QStringLiteral("contacts/family-40.vcf"))));
        controller.setContactForRole(ImportFromContactsController::SelfRole,
                                     controller.allContacts().at(0));
        const int before = context.personCountInContext();
        BaseObject *shown = nullptr;
        bool called = false;
        controller.importWithCompletionHandler([&](const Error &error, BaseObject *object) {
            QVERIFY(error.isNull());
            shown = object;
            called = true;
        });
        QVERIFY(called);
        QCOMPARE(context.personCountInContext(), before + 4);
        auto *self = static_cast<Person *>(shown);
        QVERIFY(self);
        QCOMPARE(self->firstName(), QStringLiteral("Jürgen"));
        QCOMPARE(self->lastName(), QStringLiteral("Müller"));
        QCOMPARE(self->gender(), int(Person::Male));
        QCOMPARE(self->birthEvent()->date(), QStringLiteral("12 APR 1950"));
        QVERIFY(self->deathEvent());
        QCOMPARE(self->allPartners().size(), size_t(1));
        QCOMPARE(static_cast<Person *>(self->allPartners().front())->firstName(),
                 QStringLiteral("Anna"));
        QCOMPARE(self->allChildren().size(), size_t(1));
        QCOMPARE(self->allParents().size(), size_t(1));
        // One undo step takes the whole import back.
        context.undo();
        context.processPendingChanges();
        QCOMPARE(context.personCountInContext(), before);
    }

    void nothingChosenImportsNothing()
    {
        ManagedObjectContext context;
        ImportFromContactsController controller(&context);
        bool failed = false;
        controller.importWithCompletionHandler(
            [&](const Error &error, BaseObject *) { failed = !error.isNull(); });
        QVERIFY(failed);
        bool couldRead = true;
        ContactStore::sharedContactStore().setFilePath(QString());
        controller.fetchAllContactsWithCompletionHandler([&](bool ok) { couldRead = ok; });
        QVERIFY(!couldRead);
        QVERIFY(!ContactStore::isReadableVCardFile(TestSupport::fixturePath(QStringLiteral("missing.vcf"))));
        QVERIFY(ContactStore::isReadableVCardFile(
            TestSupport::fixturePath(QStringLiteral("contacts/family-21.vcf"))));
    }
};

ALR_TEST_MAIN(TestVCardImport)
#include "tst_vcardimport.moc"
