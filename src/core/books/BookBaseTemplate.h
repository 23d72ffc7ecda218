#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

class Book;

// A look for new books: its name and pictures in the books pane, the title a new book gets
// when the user types none (a key of the report language tables, so that it follows the
// book's language), and the theme it gives the book (accent colour, text font, page style).
// Templates are named by class name, in the order they are offered.
class BookBaseTemplate
{
public:
    static inline const QString ClassicTemplateClassName = QStringLiteral("BookClassicTemplate");
    static inline const QString ModernTemplateClassName = QStringLiteral("BookModernTemplate");
    static inline const QString FamilyAlbumTemplateClassName = QStringLiteral("BookFamilyAlbumTemplate");

    struct Theme
    {
        QColor accentColor;
        QString fontFamily;
        double fontSize = 10;
        QColor pageBackgroundColor;
        bool drawsPageBorder = false;
    };

    static QStringList availableBookTemplateClasses();
    // The template of that class name, or null for a name that is none.
    static std::unique_ptr<BookBaseTemplate> templateWithClassName(const QString &className);
    // What the books pane shows of a template class (empty for a name that is none).
    static QString templateNameForClassName(const QString &className);
    static QStringList templateThumbnailNamesForClassName(const QString &className);

    QString templateClassName() const { return m_className; }
    QString templateName() const;
    QStringList templateThumbnailNames() const { return m_thumbnailNames; }
    QString defaultBookTitleKey() const { return m_defaultBookTitleKey; }
    Theme theme() const { return m_theme; }
    // Gives the book this template's theme and page style.
    void applyThemeToBook(Book *book) const;

private:
    BookBaseTemplate(QString className, QString nameKey, QStringList thumbnailNames, QString defaultBookTitleKey,
                     Theme theme);
    QString m_className;
    QString m_nameKey;
    QStringList m_thumbnailNames;
    QString m_defaultBookTitleKey;
    Theme m_theme;
};
