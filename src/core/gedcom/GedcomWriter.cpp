/*
 * Turns GEDCOM nodes into encoded lines collected in m_buffer, which goes to the device in large
 * pieces or, without a device, keeps the whole output. Each line is first offered to
 * writeUtf8Line(), the fast path for short UTF-8 lines; what it declines takes the general path,
 * where writePiece() also splits long 5.5.1 values. Both paths share the buffer and the line count
 * and must follow the same escaping rules, since neighbouring lines may take different ones. After
 * the last line the caller has to call flush(), because a rest below the threshold is not handed
 * over by itself.
 */
#include "core/gedcom/GedcomWriter.h"

#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomEncoding.h"

#include <QIODevice>

#include <cstring>
#include <deque>

namespace {

// 1 MiB; the buffer grows to about this size before it goes to the device.
constexpr qsizetype FlushThreshold = 1 << 20;

// Combining marks belong to the character before them; slices and CONC cuts use this test to keep
// the two together.
bool isMark(QChar c)
{
    const auto cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
           || cat == QChar::Mark_Enclosing;
}

} // namespace

// The encoding in effect may differ from the one asked for: 7.0 forces UTF-8, and an unsupported
// encoding falls back to it. makeHeader() names m_encoding, not the requested value.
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
    // CrLf shares the default branch, so a number outside the enum also gives CR LF.
    case LineFeed::CrLf:
    default: return QByteArrayLiteral("\r\n");
    }
}

// Replaced characters are added to m_substitutions, so encoding the same text twice would count
// them twice.
QByteArray GedcomWriter::encoded(QStringView text)
{
    return GedcomCharset::encode(text, m_encoding, &m_substitutions);
}

// In 5.5.1 "a@b" becomes "a@@b". In 7.0 only a leading sign is doubled, so "@a@" becomes "@@a@",
// and the piece must be the start of a line value.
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

void GedcomWriter::beginLine(const QByteArray &prefix)
{
    // The byte order mark goes out once, before the first line; FF FE announces little-endian
    // UTF-16.
    if (!m_wroteBom && m_encoding == GedcomEncoding::Utf16) {
        m_buffer.append("\xFF\xFE", 2);
        m_wroteBom = true;
    }
    m_buffer.append(prefix);
}

void GedcomWriter::appendToLine(const QByteArray &bytes)
{
    // A line may be flushed in parts, so a very long value need not fit in the buffer as a whole.
    m_buffer.append(bytes);
    if (m_device && m_buffer.size() >= FlushThreshold)
        flush();
}

void GedcomWriter::endLine()
{
    // In UTF-16 the line end takes two bytes a character as well; raw single bytes would garble
    // the text around them.
    if (m_encoding == GedcomEncoding::Utf16)
        m_buffer.append(GedcomCharset::encode(QString::fromLatin1(m_lineFeed), m_encoding));
    else
        m_buffer.append(m_lineFeed);
    ++m_lines;
    if (m_device && m_buffer.size() >= FlushThreshold)
        flush();
}

void GedcomWriter::emitLine(const QByteArray &prefix, const QByteArray &value)
{
    beginLine(prefix);
    appendToLine(value);
    endLine();
}

void GedcomWriter::emitWholeLine(const QByteArray &prefix, QStringView text)
{
    // A long value is encoded a slice at a time so that memory stays bounded by the slice;
    // slices end between characters (a surrogate pair or a letter with its marks stays whole).
    constexpr qsizetype Slice = 1 << 16;
    beginLine(prefix);
    qsizetype i = 0;
    // Only the first sign of the value is doubled in 7.0, so it is dealt with before the loop, and
    // a later slice that happens to begin with "@" stays as it is.
    if (m_version == GedcomVersion::Gedcom70 && text.startsWith(u'@'))
        appendToLine(encoded(u"@"));
    while (i < text.size()) {
        qsizetype end = std::min(text.size(), i + Slice);
        while (end < text.size() && (text[end].isLowSurrogate() || isMark(text[end])))
            ++end;
        const QStringView slice = text.mid(i, end - i);
        if (m_version == GedcomVersion::Gedcom551 && slice.contains(u'@'))
            appendToLine(encoded(escaped(slice)));
        else
            appendToLine(encoded(slice));
        i = end;
    }
    endLine();
}

