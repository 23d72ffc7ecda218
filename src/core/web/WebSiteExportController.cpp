/*
 * Ties one editable web site to three results: an in-memory preview, a stored record and a set of
 * exported files. Changes reported by the site's configuration and themes restart a short timer,
 * which replaces the preview with one built from a fresh snapshot. An export takes its own
 * snapshot, and a worker writes the pages while calling back to the main thread for person
 * details, progress and the final answer. The cancel flag and the torn-down flag tie these
 * together, so an export that outlives the controller ends without reporting. The folder functions
 * at the end are independent of that state and decide what may be cleared before an export is
 * written.
 */
#include "WebSiteExportController.h"

#include "WebSite.h"
#include "WebSiteBaseTheme.h"
#include "WebSiteConfiguration.h"

#include "core/media/RegularFileReader.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedWebsite.h"

#include "platform/L10n.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

WebSiteExportController::WebSiteExportController(ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_previewTimer(new QTimer(this))
{
    // Single shot with a restart on every change: edits at 0, 100 and 200 ms lead to one rebuild,
    // at about 350 ms.
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(150);
    connect(m_previewTimer, &QTimer::timeout, this, &WebSiteExportController::rebuildPreview);
}

WebSiteExportController::~WebSiteExportController()
{
    teardown();
}

// May run twice, since the destructor calls it again after an explicit call; the flag makes the
// second run do nothing. The flag is also what silences progress and completion callbacks already
// queued by a worker.
void WebSiteExportController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Raised early because the worker may be waiting for person details that the main thread has
    // yet to deliver; it sees the flag at its next 50 ms poll and gives up.
    if (m_cancelExport)
        m_cancelExport->store(true);
    m_previewTimer->stop();
    stopObservingConfigurations();
    if (m_webSite)
        m_webSite->observable().removeObserver(this);
    m_delegates.clear();
    m_observable.removeAllObservers();
    m_preview.reset();
}

// The context is held by a guarded pointer that clears itself when the context is destroyed, so
// the answer is then null rather than dangling.
ManagedObjectContext *WebSiteExportController::managedObjectContext() const
{
    return qobject_cast<ManagedObjectContext *>(m_context.data());
}

// The record is a raw pointer, so the guard on its context is tested before the record is touched:
// once the context is gone, isDeleted() is not called on it. Null also stands for a deleted record
// and for a site set without one.
SavedWebsite *WebSiteExportController::savedWebsite() const
{
    return m_savedWebsiteGuard && m_savedWebsite && !m_savedWebsite->isDeleted() ? m_savedWebsite : nullptr;
}

void WebSiteExportController::setWebSite(std::unique_ptr<WebSite> webSite, SavedWebsite *savedWebsite)
{
    // The old site's configurations and observable must be released while that site still exists;
    // the move assignment below destroys it.
    stopObservingConfigurations();
    if (m_webSite)
        m_webSite->observable().removeObserver(this);
    m_observable.willChangeValueForKey(SelectedWebSiteThemeKey);
    m_webSite = std::move(webSite);
    m_savedWebsite = savedWebsite;
    m_savedWebsiteGuard = savedWebsite ? savedWebsite->managedObjectContext() : nullptr;
    // Baseline for webSiteWasModified(): the serialized form at the moment the site was handed
    // over, so a new site starts out as unmodified.
    m_storedData = m_webSite ? m_webSite->storedData() : QByteArray();
    m_observable.didChangeValueForKey(SelectedWebSiteThemeKey);
    if (m_webSite) {
        m_webSite->observable().addObserver(this, WebSite::ThemesKey, [this](const QString &, bool) {
            // The list changed (a theme added, removed, reset or moved): follow the new ones and
            // the selection, which may have moved to another theme.
            stopObservingConfigurations();
            observeConfigurations();
            m_observable.willChangeValueForKey(SelectedWebSiteThemeKey);
            m_observable.didChangeValueForKey(SelectedWebSiteThemeKey);
            schedulePreviewRebuild();
        });
        observeConfigurations();
    }
}

