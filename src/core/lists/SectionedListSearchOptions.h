#pragma once

#include "core/configuration/ConfigurationDelegate.h"
#include "core/model/Predicate.h"

#include "platform/Observable.h"

#include <QString>
#include <QStringList>

class ManagedObjectContext;
class SectionedListSearchConfiguration;

// The search of one list: the typed text and the configuration that says where to look. The
// text is announced under "searchString"; any change of what the search matches (the text or
// the configuration) also under "searchPredicate". Each typed word must occur, folded for case
// and diacritics, in one of the searched values; the words only ever become Predicate values.
class SectionedListSearchOptions : public Observable, private ConfigurationDelegate
{
public:
    static inline const QString SearchStringKey = QStringLiteral("searchString");
    static inline const QString SearchPredicateKey = QStringLiteral("searchPredicate");

    // The configuration is kept per database and entity when the context belongs to a package.
    SectionedListSearchOptions(ManagedObjectContext *context, const QString &entityName);
    ~SectionedListSearchOptions();
    SectionedListSearchOptions(const SectionedListSearchOptions &) = delete;
    SectionedListSearchOptions &operator=(const SectionedListSearchOptions &) = delete;
    void teardown();

    // Null when nothing is searched.
    const QString &searchString() const { return m_searchString; }
    void setSearchString(const QString &searchString);
    // The folded words of the search text, in order, each once.
    const QStringList &searchWords() const { return m_words; }
    bool isSearching() const { return !m_words.isEmpty(); }

    SectionedListSearchConfiguration *searchConfiguration() const { return m_configuration; }
    QStringList searchKeyPaths() const;
    // What an object must match; the true predicate without search words.
    Predicate searchPredicate() const;
    // Whether every object matching `predicate` of the words `narrower` also matches the words
    // `wider`: each wider word is part of some narrower word.
    static bool wordsNarrow(const QStringList &narrower, const QStringList &wider);

    static QStringList foldedWordsOfSearchString(const QString &searchString);

private:
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue,
                                       BaseConfiguration *configuration) override;

    QString m_entityName;
    QString m_searchString;
    QStringList m_words;
    SectionedListSearchConfiguration *m_configuration = nullptr;
};
