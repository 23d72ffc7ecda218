/*
 * Loads the source folders, then the descriptions of one folder after another, and flattens both
 * into a single list in which each folder is followed by its descriptions. Every run carries a
 * generation number, and a reply is used only while its number is still the current one. The
 * filter works on the data already loaded, so changing it sends no request.
 */
#include "FamilySearchSourceDescriptionsListHandler.h"

#include "FamilySearchSourceBoxRequests.h"

#include <QPointer>

FamilySearchSourceDescriptionsListHandler::FamilySearchSourceDescriptionsListHandler(
    FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

void FamilySearchSourceDescriptionsListHandler::start()
{
    // Starting again makes replies of the earlier run stale: if that run had number 1, the counter
    // is now 2 and its callbacks return early.
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    tell([this](FamilySearchSourceDescriptionsListHandlerDelegate *d) {
        d->familySearchSourceDescriptionsListHandlerWillUpdateData(this);
    });
    QPointer<FamilySearchSourceDescriptionsListHandler> self(this);
    FamilySearchSourceBoxRequests::readSourceFolders(
        documentManager(), [self, generation](const Error &error, const QList<FamilySearchSourceFolder> &folders) {
            if (!self || generation != self->m_generation)
                return;
            // The folders and the flattened list of an earlier run stay in place here; the
            // delegates still get the call that ends the update.
            if (error) {
                self->reportError(error);
                self->tell([&](FamilySearchSourceDescriptionsListHandlerDelegate *d) {
                    d->familySearchSourceDescriptionsListHandlerDidUpdateData(self);
                });
                return;
            }
            self->m_folders = folders;
            // One empty list per folder, so that readNextFolder() can assign by index and
            // rebuild() finds nothing for folders not read yet.
            self->m_descriptions = QList<QList<FamilySearchSourceDescription>>(folders.size());
            self->readNextFolder(0, generation);
        });
}

void FamilySearchSourceDescriptionsListHandler::stop()
{
    // Invalidates the requests still under way, whose callbacks compare their number with this
    // one.
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

void FamilySearchSourceDescriptionsListHandler::readNextFolder(int index, quint64 generation)
{
    // Past the last folder the run is complete. With no folders at all this holds at once for
    // index 0.
    if (index >= m_folders.size()) {
        rebuild();
        setState(StateFinished);
        tell([this](FamilySearchSourceDescriptionsListHandlerDelegate *d) {
            d->familySearchSourceDescriptionsListHandlerDidUpdateData(this);
        });
        return;
    }
    QPointer<FamilySearchSourceDescriptionsListHandler> self(this);
    FamilySearchSourceBoxRequests::readSourceDescriptionsOfFolder(
        documentManager(), m_folders.at(index).familySearchID(),
        [self, index, generation](const Error &error, const QList<FamilySearchSourceDescription> &descriptions) {
            if (!self || generation != self->m_generation)
                return;
            if (error) {
                self->reportError(error);
                // Descriptions read before the error are still shown; without a filter, the failed
                // folder and those after it appear with no descriptions.
                self->rebuild();
                self->tell([&](FamilySearchSourceDescriptionsListHandlerDelegate *d) {
                    d->familySearchSourceDescriptionsListHandlerDidUpdateData(self);
                });
                return;
            }
            self->m_descriptions[index] = descriptions;
            // The next request goes out only after this reply is stored, so one folder is read at
            // a time.
            self->readNextFolder(index + 1, generation);
        });
}

void FamilySearchSourceDescriptionsListHandler::setFilterString(const QString &filter)
{
    const QString trimmed = filter.trimmed();
    if (trimmed == m_filter)
        return;
    m_filter = trimmed;
    rebuild();
    tell([this](FamilySearchSourceDescriptionsListHandlerDelegate *d) { d->needsToReloadSourceDescriptionsList(this); });
}

void FamilySearchSourceDescriptionsListHandler::rebuild()
{
    m_flattened.clear();
    for (int i = 0; i < m_folders.size(); ++i) {
        const FamilySearchSourceFolder &folder = m_folders.at(i);
        // With the filter "cens", a folder titled "Census" keeps all its descriptions, while one
        // titled "Letters" keeps just those with "cens" in the displayed title or first citation.
        const bool folderMatches = !m_filter.isEmpty() && folder.titleToDisplay().contains(m_filter, Qt::CaseInsensitive);
        QList<Entry> descriptions;
        for (const FamilySearchSourceDescription &description : m_descriptions.value(i))
            if (m_filter.isEmpty() || folderMatches
                || description.titleToDisplay().contains(m_filter, Qt::CaseInsensitive)
                || description.citationToDisplay().contains(m_filter, Qt::CaseInsensitive))
                descriptions << description;
        // Without a filter an empty folder stays in the list.
        if (descriptions.isEmpty() && !m_filter.isEmpty())
            continue;
        m_flattened << folder;
        m_flattened << descriptions;
    }
}