// Takes one usage count and one delegate registration per configuration, and remembers exactly
// which ones in the list. The site's theme list can change later, so the release has to work from
// the remembered list and not from the site.
void WebSiteExportController::observeConfigurations()
{
    if (!m_webSite)
        return;
    m_observedConfigurations.append(m_webSite->webSiteConfiguration());
    for (WebSiteBaseTheme *theme : m_webSite->themes())
        m_observedConfigurations.append(theme);
    for (BaseConfiguration *configuration : std::as_const(m_observedConfigurations)) {
        configuration->increaseUsageCountOfConfiguration();
        configuration->addDelegate(this);
    }
}

void WebSiteExportController::stopObservingConfigurations()
{
    // The member is emptied before anything is released, so a second call finds an empty list and
    // cannot return a usage count twice.
    const QList<BaseConfiguration *> observed = std::exchange(m_observedConfigurations, {});
    for (BaseConfiguration *configuration : observed) {
        configuration->removeDelegate(this);
        configuration->returnConfiguration();
    }
}

void WebSiteExportController::didChangeValueForPropertyName(const QString &propertyName, const QVariant &,
                                                            const QVariant &, BaseConfiguration *configuration)
{
    // The upload settings kept with the site change nothing on its pages.
    if (configuration == webSiteConfiguration() && propertyName.startsWith(QLatin1String("ftp")))
        return;
    // The site's own configuration is excluded because the announcement concerns theme names. The
    // will/did pair is sent after the change has already happened, so observers cannot read the
    // old title in the first call.
    if (propertyName == WebSiteBaseTheme::ThemeTitleKey && configuration != webSiteConfiguration()) {
        m_observable.willChangeValueForKey(ThemeTitlesKey);
        m_observable.didChangeValueForKey(ThemeTitlesKey);
    }
    schedulePreviewRebuild();
}

// Does nothing until a first preview exists, so changing settings does not render pages nobody has
// asked for; the first build comes from setupAndLoadWebsite() or previewContentsOfPath().
void WebSiteExportController::schedulePreviewRebuild()
{
    if (m_preview && !m_tornDown)
        m_previewTimer->start();
}

// Builds at once, without the timer, because the counts compared next come from the new snapshot.
// With 800 persons in the tree and 500 in the preview the delegates are told; with 300 in both
// they are not.
void WebSiteExportController::setupAndLoadWebsite()
{
    rebuildPreview();
    if (m_preview && totalPersonCount() > previewPersonCount())
        m_delegates.forEach(
            [&](WebSiteExportControllerDelegateProtocol *d) { d->webSiteExportControllerLimitedPersonsForPreview(this); });
}

void WebSiteExportController::rebuildPreview()
{
    if (m_tornDown || !m_webSite)
        return;
    auto snapshot = WebSiteSnapshot::snapshotOfTree(managedObjectContext(), *m_webSite->webSiteConfiguration(),
                                                    m_webSite->selectedTheme(), PreviewPersonLimit);
    m_preview = std::make_unique<WebSiteWriter>(std::move(snapshot), WebSiteWriter::LocalViewingExportMode);
    // The revision grows with each rebuild (?r=1, then ?r=2), so assets of a new preview get
    // addresses that differ from those of the one before.
    m_preview->setAssetQuery(QStringLiteral("?r=%1").arg(++m_previewRevision));
    m_delegates.forEach(
        [&](WebSiteExportControllerDelegateProtocol *d) { d->webSiteExportControllerPreviewDidChange(this); });
}

// Builds the preview on demand, which also notifies the delegates before this call returns.
// Leading slashes are dropped and a folder stands for its index page: "/" becomes "index.html" and
// "/a/" becomes "a/index.html". The mime type is set even when no preview can be built and found
// is false.
QByteArray WebSiteExportController::previewContentsOfPath(const QString &path, QString *mimeType, bool *found)
{
    if (!m_preview)
        rebuildPreview();
    QString file = path;
    while (file.startsWith(u'/'))
        file.remove(0, 1);
    if (file.isEmpty() || file.endsWith(u'/'))
        file += QStringLiteral("index.html");
    if (mimeType)
        *mimeType = WebSiteWriter::mimeTypeForPath(file);
    if (!m_preview) {
        if (found)
            *found = false;
        return {};
    }
    return m_preview->contentsOfPath(file, found);
}

