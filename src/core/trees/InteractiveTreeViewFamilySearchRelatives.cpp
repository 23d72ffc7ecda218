/*
 * Fetches a person's parents, partners and children on demand and keeps the answers in memory. A
 * lookup does not wait for the network: it answers from the caches, or starts a request and gives
 * null. The answer then fills the caches and queues a call of m_didRead, after which the owner can
 * look up again. A change of the login information empties the caches and raises m_generation, so
 * that answers to older requests are dropped when they come in.
 */
#include "InteractiveTreeViewFamilySearchRelatives.h"

#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The service's IDs are plain; anything else is not asked for nor kept.
QString plainID(const QJsonValue &value)
{
    const QString id = value.toObject().value(QStringLiteral("resourceId")).toString().trimmed();
    return FamilySearchRoutes::isPlainIdentifier(id) ? id : QString();
}

InteractiveTreeViewFamilySearchRelatives::Person personFrom(const QJsonObject &json)
{
    const FamilySearchDataConverter::PersonSummary summary = FamilySearchDataConverter::summaryFromGedcomX(json);
    InteractiveTreeViewFamilySearchRelatives::Person person;
    person.familySearchID = summary.familySearchID;
    // An absent part is removed before joining, so a surname alone gets no leading space.
    QStringList name{summary.givenName, summary.surname};
    name.removeAll(QString());
    person.name = name.join(QLatin1Char(' '));
    person.birthDate = summary.birthDate;
    person.deathDate = summary.deathDate;
    person.gender = summary.gender;
    return person;
}

} // namespace

