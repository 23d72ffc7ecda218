/*
 * Turns media links and media records into media objects of the tree and, when media import is on,
 * copies the files they name. An inline link or a record hands its FILE lines to createMedia,
 * which picks the entity, fills the fields and asks copyMediaFile for a name in the target folder.
 * Links by pointer are only queued in m_mediaLinks, while records register their first media under
 * the xref. Copied files are remembered for the whole import, so a file named twice is copied
 * once. What finds no field is handed to the keep functions instead of being dropped.
 */
#include "core/gedcom/GedcomImporter.h"

#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/BaseMedia.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

using Kind = GedcomIssue::Kind;

namespace {

// The entity a media file is kept as, from its MIME type or extension.
QString mediaEntityFor(const QString &path, const QString &form)
{
    // The address test comes first, so a web link stays a MediaURL even when its declared form is
    // image/jpeg.
    if (path.startsWith(u"http://", Qt::CaseInsensitive)
        || path.startsWith(u"https://", Qt::CaseInsensitive))
        return QStringLiteral("MediaURL");
    QString kind = form.trimmed().toLower();
    if (kind.startsWith(u"image/"))
        return QStringLiteral("MediaPicture");
    if (kind.startsWith(u"video/"))
        return QStringLiteral("MediaVideo");
    if (kind.startsWith(u"audio/"))
        return QStringLiteral("MediaAudio");
    if (kind == u"application/pdf"_tag)
        return QStringLiteral("MediaPDF");
    // A declared extension such as "jpg" is used as it is. An empty form, or a MIME type not
    // matched above, falls back to the suffix of the path: "application/msword" with "will.doc"
    // gives "doc", which ends as MediaPDF below.
    if (kind.isEmpty() || kind.contains(u'/'))
        kind = QFileInfo(path).suffix().toLower();
    static const QSet<QString> pictures = {"jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff",
                                           "heic", "webp", "svg", "pict", "pct"};
    static const QSet<QString> videos = {"mp4", "mov", "avi", "mpg", "mpeg", "m4v", "wmv", "mkv"};
    static const QSet<QString> audio = {"mp3", "wav", "aac", "m4a", "aif", "aiff", "ogg",
                                        "flac", "wma"};
    if (videos.contains(kind))
        return QStringLiteral("MediaVideo");
    if (audio.contains(kind))
        return QStringLiteral("MediaAudio");
    // With neither a form nor a suffix the media counts as a picture. A kind that is named but in
    // none of the sets becomes MediaPDF, the entity for documents in general.
    if (pictures.contains(kind) || kind.isEmpty())
        return QStringLiteral("MediaPicture");
    return QStringLiteral("MediaPDF");
}

// A file name that is safe to create inside a folder.
QString cleanedFileName(const QString &name)
{
    // Separators, colons and control characters are dropped, not replaced, so "a:b.jpg" becomes
    // "ab.jpg". Leading dots go as well, so that a name made of dots alone ends up empty and gets
    // the fallback name.
    QString out;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c.unicode() == 0x7f)
            continue;
        out += c;
    }
    out = out.trimmed();
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    // Cutting from the left keeps the extension, which stands at the end of the name.
    if (out.size() > 120)
        out = out.right(120);
    return out.isEmpty() ? QStringLiteral("media") : out;
}

} // namespace

// Handles an OBJE below another structure. A pointer is queued with its owner, line and primary
// flag, because the record it names may stand later in the file. An OBJE written in place creates
// its media at once and ties them to the container through relations.
void GedcomImporter::importMediaLink(BaseObject *container, const GedcomNode &node,
                                     const QString &context)
{
    const bool primary = node.childValue(u"_PRIM").trimmed().toUpper().startsWith(u'Y');
    if (node.valueIsPointer) {
        m_mediaLinks.push_back({container, node.value, node.lineNumber, primary ? 1 : 0,
                                QString()});
        std::vector<const GedcomNode *> kept;
        for (const GedcomNode &sub : node.children)
            if (sub.tag != u"_PRIM"_tag)
                kept.push_back(&sub);
        // The _PRIM line already travels in the queued link, so it is left out here; otherwise it
        // would be kept a second time.
        keepAllBelow(container, context, kept, {&node});
        return;
    }
    // An OBJE written out in place: the files it names become media of their own.
    const QString title = node.childValue(u"TITL");
    const QString form = node.childValue(u"FORM");
    // Several files (a picture and a PDF of the same document) each become media of their own.
    BaseObject *media = nullptr;
    for (const GedcomNode *file : node.childrenWithTag(u"FILE")) {
        BaseObject *m = createMedia(*file, form, title);
        if (!m)
            continue;
        MediaRelation *relation = MediaRelation::createMediaRelation(container, m);
        // The main flag goes to the first file that yields a media, so one OBJE marks at most one
        // main media. An empty FILE line before it does not use the flag up.
        if (primary && !media)
            relation->setValue(QStringLiteral("isMainMedia"), true);
        if (!media)
            media = m;
    }
    if (!media) {
        // Without a usable FILE the whole structure is kept on the container. The last part of the
        // context is cut off because the node brings its own tag: "INDI.OBJE" becomes "INDI".
        keepUnparsed(container, context.section(u'.', 0, -2), node, false);
        return;
    }
    // The other substructures are attached to the first media alone, even when the OBJE names
    // several files.
    for (const GedcomNode &sub : node.children)
        if (sub.tag != u"FILE"_tag && sub.tag != u"FORM"_tag && sub.tag != u"TITL"_tag
            && sub.tag != u"_PRIM"_tag && !importCommon(media, sub, context))
            keepUnparsed(media, context, sub, false);
}