int WebSiteExportController::previewPersonCount() const
{
    return m_preview ? int(m_preview->snapshot().persons.size()) : 0;
}

int WebSiteExportController::totalPersonCount() const
{
    return m_preview ? m_preview->snapshot().totalPersonCount : 0;
}

WebSiteConfiguration *WebSiteExportController::webSiteConfiguration() const
{
    return m_webSite ? m_webSite->webSiteConfiguration() : nullptr;
}

QList<WebSiteBaseTheme *> WebSiteExportController::themes() const
{
    return m_webSite ? m_webSite->themes() : QList<WebSiteBaseTheme *>();
}

WebSiteBaseTheme *WebSiteExportController::selectedWebSiteTheme() const
{
    return m_webSite ? m_webSite->selectedTheme() : nullptr;
}

void WebSiteExportController::setSelectedWebSiteTheme(WebSiteBaseTheme *theme)
{
    // Choosing the current theme again returns early, so it causes neither an announcement nor a
    // rebuild.
    if (!m_webSite || theme == m_webSite->selectedTheme())
        return;
    m_observable.willChangeValueForKey(SelectedWebSiteThemeKey);
    m_webSite->setSelectedTheme(theme);
    m_observable.didChangeValueForKey(SelectedWebSiteThemeKey);
    schedulePreviewRebuild();
}

// Compares serialized bytes instead of keeping a dirty flag, so an edit that is later undone to
// the same data counts as unmodified. Each call serializes the whole site.
bool WebSiteExportController::webSiteWasModified() const
{
    return m_webSite && m_webSite->storedData() != m_storedData;
}

// The baseline moves only when the record took the data or there is no record. After a failed
// store, or in a read-only tree, the site still counts as modified. The handler runs in all of
// these cases, before this function returns, and gets no result.
void WebSiteExportController::storeWebSiteWithCompletionHandler(const std::function<void()> &completion)
{
    ManagedObjectContext *context = managedObjectContext();
    SavedWebsite *record = savedWebsite();
    if (m_webSite && context && !context->isReadOnly()) {
        if (record && record->storeWebSite(*m_webSite))
            m_storedData = m_webSite->storedData();
        else if (!record)
            m_storedData = m_webSite->storedData();
    }
    if (completion)
        completion();
}

