#pragma once

#include "SectionedMultiColumnListView.h"
#include "SectionedMultiColumnListViewDelegateProtocol.h"

#include "core/lists/SectionedMultiColumnListInformation.h"
#include "core/model/BaseObject.h"
#include "lists/scopes/ScopeSelectionPopupButton.h"
#include "panes/BaseFloatingWidget.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <optional>

class AlertPresenter;
class ConfigurationView;
class ExternalViewWidget;
class LargeSectionedMultiColumnBaseListWidget;
class ManagedObjectContext;
class ScopesEditSheet;
class SectionedListSearchOptions;

class LargeSectionedMultiColumnBaseListWidgetDelegateProtocol
{
public:
    virtual ~LargeSectionedMultiColumnBaseListWidgetDelegateProtocol() = default;
    // The object chosen (select button, double click, or a new object); the widget closes.
    virtual void largeSectionedMultiColumnBaseListWidgetDidSelectObject(
        LargeSectionedMultiColumnBaseListWidget *widget, BaseObject *object) = 0;
};

// A big popover with every object of one entity in a multi-column list: a search field with
// recent searches, the scope pop-up, the column options, and buttons to select, add and
// delete. The edit panes open it from their list button to find an object among thousands.
// The entity classes give the entity, the sizes, adding, deleting and the context menu; the
// views are built in code under the class's nib name.
class LargeSectionedMultiColumnBaseListWidget : public BaseFloatingWidget,
                                                public SectionedMultiColumnListViewDelegateProtocol,
                                                public ScopeSelectionPopupButtonDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString AutosaveNamePrefix =
        QStringLiteral("AutosaveNameForLargeSectionedMultiColumnList-");
    static inline const QString RecentSearchesKey = QStringLiteral("RecentSearches");
    static constexpr int MaximumRecentSearches = 10;

    // What distinguishes the entity classes.
    struct Traits
    {
        QString entityName;
        QSize minimalSize{100, 100};
        QSize defaultSize{1024, 768};
        int rowHeight = 0; // 0 keeps the list's own
        bool canAdd = false;
    };

    LargeSectionedMultiColumnBaseListWidget(ManagedObjectContext *context,
                                            BaseObject *objectToSelectFirst,
                                            PreferenceStore *objectForHandlingPreferences,
                                            QObject *parent = nullptr);
    LargeSectionedMultiColumnBaseListWidget(const Traits &traits, ManagedObjectContext *context,
                                            BaseObject *objectToSelectFirst,
                                            PreferenceStore *objectForHandlingPreferences,
                                            QObject *parent = nullptr);
    ~LargeSectionedMultiColumnBaseListWidget() override;

    // A widget of one of the entity classes by its class name ("LargeSectionedMultiColumn…
    // ListWidget"), or null.
    static std::shared_ptr<LargeSectionedMultiColumnBaseListWidget>
    createWidgetOfClass(const QString &className, ManagedObjectContext *context,
                        BaseObject *objectToSelectFirst,
                        PreferenceStore *objectForHandlingPreferences);
    static bool isWidgetClassAvailable(const QString &className);

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    BaseObject *objectToSelectFirst() const { return m_objectToSelectFirst; }
    bool allowsMultiselect() const { return m_allowsMultiselect; }
    void setAllowsMultiselect(bool allows) { m_allowsMultiselect = allows; }
    bool runInReadOnlyMode() const { return m_readOnly; }
    void setRunInReadOnlyMode(bool readOnly) { m_readOnly = readOnly; }
    void setLargeSectionedMultiColumnBaseListWidgetDelegate(
        LargeSectionedMultiColumnBaseListWidgetDelegateProtocol *d)
    {
        m_listDelegate = d;
    }

    // --- What the entity classes give ---------------------------------------------------------
    QString entityName() const { return m_traits.entityName; }
    virtual std::optional<SectionedMultiColumnListInformation> multiColumnListInformation() const;
    QSize minimalWidgetSize() const { return m_traits.minimalSize; }
    QSize defaultWidgetSize() const { return m_traits.defaultSize; }
    QSize maximalWidgetSize() const { return {1000000, 1000000}; }
    int listRowHeight() const { return m_traits.rowHeight; }
    // Whether the class can make new objects (the add button exists only then).
    bool canAddObjects() const { return m_traits.canAdd; }

    // The width of the screen (at most the default width) and the window's height less 100,
    // each within the minimal and maximal sizes.
    QSize preferredSizeForScreenSize(const QSize &screenSize, const QSize &windowSize) const;

    // --- The views ----------------------------------------------------------------------------
    SectionedMultiColumnListView *sectionedMultiColumnListView() const { return m_listView; }
    SectionedListSearchOptions *searchOptions() const;
    QLineEdit *searchField() const { return m_searchField; }
    ScopeSelectionPopupButton *scopeSelectionPopupButton() const { return m_scopeButton; }
    QPushButton *selectObjectButton() const { return m_selectButton; }
    QPushButton *addObjectButton() const { return m_addButton; }
    QPushButton *deleteObjectButton() const { return m_deleteButton; }
    QToolButton *optionsButton() const { return m_optionsButton; }
    QWidget *listContentView() const { return m_listContentView; }
    AlertPresenter *openDeleteQuestion() const { return m_deleteQuestion.lock().get(); }
    QStringList recentSearches();

    // --- Actions ------------------------------------------------------------------------------
    void selectObject();
    void addObject();
    // Asks, naming how many go, then deletes exactly the selected objects of this moment.
    void removeObject();
    void deleteObjectsAfterQuestion(const ObjectList &objects);
    // Deletes the objects in one undo step; answers how many.
    int performDeleteObjects(const ObjectList &objects);
    static int deleteObjectsInContext(ManagedObjectContext *context, const ObjectList &objects);
    void openListConfigurationView(QWidget *sender);
    void openSearchConfiguration(QWidget *sender);
    void searchStringChanged(const QString &text);
    void updateButtonsForSelectedObjects();
    // Sets every object to the state the item's title announces (the opposite of the first's).
    static void setObjectsFlag(const ObjectList &objects, const QString &key, bool on);

    // The menu for a right click on selected rows (null: none).
    virtual QMenu *menuForSelectedObjects(const ObjectList &objects);

    // SectionedMultiColumnListViewDelegateProtocol
    void sectionedMultiColumnListViewDidSelectObjects(SectionedMultiColumnListView *,
                                                      const ObjectList &) override;
    void sectionedMultiColumnListViewDidDoubleClickObject(SectionedMultiColumnListView *,
                                                          BaseObject *object) override;
    bool implementsDeleteObjects() const override { return true; }
    void sectionedMultiColumnListViewDeleteObjects(SectionedMultiColumnListView *,
                                                   const ObjectList &objects) override;
    QMenu *sectionedMultiColumnListViewMenuForSelectedObjects(SectionedMultiColumnListView *,
                                                              const ObjectList &objects) override;
    // ScopeSelectionPopupButtonDelegateProtocol
    bool
    scopeSelectionPopupButtonShouldShowEditScopesMenuEntry(ScopeSelectionPopupButton *) override
    {
        return !m_readOnly;
    }
    bool implementsOpenScopesEditSheet() const override { return true; }
    void scopeSelectionPopupButtonOpenScopesEditSheet(ScopeSelectionPopupButton *button,
                                                      SectionedListController *controller) override;

    QString nibName() const override;
    void teardown() override;
    // Registers the code-built views under a class's nib name.
    static void registerNib(const QString &className);

