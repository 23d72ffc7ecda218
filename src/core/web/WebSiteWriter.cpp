/*
 * Turns a WebSiteSnapshot into the files of a static web site: HTML pages, a style sheet, a script
 * with its search index, and copies of the media files. filePaths() lists the site's relative
 * paths and contentsOfPath() maps such a path back to its contents, so the two must agree on
 * folders, identifiers and surname numbers. writeToFolder() joins them on a few threads and, for a
 * snapshot with pending details, fills and releases the persons slice by slice. When all is
 * written it leaves a marker listing the files, which pathsListedInMarker() reads back.
 */
#include "WebSiteWriter.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentMap>

#include <numeric>

namespace {

// Each folder name ends with a slash, so paths are put together by plain joining and startsWith()
// cannot match a longer folder name. contentsOfPath() compares against the names without the
// slash, so a change here has to be made there too.
const QString PersonsFolder = QStringLiteral("persons/");
const QString SurnamesFolder = QStringLiteral("surnames/");
const QString PlacesFolder = QStringLiteral("places/");
const QString SourcesFolder = QStringLiteral("sources/");
const QString MediaFolder = QStringLiteral("media/");
const QString IndexFile = QStringLiteral("index.html");

// Reads data-root, data-index and data-asset, which page() writes on the body, to build addresses
// that work at every depth. An index entry is name, folder and life span, as searchIndex() writes
// them, and at most 50 matches are shown. Names are set through textContent, so angle brackets in
// a name stay text. The index is loaded by a script element, which also works for pages opened
// straight from disk.
const char *const Script = R"JS(// Search of the persons of the site; the index is loaded when the field is first used.
(function () {
  var root = document.body.getAttribute('data-root') || '';
  var suffix = document.body.getAttribute('data-index') || '';
  var query = document.body.getAttribute('data-asset') || '';
  var field = document.getElementById('search');
  var list = document.getElementById('search-results');
  if (!field || !list) return;
  var requested = false;
  function load() {
    if (requested) return;
    requested = true;
    var script = document.createElement('script');
    script.src = root + 'search-index.js' + query;
    script.onload = update;
    document.head.appendChild(script);
  }
  function update() {
    var entries = window.arborloreSearchIndex || [];
    var query = field.value.trim().toLowerCase();
    while (list.firstChild) list.removeChild(list.firstChild);
    if (query.length === 0) return;
    var shown = 0;
    for (var i = 0; i < entries.length && shown < 50; ++i) {
      if (entries[i][0].toLowerCase().indexOf(query) < 0) continue;
      var item = document.createElement('li');
      var link = document.createElement('a');
      link.href = root + entries[i][1] + suffix;
      link.textContent = entries[i][0] + (entries[i][2] ? ' (' + entries[i][2] + ')' : '');
      item.appendChild(link);
      list.appendChild(item);
      ++shown;
    }
  }
  field.addEventListener('focus', load);
  field.addEventListener('input', function () { load(); update(); });
})();
)JS";

} // namespace

// The keys that text() can resolve. snapshotOfTree() looks up exactly these, so a key used on a
// page but not listed here would appear there as its bare name.
const QStringList &WebSiteWriter::textKeys()
{
    static const QStringList keys = {
        QStringLiteral("_WebSitePage_Home"),         QStringLiteral("_WebSitePage_Surnames"),
        QStringLiteral("_WebSitePage_Places"),       QStringLiteral("_WebSitePage_Sources"),
        QStringLiteral("_WebSitePage_Media"),        QStringLiteral("_WebSitePage_Search"),
        QStringLiteral("_WebSitePage_NoSurname"),    QStringLiteral("_WebSitePage_PersonCount"),
        QStringLiteral("_WebSitePage_Events"),       QStringLiteral("_WebSitePage_Parents"),
        QStringLiteral("_WebSitePage_Families"),     QStringLiteral("_WebSitePage_Partner"),
        QStringLiteral("_WebSitePage_Children"),     QStringLiteral("_WebSitePage_LivingDetailsHidden"),
        QStringLiteral("_WebSitePage_CitedFor"),     QStringLiteral("_WebSitePage_EventsAtPlace"),
        QStringLiteral("_WebSitePage_Author"),       QStringLiteral("_WebSitePage_ShownWith"),
        QStringLiteral("_WebSitePage_Event"),        QStringLiteral("_WebSitePage_Date"),
        QStringLiteral("_WebSitePage_Place"),        QStringLiteral("_WebSitePage_OpenWebAddress"),
        QStringLiteral("_WebSitePage_OpenFile"),     QStringLiteral("_WebSitePage_UnknownPartner"),
        QStringLiteral("_WebSitePage_MadeWith"),     QStringLiteral("_WebSitePage_Sources_Cited"),
        QStringLiteral("_WebSitePage_Unnamed"),
    };
    return keys;
}

