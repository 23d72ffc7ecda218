#include "search/SearchPane.h"

#include "search/EditFiltersView.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Scope.h"
#include "core/query/EditFiltersController.h"
#include "core/query/QueryObjectsControllerFiltersContainer.h"
#include "core/query/SearchPaneController.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString paneText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("SearchPaneStrings"));
}

} // namespace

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
    return L10n::core(QStringLiteral("_FunctionTitle_SearchPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage SearchPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SearchMaskIcon"));
}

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
    options->setMinimumWidth(MinimumOptionsWidth);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(0, 12, 0, 0);
    optionsLayout->setSpacing(8);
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
    results->setMinimumWidth(MinimumResultsWidth);
    auto *resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 12, 0, 0);
    resultsLayout->setSpacing(6);
    m_resultsCountLabel = new QLabel(results);
    m_resultsCountLabel->setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    m_resultsCountLabel->setContentsMargins(12, 0, 12, 0);
    resultsLayout->addWidget(m_resultsCountLabel);
    m_resultsView = new SectionedMultiColumnListView(QRect(0, 0, 600, 400), SectionedMultiColumnListInformation(), false,
                                                     managedObjectContext(), results);
    m_resultsView->setAllowsMultipleSelection(true);
    m_resultsView->setSectionedMultiColumnListViewDelegate(this);
    m_resultsView->setEmptyListInformativeString(paneText("_SearchPane_NoResults"));
    resultsLayout->addWidget(m_resultsView, 1);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({520, 760});

    connect(m_entityPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updatingPopUps)
            selectEntityName(m_entityPopUp->itemData(index).toString());
    });
    connect(m_searchesPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updatingPopUps)
            selectSearchAtIndex(index);
    });
    setContentView(content);

    const QString lastEntity = functionPaneDescription() ? functionPaneDescription()->attribute(LastEntityNameKey).toString()
                                                         : QString();
    selectEntityName(SearchPaneController::supportedEntityNames().contains(lastEntity)
                         ? lastEntity
                         : SearchPaneController::supportedEntityNames().value(0));
    return true;
}

void SearchPane::teardown()
{
    if (m_tornDown) {
        BaseFunctionPaneController::teardown();
        return;
    }
    rememberStateInDescription();
    m_tornDown = true;
    if (m_editFiltersView) {
        m_editFiltersView->setDelegate(nullptr);
        m_editFiltersView->teardown();
    }
    if (m_resultsView) {
        m_resultsView->setSectionedMultiColumnListViewDelegate(nullptr);
        m_resultsView->teardown();
    }
    BaseFunctionPaneController::teardown();
}

void SearchPane::selectEntityName(const QString &entityName)
{
    if (m_tornDown || entityName.isEmpty())
        return;
    rememberStateInDescription();
    const QByteArray stored = functionPaneDescription()
                                  ? functionPaneDescription()->attribute(LastFiltersContainerKeyPrefix + entityName).toByteArray()
                                  : QByteArray();
    auto container = m_controller->restoreSearchForEntityName(entityName, stored);
    SectionedMultiColumnListInformation information =
        SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(entityName);
    information.setAutosaveName(QStringLiteral("AutosaveNameForSearchPaneResultsMultiColumnListView-") + entityName);
    m_resultsView->setMultiColumnListInformation(information);
    m_updatingPopUps = true;
    m_entityPopUp->setCurrentIndex(m_entityPopUp->findData(entityName));
    m_updatingPopUps = false;
    showFiltersContainer(container);
    if (functionPaneDescription())
        functionPaneDescription()->setAttribute(LastEntityNameKey, entityName);
}

void SearchPane::showFiltersContainer(const std::shared_ptr<QueryObjectsControllerFiltersContainer> &container)
{
    if (!container)
        return;
    m_controller->setCurrentFiltersContainer(container);
    m_editFiltersView->setFiltersContainer(container);
    if (SectionedListController *list = m_resultsView->sectionedListController())
        list->setAdditionalFiltersContainer(container);
    updateSearchesPopUp();
    updateResultsCount();
    updateButtons();
}

void SearchPane::updateSearchesPopUp()
{
    const QString entity = m_controller->currentEntityName();
    const QString current = m_controller->currentFiltersContainerIdentifier();
    m_updatingPopUps = true;
    m_searchesPopUp->clear();
    m_searchesPopUp->addItem(paneText("_SearchPane_UnsavedSearch"), SearchPaneController::UnsavedSearchIdentifierPrefix + entity);
    const auto predefined = SearchPaneController::predefinedSearchesForEntityName(entity);
    if (!predefined.isEmpty())
        m_searchesPopUp->insertSeparator(m_searchesPopUp->count());
    for (const auto &search : predefined)
        m_searchesPopUp->addItem(L10n::core(search.titleKey, QStringLiteral("CoreScopes")), search.identifier);
    const ObjectList scopes = managedObjectContext() ? Scope::availableScopesForEntityName(entity, managedObjectContext())
                                                     : ObjectList();
    if (!scopes.empty())
        m_searchesPopUp->insertSeparator(m_searchesPopUp->count());
    for (BaseObject *scope : scopes)
        m_searchesPopUp->addItem(static_cast<Scope *>(scope)->scopeNameToDisplay(), scope->uniqueID());
    const int index = m_searchesPopUp->findData(current);
    m_searchesPopUp->setCurrentIndex(index < 0 ? 0 : index);
    m_updatingPopUps = false;
}

