#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The seven values of the web search form, by key; a field without text gives the empty
// string, never a missing key.
using WebSearchInformation = QMap<QString, QString>;

namespace WebSearchKeys {
inline const QString FirstName = QStringLiteral("firstName");
inline const QString MiddleName = QStringLiteral("nameMiddle");
inline const QString LastName = QStringLiteral("lastName");
inline const QString BirthDate = QStringLiteral("birthDate");
inline const QString BirthPlace = QStringLiteral("birthPlace");
inline const QString DeathDate = QStringLiteral("deathDate");
inline const QString DeathPlace = QStringLiteral("deathPlace");
} // namespace WebSearchKeys

// One outside search site: turns the search form into an address and, for some sites, a form
// body to send by POST. Engines hold no state; each class has one shared instance.
//
// Addresses are final: every value is percent-encoded on its own (UTF-8) and the site's
// separators go between encoded values, so nothing a user types can leave its parameter or
// change the address; callers load the address as it stands. Form bodies carry the values in
// a lossy 7-bit ASCII form, percent-encoded the same way.
class BaseSearchEngine
{
public:
    virtual ~BaseSearchEngine() = default;

    // The engines in the order the search pane lists them; the position is the engine's tag.
    static const QList<const BaseSearchEngine *> &allSearchEngines();
    static QStringList searchEngineClassNames();
    static const BaseSearchEngine *engineForClassName(const QString &className);

    virtual QString className() const = 0;
    virtual QString name() const = 0;
    virtual QIcon icon() const { return {}; }
    virtual QString urlForSearchInformation(const WebSearchInformation &information) const = 0;
    // None for a GET request.
    virtual std::optional<QByteArray> postDataForSearchInformation(
        const WebSearchInformation &information) const
    {
        Q_UNUSED(information)
        return std::nullopt;
    }
    virtual bool canHandleFirstName() const { return true; }
    virtual bool canHandleMiddleName() const { return true; }
    virtual bool canHandleBirthDate() const { return true; }
    virtual bool canHandleBirthPlace() const { return true; }
    virtual bool canHandleDeathDate() const { return true; }
    virtual bool canHandleDeathPlace() const { return true; }

    // Scheme and host the engine sends its searches to: the user default
    // "WebSearchEngineHost_<class name>" when it holds an allowed address (https, or http to a
    // loopback address), else the service's public https address.
    QString endpoint() const;
    static QString endpointDefaultsKey(const QString &className);
    virtual QString defaultEndpoint() const = 0;

    // Shared steps of the engines.
    static QString givenNames(const WebSearchInformation &information);
    static QString yearByReformatting(const QString &date);
    static QString yearByParsing(const QString &date);
    // The value percent-encoded (UTF-8); spaces become spaceSeparator when one is given.
    static QString encoded(const QString &value, const QString &spaceSeparator = {});
    // The non-empty values, each encoded, joined by separator (their own spaces too).
    static QString encodedJoinedQuery(const QStringList &values, const QString &separator);
    // The value in 7-bit ASCII: letters with marks lose them, a few letters get their usual
    // spelling (ø → o, ł → l, ß → ss), anything else is dropped.
    static QString lossyAscii(const QString &value);
    // The pattern with each "%@" replaced by the next value, in order.
    static QString filled(const QString &pattern, const QStringList &values);
    // A form body: the values made ASCII, encoded and filled into the pattern.
    static QByteArray formBody(const QString &pattern, const QStringList &values);
};