// Any mode other than WebServerExportMode is taken as LocalViewingExportMode. Of the persons only
// surname, given names, life span and identifier are read, which a snapshot with pending details
// holds too.
WebSiteWriter::WebSiteWriter(std::shared_ptr<const WebSiteSnapshot> snapshot, int mode)
    : m_snapshot(std::move(snapshot))
    , m_mode(mode == WebServerExportMode ? WebServerExportMode : LocalViewingExportMode)
{
    const WebSiteSnapshot &s = *m_snapshot;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    QHash<QString, int> surnameIndex;
    QList<QString> keys;
    for (int i = 0; i < s.persons.size(); ++i) {
        const QString key = s.persons.at(i).surname;
        if (!surnameIndex.contains(key)) {
            surnameIndex.insert(key, int(keys.size()));
            keys.append(key);
        }
    }
    // Sorts positions in keys rather than the keys, since surnameIndex still refers to the
    // unsorted positions. With the keys Smith, empty, Adams the order becomes 2, 0, 1.
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // The persons without a surname come last.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (keys.at(a).isEmpty() != keys.at(b).isEmpty())
            return keys.at(b).isEmpty();
        return collator.compare(keys.at(a), keys.at(b)) < 0;
    });
    // The inverse of order: it turns a position in keys into one in m_surnames. In that example
    // rank is 1, 2, 0 and m_surnames is Adams, Smith, empty.
    QList<int> rank(keys.size());
    for (int i = 0; i < order.size(); ++i) {
        rank[order.at(i)] = i;
        m_surnames.append(keys.at(order.at(i)));
    }
    m_surnamePersons.resize(m_surnames.size());
    m_personSurname.resize(s.persons.size());
    for (int i = 0; i < s.persons.size(); ++i) {
        const int surname = rank.at(surnameIndex.value(s.persons.at(i).surname));
        m_personSurname[i] = surname;
        m_surnamePersons[surname].append(i);
    }
    // Within a surname by given names, then by life span compared as text, so among namesakes
    // 1890–1950 comes before 1901–1975.
    for (QList<int> &persons : m_surnamePersons)
        std::sort(persons.begin(), persons.end(), [&](int a, int b) {
            const int c = collator.compare(s.persons.at(a).givenNames, s.persons.at(b).givenNames);
            return c != 0 ? c < 0 : s.persons.at(a).lifeSpan < s.persons.at(b).lifeSpan;
        });
    for (int i = 0; i < s.persons.size(); ++i)
        m_personByIdentifier.insert(s.persons.at(i).identifier, i);
    indexPlacesSourcesAndMedia();
}

// Clears and rebuilds, so it can be called again: writeToFolder() does so after the last slice,
// when the filling may have added places, sources or media the constructor did not see.
void WebSiteWriter::indexPlacesSourcesAndMedia()
{
    const WebSiteSnapshot &s = *m_snapshot;
    m_placeByIdentifier.clear();
    m_sourceByIdentifier.clear();
    m_mediaByIdentifier.clear();
    for (int i = 0; i < s.places.size(); ++i)
        m_placeByIdentifier.insert(s.places.at(i).identifier, i);
    for (int i = 0; i < s.sources.size(); ++i)
        m_sourceByIdentifier.insert(s.sources.at(i).identifier, i);
    for (int i = 0; i < s.media.size(); ++i)
        m_mediaByIdentifier.insert(s.media.at(i).identifier, i);
}

// Serves for text between tags and in quoted attributes alike, as both kinds of quote are
// replaced. The text is gone through once, so the ampersand of an entity just written is not
// escaped again. Calling it twice on the same text would show the entities to the reader.
QString WebSiteWriter::escape(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            // Control characters other than white space have no place in a page.
            if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
                out += u' ';
            else
                out += c;
        }
    }
    return out;
}

// Falls back to the key itself when the snapshot has no such text, so a missing one shows up by
// name. The result is plain text that the caller still has to escape.
QString WebSiteWriter::text(const char *key) const
{
    const QString name = QString::fromLatin1(key);
    return m_snapshot->texts.value(name, name);
}

// depth is the number of folders between the page and the site's root, and folder is empty or ends
// with a slash. From depth 2, places/p1/ becomes ../../places/p1/index.html for local viewing,
// because a browser opening files from disk does not pick index.html by itself. For a web server,
// which usually does, it stays ../../places/p1/.
QString WebSiteWriter::link(int depth, const QString &folder) const
{
    QString target = QStringLiteral("../").repeated(depth) + folder;
    if (m_mode == LocalViewingExportMode)
        return target + IndexFile;
    // At depth 0 the address of the root would be empty, which a browser takes as the open page
    // itself; ./ names the folder instead.
    return target.isEmpty() ? QStringLiteral("./") : target;
}

