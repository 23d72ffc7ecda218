/*
 * Supplies the patterns by which tests detect internal names and raw dates in text meant for
 * people. The name list is drawn from the model schema.
 */
#include "support/ReadableTextChecks.h"

#include "core/model/EntityDescription.h"
#include "core/model/ModelSchema.h"

namespace ReadableTextChecks {

QStringList classNames()
{
    QStringList names;
    const QRegularExpression innerCapital(QStringLiteral("^[A-Z][a-z]+[A-Z]"));
    for (const EntityDescription *entity : ModelSchema::instance().entities())
        if (innerCapital.match(entity->name()).hasMatch())
            names.append(entity->name());
    return names;
}

QString classNameIn(const QString &text)
{
    // Built at the first call and kept, so the schema is read once. The search is case-sensitive
    // and follows the schema's order, not the position in the text.
    static const QStringList names = classNames();
    for (const QString &name : names)
        if (text.contains(name))
            return name;
    return {};
}

const QRegularExpression &storedDateForm()
{
    // Matching is case-sensitive: "17 APR 1906" is found while "17 Apr 1906" passes.
    static const QRegularExpression form(QStringLiteral(
        "\\b(\\d{1,2} )?(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC) \\d{3,4}\\b"
        "|\\b(ABT|BEF|AFT|BET|EST|CAL) \\d|\\bFROM \\d+ TO\\b|@#D"));
    return form;
}

} // namespace ReadableTextChecks
