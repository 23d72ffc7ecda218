#pragma once

#include "familysearch/FamilySearchPersonSearchContentView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include <QPointer>

class FamilySearchPersonStatusHandler;

// The status sheet's search for a match: the FamilySearch person search, filled from the local
// person the first time it comes to the front (later visits keep what the user typed); a
// result's action compares it with the local person.
class FamilySearchPersonStatusSectionedViewSearchForMatchView : public FamilySearchSectionedViewBaseSectionView,
                                                                public FamilySearchPersonSearchContentViewDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewSearchForMatchView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewSearchForMatchView() override;
    void teardown() override;
    void viewWillBecomeFrontView() override;

    FamilySearchPersonSearchContentView *searchContentView() const { return m_searchContentView; }
    FamilySearchPersonStatusHandler *statusHandler() const;

    QString familySearchPersonSearchContentViewWantsTitleForActionButton(FamilySearchPersonSearchContentView *view) override;
    void familySearchPersonSearchContentViewDidClickActionButton(FamilySearchPersonSearchContentView *view,
                                                                 const FamilySearchPersonEntry &person) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<FamilySearchPersonSearchContentView> m_searchContentView;
};
