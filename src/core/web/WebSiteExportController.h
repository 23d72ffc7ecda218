#pragma once

#include "WebSiteWriter.h"

#include "core/configuration/ConfigurationDelegate.h"

#include "platform/DelegateList.h"
#include "platform/Error.h"
#include "platform/Observable.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class ManagedObjectContext;
class QTimer;
class SavedWebsite;
class WebSite;
class WebSiteBaseTheme;
class WebSiteConfiguration;
class WebSiteExportController;

// What the web site editor hears from its controller. Every operation is optional.
class WebSiteExportControllerDelegateProtocol
{
public:
    virtual ~WebSiteExportControllerDelegateProtocol() = default;
    // The preview shows fewer persons than the site will.
    virtual void webSiteExportControllerLimitedPersonsForPreview(WebSiteExportController *controller)
    {
        Q_UNUSED(controller)
    }
    // The preview's pages changed (the settings or a theme did): views showing them reload.
    virtual void webSiteExportControllerPreviewDidChange(WebSiteExportController *controller) { Q_UNUSED(controller) }
};

// Edits, previews, stores and exports one web site of a tree. The preview is rendered in memory
// for at most PreviewPersonLimit persons; an export takes a snapshot of the tree on the main
// thread and writes the files on a worker thread, reporting progress and completion on the main
// thread. Main thread only.
class WebSiteExportController : public QObject, private ConfigurationDelegate
{
    Q_OBJECT
public:
    static constexpr int PreviewPersonLimit = 500;
    static inline const QString SelectedWebSiteThemeKey = QStringLiteral("selectedWebSiteTheme");
    // Announced when the name of one of the site's themes changes.
    static inline const QString ThemeTitlesKey = QStringLiteral("themeTitles");
    static inline const QString ErrorDomain = QStringLiteral("WebSiteExport");
    // What is at a folder the user chose for an export.
    enum ExportFolderState { MissingExportFolder, EmptyExportFolder, EarlierExportFolder, ForeignExportFolder };
    using ProgressHandler = std::function<void(int percent, const QString &text)>;
    using CompletionHandler = std::function<void(const Error &error, const QStringList &writtenPersonIdentifiers)>;

    explicit WebSiteExportController(ManagedObjectContext *context, QObject *parent = nullptr);
    ~WebSiteExportController() override;
    void teardown();

    ManagedObjectContext *managedObjectContext() const;
    void addDelegate(WebSiteExportControllerDelegateProtocol *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(WebSiteExportControllerDelegateProtocol *delegate) { m_delegates.removeDelegate(delegate); }

    // The web site edited, and the record it is stored into (may be null: then storing does
    // nothing but forget the changes).
    void setWebSite(std::unique_ptr<WebSite> webSite, SavedWebsite *savedWebsite = nullptr);
    WebSite *webSite() const { return m_webSite.get(); }
    SavedWebsite *savedWebsite() const;

    // Builds the preview and asks the limited-preview question when the preview is cut short.
    void setupAndLoadWebsite();
    // A file of the preview (local-viewing links), with its mime type.
    QByteArray previewContentsOfPath(const QString &path, QString *mimeType = nullptr, bool *found = nullptr);
    int previewPersonCount() const;
    int totalPersonCount() const;

    WebSiteConfiguration *webSiteConfiguration() const;
    QList<WebSiteBaseTheme *> themes() const;
    WebSiteBaseTheme *selectedWebSiteTheme() const;
    void setSelectedWebSiteTheme(WebSiteBaseTheme *theme);
    // Announces "selectedWebSiteTheme" and "themeTitles".
    Observable &observable() { return m_observable; }

    // Whether the web site differs from what its record keeps.
    bool webSiteWasModified() const;
    // Stores the web site into its record (nothing in a read-only tree), then runs the handler.
    void storeWebSiteWithCompletionHandler(const std::function<void()> &completion = {});

    // Writes the site into the existing folder for mode 1 (web server) or 2 (local viewing).
    // The handlers run on the main thread; the completion exactly once (not after teardown).
    void exportWebSiteToURL(const QString &folderPath, int mode, const ProgressHandler &progressHandler,
                            const CompletionHandler &completionHandler);
    bool isExporting() const { return m_exporting; }

    static ExportFolderState exportFolderStateAtPath(const QString &path);
    // An earlier export is a folder holding the marker and only the files it lists; a folder
    // that holds anything else besides (the user's own pages, a link) is foreign.
    // Makes the folder ready for an export: a missing one is created, from an earlier export of
    // ours the files it wrote are removed, a foreign one is moved to the trash only when
    // allowed, else it is kept and the answer is an error. Nothing the program did not write
    // is ever deleted.
    static Error prepareExportFolderAtPath(const QString &path, bool moveForeignFolderToTrash);

private:
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue, const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    void observeConfigurations();
    void stopObservingConfigurations();
    void schedulePreviewRebuild();
    void rebuildPreview();

    QPointer<QObject> m_context;
    QPointer<QObject> m_savedWebsiteGuard;
    SavedWebsite *m_savedWebsite = nullptr;
    std::unique_ptr<WebSite> m_webSite;
    QByteArray m_storedData;
    QList<BaseConfiguration *> m_observedConfigurations;
    std::unique_ptr<WebSiteWriter> m_preview;
    QTimer *m_previewTimer = nullptr;
    DelegateList<WebSiteExportControllerDelegateProtocol> m_delegates;
    Observable m_observable;
    std::shared_ptr<std::atomic_bool> m_cancelExport;
    int m_previewRevision = 0;
    bool m_exporting = false;
    bool m_tornDown = false;
};
