/*
 * Turns one book section into a container of report nodes, from edited or stored nodes, freshly
 * built reports or charts. build() sets up the book's language, privacy and look, adds the chapter
 * heading where due and then branches by the kind of section, the first match deciding. Sections
 * with one report per object can be built in ranges of parts; the wrapper remembers between ranges
 * how the last one ended, so ranges are to be built in order on the same wrapper. The retrieve
 * methods build at once and deliver on a later turn of the event loop.
 */
#include "ReportBookWrapper.h"

#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookConfiguration.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/books/BookSavedChartPageReportBuilderSection.h"
#include "core/books/BookSavedReportSection.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartCompositorConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorStyle.h"
#include "core/charts/ChartCompositorStyleConfiguration.h"
#include "core/charts/RelationshipChartBuilderConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedChart.h"
#include "core/model/SavedReport.h"
#include "core/reports/BaseGenealogyReportBuilder.h"
#include "core/reports/BaseListReportBuilder.h"
#include "core/reports/BookElementReportBuilders.h"
#include "core/reports/LocalizationManager.h"
#include "core/reports/ReportCitationsContainer.h"
#include "core/reports/ReportConfigurations.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

Error wrapperError(int code, const char *key, const QString &title)
{
    return Error(ReportBookWrapper::ErrorDomain, code, booksText(key).arg(title));
}

// A text the book prints itself, in the book's language (the innermost build scope's).
QString printedText(const QString &key)
{
    // Asks the current scope for the language, so it belongs inside a build; build() opens the
    // scope before it makes headings or the table of contents.
    return LocalizationManager::localizationManagerForLocaleIdentifier(ReportBuildScope::localizationIdentifier())
        ->string(key);
}

// The title a chapter is printed with: its own, or the default title of its kind in the book's
// language.
QString printedTitle(const BookBaseItem *item)
{
    const auto *chapter = qobject_cast<const BookChapter *>(item);
    // Sections, and chapters with a custom title, keep the title of the contents list.
    if (!chapter || !chapter->customTitle().isEmpty())
        return item->bookContentsListTitle();
    switch (chapter->chapterKind()) {
    case BookChapter::PrefaceChapter:
        return printedText(QStringLiteral("BookPrefaceTitle"));
    case BookChapter::AppendixChapter:
        return printedText(QStringLiteral("BookAppendixTitle"));
    case BookChapter::ContentChapter:
        break;
    }
    return printedText(QStringLiteral("BookChapterTitle"));
}

bool isBookElement(const BookBaseItem *item)
{
    // The title page and the table of contents are such sections: they get no chapter heading and
    // no contents entry.
    return qobject_cast<const BookGenericReportBuilderSection *>(item)
           && ReportBuilderRegistry::bookSectionKindForClassName(item->reportBuilderClassName())
                  == ReportBuilderRegistry::BookElement;
}

// A chart's own options kept with a book item: its builder's, its theme and its style (null
// where the item holds none).
struct ChartOptions
{
    // Borrowed from the book item; buildChart copies the builder's options before it changes them.
    const BaseConfiguration *builder = nullptr;
    const BaseConfiguration *compositor = nullptr;
    const BaseConfiguration *style = nullptr;
};

