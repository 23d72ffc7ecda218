/*
 * Turns each source box operation into one JSON request and hands the outcome to a completion.
 * Operations that report only an error go through sendAndReport; those that read something from
 * the answer call send directly and parse it themselves. Both paths share the token check and the
 * guard against a manager destroyed while a request is under way. The last three functions send
 * nothing: they convert between service descriptions and local sources, matching on title and
 * citation text.
 */
#include "FamilySearchSourceBoxRequests.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace FamilySearchSourceBoxRequests {

namespace {

// Caps how many entries are taken from one answer. The rest are dropped without an error: of 5200
// folders, the first 5000 are kept, and only those are sorted.
constexpr int MaximumListEntries = 5000;

QString currentUserID(const FamilySearchDocumentManager *manager)
{
    // The null test matters because readSourceDescriptionsOfFolder calls this before send has
    // checked the manager.
    return manager ? manager->currentFamilySearchUser().treeUserIDOrUserID() : QString();
}

void send(FamilySearchDocumentManager *manager, const QByteArray &method, const QString &path, const QJsonObject &body,
          std::function<void(const FamilySearchResponse &)> done)
{
    if (!manager || !manager->hasValidAccessToken()) {
        // Without a manager or token nothing is sent, and the completion runs at once, before send
        // returns. Callers must be ready for it to run inside their own call.
        done(FamilySearchResponse{0, {}, {}, {}, FamilySearchTransport::errorFor(FamilySearchTransport::UnauthorizedError)});
        return;
    }
    FamilySearchTransport::Request request;
    request.method = method;
    // Only the path is set here, without scheme or host.
    request.url = QUrl(path);
    request.accept = FamilySearchRoutes::JsonMediaType;
    // GET and DELETE calls pass an empty object and so carry neither body nor content type. An
    // object holding an empty array is not empty and is still sent.
    if (!body.isEmpty()) {
        request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        request.contentType = FamilySearchRoutes::JsonMediaType;
    }
    // The answer may arrive after the manager is destroyed; the QPointer is null by then and the
    // completion is skipped.
    QPointer<FamilySearchDocumentManager> guard(manager);
    manager->transport()->send(request, [guard, done](const FamilySearchResponse &response) {
        if (guard)
            done(response);
    });
}

void sendAndReport(FamilySearchDocumentManager *manager, const QByteArray &method, const QString &path,
                   const QJsonObject &body, Done done)
{
    // This wrapper makes an empty completion acceptable. The functions that call send directly
    // invoke theirs untested, so they need a real one.
    send(manager, method, path, body, [done](const FamilySearchResponse &response) {
        if (done)
            done(response.error);
    });
}

} // namespace

void readSourceFolders(FamilySearchDocumentManager *manager,
                       std::function<void(const Error &, const QList<FamilySearchSourceFolder> &)> done)
{
    send(manager, "GET", FamilySearchRoutes::SourceCollections, {}, [done](const FamilySearchResponse &response) {
        QList<FamilySearchSourceFolder> folders;
        // A failed request gives an empty list along with its error. A successful answer that is
        // not a JSON object, or has no "collections" array, also gives an empty list, since Qt's
        // JSON conversions fall back to empty values.
        if (response.isSuccess())
            for (const QJsonValue &value : QJsonDocument::fromJson(response.body).object()
                                               .value(QStringLiteral("collections")).toArray()) {
                if (folders.size() >= MaximumListEntries)
                    break;
                folders << FamilySearchSourceFolder::fromJson(value.toObject());
            }
        // The default folder comes first, the others by title.
        std::stable_sort(folders.begin(), folders.end(), [](const FamilySearchSourceFolder &a, const FamilySearchSourceFolder &b) {
            // Titles are compared only when both folders are default or neither is. Folders with
            // equal titles keep the service's order, as the sort is stable.
            if (a.isDefaultFolder() != b.isDefaultFolder())
                return a.isDefaultFolder();
            return a.titleToDisplay().localeAwareCompare(b.titleToDisplay()) < 0;
        });
        done(response.error, folders);
    });
}

void readSourceDescriptionsOfFolder(FamilySearchDocumentManager *manager, const QString &folderID,
                                    std::function<void(const Error &, const QList<FamilySearchSourceDescription> &)> done)
{
    // The user is noted before sending, so the descriptions are read for whoever asked, even if
    // the user changes before the answer comes.
    const QString user = currentUserID(manager);
    send(manager, "GET", FamilySearchRoutes::path(FamilySearchRoutes::SourceCollectionDescriptions, folderID), {},
         [done, user](const FamilySearchResponse &response) {
             QList<FamilySearchSourceDescription> descriptions;
             if (response.isSuccess())
                 for (const QJsonValue &value : QJsonDocument::fromJson(response.body).object()
                                                    .value(QStringLiteral("sourceDescriptions")).toArray()) {
                     if (descriptions.size() >= MaximumListEntries)
                         break;
                     descriptions << FamilySearchSourceDescription::fromJson(value.toObject(), user);
                 }
             done(response.error, descriptions);
         });
}

void createSourceFolder(FamilySearchDocumentManager *manager, const QString &title, Done done)
{
    FamilySearchSourceFolder folder;
    folder.setTitle(title);
    sendAndReport(manager, "POST", FamilySearchRoutes::SourceCollections,
                  QJsonObject{{QStringLiteral("collections"), QJsonArray{folder.toJson()}}}, std::move(done));
}

