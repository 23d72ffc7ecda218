/*
 * Turns the prose that NarrativeReportGenerator writes about the subject person into a report: a
 * heading with the name, then one paragraph node for each text. The same paragraphs are kept as
 * plain text for reading aloud.
 */
#include "NarrativeReportBuilder.h"

#include "LocalizationManager.h"
#include "NarrativeReportGenerator.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

QList<ConfigurationPropertyDescription> NarrativeReportBuilder::ownProperties()
{
    return {{GenealogyReportBuilderConfiguration::LocalizationIdentifierKey,
             LocalizationManager::defaultLocalizationIdentifier()}};
}

ReportBuildResult NarrativeReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // Cleared before the first return, so a failed build does not leave the text of an earlier
    // person behind.
    m_speechString.clear();
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    // The cast gives null for a configuration of another type; the language then comes from the
    // report scope.
    auto *options = dynamic_cast<GenealogyReportBuilderConfiguration *>(configuration());
    const LocalizationManager *manager = LocalizationManager::localizationManagerForLocaleIdentifier(
        options ? options->localizationIdentifier() : ReportBuildScope::localizationIdentifier());
    const QStringList paragraphs = NarrativeReportGenerator(manager).paragraphsForPerson(person);
    const QString name = personName(person);
    result.container.reset(newContainer(name));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(name, 1).representing(person->uniqueID(), person->entityName()));
    for (const QString &paragraph : paragraphs)
        c->addNode(ReportNode::paragraph(paragraph));
    m_speechString = paragraphs.join(QStringLiteral("\n\n"));
    return result;
}
