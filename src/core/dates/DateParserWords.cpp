/*
 * Builds one shared index of date words from a JSON resource and finds those words in date text,
 * whatever their case. The constructor reads the word lists language by language, add() turns them
 * into flat entries, and these are sorted and then indexed by first character and, for months, by
 * full spelling. matchWord() and monthForLetters() only read that index, so it has to be complete
 * before instance() returns. The order of the steps matters: the index stores positions in the
 * sorted vector, and English comes first to win ties.
 */
#include "core/dates/DateParserWords.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString TablePath = QStringLiteral(":/strings/core/CoreDateParser.json");
const QString WordPrefix = QStringLiteral("_DateParserWords_");

// Folds one character at a time, so the result lines up with the text character by character when
// matchWord() compares them. One trailing full stop goes, "Chr." becoming "chr", but a lone "."
// stays so that the result is not empty.
QString fold(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        out.append(c.toCaseFolded());
    if (out.endsWith(u'.') && out.size() > 1)
        out.chop(1);
    return out;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

} // namespace

const DateParserWords &DateParserWords::instance()
{
    // Built on the first call; C++ lets one thread construct it while others wait.
    static const DateParserWords words;
    return words;
}

DateParserWords::DateParserWords()
{
    QFile file(TablePath);
    QJsonObject table;
    // If the resource cannot be opened the table stays empty, and each lookup then answers
    // "nothing found".
    if (file.open(QIODevice::ReadOnly))
        table = QJsonDocument::fromJson(file.readAll()).object();

    // Languages in the order the table first names them.
    QStringList identifiers;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it.key().startsWith(WordPrefix))
            continue;
        const QString rest = it.key().mid(WordPrefix.size());
        // The part up to the next underscore: "en_months" gives "en".
        const QString identifier = rest.section(u'_', 0, 0);
        if (!identifier.isEmpty() && !identifiers.contains(identifier))
            identifiers.append(identifier);
    }
    // English first, so that it is the fallback; the others alphabetically.
    std::sort(identifiers.begin(), identifiers.end(), [](const QString &a, const QString &b) {
        if ((a == u"en") != (b == u"en"))
            return a == u"en";
        return a < b;
    });

    for (const QString &identifier : identifiers) {
        auto list = [&](const char *name) {
            const QString value = table.value(WordPrefix + identifier + u'_' + QLatin1String(name))
                                      .toString();
            QStringList words = value.split(u'|', Qt::SkipEmptyParts);
            for (QString &w : words)
                w = w.trimmed();
            // SkipEmptyParts runs before the trimming, so a part of blanks only becomes empty here
            // and has to be removed afterwards.
            words.removeAll(QString());
            return words;
        };
        DateLanguageWords w;
        w.identifier = identifier;
        w.about = list("about");
        w.estimated = list("estimated");
        w.calculated = list("calculated");
        w.before = list("before");
        w.after = list("after");
        w.estimateSuffixes = list("estimateSuffixes");
        w.between = list("between");
        w.andWords = list("and");
        w.from = list("from");
        w.to = list("to");
        w.bc = list("bc");
        w.ad = list("ad");
        w.months = list("months");
        w.monthAbbreviations = list("monthAbbreviations");
        w.dayMonthYearFormat = table.value(WordPrefix + identifier + QStringLiteral("_dayMonthYearFormat")).toString();
        w.monthYearFormat = table.value(WordPrefix + identifier + QStringLiteral("_monthYearFormat")).toString();
        // A month's number is its position in the list, so a list of any other length would number
        // months wrongly and is dropped.
        if (w.months.size() != 12)
            w.months.clear();
        // Runs after the check above, so both lists have 12 names or the full names are empty; the
        // loop that adds months can index both with one counter.
        if (w.monthAbbreviations.size() != 12)
            w.monthAbbreviations = w.months;
        m_languages.append(w);
    }

    for (int i = 0; i < m_languages.size(); ++i) {
        const DateLanguageWords &w = m_languages[i];
        using M = DateWordMeaning;
        add(w.about, M::About, i);
        add(w.estimated, M::Estimated, i);
        add(w.calculated, M::Calculated, i);
        add(w.before, M::Before, i);
        add(w.after, M::After, i);
        add(w.estimateSuffixes, M::EstimateSuffix, i);
        add(w.between, M::Between, i);
        add(w.andWords, M::And, i);
        add(w.from, M::From, i);
        add(w.to, M::To, i);
        add(w.bc, M::BC, i);
        add(w.ad, M::AD, i);
        for (int m = 0; m < w.months.size(); ++m) {
            add({w.months[m]}, M::Month, i, m + 1);
            add({w.monthAbbreviations[m]}, M::Month, i, m + 1);
        }
    }
    // Longest first, so that "vor Christus" wins over "vor"; stable keeps the table's order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const DateWordEntry &a, const DateWordEntry &b) {
                         return a.folded.size() > b.folded.size();
                     });
    // Only after the sort, since the positions stored here would otherwise point at other entries.
    // Each list keeps the longest-first order. If two languages spell a month alike, the first one
    // inserted keeps its number.
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const DateWordEntry &e = m_entries[size_t(i)];
        m_byFirst[e.folded.at(0)].push_back(i);
        if (e.meaning == DateWordMeaning::Month && !m_monthByLetters.contains(e.folded))
            m_monthByLetters.insert(e.folded, e.month);
    }
}

