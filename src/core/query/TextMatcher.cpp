/*
 * Decides whether a text fits a pattern and where in the text it fits. The constructor prepares
 * the pattern once, as folded text for the plain modes or as compiled PCRE2 code for a regular
 * expression, and each later call folds only the text. matches() answers yes or no; matchRanges()
 * folds with an index map instead, so that positions found in the folded text can be turned back
 * into positions of the original. Both regular expression routes share one match data block and
 * one set of limits, and both record a hit limit in the same flag.
 */
#include "TextMatcher.h"

#include "core/model/Predicate.h"

#include <QHash>

// The width has to be defined before pcre2.h is included, since the header picks its function
// names by it. 16 fits the UTF-16 of QString, so utf16() pointers go to PCRE2 without conversion.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

// Owns the three PCRE2 objects of one pattern. Its destructor also runs after a failed compile,
// when only null pointers are held; the PCRE2 free functions accept null.
struct TextMatcher::Regex
{
    pcre2_code *code = nullptr;
    pcre2_match_context *matchContext = nullptr;
    pcre2_match_data *matchData = nullptr;
    ~Regex()
    {
        pcre2_match_data_free(matchData);
        pcre2_match_context_free(matchContext);
        pcre2_code_free(code);
    }
};

namespace {

// Answers null when the pattern does not compile; otherwise the caller owns the code. PCRE2_UTF
// makes a surrogate pair count as one character. The offset in the error text counts UTF-16 units
// of the pattern passed in, which may already be folded.
pcre2_code *compile(const QString &pattern, int textOptions, QString *error)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    uint32_t options = PCRE2_UTF;
    if (textOptions & Predicate::CaseInsensitive)
        options |= PCRE2_CASELESS;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()),
                                     static_cast<PCRE2_SIZE>(pattern.size()), options, &errorCode,
                                     &errorOffset, nullptr);
    if (!code && error) {
        PCRE2_UCHAR buffer[256];
        const int n = pcre2_get_error_message(errorCode, buffer, 256);
        *error = QStringLiteral("%1 (at %2)")
                     .arg(n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), n)
                                : QStringLiteral("invalid pattern"))
                     .arg(errorOffset);
    }
    return code;
}

} // namespace

TextMatcher::TextMatcher(Mode mode, const QString &pattern, int textOptions)
    : m_mode(mode)
    , m_textOptions(textOptions)
{
    if (mode != Mode::MatchesRegularExpression) {
        m_folded = Predicate::foldText(pattern, textOptions);
        return;
    }
    // Diacritics are folded on both sides so that "e" finds "é" here as well.
    const int foldOptions = textOptions & Predicate::DiacriticInsensitive;
    // Case is left to PCRE2_CASELESS and not folded into the pattern, because lower-casing would
    // change its meaning: "\D" (no digit) would become "\d" (a digit).
    m_regex = std::make_unique<Regex>();
    m_regex->code = compile(Predicate::foldText(pattern, foldOptions), textOptions, &m_error);
    if (!m_regex->code) {
        m_valid = false;
        return;
    }
    m_regex->matchContext = pcre2_match_context_create(nullptr);
    m_regex->matchData = pcre2_match_data_create_from_pattern(m_regex->code, nullptr);
    setLimits(DefaultMatchLimit, DefaultDepthLimit);
}

// Defined here and not in the header because unique_ptr can delete a Regex only where the type is
// complete.
TextMatcher::~TextMatcher() = default;

// Does nothing for the plain modes or for a pattern that did not compile. PCRE2 counts the limits
// per pcre2_match call, so matchRanges() starts afresh for each match it looks for in a text.
void TextMatcher::setLimits(unsigned matchLimit, unsigned depthLimit)
{
    if (!m_regex || !m_regex->matchContext)
        return;
    pcre2_set_match_limit(m_regex->matchContext, matchLimit);
    pcre2_set_depth_limit(m_regex->matchContext, depthLimit);
}

