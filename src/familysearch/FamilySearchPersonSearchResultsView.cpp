/*
 * Shows the persons found as one cell widget per table row, with a spinner and a text for the
 * empty list. The model stores no results: it reads them from the handler through the view. The
 * view keeps a copy of what it last displayed, to tell whether cells must be rebuilt. Handler
 * callbacks lead to reload(), which resets the model and then attaches new cells. After teardown
 * the view reports no handler, and the model therefore has no rows.
 */
#include "familysearch/FamilySearchPersonSearchResultsView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "familysearch/FamilySearchPersonSearchContentView.h"
#include "familysearch/FamilySearchPersonSearchResultsViewCellView.h"
#include "platform/L10n.h"

#include <QHeaderView>
#include <QVBoxLayout>

FamilySearchPersonSearchResultsModel::FamilySearchPersonSearchResultsModel(FamilySearchPersonSearchResultsView *resultsView)
    : QAbstractListModel(nullptr)
    , m_resultsView(resultsView)
{
}

int FamilySearchPersonSearchResultsModel::rowCount(const QModelIndex &parent) const
{
    FamilySearchPersonsSearchHandler *handler = m_resultsView ? m_resultsView->searchHandler() : nullptr;
    // The list is flat, so a valid parent has no children. A missing handler also counts as zero
    // rows.
    return parent.isValid() || !handler ? 0 : int(handler->searchResultsToDisplay().size());
}

QVariant FamilySearchPersonSearchResultsModel::data(const QModelIndex &index, int role) const
{
    FamilySearchPersonsSearchHandler *handler = m_resultsView ? m_resultsView->searchHandler() : nullptr;
    // The handler's list can become shorter before the model is reset, so an old index may point
    // past its end.
    if (!handler || !index.isValid() || index.row() >= handler->searchResultsToDisplay().size())
        return {};
    // The cell widget shows the person, so the model supplies just the name, for screen readers.
    if (role == Qt::AccessibleTextRole)
        return handler->searchResultsToDisplay().at(index.row()).person.displayProperties.name;
    return {};
}