// Wraps a body in the frame shared by the pages. title is plain text and is escaped here; body
// must be finished HTML, as it is put in unchanged. depth must match the folder the page is
// written to, or the style sheet, the script and the links miss their targets.
QString WebSiteWriter::page(int depth, const QString &title, const QString &body, bool isIndex) const
{
    const WebSiteSnapshot &s = *m_snapshot;
    const QString root = QStringLiteral("../").repeated(depth);
    QString html;
    html.reserve(body.size() + 2048);
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    const QString pageTitle = title == s.title || title.isEmpty() ? s.title : title + QStringLiteral(" – ") + s.title;
    html += QStringLiteral("<title>%1</title>\n").arg(escape(pageTitle.isEmpty() ? text("_WebSitePage_Home") : pageTitle));
    html += QStringLiteral("<link rel=\"stylesheet\" href=\"%1style.css%2\">\n</head>\n").arg(root, m_assetQuery);
    // script.js reads these three to load the index and build its links. data-index is index.html
    // for local viewing and empty for a web server, in step with link().
    html += QStringLiteral("<body data-root=\"%1\" data-index=\"%2\" data-asset=\"%3\">\n")
                .arg(root, m_mode == LocalViewingExportMode ? IndexFile : QString(), m_assetQuery);
    html += QStringLiteral("<header class=\"site\"><h1><a href=\"%1\">%2</a></h1>")
                .arg(link(depth, QString()), escape(s.title));
    if (isIndex && !s.introduction.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(escape(s.introduction));
    html += QStringLiteral("</header>\n<div class=\"frame\">\n<nav class=\"site\"><ul>");
    html += QStringLiteral("<li><a href=\"%1\">%2</a></li>").arg(link(depth, QString()), escape(text("_WebSitePage_Surnames")));
    // A list page exists only when its list has entries, and filePaths() and contentsOfPath()
    // apply the same test. These three lists therefore have to be known before the first page is
    // made, even when the persons' details are still pending.
    if (!s.places.isEmpty())
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>").arg(link(depth, PlacesFolder), escape(text("_WebSitePage_Places")));
    if (!s.sources.isEmpty())
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>").arg(link(depth, SourcesFolder), escape(text("_WebSitePage_Sources")));
    if (!s.media.isEmpty())
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>").arg(link(depth, MediaFolder), escape(text("_WebSitePage_Media")));
    html += QStringLiteral("</ul>\n<div class=\"search\"><input id=\"search\" type=\"search\" placeholder=\"%1\" "
                           "aria-label=\"%1\" autocomplete=\"off\"><ol id=\"search-results\"></ol></div></nav>\n")
                .arg(escape(text("_WebSitePage_Search")));
    html += QStringLiteral("<main>\n");
    html += body;
    html += QStringLiteral("</main>\n</div>\n<footer class=\"site\">");
    if (!s.footer.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(escape(s.footer));
    html += QStringLiteral("<p>%1</p></footer>\n").arg(escape(text("_WebSitePage_MadeWith")));
    html += QStringLiteral("<script src=\"%1script.js%2\"></script>\n</body>\n</html>\n").arg(root, m_assetQuery);
    return html;
}

QString WebSiteWriter::personLink(int depth, int person) const
{
    const WebSiteSnapshot::Person &p = m_snapshot->persons.at(person);
    QString html = QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(link(depth, PersonsFolder + p.identifier + u'/'),
                            escape(p.fullName.isEmpty() ? text("_WebSitePage_Unnamed") : p.fullName));
    if (!p.lifeSpan.isEmpty())
        html += QStringLiteral(" <span class=\"muted\">%1</span>").arg(escape(p.lifeSpan));
    return html;
}

// Gives a table even for an empty list, so callers test for events first. The arg() with several
// strings fills its places in one go, so a percent sign in a name is not mistaken for a
// placeholder.
QString WebSiteWriter::eventsTable(int depth, const QList<WebSiteSnapshot::Event> &events) const
{
    QString html = QStringLiteral("<table>\n");
    for (const WebSiteSnapshot::Event &event : events) {
        QString place;
        if (event.place >= 0)
            place = QStringLiteral("<a href=\"%1\">%2</a>")
                        .arg(link(depth, PlacesFolder + m_snapshot->places.at(event.place).identifier + u'/'),
                             escape(m_snapshot->places.at(event.place).name));
        html += QStringLiteral("<tr><th>%1</th><td>%2</td><td>%3</td></tr>\n")
                    .arg(escape(event.type), escape(event.date), place);
    }
    html += QStringLiteral("</table>\n");
    return html;
}

// Surname folders are numbered from 1: m_surnames.at(0) lives in surnames/1/. filePaths() numbers
// them the same way, and contentsOfPath() takes the 1 off again for surnamePage().
QString WebSiteWriter::indexPage() const
{
    QString body = QStringLiteral("<h2>%1</h2>\n").arg(escape(text("_WebSitePage_Surnames")));
    if (!m_surnames.isEmpty()) {
        body += QStringLiteral("<ul class=\"names\">\n");
        for (int i = 0; i < m_surnames.size(); ++i)
            body += QStringLiteral("<li><a href=\"%1\">%2</a> <span class=\"muted\">%3</span></li>\n")
                        .arg(link(0, SurnamesFolder + QString::number(i + 1) + u'/'),
                             escape(m_surnames.at(i).isEmpty() ? text("_WebSitePage_NoSurname") : m_surnames.at(i)))
                        .arg(m_surnamePersons.at(i).size());
        body += QStringLiteral("</ul>\n");
    }
    return page(0, m_snapshot->title, body, true);
}

QString WebSiteWriter::surnamePage(int surname) const
{
    const QString name = m_surnames.at(surname).isEmpty() ? text("_WebSitePage_NoSurname") : m_surnames.at(surname);
    QString body = QStringLiteral("<h2>%1</h2>\n<p class=\"muted\">%2</p>\n<ul>\n")
                       .arg(escape(name), escape(text("_WebSitePage_PersonCount").arg(m_surnamePersons.at(surname).size())));
    for (int person : m_surnamePersons.at(surname))
        body += QStringLiteral("<li>%1</li>\n").arg(personLink(2, person));
    body += QStringLiteral("</ul>\n");
    return page(2, name, body);
}

// Needs the person's details in the snapshot, so in a sliced export it is called between filling
// and releasing that person. A section is left out when its list is empty; for a person with
// hidden details fillDetails() has left events, sources and media empty.
QString WebSiteWriter::personPage(int index) const
{
    const WebSiteSnapshot &s = *m_snapshot;
    const WebSiteSnapshot::Person &person = s.persons.at(index);
    const QString name = person.fullName.isEmpty() ? text("_WebSitePage_Unnamed") : person.fullName;
    QString body = QStringLiteral("<h2>%1</h2>\n").arg(escape(name));
    if (!person.lifeSpan.isEmpty())
        body += QStringLiteral("<p class=\"muted\">%1</p>\n").arg(escape(person.lifeSpan));
    if (person.detailsHidden)
        body += QStringLiteral("<p class=\"living\">%1</p>\n").arg(escape(text("_WebSitePage_LivingDetailsHidden")));
    if (!person.events.isEmpty())
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n%2</section>\n")
                    .arg(escape(text("_WebSitePage_Events")), eventsTable(2, person.events));
    if (!person.parents.isEmpty()) {
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n<ul>\n").arg(escape(text("_WebSitePage_Parents")));
        for (int parent : person.parents)
            body += QStringLiteral("<li>%1</li>\n").arg(personLink(2, parent));
        body += QStringLiteral("</ul></section>\n");
    }
    if (!person.families.isEmpty()) {
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n").arg(escape(text("_WebSitePage_Families")));
        for (const WebSiteSnapshot::Family &family : person.families) {
            // A partner of -1 covers both no partner at all and one who is not on the site; both
            // read as unknown.
            body += QStringLiteral("<h4>%1: %2</h4>\n")
                        .arg(escape(text("_WebSitePage_Partner")),
                             family.partner >= 0 ? personLink(2, family.partner)
                                                 : escape(text("_WebSitePage_UnknownPartner")));
            if (!family.events.isEmpty())
                body += eventsTable(2, family.events);
            if (!family.children.isEmpty()) {
                body += QStringLiteral("<p>%1</p>\n<ul>\n").arg(escape(text("_WebSitePage_Children")));
                for (int child : family.children)
                    body += QStringLiteral("<li>%1</li>\n").arg(personLink(2, child));
                body += QStringLiteral("</ul>\n");
            }
        }
        body += QStringLiteral("</section>\n");
    }
    if (!person.sources.isEmpty()) {
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n<ul>\n").arg(escape(text("_WebSitePage_Sources_Cited")));
        for (int source : person.sources)
            body += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                        .arg(link(2, SourcesFolder + s.sources.at(source).identifier + u'/'), escape(s.sources.at(source).title));
        body += QStringLiteral("</ul></section>\n");
    }
    if (!person.media.isEmpty()) {
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n").arg(escape(text("_WebSitePage_Media")));
        for (int media : person.media) {
            const WebSiteSnapshot::Media &m = s.media.at(media);
            const QString folder = MediaFolder + m.identifier + u'/';
            body += QStringLiteral("<figure><a href=\"%1\">").arg(link(2, folder));
            // The picture's own file is addressed here, not its page, so link() is not used: it
            // would add index.html for local viewing.
            if (m.isPicture)
                body += QStringLiteral("<img src=\"../../%1%2\" alt=\"%3\" loading=\"lazy\">")
                            .arg(folder, m.fileName, escape(m.title));
            body += QStringLiteral("</a><figcaption>%1</figcaption></figure>\n").arg(escape(m.title));
        }
        body += QStringLiteral("</section>\n");
    }
    return page(2, name, body);
}

// Sorts a list of indexes and leaves the places where they are, because events refer to them by
// position.
QString WebSiteWriter::placesPage() const
{
    QList<int> order(m_snapshot->places.size());
    std::iota(order.begin(), order.end(), 0);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return collator.compare(m_snapshot->places.at(a).name, m_snapshot->places.at(b).name) < 0;
    });
    QString body = QStringLiteral("<h2>%1</h2>\n<ul class=\"names\">\n").arg(escape(text("_WebSitePage_Places")));
    for (int place : order)
        body += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                    .arg(link(1, PlacesFolder + m_snapshot->places.at(place).identifier + u'/'),
                         escape(m_snapshot->places.at(place).name));
    body += QStringLiteral("</ul>\n");
    return page(1, text("_WebSitePage_Places"), body);
}