// Creates one media object for one FILE line, or returns null before anything is inserted when the
// line has no path. The form and title passed in are defaults from the enclosing structure. The
// caller has to link or register the result.
BaseObject *GedcomImporter::createMedia(const GedcomNode &fileNode, const QString &form,
                                        const QString &title)
{
    QString path = fileNode.value.trimmed();
    // A 7.0 FILE is a URL; a relative one names its file with percent-encoded segments.
    if (m_version == GedcomVersion::Gedcom70 && path.contains(u'%') && !path.contains(u"://"))
        path = QUrl::fromPercentEncoding(path.toUtf8());
    if (path.isEmpty())
        return nullptr;
    // The most specific statement wins: a MIME line below the file beats a FORM line there, which
    // beats the form of the enclosing structure.
    QString kind = form;
    if (const GedcomNode *f = fileNode.child(u"FORM"))
        kind = f->value;
    if (const GedcomNode *m = fileNode.child(u"MIME"))
        kind = m->value;
    const QString entity = mediaEntityFor(path, kind);
    BaseObject *media = m_context->insertNewObject(entity);
    ++m_statistics.media;
    QString t = title;
    if (const GedcomNode *ft = fileNode.child(u"TITL"))
        t = ft->value;
    // Without a title the file name serves, less its last extension: "scans/anna.1900.jpg" gives
    // "anna.1900".
    media->setValue(QStringLiteral("title"), t.isEmpty() ? QFileInfo(path).completeBaseName() : t);
    media->setValue(QStringLiteral("originalFileName"), path);
    if (entity != u"MediaURL"_tag && QFileInfo(path).suffix().isEmpty()) {
        // The path does not say the kind of file (some programs write folder paths): the
        // declared form is kept for the export.
        const QString declared = kind.contains(u'/')
                                     ? GedcomTagCatalog::extensionForMimeType(kind)
                                     : kind.trimmed().toLower();
        if (!declared.isEmpty() && declared != u"none"_tag) {
            GedcomNode form;
            form.tag = QStringLiteral("FORM");
            form.value = declared;
            BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
            note->setValue(QStringLiteral("title"), GedcomKeptStructure::noteTitle(form.tag));
            note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(form));
            media->addToMany(QStringLiteral("notes"), note);
        }
    }
    // A web address is stored and never copied, so it has to leave before the file handling below.
    if (entity == u"MediaURL"_tag) {
        media->setValue(QStringLiteral("url"), BaseMedia::validateWebSiteURLFromString(path));
        return media;
    }
    // A failed copy does not undo the media: it keeps its title and original path and merely has
    // no fileName, while copyMediaFile has recorded the issue.
    if (m_importMedia) {
        const QString name = copyMediaFile(path, fileNode.lineNumber);
        if (!name.isEmpty()) {
            media->setValue(QStringLiteral("fileName"), name);
            if (entity == u"MediaPicture"_tag) {
                QImageReader reader(m_mediaTarget + u'/' + name);
                const QSize size = reader.size();
                if (size.isValid()) {
                    media->setValue(QStringLiteral("pixelWidth"), size.width());
                    media->setValue(QStringLiteral("pixelHeight"), size.height());
                }
            }
        }
    }
    return media;
}

