/*
 * Declares a section that wraps one discussions content view and finds its status handler through
 * the surrounding view.
 */
#pragma once

#include "familysearch/FamilySearchDiscussionsContentView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

class FamilySearchPersonStatusHandler;

// The status sheet's section with the person's FamilySearch discussions.
class FamilySearchPersonStatusSectionedViewDiscussionsView : public FamilySearchSectionedViewBaseSectionView
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewDiscussionsView(FamilySearchBaseSectionedView *handlerView);
    // This class declares no destructor; the content view is also a child widget, so Qt deletes it
    // with the section if teardown has not run.
    void teardown() override;

    FamilySearchDiscussionsContentView *discussionsContentView() const { return m_content; }
    void update() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FamilySearchPersonStatusHandler *statusHandler() const;

    QPointer<FamilySearchDiscussionsContentView> m_content;
};
