/*
 * Reads a GEDCOM file line by line, collects the values of its FILE lines and checks which of them
 * cannot be found in the GEDCOM's own folder. Nothing is kept between calls, so each call reads
 * the file again.
 */
#include "app/GedcomMediaReferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace GedcomMediaReferences {

namespace {

// A FILE line at any level: "<level> [@xref@] FILE <value>".
const QRegularExpression &fileLine()
{
    // "2 FILE photos/a b.jpg" captures "photos/a b.jpg": inner spaces stay, while trailing blanks
    // and the line ending are dropped.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*\d+\s+(?:@[^@]+@\s+)?FILE\s+(.+?)\s*$)"));
    return pattern;
}

QString decoded(const QByteArray &line)
{
    const QString utf8 = QString::fromUtf8(line);
    // Older files are often in Latin-1 (or ANSEL, whose ASCII part reads the same).
    return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(line) : utf8;
}

bool isWebAddress(const QString &value)
{
    return value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
           || value.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)
           || value.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

} // namespace

QStringList linkedLocalFiles(const QString &gedcomPath)
{
    QFile file(gedcomPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    // The header's FILE line names the GEDCOM file itself, not a medium.
    bool inHeader = false;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // With the byte order mark left in place, "0 HEAD" would not be seen as a level 0 line and
        // the header's FILE value would be listed as a medium.
        if (first && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        first = false;
        // Each level 0 line sets the flag anew, so the record after the header, such as "0 @I1@
        // INDI", ends it.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("0 ") || trimmed.startsWith("0\t"))
            inHeader = trimmed.mid(2).trimmed() == "HEAD";
        // Cheap test first: most lines of a large file are no FILE lines.
        if (inHeader || !line.contains("FILE"))
            continue;
        const QRegularExpressionMatch match = fileLine().match(decoded(line));
        if (!match.hasMatch())
            continue;
        const QString value = match.captured(1);
        if (!isWebAddress(value))
            files << value;
    }
    return files;
}

QStringList filesMissingBesideGedcom(const QString &gedcomPath)
{
    const QString folder = QFileInfo(gedcomPath).absoluteDir().canonicalPath();
    QStringList missing;
    for (const QString &written : linkedLocalFiles(gedcomPath)) {
        QString path = written;
        if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            path = QUrl(path).toLocalFile();
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QFileInfo info(QDir::isAbsolutePath(path) ? path : folder + QLatin1Char('/') + path);
        // The canonical path is empty for a missing file and has links and ".." resolved, so
        // "../a.jpg" counts as missing even if it exists. The slash added to the folder keeps
        // "/x/tree2/a.jpg" from passing as a file inside "/x/tree".
        const QString canonical = info.canonicalFilePath();
        const bool found = !canonical.isEmpty() && QFileInfo(canonical).isFile()
                           && canonical.startsWith(folder + QLatin1Char('/'));
        if (!found)
            missing << written;
    }
    return missing;
}

} // namespace GedcomMediaReferences
