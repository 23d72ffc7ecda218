#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class FamilySearchDocumentManager;

// The FamilySearch persons a tree shows beside its local persons, read from the service as
// each person's families (the person with its parents, partners and children). A builder asks
// for what it needs while it builds; what has not been read yet is asked for and missing from
// this build, and the owner is told once the answers are in, so that it builds again. Each
// person is read once while the sign-in lasts; signing out forgets everything.
class InteractiveTreeViewFamilySearchRelatives : public QObject
{
    Q_OBJECT
public:
    struct Person
    {
        QString familySearchID;
        QString name;
        QString birthDate;
        QString deathDate;
        int gender = 2; // Person::UnknownGender
        QString father;
        QString mother;
        QStringList partners;
        QStringList children;
        // For each child, the child's other parent (empty when the service names none).
        QHash<QString, QString> otherParentOfChild;
    };

    // didRead runs after answers arrived (once for those arriving together).
    InteractiveTreeViewFamilySearchRelatives(FamilySearchDocumentManager *manager, std::function<void()> didRead,
                                             QObject *parent = nullptr);
    ~InteractiveTreeViewFamilySearchRelatives() override;

    // What the tree builders ask. Virtual, as the builders are the core's while this class is
    // built with the core's network library, which the core does not link.
    virtual bool isSignedIn() const;
    // The person with its families, or null while it is not read (the read is asked for then)
    // or when the service does not know the ID.
    virtual const Person *personWithFamilies(const QString &familySearchID);
    // A person known from a relative's families (name and dates only), or null.
    virtual const Person *knownPerson(const QString &familySearchID) const;
    int readsInFlight() const { return m_inFlight.size(); }
    void teardown();

private:
    void read(const QString &familySearchID);
    void readFinished();
    void forget();

    QPointer<FamilySearchDocumentManager> m_manager;
    std::function<void()> m_didRead;
    QHash<QString, Person> m_read;     // read with their families
    QHash<QString, Person> m_known;    // met in someone's families
    QSet<QString> m_missing;           // the service does not know them
    QSet<QString> m_inFlight;
    quint64 m_generation = 0;
    bool m_notifyQueued = false;
};
