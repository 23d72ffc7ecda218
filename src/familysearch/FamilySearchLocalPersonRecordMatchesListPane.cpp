/*
 * Lists persons with record matches, with their number, and lets the user open them or reject them
 * for one person or for the whole list. The result found for a person travels in the row
 * dictionary, which gives the cell both the count for its text and the IDs to reject. Rejections
 * go through the handler, whether they start from the bar button or from a cell.
 */
#include "familysearch/FamilySearchLocalPersonRecordMatchesListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

// The base class receives the handler and owns it. Both localPersonRecordMatchesHandler() and the
// cell's reject action count on this exact type.
FamilySearchLocalPersonRecordMatchesListPane::FamilySearchLocalPersonRecordMatchesListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchLocalPersonRecordMatchesHandler>(documentManagerForDescription(description)))
{
    setRegisteredClassName(QStringLiteral("FamilySearchLocalPersonRecordMatchesListPane"));
}

QString FamilySearchLocalPersonRecordMatchesListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchLocalPersonRecordMatchesListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchLocalPersonRecordMatchesListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchLocalPersonRecordMatchesListPane::createCellView()
{
    return new FamilySearchLocalPersonRecordMatchesListPaneCellView(this);
}

QList<ButtonBarButton *> FamilySearchLocalPersonRecordMatchesListPane::memberBarButtons()
{
    // Made once and reused while it exists. Despite its title key, which speaks of marking as
    // seen, the button rejects all the record matches found.
    if (!m_markAsSeenButton)
        m_markAsSeenButton = makeBarButton(QStringLiteral("FamilySearchApproveButton"), QStringLiteral("_FamilySearchLocalPersonRecordMatchesListPane_MarkAllRecordMatchesAsSeenButton"), QStringLiteral("markAsSeenButton"),
                                 [this] { localPersonRecordMatchesHandler()->rejectAllFoundPersonRecordMatches(); });
    return {m_markAsSeenButton};
}

void FamilySearchLocalPersonRecordMatchesListPane::teardown()
{
    // Releases the button before the base class tears down the rest. With the pointer cleared, a
    // second call skips this step.
    if (m_markAsSeenButton)
        m_markAsSeenButton->teardown();
    m_markAsSeenButton = nullptr;
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

void FamilySearchLocalPersonRecordMatchesListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    // The entry is added only when there is a result. Its key has to stay the same as in the cell
    // view, which reads the count and the IDs from it.
    if (auto result = localPersonRecordMatchesHandler()->recordMatchActionResultForPerson(person))
        dictionary.insert(QStringLiteral("matchResult"), resultDictionary(*result));
}

QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchLocalPersonRecordMatchesListPaneCellView::cellActions() const
{
    // Titles are fetched from the pane, so a cell without one offers no actions.
    if (!pane())
        return {};
    return {
        {QStringLiteral("showRecordMatchesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonRecordMatchesListPane_ShowRecordMatchesButton")),
         [this](Person *person, const QVariantMap &d) {
             // Runs on a click, possibly long after the list of actions was built, so the pane is
             // tested once more.
             Q_UNUSED(d)
             if (!pane())
                 return;
             // Opens the sheet at the records view, where the other matches pane asks for the
             // matches view.
             pane()->openPersonStatusSheet(person, QStringLiteral("FamilySearchPersonStatusSectionedViewRecordsView"));
         }},
        {QStringLiteral("rejectRecordMatchesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonRecordMatchesListPane_RejectRecordMatchesButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             // The cast is valid because createCellView() of this pane is what creates these
             // cells. The IDs come from the row as it was filled, not from a new lookup: a row
             // holding two IDs rejects those two, even if the scanner has found a third since.
             // With no stored result the list is empty.
             static_cast<FamilySearchLocalPersonRecordMatchesListPane *>(pane())
                 ->localPersonRecordMatchesHandler()
                 ->addFamilySearchRecordMatchesToRejectedFamilySearchBadFurtherInformationMatchesForLocalPerson(
                     d.value(QStringLiteral("matchResult")).toMap().value(QStringLiteral("ids")).toStringList(), person, {});
         }},
    };
}

QString FamilySearchLocalPersonRecordMatchesListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    // A missing result reads as 0. With a count of 2 in the row, the text is the one for two
    // record matches; the RecordMatch kind keeps it apart from the wording for tree matches.
    return FamilySearchBackgroundScannerResult::localizedCountString(
        FamilySearchBackgroundScanner::RecordMatch, d.value(QStringLiteral("matchResult")).toMap().value(QStringLiteral("count")).toInt());
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchLocalPersonRecordMatchesListPane)
