#include "core/gedcom/GedcomImporter.h"

#include "core/gedcom/GedcomImportSupport.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

using Kind = GedcomIssue::Kind;
using namespace GedcomImportSupport;

void GedcomImporter::importFamily(const GedcomNode &record)
{
    auto *family = static_cast<Family *>(defineRecord(record, QStringLiteral("Family")));
    ++m_statistics.families;
    m_anyDataImported = true;
    const QString context = QStringLiteral("FAM");
    for (const GedcomNode &child : record.children) {
        const QString &tag = child.tag;
        if (tag == u"HUSB"_tag || tag == u"WIFE"_tag || tag == u"CHIL"_tag) {
            auto *person = child.valueIsPointer
                               ? static_cast<Person *>(objectForPointer(
                                     child.value, QStringLiteral("INDI"), child.lineNumber))
                               : nullptr;
            if (!person) {
                // A link to no record (@VOID@ with its phrase) is kept as it is.
                keepUnparsed(family, context, child, false);
                continue;
            }
            if (tag == u"HUSB"_tag) {
                if (family->man() && family->man() != person)
                    keepAsNote(family, context, child, Kind::ConflictingValue);
                else
                    family->setMan(person);
            } else if (tag == u"WIFE"_tag) {
                if (family->woman() && family->woman() != person)
                    keepAsNote(family, context, child, Kind::ConflictingValue);
                else
                    family->setWoman(person);
            } else {
                family->addChildToFamily(person);
            }
            for (const GedcomNode &sub : child.children)
                keepBelow(family, pathBelow(context, tag), sub, {&child});
        } else if (const QString id = eventIdentifier(FamilyEventType, tag); !id.isEmpty()) {
            auto *event = m_context->insertNew<Event>(QStringLiteral("FamilyEvent"));
            event->setConclusionType(conclusionType(id));
            importEventDetails(event, child, pathBelow(context, tag));
            family->addToMany(QStringLiteral("events"), event);
            ++m_statistics.events;
        } else if (!importCommon(family, child, context)) {
            keepUnparsed(family, context, child,
                         GedcomTagCatalog::isStandardTag(tag)
                             && !GedcomTagCatalog::isAllowedInRecord(u"FAM", tag));
        }
    }
}
