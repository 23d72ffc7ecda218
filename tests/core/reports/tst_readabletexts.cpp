// What reports and book pages print over the sample tree: the stored data (names, the
// repository's name, a fact's own kind) and never a model class name, and every date in the
// written form of the date preferences, never the stored GEDCOM text.

#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonFact.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/BookElementReportBuilders.h"
#include "core/reports/ReportWriters.h"
#include "support/ReadableTextChecks.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTest>

class TestReadableTexts : public QObject
{
    Q_OBJECT

    ManagedObjectContext m_context;

    Person *personNamed(const QString &name)
    {
        for (BaseObject *object : m_context.allObjectsOfEntity(QStringLiteral("Person")))
            if (static_cast<Person *>(object)->fullName() == name)
                return static_cast<Person *>(object);
        return nullptr;
    }

    QString reportText(const QString &builderName, const QVariantMap &options)
    {
        auto builder = ReportBuilderRegistry::createReportBuilder(builderName);
        if (!builder)
            return {};
        std::unique_ptr<BaseConfiguration> configuration(
            ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
        if (configuration) {
            for (auto it = options.begin(); it != options.end(); ++it)
                configuration->setValue(it.key(), it.value());
            builder->setConfiguration(configuration.get());
        }
        ReportBuildResult result = builder->buildReport(&m_context);
        return result.container
                   ? QString::fromUtf8(ReportTextWriter::plainTextFromNodesContainer(*result.container))
                   : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolateEnvironment();
        ReportBuilderRegistry::registerConfigurationClasses();
        QVERIFY(SampleTreeFixture::importSampleTree(&m_context));
        QVERIFY(personNamed(QStringLiteral("Harriet Penrose")));
        QVERIFY(personNamed(QStringLiteral("Walter Ashgrove")));
    }

    // Every report and every page a book makes of itself, about a person with further names, a
    // family and a story of the sample tree: no class name and no stored date form in the text.
    void everyReportAndBookPageShowsDataNotClassNames_data()
    {
        QTest::addColumn<QString>("builder");
        QStringList names = ReportBuilderRegistry::allReportBuilderClassNames();
        names += ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::BookElement);
        QVERIFY(names.size() > 20);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyReportAndBookPageShowsDataNotClassNames()
    {
        QFETCH(QString, builder);
        Person *harriet = personNamed(QStringLiteral("Harriet Penrose"));
        BaseObject *family = harriet->familiesWithPersonAsParent().front();
        const ObjectList stories = m_context.allObjectsOfEntity(QStringLiteral("Story"));
        QVERIFY(!stories.empty());
        const QVariantMap options{{BasePersonBasedReportBuilderConfiguration::PersonKey, harriet->uniqueID()},
                                  {BaseFamilyBasedReportBuilderConfiguration::FamilyKey, family->uniqueID()},
                                  {BaseStoryBasedReportBuilderConfiguration::StoryKey, stories.front()->uniqueID()},
                                  {BookTitlePageReportBuilder::TitleKey, QStringLiteral("The Ashgroves")},
                                  {BookTitlePageReportBuilder::DateKey, QDate(2026, 5, 24)}};
        const QString text = reportText(builder, options);
        QVERIFY2(!text.trimmed().isEmpty(), qPrintable(builder));
        const QString className = ReadableTextChecks::classNameIn(text);
        QVERIFY2(className.isEmpty(), qPrintable(builder + QStringLiteral(": ") + className + u'\n' + text));
        const QRegularExpressionMatch stored = ReadableTextChecks::storedDateForm().match(text);
        QVERIFY2(!stored.hasMatch(), qPrintable(builder + QStringLiteral(": ") + stored.captured() + u'\n' + text));
        if (builder == BookTitlePageReportBuilder::ClassName)
            QVERIFY2(text.contains(DateParser::stringFromDateInDefaultFormat(QDate(2026, 5, 24))), qPrintable(text));
    }

    // The person report lists the further names as stored, its relatives with their dates in
    // the written form, and a reference number under its own kind.
    void thePersonReportNamesWhatIsStored()
    {
        Person *harriet = personNamed(QStringLiteral("Harriet Penrose"));
        const QString text = reportText(QStringLiteral("PersonReportBuilder"),
                                        {{BasePersonBasedReportBuilderConfiguration::PersonKey, harriet->uniqueID()}});
        QVERIFY2(text.contains(QStringLiteral("Other Names")) && text.contains(QStringLiteral("Harriet Ashgrove")),
                 qPrintable(text));
        // Her husband is a relative, his birth "5 JUN 1822" written as dates are written.
        Person *partner = static_cast<Family *>(harriet->familiesWithPersonAsParent().front())->partnerForPerson(harriet);
        QVERIFY(partner);
        const QString birth = DateParser::displayStringForDateString(partner->cachedBirthDate());
        QVERIFY(!birth.isEmpty() && birth != partner->cachedBirthDate());
        QVERIFY2(text.contains(partner->fullName() + QStringLiteral(" (") + birth + u')'), qPrintable(text));

        Person *walter = personNamed(QStringLiteral("Walter Ashgrove"));
        const QString walters = reportText(QStringLiteral("PersonReportBuilder"),
                                           {{BasePersonBasedReportBuilderConfiguration::PersonKey, walter->uniqueID()}});
        QVERIFY2(walters.contains(QStringLiteral("Wal")), qPrintable(walters));

        // A reference number from a file is a fact of the "other" kind with its own description.
        BaseObject *fact = walter->addNewFactWithConclusionTypeIdentifier(QStringLiteral("_PersonFact_Other"),
                                                                          QStringLiteral("1"));
        QVERIFY(fact);
        fact->setValue(QStringLiteral("factDescription"), QStringLiteral("User Reference Number"));
        const QString withFact = reportText(QStringLiteral("PersonReportBuilder"),
                                            {{BasePersonBasedReportBuilderConfiguration::PersonKey, walter->uniqueID()}});
        m_context.deleteObject(fact);
        QVERIFY2(withFact.contains(QStringLiteral("User Reference Number")), qPrintable(withFact));
        QCOMPARE(static_cast<PersonFact *>(fact)->typeNameForDisplay(), QStringLiteral("User Reference Number"));
    }

    // The sources list names each source's repository by its name.
    void theSourcesListNamesRepositories()
    {
        const QString text = reportText(QStringLiteral("SourcesListReportBuilder"), {});
        QVERIFY2(text.contains(QStringLiteral("Cornwall Records Office (invented)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Ballarat Heritage Library (invented)")), qPrintable(text));
    }

    // Records without a class of their own read as their own text or as what they link to.
    void recordsWithoutAClassDescribeThemselves_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("further name") << "AdditionalName" << "name" << "Harriet Ashgrove";
        QTest::newRow("repository") << "SourceRepository" << "name" << "County Archive";
        QTest::newRow("note, first line") << "Note" << "text" << "Kept a diary\nfor years";
        QTest::newRow("nothing stored") << "MediaRelation" << "" << "";
    }

