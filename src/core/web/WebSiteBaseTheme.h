#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class WebSiteBaseTheme;

// One kind of theme the program offers: its identifier (what a stored web site keeps), the key
// of its name in the table "CoreWebSiteExport" and the maker of a new theme of its defaults.
struct WebSiteThemeClass
{
    QString themeIdentifier;
    QString themeNameLocalizationKey;
    std::function<WebSiteBaseTheme *()> create;

    QString localizedThemeName() const;
    // A picture of a page in the theme's default settings.
    QImage platformThumbnail() const;
};

// The look of a generated web site: colours, fonts and layout, kept as the values of a
// configuration so the options panel edits them and the web site stores them. Every theme turns
// its values into the site's one style sheet; a theme is drawn as a thumbnail from the same
// values. No value is ever written into the style sheet as it was typed: colours pass through
// QColor, fonts come from a fixed list and numbers are bounded.
class WebSiteBaseTheme : public BaseConfiguration
{
public:
    static inline const QString ThemeTitleKey = QStringLiteral("themeTitle");
    static inline const QString BackgroundColorKey = QStringLiteral("backgroundColor");
    static inline const QString TextColorKey = QStringLiteral("textColor");
    static inline const QString AccentColorKey = QStringLiteral("accentColor");
    static inline const QString HeaderColorKey = QStringLiteral("headerColor");
    static inline const QString HeaderTextColorKey = QStringLiteral("headerTextColor");
    static inline const QString FontFamilyKey = QStringLiteral("fontFamily");
    static inline const QString FontSizeKey = QStringLiteral("fontSize");
    static inline const QString ContentWidthKey = QStringLiteral("contentWidth");
    static inline const QString CornerRadiusKey = QStringLiteral("cornerRadius");
    static inline const QString NavigationLayoutKey = QStringLiteral("navigationLayout");
    enum FontFamily { SerifFontFamily = 0, SansSerifFontFamily = 1, MonospaceFontFamily = 2 };
    enum NavigationLayout { TopNavigationLayout = 0, SideNavigationLayout = 1 };
    static constexpr int MinimumFontSize = 10, MaximumFontSize = 24;
    static constexpr int MinimumContentWidth = 600, MaximumContentWidth = 1600;
    static constexpr int MaximumCornerRadius = 16;

    // The themes of the program, in the order they are offered.
    static const QList<WebSiteThemeClass> &availableThemeClasses();
    // The class of that identifier, or null.
    static const WebSiteThemeClass *themeClassWithIdentifier(const QString &identifier);
    // A new theme of the class with that identifier (usage count 1), or null.
    static WebSiteBaseTheme *createThemeWithIdentifier(const QString &identifier);

    virtual QString themeIdentifier() const = 0;
    QString configurationClassName() const override { return QStringLiteral("WebSiteTheme_") + themeIdentifier(); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QString configurationTitle() const override { return localizedThemeName(); }

    // The title the user gave the theme, else the name of its kind.
    QString localizedThemeName() const;
    QString themeTitle() const { return value(ThemeTitleKey).toString(); }
    QColor backgroundColor() const { return colorValue(BackgroundColorKey); }
    QColor textColor() const { return colorValue(TextColorKey); }
    QColor accentColor() const { return colorValue(AccentColorKey); }
    QColor headerColor() const { return colorValue(HeaderColorKey); }
    QColor headerTextColor() const { return colorValue(HeaderTextColorKey); }
    int fontFamily() const;
    int fontSize() const;
    int contentWidth() const;
    int cornerRadius() const;
    int navigationLayout() const;

    // The CSS font-family list of the chosen family.
    QString fontFamilyStack() const;
    // The style sheet of the generated site.
    QString styleSheet() const;
    // A small page in this theme's current settings.
    QImage thumbnailWithSize(const QSize &size) const;

    // Puts every value back to the theme's default.
    void resetToDefaults();

protected:
    // The theme's own defaults for the keys above (all of them).
    virtual QVariantMap defaultValues() const = 0;
    QVariant valueForStore(const QString &propertyName, const QVariant &value) const override;
    QVariant valueFromStore(const QString &propertyName, const QVariant &stored) const override;

private:
    QColor colorValue(const QString &key) const;
};

class WebSiteClassicTheme : public WebSiteBaseTheme
{
public:
    static inline const QString Identifier = QStringLiteral("Classic");
    QString themeIdentifier() const override { return Identifier; }

protected:
    QVariantMap defaultValues() const override;
};

class WebSiteModernTheme : public WebSiteBaseTheme
{
public:
    static inline const QString Identifier = QStringLiteral("Modern");
    QString themeIdentifier() const override { return Identifier; }

protected:
    QVariantMap defaultValues() const override;
};

class WebSiteCompactTheme : public WebSiteBaseTheme
{
public:
    static inline const QString Identifier = QStringLiteral("Compact");
    QString themeIdentifier() const override { return Identifier; }

protected:
    QVariantMap defaultValues() const override;
};