void DateParserWords::add(const QStringList &words, DateWordMeaning meaning, int language, int month)
{
    for (const QString &word : words) {
        DateWordEntry e;
        e.word = word;
        e.folded = fold(word);
        if (e.folded.isEmpty())
            continue;
        e.meaning = meaning;
        e.month = month;
        e.language = language;
        m_entries.push_back(e);
    }
}

// The pointer leads into the shared list and stays valid as long as that does; null for a language
// the table lacks.
const DateLanguageWords *DateParserWords::language(const QString &identifier) const
{
    for (const DateLanguageWords &w : m_languages)
        if (w.identifier == identifier)
            return &w;
    return nullptr;
}

// Only the end of the word is checked against a word boundary, not the character before pos, so
// the caller chooses a sensible start. entry is written only on a match.
qsizetype DateParserWords::matchWord(QStringView text, qsizetype pos, unsigned meanings,
                                     const DateWordEntry **entry) const
{
    if (pos >= text.size())
        return 0;
    const auto it = m_byFirst.constFind(text[pos].toCaseFolded());
    if (it == m_byFirst.constEnd())
        return 0;
    // Candidates come longest first, so the first that passes all tests is the answer.
    for (const int index : it.value()) {
        const DateWordEntry &e = m_entries[size_t(index)];
        if (!(meanings & bit(e.meaning)))
            continue;
        qsizetype t = pos;
        bool ok = true;
        for (const QChar wc : e.folded) {
            if (wc == u' ') {
                // A space of a word of several parts stands for any run of white space.
                if (t >= text.size() || !text[t].isSpace()) {
                    ok = false;
                    break;
                }
                while (t < text.size() && text[t].isSpace())
                    ++t;
                continue;
            }
            if (t >= text.size() || text[t].toCaseFolded() != wc) {
                ok = false;
                break;
            }
            ++t;
        }
        if (!ok)
            continue;
        // Keeps "vor" from matching inside "vorher" or "vor1850".
        if (isWordChar(e.folded.back()) && t < text.size() && isWordChar(text[t]))
            continue;
        // Folding removed the listed full stop, so it is optional in the text: "ca. 1850" takes 3
        // characters, "ca 1850" takes 2.
        if (t < text.size() && text[t] == u'.' && e.folded.back() != u'.')
            ++t;
        if (entry)
            *entry = &e;
        return t - pos;
    }
    return 0;
}

// Folds like the entries but strips no full stop, so the letters should come without one.
int DateParserWords::monthForLetters(QStringView letters) const
{
    QString key;
    key.reserve(letters.size());
    for (const QChar c : letters)
        key.append(c.toCaseFolded());
    return m_monthByLetters.value(key, 0);
}
