/*
 * Adapts the general scanner list to change history: it supplies the handler, the cells, one bar
 * button and the extra row values. For each person the latest change is written into the row
 * dictionary as display strings, and the cell later turns these into its information line. Marking
 * as read goes from the cell or the bar button to the handler, which sets the last seen date to
 * now for one person or for all found.
 */
#include "familysearch/FamilySearchPersonChangeHistoryUpdatesListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

// The handler is made while the base class is still unconstructed, so finding the document manager
// may depend on the description alone. The base takes over ownership.
FamilySearchPersonChangeHistoryUpdatesListPane::FamilySearchPersonChangeHistoryUpdatesListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchChangeHistoryPersonUpdatesHandler>(documentManagerForDescription(description)))
{
    setRegisteredClassName(QStringLiteral("FamilySearchPersonChangeHistoryUpdatesListPane"));
}

QString FamilySearchPersonChangeHistoryUpdatesListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchPersonChangeHistoryUpdatesListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchPersonChangeHistoryUpdatesListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchPersonChangeHistoryUpdatesListPane::createCellView()
{
    return new FamilySearchPersonChangeHistoryUpdatesListPaneCellView(this);
}

QList<ButtonBarButton *> FamilySearchPersonChangeHistoryUpdatesListPane::memberBarButtons()
{
    // Created on the first call and reused afterwards, so repeated calls do not add a second
    // button.
    if (!m_discardAllUpdatesButton)
        m_discardAllUpdatesButton = makeBarButton(QStringLiteral("FamilySearchApproveButton"), QStringLiteral("_FamilySearchPersonChangeHistoryUpdatesListPane_MarkAllAsReadButton"), QStringLiteral("discardAllUpdatesButton"),
                                 [this] { changeHistoryPersonUpdatesHandler()->setAllFoundChangeHistoryLastSeenDatesToNow(); });
    return {m_discardAllUpdatesButton};
}

void FamilySearchPersonChangeHistoryUpdatesListPane::teardown()
{
    // The button is torn down while the pointer still leads to it; once the pointer is cleared,
    // countDependentButton() returns null for the base class.
    if (m_discardAllUpdatesButton)
        m_discardAllUpdatesButton->teardown();
    m_discardAllUpdatesButton = nullptr;
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

void FamilySearchPersonChangeHistoryUpdatesListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    // Only values that are not empty are inserted, and a person without an entry adds none.
    // informationTextForDictionary treats a missing key and an empty value alike.
    if (auto change = changeHistoryPersonUpdatesHandler()->latestFamilySearchChangeHistoryEntryForPerson(person)) {
        if (!change->displayContributorNames.isEmpty())
            dictionary.insert(QStringLiteral("changeContributorNames"), change->displayContributorNames);
        if (!change->displayDate.isEmpty())
            dictionary.insert(QStringLiteral("changeDate"), change->displayDate);
    }
}

// The texts are fetched from the pane, so without one there are no actions. The actions check
// pane() again because they run later, on a click, when the pane may be gone.
QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchPersonChangeHistoryUpdatesListPaneCellView::cellActions() const
{
    if (!pane())
        return {};
    return {
        {QStringLiteral("showChangesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchPersonChangeHistoryUpdatesListPane_ShowChangesButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             pane()->openPersonStatusSheet(person, QStringLiteral("FamilySearchPersonStatusSectionedViewChangeHistoryView"));
         }},
        {QStringLiteral("maskChangeAsSeenButton"), pane()->familySearchText(QStringLiteral("_FamilySearchPersonChangeHistoryUpdatesListPane_MarkAsReadButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             // The cast relies on createCellView(), which makes these cells for this kind of pane.
             // Using the cell in another pane would make it invalid.
             static_cast<FamilySearchPersonChangeHistoryUpdatesListPane *>(pane())
                 ->changeHistoryPersonUpdatesHandler()
                 ->setChangeHistoryLastSeenDateToNowForLocalPerson(person);
         }},
    };
}

// The date decides: without it the line stays empty even if names are known. With a date but no
// names the shorter text is used.
QString FamilySearchPersonChangeHistoryUpdatesListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    const QString date = d.value(QStringLiteral("changeDate")).toString();
    const QString names = d.value(QStringLiteral("changeContributorNames")).toString();
    if (date.isEmpty() || !pane())
        return {};
    if (names.isEmpty())
        return pane()->familySearchText(QStringLiteral("_FamilySearchPersonChangeHistoryUpdatesListPane_ChangedOn")).arg(date);
    // Both values are filled in by a single arg call, so a name that happens to contain "%1" is
    // not taken for a place marker, as could happen with chained calls.
    return pane()->familySearchText(QStringLiteral("_FamilySearchPersonChangeHistoryUpdatesListPane_ChangedOnBy")).arg(date, names);
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchPersonChangeHistoryUpdatesListPane)
