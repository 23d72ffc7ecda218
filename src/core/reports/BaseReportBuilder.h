#pragma once

#include "ReportNodesContainer.h"

#include "core/configuration/BaseConfiguration.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class BaseObject;
class ManagedObjectContext;
class Person;
using ObjectList = std::vector<BaseObject *>;
class ReportBuilderItemsContainer;
class ReportCitationsContainer;

// The builder option sets that name the object a report is about.
class BaseReportBuilderConfiguration : public BaseConfiguration
{
public:
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    // Charts a report embeds: their identifiers, titles and chart builder classes.
    virtual QStringList chartIDs() const { return {}; }
    virtual QString titleForChartWithID(const QString &) const { return {}; }
    virtual QString chartBuilderClassNameForChartID(const QString &) const { return {}; }
    bool includesNotes() const { return value(QStringLiteral("includeNotes")).toBool(); }
    bool includesSources() const { return value(QStringLiteral("includeSources")).toBool(); }
    bool includesPictures() const { return value(QStringLiteral("includePictures")).toBool(); }
};

class BasePersonBasedReportBuilderConfiguration : public BaseReportBuilderConfiguration
{
public:
    static inline const QString PersonKey = QStringLiteral("person");
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

class BaseFamilyBasedReportBuilderConfiguration : public BaseReportBuilderConfiguration
{
public:
    static inline const QString FamilyKey = QStringLiteral("family");
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

class BaseStoryBasedReportBuilderConfiguration : public BaseReportBuilderConfiguration
{
public:
    static inline const QString StoryKey = QStringLiteral("story");
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

// Rows behind a tabular report, for CSV: a header row and data rows of plain text.
class ReportBuilderItemsContainer
{
public:
    QStringList headerRow;
    QList<QStringList> rows;
    bool isEmpty() const { return rows.isEmpty(); }
};

// What a builder hands back from one build: the nodes and, for tabular reports, the rows.
struct ReportBuildResult
{
    std::unique_ptr<ReportNodesContainer> container;
    std::shared_ptr<ReportBuilderItemsContainer> items;
    Error error;
    // Set when the builder answered the first rows of a long list first (see
    // BaseReportBuilder::setMayAnswerFirstRowsFirst): the container holds those rows and the
    // completion makes the whole report. It may run on any thread; it reads nothing of the
    // tree, only what the build took from it.
    std::function<ReportBuildResult()> completion;
    // Set instead when the first rows were found without reading the whole list: run on the
    // builder's thread once they are shown, it reads the whole list from the tree and answers
    // the completion (none when there is nothing more to show).
    std::function<std::function<ReportBuildResult()>()> readWhole;
};

// What a book asks of every report it builds on this thread while the scope lasts: the report
// language of the texts, whether private objects (and private events, notes, sources and
// media) are left out, and the numbers of the cited sources (given a citations container,
// every cited source is listed once with its number, "[3]"). Outside any scope reports are in
// the default language, show all and number nothing.
class ReportBuildScope
{
public:
    ReportBuildScope(const QString &localizationIdentifier, bool hidesPrivateInformation,
                     ReportCitationsContainer *citations = nullptr);
    ~ReportBuildScope();
    ReportBuildScope(const ReportBuildScope &) = delete;
    ReportBuildScope &operator=(const ReportBuildScope &) = delete;
    static QString localizationIdentifier();
    static bool hidesPrivateInformation();
    // Whether the object is shown: always, unless private information is left out and it is private.
    static bool shows(const BaseObject *object);
    static ReportCitationsContainer *citationsContainer();

private:
    ReportBuildScope *m_outer;
    QString m_localizationIdentifier;
    bool m_hidesPrivateInformation;
    ReportCitationsContainer *m_citations;
};

// The base of every report builder. Builders read the database on the main thread and turn it
// into nodes; laying the nodes out into pages is the engine's.
class BaseReportBuilder
{
public:
    virtual ~BaseReportBuilder() = default;
    virtual QString builderClassName() const = 0;
    virtual QString reportName() const = 0;
    virtual QString reportMaskIconName() const = 0;
    virtual bool itemContainerIsSuitableForCSVExport() const { return false; }
    virtual bool itemContainerIsSuitableForPlainTextExport() const { return true; }
    // The class name of the builder's option set.
    virtual QString configurationClassName() const = 0;