Qt::ItemFlags FamilySearchPersonSearchResultsModel::flags(const QModelIndex &index) const
{
    // No row can be selected: a click reaches only the cell's buttons.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void FamilySearchPersonSearchResultsModel::reload()
{
    beginResetModel();
    endResetModel();
}

FamilySearchPersonSearchResultsView::FamilySearchPersonSearchResultsView(FamilySearchPersonSearchContentView *contentView,
                                                                         QWidget *superview)
    : QWidget(superview)
    , m_contentView(contentView)
    , m_handler(contentView ? contentView->searchHandler() : nullptr)
{
    setObjectName(QStringLiteral("resultsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new AquaSelectionInfoTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setShowGrid(false);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With a fixed height no cell has to be measured: ten rows take 10 × 58 = 580 pixels.
    m_tableView->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setShouldDelayShowingEmptyListPlaceholder(false);
    m_model = new FamilySearchPersonSearchResultsModel(this);
    // The table becomes the parent, so the model is destroyed with it and m_model turns null.
    m_model->setParent(m_tableView);
    m_tableView->setModel(m_model);
    layout->addWidget(m_tableView);
    if (superview)
        setGeometry(superview->rect());
    if (m_handler)
        m_handler->addDelegate(this);
    // The handler may already hold results or be busy from before this view became a delegate, and
    // no callback would report that again. The first state is therefore fetched directly.
    reload();
    updateProgress();
    updateEmptyListInformativeString();
}

FamilySearchPersonSearchResultsView::~FamilySearchPersonSearchResultsView()
{
    teardown();
}

void FamilySearchPersonSearchResultsView::teardown()
{
    if (m_tornDown)
        return;
    // From here on searchHandler() returns null, so the model reset below leaves the table empty.
    m_tornDown = true;
    if (m_handler)
        m_handler->removeDelegate(this);
    m_handler = nullptr;
    for (FamilySearchPersonSearchResultsViewCellView *cell : cellViews())
        cell->prepareForReuse();
    if (m_model)
        m_model->reload();
    if (m_tableView)
        m_tableView->showProgressIndicator(false);
    // The content view is the owner and is held by a plain pointer, which would not clear itself.
    m_contentView = nullptr;
}

FamilySearchPersonsSearchHandler *FamilySearchPersonSearchResultsView::searchHandler() const
{
    return m_tornDown ? nullptr : m_handler.data();
}

FamilySearchPersonSearchResultsViewCellView *FamilySearchPersonSearchResultsView::cellViewAtRow(int row) const
{
    if (!m_tableView || !m_model)
        return nullptr;
    // A row out of range gives an invalid index, for which the table has no widget; the cast then
    // passes the null on.
    return qobject_cast<FamilySearchPersonSearchResultsViewCellView *>(m_tableView->indexWidget(m_model->index(row, 0)));
}

QList<FamilySearchPersonSearchResultsViewCellView *> FamilySearchPersonSearchResultsView::cellViews() const
{
    QList<FamilySearchPersonSearchResultsViewCellView *> cells;
    const int rows = m_model ? m_model->rowCount() : 0;
    // Rows without a cell are left out, so the result can be shorter than the row count and its
    // positions need not be row numbers.
    for (int row = 0; row < rows; ++row)
        if (FamilySearchPersonSearchResultsViewCellView *cell = cellViewAtRow(row))
            cells << cell;
    return cells;
}

bool FamilySearchPersonSearchResultsView::progressIndicatorIsVisible() const
{
    return m_tableView && m_tableView->progressIndicatorIsVisible();
}

void FamilySearchPersonSearchResultsView::reload()
{
    if (!m_model || !m_tableView)
        return;
    FamilySearchPersonsSearchHandler *handler = searchHandler();
    const QList<FamilySearchPersonsSearchResult> results = handler ? handler->searchResultsToDisplay()
                                                                   : QList<FamilySearchPersonsSearchResult>();
    // The same persons in the same order keep their cells (and an open context popover).
    if (m_shownResultsValid && results == m_shownResults)
        return;
    m_shownResults = results;
    // The first call often compares an empty result with the empty initial list, which would count
    // as unchanged. The flag makes that first pass run all the same. Later, two persons who merely
    // swap places make the lists differ, and the cells are rebuilt.
    m_shownResultsValid = true;
    for (FamilySearchPersonSearchResultsViewCellView *cell : cellViews())
        cell->prepareForReuse();
    m_model->reload(); // the table drops the old cells
    for (int row = 0; row < results.size(); ++row) {
        auto *cell = new FamilySearchPersonSearchResultsViewCellView;
        cell->setFamilySearchPersonSearchResultsView(this);
        cell->setObjectValue(results.at(row));
        cell->setFamilySearchPersonSearchResultsView(this);
        // The table takes ownership of the cell. This has to follow the model reset, since a reset
        // discards the widgets attached to rows.
        m_tableView->setIndexWidget(m_model->index(row, 0), cell);
    }
}

void FamilySearchPersonSearchResultsView::updateProgress()
{
    FamilySearchPersonsSearchHandler *handler = searchHandler();
    if (m_tableView)
        m_tableView->showProgressIndicator(handler && handler->isBusy());
}

void FamilySearchPersonSearchResultsView::updateEmptyListInformativeString()
{
    FamilySearchPersonsSearchHandler *handler = searchHandler();
    if (!m_tableView)
        return;
    QString informative;
    // While the handler is busy the text stays empty, so no verdict appears before the search
    // ends. When idle, a search with criteria reports that nothing was found, and one without asks
    // for input. With no handler, the text asks for input too.
    if (handler && !handler->isBusy())
        informative = L10n::core(handler->anyMeaningfulQueryParameterPresent()
                                     ? QStringLiteral("_PersonSearch_NoResultsListPlaceholder")
                                     : QStringLiteral("_PersonSearch_PleaseEnterSearchListPlaceholder"),
                                 QStringLiteral("CoreFamilySearch"));
    else if (!handler)
        informative = L10n::core(QStringLiteral("_PersonSearch_PleaseEnterSearchListPlaceholder"),
                                 QStringLiteral("CoreFamilySearch"));
    m_tableView->setEmptyListInformativeString(informative);
    // A scroll area paints its content on the viewport, so that is the widget that needs
    // repainting.
    m_tableView->viewport()->update();
}

void FamilySearchPersonSearchResultsView::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *)
{
    // The callback does not say what changed, so all three parts are refreshed; reload() returns
    // early when the persons are the same.
    reload();
    updateProgress();
    updateEmptyListInformativeString();
}

void FamilySearchPersonSearchResultsView::familySearchPersonsSearchHandlerDidUpdateResults(FamilySearchPersonsSearchHandler *)
{
    // The spinner is left alone here: it follows the state callback above.
    reload();
    if (m_tableView)
        m_tableView->updateGeometry();
    updateEmptyListInformativeString();
}
