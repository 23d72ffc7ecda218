#pragma once

#include "core/model/BaseObject.h"
#include "panes/BaseOptionsFunctionPaneController.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <vector>

struct AttributeDescription;
class ButtonBarButton;
class ButtonBarPopUpButton;
class DatabaseChangesController;
class ManagedObjectContext;
class PlaceholderView;
class QLineEdit;
class QMenu;
class QTimer;
class QTreeView;

// The log as an outline: the entries (filtered and sorted by the pane) with their sub-entries
// as children. Column 0 is the object or the changed key, column 1 the date or the values.
class ChangeLogPane_OutlineModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;
    void setEntries(ObjectList entries);
    const ObjectList &entries() const { return m_entries; }
    BaseObject *objectForIndex(const QModelIndex &index) const;
    QModelIndex indexForEntry(const BaseObject *entry) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ObjectList m_entries;
};

// What the pane's filter and sorting read of each entry, taken once per entry and kept in date
// order while the log changes, so that a refetch over a long log compares numbers and folded
// texts instead of asking each entry for its values again. Each name is folded and kept once;
// a row holds its number.
class ChangeLogPane_EntryIndex
{
public:
    enum EntityKind : quint8 { OtherKind = 0, PersonKind = 1, FamilyKind = 2, SourceKind = 3 };

    // The entries matching the words (each contained in the object's name or in one of the
    // values before and after its changes, ignoring case and accents), the kind (0 any, or an EntityKind) and the state (0 any, 1 objects still
    // present, 2 objects deleted), oldest or newest first; entries of the same date keep the
    // order the context lists them in.
    ObjectList entries(ManagedObjectContext *context, const QStringList &words, int kind, int state,
                       bool ascending);
    // Notes one batch of the context's changes; only change-log entries are kept.
    void noteChanges(const ObjectList &inserted, const ObjectList &updated, const ObjectList &deleted);
    void clear();
    size_t size() const { return m_rows.size(); }
    // Reads the names of up to count more entries, then the values of their changes; true
    // once every name and value is read.
    bool readSomeNames(int count);

private:
    static constexpr int NoName = -1;
    static constexpr int NameNotRead = -2;
    struct Row
    {
        BaseObject *entry = nullptr;
        qint64 date = 0;
        int name = NameNotRead; // in m_foldedNames, or NoName, or NameNotRead
        // The numbers of its changes' values (in m_foldedValues), m_valueRefs[valuesAt …].
        quint32 valuesAt = 0;
        quint32 valueCount = 0;
        quint8 kind = OtherKind;
        bool valuesRead = false;
    };
    void rebuild(ManagedObjectContext *context);
    int nameNumber(const BaseObject *entry);
    void bringUpToDate(ManagedObjectContext *context);
    Row rowFor(BaseObject *entry, bool withName);
    bool lookUpAttributes(const BaseObject *entry);
    // Reads the values before and after the row's changes, as shown.
    void readValues(Row &row);
    // Reads up to count more names; answers how many of the count are left.
    int readNames(int count);
    void forgetRow(const Row &row);

    std::vector<Row> m_rows; // by date, then in the order the context lists them
    std::vector<QString> m_foldedNames;
    QHash<QString, int> m_nameNumbers; // the name as stored → its number
    // The values of the changes, each folded and kept once, as the names are.
    std::vector<QString> m_foldedValues;
    QHash<QString, int> m_valueNumbers;
    std::vector<int> m_valueRefs;
    size_t m_unreadValueRows = 0;
    size_t m_valueCursor = 0;
    ObjectList m_inserted;
    ObjectList m_updated;
    size_t m_unnamedRows = 0;
    size_t m_nameCursor = 0;
    bool m_deletions = false;
    bool m_built = false;
    qint64 m_lastRowID = 0;
    const AttributeDescription *m_dateAttribute = nullptr;
    const AttributeDescription *m_nameAttribute = nullptr;
    const AttributeDescription *m_entityAttribute = nullptr;
    const AttributeDescription *m_keyAttribute = nullptr;
    const AttributeDescription *m_oldValueAttribute = nullptr;
    const AttributeDescription *m_newValueAttribute = nullptr;
};

