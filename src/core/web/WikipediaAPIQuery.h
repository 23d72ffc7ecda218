#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Finds the language versions of a Wikipedia article through the site's API. The article and
// API addresses are the user defaults "WikipediaArticleURLPrefix" (ending in "/wiki/") and
// "WikipediaAPIURL", English Wikipedia by default; an address that is not allowed (https, or
// http to a loopback address) gives way to the default. A request lasts at most 15 seconds,
// its reply is capped and never redirected, and the completion runs on the main thread.
class WikipediaAPIQuery : public QObject
{
    Q_OBJECT
public:
    static inline const QString ArticleURLPrefixKey = QStringLiteral("WikipediaArticleURLPrefix");
    static inline const QString APIURLKey = QStringLiteral("WikipediaAPIURL");
    static inline const QString DefaultArticleURLPrefix = QStringLiteral("https://en.wikipedia.org/wiki/");
    static inline const QString DefaultAPIURL = QStringLiteral("https://en.wikipedia.org/w/api.php");
    static constexpr int TimeoutMilliseconds = 15000;
    static constexpr qint64 MaximumReplyBytes = 4 * 1024 * 1024;

    // By language identifier ("de", "fr", …, and "en" for the article asked for): a map with
    // the article's address under "url" and its title under "title".
    using LanguageURLDictionaries = QMap<QString, QVariantMap>;
    using CompletionHandler = std::function<void(const LanguageURLDictionaries &dictionaries)>;

    explicit WikipediaAPIQuery(QObject *parent = nullptr);
    ~WikipediaAPIQuery() override;

    static QString articleURLPrefix();
    static QUrl apiURL();
    // The article's address in the language ("en" is the prefix as it stands; another language
    // replaces the prefix's leading "en." host part); the title's spaces become "_".
    static QUrl wikipediaURLForPageTitle(const QString &pageTitle, const QString &languageComponent);
    // The title of an article address under the prefix; empty for any other address.
    static QString pageTitleForWikipediaURL(const QUrl &url);

    // Asks for the language versions of the article at the address; the completion gets them
    // (empty when the address is no article, the request fails or its answer cannot be read).
    // Only http and https addresses are passed on. A query answers once; a new one cancels it.
    void fetchAllLanguageURLDictionariesFromWikipediaURLByLanguageIdentifier(
        const QUrl &wikipediaURL, CompletionHandler completionHandler);
    void cancel();

    // The dictionaries read from an API answer; the English article is added under "en".
    static LanguageURLDictionaries dictionariesFromReply(const QByteArray &reply, const QUrl &englishURL,
                                                         const QString &englishTitle);

private:
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
};