void WebSiteExportController::exportWebSiteToURL(const QString &folderPath, int mode,
                                                 const ProgressHandler &progressHandler,
                                                 const CompletionHandler &completionHandler)
{
    // A refused call answers through the handler before returning and leaves an export already
    // running untouched.
    if (m_exporting || !m_webSite) {
        if (completionHandler)
            completionHandler(Error(ErrorDomain, 1, QStringLiteral("An export is already running.")), {});
        return;
    }
    m_exporting = true;
    // The persons' details are taken a slice at a time while the pages are written, so that a
    // large tree's site never holds them all.
    auto snapshot = WebSiteSnapshot::snapshotOfTree(managedObjectContext(), *m_webSite->webSiteConfiguration(),
                                                    m_webSite->selectedTheme(), -1, true);
    auto writer = std::make_shared<WebSiteWriter>(snapshot, mode);
    // Each export gets its own flag, shared with the worker, so the worker can still read it after
    // the controller is destroyed.
    m_cancelExport = std::make_shared<std::atomic_bool>(false);
    auto cancelled = m_cancelExport;
    QPointer<WebSiteExportController> self(this);
    // The worker reports through an object of the main thread that lives as long as the worker
    // holds it; the controller itself may be gone by then, and only the main thread asks.
    std::shared_ptr<QObject> relay(new QObject, [](QObject *object) { object->deleteLater(); });
    // Called on the worker thread, so it only posts to the main thread. Progress and the final
    // answer are posted to the same relay and therefore arrive in the order they were sent,
    // progress first.
    auto progress = [relay, self, progressHandler](int percent) {
        QMetaObject::invokeMethod(
            relay.get(), [self, progressHandler, percent] {
                if (self && !self->m_tornDown && progressHandler)
                    progressHandler(percent, QString());
            },
            Qt::QueuedConnection);
    };
    // A slice's details come from the tree on the main thread; the worker waits for them, and
    // stops waiting when the export is cancelled (the controller torn down).
    auto fillPersonDetails = [relay, snapshot, cancelled](int first, int count) {
        // Both are shared rather than local to the wait: after a cancel the worker returns while
        // the posted call may still be queued, and that call must not write into variables that
        // are gone.
        auto filled = std::make_shared<QSemaphore>(0);
        auto answer = std::make_shared<std::atomic_bool>(false);
        QMetaObject::invokeMethod(
            relay.get(), [snapshot, cancelled, first, count, filled, answer] {
                // The answer is stored before the semaphore is released, so the worker reads it
                // only once it is final. Checking the flag again keeps a call that was queued
                // before a cancel from reading the tree.
                answer->store(!cancelled->load() && snapshot->fillPersonDetails(first, count));
                filled->release();
            },
            Qt::QueuedConnection);
        // The wait is cut into 50 ms steps so that a cancel is noticed even if the main thread
        // does not get round to the posted call. A main thread that blocked waiting for this
        // worker would hold up the details the worker needs.
        while (!filled->tryAcquire(1, 50))
            if (cancelled->load())
                return false;
        return answer->load();
    };
    if (progressHandler)
        progressHandler(0, QString());
    (void)QtConcurrent::run([relay, self, writer, folderPath, cancelled, progress, completionHandler,
                             fillPersonDetails] {
        const Error error = writer->writeToFolder(folderPath, progress, cancelled.get(), fillPersonDetails);
        // The answer holds the relay too: were the worker's reference the last, the relay would be
        // deleted from this thread, and that deletion could overtake the answer and lose it.
        QMetaObject::invokeMethod(
            relay.get(), [relay, self, writer, error, completionHandler] {
                if (!self || self->m_tornDown)
                    return;
                // Cleared before the completion handler runs, so the handler can start the next
                // export.
                self->m_exporting = false;
                QStringList written;
                // On an error the list of written persons stays empty and the record keeps its
                // previous export date.
                if (!error) {
                    for (const WebSiteSnapshot::Person &person : writer->snapshot().persons)
                        written.append(person.identifier);
                    SavedWebsite *record = self->savedWebsite();
                    ManagedObjectContext *context = self->managedObjectContext();
                    if (record && context && !context->isReadOnly()) {
                        record->setLastExportDate(QDateTime::currentDateTimeUtc());
                        context->processPendingChanges();
                    }
                }
                if (completionHandler)
                    completionHandler(error, written);
            },
            Qt::QueuedConnection);
    });
}

namespace {

// What an earlier export left in its folder: the files of it the marker lists (found by a walk
// that never follows a link) and the folders they lie in, deepest first. False when the
// folder holds anything else - a file the marker does not list, a link, a folder without any
// listed file - or its marker lists nothing.
bool earlierExportFiles(const QString &path, QStringList *files, QStringList *folders)
{
    // A marker that is no plain file (a link, a pipe) is none of ours.
    bool read = false;
    const QByteArray marker = RegularFileReader::readAll(
        QDir(path).filePath(WebSiteWriter::MarkerFileName), 64LL * 1024 * 1024, &read);
    QSet<QString> listed;
    if (!read || QFileInfo(QDir(path).filePath(WebSiteWriter::MarkerFileName)).isSymLink()
        || !WebSiteWriter::pathsListedInMarker(marker, &listed))
        return false;
    QSet<QString> listedFolders;
    // Derives every parent folder of a listed file: "a/b/c.html" yields "a" and "a/b". A folder
    // met in the walk that is not in this set holds no listed file, which makes the whole folder
    // foreign.
    for (const QString &file : std::as_const(listed))
        for (qsizetype slash = file.indexOf(u'/'); slash > 0; slash = file.indexOf(u'/', slash + 1))
            listedFolders.insert(file.left(slash));

    const QDir root(path);
    // Folders still to be read, as paths relative to the root; the empty string is the root
    // itself. Relative names with forward slashes are what the marker's entries are compared with.
    QStringList pending{QString()};
    while (!pending.isEmpty()) {
        const QString relative = pending.takeLast();
        const QDir folder(relative.isEmpty() ? path : root.filePath(relative));
        // Hidden and system entries are asked for as well; otherwise a hidden file of the user's
        // would go unseen and the folder would pass as an earlier export.
        const QFileInfoList entries = folder.entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
        for (const QFileInfo &entry : entries) {
            const QString name = relative.isEmpty() ? entry.fileName()
                                                    : relative + u'/' + entry.fileName();
            // Tested before isDir(), which answers true for a link to a folder and would lead the
            // walk outside the root.
            if (entry.isSymLink())
                return false;
            if (entry.isDir()) {
                if (!listedFolders.contains(name))
                    return false;
                pending.append(name);
                folders->append(name);
            } else if (entry.isFile() && (listed.contains(name) || name == WebSiteWriter::MarkerFileName)) {
                // The marker is left out of the list; prepareExportFolderAtPath() removes it in a
                // step of its own. The names are relative, so only a marker directly in the root
                // matches here.
                if (name != WebSiteWriter::MarkerFileName)
                    files->append(name);
            } else {
                return false;
            }
        }
    }
    // Deepest first, so that each folder is empty when its turn comes.
    std::sort(folders->begin(), folders->end(), [](const QString &a, const QString &b) {
        // Depth is the number of slashes: "a/b/c" (2) comes before "a/b" (1), which comes before
        // "a" (0).
        return a.count(u'/') > b.count(u'/');
    });
    return true;
}

} // namespace

