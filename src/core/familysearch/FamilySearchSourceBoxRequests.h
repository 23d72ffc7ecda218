#pragma once

#include "FamilySearchSourceDescription.h"
#include "FamilySearchSourceFolder.h"
#include "platform/Error.h"

#include <QList>
#include <QPointer>

#include <functional>

class FamilySearchDocumentManager;
class ManagedObjectContext;
class Source;

// The requests of the user's source box on the service, shared by the source views' handlers:
// the folders, the descriptions of a folder, and creating, changing, moving and deleting them.
// Every completion runs once on the main thread, and not at all once the manager is gone.
namespace FamilySearchSourceBoxRequests {

using Done = std::function<void(const Error &error)>;

void readSourceFolders(FamilySearchDocumentManager *manager,
                       std::function<void(const Error &, const QList<FamilySearchSourceFolder> &)> done);
void readSourceDescriptionsOfFolder(FamilySearchDocumentManager *manager, const QString &folderID,
                                    std::function<void(const Error &, const QList<FamilySearchSourceDescription> &)> done);
void createSourceFolder(FamilySearchDocumentManager *manager, const QString &title, Done done);
void updateSourceFolder(FamilySearchDocumentManager *manager, const FamilySearchSourceFolder &folder, Done done);
void deleteSourceFolder(FamilySearchDocumentManager *manager, const QString &folderID, Done done);
// The new description's ID goes to the completion.
void createSourceDescription(FamilySearchDocumentManager *manager, const FamilySearchSourceDescription &description,
                             std::function<void(const Error &, const QString &newID)> done);
void updateSourceDescription(FamilySearchDocumentManager *manager, const FamilySearchSourceDescription &description,
                             Done done);
void deleteSourceDescription(FamilySearchDocumentManager *manager, const QString &descriptionID, Done done);
void moveSourceDescriptions(FamilySearchDocumentManager *manager, const QStringList &descriptionIDs,
                            const QString &folderID, Done done);

// A description made from a local source (title, web page, citation from the source's text).
FamilySearchSourceDescription sourceDescriptionFromLocalSource(const Source *source);
// The local source that holds the description already (same title and citation), if any.
Source *localSourceForSourceDescription(ManagedObjectContext *context, const FamilySearchSourceDescription &description);
// A new local source from the description; the caller groups it for undo.
Source *createLocalSourceFromSourceDescription(ManagedObjectContext *context,
                                               const FamilySearchSourceDescription &description);

} // namespace FamilySearchSourceBoxRequests
