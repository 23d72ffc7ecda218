/*
 * Converts between GedcomNode trees and the text of notes, in both directions. Writing goes
 * through writeLines(), which numbers the levels from 0 and puts further lines of a value on CONT
 * lines; parseLines() reads that form back, using attach() to hang each node below its parent. The
 * functions that take a note check its title first, then parse its text, and hand out the tree
 * only when both agree. Extension notes use a second, indented form, written by appendReadable()
 * and read by structureOfExtensionNote(). A change to a writer needs the matching change in its
 * reader and in linesReadBackAsTheyAre().
 */
#include "core/gedcom/GedcomKeptStructure.h"

#include "core/model/BaseObject.h"

#include <QStringList>

#include <algorithm>

namespace GedcomKeptStructure {

namespace {

// The lines of the node and of everything below it, written by a sink that is told each piece:
// a kept structure is written for many records of a file, so its text is measured first and then
// written into room taken once.
template <typename Sink>
void writeLevel(Sink &out, int level)
{
    // Twelve places hold the ten digits of the largest 32-bit magnitude and a minus sign.
    char16_t digits[12];
    int n = 0;
    // The magnitude is taken in unsigned arithmetic, because negating the smallest int would
    // overflow.
    unsigned v = level < 0 ? 0u - unsigned(level) : unsigned(level);
    // The body runs at least once, so that level 0 still yields the digit "0".
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (level < 0)
        digits[n++] = u'-';
    // The digits were collected lowest first, so they go out from the end: 12 is stored as "2",
    // "1" and written as "12".
    while (n > 0)
        out.put(digits[--n]);
}

// Writes the node's own line, then its children in order, one level deeper. A NOTE at level 1 with
// the value "a", line break, "b" becomes "1 NOTE a" and "2 CONT b". The pieces depend only on the
// node and level, so a measuring sink and a writing sink receive exactly the same ones.
template <typename Sink>
void writeLines(Sink &out, const GedcomNode &node, int level)
{
    writeLevel(out, level);
    out.put(u' ');
    out.put(node.tag);
    if (node.valueIsPointer) {
        out.put(u' ');
        out.put(u'@');
        out.put(node.value);
        out.put(u'@');
        out.put(u'\n');
    } else {
        // The first line of the value stands on the tag's line, each further one on a CONT line.
        QStringView rest(node.value);
        qsizetype end = rest.indexOf(u'\n');
        const QStringView first = end < 0 ? rest : rest.first(end);
        // An empty first line leaves out the delimiter too, so the line ends with the tag.
        if (!first.isEmpty()) {
            out.put(u' ');
            out.put(first);
        }
        out.put(u'\n');
        while (end >= 0) {
            rest = rest.sliced(end + 1);
            end = rest.indexOf(u'\n');
            writeLevel(out, level + 1);
            out.put(QStringView(u" CONT "));
            out.put(end < 0 ? rest : rest.first(end));
            out.put(u'\n');
        }
    }
    for (const GedcomNode &child : node.children)
        writeLines(out, child, level + 1);
}

// Sink for the first pass: adds up the length of the text without storing it.
struct Measure
{
    qsizetype size = 0;
    void put(char16_t) { ++size; }
    void put(QStringView text) { size += text.size(); }
};

// Sink for the second pass. It advances a bare pointer without checking for the end, so the buffer
// must have been sized by a Measure pass over the same node and level.
struct Write
{
    QChar *at;
    void put(char16_t c) { *at++ = QChar(c); }
    void put(QStringView text)
    {
        std::copy(text.begin(), text.end(), at);
        at += text.size();
    }
};

// Indents by two spaces per level, which structureOfExtensionNote() divides by two to get the
// level back. Further lines of a value are written without added indentation.
void appendReadable(QString &out, const GedcomNode &node, int level)
{
    out += QString(level * 2, u' ') + node.tag;
    if (!node.value.isEmpty())
        out += u' ' + (node.valueIsPointer ? u'@' + node.value + u'@' : node.value);
    out += u'\n';
    for (const GedcomNode &child : node.children)
        appendReadable(out, child, level + 1);
}

// Puts the node at its level below the lines read before (stack: the open line of each
// level); false when it would be a second structure at level 0.
bool attach(GedcomNode &root, std::vector<GedcomNode *> &stack, GedcomNode &&node, qsizetype level)
{
    // Closes the nodes at this level and deeper. The level must not exceed the stack's size, or
    // resize() would fill the gap with null pointers; both callers check this first.
    stack.resize(size_t(level));
    if (level == 0) {
        if (!root.tag.isEmpty())
            return false;
        root = std::move(node);
        stack.push_back(&root);
    } else {
        GedcomNode *parent = stack.back();
        parent->children.push_back(std::move(node));
        // The push_back() above may move the earlier siblings in memory, but the resize already
        // dropped pointers to them. The pointers left lead to ancestors, which lie in other
        // vectors.
        stack.push_back(&parent->children.back());
    }
    return true;
}

// What parseLines() reads as a pointer.
bool looksLikePointer(QStringView value)
{
    return value.size() > 2 && value.startsWith(u'@') && value.endsWith(u'@')
           && !value.mid(1, value.size() - 2).contains(u'@');
}

// Looks for what parseLines() would read differently, in this node and everything below it. The
// parent is needed because a CONT line is only absorbed below a value that is no pointer; it is
// null for the outermost node.
bool linesReadBackAsTheyAre(const GedcomNode &node, const GedcomNode *parent)
{
    // A tag is a few letters: looked at in one pass.
    if (node.tag.isEmpty())
        return false;
    for (const QChar c : node.tag)
        if (c == u' ' || c == u'\n')
            return false;
    if (parent && !parent->valueIsPointer && node.tag == u"CONT"_tag)
        return false;
    // An empty pointer would be written as "@@", which is too short to be read as one; an inner
    // at-sign or a line break would also break the form.
    if (node.valueIsPointer) {
        if (node.value.isEmpty() || node.value.contains(u'@') || node.value.contains(u'\n'))
            return false;
    } else {
        // Only the first line of the value is tested, since later ones are written on CONT lines,
        // whose text is joined without a pointer check.
        const QStringView value(node.value);
        const qsizetype end = value.indexOf(u'\n');
        if (looksLikePointer(end < 0 ? value : value.first(end)))
            return false;
    }
    return std::all_of(node.children.begin(), node.children.end(),
                       [&](const GedcomNode &child) { return linesReadBackAsTheyAre(child, &node); });
}

// Reads the lines of a kept structure (levels from 0) into root. The lines are looked at as
// views of the text; only the tags and values kept are copied.
bool parseLines(const QString &text, GedcomNode &root)
{
    std::vector<GedcomNode *> stack;
    QStringView remaining(text);
    // Runs once more after the last line break, so a text ending in one has an empty last line.
    // That line has no level number and makes the whole text fail, as does an empty text.
    for (bool more = true; more;) {
        const qsizetype end = remaining.indexOf(u'\n');
        const QStringView line = end < 0 ? remaining : remaining.first(end);
        more = end >= 0;
        if (more)
            remaining = remaining.sliced(end + 1);
        const qsizetype space = line.indexOf(u' ');
        bool ok = false;
        const int level = line.left(space < 0 ? line.size() : space).toInt(&ok);
        // The stack's size is the deepest level allowed next: the first line must be at level 0,
        // and after a line at level 1 the next may be at most 2. A line without a space has no tag
        // and is refused.
        if (!ok || level < 0 || level > int(stack.size()) || space < 0)
            return false;
        const QStringView rest = line.mid(space + 1);
        const qsizetype tagEnd = rest.indexOf(u' ');
        const QStringView tag = tagEnd < 0 ? rest : rest.left(tagEnd);
        const QString value = tagEnd < 0 ? QString() : rest.mid(tagEnd + 1).toString();
        if (tag.isEmpty())
            return false;
        // A CONT line extends the value of the open node one level up and opens no node itself.
        // Below a pointer it falls through and becomes an ordinary child.
        if (tag == u"CONT"_tag && level > 0 && int(stack.size()) >= level
            && !stack[size_t(level - 1)]->valueIsPointer) {
            QString &continued = stack[size_t(level - 1)]->value;
            continued += u'\n';
            continued += value;
            continue;
        }
        GedcomNode node;
        node.tag = tag.toString();
        node.level = level;
        if (looksLikePointer(value)) {
            node.value = value.mid(1, value.size() - 2);
            node.valueIsPointer = true;
        } else {
            node.value = value;
        }
        if (!attach(root, stack, std::move(node), level))
            return false;
    }
    return !root.tag.isEmpty();
}

} // namespace

QString readableText(const GedcomNode &node)
{
    QString out;
    appendReadable(out, node, 0);
    return out.trimmed();
}

QString noteTitle(const QString &tag)
{
    return TitlePrefix.toString() + tag;
}

QString anchoredNoteTitle(const QString &path)
{
    return TitlePrefix.toString() + QStringLiteral("in ") + path;
}

// Takes two passes over the node: the first finds the exact length, the second fills the
// uninitialised string. The final line break is removed because parseLines() would see an empty
// line after it.
QString noteText(const GedcomNode &node)
{
    Measure measure;
    writeLines(measure, node, 0);
    QString out(measure.size, Qt::Uninitialized);
    Write write{out.data()};
    writeLines(write, node, 0);
    out.chop(1); // the last line's end
    return out;
}

bool isKeptStructure(const BaseObject *note)
{
    // Tests the prefix alone, so the title of a shared note record passes as well;
    // structureOfNote() turns that one away when it compares the title with the tags read.
    return note && note->value(QStringLiteral("title")).toString().startsWith(TitlePrefix);
}

bool structureOfNote(const BaseObject *note, GedcomNode *out, int *anchorDepth)
{
    if (!isKeptStructure(note))
        return false;
    const QString title = note->value(QStringLiteral("title")).toString();
    const QString text = note->value(QStringLiteral("text")).toString();
    GedcomNode root;
    if (!parseLines(text, root))
        return false;
    int depth = 0;
    // A title that names the root's own tag means no copied lines, and the depth stays 0.
    // Otherwise the title must hold a path that matches the first lines of the text.
    if (noteTitle(root.tag) != title) {
        // The anchor lines: each holds just the next one, the last the kept structures.
        const QString prefix = anchoredNoteTitle(QString());
        if (!title.startsWith(prefix))
            return false;
        // For "GEDCOM in FILE.FORM" the root must be FILE with FORM as its single child, and FORM
        // must have at least one child, the kept structure. The depth is then 2.
        const QStringList path = title.mid(prefix.size()).split(u'.');
        const GedcomNode *line = &root;
        for (qsizetype i = 0; i < path.size(); ++i) {
            const bool last = i + 1 == path.size();
            if (line->tag != path[i] || line->children.empty()
                || (!last && line->children.size() != 1))
                return false;
            if (!last)
                line = &line->children.front();
        }
        depth = int(path.size());
    }
    // Both results are written only after every check has passed, so a failed call leaves the
    // caller's variables as they were.
    if (anchorDepth)
        *anchorDepth = depth;
    *out = std::move(root);
    return true;
}

// Applies the tests of parseLines() and of the path check in structureOfNote() to a node in
// memory, without building or parsing the text.
bool readsBackAsItIs(const GedcomNode &node, int anchorDepth)
{
    if (!linesReadBackAsTheyAre(node, nullptr))
        return false;
    const GedcomNode *line = &node;
    for (int i = 0; i < anchorDepth; ++i) {
        const bool last = i + 1 == anchorDepth;
        // A dot inside a copied tag would split into two steps when the title's path is read back.
        if (line->tag.contains(u'.') || line->children.empty()
            || (!last && line->children.size() != 1))
            return false;
        if (!last)
            line = &line->children.front();
    }
    return true;
}

bool structureOfExtensionNote(const BaseObject *note, GedcomNode *out)
{
    // A null note gives an empty title, which isTag() refuses, so the note can be used without a
    // further check below.
    const QString title = note ? note->value(QStringLiteral("title")).toString() : QString();
    const auto isTag = [](QStringView word) {
        if (word.size() < 2 || !word.startsWith(u'_'))
            return false;
        for (const QChar c : word)
            if (!(c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
                return false;
        return true;
    };
    if (!isTag(title))
        return false;
    const QString text = note->value(QStringLiteral("text")).toString();
    GedcomNode root;
    std::vector<GedcomNode *> stack;
    for (const QString &line : text.split(u'\n')) {
        qsizetype spaces = 0;
        while (spaces < line.size() && line[spaces] == u' ')
            ++spaces;
        const QString rest = line.mid(spaces);
        const qsizetype end = rest.indexOf(u' ');
        const QString tag = end < 0 ? rest : rest.left(end);
        const qsizetype level = spaces / 2;
        // The first line must carry the tag from the title. A later line counts as a structure if
        // its indentation is even and at most one level deeper than the open node, and its first
        // word is a tag without lower-case letters that starts with a letter or underscore. Thus "
        // DATE 1900" is level 1, while "  born 1900" continues the value above.
        const bool structureLine = spaces % 2 == 0 && level <= qsizetype(stack.size())
                                   && (stack.empty() ? tag == title
                                                     : !tag.isEmpty() && tag.toUpper() == tag
                                                           && (tag.front().isLetter() || tag.front() == u'_'));
        if (!structureLine) {
            // A further line of the value above.
            if (stack.empty())
                return false;
            // The whole line is added, leading spaces included, because they belong to the value.
            stack.back()->value += u'\n' + line;
            continue;
        }
        GedcomNode node;
        node.tag = tag;
        node.value = end < 0 ? QString() : rest.mid(end + 1);
        if (node.value.size() > 2 && node.value.startsWith(u'@') && node.value.endsWith(u'@'))
            return false;
        if (!attach(root, stack, std::move(node), level))
            return false;
    }
    // Writing the tree again must give the same text, which refuses a reading that would lose
    // something. A tag followed by a space but no value, for example, would be written without
    // that space.
    if (root.tag.isEmpty() || readableText(root) != text)
        return false;
    *out = std::move(root);
    return true;
}

// Compares the whole title, unlike isKeptStructure(), which looks at the prefix.
bool isSharedNoteRecord(const BaseObject *note)
{
    return note && note->value(QStringLiteral("title")).toString() == SharedNoteTitle;
}

bool sharedNoteOfNote(const BaseObject *note, GedcomNode *out, QStringList *copies)
{
    if (!isSharedNoteRecord(note))
        return false;
    GedcomNode root;
    if (!parseLines(note->value(QStringLiteral("text")).toString(), root)
        || root.tag != SharedNoteTag)
        return false;
    std::vector<GedcomNode> children;
    for (GedcomNode &child : root.children) {
        // Copy lines are taken out of the record even when the caller passes no list or the line
        // is not a "uid:" pointer. Identifiers are appended without the four characters of "uid:",
        // and the list is not cleared first.
        if (child.tag == SharedNoteCopyTag) {
            if (copies && child.valueIsPointer && child.value.startsWith(u"uid:"))
                copies->append(child.value.mid(4));
        } else {
            children.push_back(std::move(child));
        }
    }
    root.children = std::move(children);
    *out = std::move(root);
    return true;
}

} // namespace GedcomKeptStructure
