#pragma once

#include <QByteArray>
#include <QString>

// The service's paths, as its public API reference names them, and the media types it speaks.
// The client builds its requests from this table and the test service answers by it, so the
// two cannot drift apart. "{pid}" stands for a person ID, "{aid}" for an agent ID.
namespace FamilySearchRoutes {

// Sign-in (the defaults of the test service; the real addresses are settings).
inline const QString Authorization = QStringLiteral("/cis-web/oauth2/v3/authorization");
inline const QString Token = QStringLiteral("/cis-web/oauth2/v3/token");

inline const QString CurrentUser = QStringLiteral("/platform/users/current");
inline const QString Agent = QStringLiteral("/platform/users/agents/{aid}");
inline const QString OrdinancesStatus = QStringLiteral("/platform/ordinances/status");
inline const QString OrdinanceReservations = QStringLiteral("/platform/ordinances/reservations");

inline const QString Person = QStringLiteral("/platform/tree/persons/{pid}");
inline const QString PersonMatches = QStringLiteral("/platform/tree/persons/{pid}/matches");
inline const QString PersonRecordMatches = QStringLiteral("/platform/tree/persons/{pid}/record-matches");
inline const QString PersonChanges = QStringLiteral("/platform/tree/persons/{pid}/changes");
inline const QString PersonMemories = QStringLiteral("/platform/tree/persons/{pid}/memories");
inline const QString PersonNotes = QStringLiteral("/platform/tree/persons/{pid}/notes");
inline const QString PersonOrdinances = QStringLiteral("/platform/tree/persons/{pid}/ordinances");
inline const QString Ancestry = QStringLiteral("/platform/tree/ancestry");
inline const QString Descendancy = QStringLiteral("/platform/tree/descendancy");
inline const QString Search = QStringLiteral("/platform/tree/search");

// A person's status: FamilySearch persons like a local one ("q" holds the search terms).
inline const QString PersonMatchesByExample = QStringLiteral("/platform/tree/matches");

// Memories, discussions, record hints and temple ordinances. "{id}" stands for the ID of a
// memory, a discussion, a comment or a record match.
inline const QString Memory = QStringLiteral("/platform/memories/memories/{id}");
inline const QString MemoryThumbnail = QStringLiteral("/platform/memories/thumbnails/{id}");
inline const QString MemoryArtifact = QStringLiteral("/platform/memories/artifacts/{id}");
inline const QString PersonDiscussions = QStringLiteral("/platform/tree/persons/{pid}/discussions");
inline const QString Discussion = QStringLiteral("/platform/discussions/discussions/{id}");
inline const QString DiscussionComments = QStringLiteral("/platform/discussions/discussions/{id}/comments");
inline const QString DiscussionComment = QStringLiteral("/platform/discussions/comments/{id}");
inline const QString RecordMatch = QStringLiteral("/platform/tree/record-matches/{id}");
inline const QString RecordMatchAttachment = QStringLiteral("/platform/tree/record-matches/{id}/attachment");
inline const QString RecordPage = QStringLiteral("/ark:/61903/1:1:{id}");
inline const QString OrdinancesPolicy = QStringLiteral("/platform/ordinances/policy");
inline const QString OrdinanceCards = QStringLiteral("/platform/ordinances/cards");
inline const QString PersonOrdinanceReservations = QStringLiteral("/platform/ordinances/reservations/{pid}");

// The user's source box and a person's source references; "{cid}" stands for a folder
// (collection) ID, "{sdid}" for a source description ID.
inline const QString SourceCollections = QStringLiteral("/platform/sources/collections");
inline const QString SourceCollection = QStringLiteral("/platform/sources/collections/{cid}");
inline const QString SourceCollectionDescriptions = QStringLiteral("/platform/sources/collections/{cid}/descriptions");
inline const QString SourceDescriptions = QStringLiteral("/platform/sources/descriptions");
inline const QString SourceDescription = QStringLiteral("/platform/sources/descriptions/{sdid}");
inline const QString PersonSourceReferences = QStringLiteral("/platform/tree/persons/{pid}/source-references");

// Comparing, writing and merging persons. A person's families answer the person with its
// parents, partners and children; a merge is asked about (GET, "?duplicate=") before it is
// made (POST, the same query); a person's changes are POSTed to Person.
inline const QString PersonFamilies = QStringLiteral("/platform/tree/persons/{pid}/families");
inline const QString PersonMerge = QStringLiteral("/platform/tree/persons/{pid}/merge");
inline const QString PlacesSearch = QStringLiteral("/platform/places/search");

// A person's status: its possible duplicates on FamilySearch, the persons the user said are
// not the same (POSTed as GEDCOM X persons holding only their IDs), a change of its history
// restored ("{id}" the change's ID) and new persons (POSTed; the answer's Location names the
// new person).
inline const QString PersonPossibleDuplicates = QStringLiteral("/platform/tree/persons/{pid}/possible-duplicates");
inline const QString PersonNotAMatches = QStringLiteral("/platform/tree/persons/{pid}/not-a-matches");
inline const QString ChangeRestore = QStringLiteral("/platform/tree/changes/{id}/restore");
inline const QString Persons = QStringLiteral("/platform/tree/persons");

inline constexpr char JsonMediaType[] = "application/x-fs-v1+json";
inline constexpr char GedcomXMediaType[] = "application/x-gedcomx-v1+json";
inline constexpr char AtomMediaType[] = "application/x-gedcomx-atom+json";
inline constexpr char FormMediaType[] = "application/x-www-form-urlencoded";

// Whether a text is a plain identifier of the service: 1 to 64 letters, digits, '-', '_' or '.'.
bool isPlainIdentifier(const QString &text);

// The path with its placeholder filled in (percent-encoded).
QString path(const QString &route, const QString &identifier);
// The identifier a request path carries for a route, or empty when the path is not the route's.
QString identifierInPath(const QString &route, const QString &path);

} // namespace FamilySearchRoutes
