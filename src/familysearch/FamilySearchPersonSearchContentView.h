#pragma once

#include "core/familysearch/FamilySearchPersonsSearchHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"
#include "familysearch/FamilySearchPersonSearchResultsView.h"
#include "familysearch/FamilySearchPersonSearchSearchParametersView.h"

#include <QComboBox>

#include <QMargins>
#include <QPointer>

#include <memory>

class FamilySearchPersonSearchContentView;

class FamilySearchPersonSearchContentViewDelegate
{
public:
    virtual ~FamilySearchPersonSearchContentViewDelegate() = default;
    // The title of the results' action button; empty keeps the button's own.
    virtual QString familySearchPersonSearchContentViewWantsTitleForActionButton(FamilySearchPersonSearchContentView *view)
    {
        Q_UNUSED(view)
        return QString();
    }
    virtual void familySearchPersonSearchContentViewDidClickActionButton(FamilySearchPersonSearchContentView *view,
                                                                         const FamilySearchPersonEntry &person)
    {
        Q_UNUSED(view) Q_UNUSED(person)
    }
};

// The person search as a pane or a section hosts it: the criteria at the top, the persons found
// below, and a sorting pop-up the host puts in its own bar. The view makes its handler and
// returns it at teardown.
class FamilySearchPersonSearchContentView : public FamilySearchBaseContentView,
                                            public FamilySearchPersonsSearchHandlerDelegate
{
    Q_OBJECT
public:
    FamilySearchPersonSearchContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchPersonSearchContentView() override;
    void teardown() override;

    FamilySearchPersonsSearchHandler *searchHandler() const { return m_searchHandler.get(); }
    FamilySearchPersonSearchSearchParametersView *searchParametersView() const { return m_searchParametersView; }
    FamilySearchPersonSearchResultsView *resultsView() const { return m_resultsView; }

    void start();
    void stop();

    FamilySearchPersonSearchContentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FamilySearchPersonSearchContentViewDelegate *delegate) { m_delegate = delegate; }

    QMargins edgeInsetsForContent() const { return m_edgeInsets; }
    void setEdgeInsetsForContent(const QMargins &insets);
    void parametersViewFrameNeedsUpdate();

    // Made on the first request; the host places it.
    QComboBox *sortingModePopupButtonToAddToOuterView();
    void sortingModePopupChanged(int index);

    void familySearchPersonsSearchHandlerSortingModeChanged(FamilySearchPersonsSearchHandler *handler) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();
    void selectSortingModeInPopup();

    std::unique_ptr<FamilySearchPersonsSearchHandler> m_searchHandler;
    QPointer<FamilySearchPersonSearchSearchParametersView> m_searchParametersView;
    QPointer<FamilySearchPersonSearchResultsView> m_resultsView;
    QPointer<QComboBox> m_sortingPopup;
    FamilySearchPersonSearchContentViewDelegate *m_delegate = nullptr;
    QMargins m_edgeInsets;
    bool m_contentTornDown = false;
};
