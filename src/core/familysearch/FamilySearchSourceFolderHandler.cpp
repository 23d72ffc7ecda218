/*
 * Keeps the folder list, the selected folder and that folder's descriptions in step with the
 * service, and carries out the user's changes to them. Reading runs in two stages: the folders
 * first, which settles the selection, then the descriptions of the selected folder. Each stage has
 * its own generation counter, so that a late reply cannot overwrite newer data. Changes on the
 * service end in finishChange(), which starts both stages again on success. Callbacks hold the
 * handler through a QPointer, because it may be destroyed before the reply arrives.
 */
#include "FamilySearchSourceFolderHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchSourceBoxRequests.h"
#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Source.h"
#include "platform/L10n.h"

#include <QPointer>

namespace {

// Looks up a key in the CoreFamilySearch string table; the keys have to be Latin-1.
QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

FamilySearchSourceFolderHandler::FamilySearchSourceFolderHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

void FamilySearchSourceFolderHandler::start()
{
    // Has to be set before the reload, which returns at once while the handler is not running.
    m_running = true;
    reloadSourceFolders();
}

void FamilySearchSourceFolderHandler::stop()
{
    m_running = false;
    // Both counters move on, so that replies to folder and description requests still under way
    // are dropped.
    ++m_generation;
    ++m_descriptionsGeneration;
    FamilySearchBaseHandler::stop();
}

void FamilySearchSourceFolderHandler::reloadSourceFolders()
{
    if (!m_running || !documentManager())
        return;
    // Only the newest folder request counts: when two changes finish shortly after each other, the
    // reply to the first reload is ignored.
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    tell([this](FamilySearchSourceFolderHandlerDelegate *d) { d->familySearchSourceFolderHandlerWillUpdateSourceFolders(this); });
    QPointer<FamilySearchSourceFolderHandler> self(this);
    FamilySearchSourceBoxRequests::readSourceFolders(
        documentManager(), [self, generation](const Error &error, const QList<FamilySearchSourceFolder> &folders) {
            if (!self || generation != self->m_generation)
                return;
            // A failed read keeps the old folders and selection and does not go on to the
            // descriptions. The delegates still get the "did update" call that matches the "will
            // update" call above.
            if (error) {
                self->reportError(error);
                self->tell([&](FamilySearchSourceFolderHandlerDelegate *d) {
                    d->familySearchSourceFolderHandlerDidUpdateSourceFolders(self);
                });
                return;
            }
            self->m_folders = folders;
            // The selection follows its folder by ID; without one (or once it is gone) the
            // default folder is selected.
            std::optional<FamilySearchSourceFolder> selected;
            // The selection is replaced by the newly read folder with the same ID, so a changed
            // title or count reaches it as well.
            for (const FamilySearchSourceFolder &folder : folders)
                if (self->m_selected && folder.familySearchID() == self->m_selected->familySearchID())
                    selected = folder;
            // The fallback goes by position and takes the first folder in the list. With an empty
            // list nothing is selected.
            if (!selected && !folders.isEmpty())
                selected = folders.first();
            self->m_selected = selected;
            // The finished state covers the folders only; the descriptions are requested after it,
            // and their progress is told by their own pair of delegate calls.
            self->setState(StateFinished);
            self->tell([&](FamilySearchSourceFolderHandlerDelegate *d) {
                d->familySearchSourceFolderHandlerDidUpdateSourceFolders(self);
            });
            // Runs even if the selection stayed the same, since a change such as a move or a
            // deletion may have altered what the folder holds.
            self->reloadSourceDescriptions();
        });
}

void FamilySearchSourceFolderHandler::reloadSourceDescriptions()
{
    if (!m_running || !documentManager())
        return;
    // Without a folder ID there is nothing to ask the service for, so the list is emptied and the
    // delegates are told directly.
    if (!m_selected || m_selected->familySearchID().isEmpty()) {
        m_descriptions.clear();
        tell([this](FamilySearchSourceFolderHandlerDelegate *d) { d->selectedFamilySearchSourceFolderChanged(this); });
        return;
    }
    // Counted apart from the folder reads, so that switching folders does not cancel one of those.
    // If folder A was requested as number 4 and folder B as number 5, a late reply for A no longer
    // matches and is dropped.
    const quint64 generation = ++m_descriptionsGeneration;
    tell([this](FamilySearchSourceFolderHandlerDelegate *d) {
        d->familySearchSourceFolderHandlerWillUpdateSourceDescriptions(this);
    });
    QPointer<FamilySearchSourceFolderHandler> self(this);
    FamilySearchSourceBoxRequests::readSourceDescriptionsOfFolder(
        documentManager(), m_selected->familySearchID(),
        [self, generation](const Error &error, const QList<FamilySearchSourceDescription> &descriptions) {
            if (!self || generation != self->m_descriptionsGeneration)
                return;
            // On an error the current list stays: the previous descriptions after a reload, or
            // none after a switch of folders, which has cleared them.
            if (error)
                self->reportError(error);
            else
                self->m_descriptions = descriptions;
            self->tell([&](FamilySearchSourceFolderHandlerDelegate *d) {
                d->familySearchSourceFolderHandlerDidUpdateSourceDescriptions(self);
            });
        });
}

void FamilySearchSourceFolderHandler::setSelectedSourceFolder(const std::optional<FamilySearchSourceFolder> &folder)
{
    // Folders are compared by ID alone, and two missing selections count as the same. Comparing
    // has_value() first ensures that m_selected holds a folder when it is dereferenced.
    const bool same = folder.has_value() == m_selected.has_value()
                      && (!folder || folder->familySearchID() == m_selected->familySearchID());
    // Stored even for the same ID, so that a copy with a newer title or count replaces the old one
    // without a new read.
    m_selected = folder;
    if (same)
        return;
    // Cleared before the delegates are told, so that they do not find the old folder's
    // descriptions under the new selection.
    m_descriptions.clear();
    tell([this](FamilySearchSourceFolderHandlerDelegate *d) { d->selectedFamilySearchSourceFolderChanged(this); });
    reloadSourceDescriptions();
}

int FamilySearchSourceFolderHandler::numberOfSourceDescriptionsForSourceFolderFamilySearchID(const QString &folderID) const
{
    // The selected folder is counted from the loaded list, the others from the size the service
    // gave with the folder. An unknown ID gives 0.
    if (m_selected && m_selected->familySearchID() == folderID)
        return int(m_descriptions.size());
    for (const FamilySearchSourceFolder &folder : m_folders)
        if (folder.familySearchID() == folderID)
            return folder.numberOfSourceDescriptions();
    return 0;
}

bool FamilySearchSourceFolderHandler::canDeleteSourceFolder(const std::optional<FamilySearchSourceFolder> &folder) const
{
    // The default folder cannot be deleted, nor can a folder without an ID, which the service
    // could not identify. No folder at all gives false.
    return folder && !folder->isDefaultFolder() && !folder->familySearchID().isEmpty();
}

bool FamilySearchSourceFolderHandler::canUpdateSourceFolder(const std::optional<FamilySearchSourceFolder> &folder) const
{
    // The same conditions as for deleting: renaming needs a folder with an ID that is not the
    // default one.
    return folder && !folder->isDefaultFolder() && !folder->familySearchID().isEmpty();
}

void FamilySearchSourceFolderHandler::finishChange(const Error &error)
{
    if (error) {
        reportError(error);
        // After an error nothing is read again. m_folders still holds the values from before the
        // change, so a view that reloads from it shows those.
        tell([this](FamilySearchSourceFolderHandlerDelegate *d) { d->needsToReloadSourceFoldersList(this); });
        return;
    }
    // Does nothing once the handler is stopped, so a change that finishes after stop() starts no
    // new read.
    reloadSourceFolders();
}

void FamilySearchSourceFolderHandler::askToDelete(const QString &message, std::function<void()> confirmed)
{
    Question question(message, text("_FamilySearchSourceBox_DeleteInformative"));
    question.setIconName(QStringLiteral("FamilySearchLogoForAlerts"));
    question.setOkButtonTitle(text("_FamilySearchSourceBox_DeleteButton"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    QPointer<FamilySearchSourceFolderHandler> self(this);
    // Only the first delegate is asked, so that one deletion does not bring up several questions.
    // With no delegate, nobody is asked and confirmed does not run.
    bool asked = false;
    delegates().forEach([&](FamilySearchHandlerDelegate *d) {
        if (asked)
            return;
        asked = true;
        d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, [self, confirmed](int answer) {
            // The answer may come after the handler is gone or was returned to its manager, and
            // then it is ignored. Callers rely on this check: their confirmed functions use self
            // without testing it again.
            if (self && !self->isReturnedToDocumentManager() && answer == Question::OKAnswer)
                confirmed();
        });
    });
}

void FamilySearchSourceFolderHandler::createNewSourceFolderWithTitle(const QString &title)
{
    // A blank title is ignored without an error; otherwise surrounding spaces are removed before
    // sending.
    if (title.trimmed().isEmpty())
        return;
    QPointer<FamilySearchSourceFolderHandler> self(this);
    FamilySearchSourceBoxRequests::createSourceFolder(documentManager(), title.trimmed(), [self](const Error &error) {
        if (self)
            self->finishChange(error);
    });
}

void FamilySearchSourceFolderHandler::updateSourceFolder(const FamilySearchSourceFolder &folder)
{
    // The default folder, a folder without an ID and a blank title are turned down silently: no
    // request is sent and no delegate is told.
    if (!canUpdateSourceFolder(folder) || folder.title().trimmed().isEmpty())
        return;
    QPointer<FamilySearchSourceFolderHandler> self(this);
    FamilySearchSourceBoxRequests::updateSourceFolder(documentManager(), folder, [self](const Error &error) {
        if (self)
            self->finishChange(error);
    });
}

void FamilySearchSourceFolderHandler::deleteSourceFolderWithID(const QString &folderID)
{
    // The folder is looked up in the loaded list, because the default flag and the title are
    // needed here. An ID that is not in the list leaves this empty, and canDeleteSourceFolder()
    // then refuses it.
    std::optional<FamilySearchSourceFolder> folder;
    for (const FamilySearchSourceFolder &f : std::as_const(m_folders))
        if (f.familySearchID() == folderID)
            folder = f;
    if (!canDeleteSourceFolder(folder))
        return;
    QPointer<FamilySearchSourceFolderHandler> self(this);
    askToDelete(text("_FamilySearchSourceBox_DeleteFolderQuestion").arg(folder->titleToDisplay()), [self, folderID] {
        FamilySearchSourceBoxRequests::deleteSourceFolder(self->documentManager(), folderID, [self](const Error &error) {
            if (self)
                self->finishChange(error);
        });
    });
}

void FamilySearchSourceFolderHandler::createNewSourceDescription(const FamilySearchSourceDescription &description,
                                                                 Source *)
{
    // Taken before the request is sent, so that the description goes into the folder selected now
    // even if the user picks another one in the meantime.
    const QString folderID = m_selected ? m_selected->familySearchID() : QString();
    QPointer<FamilySearchSourceFolderHandler> self(this);
    FamilySearchSourceBoxRequests::createSourceDescription(
        documentManager(), description, [self, folderID](const Error &error, const QString &newID) {
            if (!self)
                return;
            // The work ends here if creating failed or if there is no folder to move to. Otherwise
            // a second request moves the new description, and the lists are read again only after
            // that one.
            if (error || folderID.isEmpty()) {
                self->finishChange(error);
                return;
            }
            FamilySearchSourceBoxRequests::moveSourceDescriptions(self->documentManager(), {newID}, folderID,
                                                                  [self](const Error &error) {
                                                                      if (self)
                                                                          self->finishChange(error);
                                                                  });
        });
}

void FamilySearchSourceFolderHandler::updateSourceDescription(const FamilySearchSourceDescription &description)
{
    // Without an ID there is no description on the service to update.
    if (description.familySearchID().isEmpty())
        return;
    QPointer<FamilySearchSourceFolderHandler> self(this);
    FamilySearchSourceBoxRequests::updateSourceDescription(documentManager(), description, [self](const Error &error) {
        if (self)
            self->finishChange(error);
    });
}

void FamilySearchSourceFolderHandler::deleteSourceDescriptionWithID(const QString &descriptionID)
{
    if (descriptionID.isEmpty())
        return;
    // The question shows the ID as a fallback when the description is not among the loaded ones of
    // the selected folder.
    QString title = descriptionID;
    for (const FamilySearchSourceDescription &d : std::as_const(m_descriptions))
        if (d.familySearchID() == descriptionID)
            title = d.titleToDisplay();
    QPointer<FamilySearchSourceFolderHandler> self(this);
    askToDelete(text("_FamilySearchSourceBox_DeleteDescriptionQuestion").arg(title), [self, descriptionID] {
        FamilySearchSourceBoxRequests::deleteSourceDescription(self->documentManager(), descriptionID,
                                                               [self](const Error &error) {
                                                                   if (self)
                                                                       self->finishChange(error);
                                                               });
    });
}

void FamilySearchSourceFolderHandler::copyLocalSourceToFamilySearch(Source *source)
{
    if (!source)
        return;
    // Goes the same way as a description entered by hand, so the copy also ends up in the selected
    // folder.
    createNewSourceDescription(FamilySearchSourceBoxRequests::sourceDescriptionFromLocalSource(source), source);
}

Source *FamilySearchSourceFolderHandler::copyFamilySearchSourceToLocal(const FamilySearchSourceDescription &description)
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    // Null is returned without a tree to write to, for a read-only document, and for a description
    // that already has a local source, which prevents a second copy.
    if (!context || documentManager()->isReadOnly() || sourceDescriptionAlreadyDownloaded(description))
        return nullptr;
    // The group is opened before the source is created and closed right after, so that undo takes
    // back the whole copy at once.
    context->beginUndoGrouping(text("_FamilySearchSourceBox_CopyToTreeUndoName"));
    Source *source = FamilySearchSourceBoxRequests::createLocalSourceFromSourceDescription(context, description);
    context->endUndoGrouping();
    context->processPendingChanges();
    // The descriptions on the service did not change, so nothing is read again; the delegates only
    // refresh their list, where this description now counts as downloaded.
    tell([this](FamilySearchSourceFolderHandlerDelegate *d) { d->needsToReloadSourceDescriptionsList(this); });
    return source;
}

bool FamilySearchSourceFolderHandler::sourceDescriptionAlreadyDownloaded(const FamilySearchSourceDescription &description) const
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    // The answer is looked up in the tree on each call and not stored, so it follows local sources
    // being added or removed.
    return FamilySearchSourceBoxRequests::localSourceForSourceDescription(context, description) != nullptr;
}

void FamilySearchSourceFolderHandler::moveSourceDescriptionsWithIDs(const QStringList &descriptionIDs,
                                                                    const QString &folderID)
{
    // Both the descriptions and a target folder are needed. After the move, finishChange() reads
    // the folders again, which also renews their counts.
    if (descriptionIDs.isEmpty() || folderID.isEmpty())
        return;
    QPointer<FamilySearchSourceFolderHandler> self(this);
    FamilySearchSourceBoxRequests::moveSourceDescriptions(documentManager(), descriptionIDs, folderID,
                                                          [self](const Error &error) {
                                                              if (self)
                                                                  self->finishChange(error);
                                                          });
}
