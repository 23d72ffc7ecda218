#include "core/gedcom/GedcomWriter.h"

#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomEncoding.h"

#include <QIODevice>

namespace {

constexpr qsizetype FlushThreshold = 1 << 20;

bool isMark(QChar c)
{
    const auto cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
           || cat == QChar::Mark_Enclosing;
}

} // namespace

GedcomWriter::GedcomWriter(GedcomVersion version, int encoding, LineFeed lineFeed,
                           QIODevice *device)
    : m_version(version)
    , m_encoding(version == GedcomVersion::Gedcom70 ? GedcomEncoding::Utf8 : encoding)
    , m_device(device)
{
    if (!GedcomEncoding::isSupported(m_encoding))
        m_encoding = GedcomEncoding::Utf8;
    m_lineFeed = lineFeedText(lineFeed);
}

QByteArray GedcomWriter::lineFeedText(LineFeed lineFeed)
{
    switch (lineFeed) {
    case LineFeed::Lf: return QByteArrayLiteral("\n");
    case LineFeed::Cr: return QByteArrayLiteral("\r");
    case LineFeed::CrLf:
    default: return QByteArrayLiteral("\r\n");
    }
}

QByteArray GedcomWriter::encoded(QStringView text)
{
    return GedcomCharset::encode(text, m_encoding, &m_substitutions);
}

QString GedcomWriter::escaped(QStringView piece) const
{
    QString out = piece.toString();
    if (m_version == GedcomVersion::Gedcom70) {
        if (out.startsWith(u'@'))
            out.prepend(u'@');
    } else if (out.contains(u'@')) {
        out.replace(QStringLiteral("@"), QStringLiteral("@@"));
    }
    return out;
}

void GedcomWriter::emitLine(const QByteArray &prefix, const QByteArray &value)
{
    if (!m_wroteBom && m_encoding == GedcomEncoding::Utf16) {
        m_buffer.append("\xFF\xFE", 2);
        m_wroteBom = true;
    }
    m_buffer.append(prefix);
    m_buffer.append(value);
    if (m_encoding == GedcomEncoding::Utf16)
        m_buffer.append(GedcomCharset::encode(QString::fromLatin1(m_lineFeed), m_encoding));
    else
        m_buffer.append(m_lineFeed);
    ++m_lines;
    if (m_device && m_buffer.size() >= FlushThreshold)
        flush();
}

