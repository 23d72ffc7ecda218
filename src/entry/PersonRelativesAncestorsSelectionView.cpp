/*
 * Sets up the relatives options for ancestors: the constructor hands AncestorsMode to the shared
 * base class, and twinValues() supplies the header, mode names, keys and help that belong to this
 * mode.
 */
#include "PersonRelativesAncestorsSelectionView.h"

PersonRelativesAncestorsSelectionView::PersonRelativesAncestorsSelectionView(
    const QRect &frame, Person *person, PersonRelativesSelectionSheet *sheet)
    : PersonRelativesSelectionView(frame, person, PersonRelativesSelectionController::AncestorsMode,
                                   sheet)
{
    // The base constructor has finished by now, so virtual calls such as nibName() reach this
    // class's overrides.
    loadNibNamed(nibName());
}

PersonRelativesSelectionView::TwinValues PersonRelativesAncestorsSelectionView::twinValues() const
{
    return {"_PersonRelativesSelection_Ancestors_Header",
            "_PersonRelativesSelection_Ancestors_MaxRelationshipStepsLabel",
            PersonRelativesSelectionController::localizedAncestorsModeNames(),
            PersonRelativesSelectionController::AncestorsPartnerModeKey,
            PersonRelativesSelectionController::AncestorsWithRelativesWithinSteps,
            PersonRelativesSelectionController::attributedAncestorsModeHelpString()};
}
