#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// What a word of a date text means.
enum class DateWordMeaning {
    About,
    Estimated,
    Calculated,
    Before,
    After,
    EstimateSuffix,
    Between,
    And,
    From,
    To,
    BC,
    AD,
    Month,
};

// The words of one language, as the table "CoreDateParser" lists them.
struct DateLanguageWords
{
    QString identifier;
    QStringList about, estimated, calculated, before, after, estimateSuffixes;
    QStringList between, andWords, from, to, bc, ad;
    QStringList months, monthAbbreviations;
    QString dayMonthYearFormat, monthYearFormat;
};

struct DateWordEntry
{
    QString word;   // as listed
    QString folded; // case-folded, without a trailing full stop
    DateWordMeaning meaning = DateWordMeaning::About;
    int month = 0; // 1–12 for month names
    int language = 0;
};

// The word lists of every language the table has, read once and shared (read-only after that,
// so any thread may use it).
class DateParserWords
{
public:
    static const DateParserWords &instance();

    const QList<DateLanguageWords> &languages() const { return m_languages; }
    const DateLanguageWords *language(const QString &identifier) const;
    const std::vector<DateWordEntry> &entries() const { return m_entries; }

    // The longest word of one of the meanings (bit mask of 1 << meaning) that starts at pos and
    // ends at a word boundary; a full stop after it is taken along. Answers the length taken
    // (0 for none) and the entry.
    qsizetype matchWord(QStringView text, qsizetype pos, unsigned meanings,
                        const DateWordEntry **entry) const;
    // The month a run of letters names (1–12), 0 for none.
    int monthForLetters(QStringView letters) const;

    static unsigned bit(DateWordMeaning meaning) { return 1u << unsigned(meaning); }

private:
    DateParserWords();
    void add(const QStringList &words, DateWordMeaning meaning, int language, int month = 0);

    QList<DateLanguageWords> m_languages;
    std::vector<DateWordEntry> m_entries;      // longest first
    QHash<QChar, std::vector<int>> m_byFirst;  // folded first character → entries
    QHash<QString, int> m_monthByLetters;
};
