#pragma once

#include "core/gedcom/GedcomDocument.h"
#include "core/gedcom/GedcomEncodingDetector.h"

#include "platform/Error.h"

#include <QByteArrayView>

#include <functional>

// Reads GEDCOM bytes into records. Reading never stops at damaged content: every problem
// becomes an issue and the reader goes on with the next line. Only a cancelled encoding
// question, a cancelled progress or an unreadable file end a read with an Error.
//
// Steps: decide the encoding (GedcomEncodingDetector; a question to the user when the file's
// declaration is missing or contradicted), decode the whole text, split it into lines at CR, LF
// or CR LF, parse each line, resolve "@@" escapes, join CONC/CONT lines and hand each record,
// complete, to the record handler.
class GedcomParser
{
public:
    static inline const QString ErrorDomain = QStringLiteral("Gedcom Import");
    enum ErrorCode { NothingImported = 1, CannotReadFile = 2, UnsupportedEncoding = 3 };
    static constexpr qint64 MaxFileSize = qint64(1) << 30;
    static constexpr int MaxLineLength = 255;

    // (proposed encoding, previously used encoding) → chosen encoding, 0 to cancel.
    using EncodingQuestion = std::function<int(int proposedEncoding, int previouslyUsedEncoding)>;
    using RecordHandler = std::function<void(GedcomNode &&record)>;
    // Fraction of the input read, 0 to 1; answer false to cancel.
    using ProgressHandler = std::function<bool(double fraction)>;

    void setAskForCustomGEDCOMEncoding(EncodingQuestion question) { m_ask = std::move(question); }
    void setPreviouslyUsedEncoding(int encoding) { m_previousEncoding = encoding; }
    // Skips detection and reads the bytes in this encoding.
    void setForcedEncoding(int encoding) { m_forcedEncoding = encoding; }
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }

    // A file larger than this is decoded and read a piece of this size at a time.
    static constexpr qsizetype PieceBytes = 4 * 1024 * 1024;
    // The first piece is small, so that the first records are handed over soon after the start
    // rather than after the whole text of a smaller file is decoded.
    static constexpr qsizetype FirstPieceBytes = 64 * 1024;

    Error parse(QByteArrayView bytes, const RecordHandler &handler);
    // The same, letting go of the bytes as soon as they are decoded (a big file is then not
    // held twice while its records are handed out).
    Error parse(QByteArray &&bytes, const RecordHandler &handler);
    Error parseDocument(QByteArrayView bytes, GedcomDocument &document);
    Error parseFileAtPath(const QString &path, GedcomDocument &document);
    static Error readFile(const QString &path, QByteArray &bytes);

    // Results of the last parse.
    const GedcomIssueList &issues() const { return m_issues; }
    GedcomIssueList takeIssues() { return std::exchange(m_issues, GedcomIssueList()); }
    const GedcomEncodingDetector::Result &detection() const { return m_detection; }
    int usedEncoding() const { return m_usedEncoding; }
    GedcomVersion version() const { return m_version; }
    int lineCount() const { return m_lineCount; }

private:
    Error parse(QByteArrayView bytes, QByteArray *release, const RecordHandler &handler);
    Error chooseEncoding(QByteArrayView bytes);
    // The text of the file a piece at a time: false when there is none left; done and share
    // are the parts of the whole file before and in the piece.
    using TextPieces = std::function<bool(QString *text, double *done, double *share)>;
    void parseText(const TextPieces &nextPiece, const RecordHandler &handler, bool *cancelled);

    EncodingQuestion m_ask;
    ProgressHandler m_progress;
    int m_previousEncoding = 0;
    int m_forcedEncoding = 0;

    GedcomIssueList m_issues;
    GedcomEncodingDetector::Result m_detection;
    int m_usedEncoding = 0;
    GedcomVersion m_version = GedcomVersion::Gedcom551;
    int m_lineCount = 0;
};
