#pragma once

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

// Matches texts the way filters and search and replace compare them: like (with * and ?),
// begins with, contains, ends with, equals, on text folded as Predicate::foldText does, or a
// regular expression. Every character of a pattern other than the like wildcards is literal.
// Regular expressions run with step and depth limits so that one text costs a bounded amount
// of work; a pattern that hits the limits matches nothing and the matcher remembers it. A
// matcher keeps its match buffers, so it serves one thread at a time.
class TextMatcher
{
public:
    enum class Mode { Like, BeginsWith, Contains, EndsWith, Equals, MatchesRegularExpression };

    static constexpr unsigned DefaultMatchLimit = 100000;
    static constexpr unsigned DefaultDepthLimit = 2000;

    TextMatcher(Mode mode, const QString &pattern, int textOptions);
    ~TextMatcher();
    TextMatcher(const TextMatcher &) = delete;
    TextMatcher &operator=(const TextMatcher &) = delete;

    Mode mode() const { return m_mode; }
    int textOptions() const { return m_textOptions; }
    // False for a regular expression that does not compile.
    bool isValid() const { return m_valid; }
    // Why the pattern is not valid, in a few words; empty when it is.
    QString errorMessage() const { return m_error; }
    // Whether a text needed more steps than the limits allow since the matcher was made.
    bool hitLimit() const { return m_hitLimit.load(std::memory_order_relaxed); }
    void setLimits(unsigned matchLimit, unsigned depthLimit);

    bool matches(const QString &text) const;
    // Matches a text that is already folded with this matcher's options (not for regular
    // expressions, which see the text as it is).
    bool matchesFolded(const QString &folded) const;

    // A folded text with, for every code unit of it, the range of the original text it came
    // from, so that a match found in the folded text can be put back on the original
    // characters. Characters that fold to nothing (combining marks) belong to the character
    // before them.
    struct FoldedText
    {
        QString text;
        std::vector<qsizetype> starts;
        std::vector<qsizetype> ends;
        // The original range of the folded range [from, to).
        std::pair<qsizetype, qsizetype> originalRange(qsizetype from, qsizetype to) const;
    };
    static FoldedText foldTextWithIndexMap(const QString &text, int textOptions);

    // The matches of this matcher in a text as ranges of the text, with the capture groups of
    // a regular expression (start and end per group, -1 for a group that took no part).
    struct Match
    {
        qsizetype start = 0;
        qsizetype end = 0;
        std::vector<std::pair<qsizetype, qsizetype>> groups; // group 0 is the whole match
    };
    // Like, equals and the regular expression's whole-text cases answer at most one match;
    // contains and regular expressions every non-overlapping one. Regular expressions run
    // under the matcher's limits; a text that hits them answers no match and sets hitLimit().
    std::vector<Match> matchRanges(const QString &text) const;

    // Whether a pattern compiles as a regular expression, and why not.
    static bool isValidRegularExpression(const QString &pattern, QString *errorMessage = nullptr);
    // The like match on two folded texts: * any run, ? one character.
    static bool likeMatch(QStringView text, QStringView pattern);

private:
    struct Regex;
    Mode m_mode;
    int m_textOptions;
    QString m_folded;
    bool m_valid = true;
    QString m_error;
    std::unique_ptr<Regex> m_regex;
    mutable std::atomic<bool> m_hitLimit{false};
};

// The time a whole evaluation may take. Loops over objects ask expired() between objects and
// stop when it answers true; exceeded() then says that the result is incomplete.
class EvaluationDeadline
{
public:
    explicit EvaluationDeadline(qint64 milliseconds)
        : m_limit(milliseconds)
    {
        m_timer.start();
    }
    bool expired()
    {
        if (!m_exceeded && m_limit >= 0 && m_timer.elapsed() > m_limit)
            m_exceeded = true;
        return m_exceeded;
    }
    bool exceeded() const { return m_exceeded; }

private:
    QElapsedTimer m_timer;
    qint64 m_limit;
    bool m_exceeded = false;
};