// Copies a file into the media folder and returns its name there, without a folder. An empty
// result means that nothing was copied and that an issue with the path as written in the file has
// been added.
QString GedcomImporter::copyMediaFile(const QString &rawPath, int line)
{
    QString path = rawPath;
    if (path.startsWith(u"file:", Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    // Paths written on Windows use backslashes; with forward slashes the checks below see their
    // folders on any platform.
    path.replace(u'\\', u'/');
    if (m_mediaBase.isEmpty() || m_mediaTarget.isEmpty()) {
        m_issues.add(Kind::MissingMediaFile, line, QStringLiteral("FILE"), rawPath);
        return QString();
    }
    const QFileInfo info(QDir::isAbsolutePath(path) ? path : m_mediaBase + u'/' + path);
    // The check is made on the real path, so neither ".." nor a link leads out of the folder.
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    const QString cleanPath = QDir::cleanPath(info.absoluteFilePath());
    // The slash after the base matters: with the base "/tree/media", a file in "/tree/media2" must
    // not pass. The comparison is plain text, so m_mediaBase has to be a canonical path without a
    // slash at its end.
    const auto inside = [this](const QString &p) { return p.startsWith(m_mediaBase + u'/'); };
    // A file that does not exist has no canonical path, so the cleaned path alone decides. With
    // the base "/tree", "../x.jpg" becomes "/x.jpg" and is reported as outside the folder whether
    // it exists or not.
    if ((!canonical.isEmpty() && !inside(canonical)) || !inside(cleanPath)) {
        m_issues.add(Kind::UnsafeMediaPath, line, QStringLiteral("FILE"), rawPath);
        return QString();
    }
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile()) {
        m_issues.add(Kind::MissingMediaFile, line, QStringLiteral("FILE"), rawPath);
        return QString();
    }
    // The key is the canonical path, so different spellings of one file and links to it share a
    // single copy.
    if (const auto it = m_copiedMedia.constFind(canonical); it != m_copiedMedia.constEnd())
        return *it;
    QDir().mkpath(m_mediaTarget);
    const QString wanted = cleanedFileName(QFileInfo(canonical).fileName());
    QString name = wanted;
    const QFileInfo wantedInfo(wanted);
    // Names are compared in lower case, since "Photo.jpg" and "photo.jpg" are one file on some
    // file systems. When "photo.jpg" is taken, "photo 2.jpg" is tried, then "photo 3.jpg", until
    // neither this import nor the folder has the name.
    for (int n = 2; m_usedMediaNames.contains(name.toLower())
                    || QFileInfo::exists(m_mediaTarget + u'/' + name);
         ++n) {
        name = wantedInfo.completeBaseName() + QStringLiteral(" %1").arg(n)
               + (wantedInfo.suffix().isEmpty() ? QString() : u'.' + wantedInfo.suffix());
    }
    Error error;
    name = CoreDataPackageController::addMediaFileToFolder(m_mediaTarget, canonical, QByteArray(),
                                                           QString(), name, &error);
    if (name.isEmpty()) {
        m_issues.add(Kind::MissingMediaFile, line, QStringLiteral("FILE"),
                     QStringLiteral("cannot copy ") + rawPath);
        return QString();
    }
    // The name and the path are remembered after a successful copy only, so a failed one can be
    // tried again at the next link to the same file.
    m_usedMediaNames.insert(name.toLower());
    m_copiedMedia.insert(canonical, name);
    ++m_statistics.mediaFilesCopied;
    return name;
}

// Imports a top-level OBJE record. Its first usable file stands for the record and receives its
// date, description and common substructures; the media of further files go to m_extraMedia under
// the same xref.
void GedcomImporter::importMediaRecord(const GedcomNode &record)
{
    m_anyDataImported = true;
    const QString title = record.childValue(u"TITL");
    const QString form = record.childValue(u"FORM");
    BaseObject *media = nullptr;
    const QString context = QStringLiteral("OBJE");
    ObjectList extra;
    for (const GedcomNode *file : record.childrenWithTag(u"FILE")) {
        BaseObject *m = createMedia(*file, form, title);
        if (!media)
            media = m;
        else if (m)
            extra.push_back(m);
        if (!m)
            continue;
        // What the media keeps no field for (the kind of medium, translations of the file)
        // goes back below the file's lines.
        // The kind of medium that says what the media is already (a photo of a picture) is
        // written back from the media's kind.
        static const QSet<QString> kinds = {QStringLiteral("PHOTO"), QStringLiteral("AUDIO"),
                                            QStringLiteral("VIDEO"), QStringLiteral("DOCUMENT")};
        for (const GedcomNode &sub : file->children) {
            if (sub.tag == u"FORM"_tag) {
                for (const GedcomNode &medium : sub.children)
                    if (!kinds.contains(medium.value.trimmed().toUpper()) || !medium.children.empty())
                        keepBelow(m, context + QStringLiteral(".FILE.FORM"), medium, {file, &sub});
            } else if (sub.tag != u"TITL"_tag && sub.tag != u"MIME"_tag) {
                keepBelow(m, context + QStringLiteral(".FILE"), sub, {file});
            }
        }
    }
    if (!media) {
        // A record without a usable file has no media to carry it, so it is kept whole on the tree
        // information. Its xref is not registered here.
        keepUnparsed(m_context->familyTreeInformation(), QString(), record, false);
        return;
    }
    if (!record.xref.isEmpty()) {
        // The first definition of an xref stays in force. The media of a duplicate record still
        // exist, but pointers to that xref do not lead to them.
        if (m_xrefs.contains(record.xref)) {
            m_issues.add(Kind::DuplicateXref, record.lineNumber, record.tag,
                         u'@' + record.xref + u'@');
        } else {
            XrefEntry entry;
            entry.object = media;
            entry.recordTag = record.tag;
            entry.defined = true;
            addXref(record.xref, entry);
            if (!extra.empty())
                m_extraMedia.insert(record.xref, extra);
        }
    }
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"FILE"_tag || child.tag == u"TITL"_tag || child.tag == u"FORM"_tag)
            continue;
        if (child.tag == u"_DATE"_tag || child.tag == u"DATE"_tag)
            media->setValue(QStringLiteral("date"), child.value);
        else if (child.tag == u"_DESC"_tag)
            media->setValue(QStringLiteral("mediaDescription"), child.value);
        else if (!importCommon(media, child, context))
            keepUnparsed(media, context, child, false);
    }
}
