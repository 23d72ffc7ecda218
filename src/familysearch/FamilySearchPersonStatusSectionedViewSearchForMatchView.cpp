/*
 * Embeds the person search in a status section and acts as its delegate. When the section is about
 * to come to the front and the search is still idle, the search is started and its keys are filled
 * from the local person. The action button of a result leads back through the delegate to a
 * compare sheet for that result's FamilySearch ID.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewSearchForMatchView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/familysearch/FamilySearchPersonsSearchHandler.h"
#include "core/model/Person.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "platform/L10n.h"

#include <QResizeEvent>

FamilySearchPersonStatusSectionedViewSearchForMatchView::FamilySearchPersonStatusSectionedViewSearchForMatchView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    m_searchContentView = new FamilySearchPersonSearchContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_searchContentView->setObjectName(QStringLiteral("searchContentView"));
    m_searchContentView->setGeometry(rect());
    m_searchContentView->setDelegate(this);
}

FamilySearchPersonStatusSectionedViewSearchForMatchView::~FamilySearchPersonStatusSectionedViewSearchForMatchView()
{
    // In a destructor this call stays within this class. If teardown() ran before, the content
    // view is already null and only the base class's part runs again.
    teardown();
}

void FamilySearchPersonStatusSectionedViewSearchForMatchView::teardown()
{
    if (m_searchContentView) {
        // The delegate is detached first, so the content view has no way to call back into this
        // section while it is being taken down.
        m_searchContentView->setDelegate(nullptr);
        m_searchContentView->teardown();
        delete m_searchContentView;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewSearchForMatchView::statusHandler() const
{
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

void FamilySearchPersonStatusSectionedViewSearchForMatchView::viewWillBecomeFrontView()
{
    // The idle state is the only mark of a first visit; no flag is kept in this class.
    FamilySearchPersonsSearchHandler *search = m_searchContentView ? m_searchContentView->searchHandler() : nullptr;
    // Once started, the search is the user's: later visits keep it as it is.
    if (!search || search->state() != FamilySearchBaseHandler::StateIdle)
        return;
    // The search starts even when there is no local person; the returns below only skip the
    // prefilling.
    m_searchContentView->start();
    FamilySearchPersonStatusHandler *handler = statusHandler();
    Person *person = handler ? handler->localPerson() : nullptr;
    if (!person)
        return;
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("givenName"), person->firstName()},       {QStringLiteral("surname"), person->lastName()},
        {QStringLiteral("birthLikeDate"), person->cachedBirthDate()}, {QStringLiteral("birthLikePlace"), person->birthPlace()},
        {QStringLiteral("deathLikeDate"), person->cachedDeathDate()}, {QStringLiteral("deathLikePlace"), person->deathPlace()}};
    // If every value is blank, the keys the search already has are left alone instead of being
    // cleared for nothing.
    bool anything = false;
    for (const auto &[key, value] : values)
        anything = anything || !value.trimmed().isEmpty();
    if (!anything)
        return;
    // Old keys go first, so that just the known values remain. A last name of "Smith " with all
    // else blank leaves a single key, surname, with the value "Smith".
    search->removeAllSearchKeys();
    for (const auto &[key, value] : values)
        if (!value.trimmed().isEmpty())
            search->setSearchValue(value.trimmed(), key);
}

QString FamilySearchPersonStatusSectionedViewSearchForMatchView::familySearchPersonSearchContentViewWantsTitleForActionButton(
    FamilySearchPersonSearchContentView *)
{
    return L10n::app(QStringLiteral("_FamilySearchPersonStatusSectionedViewSearchForMatchView_ActionButtonTitle"),
                     QStringLiteral("FamilySearch"));
}

void FamilySearchPersonStatusSectionedViewSearchForMatchView::familySearchPersonSearchContentViewDidClickActionButton(
    FamilySearchPersonSearchContentView *, const FamilySearchPersonEntry &person)
{
    FamilySearchPersonStatusSectionedView::openCompareSheet(this, statusHandler(), person.familySearchID);
}

void FamilySearchPersonStatusSectionedViewSearchForMatchView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    if (m_searchContentView)
        m_searchContentView->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewSearchForMatchView)
