#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchSourceDescription.h"
#include "FamilySearchSourceReference.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <optional>

class FamilySearchSourceReferencesHandler;
class Person;
class Source;
class SourceRelation;

class FamilySearchSourceReferencesHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchSourceReferencesHandlerWillUpdateLocalSourceRelations(FamilySearchSourceReferencesHandler *) {}
    virtual void familySearchSourceReferencesHandlerDidUpdateLocalSourceRelations(FamilySearchSourceReferencesHandler *) {}
    virtual void familySearchSourceReferencesHandlerWillUpdateFamilySearchSourceReferences(FamilySearchSourceReferencesHandler *) {}
    virtual void familySearchSourceReferencesHandlerDidUpdateFamilySearchSourceReferences(FamilySearchSourceReferencesHandler *) {}
};

// One person's sources on both sides: the citations of the local person and the source
// references of the person on the service. Changes on the service ask for a reason first and
// deleting there asks before that, because it cannot be undone; changes in the tree are one
// undo step each.
class FamilySearchSourceReferencesHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchSourceReferencesHandler(FamilySearchDocumentManager *documentManager);

    Person *sourceContainer() const { return m_container; }
    void setSourceContainer(Person *person);
    // The person's ID on the service: the local person's, or the one given without a local person.
    QString familySearchID() const;
    void setFamilySearchIDIfNoLocalSourceContainer(const QString &familySearchID);

    void start() override;
    void stop() override;

    QList<SourceRelation *> localSourceRelations() const;
    QList<FamilySearchSourceReference> familySearchSourceReferences() const { return m_references; }
    std::optional<FamilySearchSourceDescription> sourceDescriptionForFamilySearchSourceReference(
        const FamilySearchSourceReference &reference) const;

    QString sourceTitleStringForSourceRelation(const SourceRelation *relation) const;
    QString sourceDetailsStringForSourceRelation(const SourceRelation *relation) const;
    QString sourceDescriptionTitleStringForSourceReference(const FamilySearchSourceReference &reference) const;
    QString sourceDescriptionDetailsStringForSourceReference(const FamilySearchSourceReference &reference) const;
    QString tagsStringForSourceReference(const FamilySearchSourceReference &reference) const;

    void attachExistingSource(Source *source);
    void deleteSourceRelation(SourceRelation *relation);
    void attachExistingFamilySearchSourceDescription(const FamilySearchSourceDescription &description);
    void attachNewFamilySearchSourceDescription(const FamilySearchSourceDescription &description);
    void copyLocalSourceToFamilySearchAndAttach(SourceRelation *relation);
    bool canCopySourceReferenceToLocal(const FamilySearchSourceReference &reference) const;
    // The reference's source into the tree and cited for the local person: one undo step.
    Source *copySourceReferenceToLocal(const FamilySearchSourceReference &reference);
    void moveFamilySearchSourceDescriptionAttachedToSourceReferenceToDefaultSourceFolder(
        const FamilySearchSourceReference &reference);
    void deleteSourceReference(const FamilySearchSourceReference &reference);
    void updateSourceReference(const FamilySearchSourceReference &reference);

private:
    void reloadLocalSourceRelations();
    void reloadFamilySearchSourceReferences();
    void finishChange(const Error &error);
    // Asks the delegate for the reason of a change; runs the work with it unless cancelled.
    void withReason(const QString &changeDescription, std::function<void(const QString &reason)> work);
    void sendReference(const FamilySearchSourceReference &reference);
    template<typename Fn>
    void tell(Fn &&fn)
    {
        forEachDelegateOf<FamilySearchSourceReferencesHandlerDelegate>(fn);
    }

    QPointer<QObject> m_containerGuard;
    Person *m_container = nullptr;
    QString m_familySearchID;
    QList<FamilySearchSourceReference> m_references;
    QHash<QString, FamilySearchSourceDescription> m_descriptions;
    quint64 m_generation = 0;
    bool m_running = false;
};
