#include "BenchSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include <QHash>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace BenchSupport {

Person *makeBusyPerson(ManagedObjectContext *context)
{
    Person *person = context->createNewPerson();
    person->setFirstName(QStringLiteral("Benchmark"));
    person->setLastName(QStringLiteral("Person"));
    BaseObject *place = context->anyPlaceInContext();
    for (int i = 0; i < 20; ++i) {
        PersonEvent *event = person->addNewEventWithConclusionTypeIdentifier(
            i == 0 ? QStringLiteral("_PersonEvent_Birth")
                   : QStringLiteral("_PersonEvent_Residence"));
        event->setDate(QString::number(1900 + i));
        event->setAssignedPlace(place);
    }
    for (int i = 0; i < 3; ++i) {
        Person *partner = context->createNewPerson();
        partner->setGender(Person::Female);
        Family *family = context->createNewFamilyWithMan(person, partner);
        family->addChildToFamily(context->createNewPerson());
    }
    for (int i = 0; i < 10; ++i) {
        BaseObject *media = context->insertNewObject(QStringLiteral("MediaPicture"));
        media->setValue(QStringLiteral("title"), QStringLiteral("Picture %1").arg(i));
        MediaRelation::createMediaRelation(person, media);
    }
    context->processPendingChanges();
    return person;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

Person *founderWithMostDescendants(ManagedObjectContext *context)
{
    QHash<Person *, qint64> count;
    std::function<qint64(Person *)> descendants; // bounded by the tree's depth (generations)
    descendants = [&](Person *p) -> qint64 {
        auto it = count.constFind(p);
        if (it != count.constEnd())
            return *it;
        count.insert(p, 0); // guards against cycles
        qint64 n = 0;
        for (BaseObject *c : p->allChildren())
            n += 1 + descendants(static_cast<Person *>(c));
        count.insert(p, n);
        return n;
    };
    Person *best = nullptr;
    qint64 most = -1;
    for (BaseObject *o : context->allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        if (!p->familiesWithPersonAsChild().empty())
            continue;
        const qint64 n = descendants(p);
        if (n > most) {
            most = n;
            best = p;
        }
    }
    return best;
}

} // namespace BenchSupport