protected:
    // Makes a new object (processing the context's changes is done by the caller).
    virtual BaseObject *createNewObject() { return nullptr; }
    // The menu items the entity classes share.
    void addFlagItem(QMenu *menu, const ObjectList &objects, const QString &key,
                     const char *titleKeyWhenOn, const char *titleKeyWhenOff);
    void addLabelAndDeleteItems(QMenu *menu, const ObjectList &objects, const char *deleteTitleKey);
    // Bookmark (when asked), anything the class adds, private, label and delete.
    QMenu *standardMenuForSelectedObjects(const ObjectList &objects, bool withBookmark,
                                          const char *deleteTitleKey,
                                          const std::function<void(QMenu *)> &addItems = {});

    void nibDidLoad() override;
    void widgetDidOpen() override;
    void widgetWillClose() override;

private:
    void setNibOutlets(QWidget *listContentView, QLineEdit *searchField,
                       ScopeSelectionPopupButton *scopeButton, QToolButton *optionsButton,
                       QPushButton *selectButton, QPushButton *addButton,
                       QPushButton *deleteButton);
    void setupSearchMenu();
    void rememberRecentSearch(const QString &text);
    void chooseObject(BaseObject *object);

    Traits m_traits;
    ManagedObjectContext *m_context;
    BaseObject *m_objectToSelectFirst;
    PreferenceStore *m_objectForHandlingPreferences;
    bool m_allowsMultiselect = false;
    bool m_readOnly = false;
    bool m_chosen = false;
    LargeSectionedMultiColumnBaseListWidgetDelegateProtocol *m_listDelegate = nullptr;
    QPointer<SectionedMultiColumnListView> m_listView;
    QPointer<QWidget> m_listContentView;
    QPointer<QLineEdit> m_searchField;
    QPointer<ScopeSelectionPopupButton> m_scopeButton;
    QPointer<QToolButton> m_optionsButton;
    QPointer<QPushButton> m_selectButton;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QMenu> m_searchMenu;
    QPointer<ConfigurationView> m_searchConfigurationView;
    QPointer<ConfigurationView> m_listConfigurationView;
    std::weak_ptr<AlertPresenter> m_deleteQuestion;
    std::shared_ptr<ScopesEditSheet> m_scopesSheet;
    bool m_tornDown = false;
};

// Registers the code-built views of an entity class under its nib name; in the class's .cpp.
#define ALR_REGISTER_LARGE_LIST_WIDGET_NIB(Class)                                                  \
    namespace {                                                                                    \
    const bool alrLargeListNibRegistered_##Class = [] {                                            \
        LargeSectionedMultiColumnBaseListWidget::registerNib(QStringLiteral(#Class));              \
        return true;                                                                               \
    }();                                                                                           \
    }