InteractiveTreeViewFamilySearchRelatives::InteractiveTreeViewFamilySearchRelatives(FamilySearchDocumentManager *manager,
                                                                                   std::function<void()> didRead,
                                                                                   QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_didRead(std::move(didRead))
{
    if (manager)
        connect(manager, &FamilySearchDocumentManager::didChangeLoginInformation, this, [this] {
            // The caches go first, so that a rebuild started by m_didRead finds nothing from the
            // previous sign-in.
            forget();
            if (m_didRead)
                m_didRead();
        });
}

InteractiveTreeViewFamilySearchRelatives::~InteractiveTreeViewFamilySearchRelatives() = default;

bool InteractiveTreeViewFamilySearchRelatives::isSignedIn() const
{
    return m_manager && m_manager->hasValidAccessToken() && m_manager->transport();
}

void InteractiveTreeViewFamilySearchRelatives::teardown()
{
    // With the callback gone, a notification already queued finds nothing to call; forget() then
    // makes the pending answers stale.
    m_didRead = {};
    forget();
}

void InteractiveTreeViewFamilySearchRelatives::forget()
{
    // Requests are not cancelled; the raised number invalidates them: one sent at generation 4
    // finds 5 and returns. m_notifyQueued is left alone, as the queued call still runs and resets
    // it.
    ++m_generation;
    m_read.clear();
    m_known.clear();
    m_missing.clear();
    m_inFlight.clear();
}

const InteractiveTreeViewFamilySearchRelatives::Person *
InteractiveTreeViewFamilySearchRelatives::personWithFamilies(const QString &familySearchID)
{
    if (!isSignedIn() || !FamilySearchRoutes::isPlainIdentifier(familySearchID))
        return nullptr;
    // The pointer handed out points into m_read, so it holds only until an answer or forget() next
    // changes the hash.
    auto found = m_read.constFind(familySearchID);
    if (found != m_read.constEnd())
        return &found.value();
    if (!m_missing.contains(familySearchID))
        read(familySearchID);
    return nullptr;
}

const InteractiveTreeViewFamilySearchRelatives::Person *
InteractiveTreeViewFamilySearchRelatives::knownPerson(const QString &familySearchID) const
{
    // The full entry wins over the summary, since m_known keeps its entry after the same person
    // has been read.
    auto read = m_read.constFind(familySearchID);
    if (read != m_read.constEnd())
        return &read.value();
    auto known = m_known.constFind(familySearchID);
    return known != m_known.constEnd() ? &known.value() : nullptr;
}

void InteractiveTreeViewFamilySearchRelatives::read(const QString &familySearchID)
{
    if (m_inFlight.contains(familySearchID))
        return;
    m_inFlight.insert(familySearchID);
    const quint64 generation = m_generation;
    QPointer<InteractiveTreeViewFamilySearchRelatives> self(this);
    m_manager->transport()->get(
        FamilySearchRoutes::path(FamilySearchRoutes::PersonFamilies, familySearchID),
        FamilySearchRoutes::GedcomXMediaType, [self, generation, familySearchID](const FamilySearchResponse &response) {
            // Tested before m_inFlight is touched: after a new sign-in the same ID may be in
            // flight again, and a late answer must not clear that mark.
            if (!self || generation != self->m_generation)
                return;
            self->m_inFlight.remove(familySearchID);
            // A body that is not a JSON object gives an empty one, so it has no persons and is
            // handled as a failure.
            const QJsonObject body = QJsonDocument::fromJson(response.body).object();
            const QJsonArray persons = body.value(QStringLiteral("persons")).toArray();
            if (!response.isSuccess() || persons.isEmpty()) {
                // Unknown or gone: not asked again while signed in (errors neither, so a failing
                // service is not asked in a loop).
                self->m_missing.insert(familySearchID);
                self->readFinished();
                return;
            }
            QHash<QString, Person> met;
            for (const QJsonValue &value : persons) {
                Person person = personFrom(value.toObject());
                if (FamilySearchRoutes::isPlainIdentifier(person.familySearchID))
                    met.insert(person.familySearchID, person);
            }
            // The first person is the one asked for (a merged person answers its survivor).
            const QString answered = persons.first().toObject().value(QStringLiteral("id")).toString().trimmed();
            Person subject = met.value(answered);
            // The entry keeps the ID asked for, while the relationships below are matched against
            // the ID answered. Asked for A and answered with B, it is stored under A with B's
            // families, so the next lookup of A hits the cache.
            subject.familySearchID = familySearchID;
            for (const QJsonValue &value : body.value(QStringLiteral("childAndParentsRelationships")).toArray()) {
                const QJsonObject link = value.toObject();
                const QString child = plainID(link.value(QStringLiteral("child")));
                const QString father = plainID(link.value(QStringLiteral("parent1")));
                const QString mother = plainID(link.value(QStringLiteral("parent2")));
                if (child == answered) {
                    // The first link that names a father or mother settles that side; a later link
                    // only fills a side still empty.
                    if (subject.father.isEmpty())
                        subject.father = father;
                    if (subject.mother.isEmpty())
                        subject.mother = mother;
                } else if (!child.isEmpty() && (father == answered || mother == answered)
                           && !subject.children.contains(child)) {
                    // A child named in two links keeps the other parent of the first one.
                    subject.children << child;
                    subject.otherParentOfChild.insert(child, father == answered ? mother : father);
                }
            }
            for (const QJsonValue &value : body.value(QStringLiteral("relationships")).toArray()) {
                const QJsonObject couple = value.toObject();
                const QString one = plainID(couple.value(QStringLiteral("person1")));
                const QString two = plainID(couple.value(QStringLiteral("person2")));
                // The subject may stand on either side of a couple; a couple without it gives an
                // empty partner and is skipped.
                const QString partner = one == answered ? two : (two == answered ? one : QString());
                if (!partner.isEmpty() && !subject.partners.contains(partner))
                    subject.partners << partner;
            }
            for (auto it = met.constBegin(); it != met.constEnd(); ++it)
                if (it.key() != answered && !self->m_read.contains(it.key()))
                    self->m_known.insert(it.key(), it.value());
            self->m_read.insert(familySearchID, subject);
            self->readFinished();
        });
}

void InteractiveTreeViewFamilySearchRelatives::readFinished()
{
    if (m_notifyQueued || !m_didRead)
        return;
    // Three answers handled before the event loop reaches the queued call lead to one m_didRead.
    // Queuing also keeps the callback from running inside the answer handler.
    m_notifyQueued = true;
    QPointer<InteractiveTreeViewFamilySearchRelatives> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            // Reset before the callback, so that answers arriving during it can queue another
            // call.
            self->m_notifyQueued = false;
            if (self->m_didRead)
                self->m_didRead();
        },
        Qt::QueuedConnection);
}
