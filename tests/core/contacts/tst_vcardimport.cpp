/*
 * Tests the vCard reader alone, on fixture files and on cards built in memory, and the import
 * controller that works on its results. Bytes become a VCardReadResult with contacts, a count of
 * skipped lines and issues; the controller offers the contacts as rows, takes a contact for each
 * role and makes linked persons in a ManagedObjectContext. A file has to be read before roles are
 * set, because a role is given by a pointer from allContacts(). Fixture contacts are addressed by
 * position, so their order in the files matters.
 */
#include "support/TestSupport.h"

#include "core/contacts/ImportFromContactsController.h"
#include "core/contacts/VCardReader.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the notices that the rows changed. Tests compare with an earlier count and not with an
// exact number, so one choice may cause several notices.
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

// Reduces the table to its row types from top to bottom, so a whole layout can be compared in one
// step.
QStringList rowTypes(const ImportFromContactsController &controller)
{
    QStringList out;
    for (const ImportFromContactsRow &row : controller.tableViewDictionaries())
        out << row.type;
    return out;
}

// Finds the row of the given type after passing over skip others of that type, or null if there
// are too few. The counter goes down only on rows of the type, since && stops before it otherwise:
// with skip 1 the first match compares 1 and leaves 0, and the second is returned. The pointer
// leads into the controller's list, so look the row up again after a choice, which changes the
// rows.
const ImportFromContactsRow *firstRow(const ImportFromContactsController &controller,
                                      const QString &type, int skip = 0)
{
    for (const ImportFromContactsRow &row : controller.tableViewDictionaries())
        if (row.type == type && skip-- == 0)
            return &row;
    return nullptr;
}


// Takes a complete PHOTO line without its line end. The name makes the card a valid contact even
// if the picture is refused.
QByteArray cardWithPhoto(const QByteArray &photoLine)
{
    return "BEGIN:VCARD\nVERSION:3.0\nFN:A B\n" + photoLine + "\nEND:VCARD\n";
}

// An address book of about megabytes MB that costs what hostile files cost: a note whose head
// is folded into pieces ending in '=', and the user's card related to every other card, by
// name and by identifier.
QByteArray hostileAddressBook(int megabytes)
{
    // Widened before the shift, so that the byte count is not computed as int, which would
    // overflow from 2048 MB on.
    const qint64 size = qint64(megabytes) << 20;
    // About an eighth of the size goes to the cards, reckoned at 100 bytes each: 1 MB gives
    // 1048576 / 8 / 100 = 1310 cards.
    const int cards = int(size / 8 / 100);
    QByteArray data = "BEGIN:VCARD\nVERSION:4.0\nUID:self\nFN:Self Person\n"
                      "X-NOTE;ENCODING=QUOTED-PRINTABLE;X-PIECES=";
    // A line break followed by a space continues the line before, so all pieces join into one long
    // logical line. Each ends in '=', which in quoted-printable text marks a soft line break. A
    // piece has 76 bytes, so for 1 MB the loop adds 262144 / 76 = 3449 of them.
    const QByteArray piece = "\r\n " + QByteArray(72, 'a') + '=';
    for (qint64 i = 0; i < size / 4 / piece.size(); ++i)
        data += piece;
    data += ":note\n";
    // Every relation names the last card, the worst case for a search that starts at the front:
    // with 1310 cards that is "Person 1309".
    const QByteArray lastName = "Person " + QByteArray::number(cards - 1);
    const QByteArray byName = "RELATED;VALUE=text;TYPE=friend:" + lastName + '\n';
    const QByteArray byIdentifier =
        "RELATED;TYPE=friend:urn:uuid:id-" + QByteArray::number(cards - 1) + '\n';
    // Fills the part from about a quarter to half of the size with relations, two per round, one
    // to be resolved by name and one by identifier.
    while (data.size() < size / 2)
        data += byName + byIdentifier;
    data += "END:VCARD\n";
    // These identifiers and names are the ones the relations point to. The numbers keep each card
    // distinct.
    for (int i = 0; i < cards; ++i)
        data += "BEGIN:VCARD\nVERSION:4.0\nUID:id-" + QByteArray::number(i) + "\nFN:Person "
                + QByteArray::number(i) + "\nN:Person;" + QByteArray::number(i)
                + ";;;\nEND:VCARD\n";
    return data;
}

} // namespace