// personEvents holds the back references that fillDetails() adds, so in a sliced export this page
// is made after the last slice. The same goes for the persons on the source and media pages.
QString WebSiteWriter::placePage(int index) const
{
    const WebSiteSnapshot::Place &place = m_snapshot->places.at(index);
    QString body = QStringLiteral("<h2>%1</h2>\n").arg(escape(place.name));
    if (!place.personEvents.isEmpty()) {
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n<table>\n").arg(escape(text("_WebSitePage_EventsAtPlace")));
        for (const WebSiteSnapshot::PlaceEvent &e : place.personEvents)
            body += QStringLiteral("<tr><th>%1</th><td>%2</td><td>%3</td></tr>\n")
                        .arg(escape(e.type), escape(e.date), personLink(2, e.person));
        body += QStringLiteral("</table></section>\n");
    }
    return page(2, place.name, body);
}

// Sources are listed in the order in which they were first met while the persons were gone
// through.
QString WebSiteWriter::sourcesPage() const
{
    QString body = QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(escape(text("_WebSitePage_Sources")));
    for (const WebSiteSnapshot::Source &source : m_snapshot->sources)
        body += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                    .arg(link(1, SourcesFolder + source.identifier + u'/'), escape(source.title));
    body += QStringLiteral("</ul>\n");
    return page(1, text("_WebSitePage_Sources"), body);
}

