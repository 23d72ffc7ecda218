/*
 * Sets up the relatives options for descendants: the constructor hands DescendantsMode to the
 * shared base class, and twinValues() supplies the matching texts, keys and help.
 */
#include "PersonRelativesDescendantsSelectionView.h"

PersonRelativesDescendantsSelectionView::PersonRelativesDescendantsSelectionView(
    const QRect &frame, Person *person, PersonRelativesSelectionSheet *sheet)
    : PersonRelativesSelectionView(frame, person,
                                   PersonRelativesSelectionController::DescendantsMode, sheet)
{
    // Loading waits for this constructor body because, during base construction, a virtual call
    // would not reach the overrides below.
    loadNibNamed(nibName());
}

PersonRelativesSelectionView::TwinValues PersonRelativesDescendantsSelectionView::twinValues() const
{
    // Values are matched to the members of TwinValues by position, so keep this order.
    return {"_PersonRelativesSelection_Descendants_Header",
            "_PersonRelativesSelection_Descendants_MaxRelationshipStepsLabel",
            PersonRelativesSelectionController::localizedDescendantsModeNames(),
            PersonRelativesSelectionController::DescendantsPartnerModeKey,
            PersonRelativesSelectionController::DescendantsWithRelativesWithinSteps,
            PersonRelativesSelectionController::attributedDescendantsModeHelpString()};
}
