/*
 * Turns the settings of a theme into the two things shown of it: the style sheet of the generated
 * site and a painted thumbnail. A fixed table of theme kinds maps identifiers to makers, and each
 * kind supplies its own default values. Settings are read through accessors that repair colours
 * and bound numbers, so the style sheet and the painter work from the same checked values. On the
 * way to the store colours become text, and on the way back they become colours again, with the
 * default standing in for text that cannot be read.
 */
#include "WebSiteBaseTheme.h"

#include "WebSiteControlDescriptions.h"

#include "platform/L10n.h"

#include <QPainter>

#include <algorithm>

namespace {

// The localization table in which the name of a theme kind is looked up.
const QString Table = QStringLiteral("CoreWebSiteExport");

// Decides which values are converted on the way to and from the store. A colour key that is
// missing here would pass through both conversions unchanged, so a new colour setting has to be
// added to this list as well.
bool isColorKey(const QString &key)
{
    return key == WebSiteBaseTheme::BackgroundColorKey || key == WebSiteBaseTheme::TextColorKey
           || key == WebSiteBaseTheme::AccentColorKey || key == WebSiteBaseTheme::HeaderColorKey
           || key == WebSiteBaseTheme::HeaderTextColorKey;
}

// Blends linearly from a (t = 0) to b (t = 1) in each channel; the result is opaque because alpha
// is not carried over. With a red of 255 and 31 and t = 0.05 the result is 255 * 0.95 + 31 * 0.05,
// about 244.
QColor mixed(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t), float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

// Gives the form #rrggbb, which leaves alpha out, so a translucent colour is written as an opaque
// one.
QString css(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

} // namespace

QString WebSiteThemeClass::localizedThemeName() const
{
    return L10n::core(themeNameLocalizationKey, Table);
}

QImage WebSiteThemeClass::platformThumbnail() const
{
    // A class without a maker gives a null image; calling an empty std::function would throw.
    if (!create)
        return {};
    WebSiteBaseTheme *theme = create();
    const QImage image = theme->thumbnailWithSize(QSize(320, 240));
    // The new theme comes with one use held by this method. It is given back only after the
    // picture is painted, and the theme must not be touched afterwards.
    theme->returnConfiguration();
    return image;
}

// The order of the entries is the order in which the kinds are offered. A stored web site refers
// to a kind by its identifier, so entries may be reordered, but a changed identifier would no
// longer be found for sites already stored.
const QList<WebSiteThemeClass> &WebSiteBaseTheme::availableThemeClasses()
{
    // Built on the first call and kept until the program ends, which is why pointers to its
    // entries can be handed out.
    static const QList<WebSiteThemeClass> classes = {
        {WebSiteClassicTheme::Identifier, QStringLiteral("_WebSiteTheme_Classic_Name"),
         [] { return static_cast<WebSiteBaseTheme *>(new WebSiteClassicTheme); }},
        {WebSiteModernTheme::Identifier, QStringLiteral("_WebSiteTheme_Modern_Name"),
         [] { return static_cast<WebSiteBaseTheme *>(new WebSiteModernTheme); }},
        {WebSiteCompactTheme::Identifier, QStringLiteral("_WebSiteTheme_Compact_Name"),
         [] { return static_cast<WebSiteBaseTheme *>(new WebSiteCompactTheme); }},
    };
    return classes;
}

const WebSiteThemeClass *WebSiteBaseTheme::themeClassWithIdentifier(const QString &identifier)
{
    // Identifiers are compared exactly, including case. The loop variable must stay a reference:
    // the address of a copy would dangle once the method returns.
    for (const WebSiteThemeClass &themeClass : availableThemeClasses())
        if (themeClass.themeIdentifier == identifier)
            return &themeClass;
    return nullptr;
}

WebSiteBaseTheme *WebSiteBaseTheme::createThemeWithIdentifier(const QString &identifier)
{
    const WebSiteThemeClass *themeClass = themeClassWithIdentifier(identifier);
    // An unknown identifier gives null, so callers have to check the result before using it.
    return themeClass ? themeClass->create() : nullptr;
}

// Describes each setting by its key, default and control. The defaults come from the virtual
// defaultValues(), so one list serves all kinds of theme.
QList<ConfigurationPropertyDescription> WebSiteBaseTheme::propertyDescriptions() const
{
    const QVariantMap defaults = defaultValues();
    const WebSiteThemeClass *themeClass = themeClassWithIdentifier(themeIdentifier());
    // The default title is the name of the kind, asked from the class and not from the theme's own
    // localizedThemeName(), since that one reads the very title being described here.
    const QString name = themeClass ? themeClass->localizedThemeName() : themeIdentifier();
    using namespace WebSiteControlDescriptions;
    // The popup entries stand in the order of their enum values (serif 0, sans serif 1, monospace
    // 2; top 0, side 1) and have to stay in step with them. The number controls use the same
    // limits as the accessors, so a value within them is not changed on reading.
    return {
        {ThemeTitleKey, name, textField("_WebSiteTheme_Title")},
        {BackgroundColorKey, defaults.value(BackgroundColorKey), color("_WebSiteTheme_BackgroundColor")},
        {TextColorKey, defaults.value(TextColorKey), color("_WebSiteTheme_TextColor")},
        {AccentColorKey, defaults.value(AccentColorKey), color("_WebSiteTheme_AccentColor")},
        {HeaderColorKey, defaults.value(HeaderColorKey), color("_WebSiteTheme_HeaderColor")},
        {HeaderTextColorKey, defaults.value(HeaderTextColorKey), color("_WebSiteTheme_HeaderTextColor")},
        {FontFamilyKey, defaults.value(FontFamilyKey),
         popup("_WebSiteTheme_FontFamily",
               {"_WebSiteTheme_FontFamily_Serif", "_WebSiteTheme_FontFamily_SansSerif",
                "_WebSiteTheme_FontFamily_Monospace"})},
        {FontSizeKey, defaults.value(FontSizeKey), number("_WebSiteTheme_FontSize", MinimumFontSize, MaximumFontSize, 1)},
        {ContentWidthKey, defaults.value(ContentWidthKey),
         number("_WebSiteTheme_ContentWidth", MinimumContentWidth, MaximumContentWidth, 20)},
        {CornerRadiusKey, defaults.value(CornerRadiusKey), number("_WebSiteTheme_CornerRadius", 0, MaximumCornerRadius, 1)},
        {NavigationLayoutKey, defaults.value(NavigationLayoutKey),
         popup("_WebSiteTheme_NavigationLayout",
               {"_WebSiteTheme_NavigationLayout_Top", "_WebSiteTheme_NavigationLayout_Side"})},
    };
}

// A title made up only of spaces counts as none. The fallback is the name of the kind, and then
// the bare identifier if the kind is not in the table.
QString WebSiteBaseTheme::localizedThemeName() const
{
    const QString title = themeTitle().trimmed();
    if (!title.isEmpty())
        return title;
    const WebSiteThemeClass *themeClass = themeClassWithIdentifier(themeIdentifier());
    return themeClass ? themeClass->localizedThemeName() : themeIdentifier();
}

// Accepts a QColor as well as colour text. If neither gives a valid colour, the theme's default is
// used, and black remains for a key without a usable default, so the result is valid in every
// case.
QColor WebSiteBaseTheme::colorValue(const QString &key) const
{
    const QVariant v = value(key);
    QColor color = v.metaType().id() == QMetaType::QColor ? v.value<QColor>() : QColor(v.toString());
    if (!color.isValid())
        color = QColor(defaultValues().value(key).toString());
    return color.isValid() ? color : QColor(Qt::black);
}

int WebSiteBaseTheme::fontFamily() const
{
    // A value that is not a number reads as 0 and so becomes the serif family; anything above the
    // range becomes monospace.
    return std::clamp(value(FontFamilyKey).toInt(), int(SerifFontFamily), int(MonospaceFontFamily));
}

int WebSiteBaseTheme::fontSize() const
{
    // The bounds are applied on reading, whatever was stored: 0 or unreadable text gives 10, and
    // 99 gives 24.
    return std::clamp(value(FontSizeKey).toInt(), MinimumFontSize, MaximumFontSize);
}

int WebSiteBaseTheme::contentWidth() const
{
    // Bounded in the same way, so 5000 gives 1600 and a value that is not a number gives 600.
    return std::clamp(value(ContentWidthKey).toInt(), MinimumContentWidth, MaximumContentWidth);
}

int WebSiteBaseTheme::cornerRadius() const
{
    // Zero is allowed and means square corners; a negative number becomes 0.
    return std::clamp(value(CornerRadiusKey).toInt(), 0, MaximumCornerRadius);
}

int WebSiteBaseTheme::navigationLayout() const
{
    // Both users of the layout treat everything but the side value as top navigation, and this
    // bound leaves just those two values.
    return std::clamp(value(NavigationLayoutKey).toInt(), int(TopNavigationLayout), int(SideNavigationLayout));
}

QString WebSiteBaseTheme::fontFamilyStack() const
{
    switch (fontFamily()) {
    case SansSerifFontFamily:
        return QStringLiteral("\"Helvetica Neue\", Arial, \"Liberation Sans\", sans-serif");
    case MonospaceFontFamily:
        return QStringLiteral("\"DejaVu Sans Mono\", Menlo, Consolas, monospace");
    // Since fontFamily() is bounded, only the serif family arrives here; the default label also
    // makes sure that every path returns a list.
    default:
        return QStringLiteral("Georgia, \"Times New Roman\", \"Liberation Serif\", serif");
    }
}

// Puts the sheet together from variables, base rules, common rules and the rules of one layout.
// The colours, radius and width are written once as custom properties, and the later rules refer
// to them by name, so those rules are the same text for every theme.
QString WebSiteBaseTheme::styleSheet() const
{
    const QColor background = backgroundColor();
    const QColor foreground = textColor();
    const QColor accent = accentColor();
    // The starting colour differs on purpose of use: muted text goes from the text colour 45
    // percent towards the background, while panel and rule go from the background slightly towards
    // the text. They therefore follow dark themes as well as light ones.
    const QColor muted = mixed(foreground, background, 0.45);
    const QColor panel = mixed(background, foreground, 0.05);
    const QColor rule = mixed(background, foreground, 0.18);
    const bool side = navigationLayout() == SideNavigationLayout;
    QString sheet;
    // The eight colours are filled in by one call. Each later arg() replaces the lowest marker
    // still left, so the radius has to come before the width: %9 is the radius and %10 the width.
    sheet += QStringLiteral(":root{--bg:%1;--fg:%2;--accent:%3;--muted:%4;--panel:%5;--rule:%6;"
                            "--header:%7;--header-fg:%8;--radius:%9px;--width:%10px;}\n")
                 .arg(css(background), css(foreground), css(accent), css(muted), css(panel), css(rule),
                      css(headerColor()), css(headerTextColor()))
                 .arg(cornerRadius())
                 .arg(contentWidth());
    // The font list is inserted without escaping, which works because it is one of the fixed texts
    // of fontFamilyStack().
    sheet += QStringLiteral("*{box-sizing:border-box}\n"
                            "html,body{margin:0;padding:0}\n"
                            "body{background:var(--bg);color:var(--fg);font-family:%1;font-size:%2px;line-height:1.5}\n")
                 .arg(fontFamilyStack())
                 .arg(fontSize());
    // This text is appended without arg(), so its percent signs stay as they are.
    sheet += QStringLiteral(
        "a{color:var(--accent);text-decoration:none}a:hover{text-decoration:underline}\n"
        "header.site{background:var(--header);color:var(--header-fg);padding:18px 24px}\n"
        "header.site a{color:var(--header-fg)}\n"
        "header.site h1{margin:0;font-size:1.8em;font-weight:normal}\n"
        "header.site p{margin:4px 0 0;opacity:.85}\n"
        "nav.site ul{list-style:none;margin:0;padding:0}\n"
        "nav.site a{display:block;padding:6px 12px;border-radius:var(--radius)}\n"
        "nav.site a:hover{background:var(--panel);text-decoration:none}\n"
        ".search input{width:100%;padding:6px 8px;font:inherit;border:1px solid var(--rule);"
        "border-radius:var(--radius);background:var(--bg);color:var(--fg)}\n"
        ".search ol{list-style:none;margin:4px 0 0;padding:0}\n"
        "main{padding:16px 24px}\n"
        "h2{color:var(--accent);font-weight:normal;border-bottom:1px solid var(--rule);padding-bottom:4px}\n"
        "section.card{background:var(--panel);border-radius:var(--radius);padding:8px 16px;margin:0 0 16px}\n"
        "table{border-collapse:collapse;width:100%}\n"
        "th,td{text-align:left;vertical-align:top;padding:4px 8px;border-bottom:1px solid var(--rule)}\n"
        "th{color:var(--muted);font-weight:normal;width:30%}\n"
        "ul.names{columns:3 14em;padding-left:1.2em}\n"
        ".muted,.living{color:var(--muted)}\n"
        "figure{display:inline-block;margin:0 12px 12px 0;max-width:220px}\n"
        "figure img{max-width:100%;border-radius:var(--radius)}\n"
        "figcaption{color:var(--muted);font-size:.9em}\n"
        "footer.site{color:var(--muted);padding:16px 24px;border-top:1px solid var(--rule);font-size:.9em}\n");
    // Exactly one layout block is added. Both style the same .frame and nav.site elements, so the
    // page markup need not differ between them.
    if (side) {
        // The navigation keeps a fixed 14em column and main takes the rest. Without min-width:0 a
        // flex item does not shrink below its content, and a wide table could push main out of the
        // frame.
        sheet += QStringLiteral(
            ".frame{display:flex;max-width:var(--width);margin:0 auto}\n"
            "nav.site{flex:0 0 14em;padding:16px 8px;border-right:1px solid var(--rule)}\n"
            ".frame>main{flex:1 1 auto;min-width:0}\n");
    } else {
        // The navigation becomes a wrapping row; the automatic left margin moves the search field
        // to its right end.
        sheet += QStringLiteral(
            ".frame{max-width:var(--width);margin:0 auto}\n"
            "nav.site{border-bottom:1px solid var(--rule);padding:4px 16px;display:flex;flex-wrap:wrap;"
            "align-items:center;gap:8px}\n"
            "nav.site ul{display:flex;flex-wrap:wrap}\n"
            "nav.site .search{margin-left:auto;min-width:14em}\n");
    }
    return sheet;
}

// Paints a simplified page whose parts are mostly fractions of the requested size, so the same
// code serves small and large pictures. It does not render the style sheet: a change of layout or
// blending there has to be repeated here by hand.
QImage WebSiteBaseTheme::thumbnailWithSize(const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(backgroundColor());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Kept as doubles so that the divisions below are not cut to whole numbers.
    const double w = size.width(), h = size.height();
    // The radius setting is taken as pixels at a width of 320 and scaled from there: 10 stays 10
    // at 320 and becomes 5 at 160.
    const double radius = cornerRadius() * w / 320.0;
    const QColor foreground = textColor();
    const QColor rule = mixed(backgroundColor(), foreground, 0.18);
    const QColor panel = mixed(backgroundColor(), foreground, 0.06);
    // Header band with the site's title as a bar of the header text colour.
    const double headerHeight = h * 0.2;
    painter.fillRect(QRectF(0, 0, w, headerHeight), headerColor());
    // From here on shapes are filled without an outline; each one takes the brush set last.
    painter.setPen(Qt::NoPen);
    painter.setBrush(headerTextColor());
    painter.drawRoundedRect(QRectF(w * 0.06, headerHeight * 0.35, w * 0.45, headerHeight * 0.3), 2, 2);
    // Starts as everything below the header; the chosen layout then cuts off the space of its
    // navigation, and the card is placed in what remains.
    QRectF content(0, headerHeight, w, h - headerHeight);
    if (navigationLayout() == SideNavigationLayout) {
        const double navWidth = w * 0.25;
        painter.setBrush(panel);
        painter.drawRect(QRectF(0, headerHeight, navWidth, h - headerHeight));
        painter.setBrush(accentColor());
        for (int i = 0; i < 5; ++i)
            painter.drawRoundedRect(QRectF(w * 0.03, headerHeight + h * (0.06 + i * 0.08), navWidth * 0.7, h * 0.035),
                                    radius / 2, radius / 2);
        // Moves only the left edge and keeps the right one. At 320 by 240 the content then starts
        // at x = 80.
        content.setLeft(navWidth);
    } else {
        painter.setBrush(accentColor());
        for (int i = 0; i < 4; ++i)
            painter.drawRoundedRect(QRectF(w * (0.06 + i * 0.16), headerHeight + h * 0.03, w * 0.12, h * 0.035),
                                    radius / 2, radius / 2);
        // The dividing line is at least one pixel thick, so it does not fade away in small
        // pictures; at a height of 480 it is two.
        painter.fillRect(QRectF(0, headerHeight + h * 0.09, w, std::max(1.0, h / 240)), rule);
        // At 320 by 240 the header ends at 48 and the content starts at 72, below the links and
        // the dividing line.
        content.setTop(headerHeight + h * 0.1);
    }
    // A card with heading and text lines; the line height follows the font size setting.
    const QRectF card = content.adjusted(w * 0.05, h * 0.05, -w * 0.05, -h * 0.05);
    painter.setBrush(panel);
    painter.drawRoundedRect(card, radius, radius);
    painter.setBrush(accentColor());
    painter.drawRoundedRect(QRectF(card.left() + w * 0.04, card.top() + h * 0.04, card.width() * 0.5, h * 0.05), 2, 2);
    // At a height of 240 a font size of 13 gives 240 * (0.02 + 13 / 900), about 8.3 pixels per
    // line. The constant part softens the effect of the setting.
    const double lineHeight = h * (0.02 + fontSize() / 900.0);
    painter.setBrush(foreground);
    double y = card.top() + h * 0.14;
    // Draws only lines that fit above the card's bottom margin, so a larger font shows fewer of
    // them.
    for (int i = 0; y + lineHeight < card.bottom() - h * 0.03; ++i) {
        // Every third line (i = 2, 5, 8) is shorter, like the end of a paragraph.
        const double lineWidth = card.width() * (i % 3 == 2 ? 0.55 : 0.85);
        painter.drawRoundedRect(QRectF(card.left() + w * 0.04, y, lineWidth, lineHeight * 0.5), 1, 1);
        y += lineHeight;
    }
    return image;
}

// The resets run inside one transaction; an early return added between begin and end would leave
// it open.
void WebSiteBaseTheme::resetToDefaults()
{
    beginTransaction();
    for (const QString &name : propertyNames())
        resetValueForPropertyName(name);
    endTransaction();
}

// Colours are stored as text such as #fbf7ee, whether they arrive as a QColor or as text; an
// invalid colour is stored as a null value. Other values pass unchanged, since their bounds are
// applied by the accessors.
QVariant WebSiteBaseTheme::valueForStore(const QString &propertyName, const QVariant &value) const
{
    if (isColorKey(propertyName)) {
        const QColor color = value.metaType().id() == QMetaType::QColor ? value.value<QColor>() : QColor(value.toString());
        return color.isValid() ? QVariant(color.name(QColor::HexRgb)) : QVariant();
    }
    return value;
}

// The counterpart of valueForStore(): colour text becomes a QColor again. A null or unreadable
// entry gives the property's default, so one damaged colour does not affect the other settings.
QVariant WebSiteBaseTheme::valueFromStore(const QString &propertyName, const QVariant &stored) const
{
    if (isColorKey(propertyName)) {
        const QColor color(stored.toString());
        return color.isValid() ? QVariant::fromValue(color) : defaultValueForPropertyName(propertyName);
    }
    return stored;
}

// Supplies a value for every key except the title, whose default is the name of the kind. The
// numbers have to lie within the accessors' bounds, or the reading side would change them.
QVariantMap WebSiteClassicTheme::defaultValues() const
{
    return {{BackgroundColorKey, QVariant::fromValue(QColor(0xfb, 0xf7, 0xee))},
            {TextColorKey, QVariant::fromValue(QColor(0x2b, 0x24, 0x1e))},
            {AccentColorKey, QVariant::fromValue(QColor(0x8a, 0x2c, 0x1c))},
            {HeaderColorKey, QVariant::fromValue(QColor(0x5a, 0x3d, 0x2b))},
            {HeaderTextColorKey, QVariant::fromValue(QColor(0xfb, 0xf1, 0xdc))},
            {FontFamilyKey, int(SerifFontFamily)},
            {FontSizeKey, 17},
            {ContentWidthKey, 960},
            {CornerRadiusKey, 2},
            {NavigationLayoutKey, int(TopNavigationLayout)}};
}

// The one kind whose default layout is side navigation; its wide content leaves room for that
// column.
QVariantMap WebSiteModernTheme::defaultValues() const
{
    return {{BackgroundColorKey, QVariant::fromValue(QColor(0xff, 0xff, 0xff))},
            {TextColorKey, QVariant::fromValue(QColor(0x1f, 0x29, 0x33))},
            {AccentColorKey, QVariant::fromValue(QColor(0x1f, 0x6f, 0xc5))},
            {HeaderColorKey, QVariant::fromValue(QColor(0x10, 0x2a, 0x43))},
            {HeaderTextColorKey, QVariant::fromValue(QColor(0xff, 0xff, 0xff))},
            {FontFamilyKey, int(SansSerifFontFamily)},
            {FontSizeKey, 16},
            {ContentWidthKey, 1180},
            {CornerRadiusKey, 10},
            {NavigationLayoutKey, int(SideNavigationLayout)}};
}

// The header is light here, so its text colour is the dark one of the page; the two have to be
// changed together to stay readable.
QVariantMap WebSiteCompactTheme::defaultValues() const
{
    return {{BackgroundColorKey, QVariant::fromValue(QColor(0xf4, 0xf5, 0xf6))},
            {TextColorKey, QVariant::fromValue(QColor(0x22, 0x22, 0x22))},
            {AccentColorKey, QVariant::fromValue(QColor(0x2e, 0x7d, 0x32))},
            {HeaderColorKey, QVariant::fromValue(QColor(0xdd, 0xe2, 0xe6))},
            {HeaderTextColorKey, QVariant::fromValue(QColor(0x22, 0x22, 0x22))},
            {FontFamilyKey, int(SansSerifFontFamily)},
            {FontSizeKey, 13},
            {ContentWidthKey, 900},
            {CornerRadiusKey, 0},
            {NavigationLayoutKey, int(TopNavigationLayout)}};
}
