/*
 * Writes citations, source records and repository records into GEDCOM nodes. A citation asks
 * xrefForSource() for the identifier of its source, and a source record asks xrefForRepository()
 * in the same way, so writing one kind of record brings up the next: citations come before source
 * records, and those before repository records. Sources without content get no identifier from a
 * citation and are written in place.
 */
#include "core/gedcom/GedcomExporter.h"

#include "core/gedcom/GedcomExportSupport.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/SourceRelation.h"
#include "core/model/Template.h"

#include <algorithm>

using namespace GedcomExportSupport;

void GedcomExporter::addCitations(GedcomNode &parent, BaseObject *object)
{
    for (BaseObject *rel : object->sourceRelations()) {
        auto *relation = static_cast<SourceRelation *>(rel);
        BaseObject *source = relation->toOne(QStringLiteral("source"));
        // Hiding either the citation or its source is enough to leave the citation out.
        if (!source || hidden(relation) || hidden(source))
            continue;
        // A source that says nothing stands for citations without a source record: they go
        // out as they came in, without a pointer (at no record in 7.0).
        const bool untitled = isUntitledSource(source);
        GedcomNode &sour = untitled ? add(parent, QStringLiteral("SOUR"),
                                          m_version == GedcomVersion::Gedcom70 ? QStringLiteral("VOID")
                                                                               : QString(),
                                          m_version == GedcomVersion::Gedcom70)
                                    : add(parent, QStringLiteral("SOUR"), xrefForSource(source), true);
        addIfSet(sour, QStringLiteral("PAGE"), relation->page());
        const QString date = str(relation, "date");
        const QString text = str(relation, "citationText");
        // DATA is made only when it will have a line below it, so no empty DATA is written.
        if (!date.isEmpty() || !text.isEmpty()) {
            GedcomNode &data = add(sour, QStringLiteral("DATA"));
            addDate(data, date);
            addIfSet(data, QStringLiteral("TEXT"), text);
        }
        // A quality of 0 is a real value, so hasQuality() decides and "QUAY 0" can be written.
        // Information and evidence below have no such test: there 0 means not set.
        if (relation->hasQuality())
            add(sour, QStringLiteral("QUAY"), QString::number(relation->quality()));
        if (relation->information())
            add(sour, QStringLiteral("_INFO"), QString::number(relation->information()));
        if (relation->evidence())
            add(sour, QStringLiteral("_EVID"), QString::number(relation->evidence()));
        addNotes(sour, relation);
        addMediaLinks(sour, relation);
    }
}

// A source counts as untitled when it has no repository, notes, media or citations of its own and
// all its texts and template values are blank. One filled field, such as a call number alone,
// makes it a source with a record. The answer is remembered per source, so a change made after the
// first question is not seen while the entry stands.
bool GedcomExporter::isUntitledSource(BaseObject *source)
{
    const auto cached = m_untitledSources.constFind(source);
    if (cached != m_untitledSources.constEnd())
        return *cached;
    bool untitled = !source->toOne(QStringLiteral("repository")) && source->notes().empty()
                    && source->mediaRelations().empty() && source->sourceRelations().empty();
    for (const char *key : {"title", "author", "abbreviation", "publicationInfo", "sourceText",
                            "callNumber"})
        untitled = untitled && str(source, key).trimmed().isEmpty();
    for (BaseObject *keyValue : source->toMany(QStringLiteral("keyValues")))
        untitled = untitled && str(keyValue, "value").trimmed().isEmpty();
    m_untitledSources.insert(source, untitled);
    return untitled;
}

QString GedcomExporter::xrefForSource(BaseObject *source)
{
    // Sources and repositories have different letters and separate tables, so "S" and "R"
    // identifiers cannot clash with each other or with the "N" of shared notes.
    return xrefInOrder(source, QStringLiteral("S"), m_sourceXrefs, m_sourceOrder);
}

QString GedcomExporter::xrefForRepository(BaseObject *repository)
{
    return xrefInOrder(repository, QStringLiteral("R"), m_repositoryXrefs, m_repositoryOrder);
}

