/*
 * Turns a comma-separated form into a list of keys, then pairs the parts of a place value with
 * those keys by position. Form and value are both cut by parts(), which keeps empty parts, so an
 * index means the same level in both. An object without keys can still split a value; its parts
 * are then named by number.
 */
#include "core/gedcom/GedcomPlaceForm.h"

GedcomPlaceForm::GedcomPlaceForm(const QString &form)
{
    // Splitting an empty text yields one empty part, which would leave a single blank key and make
    // isEmpty() false.
    if (form.trimmed().isEmpty())
        return;
    for (const QString &name : parts(form))
        m_keys << templateKey(name);
}

GedcomPlaceForm GedcomPlaceForm::fromHeader(const GedcomDocument &document)
{
    const GedcomNode *head = document.header();
    const GedcomNode *form = head ? head->descendant(u"PLAC.FORM") : nullptr;
    return GedcomPlaceForm(form ? form->value : QString());
}

GedcomPlaceForm GedcomPlaceForm::forPlace(const GedcomNode &place, const GedcomPlaceForm &fileForm)
{
    const GedcomNode *form = place.child(u"FORM");
    // A blank FORM below the place doesn't hide the file's form.
    if (form && !form->value.trimmed().isEmpty())
        return GedcomPlaceForm(form->value);
    return fileForm;
}

QStringList GedcomPlaceForm::parts(const QString &placeValue)
{
    QStringList result = placeValue.split(u',');
    for (QString &part : result)
        part = part.trimmed();
    return result;
}

// Case, spaces, underscores and hyphens go first, because the synonyms are stored in that shape:
// "City or Town" becomes "cityortown", then "city". A name outside the table keeps its reduced
// form.
QString GedcomPlaceForm::templateKey(const QString &jurisdictionName)
{
    QString key = jurisdictionName.trimmed().toLower();
    key.remove(u' ');
    key.remove(u'_');
    key.remove(u'-');
    static const QList<QPair<QString, QStringList>> synonyms = {
        {QStringLiteral("city"), {QStringLiteral("city"), QStringLiteral("town"),
                                  QStringLiteral("village"), QStringLiteral("cityortown"),
                                  QStringLiteral("municipality")}},
        {QStringLiteral("county"), {QStringLiteral("county"), QStringLiteral("district")}},
        {QStringLiteral("state"), {QStringLiteral("state"), QStringLiteral("province"),
                                   QStringLiteral("stateorprovince"), QStringLiteral("region")}},
        {QStringLiteral("country"), {QStringLiteral("country"), QStringLiteral("nation")}},
    };
    for (const auto &entry : synonyms)
        if (entry.second.contains(key))
            return entry.first;
    return key;
}

QList<QPair<QString, QString>> GedcomPlaceForm::split(const QString &placeValue) const
{
    QList<QPair<QString, QString>> result;
    if (placeValue.trimmed().isEmpty())
        return result;
    const QStringList values = parts(placeValue);
    // A blank name in the form falls back to the number too: with "City,,State", the value "Salem,
    // Essex, Massachusetts" gives city, part2, state. Keys beyond the last value are ignored.
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString key = i < m_keys.size() && !m_keys[i].isEmpty()
                                ? m_keys[i]
                                : QStringLiteral("part%1").arg(i + 1);
        result << qMakePair(key, values[i]);
    }
    return result;
}