void updateSourceFolder(FamilySearchDocumentManager *manager, const FamilySearchSourceFolder &folder, Done done)
{
    // The folder must already have an ID: an empty one is not caught here and would leave the path
    // ending in a slash. The same holds for the other calls that put an ID in the path.
    sendAndReport(manager, "POST", FamilySearchRoutes::path(FamilySearchRoutes::SourceCollection, folder.familySearchID()),
                  QJsonObject{{QStringLiteral("collections"), QJsonArray{folder.toJson()}}}, std::move(done));
}

void deleteSourceFolder(FamilySearchDocumentManager *manager, const QString &folderID, Done done)
{
    sendAndReport(manager, "DELETE", FamilySearchRoutes::path(FamilySearchRoutes::SourceCollection, folderID), {},
                  std::move(done));
}

void createSourceDescription(FamilySearchDocumentManager *manager, const FamilySearchSourceDescription &description,
                             std::function<void(const Error &, const QString &)> done)
{
    FamilySearchSourceDescription fresh = description;
    // The ID is cleared on a copy, so the description goes out as a new one while the caller's
    // object keeps its ID.
    fresh.setFamilySearchID(QString());
    send(manager, "POST", FamilySearchRoutes::SourceDescriptions,
         QJsonObject{{QStringLiteral("sourceDescriptions"), QJsonArray{fresh.toJson()}}},
         [done](const FamilySearchResponse &response) {
             // The new description's address comes back in Location; its last step is the ID.
             const QString location = QString::fromLatin1(response.location);
             // Taking only the URL's path drops any host and query: a Location ending in
             // "/platform/sources/descriptions/SD-7?x=1" gives "SD-7".
             const QString id = FamilySearchRoutes::identifierInPath(FamilySearchRoutes::SourceDescription,
                                                                     QUrl(location).path());
             Error error = response.error;
             // A success without a readable ID becomes an error, so a null error always comes with
             // a usable ID. An error already present is kept.
             if (error.isNull() && id.isEmpty())
                 error = FamilySearchTransport::errorFor(FamilySearchTransport::HttpError);
             done(error, id);
         });
}

void updateSourceDescription(FamilySearchDocumentManager *manager, const FamilySearchSourceDescription &description,
                             Done done)
{
    sendAndReport(manager, "POST",
                  FamilySearchRoutes::path(FamilySearchRoutes::SourceDescription, description.familySearchID()),
                  QJsonObject{{QStringLiteral("sourceDescriptions"), QJsonArray{description.toJson()}}}, std::move(done));
}

void deleteSourceDescription(FamilySearchDocumentManager *manager, const QString &descriptionID, Done done)
{
    sendAndReport(manager, "DELETE", FamilySearchRoutes::path(FamilySearchRoutes::SourceDescription, descriptionID), {},
                  std::move(done));
}

void moveSourceDescriptions(FamilySearchDocumentManager *manager, const QStringList &descriptionIDs,
                            const QString &folderID, Done done)
{
    QJsonArray descriptions;
    for (const QString &id : descriptionIDs)
        descriptions.append(QJsonObject{{QStringLiteral("id"), id}});
    // The target folder is named by the path alone and the descriptions by bare IDs: moving A and
    // B sends {"sourceDescriptions":[{"id":"A"},{"id":"B"}]}.
    sendAndReport(manager, "POST", FamilySearchRoutes::path(FamilySearchRoutes::SourceCollectionDescriptions, folderID),
                  QJsonObject{{QStringLiteral("sourceDescriptions"), descriptions}}, std::move(done));
}

FamilySearchSourceDescription sourceDescriptionFromLocalSource(const Source *source)
{
    FamilySearchSourceDescription description;
    if (!source)
        return description;
    description.setTitles({source->title()});
    QStringList citation;
    // Blank parts are left out, so no stray separators appear: author "Parish office", no
    // publicationInfo and sourceText "Page 4" give "Parish office. Page 4". If all three are
    // blank, no citation is set.
    for (const char *key : {"author", "publicationInfo", "sourceText"})
        if (const QString part = source->value(QLatin1String(key)).toString().trimmed(); !part.isEmpty())
            citation << part;
    if (!citation.isEmpty()) {
        FamilySearchSourceCitation c;
        c.setValue(citation.join(QStringLiteral(". ")));
        description.setCitations({c});
    }
    return description;
}

Source *localSourceForSourceDescription(ManagedObjectContext *context, const FamilySearchSourceDescription &description)
{
    if (!context)
        return nullptr;
    const QString title = description.titleToDisplay();
    const QString citation = description.citationToDisplay();
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Source"))) {
        auto *source = static_cast<Source *>(object);
        // Both texts must match exactly, including case and spacing, and the first match wins.
        // These are the two fields createLocalSourceFromSourceDescription fills.
        if (source->title() == title && source->value(QStringLiteral("sourceText")).toString() == citation)
            return source;
    }
    return nullptr;
}

Source *createLocalSourceFromSourceDescription(ManagedObjectContext *context,
                                               const FamilySearchSourceDescription &description)
{
    if (!context)
        return nullptr;
    auto *source = static_cast<Source *>(context->createNewSourceAndAssignDefaultTemplate(true));
    if (!source)
        return nullptr;
    source->setTitle(description.titleToDisplay());
    // The whole citation goes into sourceText, where localSourceForSourceDescription looks for it;
    // storing it elsewhere would break that lookup.
    source->setValue(QStringLiteral("sourceText"), description.citationToDisplay());
    return source;
}

} // namespace FamilySearchSourceBoxRequests