// The whole change log of the database: filter by words, object kind and whether the object
// still exists; newest or oldest first; opens the changed object's editor, deletes entries
// and purges old ones after a question. The filter is a structured predicate with the words
// as values, so quotes, "%" or "AND" in them are plain text.
class ChangeLogPane : public BaseOptionsFunctionPaneController
{
    Q_OBJECT
public:
    static inline const QString IncludedEntryTypesKey = QStringLiteral("includedEntryTypes");
    static inline const QString IncludedEntryStatesKey = QStringLiteral("includedEntryStates");
    static inline const QString SortingKey = QStringLiteral("sorting");
    static inline const QString ExpandedItemURIsKey = QStringLiteral("expandedItemURIs");
    static inline const QString LastUsedScrollRectKey = QStringLiteral("lastUsedScrollRect");
    static constexpr int RefreshDelayMSecs = 100;

    explicit ChangeLogPane(const FunctionPaneDescriptionPtr &description);
    ~ChangeLogPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool displayLoadingScreenPriorToOpen() { return true; }
    int pathPaneBackgroundMode() const override { return 10; }
    QVariant defaultValueForKey(const QString &key) const override;
    void preferenceValueForKeyHasBeenChanged(const QString &key) override;

    static constexpr int SearchDelayMSecs = 100;
    static constexpr int NamesPerSlice = 50000;

    void rebuildFilterPredicate();
    void delayedRefreshObjects();
    // Whether words or options hide some of the log.
    bool isFiltering() const;

    void reveal();
    void deleteLogEntry();
    void purgeAll();
    void purgeAllDeleted();
    void purgeOlderLastYear();
    void purgeOlderLastMonth();
    void purgeOlderLastWeek();
    void purgeOlderLastDay();
    void purgeOlderLastHour();
    void expandItemsAndRestoreScrollPosition();
    void updatePlaceholder();

    DatabaseChangesController *databaseChangesController() const;
    QTreeView *outlineView() const { return m_outlineView; }
    ChangeLogPane_OutlineModel *outlineModel() const { return m_model; }
    PlaceholderView *currentPlaceholderView() const { return m_placeholder; }
    QLineEdit *searchField() const { return m_searchField; }
    ButtonBarButton *revealButton() const { return m_revealButton; }
    ButtonBarButton *deleteButton() const { return m_deleteButton; }
    ButtonBarPopUpButton *purgePopupButton() const { return m_purgePopupButton; }
    QMenu *purgeMenu() const { return m_purgeMenu; }
    ObjectList selectedItems() const;

    QString optionsNibName() const override { return QStringLiteral("ChangeLogPaneOptions"); }
    OptionsPresenter *createOptionsPresenter(BaseOptionsController *controller,
                                             const QString &nibName) override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void teardown() override;

protected:
    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refetch();
    void updateButtonStates();
    void purgeBefore(const QDateTime &date);
    void askAndPurge(const class Question &question, std::function<void()> purge);
    void rebuildPurgeMenu();
    void rememberExpanded(const QModelIndex &index, bool expanded);
    QWidget *buildOptionsView();

    QPointer<QWidget> m_content;
    QPointer<QTreeView> m_outlineView;
    ChangeLogPane_OutlineModel *m_model = nullptr;
    QPointer<PlaceholderView> m_placeholder;
    QPointer<QLineEdit> m_searchField;
    QPointer<ButtonBarButton> m_revealButton;
    QPointer<ButtonBarButton> m_deleteButton;
    QPointer<ButtonBarPopUpButton> m_purgePopupButton;
    QPointer<QMenu> m_purgeMenu;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_searchTimer = nullptr;
    QTimer *m_namesTimer = nullptr;
    ChangeLogPane_EntryIndex m_index;
    QStringList m_searchWords;
    int m_entryTypes = 0;
    int m_entryStates = 0;
    bool m_sortAscending = false;
    bool m_paneAdded = false;
    QSet<BaseObject *> m_expandedEntries;
    bool m_restoring = false;
    QMetaObject::Connection m_contextConnection;
    bool m_paneTornDown = false;
};
