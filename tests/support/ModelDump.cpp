/*
 * Turns the contents of a context into sorted text lines, so that two states of a tree can be
 * compared as string lists.
 */
#include "ModelDump.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"

QStringList ModelDump::dump(ManagedObjectContext *context)
{
    QStringList lines;
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities()) {
        if (e->name().startsWith(QLatin1String("ChangeLog")))
            continue;
        for (BaseObject *o : context->allObjectsOfEntity(e->name(), false)) {
            QString line = e->name() + QLatin1Char('|') + o->uniqueID();
            // Cached values and the change date can differ between trees that hold the same data,
            // so they would make equal states look unequal.
            for (const AttributeDescription &a : e->attributes())
                if (!a.cached && a.name != QLatin1String("changeDate"))
                    line += QLatin1Char('|') + a.name + QLatin1Char('=') + o->value(&a).toString();
            for (const RelationshipDescription &r : e->relationships()) {
                QStringList ids;
                if (r.toMany)
                    for (BaseObject *t : o->toMany(&r))
                        ids << t->uniqueID();
                else if (BaseObject *t = o->toOne(&r))
                    ids << t->uniqueID();
                // An unordered relationship may come back in a different sequence each time, so
                // its IDs are sorted. For an ordered one the sequence is part of the data and
                // stays as it is.
                if (!r.ordered)
                    ids.sort();
                line += QLatin1Char('|') + r.name + QLatin1Char('=') + ids.join(QLatin1Char(','));
            }
            lines << line;
        }
    }
    lines.sort();
    return lines;
}
