/*
 * Lists persons for whom ordinances are open, using the shared background scanner pane for
 * scanning and for the rows. The pane hands its own kind of handler to the base class and adds two
 * values to each row's dictionary: the status icons and the number of ready types. The cell view
 * reads these back by the same keys, painting the icons and forming the count text. Its one action
 * leads back to the pane, which opens the person's status sheet at the ordinances.
 */
#include "familysearch/FamilySearchOrdinanceOpportunitiesListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/familysearch/FamilySearchOrdinance.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

FamilySearchOrdinanceOpportunitiesListPane::FamilySearchOrdinanceOpportunitiesListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchPersonOrdinanceOpportunitiesHandler>(documentManagerForDescription(description)))
{
    // This name matches the class given to the registration macro at the end; keep the two in step
    // when renaming.
    setRegisteredClassName(QStringLiteral("FamilySearchOrdinanceOpportunitiesListPane"));
}

QString FamilySearchOrdinanceOpportunitiesListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchOrdinanceOpportunitiesListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchOrdinanceOpportunitiesListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchOrdinanceOpportunitiesListPane::createCellView()
{
    return new FamilySearchOrdinanceOpportunitiesListPaneCellView(this);
}

QList<ButtonBarButton *> FamilySearchOrdinanceOpportunitiesListPane::memberBarButtons()
{
    // An empty list: this pane adds no buttons of its own to the bar.
    return {};
}

void FamilySearchOrdinanceOpportunitiesListPane::teardown()
{
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

void FamilySearchOrdinanceOpportunitiesListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    // The set holds ordinance types as integers, so the loop below can test each type number
    // against it directly.
    const QSet<int> ready = personOrdinanceOpportunitiesHandler()->ordinanceOpportunitiesIdentifiersForPerson(person);
    // One icon per type in ascending order, ready or not, so an ordinance has the same place in
    // every row. With types 0 and 3 ready, the first and fourth icons show Ready and the others
    // NotAvailable.
    QVariantList icons;
    // Ready where the service offers the ordinance, grey where there is nothing to do.
    for (int type = 0; type < int(FamilySearchOrdinance::TypeCount); ++type)
        icons << FamilySearchDataConverter::platformStatusIconForOrdinanceOfType(
            quint32(type), ready.contains(type) ? FamilySearchOrdinance::Ready : FamilySearchOrdinance::NotAvailable,
            QString(), QSize(128, 128));
    dictionary.insert(QStringLiteral("ordinanceIcons"), icons);
    // The plain count feeds the information text, so the cell need not work it out from the icons.
    dictionary.insert(QStringLiteral("ordinanceTypesReady"), int(ready.size()));
}

QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchOrdinanceOpportunitiesListPaneCellView::cellActions() const
{
    // The button text comes from the pane, so a cell without one offers no action.
    if (!pane())
        return {};
    return {
        {QStringLiteral("showOrdinanceOpportunitiesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchOrdinanceOpportunitiesListPane_ShowOrdinanceOpportunitiesButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             // The action runs at a later click, so the pane is tested again above and not taken
             // over from the time the list was built. The string names the section to open in the
             // sheet.
             pane()->openPersonStatusSheet(person, QStringLiteral("FamilySearchPersonStatusSectionedViewOrdinancesView"));
         }},
    };
}

QString FamilySearchOrdinanceOpportunitiesListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    // A missing key reads as 0, so a row without the count still yields a text for zero.
    return FamilySearchBackgroundScannerResult::localizedCountString(
        FamilySearchBackgroundScanner::OrdinanceOpportunities, d.value(QStringLiteral("ordinanceTypesReady")).toInt());
}

bool FamilySearchOrdinanceOpportunitiesListPaneCellView::paintInformation(QPainter *painter, const QRect &rect, const QVariantMap &dictionary) const
{
    const QVariantList icons = dictionary.value(QStringLiteral("ordinanceIcons")).toList();
    // False tells the caller that nothing was painted here; true at the end says that the icons
    // are drawn.
    if (icons.isEmpty())
        return false;
    // Icons may be up to 6 pixels taller than the text rectangle but at most 22: a height of 14
    // gives 20, a height of 16 or more gives 22.
    const int side = qMin(rect.height() + 6, 22);
    int x = rect.left();
    for (const QVariant &icon : icons) {
        painter->drawImage(QRect(x, rect.center().y() - side / 2, side, side), icon.value<QImage>());
        // With a side of 22 each icon starts 28 pixels after the one before, so six icons take 162
        // pixels from the first left edge to the last right edge. The width of the rectangle is
        // not checked.
        x += side + 6;
    }
    return true;
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchOrdinanceOpportunitiesListPane)
