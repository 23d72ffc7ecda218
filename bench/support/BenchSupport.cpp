#include "BenchSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QHash>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace BenchSupport {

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