QString WebSiteWriter::sourcePage(int index) const
{
    const WebSiteSnapshot::Source &source = m_snapshot->sources.at(index);
    QString body = QStringLiteral("<h2>%1</h2>\n").arg(escape(source.title));
    if (!source.author.isEmpty())
        body += QStringLiteral("<p>%1: %2</p>\n").arg(escape(text("_WebSitePage_Author")), escape(source.author));
    if (!source.persons.isEmpty()) {
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n<ul>\n").arg(escape(text("_WebSitePage_CitedFor")));
        for (int person : source.persons)
            body += QStringLiteral("<li>%1</li>\n").arg(personLink(2, person));
        body += QStringLiteral("</ul></section>\n");
    }
    return page(2, source.title, body);
}

// The thumbnail address starts with ../ because this page lies in media/, one folder below the
// root. Web addresses and other files show their title only.
QString WebSiteWriter::mediaListPage() const
{
    QString body = QStringLiteral("<h2>%1</h2>\n").arg(escape(text("_WebSitePage_Media")));
    for (const WebSiteSnapshot::Media &m : m_snapshot->media) {
        const QString folder = MediaFolder + m.identifier + u'/';
        body += QStringLiteral("<figure><a href=\"%1\">").arg(link(1, folder));
        if (m.isPicture)
            body += QStringLiteral("<img src=\"../%1%2\" alt=\"%3\" loading=\"lazy\">").arg(folder, m.fileName, escape(m.title));
        body += QStringLiteral("</a><figcaption>%1</figcaption></figure>\n").arg(escape(m.title));
    }
    return page(1, text("_WebSitePage_Media"), body);
}

// A picture is shown, a web address is linked, and anything else is offered as a file. fileName
// needs no folder in front, because the medium's page and its file lie in the same one.
QString WebSiteWriter::mediaPage(int index) const
{
    const WebSiteSnapshot::Media &m = m_snapshot->media.at(index);
    QString body = QStringLiteral("<h2>%1</h2>\n").arg(escape(m.title));
    if (m.isPicture)
        body += QStringLiteral("<p><img src=\"%1\" alt=\"%2\"></p>\n").arg(m.fileName, escape(m.title));
    else if (!m.webAddress.isEmpty())
        body += QStringLiteral("<p><a href=\"%1\" rel=\"noopener noreferrer\">%2</a></p>\n")
                    .arg(escape(m.webAddress), escape(text("_WebSitePage_OpenWebAddress")));
    else
        body += QStringLiteral("<p><a href=\"%1\">%2</a></p>\n").arg(m.fileName, escape(text("_WebSitePage_OpenFile")));
    if (!m.persons.isEmpty()) {
        body += QStringLiteral("<section class=\"card\"><h3>%1</h3>\n<ul>\n").arg(escape(text("_WebSitePage_ShownWith")));
        for (int person : m.persons)
            body += QStringLiteral("<li>%1</li>\n").arg(personLink(2, person));
        body += QStringLiteral("</ul></section>\n");
    }
    return page(2, m.title, body);
}

namespace {

// A JSON string of the text, as UTF-8, escaped as a compact JSON document writes it.
void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (uchar(c) < 0x20)
                out += "\\u00" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

} // namespace

