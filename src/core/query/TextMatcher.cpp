#include "TextMatcher.h"

#include "core/model/Predicate.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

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

TextMatcher::~TextMatcher() = default;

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
                               static_cast<PCRE2_SIZE>(subject.size()), 0, 0,
                               m_regex->matchData, m_regex->matchContext);
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT
        || rc == PCRE2_ERROR_HEAPLIMIT) {
        m_hitLimit.store(true, std::memory_order_relaxed);
        return false;
    }
    return rc >= 0;
}

bool TextMatcher::matchesFolded(const QString &folded) const
{
    switch (m_mode) {
    case Mode::Like: return likeMatch(folded, m_folded);
    case Mode::BeginsWith: return folded.startsWith(m_folded);
    case Mode::Contains: return folded.contains(m_folded);
    case Mode::EndsWith: return folded.endsWith(m_folded);
    case Mode::Equals: return folded == m_folded;
    case Mode::MatchesRegularExpression: return matches(folded);
    }
    return false;
}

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
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
