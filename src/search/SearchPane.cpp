/*
 * Runs a search in two columns: the options on the left choose the kind of object, a search and
 * its filters, and the list on the right shows the results. showFiltersContainer hands one shared
 * filters container to the controller, the filter editor and the results list, then refreshes the
 * pop-up, the count and the buttons; edits come back through the delegate methods. Search, scroll
 * position and selection are kept in the pane description, which has to be written before a search
 * for another kind replaces the current one and before teardown sets its flag. Questions and name
 * sheets answer later, through callbacks.
 */
#include "search/SearchPane.h"
#include "search/SearchPaneAddFilterContextMenuWidget.h"
#include "platform/NotificationCenter.h"

#include "search/EditFiltersView.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/query/SearchAndReplaceController.h"
#include "core/query/SearchPaneController.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "lists/multicolumn/SectionedMultiColumnListViewOptions.h"
#include "configuration/ConfigurationView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"
#include "panes/CustomSaveSheetController.h"
#include "panes/WarningSuppressionKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QString paneText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("SearchPaneStrings"));
}

} // namespace

// The base class is initialized before the members, so managedObjectContext() can already be asked
// for the controller's context.
SearchPane::SearchPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
    , m_controller(std::make_unique<SearchPaneController>(managedObjectContext()))
{
}

SearchPane::~SearchPane()
{
    teardown();
}

QString SearchPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_SearchPaneName"),
                      QStringLiteral("CoreFunctionPaneNames"));
}

QImage SearchPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SearchMaskIcon"));
}

// Builds both columns, then connects the signals, sets the content view and at the end calls
// selectEntityName, which loads the first search. That call needs the results view, the filter
// editor and both pop-ups, so it has to stay behind their creation.
bool SearchPane::manuallyCreateContentView()
{
    auto *content = new QWidget;
    m_content = content;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, content);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    // The options: what to search, which search, the filters.
    auto *options = new QWidget(m_splitter);
    m_optionsColumn = options;
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(0, 12, 0, 0);
    optionsLayout->setSpacing(8);
    // Adds one labelled row to the options column. The lambda captures locals by reference and is
    // therefore for use inside this method alone.
    auto popUpRow = [&](const char *labelKey, QComboBox *popUp) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(20, 0, 20, 0);
        auto *label = new QLabel(paneText(labelKey), options);
        label->setMinimumWidth(70);
        row->addWidget(label);
        row->addWidget(popUp, 1);
        optionsLayout->addLayout(row);
    };
    m_entityPopUp = new QComboBox(options);
    // The visible text is localized while the item data keeps the plain entity name; selections
    // and findData work with the data, so they do not depend on the language.
    for (const QString &entity : SearchPaneController::supportedEntityNames())
        m_entityPopUp->addItem(SearchPaneController::localizedEntityName(entity), entity);
    popUpRow("_SearchPane_SearchFor", m_entityPopUp);
    m_searchesPopUp = new QComboBox(options);
    popUpRow("_SearchPane_Search", m_searchesPopUp);
    m_editFiltersView = new EditFiltersView(QRect(0, 0, 400, 400), managedObjectContext(), options);
    m_editFiltersView->setDelegate(this);
    optionsLayout->addWidget(m_editFiltersView, 1);

    // The results.
    auto *results = new QWidget(m_splitter);
    auto *resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 12, 0, 0);
    resultsLayout->setSpacing(6);
    m_resultsCountLabel = new QLabel(results);
    m_resultsCountLabel->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    m_resultsCountLabel->setContentsMargins(12, 0, 12, 0);
    resultsLayout->addWidget(m_resultsCountLabel);
    m_resultsView = new SectionedMultiColumnListView(QRect(0, 0, 600, 400),
                                                     SectionedMultiColumnListInformation(), false,
                                                     managedObjectContext(), results);
    m_resultsView->setAllowsMultipleSelection(true);
    m_resultsView->setSectionedMultiColumnListViewDelegate(this);
    m_resultsView->setEmptyListInformativeString(paneText("_SearchPane_NoResults"));
    resultsLayout->addWidget(m_resultsView, 1);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // These are starting sizes. The first resize of the content widget queues
    // applySplitterPosition, which puts the remembered offset in their place.
    m_splitter->setSizes({520, 760});
    // The splitter keeps to its own rules (500 for the options, 300 for the results) and
    // remembers its offset from the middle.
    connect(m_splitter, &QSplitter::splitterMoved, this,
            [this](int position, int) { splitterWasMoved(position); });
    // Resizes of the content widget are watched because the splitter position is computed from the
    // width and has to be worked out again for a new one.
    content->installEventFilter(this);
    if (optionsHidden())
        options->hide();

    // Connected after the pop-up was filled: adding the first item moves the current index from -1
    // to 0, which would otherwise start a search in the middle of the construction. Later changes
    // made by the code itself are held back by m_updatingPopUps.
    connect(m_entityPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updatingPopUps)
            selectEntityName(m_entityPopUp->itemData(index).toString());
    });
    connect(m_searchesPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updatingPopUps)
            selectSearchAtIndex(index);
    });
    setContentView(content);

    const QString lastEntity =
        functionPaneDescription()
            ? functionPaneDescription()->attribute(LastEntityNameKey).toString()
            : QString();
    // A remembered name that is no longer supported, or none at all, falls back to the first
    // supported one. With an empty list value(0) gives an empty string, and selectEntityName
    // returns without doing anything.
    selectEntityName(SearchPaneController::supportedEntityNames().contains(lastEntity)
                         ? lastEntity
                         : SearchPaneController::supportedEntityNames().value(0));
    return true;
}

