/*
 * Declares a section that wraps one records content view, resizes it along with itself and feeds
 * it from the status handler.
 */
#pragma once

#include "familysearch/FamilySearchRecordsContentView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

class FamilySearchPersonStatusHandler;

// The status sheet's section with the record hints of the local person.
class FamilySearchPersonStatusSectionedViewRecordsView : public FamilySearchSectionedViewBaseSectionView
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewRecordsView(FamilySearchBaseSectionedView *handlerView);
    void teardown() override;

    FamilySearchRecordsContentView *recordsContentView() const { return m_content; }
    void update() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FamilySearchPersonStatusHandler *statusHandler() const;

    // Owned through the Qt parent until teardown() deletes it; recordsContentView() answers null
    // from then on.
    QPointer<FamilySearchRecordsContentView> m_content;
};
