/*
 * Builds the FAM record: partner and child links first, then events, shared details and the
 * privacy mark. The links depend only on m_personXrefs, while everything after them is dropped
 * when the family or a partner is hidden.
 */
#include "core/gedcom/GedcomExporter.h"

#include "core/gedcom/GedcomExportSupport.h"
#include "core/model/Family.h"
#include "core/model/Person.h"

#include <algorithm>

using namespace GedcomExportSupport;

GedcomNode GedcomExporter::familyRecord(Family *family)
{
    GedcomNode r;
    r.tag = QStringLiteral("FAM");
    r.xref = m_familyXrefs.value(family);
    const QString man = m_personXrefs.value(family->man());
    const QString woman = m_personXrefs.value(family->woman());
    // A partner or child without an xref gets no line, since a pointer needs a record to point to.
    if (!man.isEmpty())
        add(r, QStringLiteral("HUSB"), man, true);
    if (!woman.isEmpty())
        add(r, QStringLiteral("WIFE"), woman, true);
    for (BaseObject *c : family->children()) {
        const QString x = m_personXrefs.value(c);
        if (!x.isEmpty())
            add(r, QStringLiteral("CHIL"), x, true);
    }
    const bool detailsOff = hidden(family)
                            || (family->man() && detailsHidden(family->man()))
                            || (family->woman() && detailsHidden(family->woman()));
    // The links already added stay in the returned record.
    if (detailsOff)
        return r;
    ObjectList events = family->events();
    // Row order decides the sequence; equal ids keep their given order.
    std::stable_sort(events.begin(), events.end(),
                     [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
    for (BaseObject *e : events)
        if (!hidden(e))
            addEvent(r, e, false);
    addCommon(r, family);
    addRecordEnd(r, family);
    if (family->isPrivate() && !m_hidePrivate)
        add(r, QStringLiteral("RESN"),
            m_version == GedcomVersion::Gedcom70 ? QStringLiteral("PRIVACY")
                                                 : QStringLiteral("privacy"));
    return r;
}
