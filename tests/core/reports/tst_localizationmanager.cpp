/*
 * Checks the report languages LocalizationManager offers and the book section kind
 * ReportBuilderRegistry gives for each report builder class. The second check works out the
 * expected kind from the dynamic type and options of the configuration that a builder names, then
 * compares it with the registry's answer. The configuration classes are registered before the
 * first one is created by name.
 */
#include "core/configuration/ConfigurationController.h"
#include "core/reports/BaseGenealogyReportBuilder.h"
#include "core/reports/BaseListReportBuilder.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/LocalizationManager.h"

#include "support/TestSupport.h"

#include <QtTest>

class TestLocalizationManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    // The report language used by default is one in which reports can be written; date
    // languages are a list of their own.
    void theDefaultLanguageIsAReportLanguage()
    {
        const QStringList languages = LocalizationManager::availableReportLocalizationIdentifiers();
        // On an empty list value(0) gives an empty string, so a missing language list fails the
        // comparison instead of reading out of range.
        QCOMPARE(languages.value(0), QStringLiteral("en"));
        QVERIFY(languages.contains(LocalizationManager::defaultLocalizationIdentifier()));
        QCOMPARE(LocalizationManager::localizationManagerForLocaleIdentifier(
                     LocalizationManager::defaultLocalizationIdentifier())
                     ->localeIdentifier(),
                 LocalizationManager::defaultLocalizationIdentifier());
        QVERIFY(LocalizationManager::allAvailableDateLocalizationsIdentifiersWithDefaultLanguageFirst().startsWith(
            LocalizationManager::defaultDateLocalizationIdentifier()));
        // A language without a table of its own falls back to English texts.
        const QString key = QStringLiteral("PersonReportName");
        QCOMPARE(LocalizationManager::localizationManagerForLocaleIdentifier(QStringLiteral("xx"))->string(key),
                 LocalizationManager::localizationManagerForLocaleIdentifier(QStringLiteral("en"))->string(key));
    }

    // What a book section of each report is about agrees with the report's option set.
    void bookSectionKindsAgreeWithTheOptionSets()
    {
        ReportBuilderRegistry::registerConfigurationClasses();
        for (const QString &className : ReportBuilderRegistry::allReportBuilderClassNames()) {
            auto builder = ReportBuilderRegistry::createReportBuilder(className);
            QVERIFY2(builder, qPrintable(className));
            // The deleter gives the configuration back through returnConfiguration() instead of
            // delete. It runs at the end of each pass and also when a failed check returns early.
            std::unique_ptr<BaseConfiguration, void (*)(BaseConfiguration *)> configuration(
                ConfigurationController::createConfigurationOfClass(builder->configurationClassName()),
                [](BaseConfiguration *c) {
                    if (c)
                        c->returnConfiguration();
                });
            QVERIFY2(configuration, qPrintable(className));
            const auto kind = ReportBuilderRegistry::bookSectionKindForClassName(className);
            auto *list = dynamic_cast<ListReportBuilderConfiguration *>(configuration.get());
            // Being a list report is not enough: a scope other than persons or families leaves
            // this false, and the checks below decide the kind.
            const bool aboutChosen = list && (list->options().scopeEntityName == QLatin1String("Person")
                                              || list->options().scopeEntityName == QLatin1String("Family"));
            auto *genealogy = dynamic_cast<GenealogyReportBuilderConfiguration *>(configuration.get());
            // For a genealogy configuration the type alone does not settle it, isForPerson() must
            // be true as well. Other person based configurations count by type.
            const bool personBased = dynamic_cast<BasePersonBasedReportBuilderConfiguration *>(configuration.get())
                                     && (!genealogy || genealogy->isForPerson());
            // The order of the branches matters: a list over persons or families is
            // BaseObjectsBased even if a later branch would match too, and what matches none stays
            // Generic.
            ReportBuilderRegistry::BookSectionKind expected = ReportBuilderRegistry::Generic;
            if (aboutChosen)
                expected = ReportBuilderRegistry::BaseObjectsBased;
            else if (personBased)
                expected = ReportBuilderRegistry::PersonBased;
            else if (dynamic_cast<BaseFamilyBasedReportBuilderConfiguration *>(configuration.get()))
                expected = ReportBuilderRegistry::FamilyBased;
            else if (dynamic_cast<BaseStoryBasedReportBuilderConfiguration *>(configuration.get()))
                expected = ReportBuilderRegistry::StoryBased;
            QVERIFY2(kind == expected, qPrintable(className));
            QCOMPARE(ReportBuilderRegistry::supportsListModeConfiguration(className), list != nullptr);
        }
        // The whole list is compared, so a second builder of the story kind needs an entry here.
        QCOMPARE(ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::StoryBased),
                 QStringList{QStringLiteral("StoryReportBuilder")});
    }
};

QTEST_GUILESS_MAIN(TestLocalizationManager)
#include "tst_localizationmanager.moc"