// Assigns the global array that script.js reads. An entry looks like
// ["Ann","persons/A1/","1901–1975"]; the folder carries no index.html, as the script adds it from
// data-index.
QByteArray WebSiteWriter::searchIndex() const
{
    // Written straight as UTF-8: for a large tree a JSON document and its text would hold
    // several copies of every person's entry at once.
    QByteArray out("window.arborloreSearchIndex = [");
    out.reserve(out.size() + m_snapshot->persons.size() * 96);
    bool first = true;
    for (const WebSiteSnapshot::Person &person : m_snapshot->persons) {
        // The comma goes before each entry but the first, so a site without persons still gives a
        // valid empty array.
        out += first ? "[" : ",[";
        first = false;
        appendJsonString(out, person.fullName);
        out += ',';
        appendJsonString(out, PersonsFolder + person.identifier + u'/');
        out += ',';
        appendJsonString(out, person.lifeSpan);
        out += ']';
    }
    out += "];\n";
    return out;
}

// Each path here must be one contentsOfPath() knows, media files apart, which writeToFolder()
// copies. The order helps when folders are made: places/index.html comes before
// places/p1/index.html, so the parent folder is there already.
QStringList WebSiteWriter::filePaths() const
{
    const WebSiteSnapshot &s = *m_snapshot;
    QStringList paths{IndexFile, QStringLiteral("style.css"), QStringLiteral("script.js"), QStringLiteral("search-index.js")};
    for (int i = 0; i < m_surnames.size(); ++i)
        paths.append(SurnamesFolder + QString::number(i + 1) + u'/' + IndexFile);
    for (const WebSiteSnapshot::Person &person : s.persons)
        paths.append(PersonsFolder + person.identifier + u'/' + IndexFile);
    if (!s.places.isEmpty())
        paths.append(PlacesFolder + IndexFile);
    for (const WebSiteSnapshot::Place &place : s.places)
        paths.append(PlacesFolder + place.identifier + u'/' + IndexFile);
    if (!s.sources.isEmpty())
        paths.append(SourcesFolder + IndexFile);
    for (const WebSiteSnapshot::Source &source : s.sources)
        paths.append(SourcesFolder + source.identifier + u'/' + IndexFile);
    if (!s.media.isEmpty())
        paths.append(MediaFolder + IndexFile);
    for (const WebSiteSnapshot::Media &m : s.media)
        paths.append(MediaFolder + m.identifier + u'/' + IndexFile);
    // Web addresses have no fileName, and so have a page but no file of their own.
    for (const WebSiteSnapshot::Media &m : s.media)
        if (!m.fileName.isEmpty())
            paths.append(MediaFolder + m.identifier + u'/' + m.fileName);
    return paths;
}

// found tells a missing path from one whose contents are empty, such as an empty style sheet; it
// may be null. The writer's own state is only read here, which lets several threads make pages at
// once while the snapshot stays still.
QByteArray WebSiteWriter::contentsOfPath(const QString &path, bool *found) const
{
    if (found)
        *found = true;
    if (path.isEmpty() || path == IndexFile)
        return indexPage().toUtf8();
    if (path == QLatin1String("style.css"))
        return m_snapshot->styleSheet.toUtf8();
    if (path == QLatin1String("script.js"))
        return QByteArray(Script);
    if (path == QLatin1String("search-index.js"))
        return searchIndex();
    // places/index.html gives two parts and is a list page; places/p1/index.html gives three and
    // is the page of one place. value() yields an empty string for a part that is not there.
    const QStringList parts = path.split(u'/');
    const QString folder = parts.value(0);
    const QString identifier = parts.value(1);
    const QString file = parts.size() == 2 ? IndexFile : parts.value(2);
    if (parts.size() == 2 && identifier == IndexFile) {
        if (folder == QLatin1String("places") && !m_snapshot->places.isEmpty())
            return placesPage().toUtf8();
        if (folder == QLatin1String("sources") && !m_snapshot->sources.isEmpty())
            return sourcesPage().toUtf8();
        if (folder == QLatin1String("media") && !m_snapshot->media.isEmpty())
            return mediaListPage().toUtf8();
    } else if (parts.size() == 3 && (file == IndexFile || folder == QLatin1String("media"))) {
        if (folder == QLatin1String("persons") && m_personByIdentifier.contains(identifier))
            return personPage(m_personByIdentifier.value(identifier)).toUtf8();
        if (folder == QLatin1String("surnames")) {
            bool ok = false;
            const int number = identifier.toInt(&ok);
            // Comparing the number's text with the identifier leaves each page a single path: 1 is
            // found, while 01 and +1 also convert to 1 but are refused.
            if (ok && number >= 1 && number <= m_surnames.size() && identifier == QString::number(number))
                return surnamePage(number - 1).toUtf8();
        }
        if (folder == QLatin1String("places") && m_placeByIdentifier.contains(identifier))
            return placePage(m_placeByIdentifier.value(identifier)).toUtf8();
        if (folder == QLatin1String("sources") && m_sourceByIdentifier.contains(identifier))
            return sourcePage(m_sourceByIdentifier.value(identifier)).toUtf8();
        if (folder == QLatin1String("media") && m_mediaByIdentifier.contains(identifier)) {
            const WebSiteSnapshot::Media &m = m_snapshot->media.at(m_mediaByIdentifier.value(identifier));
            if (file == IndexFile)
                return mediaPage(m_mediaByIdentifier.value(identifier)).toUtf8();
            // The requested name is only compared; the file read is the one the snapshot names.
            // The link test is repeated because the file may have been replaced since the snapshot
            // was taken.
            if (file == m.fileName && WebSiteSnapshot::isPlainMediaFile(m.sourceFilePath)) {
                QFile source(m.sourceFilePath);
                if (source.open(QIODevice::ReadOnly))
                    return source.readAll();
            }
        }
    }
    // Reached for unknown paths and also when a medium's file cannot be opened.
    if (found)
        *found = false;
    return {};
}

