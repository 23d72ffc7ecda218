/*
 * Maps report builder class names to factories and book section kinds, registers the builders'
 * option sets, and gives builders the shared pieces of a report: subject lookup, event rows,
 * notes, sources, media and pictures. Name lookups run over two static tables, one for reports and
 * one for book pages. While a report is built, a ReportBuildScope on the stack holds its language,
 * privacy choice and citation container in thread-local state. The text, notes, sources, media and
 * event helpers read that state instead of taking it as parameters, so the scope has to be open on
 * the building thread before they are called.
 */
#include "BaseReportBuilder.h"

#include "AhnentafelReportBuilder.h"
#include "AnniversaryListReportBuilder.h"
#include "BookElementReportBuilders.h"
#include "ChangesListReportBuilder.h"
#include "DescendancyReportBuilder.h"
#include "DistinctivePersonsListReportBuilder.h"
#include "EventsListReportBuilder.h"
#include "FactsListReportBuilder.h"
#include "FamilyGroupReportBuilder.h"
#include "KinshipReportBuilder.h"
#include "LDSOrdinancesListReportBuilder.h"
#include "LabelsListReportBuilder.h"
#include "MarriageListReportBuilder.h"
#include "NarrativeReportBuilder.h"
#include "PersonAnalysisListReportBuilder.h"
#include "PersonEventsReportBuilder.h"
#include "PersonListReportBuilder.h"
#include "MapReportBuilder.h"
#include "PersonReportBuilder.h"
#include "PlacesListReportBuilder.h"
#include "PlausibilityListReportBuilder.h"
#include "RegisterReportBuilder.h"
#include "SourcesListReportBuilder.h"
#include "StatusReportBuilder.h"
#include "StoryReportBuilder.h"
#include "TimelineReportBuilder.h"
#include "ToDoListReportBuilder.h"
#include "TodayReportBuilder.h"

#include "LocalizationManager.h"
#include "ReportCitationsContainer.h"
#include "ReportControlDescriptions.h"

#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"
#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SourceRelation.h"

#include <QImageReader>
#include <QSet>

#include <algorithm>

