#pragma once

#include "BaseReportBuilder.h"

// The pages a book makes of itself: a title page and a table of contents. They know nothing of
// the book: whoever builds them puts the book's values into a copy of their option set first.

class BookTitlePageReportBuilder : public BaseReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("BookTitlePageReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("BookTitlePageReportBuilderConfiguration");
    static inline const QString TitleKey = QStringLiteral("bookTitle");
    static inline const QString SubtitleKey = QStringLiteral("bookSubtitle");
    static inline const QString AuthorKey = QStringLiteral("bookAuthor");
    static inline const QString DateKey = QStringLiteral("bookDate"); // a QDate

    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("BookTitlePageReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("BooksPaneMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    bool itemContainerIsSuitableForPlainTextExport() const override { return false; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;
};

class BookTableOfContentsReportBuilder : public BaseReportBuilder
{
public:
    static inline const QString ClassName = QStringLiteral("BookTableOfContentsReportBuilder");
    static inline const QString ConfigurationClassName =
        QStringLiteral("BookTableOfContentsReportBuilderConfiguration");
    // A list of maps: "title" (text), "level" (1 chapter, 2 section) and "page" (the page
    // number, 0 while it is not known).
    static inline const QString EntriesKey = QStringLiteral("entries");

    QString builderClassName() const override { return ClassName; }
    QString reportName() const override { return text(QStringLiteral("BookTableOfContentsReportName")); }
    QString reportMaskIconName() const override { return QStringLiteral("ListReportsCategoryMaskIcon"); }
    QString configurationClassName() const override { return ConfigurationClassName; }
    bool itemContainerIsSuitableForPlainTextExport() const override { return false; }
    ReportBuildResult buildReport(ManagedObjectContext *context) override;

    static QVariantMap entry(const QString &title, int level, int page)
    {
        return {{QStringLiteral("title"), title}, {QStringLiteral("level"), level},
                {QStringLiteral("page"), page}};
    }
};

namespace BookElementReportBuilders {
void registerConfigurationClasses();
}