// Reading vCard files of the three versions and making persons of the chosen contacts.
class TestVCardImport : public QObject
{
    Q_OBJECT

private slots:
    // Each row names one fixture, and the test function of the same name without _data runs once
    // per row.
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
        // The number of contacts may differ between the versions, so only a minimum is required.
        QVERIFY(result.contacts.size() >= 3);
        const VCardContact &juergen = result.contacts.at(0);
        QCOMPARE(juergen.familyName, QStringLiteral("Müller"));
        QCOMPARE(juergen.givenName, QStringLiteral("Jürgen"));
        QCOMPARE(juergen.middleName, QStringLiteral("Karl"));
        QCOMPARE(juergen.fullName, QStringLiteral("Jürgen Karl Müller"));
        QCOMPARE(juergen.gender, int(VCardContact::Male));
        // The birthday is held twice, as a date and as text in the form "12 APR 1950". Both are
        // checked because a partial date fills only the text.
        QCOMPARE(juergen.birthday, QDate(1950, 4, 12));
        QCOMPARE(juergen.birthdayText, QStringLiteral("12 APR 1950"));
        QCOMPARE(juergen.contactType, int(VCardContact::Person));
        // The picture is embedded in the card; decoding it to 2 by 2 pixels shows that the bytes
        // came through whole.
        const QImage photo = QImage::fromData(juergen.thumbnailImageData);
        QCOMPARE(photo.size(), QSize(2, 2));
        const VCardContact &anna = result.contacts.at(1);
        QCOMPARE(anna.fullName, QStringLiteral("Anna Müller"));
        QCOMPARE(anna.birthday, QDate(1952, 9, 30));
        // The company is searched by name, not position, since only the first two contacts have a
        // fixed place in all three files.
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
        // The identifier keeps its "urn:uuid:" prefix as part of the value.
        QCOMPARE(juergen.identifier, QStringLiteral("urn:uuid:0001"));
        QCOMPARE(juergen.deathDateText, QStringLiteral("2 NOV 2019"));
        QCOMPARE(int(juergen.related.size()), 3);
        QCOMPARE(juergen.related.at(0).types, QStringList{QStringLiteral("spouse")});
        // A relation may be plain text instead of an identifier. isText tells them apart, and here
        // the text is the name of the related person.
        QCOMPARE(juergen.related.at(2).value, QStringLiteral("Erna Müller"));
        QVERIFY(juergen.related.at(2).isText);
        const VCardContact &lena = result.contacts.at(2);
        // With the year alone there is no valid QDate, so the text is the only place that holds
        // what is known.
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

        // Both lines lie outside any card, and each counts as skipped.
        QTest::newRow("garbage") << QByteArray("no cards here\n:::\n") << 0 << 2;
        // A card without its END gives no contact and adds one to the skipped lines.
        QTest::newRow("no end") << QByteArray("BEGIN:VCARD\nFN:A B\n") << 0 << 1;
        QTest::newRow("escapes") << QByteArray("BEGIN:VCARD\nN:O\\;Brien;Pat\\, Jr.;;;\nEND:VCARD\n")
                                 << 1 << 0;
        // A picture that can't be decoded costs neither the contact nor a skipped line.
        QTest::newRow("bad photo") << QByteArray("BEGIN:VCARD\nFN:A B\nPHOTO;ENCODING=b:!!!!\n"
                                                 "END:VCARD\n")
                                   << 1 << 0;
        // The line exceeds the limit by at least ten characters. It alone is dropped and counted;
        // the card around it still gives a contact.
        QTest::newRow("overlong line")
            << (QByteArray("BEGIN:VCARD\nFN:A B\nNOTE:")
                + QByteArray(VCardReader::MaximumLineLength + 10, 'x') + "\nEND:VCARD\n")
            << 1 << 1;
        // Groups and locations are well-formed but are not persons or organizations, so they
        // vanish without being counted as skipped.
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

