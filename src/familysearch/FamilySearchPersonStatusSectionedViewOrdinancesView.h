/*
 * Declares a section that hosts one ordinances content view and takes its data from the sheet's
 * status handler.
 */
#pragma once

#include "familysearch/FamilySearchPersonOrdinancesContentView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

class FamilySearchPersonStatusHandler;

// The status sheet's section with the person's temple ordinances.
class FamilySearchPersonStatusSectionedViewOrdinancesView : public FamilySearchSectionedViewBaseSectionView
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewOrdinancesView(FamilySearchBaseSectionedView *handlerView);
    void teardown() override;

    FamilySearchPersonOrdinancesContentView *ordinancesContentView() const { return m_content; }
    void update() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FamilySearchPersonStatusHandler *statusHandler() const;

    // The QPointer turns null by itself once the content view is destroyed, so
    // ordinancesContentView() can answer null and callers have to check.
    QPointer<FamilySearchPersonOrdinancesContentView> m_content;
};
