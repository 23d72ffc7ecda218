#pragma once

#include "core/gedcom/GedcomNode.h"
#include "core/gedcom/GedcomVersion.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QIODevice;

// Writes GEDCOM lines in the chosen version, encoding and line end. Values are written as
// given: line breaks become CONT lines, "@" is escaped ("@@" everywhere in 5.5.1, only at the
// start of a line value in 7.0), and in 5.5.1 lines longer than 255 bytes are split into CONC
// lines. A split never falls inside a character (nor between a letter and its accents) and
// never next to a space, because many readers drop spaces at line ends.
//
// 7.0 is always written in UTF-8. Characters the encoding cannot hold are replaced by plain
// forms and counted (substitutionCount()).
class GedcomWriter
{
public:
    enum class LineFeed { CrLf = 0, Lf = 1, Cr = 2 };

    struct HeaderOptions
    {
        QString sourceId = QStringLiteral("ARBORLORE");
        QString sourceName = QStringLiteral("Arborlore");
        QString sourceVersion;
        QString fileName;
        QString submitterXref; // without at-signs; no SUBM line when empty
        QString language;
        QDateTime date;        // the file's date; none when invalid
    };

    // Writes to the device, or, without one, into data().
    GedcomWriter(GedcomVersion version, int encoding, LineFeed lineFeed,
                 QIODevice *device = nullptr);

    void setMaxLineLength(int bytes) { m_maxLineLength = bytes; }

    GedcomVersion version() const { return m_version; }
    int encoding() const { return m_encoding; }

    // Writes the node and everything below it; the node's own level field is ignored.
    void writeNode(const GedcomNode &node, int level = 0);
    void writeLine(int level, QStringView xref, QStringView tag, QStringView value = {},
                   bool valueIsPointer = false);
    void writeTrailer() { writeLine(0, {}, u"TRLR"); }

    // The HEAD record for the writer's version and encoding.
    GedcomNode makeHeader(const HeaderOptions &options) const;

    // Flushes buffered bytes to the device; answers false when the device failed.
    bool flush();
    bool hasFailed() const { return m_failed; }
    const QByteArray &data() const { return m_buffer; }
    qsizetype substitutionCount() const { return m_substitutions; }
    qsizetype lineCount() const { return m_lines; }

    static QByteArray lineFeedText(LineFeed lineFeed);

private:
    void writeText(int level, QStringView xref, QStringView tag, QStringView value);
    // The usual line (UTF-8, no cutting) written straight into the buffer; false, with
    // nothing written, where the general path is needed.
    bool writeUtf8Line(int level, QStringView xref, QStringView tag, QStringView value,
                       bool valueIsPointer);
    enum class AtSigns { AsTheyAre, Doubled, LeadingDoubled };
    static bool appendUtf8(char *&out, QStringView text, AtSigns atSigns);
    void writePiece(int level, const QByteArray &prefix, QStringView piece);
    void beginLine(const QByteArray &prefix);
    void appendToLine(const QByteArray &bytes);
    void endLine();
    void emitLine(const QByteArray &prefix, const QByteArray &value);
    void emitWholeLine(const QByteArray &prefix, QStringView text);
    QByteArray encoded(QStringView text);
    QString escaped(QStringView piece) const;

    GedcomVersion m_version;
    int m_encoding;
    QByteArray m_lineFeed;
    QIODevice *m_device;
    QByteArray m_buffer;
    int m_maxLineLength = 255;
    qsizetype m_substitutions = 0;
    qsizetype m_lines = 0;
    bool m_failed = false;
    bool m_wroteBom = false;
};
