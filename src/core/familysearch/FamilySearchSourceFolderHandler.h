#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchSourceDescription.h"
#include "FamilySearchSourceFolder.h"

#include <QList>

#include <optional>

class FamilySearchSourceFolderHandler;
class Source;

class FamilySearchSourceFolderHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchSourceFolderHandlerWillUpdateSourceFolders(FamilySearchSourceFolderHandler *) {}
    virtual void familySearchSourceFolderHandlerDidUpdateSourceFolders(FamilySearchSourceFolderHandler *) {}
    virtual void familySearchSourceFolderHandlerWillUpdateSourceDescriptions(FamilySearchSourceFolderHandler *) {}
    virtual void familySearchSourceFolderHandlerDidUpdateSourceDescriptions(FamilySearchSourceFolderHandler *) {}
    virtual void selectedFamilySearchSourceFolderChanged(FamilySearchSourceFolderHandler *) {}
    virtual void needsToReloadSourceFoldersList(FamilySearchSourceFolderHandler *) {}
    virtual void needsToReloadSourceDescriptionsList(FamilySearchSourceFolderHandler *) {}
};

// The user's source box on the service: its folders, the descriptions of the selected folder,
// and the changes the user makes to them. Every change is sent at once and the lists are read
// again afterwards; deleting on the service asks first, because it cannot be undone. Copying a
// description into the tree is one undo step.
class FamilySearchSourceFolderHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchSourceFolderHandler(FamilySearchDocumentManager *documentManager);

    void start() override;
    void stop() override;

    QList<FamilySearchSourceFolder> familySearchSourceFolders() const { return m_folders; }
    QList<FamilySearchSourceDescription> familySearchSourceDescriptionsForSelectedSourceFolder() const
    {
        return m_descriptions;
    }
    std::optional<FamilySearchSourceFolder> selectedSourceFolder() const { return m_selected; }
    // Reads the folder's descriptions (none for no folder).
    void setSelectedSourceFolder(const std::optional<FamilySearchSourceFolder> &folder);
    int numberOfSourceDescriptionsForSourceFolderFamilySearchID(const QString &folderID) const;

    bool canDeleteSourceFolder(const std::optional<FamilySearchSourceFolder> &folder) const;
    bool canUpdateSourceFolder(const std::optional<FamilySearchSourceFolder> &folder) const;
    void createNewSourceFolderWithTitle(const QString &title);
    void updateSourceFolder(const FamilySearchSourceFolder &folder);
    void deleteSourceFolderWithID(const QString &folderID);

    // A new description, put into the selected folder; localSource (may be null) is the local
    // source it was made from.
    void createNewSourceDescription(const FamilySearchSourceDescription &description, Source *localSource);
    void updateSourceDescription(const FamilySearchSourceDescription &description);
    void deleteSourceDescriptionWithID(const QString &descriptionID);
    void copyLocalSourceToFamilySearch(Source *source);
    // A new local source from the description (one undo step); the new source, or null.
    Source *copyFamilySearchSourceToLocal(const FamilySearchSourceDescription &description);
    bool sourceDescriptionAlreadyDownloaded(const FamilySearchSourceDescription &description) const;
    void moveSourceDescriptionsWithIDs(const QStringList &descriptionIDs, const QString &folderID);

private:
    void reloadSourceFolders();
    void reloadSourceDescriptions();
    // Tells the delegates of an error, or reads both lists again after a change.
    void finishChange(const Error &error);
    void askToDelete(const QString &message, std::function<void()> confirmed);
    template<typename Fn>
    void tell(Fn &&fn)
    {
        forEachDelegateOf<FamilySearchSourceFolderHandlerDelegate>(fn);
    }

    QList<FamilySearchSourceFolder> m_folders;
    QList<FamilySearchSourceDescription> m_descriptions;
    std::optional<FamilySearchSourceFolder> m_selected;
    quint64 m_generation = 0;
    quint64 m_descriptionsGeneration = 0;
    bool m_running = false;
};
