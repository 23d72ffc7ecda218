/*
 * Runs GEDCOM imports through the document controller with a presenter whose answers are laid out
 * beforehand, then checks the returned document and error and what was remembered. Each test
 * writes its file, sets the encoding answer or the issue action, and calls importAs, which adds
 * the answer for the name. onlyPerson then reads the tree back out of the opened document. The
 * databases folder and the user defaults are shared by the tests, so init has to clear them before
 * the fixture starts.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/CoreDocumentPackage.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"
#include "core/gedcom/GedcomUnparsableTag.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/UserDefaults.h"
#include "publishing/GedcomEncodingMemory.h"

#include <QDir>

using namespace AppTestSupport;

namespace {
// Windows-1252 text without a CHAR line: the importer has to ask.
const QByteArray Windows1252WithoutChar =
    "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n0 @I1@ INDI\n1 NAME Hans /M\xFCller/\n0 TRLR\n";
// The CHAR line settles the encoding, so this file leads to the issues alone. One of the two
// unknown tags gets a choice from the test, the other keeps the one it comes with.
const QByteArray UnknownTags = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Muster/\n"
                               "1 _HAIR brown\n1 _MILT Served in the navy\n0 TRLR\n";
} // namespace

// How an import into a new database asks for the encoding and shows its issues.
class TestGedcomImportSheetSeam : public QObject
{
    Q_OBJECT

    DocumentControllerFixture m_fixture;
    using OpenResult = DocumentControllerFixture::OpenResult;
    // Replaces the list of name answers instead of adding to it, so an answer left unused by an
    // earlier import cannot name this database.
    OpenResult importAs(const QString &path, const QString &name)
    {
        m_fixture.presenter->nameSheetAnswers = {{ApplicationPresenter::NameSheetSave, name}};
        return m_fixture.open(path);
    }
    static QString files() { return TestSupport::temporaryHome() + QStringLiteral("/Downloads"); }
    // Gives null for another kind of package and for any number of persons but one, so a QVERIFY
    // on the result also proves that nobody was lost or doubled. The tests use the person before
    // they close its document.
    static Person *onlyPerson(MyDocument *document)
    {
        auto *package = dynamic_cast<CoreDocumentPackage *>(document->coreDataPackageController());
        if (!package)
            return nullptr;
        const ObjectList persons =
            package->controller()->managedObjectContext()->allPersonsInContext();
        return persons.size() == 1 ? static_cast<Person *>(persons.front()) : nullptr;
    }

private slots:
    void init()
    {
        DatabasesManager::startup();
        resetDatabasesFolder();
        QDir(files()).removeRecursively();
        // Two tests write the same path, Legacy.ged. An encoding kept from one of them would make
        // the first question of the other start at 12 instead of 0.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            GedcomEncodingMemory::EncodingsOfFilesKey);
        m_fixture.start();
    }
    void cleanup()
    {
        QVERIFY(m_fixture.stop());
    }

    void theChosenEncodingReadsTheFileAndIsRemembered()
    {
        const QString gedcom =
            writeFile(files() + QStringLiteral("/Legacy.ged"), Windows1252WithoutChar);
        m_fixture.presenter->encodingAnswers = {12};
        const OpenResult first = importAs(gedcom, QStringLiteral("Legacy"));
        QVERIFY2(first.error.isNull(), qPrintable(first.error.localizedDescription()));
        QCOMPARE(m_fixture.presenter->encodingQuestions.size(), 1);
        // The second part of a question is the encoding suggested with it. It is 0 here because
        // nothing is remembered for this path yet.
        QCOMPARE(m_fixture.presenter->encodingQuestions.first().second, quint32(0));
        Person *hans = onlyPerson(first.document);
        QVERIFY(hans);
        // The byte FC in the file is ü in Windows-1252, so the name comes out right only if the
        // chosen encoding was really used for reading.
        QCOMPARE(hans->value(QStringLiteral("lastName")).toString(), QStringLiteral("Müller"));
        first.document->close();

        // The next import of the same file names the encoding chosen before.
        m_fixture.presenter->encodingAnswers = {12};
        const OpenResult second = importAs(gedcom, QStringLiteral("Legacy Again"));
        QVERIFY(second.error.isNull());
        QCOMPARE(m_fixture.presenter->encodingQuestions.size(), 2);
        QCOMPARE(m_fixture.presenter->encodingQuestions.last().second, quint32(12));
        second.document->close();
    }

    void cancellingTheEncodingLeavesNoDatabase()
    {
        const QString gedcom =
            writeFile(files() + QStringLiteral("/Legacy.ged"), Windows1252WithoutChar);
        // Taken before the import, so that a database begun and then left behind shows up as a
        // difference in the list.
        const QStringList before = filesBelow(databasesFolder());
        // The answer 0 stands for cancelling the question. It must not be remembered as a choice
        // either, which the last check of this test covers.
        m_fixture.presenter->encodingAnswers = {0};
        const OpenResult result = importAs(gedcom, QStringLiteral("Legacy"));
        QVERIFY(result.called);
        QVERIFY(!result.document);
        QVERIFY(result.error.isUserCancelled());
        QCOMPARE(filesBelow(databasesFolder()), before);
        QCOMPARE(GedcomEncodingMemory::previouslyUsedEncodingForFile(gedcom), quint32(0));
    }

    void issueChoicesReachTheSavedDatabaseOnce()
    {
        const QString gedcom = writeFile(files() + QStringLiteral("/Tags.ged"), UnknownTags);
        int shown = 0;
        // Runs while importAs is under way and changes only the choice for _HAIR. The actions are
        // searched by identifier, so their order in the list does not matter.
        m_fixture.presenter->importIssuesAction = [&shown](GedcomImporterIssuesAnalyzer &analyzer) {
            ++shown;
            for (const auto &tag : analyzer.unparsableTags())
                if (tag->tag() == u"_HAIR")
                    for (const QVariantMap &action : tag->possibleResolveActionDictionaries())
                        if (action.value(GedcomUnparsableTag::ActionIdentifierKey) ==
                            GedcomUnparsableTag::ActionImportAsFact)
                            tag->setSelectedResolveActionDictionary(action);
        };
        const OpenResult result = importAs(gedcom, QStringLiteral("Tags"));
        QVERIFY2(result.error.isNull(), qPrintable(result.error.localizedDescription()));
        QCOMPARE(shown, 1);
        // The database was saved and opened again: the choice is in it, applied once.
        Person *anna = onlyPerson(result.document);
        QVERIFY(anna);
        // Counts the facts instead of looking for one: a choice applied again on reopening would
        // give two.
        int hairFacts = 0;
        for (BaseObject *fact : anna->facts())
            if (fact->value(QStringLiteral("factDescription")).toString() == u"_HAIR")
                ++hairFacts;
        QCOMPARE(hairFacts, 1);
        // The _MILT tag, whose choice was left alone, accounts for the single note.
        QCOMPARE(int(anna->toMany(QStringLiteral("notes")).size()), 1);
        result.document->close();
    }
};

ALR_TEST_MAIN(TestGedcomImportSheetSeam)
#include "tst_gedcomimportsheetseam.moc"
