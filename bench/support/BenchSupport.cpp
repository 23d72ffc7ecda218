#include "BenchSupport.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <algorithm>
#include <vector>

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

QList<Person *> personsWithDeepestAncestry(ManagedObjectContext *context, int count)
{
    // Ancestor depth of every person, without recursion.
    QHash<Person *, int> depth;
    for (BaseObject *o : context->allPersonsInContext()) {
        std::vector<std::pair<Person *, bool>> stack{{static_cast<Person *>(o), false}};
        while (!stack.empty()) {
            auto [p, expanded] = stack.back();
            stack.pop_back();
            if (depth.contains(p))
                continue;
            const ObjectList parents = p->allParents();
            if (!expanded) {
                stack.push_back({p, true});
                for (BaseObject *q : parents)
                    if (!depth.contains(static_cast<Person *>(q)))
                        stack.push_back({static_cast<Person *>(q), false});
                continue;
            }
            int d = 0;
            for (BaseObject *q : parents)
                d = std::max(d, 1 + depth.value(static_cast<Person *>(q)));
            depth.insert(p, d);
        }
    }
    QList<Person *> persons = depth.keys();
    std::stable_sort(persons.begin(), persons.end(),
                     [&depth](Person *a, Person *b) { return depth.value(a) > depth.value(b); });
    if (persons.size() > count)
        persons.resize(count);
    return persons;
}

} // namespace BenchSupport

QList<int> BenchSupport::treeSizesFromArguments(int argc, char *argv[], const QList<int> &fallback)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    return sizes.isEmpty() ? fallback : sizes;
}
