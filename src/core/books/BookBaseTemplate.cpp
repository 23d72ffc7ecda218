/*
 * Builds book templates from one fixed table and writes their themes into books. A class name is
 * looked up in the table, and a match is copied into a new BookBaseTemplate that the caller owns.
 * The static functions for the name and the thumbnails go through the same lookup, so an unknown
 * class name ends in an empty result there too. The table's row order is the order in which the
 * templates are offered.
 */
#include "BookBaseTemplate.h"

#include "core/books/Book.h"
#include "core/reports/ReportConfigurations.h"

#include "platform/L10n.h"

#include <utility>

namespace {

// The rows are filled by position, so a field added or moved here needs the same change in each
// row, and the same holds for the fields of Theme.
struct TemplateEntry
{
    const char *className;
    const char *nameKey;
    const char *thumbnailPrefix;
    int thumbnailCount;
    const char *defaultBookTitleKey;
    BookBaseTemplate::Theme theme;
};

const QList<TemplateEntry> &templateTable()
{
    // Built on the first call and kept until the program ends, so the entry pointers that
    // entryForClassName() hands out stay valid.
    static const QList<TemplateEntry> table = {
        {"BookClassicTemplate", "_BookTemplate_Classic_Name", "BookTemplateClassic", 3,
         "_BookTemplate_Classic_DefaultTitle",
         {QColor(0x7a, 0x2e, 0x2e), QStringLiteral("Serif"), 11, QColor(0xfb, 0xf7, 0xee), true}},
        {"BookModernTemplate", "_BookTemplate_Modern_Name", "BookTemplateModern", 3,
         "_BookTemplate_Modern_DefaultTitle",
         {QColor(0x1f, 0x6f, 0xb2), QStringLiteral("Sans Serif"), 10, QColor(Qt::white), false}},
        {"BookFamilyAlbumTemplate", "_BookTemplate_FamilyAlbum_Name", "BookTemplateFamilyAlbum", 3,
         "_BookTemplate_FamilyAlbum_DefaultTitle",
         {QColor(0x3d, 0x7a, 0x4a), QStringLiteral("Sans Serif"), 11, QColor(0xf4, 0xf8, 0xf1), true}},
    };
    return table;
}

const TemplateEntry *entryForClassName(const QString &className)
{
    // The comparison is exact and minds upper and lower case.
    for (const TemplateEntry &entry : templateTable())
        if (className == QLatin1String(entry.className))
            return &entry;
    return nullptr;
}

} // namespace

BookBaseTemplate::BookBaseTemplate(QString className, QString nameKey, QStringList thumbnailNames,
                                   QString defaultBookTitleKey, Theme theme)
    : m_className(std::move(className))
    , m_nameKey(std::move(nameKey))
    , m_thumbnailNames(std::move(thumbnailNames))
    , m_defaultBookTitleKey(std::move(defaultBookTitleKey))
    , m_theme(std::move(theme))
{
}

QStringList BookBaseTemplate::availableBookTemplateClasses()
{
    QStringList names;
    for (const TemplateEntry &entry : templateTable())
        names << QString::fromLatin1(entry.className);
    return names;
}

std::unique_ptr<BookBaseTemplate> BookBaseTemplate::templateWithClassName(const QString &className)
{
    const TemplateEntry *entry = entryForClassName(className);
    if (!entry)
        return nullptr;
    QStringList thumbnails;
    // Thumbnails are numbered from 1: the prefix BookTemplateClassic with a count of 3 gives
    // BookTemplateClassic1, BookTemplateClassic2 and BookTemplateClassic3.
    for (int i = 1; i <= entry->thumbnailCount; ++i)
        thumbnails << QStringLiteral("%1%2").arg(QString::fromLatin1(entry->thumbnailPrefix)).arg(i);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<BookBaseTemplate>(new BookBaseTemplate(
        QString::fromLatin1(entry->className), QString::fromLatin1(entry->nameKey), thumbnails,
        QString::fromLatin1(entry->defaultBookTitleKey), entry->theme));
}

QString BookBaseTemplate::templateNameForClassName(const QString &className)
{
    const std::unique_ptr<BookBaseTemplate> bookTemplate = templateWithClassName(className);
    return bookTemplate ? bookTemplate->templateName() : QString();
}

QStringList BookBaseTemplate::templateThumbnailNamesForClassName(const QString &className)
{
    const std::unique_ptr<BookBaseTemplate> bookTemplate = templateWithClassName(className);
    return bookTemplate ? bookTemplate->templateThumbnailNames() : QStringList();
}

QString BookBaseTemplate::templateName() const
{
    // The template keeps only the key, and the text is looked up anew on each call.
    return L10n::core(m_nameKey, QStringLiteral("CoreBooks"));
}

void BookBaseTemplate::applyThemeToBook(Book *book) const
{
    if (!book)
        return;
    // Each configuration is tested by itself, so a book that lacks one still gets the rest of the
    // theme. Just these five values are written. The default title is not applied here.
    if (ReportNodesCompositorConfiguration *compositor = book->compositorConfiguration())
        compositor->setValue(ReportNodesCompositorConfiguration::AccentColorKey, QVariant::fromValue(m_theme.accentColor));
    if (ReportStylerConfiguration *styler = book->stylerConfiguration()) {
        styler->setValue(ReportStylerConfiguration::FontFamilyKey, m_theme.fontFamily);
        styler->setValue(ReportStylerConfiguration::FontSizeKey, m_theme.fontSize);
    }
    if (ReportPageBackgroundRendererConfiguration *page = book->pageBackgroundRendererConfiguration()) {
        page->setValue(ReportPageBackgroundRendererConfiguration::BackgroundColorKey,
                       QVariant::fromValue(m_theme.pageBackgroundColor));
        page->setValue(ReportPageBackgroundRendererConfiguration::DrawsBorderKey, m_theme.drawsPageBorder);
    }
}
