/*
 * Holds a web site's settings together with an ordered list of themes and the index of the
 * selected one, and converts all of it to and from versioned JSON. A new site starts with the
 * first available theme, which stored themes replace when at least one can be restored. Because
 * the selection is an index, methods that move or remove themes look the selected theme up again
 * afterwards. Adding, removing, reordering and resetting run between a will-change and a
 * did-change notice for the theme list.
 */
#include "WebSite.h"

#include "WebSiteBaseTheme.h"
#include "WebSiteConfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString VersionKey = QStringLiteral("version");
const QString SettingsKey = QStringLiteral("settings");
const QString ThemeListKey = QStringLiteral("themes");
const QString IdentifierKey = QStringLiteral("identifier");
const QString SelectedThemeKey = QStringLiteral("selectedTheme");

Error storedFormError(int code, const QString &why)
{
    return Error(WebSite::ErrorDomain, code, QStringLiteral("The web site could not be read: %1.").arg(why));
}

} // namespace

WebSite::WebSite()
    : m_configuration(new WebSiteConfiguration)
{
    const QList<WebSiteThemeClass> &classes = WebSiteBaseTheme::availableThemeClasses();
    if (!classes.isEmpty()) {
        m_themes.append(classes.first().create());
        m_selectedThemeIndex = 0;
    }
}

WebSite::~WebSite()
{
    clearThemes();
    m_configuration->returnConfiguration();
}

void WebSite::clearThemes()
{
    // Each theme is handed back through returnConfiguration() before the list forgets it. The
    // index becomes -1, meaning no selection, until a caller sets a new one.
    for (WebSiteBaseTheme *theme : std::as_const(m_themes))
        theme->returnConfiguration();
    m_themes.clear();
    m_selectedThemeIndex = -1;
}

// Returns a site in every case, never null. Empty data gives a default site without an error;
// unreadable data or an unknown version gives a default site with the error set, if the caller
// passed one.
std::unique_ptr<WebSite> WebSite::webSiteFromStoredData(const QByteArray &data, Error *error)
{
    auto site = std::make_unique<WebSite>();
    if (error)
        *error = Error();
    if (data.isEmpty())
        return site;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (!document.isObject()) {
        if (error)
            *error = storedFormError(1, parseError.errorString());
        return site;
    }
    const QJsonObject root = document.object();
    // A missing or non-numeric version reads as 0 and is refused by the range check, as is a form
    // newer than StoredFormVersion.
    const int version = root.value(VersionKey).toInt();
    if (version < 1 || version > StoredFormVersion) {
        if (error)
            *error = storedFormError(2, QStringLiteral("unknown version %1").arg(version));
        return site;
    }
    site->m_configuration->setStoredValues(root.value(SettingsKey).toObject().toVariantMap());
    const QJsonArray themes = root.value(ThemeListKey).toArray();
    QList<WebSiteBaseTheme *> restored;
    for (const QJsonValue &entry : themes) {
        const QJsonObject object = entry.toObject();
        WebSiteBaseTheme *theme = WebSiteBaseTheme::createThemeWithIdentifier(object.value(IdentifierKey).toString());
        // An identifier no theme class answers to is skipped, and the remaining themes still load.
        if (!theme)
            continue;
        theme->setStoredValues(object.value(SettingsKey).toObject().toVariantMap());
        restored.append(theme);
    }
    // With nothing restored, the constructor's default theme stays. Otherwise it is returned
    // first, so it doesn't mix with the stored ones.
    if (!restored.isEmpty()) {
        site->clearThemes();
        site->m_themes = restored;
        const int selected = root.value(SelectedThemeKey).toInt(0);
        // An index outside the restored list falls back to the first theme: with two themes, 0 and
        // 1 are kept, while 2 or -1 becomes 0.
        site->m_selectedThemeIndex = selected >= 0 && selected < restored.size() ? selected : 0;
    }
    return site;
}

QByteArray WebSite::storedData() const
{
    QJsonArray themes;
    for (WebSiteBaseTheme *theme : m_themes)
        themes.append(QJsonObject{{IdentifierKey, theme->themeIdentifier()},
                                  {SettingsKey, QJsonObject::fromVariantMap(theme->storedValues())}});
    const QJsonObject root{{VersionKey, StoredFormVersion},
                           {SettingsKey, QJsonObject::fromVariantMap(m_configuration->storedValues())},
                           {ThemeListKey, themes},
                           {SelectedThemeKey, m_selectedThemeIndex}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::unique_ptr<WebSite> WebSite::copy() const
{
    // Going through the stored form gives the copy its own configuration and theme objects, so
    // changing one site leaves the other alone.
    return webSiteFromStoredData(storedData());
}

void WebSite::setSelectedTheme(WebSiteBaseTheme *theme)
{
    // A theme that isn't in the list gives -1, which clears the selection.
    m_selectedThemeIndex = int(m_themes.indexOf(theme));
}

void WebSite::announceThemesChange(const std::function<void()> &change)
{
    m_observable.willChangeValueForKey(ThemesKey);
    change();
    m_observable.didChangeValueForKey(ThemesKey);
}

void WebSite::reorderTheme(WebSiteBaseTheme *theme, int index)
{
    const int from = int(m_themes.indexOf(theme));
    if (from < 0)
        return;
    // A target past either end is clamped: in a list of three, 7 becomes 2 and -4 becomes 0.
    const int to = std::clamp(index, 0, int(m_themes.size()) - 1);
    if (from == to)
        return;
    // Remembered by pointer, as the move shifts indexes. With A, B, C and B selected (1), moving A
    // to 2 gives B, C, A, and the selection becomes 0.
    WebSiteBaseTheme *selected = selectedTheme();
    announceThemesChange([&] {
        m_themes.move(from, to);
        m_selectedThemeIndex = int(m_themes.indexOf(selected));
    });
}

void WebSite::resetWebSiteTheme(WebSiteBaseTheme *theme)
{
    if (!m_themes.contains(theme))
        return;
    announceThemesChange([&] { theme->resetToDefaults(); });
}

bool WebSite::canRemoveWebSiteTheme(WebSiteBaseTheme *theme) const
{
    // The last theme can't be removed, so a removal never leaves the list empty.
    return m_themes.size() > 1 && m_themes.contains(theme);
}

void WebSite::removeWebSiteTheme(WebSiteBaseTheme *theme)
{
    if (!canRemoveWebSiteTheme(theme))
        return;
    WebSiteBaseTheme *selected = selectedTheme();
    announceThemesChange([&] {
        m_themes.removeOne(theme);
        m_selectedThemeIndex = selected == theme ? 0 : int(m_themes.indexOf(selected));
    });
    // Returned only after the did-change notice, so the theme is still held while observers are
    // told of its removal.
    theme->returnConfiguration();
}

WebSiteBaseTheme *WebSite::addWebSiteThemeWithIdentifier(const QString &identifier, ManagedObjectContext *context)
{
    Q_UNUSED(context)
    WebSiteBaseTheme *theme = WebSiteBaseTheme::createThemeWithIdentifier(identifier);
    if (!theme)
        return nullptr;
    announceThemesChange([&] {
        m_themes.append(theme);
        // The first theme added to a site without a selection becomes the selected one; otherwise
        // the selection stays, since appending shifts no index.
        if (m_selectedThemeIndex < 0)
            m_selectedThemeIndex = 0;
    });
    return theme;
}
