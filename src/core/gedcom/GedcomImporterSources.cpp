/*
 * Imports citations, source records and repository records. A citation finds or creates its source
 * and ties it to the citing object through a SourceRelation, which holds page, quality, date and
 * quoted text. Source and repository records are defined under their xref first and then filled
 * child by child. The three share one pattern: known tags go to fields, the rest is offered to
 * importCommon, and what that does not take is kept for the export. Since the model has single
 * fields where a file may repeat a line, further values are kept beside the first.
 */
#include "core/gedcom/GedcomImporter.h"

#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SourceRelation.h"

using Kind = GedcomIssue::Kind;

// The container is whatever cites: a record, an event or, from the note import, a note. The
// context is the dotted tag path ending in the citation's own tag, such as "NOTE.SOUR", and is
// used to file what has no field.
void GedcomImporter::importCitation(BaseObject *container, const GedcomNode &node,
                                    const QString &context)
{
    BaseObject *source = nullptr;
    const bool withoutSource = node.valueIsPointer ? node.value == u"VOID"_tag
                                                   : node.value.trimmed().isEmpty();
    if (withoutSource) {
        // A citation of no source record (no pointer, or @VOID@): all of them cite one
        // untitled source, which the exporter writes back as citations without a pointer.
        if (!m_untitledSource) {
            m_untitledSource = m_context->createNewSourceAndAssignDefaultTemplate(true);
            ++m_statistics.sources;
        }
        source = m_untitledSource;
    } else if (node.valueIsPointer) {
        source = objectForPointer(node.value, QStringLiteral("SOUR"), node.lineNumber);
    } else {
        // A source written out in place (5.5): a source of its own.
        source = m_context->createNewSourceAndAssignDefaultTemplate(true);
        // The first line of the text becomes the title and the whole text is stored as well, so a
        // long description stays complete below a short title.
        source->setValue(QStringLiteral("title"), node.value.section(u'\n', 0, 0));
        source->setValue(QStringLiteral("sourceText"), node.value);
        ++m_statistics.sources;
    }
    // A pointer that gives no source leaves nothing to relate to, so the citation is kept whole on
    // the container, filed under the context without its last part.
    if (!source) {
        keepUnparsed(container, context.section(u'.', 0, -2), node, false);
        return;
    }
    SourceRelation *relation = SourceRelation::createSourceRelation(container, source);
    ++m_statistics.citations;
    // One bit for each tag that may be mapped once. A second PAGE finds bit 1 already set in seen
    // and becomes a note on the relation instead of overwriting the first page. Tags with bit 0
    // are not limited here.
    unsigned seen = 0;
    for (const GedcomNode &child : node.children) {
        const QString &tag = child.tag;
        const unsigned bit = tag == u"PAGE"_tag   ? 1u
                             : tag == u"QUAY"_tag ? 2u
                             : tag == u"DATA"_tag ? 4u
                                                  : 0u;
        if (bit) {
            if (seen & bit) {
                keepAsNote(relation, context, child, Kind::RepeatedValue);
                continue;
            }
            seen |= bit;
        }
        if (tag == u"PAGE"_tag) {
            relation->setValue(QStringLiteral("page"), child.value);
        } else if (tag == u"QUAY"_tag) {
            // Values above 2 are stored as 2, so QUAY 3 and QUAY 2 give the same quality.
            relation->setQuality(qMin(child.value.trimmed().toInt(), 2));
        } else if (tag == u"_INFO"_tag) {
            relation->setInformation(child.value.trimmed().toInt());
        } else if (tag == u"_EVID"_tag) {
            relation->setEvidence(child.value.trimmed().toInt());
        } else if (tag == u"DATA"_tag) {
            for (const GedcomNode &d : child.children) {
                // A further text (7.0 has several) is kept as it is.
                const bool mapped = d.tag == u"DATE"_tag
                                    || (d.tag == u"TEXT"_tag
                                        && relation->value(QStringLiteral("citationText"))
                                               .toString().isEmpty());
                if (d.tag == u"DATE"_tag)
                    relation->setValue(QStringLiteral("date"), d.value);
                else if (mapped)
                    relation->setValue(QStringLiteral("citationText"), d.value);
                else
                    keepBelow(relation, context + QStringLiteral(".DATA"), d, {&child});
                // Only a value that went into a field needs its details kept separately. An
                // unmapped text was handed on whole just above, and its children would otherwise
                // be kept twice.
                if (mapped && !d.children.empty()) { // its time, phrase, language, type
                    std::vector<const GedcomNode *> details;
                    for (const GedcomNode &sub : d.children)
                        details.push_back(&sub);
                    keepAllBelow(relation, context + QStringLiteral(".DATA.") + d.tag, details,
                                 {&child, &d});
                }
            }
        } else if (tag == u"TEXT"_tag && withoutSource
                   && relation->value(QStringLiteral("citationText")).toString().isEmpty()) {
            // A citation without a source has no source text to hold this line, so the first TEXT
            // becomes the quoted text. A further one fails the test above and goes on to
            // importCommon.
            relation->setValue(QStringLiteral("citationText"), child.value);
        } else if (tag == u"TEXT"_tag && !node.valueIsPointer && !withoutSource) {
            // Already part of the source written in place.
        } else if (!importCommon(relation, child, context)) {
            keepUnparsed(relation, context, child, false);
        }
    }
}

