#pragma once

#include "familysearch/FamilySearchPersonCompareContentView.h"
#include "familysearch/FamilySearchPersonMergeSheet.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include <QPointer>

#include <memory>

class FamilySearchPersonStatusHandler;

// The status sheet's Compare section: the person of the tree beside the FamilySearch person the
// status is about, in the compare view. A person added to the tree from here becomes the
// status's person; a merge the comparison asks for opens the merge sheet.
class FamilySearchPersonStatusSectionedViewCompareView : public FamilySearchSectionedViewBaseSectionView,
                                                         public FamilySearchPersonCompareContentViewDelegate,
                                                         public FamilySearchPersonMergeSheetDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewCompareView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewCompareView() override;
    void teardown() override;

    void update() override;
    using FamilySearchSectionedViewBaseSectionView::update;
    FamilySearchPersonCompareContentView *compareContentView() const { return m_compareContentView; }
    FamilySearchPersonStatusHandler *statusHandler() const;

    void familySearchPersonCompareContentViewDidDownloadLocalPerson(FamilySearchPersonCompareContentView *view, Person *person,
                                                                    const QString &familySearchID) override;
    bool familySearchPersonCompareContentViewWantsToStartPersonMerge(FamilySearchPersonCompareContentView *view,
                                                                     const QString &survivorFamilySearchID,
                                                                     const QString &duplicateFamilySearchID) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<FamilySearchPersonCompareContentView> m_compareContentView;
    std::weak_ptr<FamilySearchPersonMergeSheet> m_mergeSheet; // open on our window; we are its delegate
};
