#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// One parse or write format in the LDML date field symbols: d and dd the day, M and MM the
// month's number, MMM its abbreviated and MMMM its full name, y (any count) the year; text in
// single quotes and every other letter or sign are literals. A format that has no year, a
// day without a month or a field twice is not usable and matches nothing.
class DateParserFormatter
{
public:
    // The twelve month names of the language dates are written in.
    static QStringList fullMonthNames();

    struct Components
    {
        int day = 0;   // 0 when the format has no day
        int month = 0; // 0 when it has no month
        qint64 year = 0;
        int dualYear = -1; // the two digits of "1699/00", -1 without
    };

    explicit DateParserFormatter(const QString &formatString);

    const QString &formatString() const { return m_formatString; }
    bool isUsable() const { return m_usable; }
    bool hasMonthName() const;
    bool hasDay() const;
    bool hasMonth() const; // as a number or a name

    // The format without its day and the separator next to it ("y-M-d" gives "y-M"), which
    // reads what stringFromComponents writes for a month and a year; unusable when the format
    // has no day or no month.
    DateParserFormatter withoutDay() const;

    // Reads the format at pos, not beyond end; answers the position after it. Numbers are taken
    // whole, so "1231890" is never 12.3.1890; white space may stand around every part.
    std::optional<qsizetype> matchAt(QStringView text, qsizetype pos, qsizetype end,
                                     Components *components) const;
    // The components written in the format, month names in the language. A day or month of 0
    // is left out together with the separator that joins it to the next field (to the one
    // before it when it is the last field): "d MMM y" writes "MMM y" for a month and a year.
    QString stringFromComponents(const Components &components,
                                 const QString &languageIdentifier) const;

private:
    enum class Field { Literal, Space, Day, Month, MonthName, Year };
    struct Element
    {
        Field field = Field::Literal;
        int width = 0;
        QString literal; // case-folded
        QString written; // as in the format
    };

    QString m_formatString;
    DateParserFormatter() = default;
    bool has(Field field) const;
    // Which elements are written when the day or the month is left out.
    std::vector<bool> elementsWritten(bool withoutDay, bool withoutMonth) const;

    std::vector<Element> m_elements;
    bool m_usable = false;
};
