/*
 * Holds the shared list of search sites and the steps from which the engines build addresses and
 * form bodies. An engine takes its host from endpoint, which prefers a valid stored host to the
 * default one, and appends a pattern that filled completes with encoded values. givenNames and the
 * two year helpers prepare the raw form values first. Values must be encoded before they reach
 * filled, which inserts them as they are; formBody does that step itself.
 */
#include "research/BaseSearchEngine.h"

#include "core/dates/DateParser.h"
#include "core/web/WebAddress.h"
#include "platform/UserDefaults.h"
#include "research/AncestryAustraliaSearchEngine.h"
#include "research/AncestryCanadaSearchEngine.h"
#include "research/AncestryFranceSearchEngine.h"
#include "research/AncestryGermanySearchEngine.h"
#include "research/AncestryUnitedKingdomSearchEngine.h"
#include "research/AncestryUnitedStatesSearchEngine.h"
#include "research/ArkivverketSearchEngine.h"
#include "research/CollectionsCanadaSearchEngine.h"
#include "research/EllisIslandSearchEngine.h"
#include "research/FindAGraveSearchEngine.h"
#include "research/GermanGenealogyMetaSearchEngine.h"
#include "research/GoogleSearchEngine.h"
#include "research/MyHeritageSearchEngine.h"
#include "research/NationalArchivesSearchEngine.h"
#include "research/OpenArchSearchEngine.h"
#include "research/WikiTreeSearchEngine.h"

#include <QUrl>

// The instances are built on the first call and live until the program ends, so the pointers may
// be kept. The order of the list, not of the declarations, sets the tags.
const QList<const BaseSearchEngine *> &BaseSearchEngine::allSearchEngines()
{
    static const AncestryCanadaSearchEngine ancestryCanada;
    static const AncestryUnitedKingdomSearchEngine ancestryUnitedKingdom;
    static const AncestryAustraliaSearchEngine ancestryAustralia;
    static const AncestryUnitedStatesSearchEngine ancestryUnitedStates;
    static const AncestryGermanySearchEngine ancestryGermany;
    static const AncestryFranceSearchEngine ancestryFrance;
    static const NationalArchivesSearchEngine nationalArchives;
    static const ArkivverketSearchEngine arkivverket;
    static const CollectionsCanadaSearchEngine collectionsCanada;
    static const EllisIslandSearchEngine ellisIsland;
    static const FindAGraveSearchEngine findAGrave;
    static const GermanGenealogyMetaSearchEngine germanGenealogyMeta;
    static const GoogleSearchEngine google;
    static const MyHeritageSearchEngine myHeritage;
    static const OpenArchSearchEngine openArch;
    static const WikiTreeSearchEngine wikiTree;
    static const QList<const BaseSearchEngine *> engines = {
        &ancestryCanada, &ancestryUnitedKingdom, &ancestryAustralia, &ancestryUnitedStates,
        &ancestryGermany, &ancestryFrance, &nationalArchives, &arkivverket, &collectionsCanada,
        &ellisIsland, &findAGrave, &germanGenealogyMeta, &google, &myHeritage, &openArch,
        &wikiTree};
    return engines;
}

QStringList BaseSearchEngine::searchEngineClassNames()
{
    QStringList names;
    for (const BaseSearchEngine *engine : allSearchEngines())
        names.append(engine->className());
    return names;
}

// Compares class names exactly, case included. An unknown name gives null, so the result must be
// checked.
const BaseSearchEngine *BaseSearchEngine::engineForClassName(const QString &className)
{
    for (const BaseSearchEngine *engine : allSearchEngines())
        if (engine->className() == className)
            return engine;
    return nullptr;
}

// The class name is part of the key, so renaming an engine's class loses the host stored for it.
QString BaseSearchEngine::endpointDefaultsKey(const QString &className)
{
    return QStringLiteral("WebSearchEngineHost_") + className;
}

QString BaseSearchEngine::endpoint() const
{
    QString stored = UserDefaults::standardUserDefaults().stringForKey(endpointDefaultsKey(className()));
    // Engines append a path that starts with a slash, so trailing ones go first. A stored host
    // with just a slash after it then also passes the empty path check below.
    while (stored.endsWith(u'/'))
        stored.chop(1);
    const QUrl url(stored, QUrl::StrictMode);
    // Only a bare scheme and host (and port): a path or query there would change the searches.
    const bool bare = url.path().isEmpty() && !url.hasQuery() && !url.hasFragment();
    if (!stored.isEmpty() && bare && WebAddress::isAllowedAddress(url))
        return stored;
    return defaultEndpoint();
}

