/*
 * Writes media as OBJE links and OBJE records, and copies the files they name into the export's
 * media folder. The links take their xref from xrefForMedia, and mediaRecord is given its xref by
 * the caller. Building a record is not free of side effects: for anything but a URL it asks
 * exportedMediaPath for the path, which may copy the file, count it and reserve its name. The maps
 * of copied sources and used names carry over from one record to the next.
 */
#include "core/gedcom/GedcomExporter.h"

#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomExportSupport.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomTagCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace GedcomExportSupport;

namespace {

// A 7.0 FILE is a URL: each segment of a relative path is percent-encoded.
QString urlPath(const QString &path)
{
    QStringList segments = path.split(u'/');
    // Encoding the whole path at once would turn its slashes into %2F. "media/my photo.jpg"
    // becomes "media/my%20photo.jpg".
    for (QString &segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(u'/');
}

// Reduces a name to one usable as a single path segment: control characters, slashes, backslashes
// and colons go, then leading dots. "..a:b.jpg" becomes "ab.jpg". Cutting to 120 characters from
// the right keeps the extension.
QString cleanedName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c != u'/' && c != u'\\' && c != u':')
            out += c;
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("media") : out.right(120);
}

} // namespace

void GedcomExporter::addMediaLinks(GedcomNode &parent, BaseObject *object)
{
    for (BaseObject *rel : object->mediaRelations()) {
        BaseObject *media = rel->toOne(QStringLiteral("baseMedia"));
        if (!mediaWanted(media) || hidden(rel))
            continue;
        GedcomNode &obje = add(parent, QStringLiteral("OBJE"), xrefForMedia(media), true);
        if (rel->value(QStringLiteral("isMainMedia")).toBool())
            add(obje, QStringLiteral("_PRIM"), QStringLiteral("Y"));
    }
}

QString GedcomExporter::xrefForMedia(BaseObject *media)
{
    return xrefInOrder(media, QStringLiteral("M"), m_mediaXrefs, m_mediaOrder);
}

// Returns the path for the FILE line, relative to the export, and copies the file on first use.
QString GedcomExporter::exportedMediaPath(BaseObject *media)
{
    const QString name = str(media, "fileName");
    // Only a bare file name is looked up in the source folder. For an empty name, a path or a dot
    // entry the original file name is returned and nothing is copied.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u".."
        || name == u".")
        return str(media, "originalFileName");
    const QString folderName = QFileInfo(mediaFolderPath()).fileName();
    // The copy is named as the FILE line will say in the file's encoding, so that the link holds.
    const int encoding = fileEncoding();
    QString target = cleanedName(name);
    // Encoding and decoding shows what the file's encoding makes of the name; question marks in
    // the result become underscores.
    if (!GedcomCharset::canEncodeLosslessly(target, encoding))
        target = cleanedName(GedcomCharset::decode(GedcomCharset::encode(target, encoding), encoding)
                                 .text.replace(u'?', u'_'));
    // Link-only mode concerns pictures alone; other media continue to the copy step.
    if (m_pictureMode == PicturesLinkOnly && media->entityName() == u"MediaPicture")
        return folderName + u'/' + target;
    const QString source = m_mediaSourceFolder.isEmpty() ? QString()
                                                          : m_mediaSourceFolder + u'/' + name;
    if (const auto it = m_copiedMedia.constFind(source); it != m_copiedMedia.constEnd())
        return folderName + u'/' + *it; // one file of the package, one copy
    // Without a source file nothing is copied or reserved, and the link is still returned under
    // the cleaned name.
    if (!source.isEmpty() && QFileInfo(source).isFile()) {
        QDir().mkpath(mediaFolderPath());
        const QFileInfo t(target);
        // Names are compared in lower case, since some file systems treat "A.jpg" and "a.jpg" as
        // one file. If "photo.jpg" is taken, "photo 2.jpg" is tried, then "photo 3.jpg"; t holds
        // the first name, so numbers don't pile up.
        for (int n = 2; m_usedMediaNames.contains(target.toLower()); ++n)
            target = t.completeBaseName() + QStringLiteral(" %1").arg(n)
                     + (t.suffix().isEmpty() ? QString() : u'.' + t.suffix());
        const QString destination = mediaFolderPath() + u'/' + target;
        // QFile::copy refuses to overwrite, so a file left at the destination has to go first.
        QFile::remove(destination);
        if (QFile::copy(source, destination))
            ++m_statistics.mediaFilesCopied;
        m_usedMediaNames.insert(target.toLower());
        m_copiedMedia.insert(source, target);
    }
    return folderName + u'/' + target;
}

GedcomNode GedcomExporter::mediaRecord(BaseObject *media, const QString &xref)
{
    GedcomNode r;
    r.tag = QStringLiteral("OBJE");
    r.xref = xref;
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    const bool url = media->entityName() == u"MediaURL";
    const QString path = url ? str(media, "url") : exportedMediaPath(media);
    // A web address is already a URL and is written as stored; encoding it again would damage it.
    GedcomNode &file = add(r, QStringLiteral("FILE"), v7 && !url ? urlPath(path) : path);
    const QString title = str(media, "title");
    // A path without an extension does not say the kind of file: the form the imported file
    // declared does.
    QString ext = url ? QStringLiteral("url") : QFileInfo(path).suffix().toLower();
    if (ext.isEmpty())
        for (BaseObject *note : media->notes()) {
            GedcomNode kept;
            int depth = 0;
            // Only a FORM at depth 0 counts, and the last match wins.
            if (GedcomKeptStructure::structureOfNote(note, &kept, &depth) && depth == 0
                && kept.tag == u"FORM")
                ext = kept.value;
        }
    // 7.0 expects a media type in FORM. Earlier versions get the bare extension, or "none", with
    // the kind of medium in a TYPE below it.
    if (v7) {
        add(file, QStringLiteral("FORM"), url ? QStringLiteral("text/html")
                                              : GedcomTagCatalog::mimeTypeForExtension(ext));
    } else {
        GedcomNode &form = add(file, QStringLiteral("FORM"), ext.isEmpty() ? QStringLiteral("none") : ext);
        if (media->entityName() == u"MediaPicture")
            add(form, QStringLiteral("TYPE"), QStringLiteral("photo"));
        else if (media->entityName() == u"MediaAudio")
            add(form, QStringLiteral("TYPE"), QStringLiteral("audio"));
        else if (media->entityName() == u"MediaVideo")
            add(form, QStringLiteral("TYPE"), QStringLiteral("video"));
        else if (media->entityName() == u"MediaPDF")
            add(form, QStringLiteral("TYPE"), QStringLiteral("document"));
    }
    // The title belongs to the file, while date and description belong to the record.
    addIfSet(file, QStringLiteral("TITL"), title);
    addIfSet(r, QStringLiteral("_DATE"), str(media, "date"));
    addIfSet(r, QStringLiteral("_DESC"), str(media, "mediaDescription"));
    addCommon(r, media);
    addRecordEnd(r, media);
    if (media->isPrivate() && !m_hidePrivate)
        add(r, QStringLiteral("RESN"), v7 ? QStringLiteral("PRIVACY") : QStringLiteral("privacy"));
    return r;
}
