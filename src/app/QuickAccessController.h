#pragma once

#include "core/model/BaseObject.h"
#include "app/DocumentMenuActions.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class DocumentMenuTarget;
class ManagedObjectContext;
class QAction;
class QMenu;
class QuickAccessControllerEditBookmarksDialog;

// The bookmarks menu of a document: persons, families, sources, places and media marked as
// bookmarked, each section under a headline with its count and, on a writable database, an item
// that opens the sheet to edit that section's bookmarks. Choosing an object replaces the whole
// path of the document's window with the object's edit pane. The menu is built anew each time.
class QuickAccessController : public QObject
{
    Q_OBJECT
public:
    static constexpr int MediaTitleMaximumLength = 40;
    static constexpr int ImageSize = 14;

    // document: the document's menu commands (not owned).
    explicit QuickAccessController(DocumentMenuActions *document, QObject *parent = nullptr);
    ~QuickAccessController() override;
    void teardown();

    DocumentMenuActions *document() const { return m_document; }

    // A new menu; the caller owns it.
    QMenu *menuForQuickAccessController(QWidget *parent = nullptr);

    void openPerson(QAction *sender);
    void openFamily(QAction *sender);
    void openSource(QAction *sender);
    void openPlace(QAction *sender);
    void openMedia(QAction *sender);
    void editBookmarkedPersons();
    void editBookmarkedFamilies();
    void editBookmarkedSources();
    void editBookmarkedPlaces();
    void editBookmarkedMedias();
    // The sheet last opened by one of the edit commands (null when none is open).
    QuickAccessControllerEditBookmarksDialog *openDialog() const { return m_dialog.get(); }

    // A medium's title in the menu: its first 40 characters and "…" when longer.
    static QString shortenedMediaTitle(const QString &title);
    // The object of an item of the menus: the item's data holds the object's stable ID, which
    // resolves to nothing once the object is gone.
    static BaseObject *representedObject(const QAction *action, ManagedObjectContext *context);
    static void setRepresentedObject(QAction *action, BaseObject *object);
    // Objects sorted ascending by a key with a localized comparison.
    static ObjectList sortedObjects(ObjectList objects, const QString &key);

private:
    void openObject(QAction *sender, bool mediaItself);
    void editBookmarks(const QString &entityName);
    DocumentMenuTarget *target() const;

    QPointer<DocumentMenuActions> m_document;
    std::shared_ptr<QuickAccessControllerEditBookmarksDialog> m_dialog;
    bool m_tornDown = false;
};
