#pragma once

#include "lists/multicolumn/SectionedMultiColumnListViewDelegateProtocol.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/CustomSaveSheetController.h"
#include "search/EditFiltersViewDelegateProtocol.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <memory>

class AlertPresenter;
class ButtonBarButton;
class ConfigurationView;
class CustomSaveSheetController;
class EditFiltersView;
class QSplitter;
class QueryObjectsControllerFiltersContainer;
class Scope;
class SearchPaneController;
class SectionedMultiColumnListView;

// The Edit category's search: what to search, the filters in the filter editor, and the
// matching objects in a multi-column list beside it. The unsaved search of every entity is
// kept with the database; a search can be kept as a scope. The pane's description remembers
// the entity and its search, so that going back to the pane shows them again.
class SearchPane : public BaseFunctionPaneController,
                   public CustomSaveSheetControllerDelegate,
                   public EditFiltersViewDelegateProtocol,
                   public SectionedMultiColumnListViewDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString LastEntityNameKey = QStringLiteral("SearchPane_Last_EntityName");
    static inline const QString LastFiltersContainerKeyPrefix =
        QStringLiteral("SearchPane_Last_FiltersContainer_For_");
    static inline const QString LastScrollPositionKey =
        QStringLiteral("SearchPane_Last_ScrollPosition");
    static inline const QString LastSelectionKey = QStringLiteral("SearchPane_Last_Selection");
    static constexpr int MinimumOptionsWidth = 500;
    static constexpr int MinimumResultsWidth = 300;
    static inline const QString SplitterDefaultsKey =
        QStringLiteral("SplitterUserInfo_SearchPane_OptionsResultsSplitter");
    static inline const QString OptionsHiddenKey = QStringLiteral("OptionsHidden");

    // Where the splitter sits in a pane of this width: the middle moved by the offset, never
    // left of 500 and never leaving less than 300 for the results (500 wins when both cannot).
    static int splitterPositionForWidth(int width, int offset);
    // The offset after a drag by delta from the position, stopping at 500 and at width - 300.
    static int splitterOffsetAfterDrag(int width, int position, int offset, int delta);

    explicit SearchPane(const FunctionPaneDescriptionPtr &description);
    ~SearchPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    SearchPaneController *searchPaneController() const { return m_controller.get(); }
    EditFiltersView *editFiltersView() const { return m_editFiltersView; }
    SectionedMultiColumnListView *resultsListView() const { return m_resultsView; }
    QComboBox *entityPopUpButton() const { return m_entityPopUp; }
    QComboBox *searchesPopUpButton() const { return m_searchesPopUp; }
    QLabel *resultsCountLabel() const { return m_resultsCountLabel; }
    ButtonBarButton *saveButton() const { return m_saveButton; }
    ButtonBarButton *resetButton() const { return m_resetButton; }
    ButtonBarButton *newSearchButton() const { return m_newSearchButton; }
    ButtonBarButton *deleteResultsButton() const { return m_deleteResultsButton; }
    ButtonBarButton *personGroupButton() const { return m_personGroupButton; }
    ButtonBarButton *deleteScopeButton() const { return m_deleteScopeButton; }
    ButtonBarButton *searchAndReplaceButton() const { return m_searchAndReplaceButton; }
    ButtonBarButton *renameScopeButton() const { return m_renameScopeButton; }
    ButtonBarButton *toggleOptionsButton() const { return m_toggleOptionsButton; }
    QSplitter *splitter() const { return m_splitter; }
    QWidget *optionsColumn() const { return m_optionsColumn; }
    int splitterOffset() const;
    // Slides the options column away or back (the results then take the whole width).
    void setOptionsHidden(bool hidden);
    bool optionsHidden() const;
    // Renames the scope shown, after asking for the name.
    void renameCurrentScope();
    CustomSaveSheetController *renameSheet() const { return m_renameSheet.get(); }

    // Shows the entity's last search (or its unsaved one).
    void selectEntityName(const QString &entityName);
    // Shows the search of the searches pop-up's entry at the index.
    void selectSearchAtIndex(int index);
    void newSearch();
    void resetSearch();
    void saveSearchAsScope();
    // The result actions: each asks first and acts on exactly the objects it names.
    void deleteSelectedResults();
    void createPersonGroupFromResults();
    void deleteCurrentScope();
    // Opens search and replace on a copy of the results (the read-only alert instead in a
    // read-only database).
    void searchAndReplaceResults();
    void showListOptions(QWidget *sender);
    // What the questions end in.
    int performDeleteObjects(const ObjectList &objects);
    BaseObject *performCreatePersonGroup(const QString &name);
    // The question open, if any (for its buttons).
    AlertPresenter *openQuestion() const { return m_question.get(); }
    void updateSearchesPopUp();
    void updatePopUpForStoredUnsavedSearch();
    void updateResultsCount();
    void updateButtons();

    void teardown() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void layoutMarginsChanged() override;
    int pathPaneBackgroundMode() const override { return 12; }

    // CustomSaveSheetControllerDelegate (the person-group name sheet)
    void saveChanges(CustomSaveSheetController *sheet) override;
    // EditFiltersViewDelegateProtocol
    void filtersContainerWasModifiedForEditFiltersView(EditFiltersView *view) override;
    void filtersContainerWasResetForEditFiltersView(EditFiltersView *view) override;
    // SectionedMultiColumnListViewDelegateProtocol
    void sectionedMultiColumnListViewChangedObjects(SectionedMultiColumnListView *view) override;
    void sectionedMultiColumnListViewDidSelectObjects(SectionedMultiColumnListView *view,
                                                      const ObjectList &objects) override;
    bool shouldShowOptionsButtonForObject(BaseObject *object, int row, const QString &columnIdentifier,
                                          SectionedMultiColumnListView *view) override;
    // Opens the add-filter menu of the cell; the completion runs once, when the menu closed.
    void handleOptionsButtonClicked(QWidget *optionsButtonAnchor, BaseObject *object, int row,
                                    const QString &columnIdentifier, SectionedMultiColumnListView *view,
                                    const std::function<void()> &completionHandler) override;

