/*
 * Holds what the sections of a sectioned view share: a guarded link to the hosting view, and a
 * title looked up by class.
 */
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include "familysearch/FamilySearchBaseSectionedView.h"
#include "platform/L10n.h"

FamilySearchSectionedViewBaseSectionView::FamilySearchSectionedViewBaseSectionView(
    FamilySearchBaseSectionedView *handlerView)
    : QWidget(nullptr)
    , m_handlerView(handlerView)
{
    resize(1000, 1000);
}

FamilySearchSectionedViewBaseSectionView::~FamilySearchSectionedViewBaseSectionView() = default;

void FamilySearchSectionedViewBaseSectionView::teardown()
{
    m_handlerView = nullptr;
}

QString FamilySearchSectionedViewBaseSectionView::title() const
{
    // metaObject() is virtual, so the subclass's own name is used:
    // FamilySearchPersonStatusSectionedViewMatchesView looks up
    // "_FamilySearchPersonStatusSectionedViewMatchesView_Title". A subclass without Q_OBJECT would
    // get its parent's key.
    const QString key = QLatin1Char('_') + QLatin1String(metaObject()->className()) + QStringLiteral("_Title");
    return L10n::localizedString(QStringLiteral("app"), key, QString(), QStringLiteral("FamilySearch"));
}
