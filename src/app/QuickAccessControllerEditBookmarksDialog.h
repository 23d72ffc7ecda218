#pragma once

#include "core/model/BaseObject.h"
#include "panes/BaseSheet.h"

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QPointer>
#include <QStringList>

#include <memory>

class ManagedObjectContext;
class Predicate;

// The objects of one list of the bookmarks sheet, by stable ID: column "icon" and column
// "label" (the description).
class QuickAccessControllerEditBookmarksDialog_ListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IconColumn = 0, LabelColumn = 1 };
    explicit QuickAccessControllerEditBookmarksDialog_ListModel(ManagedObjectContext *context,
                                                                QObject *parent = nullptr);
    void setObjects(const ObjectList &objects);
    BaseObject *objectAtRow(int row) const;
    ObjectList objects() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ManagedObjectContext *m_context = nullptr;
    QPointer<QObject> m_contextGuard;
    QStringList m_ids;
};

// The sheet that moves objects of one kind between "bookmarked" and "not bookmarked": the
// available objects on the left (filtered by the search words), the bookmarked ones on the
// right; the arrow buttons or a double click move the selected objects across. Changes go
// straight into the objects (and so into the document's unsaved, undoable changes).
class QuickAccessControllerEditBookmarksDialog : public BaseSheet
{
    Q_OBJECT
public:
    QuickAccessControllerEditBookmarksDialog(ManagedObjectContext *context,
                                             const QString &entityName, QObject *parent = nullptr);
    ~QuickAccessControllerEditBookmarksDialog() override;
    void teardown() override;

    QString nibName() const override
    {
        return QStringLiteral("QuickAccessControllerEditBookmarks");
    }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(500, 400); }

    ManagedObjectContext *context() const;
    QString entityName() const { return m_entityName; }

    void add();
    void remove();
    void searchStringChanged();
    // The filter of the available list for a search text: every word must be contained in the
    // description, ignoring case and accents; an empty text filters nothing.
    static Predicate filterPredicateForSearchString(const QString &text);
    void refetch();

    ObjectList availableObjects() const;
    ObjectList bookmarkedObjects() const;
    QTableView *availableTableView() const { return m_availableTableView; }
    QTableView *bookmarkedTableView() const { return m_bookmarkedTableView; }
    QLineEdit *availablePersonsSearchField() const { return m_searchField; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *doneButton() const { return m_doneButton; }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    ObjectList selectedObjects(QTableView *view,
                               QuickAccessControllerEditBookmarksDialog_ListModel *model) const;
    void setBookmarked(const ObjectList &objects, bool bookmarked);
    void updateButtons();

    ManagedObjectContext *m_context = nullptr;
    QPointer<QObject> m_contextGuard; // the context, to notice its end
    QString m_entityName;
    std::unique_ptr<Predicate> m_filter;
    QPointer<QuickAccessControllerEditBookmarksDialog_ListModel> m_availableController;
    QPointer<QuickAccessControllerEditBookmarksDialog_ListModel> m_bookmarkedController;
    QPointer<QLineEdit> m_searchField;
    QPointer<QTableView> m_availableTableView;
    QPointer<QTableView> m_bookmarkedTableView;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_doneButton;
    QMetaObject::Connection m_contextConnection;
    bool m_tornDown = false;
};
