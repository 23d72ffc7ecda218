/*
 * Lists persons with possible matches and shows how many each of them has. The handler supplies
 * the result for a person, the pane stores it in the row dictionary, and the cell view takes the
 * count from there. The only action opens the status sheet at its matches view; nothing is
 * accepted or rejected from the list itself.
 */
#include "familysearch/FamilySearchLocalPersonMatchesListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

// The base class takes ownership of the handler, and localPersonMatchesHandler() depends on its
// being of this type.
FamilySearchLocalPersonMatchesListPane::FamilySearchLocalPersonMatchesListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchLocalPersonMatchesHandler>(documentManagerForDescription(description)))
{
    setRegisteredClassName(QStringLiteral("FamilySearchLocalPersonMatchesListPane"));
}

QString FamilySearchLocalPersonMatchesListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchLocalPersonMatchesListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchLocalPersonMatchesListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchLocalPersonMatchesListPane::createCellView()
{
    return new FamilySearchLocalPersonMatchesListPaneCellView(this);
}

QList<ButtonBarButton *> FamilySearchLocalPersonMatchesListPane::memberBarButtons()
{
    // No buttons of its own, which is why countDependentButton() returns null and teardown() has
    // nothing to release here.
    return {};
}

void FamilySearchLocalPersonMatchesListPane::teardown()
{
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

void FamilySearchLocalPersonMatchesListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    // A person without a result gets no entry, and informationTextForDictionary() then works with
    // a count of 0.
    if (auto result = localPersonMatchesHandler()->matchActionResultForPerson(person))
        dictionary.insert(QStringLiteral("matchResult"), resultDictionary(*result));
}

QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchLocalPersonMatchesListPaneCellView::cellActions() const
{
    if (!pane())
        return {};
    return {
        {QStringLiteral("showMatchesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonMatchesListPane_ShowMatchesButton")),
         [this](Person *person, const QVariantMap &d) {
             // The check is repeated at click time, since the pane may have gone after the actions
             // were built.
             Q_UNUSED(d)
             if (!pane())
                 return;
             // The name selects the section to show and has to match the one the sheet knows.
             pane()->openPersonStatusSheet(person, QStringLiteral("FamilySearchPersonStatusSectionedViewMatchesView"));
         }},
    };
}

QString FamilySearchLocalPersonMatchesListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    // Reads the nested value matchResult, then count. A stored count of 3 gives the text for three
    // matches; if either key is missing, the conversions end in 0 and do not fail.
    return FamilySearchBackgroundScannerResult::localizedCountString(
        FamilySearchBackgroundScanner::Match, d.value(QStringLiteral("matchResult")).toMap().value(QStringLiteral("count")).toInt());
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchLocalPersonMatchesListPane)
