/*
 * Keeps the text typed into a list's search and turns it, together with the search configuration,
 * into a predicate. setSearchString splits the text into folded words, and searchPredicate builds
 * its result from these words and the current key paths on each call, so no cached predicate can
 * go stale when a switch changes. Observers learn of both kinds of change through the two
 * announced keys. The configuration is obtained at construction and given back by teardown.
 */
#include "SectionedListSearchOptions.h"

#include "SectionedListSearchConfiguration.h"

#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"

namespace {
constexpr int FoldOptions = Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;
}

SectionedListSearchOptions::SectionedListSearchOptions(ManagedObjectContext *context,
                                                       const QString &entityName)
    : m_entityName(entityName)
{
    // Registration supplies the factory for the class name, so it comes before the configuration
    // is requested.
    SectionedListSearchConfiguration::registerConfigurationClass();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    BaseConfiguration *configuration =
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            SectionedListSearchConfiguration::ClassName, package,
            package ? package->packagePath() : QString(),
            package ? ConfigurationController::KeptPerDatabaseStoreType
                    : ConfigurationController::NotKeptStoreType,
            package ? entityName : QString());
    // The cast relies on the factory registered under this class name making exactly this type.
    m_configuration = static_cast<SectionedListSearchConfiguration *>(configuration);
    if (m_configuration)
        m_configuration->addDelegate(this);
}

SectionedListSearchOptions::~SectionedListSearchOptions()
{
    teardown();
}

void SectionedListSearchOptions::teardown()
{
    // The destructor calls this too. After an explicit teardown the pointer is null, so the
    // configuration is returned only once.
    if (!m_configuration)
        return;
    m_configuration->removeDelegate(this);
    m_configuration->returnConfiguration();
    m_configuration = nullptr;
    removeAllObservers();
}

void SectionedListSearchOptions::setSearchString(const QString &searchString)
{
    // Qt's == takes a null and an empty string as equal, so the null state is compared apart.
    if (searchString == m_searchString && searchString.isNull() == m_searchString.isNull())
        return;
    const QStringList words = foldedWordsOfSearchString(searchString);
    // Typing a space after "anna" changes the text but not the words, so only the text is
    // announced.
    const bool predicateChanges = words != m_words;
    willChangeValueForKey(SearchStringKey);
    if (predicateChanges)
        willChangeValueForKey(SearchPredicateKey);
    m_searchString = searchString;
    m_words = words;
    didChangeValueForKey(SearchStringKey);
    if (predicateChanges)
        didChangeValueForKey(SearchPredicateKey);
}

QStringList SectionedListSearchOptions::searchKeyPaths() const
{
    if (!m_configuration)
        return SectionedListSearchConfiguration::nameKeyPathsForEntityName(m_entityName);
    return m_configuration->searchKeyPathsForEntityName(m_entityName);
}

Predicate SectionedListSearchOptions::searchPredicate() const
{
    if (m_words.isEmpty())
        return Predicate::truePredicate();
    const QStringList keyPaths = searchKeyPaths();
    // There are words but no place to look for them, so no object matches.
    if (keyPaths.isEmpty())
        return Predicate::falsePredicate();
    std::vector<Predicate> allWords;
    // Places are joined with or, words with and. For a Person with names and dates switched on,
    // "anna 1900" gives two groups of three contains tests, and each group must hold.
    for (const QString &word : m_words) {
        std::vector<Predicate> anyPlace;
        for (const QString &keyPath : keyPaths)
            anyPlace.push_back(Predicate::contains(keyPath, word, FoldOptions));
        allWords.push_back(anyPlace.size() == 1 ? anyPlace.front() : Predicate::orOf(anyPlace));
    }
    return allWords.size() == 1 ? allWords.front() : Predicate::andOf(allWords);
}

QStringList SectionedListSearchOptions::foldedWordsOfSearchString(const QString &searchString)
{
    QStringList words;
    for (const QString &part :
         searchString.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString folded = Predicate::foldText(part, FoldOptions);
        // The duplicate test sees the folded form, so "Anna ANNA" leaves one word.
        if (!folded.isEmpty() && !words.contains(folded))
            words << folded;
    }
    return words;
}

bool SectionedListSearchOptions::wordsNarrow(const QStringList &narrower, const QStringList &wider)
{
    // This is plain substring matching, so both lists must be folded already. ["anna", "smith"]
    // narrows ["ann"], and an empty wider list is narrowed by anything.
    for (const QString &w : wider) {
        bool covered = false;
        for (const QString &n : narrower) {
            if (n.contains(w)) {
                covered = true;
                break;
            }
        }
        if (!covered)
            return false;
    }
    return true;
}

void SectionedListSearchOptions::didChangeValueForPropertyName(const QString &propertyName,
                                                               const QVariant &, const QVariant &,
                                                               BaseConfiguration *)
{
    // Without words the predicate is true whatever the key paths are, so there is nothing to
    // announce.
    Q_UNUSED(propertyName)
    if (m_words.isEmpty())
        return;
    willChangeValueForKey(SearchPredicateKey);
    didChangeValueForKey(SearchPredicateKey);
}