protected:
    bool manuallyCreateContentView() override;

private:
    void
    showFiltersContainer(const std::shared_ptr<QueryObjectsControllerFiltersContainer> &container);
    void rememberStateInDescription();
    void applySplitterPosition();
    void splitterWasMoved(int position);
    Scope *currentScope() const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ask(const QString &message, const QString &informative, const QString &actionTitle,
             const QString &suppressionKey, std::function<void()> action);

    std::unique_ptr<SearchPaneController> m_controller;
    QPointer<QSplitter> m_splitter;
    QPointer<QWidget> m_content;
    QPointer<EditFiltersView> m_editFiltersView;
    QPointer<SectionedMultiColumnListView> m_resultsView;
    QPointer<QComboBox> m_entityPopUp;
    QPointer<QComboBox> m_searchesPopUp;
    QPointer<QLabel> m_resultsCountLabel;
    QPointer<ButtonBarButton> m_newSearchButton;
    QPointer<ButtonBarButton> m_resetButton;
    QPointer<ButtonBarButton> m_saveButton;
    QPointer<ButtonBarButton> m_deleteResultsButton;
    QPointer<ButtonBarButton> m_personGroupButton;
    QPointer<ButtonBarButton> m_deleteScopeButton;
    QPointer<ButtonBarButton> m_listOptionsButton;
    QPointer<ButtonBarButton> m_searchAndReplaceButton;
    QPointer<ConfigurationView> m_listOptionsPanel;
    QPointer<ButtonBarButton> m_renameScopeButton;
    QPointer<ButtonBarButton> m_toggleOptionsButton;
    QPointer<QWidget> m_optionsColumn;
    std::shared_ptr<CustomSaveSheetController> m_renameSheet;
    bool m_applyingSplitter = false;
    std::unique_ptr<AlertPresenter> m_question;
    std::shared_ptr<CustomSaveSheetController> m_groupNameSheet;
    bool m_updatingPopUps = false;
    bool m_tornDown = false;
};
