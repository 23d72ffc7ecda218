#pragma once

#include "controls/AquaSelectionInfoTableView.h"
#include "core/familysearch/FamilySearchPersonsSearchHandler.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>

class FamilySearchPersonSearchContentView;
class FamilySearchPersonSearchResultsView;
class FamilySearchPersonSearchResultsViewCellView;

// One row per person the handler found.
class FamilySearchPersonSearchResultsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FamilySearchPersonSearchResultsModel(FamilySearchPersonSearchResultsView *resultsView);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void reload();

private:
    QPointer<FamilySearchPersonSearchResultsView> m_resultsView;
};

// The persons the search found, each a cell with the person's data, an action button and a
// context button; nothing is selected. A spinner shows while the handler is busy, and an empty
// list says whether criteria are missing or nothing fits them.
class FamilySearchPersonSearchResultsView : public QWidget, public FamilySearchPersonsSearchHandlerDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 58;

    FamilySearchPersonSearchResultsView(FamilySearchPersonSearchContentView *contentView, QWidget *superview);
    ~FamilySearchPersonSearchResultsView() override;
    void teardown();

    FamilySearchPersonSearchContentView *personSearchContentView() const { return m_contentView; }
    FamilySearchPersonsSearchHandler *searchHandler() const;
    AquaSelectionInfoTableView *tableView() const { return m_tableView; }
    // The cell shown for a row (null while the row has none).
    FamilySearchPersonSearchResultsViewCellView *cellViewAtRow(int row) const;
    QList<FamilySearchPersonSearchResultsViewCellView *> cellViews() const;
    bool progressIndicatorIsVisible() const;

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchPersonsSearchHandlerDidUpdateResults(FamilySearchPersonsSearchHandler *handler) override;

private:
    void reload();
    void updateProgress();
    void updateEmptyListInformativeString();

    FamilySearchPersonSearchContentView *m_contentView = nullptr; // the owner
    QPointer<FamilySearchPersonsSearchHandler> m_handler;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    QPointer<FamilySearchPersonSearchResultsModel> m_model;
    QList<FamilySearchPersonsSearchResult> m_shownResults;
    bool m_shownResultsValid = false;
    bool m_tornDown = false;
};
