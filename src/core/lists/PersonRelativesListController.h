#pragma once

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "core/model/BaseObject.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

class CoreDataPackageController;
class ManagedObjectContext;
class Person;
class PersonRelativesListController;

// Which relatives a relatives list shows. Kept per database for a list in a main window.
class PersonRelativesListControllerConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("PersonRelativesListControllerConfiguration");
    static inline const QString RootPersonIDKey = QStringLiteral("rootPersonID");
    static inline const QString RootPersonLockedKey = QStringLiteral("rootPersonLocked");

    static void registerConfigurationClass();
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QString configurationTitle() const override;
};

// How relationships are analysed: half and step relatives.
class PersonRelativesKinshipAnalyserConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("PersonRelativesKinshipAnalyserConfiguration");
    static inline const QString SeparateHalfSiblingsKey = QStringLiteral("separateHalfSiblings");
    static inline const QString IncludeStepRelativesKey = QStringLiteral("includeStepRelatives");

    static void registerConfigurationClass();
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QString configurationTitle() const override;
};

// What the relatives controller tells its host. All calls come on the main thread.
class PersonRelativesListControllerDelegateProtocol
{
public:
    virtual ~PersonRelativesListControllerDelegateProtocol() = default;
    virtual void handleChangedRelatives(const ObjectList &relatives, Person *personToSelect,
                                        PersonRelativesListController *controller) = 0;
    virtual Person *personToUseAsRootPersonForPersonRelativesListController(PersonRelativesListController *)
    {
        return nullptr;
    }
    virtual void rootPersonLockedChangedForPersonRelativesListController(PersonRelativesListController *) {}
    virtual void rootPersonDidChangeForPersonRelativesListController(PersonRelativesListController *,
                                                                     Person *previousRootPerson)
    {
        Q_UNUSED(previousRootPerson)
    }
};

// The relatives of a root person, grouped by relationship: the root, parents, siblings,
// partners, children, grandparents, grandchildren and the further groups the configuration
// turns on. The walk starts at the root and follows its families only, so it costs what the
// relatives cost, not what the tree holds. A person may sit in several groups.
class PersonRelativesListController : private ConfigurationDelegate
{
public:
    // The relationship groups, in display order.
    static const QStringList &sectionKeysInOrder();
    // The section key of a group: its position and its name ("00_root"), so that the list
    // orders its sections as the groups are ordered.
    static QString sectionKeyForGroup(const QString &group);
    static QString groupOfSectionKey(const QString &sectionKey);
    static QString rootSectionKey() { return sectionKeyForGroup(QStringLiteral("root")); }

    // The configuration is one use the caller got; the controller takes its own use of both.
    PersonRelativesListController(ManagedObjectContext *context,
                                  PersonRelativesListControllerConfiguration *configuration);
    ~PersonRelativesListController() override;
    PersonRelativesListController(const PersonRelativesListController &) = delete;
    PersonRelativesListController &operator=(const PersonRelativesListController &) = delete;
    void teardown();

    // A configuration of the class (store 1 per database with the usage identifier when one is
    // given and the context belongs to a package, else in memory); the caller returns it.
    static PersonRelativesListControllerConfiguration *
    configurationForContext(ManagedObjectContext *context, const QString &usageIdentifier);

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    PersonRelativesListControllerConfiguration *configuration() const { return m_configuration; }
    PersonRelativesKinshipAnalyserConfiguration *kinshipAnalyserConfiguration() const
    {
        return m_kinshipConfiguration;
    }
    void setDelegate(PersonRelativesListControllerDelegateProtocol *delegate) { m_delegate = delegate; }

    // Empty before the first computation.
    const ObjectList &relatives() const { return m_relatives; }
    bool hasRelatives() const { return m_computed; }
    Person *rootPerson() const;
    bool rootPersonLocked() const;
    void setRootPersonLocked(bool locked);

    void selectPersonAsRootPerson(Person *person);
    void setRootPerson(Person *person, bool select);
    void selectStartPersonAsRootPerson();
    void selectPersonReturnedFromDelegateAsRootPerson();
    bool canSelectStartPersonAsRootPerson() const;
    bool canSelectCurrentPersonAsRootPerson() const;
    // Takes the stored root again; true when that started a computation.
    bool restoreConfiguration();

    QStringList sectionKeysForPerson(const BaseObject *person) const;
    static QString localizedSectionNameForSectionKey(const QString &sectionKey);

    // The relatives of a person by section key, without touching the controller's state.
    QHash<const BaseObject *, QStringList> computeRelatives(Person *root) const;

private:
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;
    bool isUsable(const Person *person) const;
    void recompute(Person *personToSelect);

    ManagedObjectContext *m_context = nullptr;
    PersonRelativesListControllerConfiguration *m_configuration = nullptr;
    PersonRelativesKinshipAnalyserConfiguration *m_kinshipConfiguration = nullptr;
    PersonRelativesListControllerDelegateProtocol *m_delegate = nullptr;
    Person *m_rootPerson = nullptr;
    ObjectList m_relatives;
    QHash<const BaseObject *, QStringList> m_sectionKeys;
    bool m_computed = false;
    bool m_restored = false;
};
