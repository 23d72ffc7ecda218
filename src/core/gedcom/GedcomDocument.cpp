/*
 * Finds the header and counts records by tag, scanning top-level records only; tags must match
 * exactly, case included.
 */
#include "core/gedcom/GedcomDocument.h"

const GedcomNode *GedcomDocument::header() const
{
    for (const GedcomNode &record : records)
        if (record.tag == u"HEAD")
            return &record;
    return nullptr;
}

qsizetype GedcomDocument::countRecords(QStringView tag) const
{
    qsizetype n = 0;
    for (const GedcomNode &record : records)
        n += record.tag == tag;
    return n;
}