void SearchPane::selectSearchAtIndex(int index)
{
    const QString identifier = m_searchesPopUp->itemData(index).toString();
    if (identifier.isEmpty() || identifier == m_controller->currentFiltersContainerIdentifier())
        return;
    showFiltersContainer(m_controller->filtersContainerForIdentifier(identifier, m_controller->currentEntityName()));
}

void SearchPane::newSearch()
{
    showFiltersContainer(m_controller->assignNewFiltersContainer());
}

void SearchPane::resetSearch()
{
    m_editFiltersView->resetFiltersContainerWithCompletionHandler({});
}

void SearchPane::saveSearchAsScope()
{
    if (isInReadOnlyMode())
        return;
    QPointer<SearchPane> guard(this);
    m_editFiltersView->saveFiltersContainerToScopeWithCompletionHandler([guard](Scope *scope, QObject *, bool cancelled) {
        if (!guard || cancelled || !scope)
            return;
        guard->updateSearchesPopUp();
        guard->updateButtons();
    });
}

void SearchPane::updateResultsCount()
{
    SectionedListController *list = m_resultsView ? m_resultsView->sectionedListController() : nullptr;
    const int count = list ? int(list->allObjectsInList().size()) : 0;
    m_resultsCountLabel->setText(paneText("_SearchPane_ResultCount")
                                     .arg(QLocale().toString(count))
                                     .arg(SearchPaneController::localizedEntityName(m_controller->currentEntityName())));
}

void SearchPane::updateButtons()
{
    const bool predefined = m_controller->isPredefinedSearch(m_controller->currentFiltersContainerIdentifier());
    if (m_resetButton)
        m_resetButton->setEnabled(m_editFiltersView && m_editFiltersView->filtersContainerIsModified());
    if (m_saveButton)
        m_saveButton->setEnabled(!isInReadOnlyMode() && !predefined && m_editFiltersView
                                 && (m_editFiltersView->filtersContainerIsModified()
                                     || m_controller->isUnsavedSearch(m_controller->currentFiltersContainerIdentifier())));
}

void SearchPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    QPointer<SearchPane> self(this);
    if (!m_newSearchButton)
        m_newSearchButton = PaneBarButtons::makeButton(QStringLiteral("NewSearchButton"), paneText("_SearchPane_NewSearch"),
                                                       paneText("_SearchPane_NewSearchToolTip"),
                                                       [self](QWidget *) { if (self) self->newSearch(); },
                                                       ButtonBarButton::EdgeInsets());
    if (!m_resetButton)
        m_resetButton = PaneBarButtons::makeButton(QStringLiteral("ResetSearchButton"), paneText("_SearchPane_Reset"),
                                                   paneText("_SearchPane_ResetToolTip"),
                                                   [self](QWidget *) { if (self) self->resetSearch(); },
                                                   ButtonBarButton::EdgeInsets());
    if (!m_saveButton)
        m_saveButton = PaneBarButtons::makeButton(QStringLiteral("ScopeIcon"), paneText("_SearchPane_Save"),
                                                  paneText("_SearchPane_SaveToolTip"),
                                                  [self](QWidget *) { if (self) self->saveSearchAsScope(); },
                                                  ButtonBarButton::EdgeInsets());
    bar->addView(m_newSearchButton, true, ButtonBar::Left);
    bar->addView(m_resetButton, true, ButtonBar::Left);
    bar->addView(m_saveButton, true, ButtonBar::Left);
    updateButtons();
}

void SearchPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    layoutMarginsChanged();
    if (!functionPaneDescription() || !m_resultsView)
        return;
    const QPoint position = functionPaneDescription()->attribute(LastScrollPositionKey).toPoint();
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
    rememberStateInDescription();
    BaseFunctionPaneController::paneWillBeRemoved();
}

void SearchPane::rememberStateInDescription()
{
    if (m_tornDown || !functionPaneDescription() || !m_controller->currentFiltersContainer())
        return;
    const auto &container = m_controller->currentFiltersContainer();
    functionPaneDescription()->setAttribute(LastFiltersContainerKeyPrefix + container->entityName(), container->encodedData());
    if (m_resultsView)
        functionPaneDescription()->setAttribute(LastScrollPositionKey, m_resultsView->currentScrollPosition());
}

void SearchPane::filtersContainerWasModifiedForEditFiltersView(EditFiltersView *)
{
    m_controller->currentFiltersContainerWasModified();
    updateButtons();
}

void SearchPane::filtersContainerWasResetForEditFiltersView(EditFiltersView *)
{
    m_controller->currentFiltersContainerWasModified();
    updateButtons();
}

void SearchPane::sectionedMultiColumnListViewChangedObjects(SectionedMultiColumnListView *)
{
    updateResultsCount();
}

void SearchPane::sectionedMultiColumnListViewDidSelectObjects(SectionedMultiColumnListView *, const ObjectList &) {}

ALR_REGISTER_FUNCTION_PANE(SearchPane)
