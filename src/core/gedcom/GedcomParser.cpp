/*
 * Turns the bytes of a GEDCOM file into records and hands each level-0 record, with everything
 * below it, to a handler once it is complete. The encoding and version are settled first, because
 * decoding, unescaping and the line length check depend on them. parse() then offers the decoded
 * text in pieces through a callback, and parseText() pulls them, splits them into lines and hangs
 * each line below the open node one level up. Problems in the content go to m_issues and reading
 * goes on. The members describe the latest read, so parseDocument() copies them only after parse()
 * returns.
 */
#include "core/gedcom/GedcomParser.h"

#include "core/gedcom/ControlCharacters.h"
#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomLine.h"

#include <QFile>

#include <algorithm>

#include <string_view>
#include <unordered_map>

namespace {

using Kind = GedcomIssue::Kind;

// Tags repeat on almost every line: keep one shared, upper-cased copy of each.
class TagTable
{
public:
    // The reference returned stays valid as long as the table, because each Entry lies on the heap
    // and does not move when the map grows. "Name" and "NAME" get an entry each, both with the
    // upper-cased text "NAME".
    const QString &intern(QStringView tag)
    {
        // The lookup uses a view of the caller's text, so a tag seen before costs no new string.
        const std::u16string_view key(reinterpret_cast<const char16_t *>(tag.utf16()), size_t(tag.size()));
        auto it = m_tags.find(key);
        if (it != m_tags.end())
            return it->second->upper;
        auto entry = std::make_unique<Entry>(Entry{tag.toString(), tag.toString().toUpper()});
        // The stored key must point into the entry's own string: the line's text is replaced when
        // the next piece is read, and a key into it would dangle.
        const std::u16string_view ownKey(reinterpret_cast<const char16_t *>(entry->original.utf16()), size_t(entry->original.size()));
        return m_tags.emplace(ownKey, std::move(entry)).first->second->upper;
    }

private:
    struct Entry
    {
        QString original;
        QString upper;
    };
    std::unordered_map<std::u16string_view, std::unique_ptr<Entry>> m_tags;
};

// Version 7.0 doubles only an at-sign at the start of the value, while earlier versions double
// each one. The raw text "@@a@@b" becomes "@a@@b" in 7.0 and "@a@b" otherwise.
QString unescapedValue(QStringView raw, GedcomVersion version)
{
    if (version == GedcomVersion::Gedcom70) {
        if (raw.startsWith(u"@@"))
            return raw.mid(1).toString();
        return raw.toString();
    }
    QString value = raw.toString();
    if (value.contains(u"@@"))
        value.replace(QStringLiteral("@@"), QStringLiteral("@"));
    return value;
}

// NUL and the other control characters have no place in a line (tab aside; line breaks have
// already ended it): they would end up in names and identifiers.
using ControlCharacters::isControlCharacter;

qsizetype removeControlCharacters(QStringView line, QString &cleaned)
{
    cleaned.clear();
    cleaned.reserve(line.size());
    qsizetype removed = 0;
    for (const QChar c : line) {
        if (isControlCharacter(c))
            ++removed;
        else
            cleaned.append(c);
    }
    return removed;
}

} // namespace

// Reads the whole file into bytes. An empty Error means success; on a failure to open or a size
// above the limit, bytes is left untouched.
Error GedcomParser::readFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error(ErrorDomain, CannotReadFile,
                     QStringLiteral("The file “%1” could not be opened: %2")
                         .arg(path, file.errorString()));
    // Checked before reading, so that an oversized file is not loaded into memory first.
    if (file.size() > MaxFileSize)
        return Error(ErrorDomain, CannotReadFile,
                     QStringLiteral("The file “%1” is too large to be a GEDCOM file.").arg(path));
    bytes = file.readAll();
    // readAll() returns whatever it got and reports no failure itself, so the file's error state
    // has to be asked afterwards.
    if (file.error() != QFileDevice::NoError)
        return Error(ErrorDomain, CannotReadFile,
                     QStringLiteral("The file “%1” could not be read: %2")
                         .arg(path, file.errorString()));
    return Error();
}

Error GedcomParser::parseFileAtPath(const QString &path, GedcomDocument &document)
{
    QByteArray bytes;
    if (Error error = readFile(path, bytes))
        return error;
    return parseDocument(bytes, document);
}