WebSiteExportController::ExportFolderState WebSiteExportController::exportFolderStateAtPath(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone looks missing. The extra test sends
    // it on to be classed as foreign, as are a plain file and a link to a folder.
    if (!info.exists() && !info.isSymLink())
        return MissingExportFolder;
    if (!info.isDir() || info.isSymLink())
        return ForeignExportFolder;
    QDir dir(path);
    if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return EmptyExportFolder;
    QStringList files;
    QStringList folders;
    return earlierExportFiles(path, &files, &folders) ? EarlierExportFolder : ForeignExportFolder;
}

// Each case that succeeds falls through to the common check at the end, which creates the folder
// if needed and tests that it is writable. A default Error means success; the codes 3 to 6 tell
// the failures apart.
Error WebSiteExportController::prepareExportFolderAtPath(const QString &path, bool moveForeignFolderToTrash)
{
    auto failure = [&](int code, const QString &why) {
        return Error(ErrorDomain, code, why.arg(QDir::toNativeSeparators(path)));
    };
    QStringList files;
    QStringList folders;
    switch (exportFolderStateAtPath(path)) {
    case EmptyExportFolder:
        break;
    case EarlierExportFolder: {
        // Only what the earlier export wrote goes; what came in since stays where it is.
        if (!earlierExportFiles(path, &files, &folders))
            return failure(4, QStringLiteral("“%1” is not empty and was kept."));
        const QDir root(path);
        bool removed = true;
        // remove() stands left of the &&, so one file that cannot be removed does not keep the
        // others from being tried.
        for (const QString &file : std::as_const(files))
            removed = QFile::remove(root.filePath(file)) && removed;
        // rmdir() removes empty folders only, so a folder that gained a file after the walk stays
        // with its content. That is no failure, and the result is not looked at.
        for (const QString &folder : std::as_const(folders))
            root.rmdir(folder);
        removed = QFile::remove(root.filePath(WebSiteWriter::MarkerFileName)) && removed;
        if (!removed)
            return failure(3, QStringLiteral("The earlier web site in “%1” could not be replaced."));
        break;
    }
    case ForeignExportFolder:
        if (!moveForeignFolderToTrash)
            return failure(4, QStringLiteral("“%1” is not empty and was kept."));
        if (!QFile::moveToTrash(path))
            return failure(5, QStringLiteral("“%1” could not be moved to the trash, so it was kept."));
        break;
    case MissingExportFolder:
        break;
    }
    // mkpath() also succeeds for a folder that already exists, so this one line serves the kept
    // folder, the missing one and the one just moved to the trash.
    if (!QDir().mkpath(path) || !QFileInfo(path).isWritable())
        return failure(6, QStringLiteral("The folder “%1” could not be created or is not writable."));
    return {};
}