GedcomNode GedcomExporter::sourceRecord(BaseObject *source, const QString &xref)
{
    GedcomNode r;
    r.tag = QStringLiteral("SOUR");
    r.xref = xref;
    addIfSet(r, QStringLiteral("TITL"), str(source, "title"));
    addIfSet(r, QStringLiteral("AUTH"), str(source, "author"));
    addIfSet(r, QStringLiteral("ABBR"), str(source, "abbreviation"));
    addIfSet(r, QStringLiteral("PUBL"), str(source, "publicationInfo"));
    addIfSet(r, QStringLiteral("TEXT"), str(source, "sourceText"));
    if (BaseObject *repo = source->toOne(QStringLiteral("repository"))) {
        GedcomNode &link = add(r, QStringLiteral("REPO"), xrefForRepository(repo), true);
        // GEDCOM puts the call number under the link to the repository, not in the source itself,
        // so it needs a REPO line to hang from.
        addIfSet(link, QStringLiteral("CALN"), str(source, "callNumber"));
    } else if (!str(source, "callNumber").trimmed().isEmpty()) {
        // A call number in no repository known: a link to no record.
        const bool v7 = m_version == GedcomVersion::Gedcom70;
        GedcomNode &link = add(r, QStringLiteral("REPO"), v7 ? QStringLiteral("VOID") : QString(), v7);
        add(link, QStringLiteral("CALN"), str(source, "callNumber"));
    }
    // Has to follow the fixed fields: it looks at the lines already in the record to decide
    // whether a standard tag is still free. Called earlier, it would let a template value take the
    // place of the source's own title.
    addSourceKeyValues(r, source);
    addCommon(r, source);
    addRecordEnd(r, source);
    return r;
}

// The values of the source's template keys that carry a GEDCOM tag, in the order they were
// entered: an extension tag as it stands; a standard tag only where the record allows it and
// has no such line yet. Any other tag would make the file invalid, so its value is left out.
void GedcomExporter::addSourceKeyValues(GedcomNode &record, BaseObject *source)
{
    static const QSet<QString> standard = {QStringLiteral("TITL"), QStringLiteral("AUTH"),
                                           QStringLiteral("ABBR"), QStringLiteral("PUBL"),
                                           QStringLiteral("TEXT")};
    ObjectList values = source->toMany(QStringLiteral("keyValues"));
    std::sort(values.begin(), values.end(),
              [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
    for (BaseObject *keyValue : values) {
        auto *key = static_cast<BaseTemplateKey *>(
            keyValue->toOne(TemplateKindNames::of(TemplateKind::Source).relationToKey));
        const QString value = str(keyValue, "value");
        // A value whose template key is gone has no tag to go under.
        if (!key || value.trimmed().isEmpty())
            continue;
        const QString tag = key->gedcomTag();
        // If two keys carry AUTH and the source has no author of its own, the value with the lower
        // row ID is written; the second then finds an AUTH line and is left out. Extension tags
        // may repeat.
        if (GedcomTagCatalog::isExtensionTag(tag)
            || (standard.contains(tag) && !record.hasChild(tag)))
            add(record, tag, value);
    }
}

GedcomNode GedcomExporter::repositoryRecord(BaseObject *repository, const QString &xref)
{
    GedcomNode r;
    r.tag = QStringLiteral("REPO");
    r.xref = xref;
    // Written even when the name is empty, unlike the lines below, because a GEDCOM repository
    // record must have a NAME.
    add(r, QStringLiteral("NAME"), str(repository, "name"));
    addIfSet(r, QStringLiteral("ADDR"), str(repository, "address"));
    addIfSet(r, QStringLiteral("PHON"), str(repository, "phone"));
    addIfSet(r, QStringLiteral("EMAIL"), str(repository, "email"));
    addIfSet(r, QStringLiteral("WWW"), str(repository, "url"));
    addCommon(r, repository);
    addRecordEnd(r, repository);
    return r;
}