bool GedcomWriter::flush()
{
    if (!m_device || m_buffer.isEmpty())
        return !m_failed;
    if (m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

void GedcomWriter::writeNode(const GedcomNode &node, int level)
{
    writeLine(level, node.xref, node.tag, node.value, node.valueIsPointer);
    for (const GedcomNode &child : node.children)
        writeNode(child, level + 1);
}

void GedcomWriter::writeLine(int level, QStringView xref, QStringView tag, QStringView value,
                             bool valueIsPointer)
{
    if (valueIsPointer) {
        QString prefix = QString::number(level) + u' ';
        if (!xref.isEmpty())
            prefix += u'@' + xref.toString() + QStringLiteral("@ ");
        prefix += tag.toString() + QStringLiteral(" @") + value.toString() + u'@';
        emitLine(encoded(prefix), QByteArray());
        return;
    }
    writeText(level, xref, tag, value);
}

void GedcomWriter::writeText(int level, QStringView xref, QStringView tag, QStringView value)
{
    QString normalized = value.toString();
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    const QList<QStringView> pieces = QStringView(normalized).split(u'\n');

    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const int lineLevel = p == 0 ? level : level + 1;
        QString prefixText = QString::number(lineLevel) + u' ';
        if (p == 0 && !xref.isEmpty())
            prefixText += u'@' + xref.toString() + QStringLiteral("@ ");
        prefixText += p == 0 ? tag.toString() : QStringLiteral("CONT");
        const QStringView piece = pieces[p];
        if (piece.isEmpty()) {
            emitLine(encoded(prefixText), QByteArray());
            continue;
        }
        prefixText += u' ';
        const QByteArray prefix = encoded(prefixText);

        const bool splitLines = m_version == GedcomVersion::Gedcom551;
        const QString text = escaped(piece);
        // Worst case three bytes a UTF-16 unit (UTF-8, or a plain fallback like "EUR").
        if (!splitLines || prefix.size() + 3 * text.size() <= m_maxLineLength
            || m_encoding == GedcomEncoding::Utf16) {
            const QByteArray bytes = encoded(text);
            const qsizetype unit = m_encoding == GedcomEncoding::Utf16 ? 2 : 1;
            if (!splitLines || (prefix.size() + bytes.size()) / unit <= m_maxLineLength) {
                emitLine(prefix, bytes);
                continue;
            }
        }

        // Cut the piece into clusters (a character with its marks, an escaped "@@"), then fill
        // lines greedily, stepping back to a place between two non-space clusters.
        struct Cluster
        {
            QByteArray bytes;
            bool space;
        };
        std::vector<Cluster> clusters;
        qsizetype i = 0;
        while (i < text.size()) {
            qsizetype end = i + 1;
            if (text[i].isHighSurrogate() && end < text.size() && text[end].isLowSurrogate())
                ++end;
            else if (text[i] == u'@' && end < text.size() && text[end] == u'@'
                     && m_version == GedcomVersion::Gedcom551)
                ++end;
            while (end < text.size() && isMark(text[end]))
                ++end;
            const QStringView cluster = QStringView(text).mid(i, end - i);
            clusters.push_back({encoded(cluster), cluster == u" "});
            i = end;
        }
        const qsizetype unit = m_encoding == GedcomEncoding::Utf16 ? 2 : 1;
        QByteArray linePrefix = prefix;
        const QByteArray concPrefix = encoded(QString::number(level + 1) + QStringLiteral(" CONC "));
        size_t c = 0;
        while (c < clusters.size()) {
            const qsizetype budget = std::max<qsizetype>(m_maxLineLength - linePrefix.size() / unit,
                                                         8);
            size_t end = c;
            qsizetype used = 0;
            while (end < clusters.size()
                   && used + clusters[end].bytes.size() / unit <= budget) {
                used += clusters[end].bytes.size() / unit;
                ++end;
            }
            if (end == c)
                end = c + 1; // a single cluster longer than a line: write it whole
            if (end < clusters.size()) {
                size_t k = end;
                const size_t lowest = c + (end - c) / 2;
                while (k > lowest && (clusters[k].space || clusters[k - 1].space))
                    --k;
                if (k > lowest)
                    end = k;
            }
            QByteArray bytes;
            for (size_t k = c; k < end; ++k)
                bytes.append(clusters[k].bytes);
            emitLine(linePrefix, bytes);
            linePrefix = concPrefix;
            c = end;
        }
    }
}

GedcomNode GedcomWriter::makeHeader(const HeaderOptions &options) const
{
    auto node = [](const QString &tag, const QString &value = QString(), bool pointer = false) {
        GedcomNode n;
        n.tag = tag;
        n.value = value;
        n.valueIsPointer = pointer;
        return n;
    };
    GedcomNode head = node(QStringLiteral("HEAD"));
    GedcomNode gedc = node(QStringLiteral("GEDC"));
    gedc.children.push_back(node(QStringLiteral("VERS"), GedcomVersions::versionText(m_version)));
    if (m_version == GedcomVersion::Gedcom551)
        gedc.children.push_back(node(QStringLiteral("FORM"), QStringLiteral("LINEAGE-LINKED")));

    GedcomNode sour = node(QStringLiteral("SOUR"), options.sourceId);
    if (!options.sourceName.isEmpty())
        sour.children.push_back(node(QStringLiteral("NAME"), options.sourceName));
    if (!options.sourceVersion.isEmpty())
        sour.children.push_back(node(QStringLiteral("VERS"), options.sourceVersion));

    if (m_version == GedcomVersion::Gedcom70)
        head.children.push_back(std::move(gedc));
    head.children.push_back(std::move(sour));
    if (options.date.isValid()) {
        static const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        const QDate d = options.date.date();
        GedcomNode date = node(QStringLiteral("DATE"),
                               QStringLiteral("%1 %2 %3")
                                   .arg(d.day())
                                   .arg(QLatin1String(months[d.month() - 1]))
                                   .arg(d.year()));
        date.children.push_back(node(QStringLiteral("TIME"),
                                     options.date.time().toString(QStringLiteral("HH:mm:ss"))));
        head.children.push_back(std::move(date));
    }
    if (!options.submitterXref.isEmpty())
        head.children.push_back(node(QStringLiteral("SUBM"), options.submitterXref, true));
    if (m_version == GedcomVersion::Gedcom551) {
        if (!options.fileName.isEmpty())
            head.children.push_back(node(QStringLiteral("FILE"), options.fileName));
        head.children.push_back(std::move(gedc));
        head.children.push_back(node(QStringLiteral("CHAR"), GedcomEncoding::charsetName(m_encoding)));
    }
    if (!options.language.isEmpty())
        head.children.push_back(node(QStringLiteral("LANG"), options.language));
    return head;
}