bool TextMatcher::matches(const QString &text) const
{
    if (m_mode != Mode::MatchesRegularExpression)
        return matchesFolded(Predicate::foldText(text, m_textOptions));
    if (!m_valid)
        return false;
    const QString subject = (m_textOptions & Predicate::DiacriticInsensitive)
                                ? Predicate::foldText(text, Predicate::DiacriticInsensitive)
                                : text;
    const int rc = pcre2_match(m_regex->code, reinterpret_cast<PCRE2_SPTR>(subject.utf16()),
                               static_cast<PCRE2_SIZE>(subject.size()), 0, 0, m_regex->matchData,
                               m_regex->matchContext);
    // A limit means "not decided", which is reported as no match plus the flag. The heap limit is
    // not set by setLimits(), so PCRE2's own default applies to it. The flag is not reset by later
    // texts.
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
        rc == PCRE2_ERROR_HEAPLIMIT) {
        m_hitLimit.store(true, std::memory_order_relaxed);
        return false;
    }
    // Other negative codes also count as no match: PCRE2_ERROR_NOMATCH, but also the error for a
    // text with a lone surrogate, which is not valid UTF-16.
    return rc >= 0;
}

bool TextMatcher::matchesFolded(const QString &folded) const
{
    switch (m_mode) {
    case Mode::Like:
        return likeMatch(folded, m_folded);
    case Mode::BeginsWith:
        return folded.startsWith(m_folded);
    case Mode::Contains:
        return folded.contains(m_folded);
    case Mode::EndsWith:
        return folded.endsWith(m_folded);
    case Mode::Equals:
        return folded == m_folded;
    // matches() runs regular expressions itself and does not come back here, so the two methods
    // cannot call each other endlessly.
    case Mode::MatchesRegularExpression:
        return matches(folded);
    }
    return false;
}

namespace {

// The folding of one code point, remembered per thread: names repeat their characters, and
// normalizing one character at a time is the costly part of folding with an index map.
QString foldedCodePoint(QStringView codePoint, int textOptions)
{
    thread_local QHash<quint64, QString> cache;
    // The code point is shifted up by two bits to make room for the low option bits, so one
    // character folded under different options gets separate entries.
    const quint64 key =
        (quint64(codePoint.size() == 2 ? QChar::surrogateToUcs4(codePoint[0], codePoint[1])
                                       : codePoint[0].unicode())
         << 2) |
        quint64(textOptions & 3);
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QString folded = Predicate::foldText(codePoint.toString(), textOptions);
    // A full cache still answers what it holds; further characters are folded anew each time.
    if (cache.size() < 65536)
        cache.insert(key, folded);
    return folded;
}

} // namespace

TextMatcher::FoldedText TextMatcher::foldTextWithIndexMap(const QString &text, int textOptions)
{
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.starts.reserve(text.size());
    folded.ends.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype length =
            (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QChar c = text[i];
        if (length == 1 && c.unicode() < 0x80) {
            // ASCII folds to one character of its own: no string for it.
            folded.text.append((textOptions & Predicate::CaseInsensitive) ? c.toLower() : c);
            folded.starts.push_back(i);
            folded.ends.push_back(i + 1);
            ++i;
            continue;
        }
        const QString piece = foldedCodePoint(QStringView(text).mid(i, length), textOptions);
        if (piece.isEmpty()) {
            // A mark that folds away goes with the character it sits on.
            qsizetype back = qsizetype(folded.ends.size());
            // One original character may have folded to several units, all ending at i, so each of
            // them is extended. With "e", a combining acute and "x", the mark at 1 moves the end
            // of "e" from 1 to 2, and a match of "e" then covers [0, 2). A second mark extends it
            // again; a mark at the very start has nothing to join.
            while (back > 0 && folded.ends[back - 1] == i) {
                folded.ends[back - 1] = i + length;
                --back;
            }
        }
        for (const QChar f : std::as_const(piece)) {
            folded.text.append(f);
            folded.starts.push_back(i);
            folded.ends.push_back(i + length);
        }
        i += length;
    }
    return folded;
}

std::pair<qsizetype, qsizetype> TextMatcher::FoldedText::originalRange(qsizetype from,
                                                                       qsizetype to) const
{
    const qsizetype n = qsizetype(starts.size());
    if (n == 0)
        return {0, 0};
    // A position behind the last folded unit, such as an empty match at the end of the text,
    // becomes the end of the last original character.
    if (from >= n) {
        const qsizetype end = ends.back();
        return {end, end};
    }
    const qsizetype start = starts[from];
    if (to <= from)
        return {start, start};
    return {start, ends[std::min(to, n) - 1]};
}