    // Pictures from a card are read only as raster pictures whose bytes fit the declared type:
    // an SVG could draw any file of this computer into the thumbnail.
    void photosAreOnlyRasterPictures_data()
    {
        QTest::addColumn<QByteArray>("photoLine");
        QTest::addColumn<bool>("hasPicture");
        const QByteArray png = TestSupport::encodedPlainImage(QSize(4, 3), "PNG");
        // A real, readable picture is written to disk. If the SVG's reference to it were followed,
        // there would be something to draw; with a missing file the row would prove little.
        const QString local = QDir(TestSupport::temporaryHome()).filePath(QStringLiteral("local.png"));
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
        file.close();
        // The path goes into the SVG as the bytes the file system uses for it.
        const QByteArray svg =
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            "width='40' height='30'><image x='0' y='0' width='40' height='30' xlink:href='"
            + QFile::encodeName(local) + "'/></svg>";
        QTest::newRow("svg naming a local file")
            << "PHOTO;ENCODING=b;TYPE=SVG:" + svg.toBase64() << false;
        QTest::newRow("svg data address")
            << "PHOTO:data:image/svg+xml;base64," + svg.toBase64() << false;
        // The declared type alone must not decide: it says PNG, but the bytes are SVG.
        QTest::newRow("svg declared as png") << "PHOTO;ENCODING=b;TYPE=PNG:" + svg.toBase64()
                                             << false;
        QTest::newRow("svg without a type") << "PHOTO;ENCODING=b:" + svg.toBase64() << false;
        // Even a raster picture is refused when its bytes don't fit the declared type.
        QTest::newRow("png declared as jpeg") << "PHOTO;ENCODING=b;TYPE=JPEG:" + png.toBase64()
                                              << false;
        QTest::newRow("png") << "PHOTO;ENCODING=b;TYPE=PNG:" + png.toBase64() << true;
        // Without a type the content decides: this PNG is accepted, while the SVG without a type
        // is not.
        QTest::newRow("png without a type") << "PHOTO;ENCODING=b:" + png.toBase64() << true;
        QTest::newRow("png data address") << "PHOTO:data:image/png;base64," + png.toBase64()
                                          << true;
        QTest::newRow("jpeg") << "PHOTO;ENCODING=b;TYPE=JPEG:"
                                     + TestSupport::encodedPlainImage(QSize(4, 3), "JPG").toBase64()
                              << true;
    }
    void photosAreOnlyRasterPictures()
    {
        QFETCH(QByteArray, photoLine);
        QFETCH(bool, hasPicture);
        const VCardReadResult result = VCardReader::readData(cardWithPhoto(photoLine));
        // A refused picture still leaves the contact itself in the result.
        QCOMPARE(int(result.contacts.size()), 1);
        // The thumbnail is decoded as PNG in each row, also in the one whose card holds a JPEG. A
        // null image stands for no picture.
        const QImage picture = QImage::fromData(result.contacts.front().thumbnailImageData, "PNG");
        QCOMPARE(!picture.isNull(), hasPicture);
        if (hasPicture)
            QCOMPARE(picture.size(), QSize(4, 3));
    }

    // NUL and other control characters never reach a name; each card that had some says so.
    void controlCharactersAreRemovedWithAnIssuePerCard()
    {
        QByteArray data = "BEGIN:VCARD\nVERSION:3.0\nN:Mu";
        // The NUL is added as a QByteArray of one byte, because a string literal would be taken to
        // end there. The first card holds three control characters in all, one each in family
        // name, given name and full name.
        data += QByteArray(1, '\0') + "ller;An" + QByteArray(1, '\x01') + "na;;;\nFN:Anna"
                + QByteArray(1, '\x1b') + " Muller\nBDAY:1950-04-12\nEND:VCARD\n"
                + "BEGIN:VCARD\nVERSION:3.0\nN:Plain;Pat;;;\nEND:VCARD\n"
                + "BEGIN:VCARD\nVERSION:3.0\nFN:Tab\tkept" + QByteArray(1, '\x7f')
                + "\nEND:VCARD\n";
        const VCardReadResult result = VCardReader::readData(data);
        QCOMPARE(int(result.contacts.size()), 3);
        const VCardContact &anna = result.contacts.at(0);
        QCOMPARE(anna.familyName, QStringLiteral("Muller"));
        QCOMPARE(anna.givenName, QStringLiteral("Anna"));
        QCOMPARE(anna.fullName, QStringLiteral("Anna Muller"));
        // The tab is a control character too but stays; only the 0x7f after it is removed.
        QCOMPARE(result.contacts.at(2).fullName, QStringLiteral("Tab\tkept"));
        // Three cards give two issues, because the second had nothing to remove. Card numbers
        // start at 1, and the 3 in the first description is the number of characters removed.
        QCOMPARE(int(result.issues.size()), 2);
        QCOMPARE(result.issues.at(0).cardNumber, 1);
        QVERIFY(result.issues.at(0).description.contains(u'3'));
        QCOMPARE(result.issues.at(1).cardNumber, 3);
    }

