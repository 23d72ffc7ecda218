#include "BookElementReportBuilders.h"

#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"

#include <QDate>
#include <QLocale>

namespace {

// Option sets holding what the book hands over; none of it is shown as a control.
class BookElementConfiguration : public BaseConfiguration
{
public:
    BookElementConfiguration(const QString &className, QList<ConfigurationPropertyDescription> properties)
        : m_className(className)
        , m_properties(std::move(properties))
    {
    }
    QString configurationClassName() const override { return m_className; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override { return m_properties; }

private:
    QString m_className;
    QList<ConfigurationPropertyDescription> m_properties;
};

} // namespace

void BookElementReportBuilders::registerConfigurationClasses()
{
    if (!ConfigurationController::isConfigurationClassRegistered(BookTitlePageReportBuilder::ConfigurationClassName))
        ConfigurationController::registerConfigurationClass(BookTitlePageReportBuilder::ConfigurationClassName, [] {
            return new BookElementConfiguration(BookTitlePageReportBuilder::ConfigurationClassName,
                                                {{BookTitlePageReportBuilder::TitleKey, QString()},
                                                 {BookTitlePageReportBuilder::SubtitleKey, QString()},
                                                 {BookTitlePageReportBuilder::AuthorKey, QString()},
                                                 {BookTitlePageReportBuilder::DateKey, QDate()}});
        });
    if (!ConfigurationController::isConfigurationClassRegistered(BookTableOfContentsReportBuilder::ConfigurationClassName))
        ConfigurationController::registerConfigurationClass(BookTableOfContentsReportBuilder::ConfigurationClassName, [] {
            return new BookElementConfiguration(BookTableOfContentsReportBuilder::ConfigurationClassName,
                                                {{BookTableOfContentsReportBuilder::EntriesKey, QVariantList()}});
        });
}

ReportBuildResult BookTitlePageReportBuilder::buildReport(ManagedObjectContext *)
{
    ReportBuildResult result;
    auto option = [this](const QString &key) {
        return configuration() ? configuration()->value(key) : QVariant();
    };
    const QString title = option(TitleKey).toString();
    result.container.reset(newContainer(title.isEmpty() ? reportName() : title));
    ReportNodesContainer *c = result.container.get();
    // The title stands a third down the page, the author and date below it. Blank space at
    // the top of a page is dropped, so a blank line holds the space open.
    c->addNode(ReportNode::paragraph(QStringLiteral(" ")));
    c->addNode(ReportNode::spacer(180));
    if (!title.isEmpty())
        c->addNode(ReportNode::heading(title, 1));
    const QString subtitle = option(SubtitleKey).toString();
    if (!subtitle.isEmpty())
        c->addNode(ReportNode::heading(subtitle, 2));
    c->addNode(ReportNode::spacer(120));
    const QString author = option(AuthorKey).toString();
    if (!author.isEmpty())
        c->addNode(ReportNode::paragraph(QList<ReportTextRun>{{author, true, false}}));
    const QDate date = option(DateKey).toDate();
    if (date.isValid()) {
        // The book's date in the form dates are written in, the month named in full.
        QString format = DateParser::defaultStringFromDateFormat();
        if (format.contains(QStringLiteral("MMM")) && !format.contains(QStringLiteral("MMMM")))
            format.replace(QStringLiteral("MMM"), QStringLiteral("MMMM"));
        c->addNode(ReportNode::paragraph(
            DateParser::stringFromDate(date, format, ReportBuildScope::localizationIdentifier())));
    }
    return result;
}

ReportBuildResult BookTableOfContentsReportBuilder::buildReport(ManagedObjectContext *)
{
    ReportBuildResult result;
    result.container.reset(newContainer(reportName()));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(reportName(), 1));
    QList<QStringList> rows;
    const QVariantList entries = configuration() ? configuration()->value(EntriesKey).toList() : QVariantList();
    rows.reserve(entries.size());
    for (const QVariant &value : entries) {
        const QVariantMap entry = value.toMap();
        const int page = entry.value(QStringLiteral("page")).toInt();
        const QString indent = entry.value(QStringLiteral("level")).toInt() > 1 ? QStringLiteral("\u2003\u2003")
                                                                                  : QString();
        // The page column keeps its width whether or not the numbers are known yet, so that
        // the contents take as many pages before the numbers are filled in as after.
        rows.append({indent + entry.value(QStringLiteral("title")).toString(),
                     page > 0 ? QString::number(page) : QStringLiteral("\u2007\u2007\u2007")});
    }
    if (!rows.isEmpty())
        c->addNode(ReportNode::table(rows, 0));
    return result;
}