// The suffix is compared in lower case, so PHOTO.JPG gives image/jpeg. A suffix that is not
// listed, or none at all, gives the general type for binary data.
QString WebSiteWriter::mimeTypeForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const QHash<QString, QString> types = {
        {QStringLiteral("html"), QStringLiteral("text/html")},
        {QStringLiteral("css"), QStringLiteral("text/css")},
        {QStringLiteral("js"), QStringLiteral("text/javascript")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("mp4"), QStringLiteral("video/mp4")},
    };
    return types.value(suffix, QStringLiteral("application/octet-stream"));
}

namespace {

const QByteArray MarkerFirstLine = QByteArrayLiteral("Arborlore web site");

} // namespace

// One path per line after the first line. Percent-encoding turns a line break in a name into %0A,
// so a path cannot spill over two lines; slashes are left as they are. The newline after the last
// path is what pathsListedInMarker() checks for.
QByteArray WebSiteWriter::markerContents(const QStringList &writtenPaths)
{
    QByteArray contents = MarkerFirstLine + '\n';
    for (const QString &path : writtenPaths)
        contents += QUrl::toPercentEncoding(path, "/") + '\n';
    return contents;
}

// All or nothing: a single bad line gives false and leaves the caller's set untouched. paths must
// not be null. A marker with the first line alone is valid and gives an empty set.
bool WebSiteWriter::pathsListedInMarker(const QByteArray &contents, QSet<QString> *paths)
{
    QList<QByteArray> lines = contents.split('\n');
    // Contents that end in a newline split into a last, empty piece. If that piece is not empty
    // the file was cut short, and its last path may be incomplete.
    if (lines.size() < 2 || lines.first() != MarkerFirstLine || !lines.last().isEmpty())
        return false;
    lines.removeFirst();
    lines.removeLast();
    QSet<QString> listed;
    for (const QByteArray &line : std::as_const(lines)) {
        const QString path = QUrl::fromPercentEncoding(line);
        // The paths serve to remove the files of an earlier export, so an absolute path, a . or ..
        // part or the marker itself voids the whole list. The backslash is refused because Windows
        // takes it for a separator.
        if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || path == MarkerFileName)
            return false;
        for (const QString &part : path.split(u'/'))
            if (part.isEmpty() || part == u"." || part == u"..")
                return false;
        listed.insert(path);
    }
    *paths = listed;
    return true;
}