    // Reading a file and choosing oneself take time in proportion to the file: growing it
    // 16 times must not make it much more than 16 times slower (it was hundreds of times).
    void importTimeGrowsLinearly()
    {
        QTemporaryDir dir;
        // Nanoseconds of the fastest run, by file size in megabytes.
        QMap<int, qint64> fastest;
        for (const int megabytes : {1, 4, 16}) {
            const QString path = dir.filePath(QStringLiteral("book-%1.vcf").arg(megabytes));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(hostileAddressBook(megabytes));
            file.close();
            // The fastest of three runs: a busy machine slows single runs, never all three.
            for (int run = 0; run < 3; ++run) {
                // A new context and controller for each run, so no run profits from the state of
                // an earlier one.
                ManagedObjectContext context;
                ImportFromContactsController controller(&context);
                QElapsedTimer timer;
                timer.start();
                // The clock covers reading the file as well as choosing oneself, which has to find
                // the related contacts; building and writing the file stay outside.
                QVERIFY(controller.readContactsFromFile(path));
                controller.setContactForRole(ImportFromContactsController::SelfRole,
                                             controller.allContacts().at(0));
                // At least 1, so that a time never counts as zero.
                const qint64 elapsed = std::max<qint64>(timer.nsecsElapsed(), 1);
                QCOMPARE(controller.allContacts().at(0)->fullName, QStringLiteral("Self Person"));
                fastest[megabytes] = run == 0 ? elapsed : std::min(fastest[megabytes], elapsed);
            }
            qInfo("%d MB: %.0f ms", megabytes, fastest[megabytes] / 1e6);
        }
        // A floor of 5 ms keeps a very fast small run from making the ratio mean nothing.
        const double small = std::max<double>(fastest[1], 5e6);
        // From 1 to 16 MB, linear work takes 16 times as long and quadratic work 256 times. The
        // limit of 48 allows three times the linear factor.
        QVERIFY2(fastest[16] / small < 48, qPrintable(QStringLiteral("1 MB %1 ms, 16 MB %2 ms")
                                                          .arg(fastest[1] / 1e6)
                                                          .arg(fastest[16] / 1e6)));
        // The same margin for the step from 4 to 16 MB: linear work gives 4, quadratic 16, and 12
        // lies between them.
        QVERIFY(fastest[16] / std::max<double>(fastest[4], 5e6) < 12);
    }

