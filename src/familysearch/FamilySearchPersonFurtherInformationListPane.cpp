/*
 * Implements a list pane fed by a FamilySearchPersonFurtherInformationHandler, together with the
 * cell view for its rows. The constructor hands the handler to the base pane, and later code
 * fetches it back through furtherInformationHandler(). addMemberKeysToRowDictionary puts a
 * description under a key in the row dictionary, and the cell view's informationTextForDictionary
 * reads that same key. Rejecting works at two levels: the bar button goes through the handler for
 * everything found, while a cell action covers one person.
 */
#include "familysearch/FamilySearchPersonFurtherInformationListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

// The handler type chosen here is what the static_cast in furtherInformationHandler() relies on,
// so the two must change together.
FamilySearchPersonFurtherInformationListPane::FamilySearchPersonFurtherInformationListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchPersonFurtherInformationHandler>(documentManagerForDescription(description)))
{
    setRegisteredClassName(QStringLiteral("FamilySearchPersonFurtherInformationListPane"));
}

QString FamilySearchPersonFurtherInformationListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchPersonFurtherInformationListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchPersonFurtherInformationListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchPersonFurtherInformationListPane::createCellView()
{
    // The cell receives this pane, and its reject action casts pane() back to this class. Cells of
    // this type therefore must not be given another kind of pane.
    return new FamilySearchPersonFurtherInformationListPaneCellView(this);
}

// The button is made on the first call and reused afterwards, so repeated calls return the same
// one. Once teardown() has cleared the pointer, a further call would make a new button.
QList<ButtonBarButton *> FamilySearchPersonFurtherInformationListPane::memberBarButtons()
{
    if (!m_rejectAllFurtherInformationButton)
        m_rejectAllFurtherInformationButton = makeBarButton(QStringLiteral("FamilySearchDiscardButton"), QStringLiteral("_FamilySearchPersonFurtherInformationListPane_RejectAllFurtherInformationButton"), QStringLiteral("rejectAllFurtherInformationButton"),
                                 [this] { furtherInformationHandler()->rejectAllFoundFurtherInformation(); });
    return {m_rejectAllFurtherInformationButton};
}

void FamilySearchPersonFurtherInformationListPane::teardown()
{
    // The pointer is a QPointer, so it is null if the button was never made or has already been
    // destroyed.
    if (m_rejectAllFurtherInformationButton)
        m_rejectAllFurtherInformationButton->teardown();
    m_rejectAllFurtherInformationButton = nullptr;
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

// Adds nothing when the handler has no identifiers for the person. If there are identifiers but
// the description of what is not rejected is empty, only "furtherInformationIdentifiers" is set.
void FamilySearchPersonFurtherInformationListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    if (auto identifiers = furtherInformationHandler()->latestFamilySearchDataConverterPersonFurtherInformationIdentifiersForPerson(person)) {
        dictionary.insert(QStringLiteral("furtherInformationIdentifiers"), identifiers->subjects());
        const QString description = identifiers->localizedDescriptionStringNotRejectedInLocalPerson(person);
        if (!description.isEmpty())
            dictionary.insert(QStringLiteral("furtherInformation"), description);
    }
}

// Without a pane there are no actions, since the titles are looked up through it. The handlers run
// later, on a click, so each checks pane() again.
QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchPersonFurtherInformationListPaneCellView::cellActions() const
{
    if (!pane())
        return {};
    return {
        {QStringLiteral("showFurtherInformationButton"), pane()->familySearchText(QStringLiteral("_FamilySearchPersonFurtherInformationListPane_ShowFurtherInformationButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             pane()->openPersonStatusSheet(person, QStringLiteral("FamilySearchPersonStatusSectionedViewCompareView"));
         }},
        {QStringLiteral("rejectFurtherInformationButton"), pane()->familySearchText(QStringLiteral("_FamilySearchPersonFurtherInformationListPane_RejectFurtherInformationButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             // The identifiers are fetched at the time of the click and not taken from the row
             // dictionary, so the handler's latest result is what gets rejected. If it has none
             // for this person, nothing happens.
             auto *handler = static_cast<FamilySearchPersonFurtherInformationListPane *>(pane())->furtherInformationHandler();
             if (auto identifiers = handler->latestFamilySearchDataConverterPersonFurtherInformationIdentifiersForPerson(person))
                 identifiers->rejectAllFurtherInformationInLocalPerson(person);
         }},
    };
}

QString FamilySearchPersonFurtherInformationListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    // A missing key yields an invalid QVariant, whose string is empty, so rows without a
    // description show no text here.
    return d.value(QStringLiteral("furtherInformation")).toString();
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchPersonFurtherInformationListPane)
