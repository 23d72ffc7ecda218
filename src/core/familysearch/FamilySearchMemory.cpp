/*
 * Turns the service's JSON into memory values and links downloaded media back to them through a
 * marked file name. The link needs no extra field: originalFileNameForMemoryID() writes the
 * cleaned memory ID between a fixed prefix and the suffix, and memoryIDOfMedium() reads it back.
 * Both sides must keep the same format, or media already in a database lose their tie to the
 * memory.
 */
#include "FamilySearchMemory.h"

#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// Cuts first and trims afterwards, so the result may be shorter than the limit. A value that is
// not a JSON string gives an empty text.
QString clipped(const QJsonValue &value, int length = 500)
{
    return value.toString().left(length).trimmed();
}

const QString MarkerPrefix = QStringLiteral("FamilySearch-Memory-");

} // namespace

// The kind "Story" with the description "Born\nin Bergen" gives "Story: Born in Bergen"; when one
// part is empty, the other stands alone without the colon.
QString FamilySearchMemory::qualifierAndDescriptionToDisplayWithoutNewlines() const
{
    QString line = description;
    line.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    line = line.simplified();
    if (kind.isEmpty())
        return line;
    return line.isEmpty() ? kind : kind + QStringLiteral(": ") + line;
}

FamilySearchMemory FamilySearchMemory::fromJson(const QJsonObject &object)
{
    FamilySearchMemory memory;
    memory.familySearchID = clipped(object.value(QStringLiteral("id")), 64);
    memory.title = clipped(object.value(QStringLiteral("title")));
    memory.kind = clipped(object.value(QStringLiteral("kind")), 32);
    // Not trimmed, unlike the other texts, so the line breaks and spacing of a story stay.
    memory.description = object.value(QStringLiteral("description")).toString().left(10000);
    memory.date = clipped(object.value(QStringLiteral("date")), 100);
    memory.thumbnailLink = clipped(object.value(QStringLiteral("thumbnail")), 2000);
    memory.artifactLink = clipped(object.value(QStringLiteral("artifact")), 2000);
    memory.aboutLink = clipped(object.value(QStringLiteral("about")), 2000);
    memory.editable = object.value(QStringLiteral("editable")).toBool();
    return memory;
}

QList<FamilySearchMemory> FamilySearchMemory::listFromJson(const QJsonObject &answer)
{
    QList<FamilySearchMemory> memories;
    for (const QJsonValue &value : answer.value(QStringLiteral("sourceDescriptions")).toArray()) {
        const FamilySearchMemory memory = fromJson(value.toObject());
        // Memories compare equal by ID alone, so the first of several entries with one ID wins.
        // Entries without an ID are left out because the caches and the local lookup depend on it.
        if (!memory.familySearchID.isEmpty() && !memories.contains(memory))
            memories << memory;
    }
    return memories;
}

QString FamilySearchMemory::originalFileNameForMemoryID(const QString &memoryID, const QString &suffix)
{
    // Only plain characters reach the name.
    QString id = memoryID;
    // Dots go too, which leaves the one before the suffix as the only dot: "p.12" with "jpg" ends
    // in "p12.jpg", and memoryIDOfMedium() can cut there.
    id.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    QString cleanSuffix = suffix;
    cleanSuffix.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return MarkerPrefix + id + (cleanSuffix.isEmpty() ? QString() : QLatin1Char('.') + cleanSuffix.left(8));
}

QString FamilySearchMemory::memoryIDOfMedium(const BaseMedia *medium)
{
    if (!medium)
        return {};
    const QString name = medium->value(QStringLiteral("originalFileName")).toString();
    if (!name.startsWith(MarkerPrefix))
        return {};
    const QString rest = name.mid(MarkerPrefix.size());
    const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? rest : rest.left(dot);
}

bool FamilySearchMemory::isPresentLocallyForPerson(const QString &memoryID, const Person *person)
{
    if (!person || memoryID.isEmpty())
        return false;
    QString id = memoryID;
    // The file name holds the cleaned ID, so the ID asked for must be cleaned the same way before
    // comparing.
    id.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    for (BaseObject *object : person->mediaRelations()) {
        auto *relation = static_cast<MediaRelation *>(object);
        // Deleted relations and media do not count, so a memory can be downloaded again after its
        // local copy was deleted.
        if (relation->isDeleted())
            continue;
        auto *medium = static_cast<BaseMedia *>(relation->baseMedia());
        if (medium && !medium->isDeleted() && memoryIDOfMedium(medium) == id)
            return true;
    }
    return false;
}
