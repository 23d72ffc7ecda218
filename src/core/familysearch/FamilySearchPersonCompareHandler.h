#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchCompareTableBuilder.h"
#include "FamilySearchPlace.h"

#include <QJsonObject>
#include <QList>

class FamilySearchPersonCompareHandler;
class Person;

class FamilySearchPersonCompareHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchPersonCompareHandlerHasUpdatedCompareTableDescription(FamilySearchPersonCompareHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchPersonCompareHandlerHasUpdatedPersonMatchStateOrMode(FamilySearchPersonCompareHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchHandlerDidPinLocalPerson(FamilySearchBaseHandler *handler, Person *person,
                                                      const QString &familySearchID)
    {
        Q_UNUSED(handler) Q_UNUSED(person) Q_UNUSED(familySearchID)
    }
    virtual void familySearchHandlerDidDownloadLocalPerson(FamilySearchBaseHandler *handler, Person *person,
                                                           const QString &familySearchID)
    {
        Q_UNUSED(handler) Q_UNUSED(person) Q_UNUSED(familySearchID)
    }
    // Answers whether the interface took the merge over.
    virtual bool familySearchPersonCompareHandlerWantsToStartPersonMerge(FamilySearchPersonCompareHandler *handler,
                                                                         const QString &survivorFamilySearchID,
                                                                         const QString &duplicateFamilySearchID)
    {
        Q_UNUSED(handler) Q_UNUSED(survivorFamilySearchID) Q_UNUSED(duplicateFamilySearchID)
        return false;
    }
    virtual void familySearchPersonCompareHandlerWantsToCompareLocalPerson(FamilySearchPersonCompareHandler *handler,
                                                                           Person *person, const QString &familySearchID)
    {
        Q_UNUSED(handler) Q_UNUSED(person) Q_UNUSED(familySearchID)
    }
    // The completion receives the chosen place (invalid for none) and whether the user cancelled.
    virtual void familySearchHandlerWantsUserToSelectNormalizedPlaceName(
        FamilySearchBaseHandler *handler, const QString &placeName, const QList<FamilySearchPlace> &normalizedPlaces,
        const QString &explanation, std::function<void(const FamilySearchPlace &place, bool cancelled)> completionHandler)
    {
        Q_UNUSED(handler) Q_UNUSED(placeName) Q_UNUSED(normalizedPlaces) Q_UNUSED(explanation)
        if (completionHandler)
            completionHandler(FamilySearchPlace(), true);
    }
};

// Compares a person of the tree with a FamilySearch person (or shows a FamilySearch person
// alone when there is no local one): names, vital facts, other facts, parents, partners and
// children, and sources, in one description kept for the handler's life. Values are copied
// into the tree (one undo step each) or to FamilySearch (after asking for a reason; a place is
// first matched with the service's standard places), and the match state offers the next step:
// link, unlink, add to the tree, or merge with the FamilySearch person the local one is linked
// to. Moving a link that another local person holds asks first.
class FamilySearchPersonCompareHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    enum MatchState { NoMatchState = 0, NotLinkedMatchState = 1, LinkedMatchState = 2, LinkedElsewhereMatchState = 3,
                      NotInTreeMatchState = 4 };

    explicit FamilySearchPersonCompareHandler(FamilySearchDocumentManager *documentManager);
    ~FamilySearchPersonCompareHandler() override;

    Person *localPerson() const;
    void setLocalPerson(Person *person);
    QString familySearchPersonID() const { return m_familySearchPersonID; }
    void setFamilySearchPersonID(const QString &id) { m_familySearchPersonID = id.trimmed().left(64); }

    // The same object from construction on.
    FamilySearchCompareTableDescriptionPtr compareTableDescription() const { return m_builder.description(); }

    void start() override;
    void stop() override;

    int matchState() const;
    bool userActionForMatchStateAvailable() const;
    QString userActionForMatchStateTitle() const;
    QString userActionForMatchStateInformative() const;
    QString userActionForMatchStateButtonTitle() const;
    QObject *userActionForMatchStateTarget() { return this; }
    QByteArray userActionForMatchStateSelector() const;
    bool userActionForMatchStateEnabled() const;
    QString userActionForMatchStateCancelButtonTitle() const; // empty: no second button
    QObject *userActionForMatchStateCancelTarget() { return this; }
    QByteArray userActionForMatchStateCancelSelector() const;

    // The match-state operations (what the bar's buttons invoke).
    Q_INVOKABLE void linkPersons();
    Q_INVOKABLE void unlinkPersons();
    Q_INVOKABLE void addFamilySearchPersonToTree();
    Q_INVOKABLE void mergeWithLinkedFamilySearchPerson();

    // The FamilySearch person as last read (GEDCOM X), empty before.
    QJsonObject familySearchPerson() const { return m_familySearchPerson; }

private:
    enum Direction { IntoTree, ToFamilySearch };
    enum EventPart { DateAndPlace, DateOnly, PlaceOnly };
    void readFamilySearchPerson();
    void rebuildDescription();
    void decorate(const FamilySearchCompareTableBuilder::Pair &pair, FamilySearchCompareTableSideBySideRowDescription *row,
                  FamilySearchCompareTableBaseCellDescription *left, FamilySearchCompareTableBaseCellDescription *right);
    FamilySearchCompareTableUserActionPtr copyAction(const QString &identifier, Direction direction,
                                                     std::function<void()> work);
    void copyIntoTree(FamilySearchCompareTableBuilder::Field field, int part, int index);
    void copyToFamilySearch(FamilySearchCompareTableBuilder::Field field, int part);
    // Other facts, by their types' map (FamilySearchFactTypes): into the tree over the tree's
    // event or fact of that identifier (added when there is none), or to the service over the
    // service's fact of the row.
    bool canCopyFactIntoTree(const FamilySearchComparedPerson::Fact &fact) const;
    void copyFactIntoTree(const FamilySearchComparedPerson::Fact &from, const QString &intoObjectID);
    void copyFactToFamilySearch(const FamilySearchComparedPerson::Fact &from, const FamilySearchComparedPerson::Fact &replacing);
    void writeToFamilySearch(const QJsonObject &changes, const QString &changeDescription);
    void choosePlaceThen(const QString &placeName, std::function<void(const QJsonObject &place, bool cancelled)> then);
    void reportMatchState();
    Person *personLinkedTo(const QString &familySearchID, const Person *besides) const;
    bool isWriting() const { return m_writes > 0; }

    Person *m_localPerson = nullptr;
    QString m_familySearchPersonID;
    QJsonObject m_familySearchPerson;
    QJsonObject m_families;
    FamilySearchComparedPerson m_left;
    FamilySearchComparedPerson m_right;
    FamilySearchCompareTableBuilder m_builder;
    quint64 m_generation = 0;
    int m_writes = 0;
};
