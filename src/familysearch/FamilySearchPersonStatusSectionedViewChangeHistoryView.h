/*
 * Declares a section that is both a page of the status view and the delegate of the content view
 * it owns. It keeps no handler or entries of its own: the handler is looked up through the
 * surrounding view when needed.
 */
#pragma once

#include "familysearch/FamilySearchChangeHistoryContentView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include <QPointer>

class FamilySearchPersonStatusHandler;

// The status sheet's change history of the FamilySearch person; a change the service can undo
// is restored through the status handler (after the reason for it).
class FamilySearchPersonStatusSectionedViewChangeHistoryView : public FamilySearchSectionedViewBaseSectionView,
                                                               public FamilySearchChangeHistoryContentViewDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewChangeHistoryView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewChangeHistoryView() override;
    // Can run more than once, as the destructor calls it again.
    void teardown() override;
    // Declaring update here hides the base's other overloads of that name; the using line after it
    // makes them callable again.
    void update() override;
    using FamilySearchSectionedViewBaseSectionView::update;

    FamilySearchChangeHistoryContentView *changeHistoryContentView() const { return m_contentView; }
    FamilySearchPersonStatusHandler *statusHandler() const;

    bool canFamilySearchChangeHistoryContentViewRestoreChangeHistoryEntry(FamilySearchChangeHistoryContentView *view,
                                                                         const FamilySearchChangeHistoryEntry &entry) override;
    void familySearchChangeHistoryContentViewRequestsRestoreOfChange(FamilySearchChangeHistoryContentView *view,
                                                                    const FamilySearchChangeHistoryEntry &entry) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A QPointer, so that it reads as null once the content view is deleted, by teardown or
    // otherwise.
    QPointer<FamilySearchChangeHistoryContentView> m_contentView;
};
