/*
 * Wraps the person search view in a pane and ties its life to that of the pane. The view is built
 * first, starts when the pane has been added, stops when the pane is about to be removed, and is
 * released in teardown. The pane is also the view's delegate: it supplies the title of the action
 * button and answers a click by opening a sheet for the chosen person. The sorting label and combo
 * box go into the bottom button bar.
 */
#include "familysearch/FamilySearchPersonSearchPane.h"

#include "controls/ButtonBar.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/SheetRegistry.h"
#include "panes/WindowAdditions.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QComboBox>
#include <QLabel>

FamilySearchPersonSearchPane::FamilySearchPersonSearchPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBasePane(description)
{
    setRegisteredClassName(QStringLiteral("FamilySearchPersonSearchPane"));
}

FamilySearchPersonSearchPane::~FamilySearchPersonSearchPane()
{
    // The view keeps this pane as a plain delegate pointer. Its teardown clears that pointer,
    // which matters if the view outlives the pane.
    if (m_searchContentView)
        m_searchContentView->teardown();
}

QString FamilySearchPersonSearchPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchPersonSearchPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchPersonSearchPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

QWidget *FamilySearchPersonSearchPane::createContainerViewForContent()
{
    m_searchContentView = new FamilySearchPersonSearchContentView(familySearchDocumentManager());
    m_searchContentView->setGeometry(0, 0, 1000, 1000);
    // The handler is missing when there was no document manager. The key is set here so that it is
    // in place before start() runs.
    if (FamilySearchPersonsSearchHandler *handler = m_searchContentView->searchHandler())
        handler->setPrefixKeyForSavingSearchKeyValues(PrefixKeyForSavingSearchKeyValues);
    m_searchContentView->setDelegate(this);
    // The margins may have been set before the view existed, so they are applied once by hand.
    layoutMarginsChanged();
    return m_searchContentView;
}

void FamilySearchPersonSearchPane::pathPaneContainerControllerDidFinishAddingPane()
{
    FamilySearchBasePane::pathPaneContainerControllerDidFinishAddingPane();
    if (!m_searchContentView)
        return;
    displayFrontView(m_searchContentView);
    // Starting here and not at creation keeps the handler idle until the pane is in place;
    // paneWillBeRemoved() is the counterpart.
    m_searchContentView->start();
}

void FamilySearchPersonSearchPane::paneWillBeRemoved()
{
    FamilySearchBasePane::paneWillBeRemoved();
    if (m_searchContentView)
        m_searchContentView->stop();
}

void FamilySearchPersonSearchPane::layoutMarginsChanged()
{
    FamilySearchBasePane::layoutMarginsChanged();
    // QMargins takes left, top, right, bottom: a top margin of 40 and a bottom one of 30 give (0,
    // 40, 0, 30), so the content keeps the full width.
    if (m_searchContentView)
        m_searchContentView->setEdgeInsetsForContent(QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
}

void FamilySearchPersonSearchPane::populateBottomButtonBar(ButtonBar *bar)
{
    FamilySearchBasePane::populateBottomButtonBar(bar);
    if (!bar || !m_searchContentView)
        return;
    // The label is reused when the bar is filled again. If its parent has deleted it, the QPointer
    // is null and a new one is made.
    if (!m_sortingLabel) {
        m_sortingLabel = new QLabel(L10n::app(QStringLiteral("_FamilySearchPersonSearchPane_SortingLabel"),
                                              QStringLiteral("FamilySearch")));
        m_sortingLabel->setObjectName(QStringLiteral("sortingLabel"));
        m_sortingLabel->adjustSize();
        m_sortingLabel->resize(m_sortingLabel->width(), m_sortingLabel->height() + 6);
    }
    bar->addView(m_sortingLabel, false, ButtonBar::Center);
    // Null once the content view has been torn down; then the bar gets the label alone.
    if (QComboBox *popup = m_searchContentView->sortingModePopupButtonToAddToOuterView())
        bar->addView(popup, false, ButtonBar::Center);
}

void FamilySearchPersonSearchPane::teardown()
{
    if (!m_searchTornDown) {
        m_searchTornDown = true;
        if (m_searchContentView) {
            m_searchContentView->teardown();
            // Deletion waits for the event loop, so calls of the view that are still on the stack
            // can finish. Clearing the pointer makes the other methods skip the view from now on.
            m_searchContentView->deleteLater();
        }
        m_searchContentView = nullptr;
    }
    FamilySearchBasePane::teardown();
}

QString FamilySearchPersonSearchPane::familySearchPersonSearchContentViewWantsTitleForActionButton(
    FamilySearchPersonSearchContentView *)
{
    return L10n::app(QStringLiteral("_FamilySearchPersonSearchPane_ActionButtonTitle"), QStringLiteral("FamilySearch"));
}

void FamilySearchPersonSearchPane::familySearchPersonSearchContentViewDidClickActionButton(
    FamilySearchPersonSearchContentView *, const FamilySearchPersonEntry &person)
{
    QWidget *window = windowForSheets();
    ManagedObjectContext *context = managedObjectContext();
    // Without a window, a context, an ID or a registered sheet, the click has no effect and gives
    // no message.
    if (!window || !context || person.familySearchID.isEmpty() || !SheetRegistryHelper::isRegistered(SectionedViewSheetName))
        return;
    SheetRequest request;
    request.managedObjectContext = context;
    // A person found online need not exist in the local data. In that case the object list stays
    // empty and the sheet has just the ID passed below to go by.
    if (Person *local = context->personForFamilySearchID(person.familySearchID))
        request.objects.push_back(local);
    request.arguments.insert(QStringLiteral("familySearchPersonID"), person.familySearchID);
    request.arguments.insert(QStringLiteral("size"),
                             WindowAdditions::sizeForSheetWithXSpacing(window, 50, 200, QSize(1000, 750)));
    request.arguments.insert(QStringLiteral("frontSectionViewClassName"), CompareSectionClassName);
    SheetRegistryHelper::openSheet(SectionedViewSheetName, request, window);
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchPersonSearchPane)
