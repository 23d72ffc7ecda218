/*
 * Builds one PDF out of several by working on their bytes with a small tokenizer. Each input
 * becomes a Part: readTable finds its objects, readFrame takes its page list and document
 * information, and join then gives the remaining objects new numbers. Only when all parts are
 * numbered and the runs have claimed their pages is the output opened and are the objects copied,
 * with their references rewritten by copyObject. A catalog, information object, page tree and
 * cross-reference table written by join itself close the file. The shared state is in the Part,
 * above all its offsets and the map from old to new numbers.
 */
#include "ReportPDFPartsJoiner.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace {

// The tokens of the PDF syntax that joining needs to tell apart.
struct Token
{
    // Other takes what the joiner never has to understand, such as "-3" or "0.5", so it can be
    // stepped over.
    enum Kind { End, Integer, Other, Name, String, DictOpen, DictClose, ArrayOpen, ArrayClose, Keyword };
    // A default token is an End, so returning Token() is how the tokenizer reports bytes it cannot
    // read.
    Kind kind = End;
    const char *begin = nullptr;
    const char *end = nullptr;
    QByteArrayView text() const { return QByteArrayView(begin, end - begin); }
};

bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/'
           || c == '%';
}

// The next token from p (moved past it); End at the end or on a string that does not end.
Token nextToken(const char *&p, const char *end)
{
    // White space and comments may alternate, so both are skipped until neither is found.
    for (;;) {
        while (p < end && isWhite(*p))
            ++p;
        if (p < end && *p == '%') {
            while (p < end && *p != '\n' && *p != '\r')
                ++p;
            continue;
        }
        break;
    }
    Token token;
    token.begin = p;
    if (p >= end)
        return token;
    const char c = *p;
    if (c == '(') {
        // Parentheses nest inside a string, and a backslash takes the next character out of the
        // count. In "(a(b)\))" the depth runs 1, 2, 1, the escaped one is passed over, and the
        // last one brings it to 0.
        int depth = 0;
        for (; p < end; ++p) {
            if (*p == '\\') {
                ++p;
                continue;
            }
            if (*p == '(')
                ++depth;
            else if (*p == ')' && --depth == 0)
                break;
        }
        if (p >= end)
            return Token();
        token.kind = Token::String;
        token.end = ++p;
        return token;
    }
    if (c == '<') {
        // Two of them open a dictionary; a single one starts a hexadecimal string, which runs to
        // the next '>'.
        if (p + 1 < end && p[1] == '<') {
            p += 2;
            token.kind = Token::DictOpen;
        } else {
            while (p < end && *p != '>')
                ++p;
            if (p >= end)
                return Token();
            ++p;
            token.kind = Token::String;
        }
        token.end = p;
        return token;
    }
    if (c == '>') {
        // A lone '>' gives an End without moving p. forEachReference relies on this to tell bad
        // syntax from the end of the body.
        if (p + 1 >= end || p[1] != '>')
            return Token();
        p += 2;
        token.kind = Token::DictClose;
        token.end = p;
        return token;
    }
    if (c == '[' || c == ']') {
        ++p;
        token.kind = c == '[' ? Token::ArrayOpen : Token::ArrayClose;
        token.end = p;
        return token;
    }
    // The slash is itself a delimiter, so it must be passed before the scan below. It stays in the
    // token's text, which is why names are compared as "/Root" or "/Kids".
    if (c == '/')
        ++p;
    while (p < end && !isWhite(*p) && !isDelimiter(*p))
        ++p;
    token.end = p;
    if (c == '/') {
        token.kind = Token::Name;
        return token;
    }
    // Nothing was consumed, so p has to be moved by hand or a caller's loop would meet the same
    // character forever.
    if (token.end == token.begin) {
        ++p; // a delimiter of no use here ({, }, a lone ')')
        token.end = p;
        token.kind = Token::Other;
        return token;
    }
    // The token has at least one character here, so all_of cannot be true merely because the range
    // is empty.
    const bool digits = std::all_of(token.begin, token.end, [](char d) { return d >= '0' && d <= '9'; });
    const bool letters = std::all_of(token.begin, token.end, [](char d) { return (d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z'); });
    token.kind = digits ? Token::Integer : letters ? Token::Keyword : Token::Other;
    return token;
}

// Gives -1 for text that is no number or does not fit 64 bits; real offsets and object numbers are
// not negative, so callers can refuse it with a range check.
qint64 integerOf(const Token &token)
{
    bool ok = false;
    const qint64 value = token.text().toLongLong(&ok);
    return ok ? value : -1;
}

// One part being read: its cross-reference table, the objects that make its frame (catalog,
// information, page tree) and its pages.
struct Part
{
    QFile file;
    qint64 size = 0;
    // Where the cross-reference table begins, which is also where the last object ends.
    qint64 xrefAt = 0;
    std::vector<qint64> offsets; // by object number; 0 when not in use
    // Pairs of offset and object number, sorted by offset. The table stores only where an object
    // begins, so its end is found through its neighbour here.
    std::vector<std::pair<qint64, int>> inFileOrder;
    // Object numbers within this part; 0 means that no such reference was found.
    int root = 0, info = 0, pageTree = 0;
    // The page objects in page order: the part's own numbers after readFrame, the joined
    // document's numbers once join has mapped them.
    std::vector<int> kids;
    QByteArray procSet;
    QByteArray infoBody;
    std::vector<int> renumbered; // by object number; 0 for those not copied
    size_t taken = 0;            // pages taken by the runs so far

    // The bytes of object n: from its header to where the next object (or the table) begins.
    QByteArray objectBytes(int n)
    {
        if (n <= 0 || size_t(n) >= offsets.size() || offsets[size_t(n)] <= 0)
            return {};
        const qint64 from = offsets[size_t(n)];
        // The second member is larger than any object number, so the search passes every entry at
        // this offset and lands on the next one. With objects at 15, 90 and 200 and the table at
        // 300, the object at 90 ends at 200 and the one at 200 ends at 300.
        const auto next = std::upper_bound(inFileOrder.begin(), inFileOrder.end(), std::make_pair(from, int(offsets.size())));
        const qint64 to = next == inFileOrder.end() ? xrefAt : next->first;
        if (to <= from || !file.seek(from))
            return {};
        return file.read(to - from);
    }
};

// The body of an object's bytes: after "n g obj", up to the keyword that ends its dictionary
// part ("stream" or "endobj"); null when the bytes are no object.
bool objectBody(const QByteArray &bytes, const char **bodyBegin, const char **bodyEnd)
{
    // The pointers handed back point into bytes, so the caller has to keep that array alive and
    // unchanged while it uses them.
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    const Token number = nextToken(p, end);
    const Token generation = nextToken(p, end);
    const Token obj = nextToken(p, end);
    if (number.kind != Token::Integer || generation.kind != Token::Integer || obj.text() != "obj")
        return false;
    *bodyBegin = p;
    for (;;) {
        // Remembered before each token, so the body ends right behind its last token and the white
        // space ahead of the keyword belongs to the rest. Going by tokens also keeps the word
        // "stream" inside a string from ending the body, and stops before stream data, which is
        // not PDF syntax.
        const char *before = p;
        const Token token = nextToken(p, end);
        if (token.kind == Token::End)
            return false;
        if (token.kind == Token::Keyword && (token.text() == "stream" || token.text() == "endobj")) {
            *bodyEnd = before;
            return true;
        }
    }
}

// The references of a body in order ("n g R"), with the number's token each.
template<typename Each>
bool forEachReference(const char *begin, const char *end, Each each)
{
    // A window over the last two tokens: at the R of "12 0 R" it holds 12 and 0, and the callback
    // gets the token of 12. That token's pointers let copyObject replace just those digits. A
    // callback that returns false ends the walk, and the whole call then fails.
    Token previous[2];
    for (const char *p = begin;;) {
        const Token token = nextToken(p, end);
        if (token.kind == Token::End)
            return p >= end;
        if (token.kind == Token::Keyword && token.text() == "R" && previous[0].kind == Token::Integer
            && previous[1].kind == Token::Integer) {
            if (!each(previous[0]))
                return false;
        }
        previous[0] = previous[1];
        previous[1] = token;
    }
}

// The reference that is the value of key in a dictionary body (0 when there is none).
int referenceOfKey(const char *begin, const char *end, QByteArrayView key)
{
    const char *p = begin;
    Token previous;
    for (;;) {
        const Token token = nextToken(p, end);
        if (token.kind == Token::End)
            return 0;
        if (previous.kind == Token::Name && previous.text() == key && token.kind == Token::Integer) {
            // Looks ahead with a copy of p, because an integer after the key is a reference only
            // if a generation and R follow; "/Count 12" is a plain number.
            const char *q = p;
            const Token generation = nextToken(q, end);
            const Token r = nextToken(q, end);
            if (generation.kind == Token::Integer && r.text() == "R")
                return int(integerOf(token));
            return 0;
        }
        previous = token;
    }
}

// Fills in the offsets, the file order and the root and information numbers, which objectBytes and
// readFrame need. The reason is set here only when seeking fails; for a file of another form it
// stays empty and join supplies the message.
bool readTable(Part &part, QString *why)
{
    part.size = part.file.size();
    // The pointer to the table stands at the very end of a PDF, so the last 1024 bytes are enough
    // to look in, or the whole file when it is shorter.
    const qint64 tailAt = std::max<qint64>(0, part.size - 1024);
    if (!part.file.seek(tailAt)) {
        *why = part.file.errorString();
        return false;
    }
    const QByteArray tail = part.file.read(part.size - tailAt);
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    // Nine is the length of "startxref"; the number behind it is the table's offset.
    const char *p = tail.constData() + at + 9;
    const Token offset = nextToken(p, tail.constData() + tail.size());
    part.xrefAt = integerOf(offset);
    if (part.xrefAt <= 0 || part.xrefAt >= part.size || !part.file.seek(part.xrefAt))
        return false;
    const QByteArray table = part.file.read(part.size - part.xrefAt);
    p = table.constData();
    const char *end = p + table.size();
    if (nextToken(p, end).text() != "xref")
        return false;
    // The table is made of sections, each with a first object number and a count: "0 6" is
    // followed by the entries of objects 0 to 5. The word "trailer" takes the place of a further
    // section.
    for (;;) {
        const Token first = nextToken(p, end);
        if (first.kind == Token::Keyword && first.text() == "trailer")
            break;
        const Token count = nextToken(p, end);
        if (first.kind != Token::Integer || count.kind != Token::Integer)
            return false;
        const qint64 from = integerOf(first), entries = integerOf(count);
        if (from < 0 || entries < 0 || from + entries > 10000000)
            return false;
        if (part.offsets.size() < size_t(from + entries))
            part.offsets.resize(size_t(from + entries), 0);
        for (qint64 i = 0; i < entries; ++i) {
            const Token where = nextToken(p, end);
            const Token generation = nextToken(p, end);
            const Token kind = nextToken(p, end);
            if (where.kind != Token::Integer || generation.kind != Token::Integer || kind.kind != Token::Keyword)
                return false;
            if (kind.text() == "n") {
                // Copies are written with generation 0, while the generation inside a reference is
                // copied as it stands, so the two agree only when every object in use has
                // generation 0.
                if (integerOf(generation) != 0)
                    return false;
                part.offsets[size_t(from + i)] = integerOf(where);
            }
        }
    }
    const char *trailerBegin = p;
    part.root = referenceOfKey(trailerBegin, end, "/Root");
    part.info = referenceOfKey(trailerBegin, end, "/Info");
    // Object 0 is never a real object in PDF; it heads the list of free entries.
    for (size_t n = 1; n < part.offsets.size(); ++n) {
        if (part.offsets[n] <= 0)
            continue;
        // An object's bytes are taken to end at the table at the latest, so one that begins behind
        // it has no usable end.
        if (part.offsets[n] >= part.xrefAt)
            return false;
        part.inFileOrder.emplace_back(part.offsets[n], int(n));
    }
    std::sort(part.inFileOrder.begin(), part.inFileOrder.end());
    return part.root > 0;
}

// The catalog (only a page tree), the page tree (flat: pages only) and the information.
bool readFrame(Part &part)
{
    const char *begin = nullptr, *end = nullptr;
    const QByteArray catalog = part.objectBytes(part.root);
    if (!objectBody(catalog, &begin, &end))
        return false;
    // A catalog of more than its type and pages (outlines, metadata) would lose them.
    for (const char *p = begin;;) {
        const Token token = nextToken(p, end);
        if (token.kind == Token::End)
            break;
        if (token.kind == Token::Name && token.text() != "/Type" && token.text() != "/Catalog" && token.text() != "/Pages")
            return false;
    }
    part.pageTree = referenceOfKey(begin, end, "/Pages");
    const QByteArray tree = part.objectBytes(part.pageTree);
    if (!objectBody(tree, &begin, &end))
        return false;
    qint64 count = -1;
    Token previous;
    for (const char *p = begin;;) {
        const char *before = p;
        const Token token = nextToken(p, end);
        if (token.kind == Token::End)
            break;
        // The array is handled as a whole and p is set behind its bracket, so the numbers in it
        // are not seen by the tests for other keys.
        if (previous.kind == Token::Name && previous.text() == "/Kids" && token.kind == Token::ArrayOpen) {
            const char *close = p;
            while (close < end && *close != ']')
                ++close;
            if (close >= end)
                return false;
            if (!forEachReference(p, close, [&](const Token &number) {
                    part.kids.push_back(int(integerOf(number)));
                    return true;
                }))
                return false;
            p = close + 1;
        } else if (previous.kind == Token::Name && previous.text() == "/ProcSet" && token.kind == Token::ArrayOpen) {
            const char *close = p;
            while (close < end && *close != ']')
                ++close;
            if (close >= end)
                return false;
            // Taken from before the opening bracket, so that the copy holds the complete array and
            // can be written out after the key again.
            part.procSet = QByteArray(before, close + 1 - before);
            p = close + 1;
        } else if (previous.kind == Token::Name && previous.text() == "/Count" && token.kind == Token::Integer) {
            count = integerOf(token);
        }
        previous = token;
    }
    // /Count gives the pages and /Kids the direct children, which agree in a flat tree. Two
    // children of five pages each would give 10 against 2. A missing /Count leaves -1 and fails as
    // well.
    if (count != qint64(part.kids.size()))
        return false; // a tree of more than one level
    if (part.info > 0) {
        const QByteArray info = part.objectBytes(part.info);
        if (!objectBody(info, &begin, &end))
            return false;
        // A copy of its own, since the bytes it is cut from are gone when this block ends.
        part.infoBody = QByteArray(begin, end - begin);
    }
    return true;
}

// Writes with its own buffer and knows where it is.
struct Output
{
    QFile file;
    QByteArray buffer;
    // Counts the bytes handed to write, including those still in the buffer, so it is the final
    // file position of the next byte and can be stored as an object's offset at once.
    qint64 at = 0;
    // Stays set after a failed write; join looks at it once at the end instead of after each
    // write.
    bool failed = false;
    void write(QByteArrayView bytes)
    {
        buffer.append(bytes);
        at += bytes.size();
        if (buffer.size() >= (1 << 20))
            flush();
    }
    void flush()
    {
        if (!buffer.isEmpty() && file.write(buffer) != buffer.size())
            failed = true;
        buffer.clear();
    }
};

// Object n of the part written as its new number, its references renumbered.
bool copyObject(Part &part, int n, const QByteArray &bytes, Output &output)
{
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    nextToken(p, end);
    nextToken(p, end);
    nextToken(p, end); // n g obj
    const char *bodyBegin = nullptr, *bodyEnd = nullptr;
    if (!objectBody(bytes, &bodyBegin, &bodyEnd))
        return false;
    output.write(QByteArray::number(part.renumbered[size_t(n)]));
    output.write(" 0 obj");
    // Marks how far the source has been written. For "/Font 7 0 R" with 7 becoming 42, the
    // callback writes "/Font " and "42" and moves the mark behind the 7; " 0 R" goes out with the
    // next piece.
    const char *copied = bodyBegin;
    const bool references = forEachReference(bodyBegin, bodyEnd, [&](const Token &number) {
        const qint64 old = integerOf(number);
        // An object without a new number, such as the part's catalog, does not exist in the joined
        // file, so a reference to it cannot be kept and the copy fails.
        if (old <= 0 || size_t(old) >= part.renumbered.size() || part.renumbered[size_t(old)] <= 0)
            return false;
        output.write(QByteArrayView(copied, number.begin - copied));
        output.write(QByteArray::number(part.renumbered[size_t(old)]));
        copied = number.end;
        return true;
    });
    if (!references)
        return false;
    // The rest as it is: the stream's data, or the end of the object.
    output.write(QByteArrayView(copied, end - copied));
    // Keeps the next object's header from running into this one's last word.
    if (!bytes.endsWith('\n'))
        output.write("\n");
    return true;
}

} // namespace

bool ReportPDFPartsJoiner::join(const QStringList &parts, const std::vector<Run> &runs, const QString &path,
                                const std::atomic_bool *cancelled, QString *why)
{
    // Cleared first because an empty reason together with false is how the caller recognises a
    // cancelled join.
    why->clear();
    const auto notJoinable = [why](const QString &part) {
        *why = QStringLiteral("%1: not a document of the form joined").arg(part);
        return false;
    };
    // Held by pointer because a Part contains a QFile, which can be neither copied nor moved.
    std::vector<std::unique_ptr<Part>> read;
    // The catalog, the information and the page tree are 1, 2 and 3; the parts' objects follow.
    int next = 4;
    for (const QString &name : parts) {
        auto part = std::make_unique<Part>();
        part->file.setFileName(name);
        if (!part->file.open(QIODevice::ReadOnly)) {
            *why = part->file.errorString();
            return false;
        }
        if (!readTable(*part, why) || !readFrame(*part))
            return why->isEmpty() ? notJoinable(name) : false;
        // The numbers run on from part to part. If two parts each have their frame in objects 1 to
        // 3 and other objects 4 to 6, those become 4 to 6 for the first and 7 to 9 for the second.
        // The catalog and information object keep 0, which means not copied.
        part->renumbered.assign(part->offsets.size(), 0);
        for (size_t n = 1; n < part->offsets.size(); ++n)
            if (part->offsets[n] > 0 && int(n) != part->root && int(n) != part->info && int(n) != part->pageTree)
                part->renumbered[n] = next++;
        // Each page names its parent, so mapping the old tree to 3 hangs the copied pages on the
        // joined tree without any special handling in copyObject.
        part->renumbered[size_t(part->pageTree)] = 3; // the pages' parent
        for (int &kid : part->kids) {
            // A page has to be an object that is copied; 0 and 3 are the frame, which is not.
            if (kid <= 0 || size_t(kid) >= part->renumbered.size() || part->renumbered[size_t(kid)] <= 3)
                return notJoinable(name);
            kid = part->renumbered[size_t(kid)];
        }
        part->file.close(); // opened again when its objects are copied: one part open at a time
        read.push_back(std::move(part));
    }
    // The page tree, as the runs take the pages.
    QByteArray kids;
    qsizetype pageCount = 0;
    for (const Run &run : runs) {
        if (run.part < 0 || size_t(run.part) >= read.size() || run.pages < 0
            || read[size_t(run.part)]->taken + size_t(run.pages) > read[size_t(run.part)]->kids.size()) {
            *why = QStringLiteral("the runs do not match the parts' pages");
            return false;
        }
        Part &part = *read[size_t(run.part)];
        // taken is a cursor for each part, so runs may alternate. Runs of 2 pages of part 0, 1 of
        // part 1 and 3 of part 0 give pages 1-2, then page 1 of the other part, then pages 3-5.
        for (int i = 0; i < run.pages; ++i)
            kids += QByteArray::number(part.kids[part.taken++]) + " 0 R\n";
        pageCount += run.pages;
    }
    // All objects are copied whether or not a run asks for them, so a page left over would be in
    // the file but not in the page tree.
    for (const auto &part : read)
        if (part->taken != part->kids.size()) {
            *why = QStringLiteral("the runs do not match the parts' pages");
            return false;
        }

    // Opened only now, so parts or runs refused above leave an existing file at path as it was.
    Output output;
    output.file.setFileName(path);
    if (!output.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *why = output.file.errorString();
        return false;
    }
    // next is one past the highest number given out, so the list can be indexed by new object
    // number.
    std::vector<qint64> offsets(size_t(next), 0);
    // The comment of four bytes above 127 is the usual sign to other programs that the file is
    // binary.
    output.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    int copiedObjects = 0;
    for (size_t k = 0; k < read.size(); ++k) {
        Part &part = *read[k];
        if (!part.file.open(QIODevice::ReadOnly)) {
            *why = part.file.errorString();
            return false;
        }
        // In the order of the file, read a large piece at a time.
        QByteArray piece;
        qint64 pieceAt = 0;
        for (size_t i = 0; i < part.inFileOrder.size(); ++i) {
            const auto [from, n] = part.inFileOrder[i];
            const qint64 to = i + 1 < part.inFileOrder.size() ? part.inFileOrder[i + 1].first : part.xrefAt;
            // Leaves out the part's own frame: the catalog and information object map to 0 and the
            // page tree to 3.
            if (part.renumbered[size_t(n)] <= 3)
                continue;
            // Looks at the flag once in 1024 objects and returns without a reason, as a cancelled
            // join should.
            if (cancelled && (++copiedObjects % 1024) == 0 && cancelled->load())
                return false;
            // Offsets only rise here, so one piece usually serves many small objects. A new one
            // starts at the object that did not fit and holds at least 1 MiB, or the whole object
            // if that is longer.
            if (from < pieceAt || to > pieceAt + piece.size()) {
                pieceAt = from;
                if (!part.file.seek(from))
                    return notJoinable(parts.at(qsizetype(k)));
                piece = part.file.read(std::max<qint64>(to - from, 1 << 20));
                if (piece.size() < to - from)
                    return notJoinable(parts.at(qsizetype(k)));
            }
            // A view into the piece without copying, valid only until the next piece is read;
            // copyObject is done with it by then.
            const QByteArray bytes = QByteArray::fromRawData(piece.constData() + (from - pieceAt), qsizetype(to - from));
            // Must be noted before copyObject writes, since the table has to point at the object's
            // header.
            offsets[size_t(part.renumbered[size_t(n)])] = output.at;
            if (!copyObject(part, n, bytes, output))
                return notJoinable(parts.at(qsizetype(k)));
        }
        part.file.close();
        // Its tables are of no more use.
        part.offsets = {};
        part.inFileOrder = {};
        part.renumbered = {};
    }
    // The frame has the lowest numbers but comes last in the file; the table makes the order of
    // objects irrelevant to a reader.
    offsets[1] = output.at;
    output.write("1 0 obj");
    // The joined document takes the first part's information; with no parts at all an empty
    // dictionary stands in.
    output.write(read.empty() ? QByteArray("\n<<\n>>\n") : read.front()->infoBody);
    output.write("endobj\n");
    offsets[2] = output.at;
    output.write("2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n");
    offsets[3] = output.at;
    output.write("3 0 obj\n<<\n/Type /Pages\n/Kids\n[\n");
    output.write(kids);
    output.write("]\n/Count " + QByteArray::number(pageCount) + "\n");
    if (!read.empty() && !read.front()->procSet.isEmpty())
        output.write("/ProcSet " + read.front()->procSet + "\n");
    output.write(">>\nendobj\n");
    const qint64 table = output.at;
    // Table entries must be exactly 20 bytes long, so the space before the line break counts. An
    // offset of 1234 becomes "0000001234 00000 n " and a newline.
    output.write("xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n");
    for (int n = 1; n < next; ++n)
        output.write(QByteArray::number(offsets[size_t(n)]).rightJustified(10, '0') + " 00000 n \n");
    output.write("trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n"
                 + QByteArray::number(table) + "\n%%EOF\n");
    output.flush();
    // The own buffer goes to the file object first and that one's buffer to the system next, so an
    // error that shows up only in the last write still makes the join fail.
    if (output.failed || !output.file.flush()) {
        *why = output.file.errorString();
        return false;
    }
    output.file.close();
    return true;
}