Error GedcomParser::parseDocument(QByteArrayView bytes, GedcomDocument &document)
{
    document.records.clear();
    // The document takes over each record by move, in file order.
    const Error error = parse(bytes, [&](GedcomNode &&record) {
        document.records.push_back(std::move(record));
    });
    // Copied even when an error is returned, so after a cancelled read the document holds the
    // issues found and the records completed up to then.
    document.issues = m_issues;
    document.encoding = m_usedEncoding;
    document.declaredCharset = m_detection.declaredCharset;
    document.versionText = m_detection.declaredVersion;
    document.version = m_version;
    document.lineCount = m_lineCount;
    return error;
}

// Sets m_usedEncoding. A forced encoding wins, then the answer to the question, then the
// detector's proposal. An issue is recorded before the question is asked, so it stays in the list
// whatever the answer is.
Error GedcomParser::chooseEncoding(QByteArrayView bytes)
{
    // Detection runs even when the encoding is forced, because the declared version and character
    // set are taken from its result later.
    m_detection = GedcomEncodingDetector::detect(bytes);
    if (m_forcedEncoding != 0) {
        m_usedEncoding = m_forcedEncoding;
        return Error();
    }
    m_usedEncoding = m_detection.proposedEncoding;
    if (!m_detection.needsQuestion())
        return Error();

    const QString declared = m_detection.declaredCharset;
    switch (m_detection.verdict) {
    case GedcomEncodingDetector::Verdict::Missing:
        m_issues.add(Kind::EncodingMissing, 0, QStringLiteral("CHAR"), m_detection.reason);
        break;
    case GedcomEncodingDetector::Verdict::Unknown:
        m_issues.add(Kind::EncodingUnknown, 0, QStringLiteral("CHAR"), declared);
        break;
    default:
        m_issues.add(Kind::EncodingContradicted, 0, QStringLiteral("CHAR"), m_detection.reason);
        break;
    }
    // Without someone to ask, the proposed encoding set above is used and reading continues.
    if (!m_ask)
        return Error();
    const int answer = m_ask(m_detection.proposedEncoding, m_previousEncoding);
    // None as an answer means that the user cancelled, so it must be tested before isSupported()
    // judges it as an encoding.
    if (answer == GedcomEncoding::None)
        return Error::userCancelled(QStringLiteral("The import was cancelled."));
    if (!GedcomEncoding::isSupported(answer))
        return Error(ErrorDomain, UnsupportedEncoding,
                     QStringLiteral("The chosen text encoding cannot be read."));
    m_usedEncoding = answer;
    return Error();
}

Error GedcomParser::parse(QByteArrayView bytes, const RecordHandler &handler)
{
    return parse(bytes, nullptr, handler);
}

Error GedcomParser::parse(QByteArray &&bytes, const RecordHandler &handler)
{
    // The bytes now belong to this call. They are passed both as the view to read and as the array
    // to release, which lets the reader free them on the way.
    QByteArray owned = std::move(bytes);
    return parse(owned, &owned, handler);
}

namespace {

// The lines the bytes end, as the reader counts them (LF, CR LF or CR alone).
qsizetype lineEnds(QByteArrayView bytes)
{
    // Counts each line feed, then each carriage return that no line feed follows. "a", CR LF, "b",
    // CR, "c", LF has two line feeds and one lone CR, so three line ends.
    qsizetype count = std::count(bytes.begin(), bytes.end(), '\n');
    for (qsizetype i = bytes.indexOf('\r'); i >= 0; i = bytes.indexOf('\r', i + 1))
        count += i + 1 >= bytes.size() || bytes[i + 1] != '\n';
    return count;
}

} // namespace

