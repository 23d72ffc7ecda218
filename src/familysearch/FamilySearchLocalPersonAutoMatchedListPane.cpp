/*
 * Lists persons for whom the background scanner has stored automatic matches, and lets the user
 * review one or approve them all. For each row the pane writes a finished sentence into the row
 * dictionary, and the cell view reads it back under the same key. The bar button acts on the whole
 * list through the handler, while the button in a cell opens the status sheet for its person.
 */
#include "familysearch/FamilySearchLocalPersonAutoMatchedListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/familysearch/FamilySearchLocalPersonAutoMatchedHandler.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QJsonArray>
#include <QLocale>
#include <QPainter>

// The handler is created here and handed to the base class, which owns it from then on. Its type
// must stay the one that localPersonAutoMatchedHandler() casts to. The document manager is looked
// up before the base class is constructed, so that lookup must not rely on the state of this
// object.
FamilySearchLocalPersonAutoMatchedListPane::FamilySearchLocalPersonAutoMatchedListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchLocalPersonAutoMatchedHandler>(documentManagerForDescription(description)))
{
    setRegisteredClassName(QStringLiteral("FamilySearchLocalPersonAutoMatchedListPane"));
}

QString FamilySearchLocalPersonAutoMatchedListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchLocalPersonAutoMatchedListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchLocalPersonAutoMatchedListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchLocalPersonAutoMatchedListPane::createCellView()
{
    return new FamilySearchLocalPersonAutoMatchedListPaneCellView(this);
}

QList<ButtonBarButton *> FamilySearchLocalPersonAutoMatchedListPane::memberBarButtons()
{
    // Created on the first call and reused later, so repeated calls do not pile up buttons.
    if (!m_approveAllAutoMatchesButton)
        m_approveAllAutoMatchesButton = makeBarButton(QStringLiteral("FamilySearchApproveButton"), QStringLiteral("_FamilySearchLocalPersonAutoMatchedListPane_ApproveAllAutoMatchesButton"), QStringLiteral("approveAllAutoMatchesButton"),
                                 [this] { localPersonAutoMatchedHandler()->approveAllAutoMatches(); });
    return {m_approveAllAutoMatchesButton};
}

void FamilySearchLocalPersonAutoMatchedListPane::teardown()
{
    // The pane's own button goes first, then the base class cleans up. The QPointer may already be
    // null if the button was deleted elsewhere.
    if (m_approveAllAutoMatchesButton)
        m_approveAllAutoMatchesButton->teardown();
    m_approveAllAutoMatchesButton = nullptr;
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

void FamilySearchLocalPersonAutoMatchedListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    // The row names the person it is matched with, not the person's own FamilySearch ID.
    FamilySearchBackgroundScanner *scanner =
        localPersonAutoMatchedHandler() ? localPersonAutoMatchedHandler()->backgroundScanner() : nullptr;
    // Stays empty when there is no handler or scanner. IDs that are empty or not JSON strings are
    // skipped: ["A", "", "B"] gives A and B.
    QStringList matches;
    if (scanner)
        for (const QJsonValue &id : scanner->resultDetailsForFamilySearchID(person->familySearchID())
                                        .value(QStringLiteral("autoMatchIDs"))
                                        .toArray())
            if (!id.toString().isEmpty())
                matches << id.toString();
    // Without a match the key is left out, and the cell then shows an empty text.
    if (matches.isEmpty())
        return;
    // The name fills the first placeholder and the IDs the second, joined by the rules of the
    // locale; in English, A and B become "A and B". Passing both to one arg() call keeps a percent
    // sign in the name from being taken for a placeholder.
    dictionary.insert(QStringLiteral("matchInformation"),
                      text(QStringLiteral("_FamilySearchLocalPersonAutoMatchedListPane_MatchInfo"))
                          .arg(person->fullName(), QLocale().createSeparatedList(matches)));
}

QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchLocalPersonAutoMatchedListPaneCellView::cellActions() const
{
    // The button title comes from the pane, so without a pane there are no actions to offer.
    if (!pane())
        return {};
    return {
        {QStringLiteral("reviewMatchButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonAutoMatchedListPane_ReviewMatchButton")),
         [this](Person *person, const QVariantMap &d) {
             // The pane is checked again because the action runs on a later click, when the pane
             // may be gone.
             Q_UNUSED(d)
             if (!pane())
                 return;
             pane()->openPersonStatusSheet(person, QString());
         }},
    };
}

QString FamilySearchLocalPersonAutoMatchedListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    return d.value(QStringLiteral("matchInformation")).toString();
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchLocalPersonAutoMatchedListPane)
