/*
 * Combines three roles in one class: a function pane with two fixed columns, the owner of the
 * search controller, and that controller's delegate. The static strings form two groups,
 * attributes read from the pane description on opening and keys under which choices are stored.
 * Pointers to buttons and columns may be null, depending on how far the pane has been built or
 * torn down.
 */
#pragma once

#include "controls/ButtonBarButton.h"
#include "core/query/SearchAndReplaceControllerDelegateProtocol.h"
#include "panes/BaseFunctionPaneController.h"

#include <QPointer>

#include <memory>

class ConfigurationView;
class SearchAndReplaceController;
class SearchAndReplacePane_ObjectsListSubViewController;
class SearchAndReplacePane_OptionsSubViewController;
class SearchAndReplacePaneObjectsListMultiColumnListView;

// Changes many objects at once: what to search in which kind of object on top, the checkable
// list of the objects found below; Apply changes the checked ones as one undoable step. The
// last entity, its action and the text options are kept as the pane's settings. Opened from
// the document's menu (with the entity pop-up) or from the search pane's results (exactly
// those objects).
class SearchAndReplacePane : public BaseFunctionPaneController,
                             public SearchAndReplaceControllerDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString ClassName = QStringLiteral("SearchAndReplacePane");
    // An attribute of the pane description; if it is absent the controller's default stays.
    static inline const QString ShowEntityNameControlKey = QStringLiteral("showEntityNameControl");
    // Has an effect only along with a non-empty EntityNameKey attribute, and the other way round.
    static inline const QString ObjectsKey = QStringLiteral("ObjectsToSearchAndReplace");
    static inline const QString EntityNameKey =
        QStringLiteral("EntityNameOfObjectsToSearchAndReplace");
    static inline const QString LastEntityNameKey =
        QStringLiteral("SearchAndReplacePane_LastEntityName");
    // The entity name is appended, so each entity remembers its own action: for "Person" the key
    // ends in "Identifier_Person".
    static inline const QString LastActionIdentifierKeyPrefix =
        QStringLiteral("SearchAndReplacePane_LastSearchAndReplaceActionIdentifier_");
    // Completed with the entity name like the action prefix, and written in the same step as the
    // action.
    static inline const QString LastReplaceActionKeyPrefix =
        QStringLiteral("SearchAndReplacePane_LastReplaceActionKey_");
    // This key and the two below have no entity part: the text options are shared by all entities.
    static inline const QString LastTextComparisonModeKey =
        QStringLiteral("SearchAndReplacePane_LastTextComparisonMode");
    static inline const QString LastCaseInsensitiveKey =
        QStringLiteral("SearchAndReplacePane_LastTextSearchCaseInsensitive");
    static inline const QString LastDiacriticInsensitiveKey =
        QStringLiteral("SearchAndReplacePane_LastTextSearchDiacriticInsensitive");
    // Links the splitter that is created to the code that positions it; both compare this string.
    static inline const QString OptionsListSplitterIdentifier =
        QStringLiteral("OptionsListSplitter");

    explicit SearchAndReplacePane(const FunctionPaneDescriptionPtr &description);
    // Has to be defined in the .cpp, where SearchAndReplaceController is a complete type; the
    // unique_ptr could not delete the forward-declared class here.
    ~SearchAndReplacePane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // Null until manuallyCreateContentView has run and again after teardown. The pane keeps
    // ownership.
    SearchAndReplaceController *searchAndReplaceController() const { return m_controller.get(); }
    SearchAndReplacePane_OptionsSubViewController *optionsSubViewController() const;
    SearchAndReplacePane_ObjectsListSubViewController *objectsListSubViewController() const;
    SearchAndReplacePaneObjectsListMultiColumnListView *objectsListView() const;
    // This and the two buttons below are null until the bottom bar has been populated.
    ButtonBarButton *checkAllObjectsButton() const { return m_checkAllButton; }
    ButtonBarButton *uncheckAllObjectsButton() const { return m_uncheckAllButton; }
    ButtonBarButton *configurationButton() const { return m_configurationButton; }
    // True once the first restore has finished; nothing sets it back.
    bool settingsRestored() const { return m_settingsRestored; }

    void checkAllObjects();
    void uncheckAllObjects();
    void openSearchAndReplacePaneConfigurationView(QWidget *sender);
    // An empty name falls back to "Person". The controller must exist.
    void restoreSearchAndReplaceSettingsForEntityName(const QString &entityName);
    // Does nothing before the first restore or once the controller is gone.
    void storeSearchAndReplaceSettings();

    // BaseFunctionPaneController
    void teardown() override;
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                  const QRect &bounds, FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *>
    subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                           int &maximumRay, const QRect &bounds,
                           FunctionPaneContainerView *view) override;
    // The answer is the same for each name, so the layout can count on both columns being present.
    bool visibilityOfSubViewControllerCanBeToggled(const QString &) const override { return false; }
    void populateBottomButtonBar(ButtonBar *bar) override;
    // The step that completes opening: reads the description, restores the settings and fills the
    // list.
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    int pathPaneBackgroundMode() const override { return 11; }

    // SearchAndReplaceControllerDelegateProtocol
    void searchAndReplaceControllerChangedEntity(SearchAndReplaceController *) override;
    void searchAndReplaceControllerChangedSearchOptions(SearchAndReplaceController *) override;
    void searchAndReplaceControllerChangedReplaceOptions(SearchAndReplaceController *) override;
    void objectsToSearchAndReplaceChangedForSearchAndReplaceController(
        SearchAndReplaceController *) override;
    void selectedObjectsChangedForSearchAndReplaceController(SearchAndReplaceController *) override;
    void searchAndReplaceControllerWantsDelegateToOpenObjectInEdit(SearchAndReplaceController *,
                                                                   BaseObject *) override;
    void searchAndReplaceControllerFailedWithError(SearchAndReplaceController *,
                                                   const Error &error) override;

protected:
    bool manuallyCreateContentView() override;

private:
    void updateOptionsControls();

    // Sole owner; the list view keeps a plain pointer to it, so it is released after the base
    // teardown.
    std::unique_ptr<SearchAndReplaceController> m_controller;
    // Guarded pointers rather than owning ones: the buttons are handed to the bar, and a deleted
    // one shows up as null and is made again.
    QPointer<ButtonBarButton> m_checkAllButton;
    QPointer<ButtonBarButton> m_uncheckAllButton;
    QPointer<ButtonBarButton> m_configurationButton;
    QPointer<ConfigurationView> m_configurationView;
    // Blocks storing until the saved values have been read, so that defaults reported during
    // opening cannot replace them.
    bool m_settingsRestored = false;
    bool m_tornDown = false;
};
