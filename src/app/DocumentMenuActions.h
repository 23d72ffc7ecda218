#pragma once

#include "app/MenuCommandTarget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ApplicationPresenter;
class BaseSheet;
class DocumentMenuTarget;
class DocumentPrinting;
class QWidget;

// The database commands of the menu bar for one document: searching, labels and repositories,
// merging, coordinates, contacts and GEDCOM import, exports, backups, the slideshow settings,
// saving and printing, each with its menu validation. Commands are named as the menu items'
// actions ("openSearchPane", "createBackupNow", ...).
//
// A command whose sheet or pane is made by another part of the program stays disabled until
// that part is there: a sheet command until a factory for it is registered
// (registerSheetFactory) or the sheet class it opens is registered with the sheet registry, a
// pane command until its pane class is registered with the pane registry.
class DocumentMenuActions : public QObject, public MenuCommandTarget
{
    Q_OBJECT
public:
    using SheetFactory = std::function<std::shared_ptr<BaseSheet>(DocumentMenuTarget *target)>;
    // (window for the sheet, message) -> chosen path, empty when cancelled.
    using OpenPanel = std::function<QString(QWidget *window, const QString &message)>;
    // (window, message, proposed file name, the only allowed extension) -> path or empty.
    using SavePanel = std::function<QString(QWidget *window, const QString &message,
                                            const QString &proposedName, const QString &extension)>;
    // Asks whether contacts may be read; the handler gets the answer (on the main thread).
    using ContactsAuthorizer = std::function<void(std::function<void(bool granted)> handler)>;

    static inline const QString PackageExtension = QStringLiteral("alrpkg");
    static inline const QString SearchPaneName = QStringLiteral("SearchPane");
    static inline const QString SearchAndReplacePaneName = QStringLiteral("SearchAndReplacePane");
    static inline const QString ExportGEDCOMPaneName = QStringLiteral("ExportGEDCOMPane");

    explicit DocumentMenuActions(DocumentMenuTarget *target, QObject *parent = nullptr);
    ~DocumentMenuActions() override;
    void teardown();

    DocumentMenuTarget *target() const { return m_target; }
    void setPrinting(DocumentPrinting *printing);
    DocumentPrinting *printing() const;

    // The commands this class answers.
    static QStringList actionNames();
    static bool respondsToAction(const QString &action);
    bool respondsToMenuAction(const QString &action) const override
    {
        return respondsToAction(action);
    }
    // Whether the command is enabled now.
    bool validateMenuAction(const QString &action) const override;
    // Runs the command when it is enabled; false when it was not run.
    bool performMenuAction(const QString &action) override;
    // Whether the sheet or pane the command opens exists in this program.
    static bool isActionAvailable(const QString &action);

    static void registerSheetFactory(const QString &action, SheetFactory factory);
    static void unregisterSheetFactory(const QString &action);

    // The alert every command shows that would write to a read-only database.
    static void showDatabaseIsReadOnlyAlert(ApplicationPresenter *presenter);
    void showDatabaseIsReadOnlyAlert();

    // The commands.
    void openSearchPane();
    void openSearchAndReplacePane();
    void openEditLabelsSheet();
    void openEditSourceRepositoriesSheet();
    void openMergeDatabasesSheet();
    void openMergeDuplicateEntriesSheet();
    void exportSubtreeOfCurrentFamilyTree();
    void removeSubtreeFromCurrentFamilyTree();
    void openFindMissingCoordinatesForPlacesSheet();
    void openAdressBookImport();
    void addGedcomFile();
    void exportGedcomFile();
    void exportALR();
    void openBackupSettings();
    void createBackupNow();
    void showSlideshowConfigurationSheet();
    void saveDocument();

    // Whether any place or place detail lacks coordinates.
    bool anyUnmatchedPlacesPresent() const;

    void setOpenPanel(OpenPanel panel) { m_openPanel = std::move(panel); }
    void setSavePanel(SavePanel panel) { m_savePanel = std::move(panel); }
    void setContactsAuthorizer(ContactsAuthorizer authorizer)
    {
        m_contactsAuthorizer = std::move(authorizer);
    }

signals:
    // A sheet of this document's commands was opened (the command's name).
    void sheetOpened(const QString &action);
    void backupFinished(bool succeeded);
    void gedcomImportFinished(bool anyDataImported);

private:
    bool openSheet(const QString &action);
    void showErrorAsSheet(const QString &message, const QString &informative);
    void showMadeBackupOfPackage(const QString &packagePath);

    DocumentMenuTarget *m_target = nullptr;
    QPointer<QObject> m_printing; // a DocumentPrinting
    OpenPanel m_openPanel;
    SavePanel m_savePanel;
    ContactsAuthorizer m_contactsAuthorizer;
    std::shared_ptr<BaseSheet> m_openSheet;
    bool m_tornDown = false;
};
