#pragma once

#include "platform/Error.h"
#include "platform/Observable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class BaseConfiguration;
class ManagedObjectContext;
class WebSiteBaseTheme;
class WebSiteConfiguration;

// A web site of the tree as the user set it up: its settings and its themes in order, one of
// them selected. Its stored form is a versioned JSON document (what "SavedWebsite" keeps in its
// configurationData). The web site holds one use of each configuration; a holder that keeps one
// longer (an options panel) takes its own use. Changes to the list of themes are announced
// under ThemesKey. Main thread only.
class WebSite
{
public:
    static inline const QString ErrorDomain = QStringLiteral("WebSite");
    static constexpr int StoredFormVersion = 1;
    static inline const QString ThemesKey = QStringLiteral("themes");

    // Default settings and one theme of the first kind.
    WebSite();
    ~WebSite();
    WebSite(const WebSite &) = delete;
    WebSite &operator=(const WebSite &) = delete;

    // The web site of the stored form; an empty form gives the defaults. A damaged form or one
    // of a later version gives the defaults and the error says why; unknown themes are left out.
    static std::unique_ptr<WebSite> webSiteFromStoredData(const QByteArray &data, Error *error = nullptr);
    QByteArray storedData() const;
    std::unique_ptr<WebSite> copy() const;

    WebSiteConfiguration *webSiteConfiguration() const { return m_configuration; }

    const QList<WebSiteBaseTheme *> &themes() const { return m_themes; }
    int selectedThemeIndex() const { return m_selectedThemeIndex; }
    WebSiteBaseTheme *selectedTheme() const { return m_themes.value(m_selectedThemeIndex); }
    // A theme of this site becomes the selected one; anything else selects none.
    void setSelectedTheme(WebSiteBaseTheme *theme);

    // Moves a theme of this site to the index (bounded to the list); others are ignored.
    void reorderTheme(WebSiteBaseTheme *theme, int index);
    void resetWebSiteTheme(WebSiteBaseTheme *theme);
    // Whether the theme may be removed: a theme of the site while it has another one.
    bool canRemoveWebSiteTheme(WebSiteBaseTheme *theme) const;
    void removeWebSiteTheme(WebSiteBaseTheme *theme);
    // Appends a new theme of the kind (the same kind may be added any number of times); null
    // for an unknown kind. The context is that of the site's tree (kept for themes that look
    // into it).
    WebSiteBaseTheme *addWebSiteThemeWithIdentifier(const QString &identifier, ManagedObjectContext *context);

    Observable &observable() { return m_observable; }

private:
    void clearThemes();
    void announceThemesChange(const std::function<void()> &change);

    WebSiteConfiguration *m_configuration = nullptr;
    QList<WebSiteBaseTheme *> m_themes;
    int m_selectedThemeIndex = -1;
    Observable m_observable;
};