// "Anna" and "Maria" give "Anna Maria"; a middle name alone gets no leading space.
QString BaseSearchEngine::givenNames(const WebSearchInformation &information)
{
    QString names = information.value(WebSearchKeys::FirstName);
    const QString middle = information.value(WebSearchKeys::MiddleName);
    if (!middle.isEmpty()) {
        if (!names.isEmpty())
            names += u' ';
        names += middle;
    }
    return names;
}

// A blank date and one the parser cannot reformat both give the empty string, so the search goes
// out without a year.
QString BaseSearchEngine::yearByReformatting(const QString &date)
{
    if (date.trimmed().isEmpty())
        return {};
    return DateParser::reformatDateString(date, QStringLiteral("yyyy")).value_or(QString());
}

// Takes the start of a date range, or its end when no start is set. Year 0 means no year is known,
// and years BC turn negative: 44 BC gives "-44".
QString BaseSearchEngine::yearByParsing(const QString &date)
{
    if (date.trimmed().isEmpty())
        return {};
    const std::optional<DateParserDate> parsed = DateParser::dateFromString(date);
    if (!parsed)
        return {};
    const GedcomDate::Point &point = parsed->start().isSet() ? parsed->start() : parsed->end();
    if (point.year == 0)
        return {};
    return point.bc ? QString::number(-point.year) : QString::number(point.year);
}

QString BaseSearchEngine::encoded(const QString &value, const QString &spaceSeparator)
{
    QString text = QString::fromLatin1(QUrl::toPercentEncoding(value));
    if (!spaceSeparator.isEmpty())
        text.replace(QStringLiteral("%20"), spaceSeparator); // "%" itself is "%25" by now
    return text;
}

// With "+" as separator, "Anna Maria", "" and "Berg" give "Anna+Maria+Berg"; the empty value
// leaves no double separator.
QString BaseSearchEngine::encodedJoinedQuery(const QStringList &values, const QString &separator)
{
    QStringList parts;
    for (const QString &value : values)
        if (!value.isEmpty())
            parts.append(encoded(value, separator));
    return parts.join(separator);
}

QString BaseSearchEngine::lossyAscii(const QString &value)
{
    static const QList<std::pair<QChar, QString>> spellings = {
        {QChar(0x00F8), QStringLiteral("o")},  {QChar(0x00D8), QStringLiteral("O")},
        {QChar(0x0142), QStringLiteral("l")},  {QChar(0x0141), QStringLiteral("L")},
        {QChar(0x00DF), QStringLiteral("ss")}, {QChar(0x00E6), QStringLiteral("ae")},
        {QChar(0x00C6), QStringLiteral("AE")}, {QChar(0x0153), QStringLiteral("oe")},
        {QChar(0x0152), QStringLiteral("OE")}, {QChar(0x0111), QStringLiteral("d")},
        {QChar(0x0110), QStringLiteral("D")},  {QChar(0x00F0), QStringLiteral("d")},
        {QChar(0x00D0), QStringLiteral("D")},  {QChar(0x00FE), QStringLiteral("th")},
        {QChar(0x00DE), QStringLiteral("Th")}, {QChar(0x0131), QStringLiteral("i")},
    };
    QString result;
    result.reserve(value.size());
    // Decomposing splits "é" into "e" and a mark, and the mark is dropped below. Letters such as
    // "ø" do not decompose, hence the table: "Ærø" becomes "AEro".
    for (const QChar c : value.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() < 0x80) {
            result += c;
            continue;
        }
        for (const auto &[letter, spelling] : spellings) {
            if (letter == c) {
                result += spelling;
                break;
            }
        }
    }
    return result;
}

QString BaseSearchEngine::filled(const QString &pattern, const QStringList &values)
{
    // Only the pattern is scanned, so a "%@" inside a value is not filled again. Missing values
    // count as empty, and surplus ones are ignored.
    QString result;
    qsizetype from = 0;
    qsizetype next = 0;
    while (true) {
        const qsizetype at = pattern.indexOf(QStringLiteral("%@"), from);
        if (at < 0)
            break;
        result += QStringView(pattern).mid(from, at - from);
        result += next < values.size() ? values.at(next) : QString();
        ++next;
        from = at + 2;
    }
    result += QStringView(pattern).mid(from);
    return result;
}

QByteArray BaseSearchEngine::formBody(const QString &pattern, const QStringList &values)
{
    QStringList encodedValues;
    // Made ASCII before encoding, since encoding first would turn "é" into UTF-8 escapes that
    // lossyAscii leaves alone.
    for (const QString &value : values)
        encodedValues.append(encoded(lossyAscii(value)));
    return filled(pattern, encodedValues).toLatin1();
}
