#pragma once

#include "WebSiteSnapshot.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

// Writes the pages of a web site from its snapshot: UTF-8 HTML5 pages, one style sheet, one
// small script and the search index (a script that file:// pages can load), with no resource
// from outside. Every page is a folder's "index.html"; for local viewing (mode 2) links name
// the "index.html", for a web server (mode 1) they end at the folder. Every text of the tree is
// escaped for HTML; file names come from identifiers only. Safe to use on any one thread.
class WebSiteWriter
{
public:
    static inline const QString ErrorDomain = QStringLiteral("WebSiteWriter");
    enum ExportMode { WebServerExportMode = 1, LocalViewingExportMode = 2 };
    // The file every written site carries, so that a later export knows the folder is one of
    // ours and which of its files it wrote.
    static inline const QString MarkerFileName = QStringLiteral(".arborlore-website");
    // The marker's text: a first line that names it, then every file the export wrote relative
    // to the site's root, one a line, percent-encoded.
    static QByteArray markerContents(const QStringList &writtenPaths);
    // The files a marker lists. False for a text that is no marker with a list (an older
    // marker names no files) or that lists a path leading out of the folder or to the marker.
    static bool pathsListedInMarker(const QByteArray &contents, QSet<QString> *paths);

    WebSiteWriter(std::shared_ptr<const WebSiteSnapshot> snapshot, int mode);

    int mode() const { return m_mode; }
    // A query the pages add to the style sheet's and script's addresses ("?r=3"), so that a
    // browser showing a preview that changed does not keep the old ones. None by default.
    void setAssetQuery(const QString &query) { m_assetQuery = query; }
    const WebSiteSnapshot &snapshot() const { return *m_snapshot; }

    // Every file of the site relative to its root ("index.html", "persons/<id>/index.html",
    // "media/<id>/file.jpg", …), pages first.
    QStringList filePaths() const;
    // A file of the site; media files are read from the tree's media folder. Empty and found
    // false for a path the site does not have.
    QByteArray contentsOfPath(const QString &path, bool *found = nullptr) const;
    // The mime type of a path of the site.
    static QString mimeTypeForPath(const QString &path);

    // Writes every file into the folder (which must exist), then the marker. Progress runs from
    // 0 to 100; cancelling stops between files with an error. A snapshot that left the persons'
    // details out has them taken a slice at a time by fillPersonDetails (the caller runs
    // WebSiteSnapshot::fillPersonDetails on the main thread and answers its result; without
    // one it is called here, which is for the main thread only), and let go of once the
    // slice's pages are written.
    Error writeToFolder(const QString &folderPath, const std::function<void(int percent)> &progress = {},
                        const std::atomic_bool *cancelled = nullptr,
                        const std::function<bool(int first, int count)> &fillPersonDetails = {});

    static QString escape(const QString &text);
    // The keys of the page texts (table "CoreWebSiteExport") a snapshot carries.
    static const QStringList &textKeys();

private:
    QString text(const char *key) const;
    QString link(int depth, const QString &folder) const;
    QString page(int depth, const QString &title, const QString &body, bool isIndex = false) const;
    QString indexPage() const;
    QString surnamePage(int surname) const;
    QString personPage(int person) const;
    QString placesPage() const;
    QString placePage(int place) const;
    QString sourcesPage() const;
    QString sourcePage(int source) const;
    QString mediaListPage() const;
    QString mediaPage(int media) const;
    QByteArray searchIndex() const;
    void indexPlacesSourcesAndMedia();
    QString personLink(int depth, int person) const;
    QString eventsTable(int depth, const QList<WebSiteSnapshot::Event> &events) const;

    std::shared_ptr<const WebSiteSnapshot> m_snapshot;
    int m_mode;
    QString m_assetQuery;
    // Surnames in order, each with its persons in order; and the surname of each person.
    QStringList m_surnames;
    QList<QList<int>> m_surnamePersons;
    QList<int> m_personSurname;
    QHash<QString, int> m_personByIdentifier, m_placeByIdentifier, m_sourceByIdentifier, m_mediaByIdentifier;
};