// Does the work for both overloads. When release is not null, it must be the array that bytes
// points into; it is emptied as reading proceeds. When it is null, the bytes remain the caller's.
Error GedcomParser::parse(QByteArrayView bytes, QByteArray *release, const RecordHandler &handler)
{
    // Issues and line count start afresh, so that a parser used again does not report the previous
    // file's.
    m_issues = GedcomIssueList();
    m_lineCount = 0;
    if (Error error = chooseEncoding(bytes))
        return error;

    m_version = GedcomVersions::fromVersionText(m_detection.declaredVersion);
    // A large file is decoded a few megabytes at a time, each piece ending after a line feed
    // (which is one byte of its own in every encoding but UTF-16), so that the text of the
    // whole file never stands beside its bytes; bytes of our own are given up as they are read.
    const qsizetype total = bytes.size();
    const bool inPieces = m_usedEncoding != GedcomEncoding::Utf16 && total > FirstPieceBytes;
    // start, end and total are offsets in the whole file, while rest begins at base. Positions in
    // rest are therefore found by subtracting base.
    QByteArrayView rest = bytes; // the bytes from offset base on
    qsizetype base = 0;
    qsizetype start = 0;
    qsizetype lineFeedsBefore = 0; // lines ended in the bytes before start
    qsizetype invalidSequences = 0;
    qsizetype firstInvalidLine = -1;
    const auto next = [&](QString *text, double *done, double *share) {
        // An empty file still yields one empty piece. Afterwards start is set to total + 1, here
        // 1, which ends the loop on the next call.
        if (start >= total && !(start == 0 && total == 0))
            return false;
        qsizetype end = total;
        const qsizetype pieceBytes = start == 0 ? FirstPieceBytes : PieceBytes;
        // A piece has at least pieceBytes bytes and runs on to the next line feed, so neither a
        // line nor a CR LF pair is split between two pieces. Without a further line feed it takes
        // all that is left.
        if (inPieces && total - start > pieceBytes) {
            const qsizetype lineFeed = rest.indexOf('\n', start - base + pieceBytes);
            end = lineFeed < 0 ? total : base + lineFeed + 1;
        }
        const QByteArrayView piece = rest.sliced(start - base, end - start);
        GedcomCharset::Decoded decoded = GedcomCharset::decode(piece, m_usedEncoding);
        if (decoded.invalidSequences > 0 && firstInvalidLine < 0) // the line of the first bad byte
            firstInvalidLine = 1 + lineFeedsBefore
                               + lineEnds(piece.first(decoded.firstInvalidOffset));
        invalidSequences += decoded.invalidSequences;
        lineFeedsBefore += lineEnds(piece);
        *text = std::move(decoded.text);
        *done = total > 0 ? double(start) / double(total) : 0.0;
        *share = total > 0 ? double(end - start) / double(total) : 1.0;
        start = end > start ? end : total + 1;
        // The decoded text no longer needs the bytes. They are given up at once when the file was
        // read in a single piece or this was the last one.
        if (release && (!inPieces || start >= total)) {
            *release = QByteArray();
            rest = QByteArrayView();
            base = start;
        } else if (release && 2 * (start - base) > total - base) {
            // More than half of the bytes kept are read: the rest goes into a smaller copy.
            QByteArray remaining = rest.sliced(start - base).toByteArray();
            *release = std::move(remaining);
            // The old view pointed into the array just replaced, so it is taken anew and base
            // moves with it. With 100 bytes and start at 60, 40 are copied and base becomes 60;
            // the next copy waits until start passes 80. Each copy is under half the size of the
            // one before, so all of them together stay below the file's size.
            rest = *release;
            base = start;
        }
        return true;
    };
    bool cancelled = false;
    parseText(next, handler, &cancelled);
    if (invalidSequences > 0) {
        // One issue stands for all invalid sequences, placed at the first. For UTF-16 the line is
        // given as 0, because lineEnds() counts single bytes, and a byte equal to a line feed can
        // be half of another character there.
        m_issues.add(Kind::UndecodableBytes,
                     m_usedEncoding == GedcomEncoding::Utf16 ? 0 : int(firstInvalidLine),
                     QString(),
                     QStringLiteral("%1 invalid byte sequences in %2")
                         .arg(invalidSequences)
                         .arg(GedcomEncoding::charsetName(m_usedEncoding)));
    }
    // A cancelled read stops before the last piece and can still hold bytes, so they are freed
    // here too.
    if (release)
        *release = QByteArray();
    if (cancelled)
        return Error::userCancelled(QStringLiteral("The import was cancelled."));
    return Error();
}