    // The option set in use (the creator hands it over; the builder does not own it).
    BaseConfiguration *configuration() const { return m_configuration; }
    void setConfiguration(BaseConfiguration *configuration) { m_configuration = configuration; }
    QStringList chartIDs() const;
    QString titleForChartWithID(const QString &chartID) const;
    QString chartBuilderClassNameForChartID(const QString &chartID) const;

    virtual ReportBuildResult buildReport(ManagedObjectContext *context) = 0;
    // Whether a long list may answer its first rows first, the whole report following from the
    // result's completion. Off unless the one who builds asks for it.
    void setMayAnswerFirstRowsFirst(bool may) { m_mayAnswerFirstRowsFirst = may; }
    bool mayAnswerFirstRowsFirst() const { return m_mayAnswerFirstRowsFirst; }
    // The text of the last built report as it is read aloud (the narrative report's; none for
    // the others).
    virtual QString narrativeReportStringToUseForSpeech() const { return {}; }

protected:
    // A text of the report language.
    static QString text(const QString &key);
    // The object named by a unique ID in the option set's property, or an error.
    BaseObject *objectForConfigurationKey(ManagedObjectContext *context, const QString &key,
                                          const QString &entityName, Error *error) const;
    // The chosen person, or none with the error set.
    Person *subjectPerson(ManagedObjectContext *context, Error *error) const;
    // Event table rows: a header row, then type, date, place per event in date order (events
    // recorded as not having happened left out).
    static QList<QStringList> eventRows(const ObjectList &events);
    static void addNotes(ReportNodesContainer *container, const BaseObject *object);
    static void addSources(ReportNodesContainer *container, const BaseObject *object);
    // The object's media under a heading: pictures drawn (with their title below), other media
    // by title; pictures only by title when told so.
    static void addMedia(ReportNodesContainer *container, const BaseObject *object, bool withPictures);
    // A picture file at most `maximum` pixels wide and high, decoded at that size; null when it
    // cannot be read.
    static QImage pictureForReport(const QString &path, int maximum = PictureMaximumPixels);
    static constexpr int PictureMaximumPixels = 480;
    static ReportNodesContainer *newContainer(const QString &title);

private:
    BaseConfiguration *m_configuration = nullptr;
    bool m_mayAnswerFirstRowsFirst = false;
};

// The fixed table of report builders: a class name outside it makes nothing.
class ReportBuilderRegistry
{
public:
    // All builder class names, in the order of the report list.
    static QStringList allReportBuilderClassNames();
    static bool isReportBuilderClassName(const QString &className);
    // What a book section holding the report is about: a person, a family or a story chosen
    // for it, chosen persons or families (list reports), or nothing (the report stands alone).
    // Book elements are the pages a book makes of itself (title page, contents); they are no
    // reports of the report list.
    enum BookSectionKind { Generic, PersonBased, FamilyBased, StoryBased, BaseObjectsBased, BookElement };
    static BookSectionKind bookSectionKindForClassName(const QString &className);
    // The built classes of one kind, in the order of the report list.
    static QStringList classNamesOfBookSectionKind(BookSectionKind kind);
    // Whether the report is a list that a book can show as a list or as a table.
    static bool supportsListModeConfiguration(const QString &className);
    // The entities a list report of chosen objects lists ("Person", "Family"); none for a
    // report of another kind.
    static QStringList entityNamesOfSupportedBaseObjects(const QString &className);
    // A builder of a class that is built; null for any other name.
    static std::unique_ptr<BaseReportBuilder> createReportBuilder(const QString &className);
    // Registers the builders' option sets with the configuration controller (once).
    static void registerConfigurationClasses();
};
