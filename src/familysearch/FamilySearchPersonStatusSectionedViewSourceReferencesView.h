#pragma once

#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"
#include "familysearch/FamilySearchSourceReferencesContentView.h"

#include <QPointer>

// The Sources section of a person's FamilySearch status: the person's local citations beside
// the person's source references on FamilySearch.
class FamilySearchPersonStatusSectionedViewSourceReferencesView : public FamilySearchSectionedViewBaseSectionView
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewSourceReferencesView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewSourceReferencesView() override;

    FamilySearchSourceReferencesContentView *sourceReferencesContentView() const { return m_contentView; }

    void update() override;
    void teardown() override;

private:
    QPointer<FamilySearchSourceReferencesContentView> m_contentView;
};