namespace {

// A builder's option set, registered under the builder's own configuration class name.
template<typename Base>
class NamedReportBuilderConfiguration : public Base
{
public:
    // Lets several reports share one option set class: the same Base is registered under a
    // different name for each builder, and configurationClassName() then answers the name given
    // here instead of one fixed by the class.
    explicit NamedReportBuilderConfiguration(const QString &className)
        : m_className(className)
    {
    }
    QString configurationClassName() const override { return m_className; }

private:
    QString m_className;
};

// One row of the lookup tables below. An empty `make` is allowed: such a report still appears in
// allReportBuilderClassNames(), but createReportBuilder() and classNamesOfBookSectionKind() pass
// over it.
struct BuilderEntry
{
    // Has to match the names callers pass exactly, since lookups compare it case-sensitively as
    // Latin-1. It points to a string literal, so nothing has to free it.
    const char *className;
    std::function<std::unique_ptr<BaseReportBuilder>()> make;
    // What a book section of the report is about, and whether the book's list mode applies.
    ReportBuilderRegistry::BookSectionKind bookSectionKind;
    bool listReport;
};

// Every report of the program; the ones without a maker are built in later work.
const std::vector<BuilderEntry> &builderTable()
{
    // Built on the first call and kept for the life of the program, so the references handed out
    // stay valid. The order of the rows is the order in which allReportBuilderClassNames() and
    // classNamesOfBookSectionKind() give the names.
    static const std::vector<BuilderEntry> table = {
        {"PersonReportBuilder", [] { return std::make_unique<PersonReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"PersonEventsReportBuilder", [] { return std::make_unique<PersonEventsReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"FamilyGroupReportBuilder", [] { return std::make_unique<FamilyGroupReportBuilder>(); }, ReportBuilderRegistry::FamilyBased, false},
        {"StoryReportBuilder", [] { return std::make_unique<StoryReportBuilder>(); }, ReportBuilderRegistry::StoryBased, false},
        {"KinshipReportBuilder", [] { return std::make_unique<KinshipReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"AhnentafelReportBuilder", [] { return std::make_unique<AhnentafelReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"DescendancyReportBuilder", [] { return std::make_unique<DescendancyReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"RegisterReportBuilder", [] { return std::make_unique<RegisterReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"MapReportBuilder", [] { return std::make_unique<MapReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"NarrativeReportBuilder", [] { return std::make_unique<NarrativeReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"TimelineReportBuilder", [] { return std::make_unique<TimelineReportBuilder>(); }, ReportBuilderRegistry::PersonBased, false},
        {"TodayReportBuilder", [] { return std::make_unique<TodayReportBuilder>(); }, ReportBuilderRegistry::Generic, false},
        {"StatusReportBuilder", [] { return std::make_unique<StatusReportBuilder>(); }, ReportBuilderRegistry::Generic, false},
        {"PersonListReportBuilder", [] { return std::make_unique<PersonListReportBuilder>(); }, ReportBuilderRegistry::BaseObjectsBased, true},
        {"MarriageListReportBuilder", [] { return std::make_unique<MarriageListReportBuilder>(); }, ReportBuilderRegistry::BaseObjectsBased, true},
        {"EventsListReportBuilder", [] { return std::make_unique<EventsListReportBuilder>(); }, ReportBuilderRegistry::Generic, true},
        {"FactsListReportBuilder", [] { return std::make_unique<FactsListReportBuilder>(); }, ReportBuilderRegistry::Generic, true},
        {"PlacesListReportBuilder", [] { return std::make_unique<PlacesListReportBuilder>(); }, ReportBuilderRegistry::Generic, true},
        {"SourcesListReportBuilder", [] { return std::make_unique<SourcesListReportBuilder>(); }, ReportBuilderRegistry::Generic, true},
        {"ToDoListReportBuilder", [] { return std::make_unique<ToDoListReportBuilder>(); }, ReportBuilderRegistry::Generic, true},
        {"AnniversaryListReportBuilder", [] { return std::make_unique<AnniversaryListReportBuilder>(); }, ReportBuilderRegistry::BaseObjectsBased, true},
        {"PlausibilityListReportBuilder", [] { return std::make_unique<PlausibilityListReportBuilder>(); }, ReportBuilderRegistry::BaseObjectsBased, true},
        {"DistinctivePersonsListReportBuilder", [] { return std::make_unique<DistinctivePersonsListReportBuilder>(); }, ReportBuilderRegistry::BaseObjectsBased, true},
        {"PersonAnalysisListReportBuilder", [] { return std::make_unique<PersonAnalysisListReportBuilder>(); }, ReportBuilderRegistry::BaseObjectsBased, true},
        {"LDSOrdinancesListReportBuilder", [] { return std::make_unique<LDSOrdinancesListReportBuilder>(); }, ReportBuilderRegistry::BaseObjectsBased, true},
        {"LabelsListReportBuilder", [] { return std::make_unique<LabelsListReportBuilder>(); }, ReportBuilderRegistry::Generic, true},
        {"ChangesListReportBuilder", [] { return std::make_unique<ChangesListReportBuilder>(); }, ReportBuilderRegistry::Generic, true},
    };
    return table;
}

// The pages of books, reached by name like the reports but not listed with them.
const std::vector<BuilderEntry> &bookElementTable()
{
    // Kept apart from builderTable() so that these names stay out of allReportBuilderClassNames(),
    // and isReportBuilderClassName() answers false for them although createReportBuilder() can
    // make them.
    static const std::vector<BuilderEntry> table = {
        {"BookTitlePageReportBuilder", [] { return std::make_unique<BookTitlePageReportBuilder>(); }, ReportBuilderRegistry::BookElement, false},
        {"BookTableOfContentsReportBuilder", [] { return std::make_unique<BookTableOfContentsReportBuilder>(); }, ReportBuilderRegistry::BookElement, false},
    };
    return table;
}

} // namespace

QList<ConfigurationPropertyDescription> BaseReportBuilderConfiguration::propertyDescriptions() const
{
    // All three parts are on by default. The person, family and story option sets append their
    // subject key to this list, so an option added here reaches them as well.
    return {{QStringLiteral("includeNotes"), true,
             ReportControlDescriptions::checkbox("_ReportOptions_IncludeNotes")},
            {QStringLiteral("includeSources"), true,
             ReportControlDescriptions::checkbox("_ReportOptions_IncludeSources")},
            {QStringLiteral("includePictures"), true,
             ReportControlDescriptions::checkbox("_ReportOptions_IncludePictures")}};
}

QList<ConfigurationPropertyDescription>
BasePersonBasedReportBuilderConfiguration::propertyDescriptions() const
{
    auto list = BaseReportBuilderConfiguration::propertyDescriptions();
    // The subject is a unique ID with an empty default and, unlike the include options, no control
    // description. Until an ID is set, objectForConfigurationKey() finds no person and reports an
    // error.
    list.append({PersonKey, QString()});
    return list;
}

QList<ConfigurationPropertyDescription>
BaseFamilyBasedReportBuilderConfiguration::propertyDescriptions() const
{
    auto list = BaseReportBuilderConfiguration::propertyDescriptions();
    list.append({FamilyKey, QString()});
    return list;
}

QList<ConfigurationPropertyDescription>
BaseStoryBasedReportBuilderConfiguration::propertyDescriptions() const
{
    auto list = BaseReportBuilderConfiguration::propertyDescriptions();
    list.append({StoryKey, QString()});
    return list;
}

QStringList BaseReportBuilder::chartIDs() const
{
    // The cast gives null both when no configuration is set and when it is of another kind, so a
    // builder without report options simply has no charts. The two methods below answer an empty
    // string in the same cases.
    auto *c = dynamic_cast<BaseReportBuilderConfiguration *>(m_configuration);
    return c ? c->chartIDs() : QStringList();
}

QString BaseReportBuilder::chartBuilderClassNameForChartID(const QString &chartID) const
{
    auto *c = dynamic_cast<BaseReportBuilderConfiguration *>(m_configuration);
    return c ? c->chartBuilderClassNameForChartID(chartID) : QString();
}

QString BaseReportBuilder::titleForChartWithID(const QString &chartID) const
{
    auto *c = dynamic_cast<BaseReportBuilderConfiguration *>(m_configuration);
    return c ? c->titleForChartWithID(chartID) : QString();
}

QStringList ReportBuilderRegistry::allReportBuilderClassNames()
{
    QStringList names;
    // Names are listed whether or not the entry has a maker, so a name from this list is no
    // promise that createReportBuilder() returns a builder.
    for (const BuilderEntry &entry : builderTable())
        names.append(QString::fromLatin1(entry.className));
    return names;
}

// Searches the reports first, then the book pages. An unknown name gives Generic, the same answer
// as for a report such as StatusReportBuilder, so the result can't be used to test whether a name
// exists.
ReportBuilderRegistry::BookSectionKind
ReportBuilderRegistry::bookSectionKindForClassName(const QString &className)
{
    for (const BuilderEntry &entry : builderTable())
        if (className == QLatin1String(entry.className))
            return entry.bookSectionKind;
    for (const BuilderEntry &entry : bookElementTable())
        if (className == QLatin1String(entry.className))
            return entry.bookSectionKind;
    return Generic;
}

QStringList ReportBuilderRegistry::classNamesOfBookSectionKind(BookSectionKind kind)
{
    QStringList names;
    // Entries of the kind BookElement stand only in the second table and the other kinds only in
    // the first, so one table is enough for a given kind. Entries without a maker are left out
    // because a section of them could not be built.
    for (const BuilderEntry &entry : kind == BookElement ? bookElementTable() : builderTable())
        if (entry.bookSectionKind == kind && entry.make)
            names.append(QString::fromLatin1(entry.className));
    return names;
}

// Only the report table is read: book pages and unknown names give false, as do the reports that
// are not lists.
bool ReportBuilderRegistry::supportsListModeConfiguration(const QString &className)
{
    for (const BuilderEntry &entry : builderTable())
        if (className == QLatin1String(entry.className))
            return entry.listReport;
    return false;
}

QStringList ReportBuilderRegistry::entityNamesOfSupportedBaseObjects(const QString &className)
{
    // Reports about a single person, family or story, and those without a subject, take no chosen
    // objects, so they give an empty list. A new list of the kind BaseObjectsBased counts as a
    // list of persons unless it gets its own case below.
    if (bookSectionKindForClassName(className) != BaseObjectsBased)
        return {};
    // Each list reads the chosen objects of the one entity it lists.
    if (className == QLatin1String("MarriageListReportBuilder"))
        return {QStringLiteral("Family")};
    return {QStringLiteral("Person")};
}

bool ReportBuilderRegistry::isReportBuilderClassName(const QString &className)
{
    return allReportBuilderClassNames().contains(className);
}

// Returns a new builder that the caller owns, or null when the name is unknown or its entry has no
// maker. Unlike isReportBuilderClassName(), it also accepts the names of book pages.
std::unique_ptr<BaseReportBuilder> ReportBuilderRegistry::createReportBuilder(const QString &className)
{
    for (const auto *table : {&builderTable(), &bookElementTable()})
        for (const BuilderEntry &entry : *table)
            if (className == QLatin1String(entry.className) && entry.make)
                return entry.make();
    return nullptr;
}

void ReportBuilderRegistry::registerConfigurationClasses()
{
    // Checks each name before registering it, so a repeated call leaves the factories already in
    // place as they are.
    auto add = [](const QString &name, ConfigurationController::Factory factory) {
        if (!ConfigurationController::isConfigurationClassRegistered(name))
            ConfigurationController::registerConfigurationClass(name, std::move(factory));
    };
    add(PersonReportBuilder::ConfigurationClassName, [] { return new PersonReportBuilderConfiguration; });
    add(MapReportBuilder::ConfigurationClassName, [] {
        // The shared option set is wrapped to carry the map report's own class name.
        // PersonReportBuilder above needs no wrapper, as it has a configuration class of its own.
        return new NamedReportBuilderConfiguration<BasePersonBasedReportBuilderConfiguration>(
            MapReportBuilder::ConfigurationClassName);
    });
    add(PersonEventsReportBuilder::ConfigurationClassName, [] {
        return new NamedReportBuilderConfiguration<BasePersonBasedReportBuilderConfiguration>(
            PersonEventsReportBuilder::ConfigurationClassName);
    });
    add(FamilyGroupReportBuilder::ConfigurationClassName, [] {
        return new NamedReportBuilderConfiguration<BaseFamilyBasedReportBuilderConfiguration>(
            FamilyGroupReportBuilder::ConfigurationClassName);
    });
    add(StoryReportBuilder::ConfigurationClassName, [] {
        return new NamedReportBuilderConfiguration<BaseStoryBasedReportBuilderConfiguration>(
            StoryReportBuilder::ConfigurationClassName);
    });
    // These three groups register the option sets of their own builders, so a caller needs just
    // this one call for the reports and the book pages.
    BaseListReportBuilder::registerConfigurationClasses();
    BaseGenealogyReportBuilder::registerConfigurationClasses();
    BookElementReportBuilders::registerConfigurationClasses();
}

namespace {
// The head of a chain of open scopes, linked through m_outer. Each thread has its own chain: a
// scope opened on one thread is not seen on another, so work handed to a second thread needs its
// own scope there to get the same language, privacy and citations.
thread_local ReportBuildScope *innermostBuildScope = nullptr;
} // namespace

// Opens a scope that replaces the enclosing one as a whole; nothing is inherited. An identifier
// that is not among the available report languages falls back to the default language, not to that
// of the outer scope, and a null `citations` turns numbering off even inside a scope that has it.
// The container is only pointed to, so it must outlive the scope.
ReportBuildScope::ReportBuildScope(const QString &localizationIdentifier, bool hidesPrivateInformation,
                                   ReportCitationsContainer *citations)
    : m_outer(innermostBuildScope)
    , m_localizationIdentifier(
          LocalizationManager::availableReportLocalizationIdentifiers().contains(localizationIdentifier)
              ? localizationIdentifier
              : LocalizationManager::defaultLocalizationIdentifier())
    , m_hidesPrivateInformation(hidesPrivateInformation)
    , m_citations(citations)
{
    innermostBuildScope = this;
}

ReportBuildScope::~ReportBuildScope()
{
    // Puts the enclosing scope back, which is right only if scopes end in the reverse order of
    // their opening and on the same thread. Keep them as local variables: one that ended out of
    // turn would leave the head pointing at the wrong scope.
    innermostBuildScope = m_outer;
}

QString ReportBuildScope::localizationIdentifier()
{
    // Outside any scope the default language applies, so text() works there too.
    return innermostBuildScope ? innermostBuildScope->m_localizationIdentifier
                               : LocalizationManager::defaultLocalizationIdentifier();
}

bool ReportBuildScope::hidesPrivateInformation()
{
    // Without an open scope this is false, and private objects are shown.
    return innermostBuildScope && innermostBuildScope->m_hidesPrivateInformation;
}

ReportCitationsContainer *ReportBuildScope::citationsContainer()
{
    // Null means that sources are listed without numbers; addSources() tests for it.
    return innermostBuildScope ? innermostBuildScope->m_citations : nullptr;
}

bool ReportBuildScope::shows(const BaseObject *object)
{
    // Null counts as not shown, so callers can pass the result of a relation directly and use the
    // object once this is true. A private object is held back only while the scope hides private
    // information.
    return object && !(object->isPrivate() && hidesPrivateInformation());
}

QString BaseReportBuilder::text(const QString &key)
{
    // The language is looked up on every call, so the same key can give different texts in nested
    // scopes. Fetch texts while the scope of the report is open.
    return LocalizationManager::localizationManagerForLocaleIdentifier(ReportBuildScope::localizationIdentifier())
        ->string(key);
}

BaseObject *BaseReportBuilder::objectForConfigurationKey(ManagedObjectContext *context,
                                                         const QString &key,
                                                         const QString &entityName,
                                                         Error *error) const
{
    // A missing configuration, an unset option, a null context and an ID that finds nothing all
    // end in the same way: null is returned and, if the caller passed `error`, it is filled. On
    // success `error` is left untouched.
    const QString uniqueID = m_configuration ? m_configuration->value(key).toString() : QString();
    BaseObject *object = context && !uniqueID.isEmpty()
                             ? context->objectForUniqueID(uniqueID, entityName)
                             : nullptr;
    // The message key is put together from the entity name, for example "NoObjectSelected_Person".
    // A new subject entity therefore needs its own text in the report languages.
    if (!object && error)
        *error = Error(QStringLiteral("ArborloreReportErrorDomain"), 2,
                       text(QStringLiteral("NoObjectSelected_") + entityName));
    return object;
}

Person *BaseReportBuilder::subjectPerson(ManagedObjectContext *context, Error *error) const
{
    // The cast is not checked at run time; it relies on the lookup being limited to the entity
    // "Person". A null result stays null, with `error` set by the lookup.
    return static_cast<Person *>(objectForConfigurationKey(
        context, BasePersonBasedReportBuilderConfiguration::PersonKey, QStringLiteral("Person"),
        error));
}

QList<QStringList> BaseReportBuilder::eventRows(const ObjectList &events)
{
    std::vector<Event *> sorted;
    // Drops objects that are not events, events stated not to have happened, and private ones when
    // the scope hides them. The cast gives null for a null entry, which is dropped as well.
    for (BaseObject *object : events)
        if (auto *event = dynamic_cast<Event *>(object);
            event && !event->isAssertedNotToHaveHappened() && ReportBuildScope::shows(event))
            sorted.push_back(event);
    // Dated events come first in order of date, undated ones after them. Two undated events
    // compare as equal, and the stable sort keeps them in their given order: 1850, undated, 1820
    // becomes 1820, 1850, undated. Without the validity test, invalid dates would mix into the
    // comparison and come before the valid ones.
    std::stable_sort(sorted.begin(), sorted.end(), [](Event *a, Event *b) {
        const QDate da = a->dateForSorting(), db = b->dateForSorting();
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da < db;
    });
    // The header row is there even when no event is left, so a result of one row means that there
    // is nothing to show.
    QList<QStringList> rows{{text(QStringLiteral("EventColumn")), text(QStringLiteral("DateColumn")),
                             text(QStringLiteral("PlaceColumn"))}};
    for (Event *event : sorted) {
        // Type and place may be missing; their cells are then empty, which keeps three cells in
        // every row to match the header.
        ConclusionType *type = event->conclusionType();
        BaseObject *place = event->assignedPlace();
        rows.append({type ? type->localizedTypeNameStringForDisplay() : QString(),
                     DateParser::displayStringForDateString(event->date()),
                     place ? place->objectDescription() : QString()});
    }
    return rows;
}

void BaseReportBuilder::addNotes(ReportNodesContainer *container, const BaseObject *object)
{
    // Collected before anything is added, so that the heading appears only if at least one note
    // may be shown.
    ObjectList notes;
    for (BaseObject *note : object->notes())
        if (ReportBuildScope::shows(note))
            notes.push_back(note);
    if (notes.empty())
        return;
    container->addNode(ReportNode::heading(text(QStringLiteral("NotesHeading")), 2));
    for (BaseObject *note : notes) {
        const QString title = note->value(QStringLiteral("title")).toString();
        QList<ReportTextRun> runs;
        // A titled note starts with its title and a colon in a run of its own, followed by the
        // text in the same paragraph; an untitled one has just the text.
        if (!title.isEmpty())
            runs.append({title + QStringLiteral(": "), true});
        runs.append({note->value(QStringLiteral("text")).toString()});
        container->addNode(ReportNode::paragraph(runs).representing(note->uniqueID(),
                                                                    note->entityName()));
    }
}

// Lists the sources of the object itself, then those of its events, under one heading. The nodes
// are gathered first because only then is it known whether the heading is needed.
void BaseReportBuilder::addSources(ReportNodesContainer *container, const BaseObject *object)
{
    QList<ReportNode> nodes;
    ReportCitationsContainer *citations = ReportBuildScope::citationsContainer();
    // Shared by all calls of `collect`, so a citation used by the object and again by one of its
    // events is listed once. It is used only when there is a citations container; without one,
    // repeated sources stay in the list.
    QSet<int> listed;
    auto collect = [&nodes, citations, &listed](const BaseObject *owner) {
        for (BaseObject *relation : owner->toMany(QStringLiteral("sourceRelations"))) {
            auto *sourceRelation = dynamic_cast<SourceRelation *>(relation);
            BaseObject *source = relation->toOne(QStringLiteral("source"));
            // Either side can keep the citation out: a private source or a private relation to it.
            // A relation without a source is skipped here too, before `source` is used below.
            if (!ReportBuildScope::shows(source) || !ReportBuildScope::shows(relation))
                continue;
            const QString page = sourceRelation ? sourceRelation->page() : QString();
            QString line = source->objectDescription();
            if (!page.isEmpty())
                line += QStringLiteral(", ") + page;
            // The number is asked for by source and page, so the page is part of what makes a
            // citation. For number 3 and page 12 the line reads "[3] ", the source's description,
            // then ", 12".
            if (citations) {
                // Numbered, each citation once in the list, with the number it has in the book.
                const int number = citations->numberForCitation(source->uniqueID(), page);
                if (listed.contains(number))
                    continue;
                listed.insert(number);
                line = QStringLiteral("[%1] ").arg(number) + line;
            }
            nodes.append(ReportNode::paragraph(line).representing(source->uniqueID(),
                                                                  source->entityName()));
        }
    };
    // The object's own citations go first, so they are also the first to ask the container for
    // their numbers.
    collect(object);
    // An event that is not shown takes its sources with it, even if those sources are not private
    // themselves.
    for (BaseObject *event : object->toMany(QStringLiteral("events")))
        if (ReportBuildScope::shows(event))
            collect(event);
    if (nodes.isEmpty())
        return;
    container->addNode(ReportNode::heading(text(QStringLiteral("SourcesHeading")), 2));
    for (const ReportNode &node : nodes)
        container->addNode(node);
}

// Loads a picture no larger than `maximum` pixels on either side, keeping its proportions; smaller
// ones are not enlarged. With a maximum of 1000, a picture of 4000 by 3000 is read as 1000 by 750.
// A file that can't be read gives a null image, which addMedia() answers with the title alone.
QImage BaseReportBuilder::pictureForReport(const QString &path, int maximum)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo taken sideways stands upright. The
    // turn comes after the scaling, and as the limit is the same for width and height, the turned
    // picture still fits.
    reader.setAutoTransform(true);
    // Asks for the size without decoding the picture. Some formats can't tell it in advance; the
    // size is then invalid and the picture is read unscaled.
    const QSize size = reader.size();
    // The size has to be set before read(), so that the reader delivers the scaled picture and the
    // full one need not be kept by the caller.
    if (size.isValid() && (size.width() > maximum || size.height() > maximum))
        reader.setScaledSize(size.scaled(maximum, maximum, Qt::KeepAspectRatio));
    return reader.read();
}

void BaseReportBuilder::addMedia(ReportNodesContainer *container, const BaseObject *object,
                                 bool withPictures)
{
    QList<ReportNode> nodes;
    for (BaseObject *relation : object->toMany(QStringLiteral("mediaRelations"))) {
        // The cast relies on this relation holding media objects. A missing one stays null and is
        // skipped by the test below.
        auto *media = static_cast<BaseMedia *>(relation->toOne(QStringLiteral("baseMedia")));
        if (!ReportBuildScope::shows(media))
            continue;
        const QString title = media->objectDescription();
        QImage picture;
        // Only media of the entity MediaPicture with a file path are loaded. For other media, or
        // when the caller wants no pictures, the image stays null and the entry becomes a line of
        // text.
        if (withPictures && media->isKindOfEntity(QStringLiteral("MediaPicture"))
            && !media->pictureFilePath().isEmpty())
            picture = pictureForReport(media->pictureFilePath());
        if (!picture.isNull()) {
            // The picture node is the one tied to the media object; the caption after it is a
            // plain paragraph. Without a picture, the title paragraph carries the object's ID and
            // entity name instead.
            nodes.append(ReportNode::picture(picture).representing(media->uniqueID(),
                                                                   media->entityName()));
            if (!title.isEmpty())
                nodes.append(ReportNode::paragraph(QList<ReportTextRun>{{title, false, true}}));
        } else {
            nodes.append(ReportNode::paragraph(title).representing(media->uniqueID(),
                                                                   media->entityName()));
        }
    }
    // No media to show means no heading either; the nodes were held back until here for that
    // reason.
    if (nodes.isEmpty())
        return;
    container->addNode(ReportNode::heading(text(QStringLiteral("MediaHeading")), 2));
    for (const ReportNode &node : nodes)
        container->addNode(node);
}

// Hands out a plain pointer to a new container, which the caller has to take over.
ReportNodesContainer *BaseReportBuilder::newContainer(const QString &title)
{
    auto *container = new ReportNodesContainer;
    container->setTitle(title);
    return container;
}
