#include "familysearch/FamilySearchPersonStatusSectionedViewMatchesView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "editor/widgets/PersonContextWidget.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/SheetRegistry.h"

#include <QResizeEvent>

FamilySearchPersonStatusSectionedViewMatchesView::FamilySearchPersonStatusSectionedViewMatchesView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    m_contentView = new FamilySearchPersonMatchesContentView(handlerView ? handlerView->documentManager() : nullptr, this);
    m_contentView->setObjectName(QStringLiteral("matchesContentView"));
    m_contentView->setGeometry(rect());
    m_contentView->setDelegate(this);
}

FamilySearchPersonStatusSectionedViewMatchesView::~FamilySearchPersonStatusSectionedViewMatchesView()
{
    teardown();
}

void FamilySearchPersonStatusSectionedViewMatchesView::teardown()
{
    if (m_contentView) {
        m_contentView->teardown();
        delete m_contentView;
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewMatchesView::statusHandler() const
{
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

QString FamilySearchPersonStatusSectionedViewMatchesView::linkedID() const
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    Person *person = handler ? handler->localPerson() : nullptr;
    return person ? person->familySearchID() : QString();
}

void FamilySearchPersonStatusSectionedViewMatchesView::update()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    if (!m_contentView || !handler)
        return;
    m_contentView->setLocalPersonToDisplayForComparison(handler->localPerson());
    m_contentView->setPersonMatchDictionariesToDisplay(handler->matchResultsToDisplay());
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewShouldEnableMatchButtonForMatchWithFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    return familySearchID != linkedID();
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewShouldEnableRejectButtonForMatchWithFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    return familySearchID != linkedID();
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewShouldAutoMatchHighlightRowForFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    return !familySearchID.isEmpty() && familySearchID == linkedID();
}

bool FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewCanCompare(
    FamilySearchPersonMatchesContentView *)
{
    return SheetRegistryHelper::isRegistered(CompareSheetClassName);
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToMatchLocalPersonToFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    if (FamilySearchPersonStatusHandler *handler = statusHandler())
        handler->pinFamilySearchPersonIDToLocalPerson(familySearchID, handler->localPerson());
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToCompareLocalPersonToFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    FamilySearchDocumentManager *manager = handler ? handler->documentManager() : nullptr;
    if (!manager)
        return;
    SheetRequest request;
    request.managedObjectContext = manager->managedObjectContext();
    if (Person *person = handler->localPerson())
        request.objects.push_back(person);
    request.arguments.insert(QStringLiteral("familySearchPersonID"), familySearchID);
    QWidget *top = window();
    request.arguments.insert(QStringLiteral("size"), QSize(top->width() - 32, top->height() - 130));
    request.arguments.insert(QStringLiteral("closeSheetWhenLocalPersonHasBeenPinnedToFamilySearchID"), true);
    SheetRegistryHelper::openSheet(CompareSheetClassName, request, top);
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToRejectMatchFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID)
{
    if (FamilySearchPersonStatusHandler *handler = statusHandler())
        handler->addFamilySearchPersonIDToRejectedFamilySearchMatchesOfLocalPerson(familySearchID, handler->localPerson());
}

void FamilySearchPersonStatusSectionedViewMatchesView::familySearchPersonMatchesContentViewWantsToShowContextOfFamilySearchID(
    FamilySearchPersonMatchesContentView *, const QString &familySearchID, QWidget *responsibleView)
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    FamilySearchDocumentManager *manager = handler ? handler->documentManager() : nullptr;
    if (!manager || !responsibleView || familySearchID.isEmpty())
        return;
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(responsibleView))
        return;
    Person *local = manager->managedObjectContext() ? manager->managedObjectContext()->personForFamilySearchID(familySearchID)
                                                     : nullptr;
    std::shared_ptr<PersonContextWidget> widget =
        local ? std::make_shared<PersonContextWidget>(local)
              : std::make_shared<PersonContextWidget>(familySearchID, manager->packageController());
    widget->showAttachedToView(responsibleView, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void FamilySearchPersonStatusSectionedViewMatchesView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewMatchesView)