// Fills a source from its record. Simple tags are mapped through a table, REPO sets the one
// repository link and the call number, and other tags take the common path.
void GedcomImporter::importSource(const GedcomNode &record)
{
    BaseObject *source = defineRecord(record, QStringLiteral("Source"));
    ++m_statistics.sources;
    m_anyDataImported = true;
    const QString context = QStringLiteral("SOUR");
    bool repositoryLinked = false;
    static const QHash<QString, QString> keys = {
        {QStringLiteral("TITL"), QStringLiteral("title")},
        {QStringLiteral("AUTH"), QStringLiteral("author")},
        {QStringLiteral("ABBR"), QStringLiteral("abbreviation")},
        {QStringLiteral("PUBL"), QStringLiteral("publicationInfo")},
        {QStringLiteral("TEXT"), QStringLiteral("sourceText")},
    };
    for (const GedcomNode &child : record.children) {
        // A tag outside the table gives an empty key, which sends the line on to the branches
        // below.
        const QString key = keys.value(child.tag);
        if (!key.isEmpty()) {
            source->setValue(key, child.value);
            for (const GedcomNode &sub : child.children)
                keepBelow(source, context + u'.' + child.tag, sub, {&child});
        } else if (child.tag == u"REPO"_tag) {
            BaseObject *repo = child.valueIsPointer
                                   ? objectForPointer(child.value, QStringLiteral("REPO"),
                                                      child.lineNumber)
                                   : nullptr;
            // A link without a repository record (no pointer, or @VOID@) still names the
            // call number.
            const bool withoutRecord =
                !repo && (!child.valueIsPointer || child.value == u"VOID"_tag);
            // With REPO @R1@ followed by REPO @R2@, the second link is kept aside. A link without
            // a record is kept aside once any link has been handled, since its call number would
            // replace the earlier one.
            if ((repo && source->toOne(QStringLiteral("repository"))
                 && source->toOne(QStringLiteral("repository")) != repo)
                || (withoutRecord && repositoryLinked)) {
                // The model keeps one repository per source: a further link is kept as it is,
                // with its call number, and written back as a link.
                keepStructure(source, context, child);
                // The link was kept together with its substructures, so they must not be read into
                // the fields as well.
                continue;
            }
            if (repo)
                source->setToOne(QStringLiteral("repository"), repo);
            else if (!withoutRecord)
                keepUnparsed(source, context, child, false);
            // Set for a link without a record too: the source then has no repository to test for,
            // yet its call number may be taken.
            repositoryLinked = true;
            for (const GedcomNode &sub : child.children) {
                if (sub.tag == u"CALN"_tag) {
                    source->setValue(QStringLiteral("callNumber"), sub.value);
                    for (const GedcomNode &medium : sub.children)
                        keepBelow(source, context + QStringLiteral(".REPO.CALN"), medium,
                                  {&child, &sub});
                } else if (sub.tag == u"NOTE"_tag || sub.tag == u"SNOTE"_tag
                           || !importCommon(source, sub, context + QStringLiteral(".REPO"))) {
                    // Its notes too: they are about the repository link, not the source.
                    keepBelow(source, context + QStringLiteral(".REPO"), sub, {&child});
                }
            }
        } else if (!importCommon(source, child, context)) {
            // The last argument is true for a standard tag that does not belong in a source
            // record, and false for a tag the catalog does not know as standard or one that is
            // allowed there but was not taken.
            keepUnparsed(source, context, child,
                         GedcomTagCatalog::isStandardTag(child.tag)
                             && !GedcomTagCatalog::isAllowedInRecord(u"SOUR", child.tag));
        }
    }
}

// Fills a repository from its record. The address is flattened into one text for display, while
// its parts are also kept singly so that they can be written back.
void GedcomImporter::importRepository(const GedcomNode &record)
{
    BaseObject *repo = defineRecord(record, QStringLiteral("SourceRepository"));
    ++m_statistics.repositories;
    m_anyDataImported = true;
    const QString context = QStringLiteral("REPO");
    for (const GedcomNode &child : record.children) {
        const QString &tag = child.tag;
        if (tag == u"NAME"_tag) {
            repo->setValue(QStringLiteral("name"), child.value);
        } else if (tag == u"ADDR"_tag) {
            // Parts are added only where the address text does not contain them yet: for "12 Mill
            // Road, Leeds" a CITY of Leeds is skipped and a CTRY of England becomes a new line. If
            // the address line itself is empty, the trim below removes the blank first line.
            QStringList lines{child.value};
            for (const GedcomNode &part : child.children)
                if (!part.value.isEmpty() && !child.value.contains(part.value))
                    lines << part.value;
            repo->setValue(QStringLiteral("address"), lines.join(u'\n').trimmed());
            // The parts themselves (city, country, …) go back below the address.
            for (const GedcomNode &part : child.children)
                keepBelow(repo, context + QStringLiteral(".ADDR"), part, {&child});
        } else if ((tag == u"EMAIL"_tag || tag == u"PHON"_tag || tag == u"WWW"_tag)
                   && !repo->value(tag == u"EMAIL"_tag  ? QStringLiteral("email")
                                   : tag == u"PHON"_tag ? QStringLiteral("phone")
                                                    : QStringLiteral("url"))
                           .toString().isEmpty()) {
            // A repository has one of each in the model; the file may have several (7.0
            // allows three): the further ones are kept and written back after the first.
            keepStructure(repo, context, child);
        } else if (tag == u"EMAIL"_tag) {
            // Reached only while the field is still empty, because the branch above catches a
            // further value; the same holds for phone and url.
            repo->setValue(QStringLiteral("email"), child.value);
        } else if (tag == u"PHON"_tag) {
            repo->setValue(QStringLiteral("phone"), child.value);
        } else if (tag == u"WWW"_tag) {
            repo->setValue(QStringLiteral("url"), child.value);
        } else if (!importCommon(repo, child, context)) {
            keepUnparsed(repo, context, child, false);
        }
    }
}