    // An escaped semicolon belongs to the name, while a bare one separates its parts, so the line
    // has to be split before it is unescaped. The card has no FN, so the full name is put together
    // from given and family name.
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
        // Nothing can be imported while no role is filled.
        QVERIFY(!controller.canImport());
        // Four sections with one, two, one and one open places. The two in the second are those of
        // the parents.
        QCOMPARE(rowTypes(controller),
                 (QStringList{"section", "select", "section", "select", "select", "section",
                              "select", "section", "select"}));
        // Choosing oneself proposes the related partner, child and parent.
        firstRow(controller, QStringLiteral("select"))->selectAction(controller.allContacts().at(0));
        // The mother was found and the father's place is still open, hence "select" before
        // "person" in the second section. The last section keeps a "select" after its person, so
        // another can be added.
        QCOMPARE(rowTypes(controller),
                 (QStringList{"section", "person", "section", "select", "person", "section",
                              "person", "section", "person", "select"}));
        QCOMPARE(controller.contactForRole(ImportFromContactsController::MotherRole)->fullName,
                 QStringLiteral("Erna Müller"));
        QVERIFY(controller.canImport());
        QVERIFY(recorder.updates > 0);
        // Removing a person gives its row back to choose again.
        const int updates = recorder.updates;
        // Skipping one "person" row passes oneself and reaches the mother, the next person from
        // the top.
        firstRow(controller, QStringLiteral("person"), 1)->removeAction();
        QVERIFY(!controller.contactForRole(ImportFromContactsController::MotherRole));
        QVERIFY(recorder.updates > updates);
        // A contact stands for one person only.
        controller.setContactForRole(ImportFromContactsController::FatherRole,
                                     controller.allContacts().at(0));
        // Setting the contact as father took it out of the role of oneself. The next call moves it
        // back the same way.
        QVERIFY(!controller.contactForRole(ImportFromContactsController::SelfRole));
        controller.setContactForRole(ImportFromContactsController::SelfRole,
                                     controller.allContacts().at(0));
        // Genders: from the card, changeable.
        const VCardContact *anna = controller.allContacts().at(1);
        QCOMPARE(controller.genderForContactPerson(anna), int(Person::Female));
        controller.setGenderForContactPerson(Person::Intersex, anna);
        QCOMPARE(controller.genderForContactPerson(anna), int(Person::Intersex));
        // 77 is not a known gender; the call is ignored, and the value chosen before stays.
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
        // Choosing oneself through the role also fills in the related contacts. This single call
        // leads to four persons: oneself, a partner, a child and a parent.
        controller.setContactForRole(ImportFromContactsController::SelfRole,
                                     controller.allContacts().at(0));
        const int before = context.personCountInContext();
        BaseObject *shown = nullptr;
        // Shows that the handler ran before importWithCompletionHandler() returned. It holds the
        // locals here by reference, so the checks below can use them at once.
        bool called = false;
        controller.importWithCompletionHandler([&](const Error &error, BaseObject *object) {
            QVERIFY(error.isNull());
            shown = object;
            called = true;
        });
        QVERIFY(called);
        QCOMPARE(context.personCountInContext(), before + 4);
        // The handler hands over a BaseObject; the object to show is the person made for oneself,
        // which makes the cast valid.
        auto *self = static_cast<Person *>(shown);
        QVERIFY(self);
        QCOMPARE(self->firstName(), QStringLiteral("Jürgen"));
        QCOMPARE(self->lastName(), QStringLiteral("Müller"));
        QCOMPARE(self->gender(), int(Person::Male));
        QCOMPARE(self->birthEvent()->date(), QStringLiteral("12 APR 1950"));
        // The card's date of death has to become an event of the person, as the birthday does.
        QVERIFY(self->deathEvent());
        QCOMPARE(self->allPartners().size(), size_t(1));
        QCOMPARE(static_cast<Person *>(self->allPartners().front())->firstName(),
                 QStringLiteral("Anna"));
        QCOMPARE(self->allChildren().size(), size_t(1));
        QCOMPARE(self->allParents().size(), size_t(1));
        // One undo step takes the whole import back.
        context.undo();
        // Pending changes are processed before counting, so the number reflects the undo.
        context.processPendingChanges();
        QCOMPARE(context.personCountInContext(), before);
    }

    void nothingChosenImportsNothing()
    {
        ManagedObjectContext context;
        ImportFromContactsController controller(&context);
        bool failed = false;
        // The handler is called even when there is nothing to do, and then gets an error instead
        // of an object.
        controller.importWithCompletionHandler(
            [&](const Error &error, BaseObject *) { failed = !error.isNull(); });
        QVERIFY(failed);
        // Starts as true, so only the handler can make the check below pass.
        bool couldRead = true;
        ContactStore::sharedContactStore().setFilePath(QString());
        controller.fetchAllContactsWithCompletionHandler([&](bool ok) { couldRead = ok; });
        QVERIFY(!couldRead);
        // A file that doesn't exist counts as not readable; the fixture is the opposite case, so
        // the function can't simply always say no.
        QVERIFY(!ContactStore::isReadableVCardFile(TestSupport::fixturePath(QStringLiteral("missing.vcf"))));
        QVERIFY(ContactStore::isReadableVCardFile(
            TestSupport::fixturePath(QStringLiteral("contacts/family-21.vcf"))));
    }
};

ALR_TEST_MAIN(TestVCardImport)
#include "tst_vcardimport.moc"
