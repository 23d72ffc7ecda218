#pragma once

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "core/model/BaseObject.h"
#include "platform/DelegateList.h"
#include "platform/Error.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class CoreDataPackageController;
class ManagedObjectContext;

// One kind of research to-do the wizard makes: it finds the objects that call for it and titles
// their to-dos. A creator is also the configuration of its own options (shown in the wizard's
// options view). Objects that already have a to-do of the same title are left out.
class ToDoWizardCreator : public BaseConfiguration
{
public:
    // The query in two halves: on the main thread the candidates and the plain data about them
    // are gathered; the returned work runs on a worker thread over that data alone and answers
    // the indexes of the candidates to use.
    using Work = std::function<std::vector<int>()>;
    virtual Work prepareQuery(ManagedObjectContext *context, ObjectList *candidates) const = 0;
    virtual QString localizedExplanation() const = 0;
    // The entity of the objects the creator looks at; toDoTitleForObject takes only those.
    virtual QString candidateEntityName() const = 0;
    virtual QString toDoTitleForObject(const BaseObject *object) const = 0;

    // The creators by class name: title, and a new creator (usage count 1).
    struct Registration
    {
        QString className;
        std::function<QString()> title;
        std::function<ToDoWizardCreator *()> make;
    };
    static const QList<Registration> &registrations();
    static QString titleForClassName(const QString &className);
    static ToDoWizardCreator *createCreatorOfClassName(const QString &className);

protected:
    // The objects that already have a to-do titled as this creator would title theirs.
    QSet<const BaseObject *> objectsWithOwnToDo(ManagedObjectContext *context) const;
};

// The wizard's stored choices, kept per database (store type 1): the current creator and the
// options of every creator.
class ToDoWizardConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ToDoWizardConfiguration");
    static inline const QString CurrentCreatorKey = QStringLiteral("currentCreatorClassName");
    static inline const QString CreatorOptionsKey = QStringLiteral("creatorOptions");

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    // Creator class names in menu order; with separators, an empty name stands where one goes.
    static QStringList availableCreatorClassNamesIncludingNSNullForSeparators(bool includeSeparators);
    QString currentCreatorClassName() const;
    void setCurrentCreatorClassName(const QString &className);
    QString localizedCurrentCreatorClassNameExplanation() const;

    // One use, kept per database (in memory without a package controller); give it back with
    // returnConfiguration().
    static ToDoWizardConfiguration *configurationWithStoreType(int storeType, CoreDataPackageController *package,
                                                               const QString &usageIdentifier);
    static void registerClass();
};

class ToDoWizard;

// What the wizard tells its user interface, always on the main thread.
class ToDoWizardDelegate
{
public:
    virtual ~ToDoWizardDelegate() = default;
    virtual void toDoWizardDidUpdateCurrentCreator(ToDoWizard *) {}
    virtual void toDoWizardDidUpdateCountForCurrentCreator(ToDoWizard *) {}
    virtual void toDoWizardDidBeginQuerying(ToDoWizard *) {}
    virtual void toDoWizardDidEndQuerying(ToDoWizard *) {}
    virtual void toDoWizardDidUpdateCanCreateToDos(ToDoWizard *) {}
    virtual void toDoWizardDidUpdateObjectsToBeUsedForToDos(ToDoWizard *) {}
};

// Finds, with the current creator, the objects of the database that call for a to-do and makes
// the to-dos in one undoable step. Choosing another creator or changing its options queries
// anew; a query still running is cancelled then (its result is dropped), and when the wizard is
// torn down. Main thread only; the query itself runs on a worker thread.
class ToDoWizard : public QObject, public ConfigurationDelegate
{
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("ArborloreToDoWizardErrorDomain");
    enum ErrorCode { NothingToCreateError = 1, ReadOnlyError = 2, BusyError = 3 };

    // The wizard takes a use of the configuration and gives it back in teardown.
    ToDoWizard(ManagedObjectContext *context, ToDoWizardConfiguration *configuration, QObject *parent = nullptr);
    ~ToDoWizard() override;

    void addDelegate(ToDoWizardDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(ToDoWizardDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    ToDoWizardConfiguration *configuration() const { return m_configuration; }
    // Makes the current creator and queries.
    void start();
    ToDoWizardCreator *currentCreator() const { return m_creator; }
    bool isQuerying() const { return m_querying; }
    // "3 to-dos will be created", or empty while querying or before the first query.
    QString localizedToDoCountForCurrentCreator() const;
    bool canCreateToDos() const;
    const ObjectList &objectsToBeUsedForToDos() const { return m_objects; }
    // One undo step; the handler gets the to-dos made, or an error (and nothing is made). A
    // second call while one is being handled, or while querying, answers a busy error.
    using CreationHandler = std::function<void(const ObjectList &created, const Error &error)>;
    void createToDosWithCompletionHandler(const CreationHandler &handler);
    // Runs the query now (also done on every change of creator or options).
    void requery();

    void teardown();

    // ConfigurationDelegate (of the configuration and of the current creator)
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;

private:
    void updateCreator();
    void finishQuery(quint64 generation, const ObjectList &candidates, const std::vector<int> &indexes);
    void setObjects(const ObjectList &objects, bool counted);

    ManagedObjectContext *m_context;
    ToDoWizardConfiguration *m_configuration;
    ToDoWizardCreator *m_creator = nullptr;
    QString m_creatorClassName;
    DelegateList<ToDoWizardDelegate> m_delegates;
    ObjectList m_objects;
    bool m_counted = false;
    bool m_querying = false;
    bool m_creating = false;
    bool m_started = false;
    bool m_tornDown = false;
    quint64 m_generation = 0;
};