// A short write counts as a failure, and the flag then stays set. The buffer is cleared even so,
// which keeps it from growing behind a failed device. Without a device nothing is cleared, as
// data() hands out the buffer.
bool GedcomWriter::flush()
{
    if (!m_device || m_buffer.isEmpty())
        return !m_failed;
    if (m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

// Goes depth first with each child one level below its parent, because the order and level numbers
// of the lines are what carry the tree.
void GedcomWriter::writeNode(const GedcomNode &node, int level)
{
    writeLine(level, node.xref, node.tag, node.value, node.valueIsPointer);
    for (const GedcomNode &child : node.children)
        writeNode(child, level + 1);
}

// Writes the text as UTF-8 at out, which has room for three bytes a UTF-16 unit plus one for
// each doubled "@"; false where the text holds a lone half of a surrogate pair.
bool GedcomWriter::appendUtf8(char *&out, QStringView text, AtSigns atSigns)
{
    const qsizetype size = text.size();
    const char16_t *units = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        // The range of the unit sets the length: U+00E9 gives the two bytes C3 A9, U+20AC the
        // three bytes E2 82 AC, and a surrogate pair gives four.
        if (u < 0x80) {
            if (u == u'@' && (atSigns == AtSigns::Doubled || (atSigns == AtSigns::LeadingDoubled && i == 0)))
                *out++ = '@';
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            if (!QChar::isHighSurrogate(u) || i + 1 >= size || !QChar::isLowSurrogate(units[i + 1]))
                return false; // the general path decides
            // The increment steps over the second half of the pair, which this character has used
            // up.
            const char32_t c = QChar::surrogateToUcs4(u, units[++i]);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return true;
}

bool GedcomWriter::writeUtf8Line(int level, QStringView xref, QStringView tag, QStringView value,
                                 bool valueIsPointer)
{
    if (m_encoding != GedcomEncoding::Utf8 || level < 0)
        return false;
    char number[12];
    int digits = 0;
    // Digits are collected from the last one, so 12 is stored as 2, 1 and copied out backwards
    // below. The test for digits == 0 makes level 0 write its "0".
    for (int l = level; digits == 0 || l > 0; l /= 10)
        number[digits++] = char('0' + l % 10);
    // At the default limit of 255, a level 1 NOTE has a prefix of 7, so a value of 41 units stays
    // here (7 + 246 = 253) and one of 42 goes the general way (7 + 252 = 259).
    const qsizetype prefixSize = digits + 1 + (xref.isEmpty() ? 0 : xref.size() + 3) + tag.size()
                                 + (value.isEmpty() ? 0 : 1);
    // A 5.5.1 line that may need cutting goes the general way.
    if (!valueIsPointer && !value.isEmpty() && m_version == GedcomVersion::Gedcom551
        && prefixSize + 6 * value.size() > m_maxLineLength)
        return false;
    // The line is written in place, into room for its longest form, and then cut to size.
    const qsizetype mark = m_buffer.size();
    // The writes below go through a bare pointer, so whatever is added to the line must be added
    // to this sum too.
    m_buffer.resize(mark + digits + 1 + 3 * xref.size() + 3 + 3 * tag.size() + 6 * value.size()
                    + 3 + m_lineFeed.size());
    // Taken after the resize, which may move the data.
    char *out = m_buffer.data() + mark;
    while (digits > 0)
        *out++ = number[--digits];
    *out++ = ' ';
    bool ok = true;
    if (!xref.isEmpty()) {
        *out++ = '@';
        ok = appendUtf8(out, xref, AtSigns::AsTheyAre);
        *out++ = '@';
        *out++ = ' ';
    }
    ok = ok && appendUtf8(out, tag, AtSigns::AsTheyAre);
    if (ok && valueIsPointer) {
        *out++ = ' ';
        *out++ = '@';
        ok = appendUtf8(out, value, AtSigns::AsTheyAre);
        *out++ = '@';
    } else if (ok && !value.isEmpty()) {
        *out++ = ' ';
        ok = appendUtf8(out, value, m_version == GedcomVersion::Gedcom70 ? AtSigns::LeadingDoubled
                                                                         : AtSigns::Doubled);
    }
    if (!ok) {
        // Cuts off the half-written line, so the general path starts from the buffer as it was;
        // m_lines has not been raised yet.
        m_buffer.resize(mark);
        return false;
    }
    std::memcpy(out, m_lineFeed.constData(), size_t(m_lineFeed.size()));
    out += m_lineFeed.size();
    m_buffer.resize(out - m_buffer.constData());
    ++m_lines;
    if (m_device && m_buffer.size() >= FlushThreshold)
        flush();
    return true;
}

void GedcomWriter::writeLine(int level, QStringView xref, QStringView tag, QStringView value,
                             bool valueIsPointer)
{
    if (valueIsPointer && writeUtf8Line(level, xref, tag, value, true))
        return;
    // A pointer gets its enclosing at-signs here and is neither escaped nor split.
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
    // Line breaks (CR LF, LF or CR) start CONT lines; the value is read in place.
    qsizetype start = 0;
    // The loop runs once even for an empty value, which gives a line with the tag alone. A break
    // at the end of the value gives a last, empty CONT line.
    for (int p = 0;; ++p) {
        qsizetype stop = start;
        while (stop < value.size() && value[stop] != u'\n' && value[stop] != u'\r')
            ++stop;
        // The CONT lines are all children of the first line, so they share one level instead of
        // nesting.
        const int lineLevel = p == 0 ? level : level + 1;
        const QStringView piece = value.mid(start, stop - start);
        if (!writeUtf8Line(lineLevel, p == 0 ? xref : QStringView(), p == 0 ? tag : u"CONT",
                           piece, false)) {
            QString prefixText = QString::number(lineLevel) + u' ';
            if (p == 0 && !xref.isEmpty())
                prefixText += u'@' + xref.toString() + QStringLiteral("@ ");
            prefixText += p == 0 ? tag.toString() : QStringLiteral("CONT");
            if (piece.isEmpty()) {
                emitLine(encoded(prefixText), QByteArray());
            } else {
                prefixText += u' ';
                // This passes level, not lineLevel: a CONC line sits at level + 1 even when it
                // continues a CONT line.
                writePiece(level, encoded(prefixText), piece);
            }
        }
        if (stop >= value.size())
            break;
        // CR LF counts as one break: in "a\r\nb" stop is 1 and start becomes 3.
        start = stop + (value[stop] == u'\r' && stop + 1 < value.size() && value[stop + 1] == u'\n'
                            ? 2 : 1);
    }
}

void GedcomWriter::writePiece(int level, const QByteArray &prefix, QStringView piece)
{
    // In UTF-16 the line limit is applied to two-byte units, so byte sizes are divided by this
    // before they are compared.
    const qsizetype unit = m_encoding == GedcomEncoding::Utf16 ? 2 : 1;
    // Worst case six bytes a UTF-16 unit: an "@" doubled, three bytes each (UTF-8, or a plain
    // fallback like "EUR").
    if (m_version != GedcomVersion::Gedcom551
        || prefix.size() / unit + 6 * piece.size() <= m_maxLineLength) {
        emitWholeLine(prefix, piece);
        return;
    }

    // Cut the piece into clusters (a character with its marks, an escaped "@@") while filling
    // lines greedily, stepping back to a place between two non-space clusters. Only the
    // clusters of the line being filled (and one ahead) are held.
    // In UTF-8 a cluster's size is counted rather than encoded, and a line is encoded whole.
    struct Cluster
    {
        qsizetype start;
        qsizetype end;
        qsizetype size; // bytes
        bool space;
        QByteArray bytes; // other encodings: the cluster encoded
    };
    const bool utf8 = m_encoding == GedcomEncoding::Utf8;
    // Holds the clusters read but not yet written, while pos marks the next unread place in the
    // piece. What a cut leaves over stays here and begins the next line.
    std::deque<Cluster> window;
    qsizetype pos = 0;
    auto readCluster = [&]() {
        if (pos >= piece.size())
            return false;
        qsizetype end = pos + 1;
        if (piece[pos].isHighSurrogate() && end < piece.size() && piece[end].isLowSurrogate())
            ++end;
        while (end < piece.size() && isMark(piece[end]))
            ++end;
        const QStringView cluster = piece.mid(pos, end - pos);
        Cluster c{pos, end, 0, cluster == u" ", {}};
        if (utf8) {
            for (qsizetype i = 0; i < cluster.size(); ++i) {
                const char16_t u = cluster[i].unicode();
                c.size += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
                if (QChar::isHighSurrogate(u) && i + 1 < cluster.size()
                    && QChar::isLowSurrogate(cluster[i + 1].unicode())) {
                    c.size += 1; // four bytes for the pair
                    ++i;
                }
            }
            // Only the first unit can be the sign, as the others are marks or a low surrogate. The
            // extra byte stands for its doubled form.
            if (cluster.front() == u'@')
                c.size += 1;
        } else {
            // Encoded once and kept for writing, so that a replaced character is counted once.
            c.bytes = cluster.front() == u'@' ? encoded(escaped(cluster)) : encoded(cluster);
            c.size = c.bytes.size();
        }
        window.push_back(std::move(c));
        pos = end;
        return true;
    };

    QByteArray linePrefix = prefix;
    const QByteArray concPrefix = encoded(QString::number(level + 1) + QStringLiteral(" CONC "));
    while (!window.empty() || readCluster()) {
        // The room left after the prefix: 255 - 7 = 248 for "1 NOTE " and again for "2 CONC ". The
        // minimum of 8 lets text move on even when the prefix fills the line.
        const qsizetype budget = std::max<qsizetype>(m_maxLineLength - linePrefix.size() / unit, 8);
        size_t end = 0;
        qsizetype used = 0;
        // The order of the tests matters: readCluster() must have extended the window before
        // window[end] is read.
        while ((end < window.size() || readCluster()) && used + window[end].size / unit <= budget) {
            used += window[end].size / unit;
            ++end;
        }
        // Each pass has to take at least one cluster out of the window, or the outer loop would
        // not end.
        if (end == 0)
            end = 1; // a single cluster longer than a line: write it whole
        if (end == window.size())
            readCluster(); // the cluster after the cut decides whether it falls next to a space
        if (end < window.size()) {
            // For "abcde fgh" with a cut at 6, k goes from 6 to 4, so the line ends in "abcd" and
            // the next begins with "e fgh". The search stops at the middle; if it finds no place
            // before that, the cut stays where it was.
            size_t k = end;
            const size_t lowest = end / 2;
            while (k > lowest && (window[k].space || window[k - 1].space))
                --k;
            if (k > lowest)
                end = k;
        }
        beginLine(linePrefix);
        if (utf8) {
            // Clusters lie side by side in the piece, so one view from the first to the last
            // covers the line.
            const QStringView line = piece.mid(window[0].start, window[end - 1].end - window[0].start);
            // The escaped copy lives until the end of this statement, so the view of it holds
            // while encoded() runs.
            appendToLine(encoded(line.contains(u'@') ? QStringView(escaped(line)) : line));
        } else {
            for (size_t k = 0; k < end; ++k)
                appendToLine(window[k].bytes);
        }
        endLine();
        window.erase(window.begin(), window.begin() + qsizetype(end));
        linePrefix = concPrefix;
    }
}

// Only builds the tree; writeNode() has to write it. The versions differ in order: 7.0 puts GEDC
// first, 5.5.1 puts it after FILE and before CHAR.
GedcomNode GedcomWriter::makeHeader(const HeaderOptions &options) const
{
    // Levels are left unset because writeNode() counts them itself.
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
        // GEDCOM month codes are fixed, so they do not come from the user's locale. Months count
        // from 1: March is 3 and reads months[2]. The isValid() test above keeps the index in
        // range.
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
    // The identifier comes without at-signs; the pointer flag makes writeLine() add them.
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