// Turns an offset from the middle into a handle position within the limits. With minimums of 500
// and 300, a width of 1280 and offset 0 give 640, and offset 400 gives 1040, which is cut to 980.
// At width 700 both limits cannot hold: the options keep their 500 and the results get what is
// left.
int SearchPane::splitterPositionForWidth(int width, int offset)
{
    const int position = int(0.5 * width + offset);
    if (position < MinimumOptionsWidth)
        return MinimumOptionsWidth;
    if (position > width - MinimumResultsWidth)
        return std::max(MinimumOptionsWidth, width - MinimumResultsWidth);
    return position;
}

// Computes the offset to store after a drag by delta from position, chosen so that
// splitterPositionForWidth lands exactly on a limit when the drag went past it. At width 1280 with
// position 640 and offset 0, a drag to 480 gives 0 - 640 + 500 = -140, hence 500 again. A drag to
// 1100 gives 980 - 1100 + 0 + 460 = 340, hence 980. In between, delta is simply added.
int SearchPane::splitterOffsetAfterDrag(int width, int position, int offset, int delta)
{
    if (position + delta <= MinimumOptionsWidth - 1)
        return offset - position + MinimumOptionsWidth;
    if (position + delta > width - MinimumResultsWidth)
        return (width - MinimumResultsWidth) - (position + delta) + offset + delta;
    return offset + delta;
}

// A missing entry reads as 0, which stands for the middle. The offset lives in the user defaults,
// so it is shared between panes, unlike the search itself, which is kept in the pane description.
int SearchPane::splitterOffset() const
{
    return UserDefaults::standardUserDefaults()
        .dictionaryForKey(SplitterDefaultsKey)
        .value(QStringLiteral("offset"))
        .toInt();
}

bool SearchPane::optionsHidden() const
{
    return const_cast<SearchPane *>(this)->valueForUndefinedKey(OptionsHiddenKey).toBool();
}

void SearchPane::setOptionsHidden(bool hidden)
{
    setValueForUndefinedKey(hidden, OptionsHiddenKey);
    // The column has to be visible before the position is applied, because applySplitterPosition
    // returns early while it is hidden.
    if (m_optionsColumn)
        m_optionsColumn->setVisible(!hidden);
    if (!hidden)
        applySplitterPosition();
    // The button does not exist until the bottom bar is populated; populateBottomButtonBar then
    // picks the matching image and tooltip itself.
    if (m_toggleOptionsButton) {
        m_toggleOptionsButton->setMaskImage(TQDrawing_ImagesHelper::imageNamed(
            hidden ? QStringLiteral("ShowListViewButton") : QStringLiteral("HideListViewButton"),
            true, QSize(32, 32)));
        m_toggleOptionsButton->setToolTip(hidden ? paneText("_SearchPane_ShowOptionsToolTip")
                                                 : paneText("_SearchPane_HideOptionsToolTip"));
    }
}

void SearchPane::applySplitterPosition()
{
    if (!m_splitter || !m_optionsColumn || m_optionsColumn->isHidden())
        return;
    const int width = m_splitter->width();
    // Before the first layout the width can be 0, and a position computed from that would mean
    // nothing.
    if (width <= 0)
        return;
    const int position = splitterPositionForWidth(width, splitterOffset());
    // While the flag is set, splitterWasMoved ignores what the splitter reports, so a position set
    // by the code is not stored as if the user had dragged it. The rollback restores the flag when
    // the method is left.
    const QScopedValueRollback<bool> guard(m_applyingSplitter, true);
    // The handle takes its share of the width too: 1280 with position 640 and a handle of 5 leaves
    // 635 for the results. The lower bound of 0 covers a pane narrower than the options minimum.
    m_splitter->setSizes({position, std::max(0, width - position - m_splitter->handleWidth())});
}

void SearchPane::splitterWasMoved(int position)
{
    if (m_applyingSplitter || !m_splitter)
        return;
    const int width = m_splitter->width();
    const int offset = splitterOffset();
    // The drag is measured from the position that the stored offset yields at this width, so delta
    // is the reported position minus that one.
    const int current = splitterPositionForWidth(width, offset);
    const int newOffset = splitterOffsetAfterDrag(width, current, offset, position - current);
    UserDefaults::standardUserDefaults().setObject(
        SplitterDefaultsKey, QVariantMap{{QStringLiteral("offset"), newOffset}});
    // Applied again after storing, so a handle dragged past a limit goes back to it at once.
    applySplitterPosition();
}

bool SearchPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { applySplitterPosition(); }, Qt::QueuedConnection);
    return BaseFunctionPaneController::eventFilter(watched, event);
}

// Looks the current search up as a stored scope on each call instead of keeping a pointer. The
// result is null without a context, and callers have to test it.
Scope *SearchPane::currentScope() const
{
    return managedObjectContext()
               ? Scope::scopeForUniqueID(m_controller->currentFiltersContainerIdentifier(),
                                         managedObjectContext())
               : nullptr;
}

