#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchSourceDescription.h"
#include "FamilySearchSourceFolder.h"

#include <QList>

#include <variant>

class FamilySearchSourceDescriptionsListHandler;

class FamilySearchSourceDescriptionsListHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchSourceDescriptionsListHandlerWillUpdateData(FamilySearchSourceDescriptionsListHandler *) {}
    virtual void familySearchSourceDescriptionsListHandlerDidUpdateData(FamilySearchSourceDescriptionsListHandler *) {}
    virtual void needsToReloadSourceDescriptionsList(FamilySearchSourceDescriptionsListHandler *) {}
};

// The whole source box for picking one description: every folder with its descriptions, read
// folder by folder, and narrowed by a filter on the descriptions' titles and citations (a folder
// whose title holds the filter keeps all its descriptions; a folder left with none is left out).
class FamilySearchSourceDescriptionsListHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    using Entry = std::variant<FamilySearchSourceFolder, FamilySearchSourceDescription>;

    explicit FamilySearchSourceDescriptionsListHandler(FamilySearchDocumentManager *documentManager);

    void start() override;
    void stop() override;

    QString filterString() const { return m_filter; }
    void setFilterString(const QString &filter);
    QList<Entry> flattenedFilteredSourceFoldersAndSourceDescriptions() const { return m_flattened; }

private:
    void readNextFolder(int index, quint64 generation);
    void rebuild();
    template<typename Fn>
    void tell(Fn &&fn)
    {
        forEachDelegateOf<FamilySearchSourceDescriptionsListHandlerDelegate>(fn);
    }

    QList<FamilySearchSourceFolder> m_folders;
    QList<QList<FamilySearchSourceDescription>> m_descriptions;
    QList<Entry> m_flattened;
    QString m_filter;
    quint64 m_generation = 0;
};