// Pulls pieces until there are no more and builds one record at a time. The record, the stack and
// the trailer state live outside the loop over pieces, so a record may begin in one piece and end
// in a later one.
void GedcomParser::parseText(const TextPieces &nextPiece, const RecordHandler &handler,
                             bool *cancelled)
{
    TagTable tags;
    const bool version7 = m_version == GedcomVersion::Gedcom70;
    const QString concTag = QStringLiteral("CONC");
    const QString contTag = QStringLiteral("CONT");

    GedcomNode record;
    bool haveRecord = false;
    bool sawAnyRecord = false;
    bool sawTrailer = false;
    int linesAfterTrailer = 0;
    std::vector<GedcomNode *> stack; // stack[k] is the open node at level k
    stack.reserve(GedcomLine::MaxLevel + 2);

    // Hands over the open record, if there is one, and prepares an empty one. The stack must be
    // cleared as well, since its pointers lead into the record that was moved away.
    auto finishRecord = [&]() {
        if (haveRecord)
            handler(std::move(record));
        record = GedcomNode();
        haveRecord = false;
        stack.clear();
    };

    int lineNumber = 0;
    QString cleanedLine;
    QString text;
    double done = 0;
    double share = 1;
    while (nextPiece(&text, &done, &share)) {
    const qsizetype n = text.size();
    const QChar *data = text.constData();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        bool hasControl = false;
        while (end < n && data[end] != u'\r' && data[end] != u'\n') {
            hasControl |= isControlCharacter(data[end]);
            ++end;
        }
        QStringView lineText(data + pos, end - pos);
        pos = end + 1;
        // A CR LF pair counts as one line end; without this step each such line would be followed
        // by an empty one and the line numbers would double.
        if (end < n && data[end] == u'\r' && pos < n && data[pos] == u'\n')
            ++pos;
        ++lineNumber;
        if (hasControl) {
            const qsizetype removed = removeControlCharacters(lineText, cleanedLine);
            // The view now points into cleanedLine, which keeps its text until the next line with
            // control characters.
            lineText = cleanedLine;
            m_issues.add(Kind::ControlCharacters, lineNumber, QString(),
                         QStringLiteral("%1 removed").arg(removed));
        }

        // Asked once every 65536 lines. The position is the part of the file before this piece
        // plus the share of the piece read so far; n is above zero, because the loop runs only
        // while pos is below it.
        if (m_progress && (lineNumber & 0xFFFF) == 0
            && !m_progress(done + share * double(pos) / double(n))) {
            *cancelled = true;
            // Leaves without finishRecord(), so the record being built is not handed over and
            // m_lineCount keeps the 0 set by parse().
            return;
        }
        // Lines after the trailer are not read as data. Blank ones are passed over and the others
        // are counted for a single issue at the end.
        if (sawTrailer) {
            GedcomLine ignored;
            if (GedcomLine::parse(lineText, ignored) != GedcomLine::Result::Blank)
                ++linesAfterTrailer;
            continue;
        }

        GedcomLine line;
        const GedcomLine::Result result = GedcomLine::parse(lineText, line);
        if (result == GedcomLine::Result::Blank)
            continue;
        if (result != GedcomLine::Result::Ok) {
            const Kind kind = result == GedcomLine::Result::LevelTooLarge ? Kind::LevelOutOfRange
                                                                           : Kind::InvalidLine;
            if (stack.empty()) {
                m_issues.add(sawAnyRecord ? kind : Kind::LineBeforeFirstRecord, lineNumber,
                             QString(), lineText);
                continue;
            }
            // Most such lines are text whose line break the writer did not encode: keep them
            // as a continuation of the value above rather than losing them.
            m_issues.add(kind, lineNumber, stack.back()->tag, lineText);
            GedcomNode *target = stack.back();
            target->value += QChar(u'\n');
            target->value += lineText.trimmed();
            target->valueIsPointer = false;
            continue;
        }

        // The limit is not applied to 7.0. A longer line is reported but read in full.
        if (!version7 && lineText.size() > MaxLineLength)
            m_issues.add(Kind::LineTooLong, lineNumber, line.tag.toString().toUpper(),
                         QString::number(lineText.size()) + QStringLiteral(" characters"));

        const QString &tag = tags.intern(line.tag);
        const bool continuation = tag == concTag || tag == contTag;

        if (line.level == 0) {
            if (continuation) {
                m_issues.add(Kind::OrphanContinuation, lineNumber, tag, line.value);
                continue;
            }
            // A new level-0 line is what shows that the record before it is complete.
            finishRecord();
            if (!sawAnyRecord && tag != u"HEAD")
                m_issues.add(Kind::MissingHeader, lineNumber, tag);
            sawAnyRecord = true;
            // The trailer is not handed over as a record. The last real record has already gone
            // out through the finishRecord() above.
            if (tag == u"TRLR") {
                sawTrailer = true;
                continue;
            }
            record.tag = tag;
            record.xref = line.xref.toString();
            record.lineNumber = lineNumber;
            if (line.hasVisibleValue()) {
                record.valueIsPointer = GedcomLine::isPointer(line.value);
                record.value = record.valueIsPointer ? line.value.mid(1, line.value.size() - 2)
                                                          .toString()
                                                    : unescapedValue(line.value, m_version);
            }
            haveRecord = true;
            stack.push_back(&record);
            continue;
        }

        if (stack.empty()) {
            m_issues.add(Kind::LineBeforeFirstRecord, lineNumber, tag, lineText);
            continue;
        }
        int level = line.level;
        // With levels 0 and 1 open, the stack has size 2, so a line at level 4 is reported as
        // "level 4 below level 1" and treated as level 2, a child of the deepest open node.
        if (level > int(stack.size())) {
            m_issues.add(Kind::LevelJump, lineNumber, tag,
                         QStringLiteral("level %1 below level %2")
                             .arg(level)
                             .arg(stack.size() - 1));
            level = int(stack.size());
        }
        // Closes the nodes at this level and deeper, leaving the parent last. The level is between
        // 1 and the stack's size here, so back() is a real node.
        stack.resize(size_t(level));
        GedcomNode *parent = stack.back();

        if (continuation) {
            // A continuation after child structures is reported, but its text is still joined to
            // the parent's value.
            if (!parent->children.empty())
                m_issues.add(Kind::OrphanContinuation, lineNumber, tag,
                             QStringLiteral("after the structures of %1").arg(parent->tag));
            // A value that continues is text, not a pointer, so the at-signs removed earlier are
            // put back: "@I1@" followed by CONT "x" becomes "@I1@", line break, "x".
            if (parent->valueIsPointer) {
                parent->value = QChar(u'@') + parent->value + QChar(u'@');
                parent->valueIsPointer = false;
            }
            // CONT starts a new line, while CONC joins directly: "Smi" and CONC "th" give "Smith".
            // A CONT line without a value thus adds an empty line.
            if (tag == contTag)
                parent->value += QChar(u'\n');
            if (line.hasValue)
                parent->value += unescapedValue(line.value, m_version);
            continue;
        }

        // Adding a child may move its earlier siblings in memory. Pointers to them were dropped by
        // the resize above, so the stack holds no stale ones.
        GedcomNode &node = parent->children.emplace_back();
        node.tag = tag;
        node.level = level;
        node.lineNumber = lineNumber;
        if (!line.xref.isEmpty())
            node.xref = line.xref.toString();
        // A value of only spaces counts as none, except on continuation lines above and in
        // free text, where the spaces are the first line of the text.
        const bool text = tag == u"NOTE" || tag == u"TEXT" || tag == u"SNOTE";
        if (line.hasVisibleValue() || (text && line.hasValue)) {
            // A pointer loses its at-signs and is not unescaped; other values are unescaped
            // according to the version.
            node.valueIsPointer = GedcomLine::isPointer(line.value);
            node.value = node.valueIsPointer
                             ? line.value.mid(1, line.value.size() - 2).toString()
                             : unescapedValue(line.value, m_version);
        }
        stack.push_back(&node);
    }
    }
    // Hands over the last record when the file ends without a trailer. After a trailer no record
    // is open, and this does nothing.
    finishRecord();
    m_lineCount = lineNumber;

    // A file without any record gets just the EmptyFile issue, not a missing trailer as well.
    if (!sawAnyRecord)
        m_issues.add(Kind::EmptyFile, 0);
    else if (!sawTrailer)
        m_issues.add(Kind::MissingTrailer, lineNumber);
    if (linesAfterTrailer > 0)
        m_issues.add(Kind::DataAfterTrailer, 0, QString(),
                     QStringLiteral("%1 lines ignored").arg(linesAfterTrailer));
}