    void recordsWithoutAClassDescribeThemselves()
    {
        QFETCH(QString, entity);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ManagedObjectContext context;
        BaseObject *object = context.insertNewObject(entity);
        if (!key.isEmpty())
            object->setValue(key, value);
        QCOMPARE(object->objectDescription(), value.section(u'\n', 0, 0));
    }

    // Dates as people read them: the calendar in words, a file's spacing normalised.
    void shownDatesHoldNoStoredForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("julian") << "@#DJULIAN@ 11 FEB 1731" << "11 Feb 1731 (Julian)";
        QTest::newRow("julian range") << "FROM @#DJULIAN@ 1700 TO @#DJULIAN@ 1701" << "from 1700 to 1701 (Julian)";
        QTest::newRow("hebrew") << "@#DHEBREW@ 5 TSH 5700" << "5 TSH 5700 (Hebrew)";
        QTest::newRow("double spaces") << "15  JAN  1945" << "15 Jan 1945";
        QTest::newRow("about") << "ABT 1821" << "abt 1821";
        QTest::newRow("range") << "FROM 1936 TO 1954" << "from 1936 to 1954";
        QTest::newRow("no date") << "in  the  spring" << "in the spring";
    }

    void shownDatesHoldNoStoredForm()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(DateParser::displayStringForDateString(stored), shown);
        // What is shown reads back as the same date, so that an edited field keeps its calendar.
        const std::optional<DateParserDate> original = DateParser::dateFromString(stored);
        const std::optional<DateParserDate> back = DateParser::dateFromString(shown);
        QCOMPARE(back.has_value(), original.has_value());
        if (original)
            QCOMPARE(back->gedcomString(), original->gedcomString());
    }
};

QTEST_MAIN(TestReadableTexts)
#include "tst_readabletexts.moc"
