/*
 * Declares the section that lists possible duplicates of a status's person and answers what the
 * list asks. The content view asks this class, as its delegate, whether merging and comparing are
 * possible, and reports which FamilySearch ID is to be merged, compared, rejected or shown in
 * context. A merge has its own sheet, which reports back through the second delegate interface
 * with the surviving and the duplicate ID. Neither object is held strongly: a QPointer watches the
 * list and a weak pointer the sheet.
 */
#pragma once

#include "familysearch/FamilySearchPersonDuplicatesContentView.h"
#include "familysearch/FamilySearchPersonMergeSheet.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include <QPointer>

#include <memory>

class FamilySearchPersonStatusHandler;

// The status sheet's possible duplicates: FamilySearch persons that may be the person the
// status is about, entered twice; merged on FamilySearch (into the person), compared, or
// rejected through the status handler. After a merge the status reads again.
class FamilySearchPersonStatusSectionedViewDuplicatesView : public FamilySearchSectionedViewBaseSectionView,
                                                            public FamilySearchPersonDuplicatesContentViewDelegate,
                                                            public FamilySearchPersonMergeSheetDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewDuplicatesView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewDuplicatesView() override;
    void teardown() override;
    // Declaring update() here would hide the other update overloads of the base class; the using
    // declaration below keeps them callable on this type.
    void update() override;
    using FamilySearchSectionedViewBaseSectionView::update;

    FamilySearchPersonDuplicatesContentView *duplicatesContentView() const { return m_contentView; }
    FamilySearchPersonStatusHandler *statusHandler() const;
    // The merge sheet opened from here, while it is open.
    std::shared_ptr<FamilySearchPersonMergeSheet> mergeSheet() const { return m_mergeSheet.lock(); }

    bool familySearchPersonDuplicatesContentViewCanMerge(FamilySearchPersonDuplicatesContentView *view) override;
    bool familySearchPersonDuplicatesContentViewCanCompare(FamilySearchPersonDuplicatesContentView *view) override;
    void familySearchPersonDuplicatesContentViewWantsToMergeFamilySearchID(FamilySearchPersonDuplicatesContentView *view,
                                                                           const QString &familySearchID) override;
    void familySearchPersonDuplicatesContentViewWantsToCompareLocalPersonToFamilySearchID(
        FamilySearchPersonDuplicatesContentView *view, const QString &familySearchID) override;
    void familySearchPersonDuplicatesContentViewWantsToRejectMatchFamilySearchID(FamilySearchPersonDuplicatesContentView *view,
                                                                                 const QString &familySearchID) override;
    void familySearchPersonDuplicatesContentViewWantsToShowContextOfFamilySearchID(FamilySearchPersonDuplicatesContentView *view,
                                                                                   const QString &familySearchID,
                                                                                   QWidget *responsibleView) override;
    // Both IDs are plain strings, so a swapped pair would still compile: the survivor comes first,
    // the duplicate second.
    void familySearchPersonMergeSheetDidMergeFamilySearchPersonID(FamilySearchPersonMergeSheet *sheet,
                                                                  const QString &survivorFamilySearchID,
                                                                  const QString &duplicateFamilySearchID) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Turns null by itself when the content view is deleted, so duplicatesContentView() can return
    // null.
    QPointer<FamilySearchPersonDuplicatesContentView> m_contentView;
    // Does not keep the sheet alive: mergeSheet() yields null once the last owner has let go, and
    // a caller extends the sheet's life only while it holds the returned pointer.
    std::weak_ptr<FamilySearchPersonMergeSheet> m_mergeSheet; // open on our window; we are its delegate
};
