/*
 * Declares a section that owns a form description and the view built from it, and that refills
 * both when the controller's place data changes.
 */
#pragma once

#include "EditEventPlaceSheetBaseSection.h"

#include "core/forms/FreeformControlsDescription.h"
#include "freeform/FreeformControlsView.h"

// Types the place's name parts by hand, one field per key of the place template.
class EditEventPlaceSheetManualEnterPlaceSection : public EditEventPlaceSheetBaseSection, public FreeformControlsViewDelegate
{
    Q_OBJECT
public:
    // Used for all four margin arguments when the controller fills the form description.
    static constexpr int OuterMargin = 40;

    using EditEventPlaceSheetBaseSection::EditEventPlaceSheetBaseSection;
    ~EditEventPlaceSheetManualEnterPlaceSection() override;

    FreeformControlsView *freeformControlsView() const { return m_formView; }
    QString localizedTitle() const override;
    void willBeAddedAsFrontView() override;
    void didAddAsFrontView() override;
    bool canCommit() const override;
    void commitWithCompletionHandler(std::function<void(bool)> completionHandler) override;
    void editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(
        EditEventPlaceController *controller) override;
    void teardown() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillForm();

    // The form view is created from this object, and fillForm then has the controller change it in
    // place.
    FreeformControlsDescriptionPtr m_description;
    QPointer<FreeformControlsView> m_formView;
    // Number of template keys the form was last built for; -1 equals no real count and forces the
    // first build.
    int m_fieldCount = -1;
};
