#pragma once

#include "core/books/BookBaseReportBuilderSection.h"

// A section of one report that is about nothing chosen (a list of all places, today's events).
class BookGenericReportBuilderSection : public BookBaseReportBuilderSection
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookGenericReportBuilderSectionType");
    using BookBaseReportBuilderSection::BookBaseReportBuilderSection;
    QString type() const override { return TypeName; }
    bool showConfiguration() const override { return false; }
    static QStringList availableGenericReportBuilderClasses();
    // The book's own pages (title page, contents); they come with the preview.
    static QStringList availableGenericBookReportBuilderClasses();
};