std::vector<TextMatcher::Match> TextMatcher::matchRanges(const QString &text) const
{
    std::vector<Match> matches;
    auto add = [&](const FoldedText &folded, qsizetype from, qsizetype to) {
        Match m;
        std::tie(m.start, m.end) = folded.originalRange(from, to);
        m.groups.push_back({m.start, m.end});
        matches.push_back(std::move(m));
    };
    if (m_mode != Mode::MatchesRegularExpression) {
        const FoldedText folded = foldTextWithIndexMap(text, m_textOptions);
        const QString &f = folded.text;
        switch (m_mode) {
        case Mode::Like:
        case Mode::Equals:
            if (matchesFolded(f))
                add(folded, 0, f.size());
            break;
        case Mode::BeginsWith:
            // An empty pattern gives no range here, although matches() goes by startsWith(), which
            // finds an empty prefix in ordinary text.
            if (!m_folded.isEmpty() && f.startsWith(m_folded))
                add(folded, 0, m_folded.size());
            break;
        case Mode::EndsWith:
            if (!m_folded.isEmpty() && f.endsWith(m_folded))
                add(folded, f.size() - m_folded.size(), f.size());
            break;
        case Mode::Contains:
            // Without this exit an empty pattern would be found at the same place forever, since
            // the search moves on by the pattern's length. That step also keeps matches apart:
            // "aa" in "aaaa" is found at 0 and 2, not at 1.
            if (m_folded.isEmpty())
                break;
            for (qsizetype at = f.indexOf(m_folded); at >= 0;
                 at = f.indexOf(m_folded, at + m_folded.size()))
                add(folded, at, at + m_folded.size());
            break;
        case Mode::MatchesRegularExpression:
            break;
        }
        return matches;
    }
    if (!m_valid)
        return matches;
    const FoldedText subject =
        foldTextWithIndexMap(text, m_textOptions & Predicate::DiacriticInsensitive);
    const QString &s = subject.text;
    qsizetype offset = 0;
    while (offset <= s.size()) {
        const int rc =
            pcre2_match(m_regex->code, reinterpret_cast<PCRE2_SPTR>(s.utf16()),
                        static_cast<PCRE2_SIZE>(s.size()), static_cast<PCRE2_SIZE>(offset), 0,
                        m_regex->matchData, m_regex->matchContext);
        if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
            rc == PCRE2_ERROR_HEAPLIMIT) {
            m_hitLimit.store(true, std::memory_order_relaxed);
            // Matches already collected are dropped too, so a caller does not take part of the
            // result for the whole.
            return {};
        }
        if (rc < 0)
            break;
        const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(m_regex->matchData);
        const uint32_t pairs = pcre2_get_ovector_count(m_regex->matchData);
        Match m;
        for (uint32_t g = 0; g < pairs; ++g) {
            // The count covers every group of the pattern, so groups keep their numbers: "(a)|(b)"
            // on "b" gives -1 for group 1 and a range for group 2.
            if (ov[2 * g] == PCRE2_UNSET) {
                m.groups.push_back({-1, -1});
                continue;
            }
            m.groups.push_back(
                subject.originalRange(qsizetype(ov[2 * g]), qsizetype(ov[2 * g + 1])));
        }
        m.start = m.groups.front().first;
        m.end = m.groups.front().second;
        const qsizetype matchEnd = qsizetype(ov[1]);
        const bool empty = qsizetype(ov[0]) == matchEnd;
        matches.push_back(std::move(m));
        // An empty match moves on by one character, so the loop always ends.
        offset = empty ? matchEnd + ((matchEnd < s.size() && s[matchEnd].isHighSurrogate()) ? 2 : 1)
                       : matchEnd;
    }
    return matches;
}

// Compiles the pattern unfolded and without options, only to see whether it works; the code is
// freed at once.
bool TextMatcher::isValidRegularExpression(const QString &pattern, QString *errorMessage)
{
    pcre2_code *code = compile(pattern, 0, errorMessage);
    pcre2_code_free(code);
    return code != nullptr;
}

bool TextMatcher::likeMatch(QStringView text, QStringView pattern)
{
    // Iterative matching with one back-tracking point: linear in practice, never exponential.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            // Lets the latest star take one more character and tries the rest again. For "a*c" on
            // "abcc" the star first takes "b", the pattern then ends at the first "c" with text
            // left over, and the star grows to "bc" so that the last "c" fits.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern may stand for nothing, so "ab**" still fits "ab".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