void SearchPane::renameCurrentScope()
{
    Scope *scope = currentScope();
    if (!scope || isInReadOnlyMode())
        return;
    // A rename sheet still open from an earlier call is ended before its pointer is replaced, so
    // that one such sheet exists at a time.
    if (m_renameSheet)
        m_renameSheet->teardown();
    const QString name =
        scope->scopeName().isEmpty()
            ? L10n::core(QStringLiteral("_Scopes_Unnamed_Scope"), QStringLiteral("CoreScopes"))
            : scope->scopeName();
    m_renameSheet = std::make_shared<CustomSaveSheetController>(name);
    // The sheet carries the scope's ID, not its pointer. saveChanges finds the scope again with
    // it, so the name goes to the scope the sheet was opened for even when another search has been
    // chosen meanwhile.
    m_renameSheet->setUserData(scope->uniqueID());
    m_renameSheet->setMessageText(
        L10n::core(QStringLiteral("_Scopes_SearchOptions_RenameScope_MessageText"),
                   QStringLiteral("CoreScopes")));
    m_renameSheet->setInformativeText(
        L10n::core(QStringLiteral("_Scopes_SearchOptions_RenameScope_InformativeText"),
                   QStringLiteral("CoreScopes")));
    m_renameSheet->setIcon(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ScopeIcon"), true, QSize(64, 64)));
    m_renameSheet->setDiscardButtonHidden(true);
    m_renameSheet->setDelegate(this);
    m_renameSheet->openSheetForWindow(contentView() ? contentView()->window() : nullptr);
}

// Can run more than once, as the destructor calls it as well: after the first run just the base
// class is called again. Delegates are cleared before their views are torn down, so that nothing
// those views report on the way out reaches this pane.
void SearchPane::teardown()
{
    if (m_tornDown) {
        BaseFunctionPaneController::teardown();
        return;
    }
    // Must come before the flag is set, because rememberStateInDescription does nothing once
    // m_tornDown is true; the last search and selection would be lost.
    rememberStateInDescription();
    m_tornDown = true;
    if (m_question)
        m_question->teardown();
    if (m_groupNameSheet)
        m_groupNameSheet->teardown();
    if (m_renameSheet) {
        m_renameSheet->teardown();
        m_renameSheet.reset();
    }
    if (m_editFiltersView) {
        m_editFiltersView->setDelegate(nullptr);
        m_editFiltersView->teardown();
    }
    if (m_listOptionsPanel) {
        m_listOptionsPanel->teardown();
        m_listOptionsPanel->deleteLater();
    }
    if (m_resultsView) {
        m_resultsView->setSectionedMultiColumnListViewDelegate(nullptr);
        m_resultsView->teardown();
    }
    BaseFunctionPaneController::teardown();
}

// Switches the pane to another kind of object and brings back the search last used for it. The
// list gets its columns for the new kind before showFiltersContainer gives it the filters. An
// empty name or a pane already torn down changes nothing.
void SearchPane::selectEntityName(const QString &entityName)
{
    if (m_tornDown || entityName.isEmpty())
        return;
    // Saves the outgoing search first, while the controller still holds it. The stored data is
    // read afterwards, so choosing the same kind again reads back what was saved here. Without a
    // current container nothing is written, and the remembered scroll position and selection stay
    // as they were.
    rememberStateInDescription();
    const QByteArray stored = functionPaneDescription()
                                  ? functionPaneDescription()
                                        ->attribute(LastFiltersContainerKeyPrefix + entityName)
                                        .toByteArray()
                                  : QByteArray();
    auto container = m_controller->restoreSearchForEntityName(entityName, stored);
    SectionedMultiColumnListInformation information =
        SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(
            entityName);
    // The name of the kind is part of the autosave name, so each kind has its own saved list
    // settings: for Person it ends in "-Person".
    information.setAutosaveName(
        QStringLiteral("AutosaveNameForSearchPaneResultsMultiColumnListView-") + entityName);
    m_resultsView->setMultiColumnListInformation(information);
    // The flag keeps setCurrentIndex from calling this method again through the pop-up's signal.
    m_updatingPopUps = true;
    m_entityPopUp->setCurrentIndex(m_entityPopUp->findData(entityName));
    m_updatingPopUps = false;
    showFiltersContainer(container);
    if (functionPaneDescription())
        functionPaneDescription()->setAttribute(LastEntityNameKey, entityName);
}

// The common way for a search to become the current one, used for a new kind, a choice in the
// pop-up, a new search and a deleted scope. A null container leaves the present search in place.
void SearchPane::showFiltersContainer(
    const std::shared_ptr<QueryObjectsControllerFiltersContainer> &container)
{
    if (!container)
        return;
    // The controller comes first: the pop-up, the count and the buttons below read the current
    // entity and identifier from it.
    m_controller->setCurrentFiltersContainer(container);
    m_editFiltersView->setFiltersContainer(container);
    if (SectionedListController *list = m_resultsView->sectionedListController())
        list->setAdditionalFiltersContainer(container);
    updateSearchesPopUp();
    updateResultsCount();
    updateButtons();
}

// Rebuilds the pop-up from the controller and the stored scopes, in the order unsaved search,
// predefined searches, scopes. Items carry the search's identifier as data, which
// selectSearchAtIndex reads and which the current search is found by at the end.
void SearchPane::updateSearchesPopUp()
{
    const QString entity = m_controller->currentEntityName();
    const QString current = m_controller->currentFiltersContainerIdentifier();
    // clear() and the first addItem both change the current index. Without the flag those signals
    // would select a search in the middle of the rebuild.
    m_updatingPopUps = true;
    m_searchesPopUp->clear();
    // Items under a heading are indented; headings are not choosable.
    const QString indent = QStringLiteral("    ");
    // A heading gets no item data, so even if it became current, selectSearchAtIndex would read an
    // empty identifier and return.
    const auto addHeading = [this](const QString &title) {
        m_searchesPopUp->addItem(title);
        if (auto *model = qobject_cast<QStandardItemModel *>(m_searchesPopUp->model()))
            model->item(m_searchesPopUp->count() - 1)->setEnabled(false);
    };
    // The unsaved search is offered once one is stored; until then a new search shows its name
    // only as the pop-up's placeholder.
    if (m_controller->hasUnsavedFiltersContainerInMetaData(entity)) {
        m_searchesPopUp->addItem(indent + paneText("_SearchPane_UnsavedSearch"),
                                 SearchPaneController::UnsavedSearchIdentifierPrefix + entity);
        m_searchesPopUp->insertSeparator(m_searchesPopUp->count());
    }
    addHeading(paneText("_SearchPane_PredefinedSearchesHeading"));
    for (const auto &search : SearchPaneController::predefinedSearchesForEntityName(entity))
        m_searchesPopUp->addItem(indent + L10n::core(search.titleKey, QStringLiteral("CoreScopes")),
                                 search.identifier);
    m_searchesPopUp->insertSeparator(m_searchesPopUp->count());
    addHeading(paneText("_SearchPane_ScopesHeading"));
    const ObjectList scopes =
        managedObjectContext() ? Scope::availableScopesForEntityName(entity, managedObjectContext())
                               : ObjectList();
    for (BaseObject *scope : scopes)
        m_searchesPopUp->addItem(indent + static_cast<Scope *>(scope)->scopeNameToDisplay(),
                                 scope->uniqueID());
    // No item stands for a search that is not stored yet: the pop-up then shows nothing chosen.
    m_searchesPopUp->setPlaceholderText(paneText("_SearchPane_UnsavedSearch"));
    // findData gives -1 for an identifier without an item; index -1 is what makes the combo box
    // show its placeholder text.
    m_searchesPopUp->setCurrentIndex(m_searchesPopUp->findData(current));
    m_updatingPopUps = false;
}

void SearchPane::selectSearchAtIndex(int index)
{
    const QString identifier = m_searchesPopUp->itemData(index).toString();
    // Headings and separators have no identifier. Choosing the current search again is skipped
    // too, so its container is not fetched and assigned a second time.
    if (identifier.isEmpty() || identifier == m_controller->currentFiltersContainerIdentifier())
        return;
    showFiltersContainer(
        m_controller->filtersContainerForIdentifier(identifier, m_controller->currentEntityName()));
}

void SearchPane::newSearch()
{
    showFiltersContainer(m_controller->assignNewFiltersContainer());
}

// Asks before the changes are thrown away, unless the user has suppressed the question. With
// nothing modified there is nothing to ask, so it returns at once.
void SearchPane::resetSearch()
{
    if (!m_editFiltersView || !m_editFiltersView->filtersContainerIsModified())
        return;
    QPointer<SearchPane> guard(this);
    ask(paneText("_SearchPane_Reset_Question"), paneText("_SearchPane_Reset_Informative"),
        paneText("_SearchPane_Reset"), WarningSuppressionKeys::ResetScope, [guard] {
            // The answer can come after the pane or its filter editor is gone, so both are tested
            // again. The empty handler is enough, as filtersContainerWasResetForEditFiltersView is
            // there to refresh the pane.
            if (guard && guard->m_editFiltersView)
                guard->m_editFiltersView->resetFiltersContainerWithCompletionHandler({});
        });
}

// The filter editor does the saving and reports back through the handler. A cancelled or failed
// save arrives without a usable scope and leaves the pop-up and buttons alone; after a successful
// one the new scope has to appear in the pop-up.
void SearchPane::saveSearchAsScope()
{
    if (isInReadOnlyMode())
        return;
    QPointer<SearchPane> guard(this);
    m_editFiltersView->saveFiltersContainerToScopeWithCompletionHandler(
        [guard](Scope *scope, QObject *, bool cancelled) {
            if (!guard || cancelled || !scope)
                return;
            guard->updateSearchesPopUp();
            guard->updateButtons();
        });
}

// Counts the objects in the list, not the selected ones; without a list controller the count is 0.
// The number is formatted for the locale, so 1234 reads "1,234" in US English.
void SearchPane::updateResultsCount()
{
    SectionedListController *list =
        m_resultsView ? m_resultsView->sectionedListController() : nullptr;
    const int count = list ? int(list->allObjectsInList().size()) : 0;
    m_resultsCountLabel->setText(
        paneText("_SearchPane_ResultCount")
            .arg(QLocale().toString(count))
            .arg(SearchPaneController::localizedEntityName(m_controller->currentEntityName())));
}

// Sets the enabled state of the buttons from the current search, its results, the selection and
// the read-only mode. It also runs before the bottom bar exists, for example from selectEntityName
// while the content is built, hence the test of each button pointer.
void SearchPane::updateButtons()
{
    const QString identifier = m_controller->currentFiltersContainerIdentifier();
    const bool predefined = m_controller->isPredefinedSearch(identifier);
    // A stored scope is recognized by elimination: its identifier is neither predefined nor that
    // of an unsaved search, and not empty.
    const bool scope =
        !predefined && !m_controller->isUnsavedSearch(identifier) && !identifier.isEmpty();
    SectionedListController *list =
        m_resultsView ? m_resultsView->sectionedListController() : nullptr;
    const bool hasResults = list && !list->allObjectsInList().empty();
    if (m_deleteScopeButton)
        m_deleteScopeButton->setEnabled(scope && !isInReadOnlyMode());
    if (m_renameScopeButton)
        m_renameScopeButton->setEnabled(scope && !isInReadOnlyMode());
    if (m_personGroupButton)
        m_personGroupButton->setEnabled(hasResults && !isInReadOnlyMode() &&
                                        m_controller->currentEntityName() ==
                                            QLatin1String("Person"));
    // Deleting depends on the selection, while the person group and search-and-replace buttons
    // depend on the list having objects, because those two work on the whole list.
    if (m_deleteResultsButton)
        m_deleteResultsButton->setEnabled(!isInReadOnlyMode() && m_resultsView &&
                                          !m_resultsView->selectedObjects().empty());
    if (m_searchAndReplaceButton)
        m_searchAndReplaceButton->setEnabled(
            hasResults && SearchAndReplaceController::supportedEntityNames().contains(
                              m_controller->currentEntityName()));
    // A new search over a new search that is still empty would change nothing.
    if (m_newSearchButton)
        m_newSearchButton->setEnabled(!(m_controller->isUnsavedSearch(identifier) && m_editFiltersView
                                        && !m_editFiltersView->filtersContainerIsModified()
                                        && m_editFiltersView->filtersContainer()
                                        && m_editFiltersView->filtersContainer()->rootCompoundFilter()
                                        && m_editFiltersView->filtersContainer()->rootCompoundFilter()->subFilters().empty()));
    if (m_resetButton)
        m_resetButton->setEnabled(m_editFiltersView &&
                                  m_editFiltersView->filtersContainerIsModified());
    // A predefined search cannot be saved from here, even when modified. An unsaved search can be,
    // modified or not, as it has no scope yet; a stored scope needs a change first.
    if (m_saveButton)
        m_saveButton->setEnabled(
            !isInReadOnlyMode() && !predefined && m_editFiltersView &&
            (m_editFiltersView->filtersContainerIsModified() ||
             m_controller->isUnsavedSearch(m_controller->currentFiltersContainerIdentifier())));
}

// A button is created while its pointer is null, so a later call puts the existing ones on the bar
// again. The actions call back into this pane, and updateButtons at the end gives fresh buttons
// their proper state.
void SearchPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    // The buttons keep their actions, and a button may live longer than the pane; the QPointer
    // turns a late click into a no-op.
    QPointer<SearchPane> self(this);
    if (!m_newSearchButton)
        m_newSearchButton = PaneBarButtons::makeButton(
            QStringLiteral("NewSearchButton"), paneText("_SearchPane_NewSearch"),
            paneText("_SearchPane_NewSearchToolTip"),
            [self](QWidget *) {
                if (self)
                    self->newSearch();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_resetButton)
        m_resetButton = PaneBarButtons::makeButton(
            QStringLiteral("ResetSearchButton"), paneText("_SearchPane_Reset"),
            paneText("_SearchPane_ResetToolTip"),
            [self](QWidget *) {
                if (self)
                    self->resetSearch();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_saveButton)
        m_saveButton = PaneBarButtons::makeButton(
            QStringLiteral("ScopeIcon"), paneText("_SearchPane_Save"),
            paneText("_SearchPane_SaveToolTip"),
            [self](QWidget *) {
                if (self)
                    self->saveSearchAsScope();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_deleteScopeButton)
        m_deleteScopeButton = PaneBarButtons::makeButton(
            QStringLiteral("RemoveFilter"), paneText("_SearchPane_DeleteScope"),
            paneText("_SearchPane_DeleteScopeToolTip"),
            [self](QWidget *) {
                if (self)
                    self->deleteCurrentScope();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_personGroupButton)
        m_personGroupButton = PaneBarButtons::makeButton(
            QStringLiteral("EditPersonGroupMaskIcon"), paneText("_SearchPane_PersonGroup"),
            paneText("_SearchPane_PersonGroupToolTip"),
            [self](QWidget *) {
                if (self)
                    self->createPersonGroupFromResults();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_deleteResultsButton)
        m_deleteResultsButton = PaneBarButtons::makeButton(
            QStringLiteral("DeleteObjectsButton"), paneText("_SearchPane_DeleteResults"),
            paneText("_SearchPane_DeleteResultsToolTip"),
            [self](QWidget *) {
                if (self)
                    self->deleteSelectedResults();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_renameScopeButton)
        m_renameScopeButton = PaneBarButtons::makeButton(
            QStringLiteral("ScopeIcon"),
            L10n::core(QStringLiteral("_Scopes_RenameScope"), QStringLiteral("CoreScopes")),
            paneText("_SearchPane_RenameScopeToolTip"),
            [self](QWidget *) {
                if (self)
                    self->renameCurrentScope();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_toggleOptionsButton)
        m_toggleOptionsButton = PaneBarButtons::makeButton(
            optionsHidden() ? QStringLiteral("ShowListViewButton")
                            : QStringLiteral("HideListViewButton"),
            QString(),
            optionsHidden() ? paneText("_SearchPane_ShowOptionsToolTip")
                            : paneText("_SearchPane_HideOptionsToolTip"),
            [self](QWidget *) {
                if (self)
                    self->setOptionsHidden(!self->optionsHidden());
            },
            ButtonBarButton::EdgeInsets());
    if (!m_searchAndReplaceButton)
        m_searchAndReplaceButton = PaneBarButtons::makeButton(
            QStringLiteral("SearchAndReplacePaneMaskIcon"),
            paneText("_SearchPane_SearchAndReplace"),
            paneText("_SearchPane_SearchAndReplaceToolTip"),
            [self](QWidget *) {
                if (self)
                    self->searchAndReplaceResults();
            },
            ButtonBarButton::EdgeInsets());
    if (!m_listOptionsButton)
        m_listOptionsButton = PaneBarButtons::makeButton(
            QStringLiteral("OptionsIcon"), paneText("_SearchPane_ListOptions"),
            paneText("_SearchPane_ListOptionsToolTip"),
            [self](QWidget *sender) {
                if (self)
                    self->showListOptions(sender);
            },
            ButtonBarButton::EdgeInsets());
    bar->addView(m_deleteResultsButton, true, ButtonBar::Right);
    bar->addView(m_listOptionsButton, true, ButtonBar::Right);
    bar->addView(m_personGroupButton, true, ButtonBar::Right);
    bar->addView(m_searchAndReplaceButton, true, ButtonBar::Right);
    bar->addView(m_toggleOptionsButton, true, ButtonBar::Left);
    bar->addView(m_newSearchButton, true, ButtonBar::Left);
    bar->addView(m_resetButton, true, ButtonBar::Left);
    bar->addView(m_saveButton, true, ButtonBar::Left);
    bar->addView(m_renameScopeButton, true, ButtonBar::Left);
    bar->addView(m_deleteScopeButton, true, ButtonBar::Left);
    updateButtons();
}

// Restores the remembered selection and scroll position once the pane has been added. This has to
// wait for the list, which selectEntityName filled while the content view was created.
void SearchPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    layoutMarginsChanged();
    if (!functionPaneDescription() || !m_resultsView || !managedObjectContext())
        return;
    ObjectList selection;
    // The stored IDs are looked up among objects of the current kind. An ID that no longer leads
    // to an object is left out, so three remembered objects of which one was deleted give a
    // selection of two.
    for (const QVariant &id : functionPaneDescription()->attribute(LastSelectionKey).toList())
        if (BaseObject *object = managedObjectContext()->objectForUniqueID(
                id.toString(), m_controller->currentEntityName()))
            selection.push_back(object);
    // A position with a negative coordinate is ignored by the list, and its selection with it.
    const QPoint position = functionPaneDescription()->attribute(LastScrollPositionKey).toPoint();
    if (!selection.empty() && position.x() >= 0 && position.y() >= 0)
        m_resultsView->setSelectedObjects(selection);
    // Set after the selection, so that the remembered position has the last word on where the list
    // stands.
    m_resultsView->setCurrentScrollPosition(position);
}

void SearchPane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    // The columns start below the navigation bar and end above the button bar.
    if (m_content && m_content->layout())
        m_content->layout()->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
}

void SearchPane::paneWillBeRemoved()
{
    // Saved before the base class handles the removal, while the list still has its selection.
    rememberStateInDescription();
    BaseFunctionPaneController::paneWillBeRemoved();
}

// Writes the search, scroll position and selection into the pane description, from where
// selectEntityName and pathPaneContainerControllerDidFinishAddingPane read them. Without a
// description or a current container it writes nothing.
void SearchPane::rememberStateInDescription()
{
    if (m_tornDown || !functionPaneDescription() || !m_controller->currentFiltersContainer())
        return;
    const auto &container = m_controller->currentFiltersContainer();
    // The key uses the container's own entity name, which is still the old one when
    // selectEntityName calls this. Searches are thus kept per kind, whereas scroll position and
    // selection have one key each and describe the list shown last.
    functionPaneDescription()->setAttribute(LastFiltersContainerKeyPrefix + container->entityName(),
                                            container->encodedData());
    if (m_resultsView) {
        functionPaneDescription()->setAttribute(LastScrollPositionKey,
                                                m_resultsView->currentScrollPosition());
        QVariantList selection;
        // IDs are stored rather than pointers, because the objects may be gone when the pane is
        // opened again.
        for (BaseObject *object : m_resultsView->selectedObjects())
            selection << object->uniqueID();
        functionPaneDescription()->setAttribute(LastSelectionKey, selection);
    }
}

void SearchPane::filtersContainerWasModifiedForEditFiltersView(EditFiltersView *)
{
    // The controller is told first; the next line asks it whether an unsaved search is stored by
    // now, and that can change with this very call.
    m_controller->currentFiltersContainerWasModified();
    updatePopUpForStoredUnsavedSearch();
    updateButtons();
}

void SearchPane::filtersContainerWasResetForEditFiltersView(EditFiltersView *)
{
    // A reset counts as a change as well: the controller has to learn of the restored filters, and
    // the reset and save buttons depend on the modified state.
    m_controller->currentFiltersContainerWasModified();
    updatePopUpForStoredUnsavedSearch();
    updateButtons();
}

void SearchPane::updatePopUpForStoredUnsavedSearch()
{
    // The first change of a new search stores it: from then on the pop-up offers it.
    const QString entity = m_controller->currentEntityName();
    // Once the item is present, findData finds it and further edits skip the rebuild, which would
    // otherwise run for each change of a filter.
    if (m_searchesPopUp && m_controller->hasUnsavedFiltersContainerInMetaData(entity)
        && m_searchesPopUp->findData(SearchPaneController::UnsavedSearchIdentifierPrefix + entity) < 0)
        updateSearchesPopUp();
}

// New list contents change the count and also the buttons that need results.
void SearchPane::sectionedMultiColumnListViewChangedObjects(SectionedMultiColumnListView *)
{
    updateResultsCount();
    updateButtons();
}

void SearchPane::sectionedMultiColumnListViewDidSelectObjects(SectionedMultiColumnListView *,
                                                              const ObjectList &)
{
    // The count does not depend on the selection, but the delete button does.
    updateButtons();
}

// Runs the action after a confirmation. With a suppressed question the action runs at once, before
// this method returns; otherwise it runs later, from the sheet's callback. Callers must cope with
// both. An empty key means that the question cannot be suppressed.
void SearchPane::ask(const QString &message, const QString &informative, const QString &actionTitle,
                     const QString &suppressionKey, std::function<void()> action)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (!suppressionKey.isEmpty() && defaults.boolForKey(suppressionKey)) {
        action();
        return;
    }
    // One question is open at a time: an earlier one is torn down before its presenter is
    // replaced, and its action is dropped.
    if (m_question)
        m_question->teardown();
    m_question = std::make_unique<AlertPresenter>();
    m_question->setMessageText(message);
    m_question->setInformativeText(informative);
    m_question->addButtonWithTitle(actionTitle);
    m_question->addButtonWithTitle(
        L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_question->setShowsSuppressionButton(!suppressionKey.isEmpty());
    QPointer<SearchPane> guard(this);
    // A plain pointer is enough for the callback, since m_question owns the presenter and the
    // guard is tested before the pointer is used.
    AlertPresenter *question = m_question.get();
    m_question->beginSheetModalForWindow(
        contentView(), [guard, question, suppressionKey, action](int response) {
            if (!guard)
                return;
            if (response == AlertPresenter::FirstButtonReturn) {
                // The suppression is stored with a confirmation alone. Ticking the box and then
                // cancelling leaves the question in place for the next time.
                if (!suppressionKey.isEmpty() && question->isSuppressionButtonChecked())
                    UserDefaults::standardUserDefaults().setBool(suppressionKey, true);
                action();
            }
        });
}

// Passes an empty suppression key, so deleting objects asks for confirmation each time.
void SearchPane::deleteSelectedResults()
{
    if (isInReadOnlyMode() || !m_resultsView)
        return;
    // The question names these objects, and exactly these are deleted.
    const ObjectList objects = m_resultsView->selectedObjects();
    if (objects.empty())
        return;
    QPointer<SearchPane> guard(this);
    ask(paneText("_SearchPane_DeleteResults_Question")
            .arg(QLocale().toString(qlonglong(objects.size()))),
        paneText("_SearchPane_DeleteResults_Informative"),
        paneText("_SearchPane_DeleteResults_Action"), QString(), [guard, objects] {
            if (guard)
                guard->performDeleteObjects(objects);
        });
}

int SearchPane::performDeleteObjects(const ObjectList &objects)
{
    const int deleted =
        m_controller->deleteObjects(objects, paneText("_SearchPane_DeleteResults_Action"));
    updateButtons();
    return deleted;
}

// Opens the name sheet; the group is created in saveChanges when the sheet reports back. Groups
// hold persons, so another kind of object returns early, the same rule by which updateButtons
// disables the button.
void SearchPane::createPersonGroupFromResults()
{
    if (isInReadOnlyMode() || m_controller->currentEntityName() != QLatin1String("Person"))
        return;
    if (m_groupNameSheet)
        m_groupNameSheet->teardown();
    m_groupNameSheet = std::make_shared<CustomSaveSheetController>(
        paneText("_SearchPane_PersonGroup_DefaultName"));
    m_groupNameSheet->setMessageText(paneText("_SearchPane_PersonGroup_Message"));
    m_groupNameSheet->setInformativeText(paneText("_SearchPane_PersonGroup_Informative"));
    m_groupNameSheet->setIcon(TQDrawing_ImagesHelper::imageNamed(
        QStringLiteral("EditPersonGroupMaskIcon"), true, QSize(64, 64)));
    m_groupNameSheet->setDiscardButtonHidden(true);
    m_groupNameSheet->setDelegate(this);
    m_groupNameSheet->openSheetForWindow(contentView() ? contentView()->window() : nullptr);
}

// Serves both name sheets and tells them apart by pointer. A sheet that is neither the current
// rename sheet nor the current group sheet has no effect.
void SearchPane::saveChanges(CustomSaveSheetController *sheet)
{
    if (sheet == m_renameSheet.get()) {
        Scope *scope =
            managedObjectContext()
                ? Scope::scopeForUniqueID(sheet->userData().toString(), managedObjectContext())
                : nullptr;
        // The scope may have been deleted or the mode changed while the sheet was open, so both
        // are tested again. A name of blanks alone is ignored and the scope keeps its old one.
        if (scope && !isInReadOnlyMode() && !sheet->saveName().trimmed().isEmpty()) {
            scope->setScopeName(sheet->saveName().trimmed());
            // Pending changes are processed before the pop-up is rebuilt, because the rebuild
            // reads the scopes and their names again.
            managedObjectContext()->processPendingChanges();
            updateSearchesPopUp();
        }
        return;
    }
    if (sheet == m_groupNameSheet.get())
        performCreatePersonGroup(sheet->saveName());
}

// Puts the whole result list into the group, regardless of the selection. "  Cousins " becomes
// "Cousins"; a blank name or a missing list creates nothing and returns null.
BaseObject *SearchPane::performCreatePersonGroup(const QString &name)
{
    SectionedListController *list =
        m_resultsView ? m_resultsView->sectionedListController() : nullptr;
    if (!list || name.trimmed().isEmpty())
        return nullptr;
    return SearchPaneController::createNewPersonGroupFromSearchResults(
        list->allObjectsInList(), name.trimmed(), managedObjectContext());
}

void SearchPane::showListOptions(QWidget *sender)
{
    // The panel variable is handed over here, and teardown disposes of the panel it then holds.
    SectionedMultiColumnListViewOptions::showOptionsOfListAttachedToView(m_resultsView, sender, 500,
                                                                         m_listOptionsPanel);
}

// Opens a further pane next to this one, loaded with the results. A read-only database gets an
// explanation instead of silence.
void SearchPane::searchAndReplaceResults()
{
    SectionedListController *list =
        m_resultsView ? m_resultsView->sectionedListController() : nullptr;
    if (!list || !pathPaneContainerController())
        return;
    if (isInReadOnlyMode()) {
        if (m_question)
            m_question->teardown();
        // Built by hand rather than through ask, which would add a Cancel button and an action;
        // here there is just an OK button and nothing to do afterwards.
        m_question = std::make_unique<AlertPresenter>();
        m_question->setMessageText(L10n::app(QStringLiteral("_DatabaseIsReadOnlyAlertMessage")));
        m_question->setInformativeText(
            L10n::app(QStringLiteral("_DatabaseIsReadOnlyAlertInformative")));
        m_question->addButtonWithTitle(
            L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
        m_question->beginSheetModalForWindow(contentView(), {});
        return;
    }
    const QString entity = m_controller->currentEntityName();
    if (!SearchAndReplaceController::supportedEntityNames().contains(entity))
        return;
    FunctionPaneDescriptionPtr description = FunctionPaneDescription::create(
        QStringLiteral("SearchAndReplacePane"), managedObjectContext());
    // The attribute takes a copy of the list as it is now, so filters changed here later do not
    // alter what the new pane was given. The entity name travels separately, under its own key.
    description->setAttribute(QStringLiteral("ObjectsToSearchAndReplace"),
                              QVariant::fromValue(list->allObjectsInList()));
    description->setAttribute(QStringLiteral("EntityNameOfObjectsToSearchAndReplace"), entity);
    pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
}

// Deletes the stored scope behind the current search, after a question that the user can suppress.
// Predefined and unsaved searches are not meant to get here, as updateButtons disables the button
// for them.
void SearchPane::deleteCurrentScope()
{
    Scope *scope = managedObjectContext()
                       ? Scope::scopeForUniqueID(m_controller->currentFiltersContainerIdentifier(),
                                                 managedObjectContext())
                       : nullptr;
    if (!scope || isInReadOnlyMode())
        return;
    QPointer<SearchPane> guard(this);
    const QString id = scope->uniqueID();
    ask(paneText("_SearchPane_DeleteScope_Question").arg(scope->scopeNameToDisplay()),
        paneText("_SearchPane_DeleteScope_Informative"), paneText("_SearchPane_DeleteScope"),
        WarningSuppressionKeys::DeleteScope, [guard, id] {
            if (!guard)
                return;
            // The scope is looked up again by ID, because it may have disappeared while the
            // question was open; a pointer captured earlier could dangle.
            Scope *scope = Scope::scopeForUniqueID(id, guard->managedObjectContext());
            if (scope && guard->m_controller->deleteScope(scope))
                guard->showFiltersContainer(guard->m_controller->currentFiltersContainer());
        });
}

ALR_REGISTER_FUNCTION_PANE(SearchPane)

bool SearchPane::shouldShowOptionsButtonForObject(BaseObject *object, int, const QString &columnIdentifier,
                                                  SectionedMultiColumnListView *)
{
    // Uses the same item list as handleOptionsButtonClicked, so a cell without filter items gets
    // no button.
    return m_controller && !m_controller->contextMenuFilterItemsForObject(object, columnIdentifier).isEmpty();
}

// Opens a menu of filters matching the clicked cell. The caller waits for completionHandler, so it
// has to be called on each way out: at once when no menu opens, otherwise when the menu closes.
void SearchPane::handleOptionsButtonClicked(QWidget *optionsButtonAnchor, BaseObject *object, int,
                                            const QString &columnIdentifier, SectionedMultiColumnListView *,
                                            const std::function<void()> &completionHandler)
{
    const QVariantList items =
        m_controller ? m_controller->contextMenuFilterItemsForObject(object, columnIdentifier) : QVariantList();
    // The order of the tests matters: the last one closes an open floating widget as a side effect
    // and is reached only with items and an anchor. When it returns true, this click opens no new
    // menu, so a click on the button of an open menu can simply close it.
    if (items.isEmpty() || !optionsButtonAnchor
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(optionsButtonAnchor)) {
        completionHandler();
        return;
    }
    auto widget = std::make_shared<SearchPaneAddFilterContextMenuWidget>(items, optionsButtonAnchor->window());
    // The completion runs once, whichever way the menu goes.
    auto done = std::make_shared<std::function<void()>>(completionHandler);
    // Registered before the menu is shown, so that a close during the showing is not missed. The
    // observer captures the raw pointer, which does not keep the widget alive.
    NotificationCenter::defaultCenter().addObserver(
        widget.get(), BaseFloatingWidget::BaseFloatingWidgetDidCloseNotificationName, widget.get(),
        [done, raw = widget.get()](const Notification &) {
            NotificationCenter::defaultCenter().removeObserver(raw);
            // std::exchange empties the shared function while taking it out; whichever path comes
            // second finds nothing to call.
            if (auto handler = std::exchange(*done, nullptr))
                handler();
        });
    widget->showAttachedToView(optionsButtonAnchor,
                               SearchPaneAddFilterContextMenuWidget::contentSizeForRowCount(int(items.size())),
                               BaseFloatingWidget::Edge::Right);
    // A menu that did not open may send no close notification, so the observer is removed and the
    // completion runs here.
    if (!widget->isOpen()) {
        NotificationCenter::defaultCenter().removeObserver(widget.get());
        if (auto handler = std::exchange(*done, nullptr))
            handler();
    }
}