// A chart of the builder class about the persons (the second one the target of a relationship
// chart), built as a report's embedded charts are; null when it cannot be built.
// The chart's options start from a copy of the given ones when there are any, and it is drawn
// in the given theme and style.
std::shared_ptr<const ChartCompositorObjectsContainer> buildChart(const QString &chartBuilderClassName,
                                                                  const QStringList &personUniqueIDs,
                                                                  ManagedObjectContext *context,
                                                                  const ChartOptions &given = {})
{
    const BaseConfiguration *givenOptions = given.builder;
    std::unique_ptr<BaseChartBuilder> builder = ChartBuilderRegistry::createBuilderOfClass(chartBuilderClassName);
    if (!builder || !context)
        return nullptr;
    registerChartConfigurationClasses();
    // Given options are used when they belong to this builder's class; otherwise new ones are
    // made. The item's own are copied first, so the person IDs set below stay out of the book's
    // stored options.
    BookOwnedConfiguration<BaseConfiguration> options(
        givenOptions && givenOptions->configurationClassName() == builder->configurationClassName()
            ? givenOptions->createCopyAndReturnNewConfigurationWithLocalStore()
            : ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    if (options) {
        // IDs go into options that have the property. With the IDs A and B a relationship chart
        // gets A as person and B as target; with A alone the target in the options stands.
        if (!personUniqueIDs.isEmpty() && options->hasPropertyName(BasePersonBasedChartBuilderConfiguration::PersonKey))
            options->setValue(BasePersonBasedChartBuilderConfiguration::PersonKey, personUniqueIDs.first());
        if (personUniqueIDs.size() > 1
            && options->hasPropertyName(RelationshipChartBuilderConfiguration::TargetPersonKey))
            options->setValue(RelationshipChartBuilderConfiguration::TargetPersonKey, personUniqueIDs.at(1));
    }
    builder->setConfiguration(options.get());
    // Without theme and style the builder keeps the style it came with.
    if (given.compositor || given.style)
        builder->setChartCompositorStyle(ChartCompositorStyle::styleFromConfiguration(
            given.style, ChartCompositorConfiguration::themeIdentifierOfConfiguration(given.compositor)));
    Error error;
    // A failure here ends in a null chart; the error's details stay in this function, and callers
    // give their own message or leave the chart out.
    const auto input = builder->gatherBuildInput(context, &error);
    std::shared_ptr<const ChartCompositorObjectsContainer> chart;
    if (input) {
        // The flag is never set, so the chart is built to the end within this call.
        const std::atomic_bool notCancelled{false};
        chart.reset(builder->buildContainer(*input, notCancelled).release());
    }
    // The options are declared after the builder and go first, so the builder must let go of them.
    builder->setConfiguration(nullptr);
    return chart;
}

// The charts a report embeds, built for the object each chart node stands for, with the chart
// options the item holds.
void buildEmbeddedCharts(ReportNodesContainer *container, const BaseReportBuilder &builder,
                         ManagedObjectContext *context, const BookBaseItem *optionsItem)
{
    // A copy of the list: changes reach the container through setNodes() at the end, which is
    // skipped when no chart was built.
    QList<ReportNode> nodes = container->nodes();
    bool built = false;
    for (ReportNode &node : nodes) {
        if (node.kind != ReportNode::EmbeddedChart || node.chart)
            continue;
        const QString chartClass = builder.chartBuilderClassNameForChartID(node.chartID);
        ChartOptions chartOptions;
        if (optionsItem) {
            // This builder is made just to learn which configuration class the chart's options
            // have.
            if (std::unique_ptr<BaseChartBuilder> chartBuilder = ChartBuilderRegistry::createBuilderOfClass(chartClass))
                chartOptions.builder = optionsItem->existingChartConfigurationForChartID(node.chartID,
                                                                                         chartBuilder->configurationClassName());
            chartOptions.compositor =
                optionsItem->existingChartConfigurationForChartID(node.chartID, ChartCompositorConfiguration::ClassName);
            chartOptions.style =
                optionsItem->existingChartConfigurationForChartID(node.chartID, ChartCompositorStyleConfiguration::ClassName);
        }
        // A chart that cannot be built leaves its node without one; the report does not fail for
        // it. A node without an object passes no person, so the options decide.
        if (auto chart = buildChart(chartClass, node.objectUniqueID.isEmpty() ? QStringList() : QStringList{node.objectUniqueID},
                                    context, chartOptions)) {
            node.chart = chart;
            built = true;
        }
    }
    if (built)
        container->setNodes(nodes);
}

const QString IncludeSourcesKey = QStringLiteral("includeSources");

// Whether a list report of the item shows its entries as a list: the item's own choice, or the
// book's setting when the item leaves it to the book.
bool showsEntriesAsList(const BookBaseItem *item)
{
    // Without an item the book's setting is asked for, and as there is no book then either, the
    // answer is a list.
    switch (item ? item->customListMode() : int(BookBaseItem::BookSettingListMode)) {
    case BookBaseItem::PrefersListMode:
        return true;
    case BookBaseItem::PrefersTableMode:
        return false;
    default:
        break;
    }
    const Book *book = item ? item->containingBook() : nullptr;
    const BookConfiguration *settings = book ? book->bookConfiguration() : nullptr;
    return !settings || settings->listMode() == BookConfiguration::ListsListMode;
}

// One report of a builder with a copy of the options; the object key (when given) names the
// object, the chosen objects (when given) are what a list shows.
std::unique_ptr<ReportNodesContainer> buildReport(const QString &builderClassName, const BaseConfiguration *configuration,
                                                  const QString &objectKey, const QString &objectUniqueID,
                                                  const ObjectList *chosenObjects, ManagedObjectContext *context,
                                                  Error *error,
                                                  const std::function<void(BaseConfiguration *)> &prepare = {},
                                                  const BookBaseItem *optionsItem = nullptr)
{
    std::unique_ptr<BaseReportBuilder> builder = ReportBuilderRegistry::createReportBuilder(builderClassName);
    // An unknown class name is reported by that name, as there is no builder to ask for its report
    // name.
    if (!builder) {
        *error = wrapperError(ReportBookWrapper::BuildFailedError, "_ReportBookWrapper_UnknownReport", builderClassName);
        return nullptr;
    }
    ReportBuilderRegistry::registerConfigurationClasses();
    // All settings below go into this copy, so the options stored with the item stay as they were.
    // Without given options a new configuration of the builder's class is used.
    BookOwnedConfiguration<BaseConfiguration> copy(
        configuration ? configuration->createCopyAndReturnNewConfigurationWithLocalStore()
                      : ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    if (copy && !objectKey.isEmpty())
        copy->setValue(objectKey, objectUniqueID);
    // The book's settings hold for all its reports: their language, and no sources cited when
    // the book cites none.
    if (copy) {
        // The book is found through the options item; a call without one keeps the language of its
        // options.
        const Book *book = optionsItem ? optionsItem->containingBook() : nullptr;
        if (const BookConfiguration *settings = book ? book->bookConfiguration() : nullptr) {
            if (copy->hasPropertyName(GenealogyReportBuilderConfiguration::LocalizationIdentifierKey))
                copy->setValue(GenealogyReportBuilderConfiguration::LocalizationIdentifierKey,
                               settings->localizationIdentifier());
            // The book can switch citations off but not on: with citations shown, the report's own
            // choice stands.
            if (!settings->showCitations() && copy->hasPropertyName(IncludeSourcesKey))
                copy->setValue(IncludeSourcesKey, false);
        }
    }
    // Runs last, so what it sets wins over the options and the book's settings.
    if (copy && prepare)
        prepare(copy.get());
    builder->setConfiguration(copy.get());
    if (auto *list = dynamic_cast<BaseListReportBuilder *>(builder.get())) {
        if (chosenObjects)
            list->setChosenObjects(*chosenObjects);
        list->setShowsEntriesAsList(showsEntriesAsList(optionsItem));
    }
    ReportBuildResult result = builder->buildReport(context);
    // Needs the report's builder, which knows the chart class behind each chart ID, and so comes
    // while its configuration is still set.
    if (result.container)
        buildEmbeddedCharts(result.container.get(), *builder, context, optionsItem);
    // Cleared here because the copy is destroyed before the builder is.
    builder->setConfiguration(nullptr);
    // A container that comes with an error counts as a failure. An error of the builder goes on
    // unchanged; a missing container without one gets the general message with the report's name.
    if (!result.container || !result.error.isNull()) {
        *error = !result.error.isNull()
                     ? result.error
                     : wrapperError(ReportBookWrapper::BuildFailedError, "_ReportBookWrapper_BuildFailed",
                                    builder->reportName());
        return nullptr;
    }
    return std::move(result.container);
}

std::unique_ptr<ReportNodesContainer> editedReport(const BookBaseItem *item, Error *error)
{
    Error readError;
    auto container = ReportNodesContainer::deserializeFromData(item->serializedNodesContainerDataFromEditedReport(), &readError);
    if (!container || !readError.isNull()) {
        *error = wrapperError(ReportBookWrapper::BuildFailedError, "_ReportBookWrapper_BuildFailed",
                              item->bookContentsListTitle());
        return nullptr;
    }
    return container;
}

// The entries of the table of contents: every chapter and its sections (not the book's own
// pages), with the page where each begins when it is known.
QVariantList contentsEntries(const Book *book, const QHash<quint64, int> &startPages)
{
    // The list is flat: a chapter at level 1, followed by its sections at level 2. Page 0 stands
    // for a page not known yet.
    QVariantList entries;
    for (BookChapter *chapter : book->bookChapters()) {
        QVariantList sections;
        int chapterPage = 0;
        for (BookBaseItem *section : chapter->children()) {
            if (!ReportBookWrapper::itemHasPages(section) || isBookElement(section))
                continue;
            const int page = startPages.value(section->itemIdentifier());
            // The chapter takes the first known page of its sections: with 0, 7 and 9 it gets 7.
            if (!chapterPage)
                chapterPage = page;
            sections.append(BookTableOfContentsReportBuilder::entry(section->bookContentsListTitle(), 2, page));
        }
        // A chapter with nothing to list, such as one holding the book's own pages alone, gets no
        // entry.
        if (sections.isEmpty())
            continue;
        entries.append(BookTableOfContentsReportBuilder::entry(printedTitle(chapter), 1, chapterPage));
        entries.append(sections);
    }
    return entries;
}

} // namespace

ReportBookWrapper::ReportBookWrapper(BookBaseItem *item, ManagedObjectContext *context)
    : m_item(item)
    , m_context(context)
{
}

bool ReportBookWrapper::itemHasPages(const BookBaseItem *item)
{
    return item && qobject_cast<const BookBaseSection *>(item) != nullptr;
}

std::shared_ptr<ReportBookWrapper> ReportBookWrapper::initWithBookBaseItem(BookBaseItem *item,
                                                                           CoreDataPackageController *packageController)
{
    // A null controller is allowed: the other overload then takes the item's own context.
    return initWithBookBaseItem(item, packageController ? packageController->managedObjectContext() : nullptr);
}

std::shared_ptr<ReportBookWrapper> ReportBookWrapper::initWithBookBaseItem(BookBaseItem *item,
                                                                           ManagedObjectContext *context)
{
    // Callers must be ready for null: an item without pages gets no wrapper.
    if (!itemHasPages(item))
        return nullptr;
    return std::shared_ptr<ReportBookWrapper>(
        new ReportBookWrapper(item, context ? context : item->managedObjectContext()));
}

quint64 ReportBookWrapper::bookItemIdentifier() const
{
    return m_item ? m_item->itemIdentifier() : 0;
}

bool ReportBookWrapper::dependsOnStartPagesOfBookItems() const
{
    // The table of contents is filled from m_startPages, so its result changes when the pages of
    // other sections do.
    return m_item && m_item->reportBuilderClassName() == BookTableOfContentsReportBuilder::ClassName;
}

void ReportBookWrapper::retrieveNodesContainerForBookWithCitationsContainer(ReportCitationsContainer *citationsContainer,
                                                                            int, NodesContainerCompletion completion)
{
    Error error;
    // Handed over as built, on a later turn of the event loop (once: the timer fires once).
    auto built = std::make_shared<std::unique_ptr<ReportNodesContainer>>(buildNodesContainer(&error, citationsContainer));
    // The report is already built here and just the delivery waits. The lambda holds no pointer to
    // the wrapper, which may be gone by then, and the shared pointer keeps the lambda copyable
    // around a result that has one owner.
    QTimer::singleShot(0, QCoreApplication::instance(), [completion, built, error]() mutable {
        if (!completion)
            return;
        completion(std::move(*built), error);
    });
}

std::unique_ptr<ReportNodesContainer> ReportBookWrapper::buildNodesContainer(Error *errorOut,
                                                                           ReportCitationsContainer *citations) const
{
    return build(errorOut, citations, 0, -1);
}

// Answers the rows that can be built one by one: those of a section with one report per object.
// The other kinds, and an edited section, give an empty list and leave leftOutCount untouched, so
// callers set it beforehand.
QList<BookBaseItem *> ReportBookWrapper::partRows(qsizetype *leftOutCount) const
{
    BookBaseItem *item = m_item;
    if (!item || item->isEdited() || qobject_cast<BookBaseObjectSection *>(item)
        || qobject_cast<BookGenericReportBuilderSection *>(item)
        || qobject_cast<BookBaseObjectsBasedReportBuilderSection *>(item)
        || qobject_cast<BookChartPageReportBuilderSection *>(item)
        || qobject_cast<BookSavedChartPageReportBuilderSection *>(item)
        || qobject_cast<BookSavedReportSection *>(item)
        || !qobject_cast<BookBaseReportBuilderSection *>(item))
        return {};
    QList<BookBaseItem *> rows = item->children();
    // With 12 rows and a limit of 10, 2 are left out and the first 10 stay; a limit of 0 means no
    // limit.
    const qsizetype leftOut = m_maximumObjectCount > 0 ? std::max<qsizetype>(0, rows.size() - m_maximumObjectCount) : 0;
    rows.resize(rows.size() - leftOut);
    if (leftOutCount)
        *leftOutCount = leftOut;
    return rows;
}

int ReportBookWrapper::nodesPartsCount() const
{
    // 0 for sections that are built as a whole, and for those without rows.
    return int(partRows().size());
}

std::unique_ptr<ReportNodesContainer> ReportBookWrapper::buildNodesContainerForParts(Error *errorOut,
                                                                                   ReportCitationsContainer *citations,
                                                                                   int firstPart, int partCount) const
{
    // The range must lie within the parts: of 10, first 8 with count 2 passes, first 8 with count
    // 3 is refused.
    if (firstPart < 0 || partCount < 0 || firstPart + partCount > nodesPartsCount()) {
        if (errorOut)
            *errorOut = wrapperError(BuildFailedError, "_ReportBookWrapper_BuildFailed", m_item ? m_item->bookContentsListTitle() : QString());
        return nullptr;
    }
    return build(errorOut, citations, firstPart, partCount);
}

void ReportBookWrapper::retrieveNodesContainerForPartsWithCitationsContainer(ReportCitationsContainer *citationsContainer,
                                                                             int, int firstPart, int partCount,
                                                                             NodesContainerCompletion completion)
{
    Error error;
    // Built before the timer is set, so ranges asked for one after the other are built in that
    // order, whenever their completions run.
    auto built = std::make_shared<std::unique_ptr<ReportNodesContainer>>(
        buildNodesContainerForParts(&error, citationsContainer, firstPart, partCount));
    QTimer::singleShot(0, QCoreApplication::instance(), [completion, built, error]() mutable {
        if (!completion)
            return;
        completion(std::move(*built), error);
    });
}

// The whole container (partCount < 0), or the nodes of a range of parts.
std::unique_ptr<ReportNodesContainer> ReportBookWrapper::build(Error *errorOut, ReportCitationsContainer *citations,
                                                               int firstPart, int partCount) const
{
    const bool whole = partCount < 0;
    Error localError;
    // The helpers write through the pointer without checking it, so it always points to an error,
    // emptied first.
    Error *error = errorOut ? errorOut : &localError;
    *error = Error();
    BookBaseItem *item = m_item;
    Book *book = item ? item->containingBook() : nullptr;
    ManagedObjectContext *context = m_context;
    // Item, book and context are all needed below; this message has no title, as there may be no
    // item to ask.
    if (!item || !book || !context) {
        *error = wrapperError(ItemGoneError, "_ReportBookWrapper_BuildFailed", QString());
        return nullptr;
    }
    const QString title = item->bookContentsListTitle();
    auto container = std::make_unique<ReportNodesContainer>();
    container->setTitle(title);
    // Every report of the book in the book's language, private information left out when the
    // book says so.
    const BookConfiguration *settings = book->bookConfiguration();
    const bool hidesPrivate = settings && settings->hidePrivateInformation();
    // Takes the citations when the caller passes no container. It is declared before the scope,
    // which is given its address, so that it outlives the scope.
    ReportCitationsContainer ownCitations;
    const ReportBuildScope scope(settings ? settings->localizationIdentifier() : QString(), hidesPrivate,
                                 citations ? citations : &ownCitations);
    // Its page numbers too.
    container->setLocalizationIdentifier(ReportBuildScope::localizationIdentifier());

    // The book's theme and page style; a section's own page style where it has one.
    if (ReportStylerConfiguration *style = book->stylerConfiguration()) {
        container->setFontFamily(style->value(ReportStylerConfiguration::FontFamilyKey).toString());
        // Keeps the size between 6 and 36: 72 becomes 36, and a missing value, read as 0, becomes
        // 6.
        container->setBaseFontSize(qBound(6.0, style->value(ReportStylerConfiguration::FontSizeKey).toDouble(), 36.0));
    }
    if (ReportNodesCompositorConfiguration *theme = book->compositorConfiguration())
        container->setAccentColor(theme->accentColor());
    // The section's style wins over the book's; with neither, the container keeps what it started
    // with.
    if (ReportPageBackgroundRendererConfiguration *own = item->customPageBackgroundRendererConfigurationIfEnabled())
        container->setPageBackgroundRendererConfiguration(own->values());
    else if (ReportPageBackgroundRendererConfiguration *page = book->pageBackgroundRendererConfiguration())
        container->setPageBackgroundRendererConfiguration(page->values());

    // The chapter's heading opens its first section's pages.
    BookChapter *chapter = item->containingChapter();
    // Each section is built by itself, so it has to find out whether it is the chapter's first.
    // The book's own pages do not count: after a title page and a contents page, the next section
    // with pages carries the heading.
    if (chapter && !isBookElement(item)) {
        BookBaseItem *first = nullptr;
        for (BookBaseItem *section : chapter->children())
            if (itemHasPages(section) && !isBookElement(section)) {
                first = section;
                break;
            }
        // In ranges the heading comes with the range that starts at 0, so it is not repeated in
        // later ones.
        if (first == item && (whole || firstPart == 0)) {
            container->addNode(ReportNode::heading(printedTitle(chapter), 1));
            container->addNode(ReportNode::spacer(18));
        }
    }

    const bool newPageForItems = item->alwaysWantsNewPageForItems();
    // A range of parts carries on from the one before it.
    bool firstAppend = whole || firstPart == 0 || !m_partAppendedBefore;
    // Adds a part with its separator: a page break or a spacer, and nothing before the first part.
    // Empty parts are dropped before that, so A, an empty part and B give A, one separator, B.
    auto append = [&](const ReportNodesContainer &part) {
        if (part.nodes().isEmpty())
            return;
        if (!firstAppend && !newPageForItems)
            container->addNode(ReportNode::spacer(24));
        // The page break the whole container has before this part, where the range begins.
        if (!firstAppend && newPageForItems && container->nodes().isEmpty() && !m_endsInPageBreak)
            container->addNode(ReportNode::pageBreak());
        // The flag asks for a new page between the nodes already here and the part.
        container->mergeNodesContainer(part, !firstAppend && newPageForItems);
        firstAppend = false;
    };
    // Leaves behind what the next range must know: whether a part was added so far, and whether
    // the last node was a page break.
    const auto rangeBuilt = [&] {
        if (whole)
            return;
        m_partAppendedBefore = !firstAppend;
        // A range without nodes leaves the earlier answer standing, since the pages still end
        // where the range before ended; the first range has no earlier one and resets it.
        if (!container->nodes().isEmpty())
            m_endsInPageBreak = container->nodes().constLast().kind == ReportNode::PageBreak;
        else if (firstPart == 0)
            m_endsInPageBreak = false;
    };

    // An edited section is taken from its stored nodes, before any look at objects or builders, so
    // it prints even when its object is missing.
    if (item->isEdited()) {
        auto edited = editedReport(item, error);
        if (!edited)
            return nullptr;
        append(*edited);
        return container;
    }

    // Such a section has one row per report, all about the same object; each row brings its own
    // builder class, options and edited nodes.
    if (auto *objectSection = qobject_cast<BookBaseObjectSection *>(item)) {
        if (!objectSection->baseObject()) {
            *error = wrapperError(MissingObjectError, "_ReportBookWrapper_MissingObject", title);
            return nullptr;
        }
        // A private person or family has no pages in a book that leaves private information out.
        if (!ReportBuildScope::shows(objectSection->baseObject()))
            return container;
        const QString key = objectSection->baseObjectClassName() == QLatin1String("Family")
                                ? BaseFamilyBasedReportBuilderConfiguration::FamilyKey
                                : BasePersonBasedReportBuilderConfiguration::PersonKey;
        // One failing row fails the section; no partly filled container is returned.
        for (BookBaseItem *row : objectSection->children()) {
            std::unique_ptr<ReportNodesContainer> part =
                row->isEdited() ? editedReport(row, error)
                                : buildReport(row->reportBuilderClassName(), row->reportBuilderConfiguration(), key,
                                              objectSection->baseObjectUniqueID(), nullptr, context, error, {}, row);
            if (!part)
                return nullptr;
            append(*part);
        }
        return container;
    }

    if (auto *chartPage = qobject_cast<BookChartPageReportBuilderSection *>(item)) {
        // Checked before building, so a missing person gives the missing-object error instead of
        // the general one.
        for (const QString &uniqueID : chartPage->personUniqueIDs())
            if (!context->objectForUniqueID(uniqueID, QStringLiteral("Person"))) {
                *error = wrapperError(MissingObjectError, "_ReportBookWrapper_MissingObject", title);
                return nullptr;
            }
        auto chart = buildChart(chartPage->chartBuilderClassName(), chartPage->personUniqueIDs(), context);
        if (!chart) {
            *error = wrapperError(BuildFailedError, "_ReportBookWrapper_BuildFailed", title);
            return nullptr;
        }
        // The node's ID is the builder's class name here; a saved chart below uses its unique ID.
        ReportNode node = ReportNode::embeddedChart(chartPage->chartBuilderClassName());
        node.chart = chart;
        container->addNode(node);
        return container;
    }

    if (auto *savedChartPage = qobject_cast<BookSavedChartPageReportBuilderSection *>(item)) {
        SavedChart *saved = savedChartPage->savedChart();
        Error readError;
        std::shared_ptr<ChartCompositorObjectsContainer> chart = saved ? saved->chartCompositorObjectsContainer(&readError)
                                                                       : nullptr;
        // Two cases end here: no saved chart with that ID, or one whose content cannot be read.
        // The error code and text tell them apart.
        if (!chart) {
            *error = wrapperError(saved ? BuildFailedError : MissingObjectError,
                                  saved ? "_ReportBookWrapper_BuildFailed" : "_ReportBookWrapper_MissingObject", title);
            return nullptr;
        }
        ReportNode node = ReportNode::embeddedChart(savedChartPage->savedChartUniqueID());
        node.chart = chart;
        container->addNode(node);
        return container;
    }

    if (auto *savedReportSection = qobject_cast<BookSavedReportSection *>(item)) {
        SavedReport *saved = savedReportSection->savedReport();
        Error readError;
        std::unique_ptr<ReportNodesContainer> stored = saved ? saved->reportNodesContainer(&readError) : nullptr;
        if (!stored) {
            *error = wrapperError(saved ? BuildFailedError : MissingObjectError,
                                  saved ? "_ReportBookWrapper_BuildFailed" : "_ReportBookWrapper_MissingObject", title);
            return nullptr;
        }
        append(*stored);
        return container;
    }

    auto *reportSection = qobject_cast<BookBaseReportBuilderSection *>(item);
    // A section of some other kind gives what is in the container by now, at most the chapter's
    // heading.
    if (!reportSection)
        return container;
    const QString builderClass = reportSection->reportBuilderClassName();
    BaseConfiguration *options = reportSection->reportBuilderConfiguration();

    if (qobject_cast<BookGenericReportBuilderSection *>(item)) {
        // Fills the options of the book's own pages at build time, from the book as it is now;
        // other generic reports leave it empty. The lambdas run inside buildReport, so the
        // pointers they capture still hold.
        std::function<void(BaseConfiguration *)> prepare;
        if (builderClass == BookTitlePageReportBuilder::ClassName)
            prepare = [book](BaseConfiguration *c) {
                c->setValue(BookTitlePageReportBuilder::TitleKey, book->title());
                c->setValue(BookTitlePageReportBuilder::SubtitleKey, book->subtitle());
                c->setValue(BookTitlePageReportBuilder::AuthorKey, book->author());
                c->setValue(BookTitlePageReportBuilder::DateKey, book->date());
            };
        else if (builderClass == BookTableOfContentsReportBuilder::ClassName)
            prepare = [book, this](BaseConfiguration *c) {
                c->setValue(BookTableOfContentsReportBuilder::EntriesKey, contentsEntries(book, m_startPages));
            };
        auto part = buildReport(builderClass, options, QString(), QString(), nullptr, context, error, prepare, item);
        if (!part)
            return nullptr;
        append(*part);
        return container;
    }

    QList<BookBaseItem *> rows = reportSection->children();
    // The same limit as in partRows(), so part numbers mean the same rows in both places.
    const qsizetype leftOut = m_maximumObjectCount > 0 ? std::max<qsizetype>(0, rows.size() - m_maximumObjectCount) : 0;
    rows.resize(rows.size() - leftOut);
    // Worked out before the rows are cut to the range: of 10 rows, first 5 with count 5 reaches 10
    // and is the last.
    const bool lastRange = whole || firstPart + partCount >= rows.size();
    if (!whole)
        rows = rows.mid(firstPart, partCount);
    // The note on what was left out comes once, after the last part; the earlier ranges skip it.
    auto noteLeftOut = [&] {
        if (leftOut > 0 && lastRange)
            container->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                {printedText(QStringLiteral("BookMoreInThePrintedBook")).arg(leftOut), false, true}}));
    };
    ObjectList objects;
    // All objects are looked up before a report is built, so a missing one fails the section at
    // once. Of a range, just its own rows are looked up.
    for (BookBaseItem *row : rows) {
        auto *object = static_cast<BookBaseReportBuilderSectionBaseObject *>(row);
        BaseObject *found = object->baseObject();
        if (!found) {
            *error = wrapperError(MissingObjectError, "_ReportBookWrapper_MissingObject", title);
            return nullptr;
        }
        objects.push_back(found);
    }
    // One report lists all the objects together. partRows() offers no parts for it, so it is built
    // whole and leaves the range state alone.
    if (qobject_cast<BookBaseObjectsBasedReportBuilderSection *>(item)) {
        auto part = buildReport(builderClass, options, QString(), QString(), &objects, context, error, {}, item);
        if (!part)
            return nullptr;
        append(*part);
        noteLeftOut();
        return container;
    }
    // One report per chosen object, in order.
    const QString key = qobject_cast<BookFamilyBasedReportBuilderSection *>(item)
                            ? BaseFamilyBasedReportBuilderConfiguration::FamilyKey
                        : qobject_cast<BookStoryBasedReportBuilderSection *>(item)
                            ? BaseStoryBasedReportBuilderConfiguration::StoryKey
                            : BasePersonBasedReportBuilderConfiguration::PersonKey;
    for (BookBaseItem *row : rows) {
        // A private object is skipped without an error; it leaves no separator either, as append()
        // is not reached.
        if (!ReportBuildScope::shows(static_cast<BookBaseReportBuilderSectionBaseObject *>(row)->baseObject()))
            continue;
        // The section itself is the options item, so its reports share list mode and chart
        // options.
        auto part = buildReport(builderClass, options, key,
                                static_cast<BookBaseReportBuilderSectionBaseObject *>(row)->objectUniqueID(), nullptr,
                                context, error, {}, item);
        if (!part)
            return nullptr;
        append(*part);
    }
    noteLeftOut();
    // Comes after the note, because it looks at the container's last node. A failure returns
    // earlier and leaves the state of the range before.
    rangeBuilt();
    return container;
}
