/*
 * Turns article titles into addresses and back, and asks the API for the language links of an
 * article. A fetch takes the title out of the given address, builds the request around it and
 * passes the body of the reply to the parser, whose map goes to the completion. The reply in
 * flight is held in m_reply, and a new fetch drops it first. A redirect, an error, an oversized
 * body and an unreadable answer end alike in an empty map, so the completion cannot tell them
 * apart.
 */
#include "core/web/WikipediaAPIQuery.h"

#include "core/web/NetworkDeadline.h"
#include "core/web/WebAddress.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

WikipediaAPIQuery::WikipediaAPIQuery(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // A redirect is not followed: it finishes with its 3xx status, which the fetch counts as a
    // failure.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

WikipediaAPIQuery::~WikipediaAPIQuery()
{
    // Drops the reply in flight with its signals disconnected, so its completion does not run
    // while the object is being destroyed.
    cancel();
}

QString WikipediaAPIQuery::articleURLPrefix()
{
    // Titles are appended directly to the prefix, so it has to end in "/wiki/"; an unset or
    // unsuitable setting yields the default.
    const QString stored = UserDefaults::standardUserDefaults().stringForKey(ArticleURLPrefixKey);
    if (stored.endsWith(QStringLiteral("/wiki/")) && WebAddress::isAllowedAddress(QUrl(stored)))
        return stored;
    return DefaultArticleURLPrefix;
}

QUrl WikipediaAPIQuery::apiURL()
{
    // The fetch sets the whole query itself, so a stored address that brings its own is not used.
    const QUrl stored(UserDefaults::standardUserDefaults().stringForKey(APIURLKey));
    if (WebAddress::isAllowedAddress(stored) && !stored.hasQuery() && !stored.hasFragment())
        return stored;
    return QUrl(DefaultAPIURL);
}

QUrl WikipediaAPIQuery::wikipediaURLForPageTitle(const QString &pageTitle, const QString &languageComponent)
{
    QString title = pageTitle.trimmed();
    title.replace(u' ', u'_');
    if (title.isEmpty())
        return {};
    QUrl url(articleURLPrefix());
    const QString language = languageComponent.trimmed().toLower();
    // Only a host that starts with "en." has a language part to replace; with another host the
    // language is ignored.
    if (!language.isEmpty() && language != QLatin1String("en")
        && url.host().startsWith(QLatin1String("en."))) {
        // Language codes are letters, digits and hyphens ("zh-min-nan").
        for (const QChar c : language)
            if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-')
                return {};
        // mid(2) keeps the dot: "en.wikipedia.org" leaves ".wikipedia.org", and "de" in front
        // makes "de.wikipedia.org".
        url.setHost(language + url.host().mid(2));
    }
    // The title is one path segment: "/", "?" and "#" in it stay part of the title.
    const QString encodedTitle = QString::fromLatin1(QUrl::toPercentEncoding(title, "_,()'!:"));
    // Both parts are already encoded here, so "AC/DC" becomes "/wiki/AC%2FDC" and reads back as
    // one title.
    return QUrl(url.toString(QUrl::FullyEncoded) + encodedTitle, QUrl::StrictMode);
}

QString WikipediaAPIQuery::pageTitleForWikipediaURL(const QUrl &url)
{
    const QUrl prefix(articleURLPrefix());
    // A port that is not written counts as -1, so an address with ":443" does not match a prefix
    // without it.
    if (url.scheme() != prefix.scheme() || url.host() != prefix.host() || url.port() != prefix.port())
        return {};
    const QString prefixPath = prefix.path(QUrl::FullyEncoded);
    const QString path = url.path(QUrl::FullyEncoded);
    // The paths are compared encoded and the title is decoded only after the cut. The bare prefix
    // holds no title and is refused too.
    if (!path.startsWith(prefixPath) || path.size() == prefixPath.size())
        return {};
    return QUrl::fromPercentEncoding(path.mid(prefixPath.size()).toUtf8()).replace(u'_', u' ');
}

WikipediaAPIQuery::LanguageURLDictionaries WikipediaAPIQuery::dictionariesFromReply(
    const QByteArray &reply, const QUrl &englishURL, const QString &englishTitle)
{
    LanguageURLDictionaries result;
    // Each step gives an empty object when the JSON is broken or a key is absent, so a bad answer
    // leaves no pages to loop over.
    const QJsonObject pages = QJsonDocument::fromJson(reply).object().value(QStringLiteral("query"))
                                  .toObject().value(QStringLiteral("pages")).toObject();
    for (const QJsonValue page : pages) {
        const QJsonObject pageObject = page.toObject();
        if (pageObject.contains(QStringLiteral("missing")))
            continue;
        for (const QJsonValue link : pageObject.value(QStringLiteral("langlinks")).toArray()) {
            const QJsonObject linkObject = link.toObject();
            const QString language = linkObject.value(QStringLiteral("lang")).toString();
            const QUrl url(linkObject.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
            // Only web addresses from the answer are ever loaded.
            const QString scheme = url.scheme().toLower();
            if (language.isEmpty() || url.host().isEmpty()
                || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
                continue;
            QString title = linkObject.value(QStringLiteral("*")).toString();
            if (title.isEmpty())
                title = linkObject.value(QStringLiteral("title")).toString();
            // If a language comes twice, the later link replaces the earlier one.
            result.insert(language, {{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)},
                                     {QStringLiteral("title"), title}});
        }
        // Reached only for a page that exists: a missing article gives an empty map, not one with
        // just "en". A link the answer itself gave for "en" is kept.
        if (!result.contains(QStringLiteral("en")) && englishURL.isValid())
            result.insert(QStringLiteral("en"),
                          {{QStringLiteral("url"), englishURL.toString(QUrl::FullyEncoded)},
                           {QStringLiteral("title"), englishTitle}});
    }
    return result;
}

void WikipediaAPIQuery::cancel()
{
    if (QNetworkReply *reply = m_reply.data()) {
        // abort() emits finished at once, so the signals are disconnected before it; otherwise the
        // old completion would run in the middle of the cancel.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void WikipediaAPIQuery::fetchAllLanguageURLDictionariesFromWikipediaURLByLanguageIdentifier(
    const QUrl &wikipediaURL, CompletionHandler completionHandler)
{
    cancel();
    const QString title = pageTitleForWikipediaURL(wikipediaURL);
    const QUrl api = apiURL();
    if (title.isEmpty() || !WebAddress::isAllowedAddress(api)) {
        // Answered on a later turn, as a reply would be.
        QTimer::singleShot(0, this, [completionHandler] {
            if (completionHandler)
                completionHandler({});
        });
        return;
    }
    QUrl url = api;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("query"));
    query.addQueryItem(QStringLiteral("prop"), QStringLiteral("langlinks"));
    query.addQueryItem(QStringLiteral("llprop"), QStringLiteral("url"));
    query.addQueryItem(QStringLiteral("lllimit"), QStringLiteral("max"));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    // Encoded by hand: a "&", "+" or "=" in a title stays in the title.
    url.setQuery(query.query(QUrl::FullyEncoded) + QStringLiteral("&titles=")
                     + QString::fromLatin1(QUrl::toPercentEncoding(title)),
                 QUrl::StrictMode);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Arborlore/%1 (history events)").arg(QCoreApplication::applicationVersion()));
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // This timeout starts over whenever bytes arrive, so on its own it does not bound the whole
    // request.
    request.setTransferTimeout(TimeoutMilliseconds);
    QNetworkReply *reply = m_network->get(request);
    NetworkDeadline::apply(reply, TimeoutMilliseconds);
    m_reply = reply;
    const QUrl englishURL = wikipediaURLForPageTitle(title, QStringLiteral("en"));
    // Both handlers below hold their own copy of finish, so the flag is shared between the copies
    // to let only the first call answer.
    auto answered = std::make_shared<bool>(false);
    auto finish = [this, reply, completionHandler, answered](const LanguageURLDictionaries &result) {
        if (*answered)
            return;
        *answered = true;
        // Cleared before the completion runs, so a completion that starts a new fetch does not
        // cancel this finished reply.
        if (m_reply == reply)
            m_reply = nullptr;
        reply->deleteLater();
        if (completionHandler)
            completionHandler(result);
    };
    connect(reply, &QNetworkReply::downloadProgress, this, [reply, finish](qint64 received, qint64) {
        // Stops a large body while it is still arriving. The abort already triggers the finished
        // handler, which answers with the empty map; the finish after it then does nothing.
        if (received > MaximumReplyBytes) {
            reply->abort();
            finish({});
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, finish, englishURL, title] {
        // Without an HTTP status the attribute converts to 0, which fails the range check as well.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            finish({});
            return;
        }
        // One byte more than the limit is asked for, to tell a full body from an oversized one:
        // 4194304 bytes are parsed, 4194305 are refused.
        const QByteArray body = reply->read(MaximumReplyBytes + 1);
        finish(body.size() > MaximumReplyBytes ? LanguageURLDictionaries()
                                               : dictionariesFromReply(body, englishURL, title));
    });
}