// Error codes: 1 for a missing folder, 2 for a cancelled export, 3 for a folder that cannot be
// made, 4 for a file that cannot be written, 5 for a closed tree. progress may run on a worker
// thread and with the mutex held, so a slow one holds up the others. A snapshot with pending
// details serves one export, since its source is dropped after the last slice.
Error WebSiteWriter::writeToFolder(const QString &folderPath, const std::function<void(int percent)> &progress,
                                   const std::atomic_bool *cancelled,
                                   const std::function<bool(int first, int count)> &fillPersonDetails)
{
    QDir root(folderPath);
    if (!root.exists())
        return Error(ErrorDomain, 1, QStringLiteral("The folder “%1” does not exist.").arg(folderPath));
    const WebSiteSnapshot &s = *m_snapshot;
    std::atomic_int done{0};
    std::atomic_int lastPercent{-1};
    std::atomic_bool failed{false};
    QMutex mutex;
    Error firstError;
    // A few threads are enough to keep the disk busy; more would only hold more memory.
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
    // A first guess for a sliced export: person pages, surname pages and the four files at the
    // root. It is changed below only while no worker runs, so it need not be atomic.
    qsizetype total = s.persons.size() + m_surnames.size() + 4;
    // A failure on one thread stops the others in the same way as a cancel.
    auto isCancelled = [&] { return failed.load() || (cancelled && cancelled->load()); };
    // Writes the files, each page's folder made just before (one mkdir, no walk up), the files
    // on the pool's threads: the pages do not depend on one another.
    auto writeFiles = [&](const QStringList &paths) -> bool {
        QString lastFolder;
        for (const QString &path : paths) {
            const int slash = int(path.lastIndexOf(u'/'));
            if (slash <= 0)
                continue;
            const QString folder = path.left(slash);
            if (folder == lastFolder)
                continue;
            const QString absolute = root.filePath(folder);
            // mkdir() makes one level and fails for a folder that is already there, which the
            // second test accepts. mkpath() steps in when the parent is missing too, as for the
            // first person of a new site, before persons/ exists.
            if (!QDir().mkdir(absolute) && !QFileInfo(absolute).isDir() && !root.mkpath(folder)) {
                firstError = Error(ErrorDomain, 3, QStringLiteral("The folder “%1” could not be created.").arg(absolute));
                failed.store(true);
                return false;
            }
            lastFolder = folder;
        }
        // Returns only when the workers are finished with the paths, so a slice may be released
        // right after.
        QtConcurrent::blockingMap(&pool, paths, [&](const QString &path) {
            if (isCancelled())
                return;
            const QString target = root.filePath(path);
            bool ok = false;
            const bool isMediaFile = path.startsWith(MediaFolder) && !path.endsWith(IndexFile);
            if (isMediaFile) {
                // The middle part of media/m1/file.jpg is the identifier, which leads back to the
                // medium and its file on disk.
                const WebSiteSnapshot::Media &m = s.media.at(m_mediaByIdentifier.value(path.section(u'/', 1, 1)));
                // QFile::copy() does not overwrite, so a file left by an earlier export has to go
                // first.
                QFile::remove(target);
                ok = WebSiteSnapshot::isPlainMediaFile(m.sourceFilePath)
                     && QFile::copy(m.sourceFilePath, target);
            } else {
                QFile file(target);
                // flush() brings out errors in buffered data, such as a full disk, that write()
                // alone may not report.
                ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contentsOfPath(path)) >= 0
                     && file.flush();
            }
            if (!ok) {
                QMutexLocker locker(&mutex);
                // exchange() lets only the first failing thread set firstError; later ones find it
                // true already.
                if (!failed.exchange(true))
                    firstError = Error(ErrorDomain, 4, QStringLiteral("The file “%1” could not be written.").arg(target));
                return;
            }
            const int percent = int(std::min<qsizetype>((done.fetch_add(1) + 1) * 100LL / total, 100));
            if (progress && percent > lastPercent.load()) {
                // One report per step, in order.
                QMutexLocker locker(&mutex);
                // Tested again under the lock, since another thread may have reported a higher
                // step while this one waited.
                if (percent > lastPercent.load()) {
                    lastPercent.store(percent);
                    progress(percent);
                }
            }
        });
        return !isCancelled();
    };
    bool written = true;
    // What the marker lists, so that a later export removes these and nothing else.
    QStringList writtenPaths;
    if (s.hasPendingPersonDetails()) {
        // The person pages first, a slice at a time: the details of a slice are taken from the
        // tree, its pages written, and the details let go of before the next slice.
        QStringList paths;
        const int slice = WebSiteSnapshot::PersonDetailsSliceSize;
        for (int first = 0; written && first < s.persons.size(); first += slice) {
            const int count = int(std::min<qsizetype>(slice, s.persons.size() - first));
            if (isCancelled()) {
                written = false;
                break;
            }
            // The tree is read on the main thread, so a caller that runs this on a worker passes a
            // function that has the slice filled there. It must not return before the slice is
            // filled, as the pages are written next.
            if (!(fillPersonDetails ? fillPersonDetails(first, count) : s.fillPersonDetails(first, count))) {
                // A false that follows a cancel says nothing about the tree, so it ends as a
                // cancelled export.
                if (!isCancelled()) {
                    firstError = Error(ErrorDomain, 5, QStringLiteral("The tree was closed before the site was written."));
                    failed.store(true);
                }
                written = false;
                break;
            }
            paths.clear();
            for (int i = first; i < first + count; ++i)
                paths.append(PersonsFolder + s.persons.at(i).identifier + u'/' + IndexFile);
            written = writeFiles(paths);
            writtenPaths += paths;
            // Only the details go; names and identifiers stay, as the links on later pages need
            // them.
            s.releasePersonDetails(first, count);
        }
        if (written) {
            s.finishPersonDetails();
            // The writer's lookups have to be rebuilt before filePaths() and the remaining pages,
            // or entries added during the slices would be listed but not found.
            indexPlacesSourcesAndMedia();
            QStringList rest = filePaths();
            // The person pages are written already, and their details are gone by now.
            rest.removeIf([](const QString &path) { return path.startsWith(PersonsFolder); });
            // With 1000 persons, 200 surnames and 300 further files, total goes from 1204 to 1504.
            // The last report was 83 percent and the next file computes 66; lastPercent keeps
            // progress() silent until the figure passes 83, so it does not run backwards.
            total = done.load() + rest.size();
            written = writeFiles(rest);
            writtenPaths += rest;
        }
    } else {
        const QStringList paths = filePaths();
        total = paths.size();
        written = writeFiles(paths);
        writtenPaths = paths;
    }
    // Comes before the cancel test, because a failure also makes writeFiles() return false.
    if (failed.load())
        return firstError;
    if (!written || (cancelled && cancelled->load()))
        return Error(ErrorDomain, 2, QStringLiteral("The export was cancelled."));
    // Written last, so a new marker appears only once the files it lists are there. It does not
    // list itself, and pathsListedInMarker() refuses its name.
    QFile marker(root.filePath(MarkerFileName));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || marker.write(markerContents(writtenPaths)) < 0 || !marker.flush())
        return Error(ErrorDomain, 4, QStringLiteral("The file “%1” could not be written.").arg(marker.fileName()));
    return {};
}
