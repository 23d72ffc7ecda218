/*
 * Declares a sheet section that is also the delegate of the lookup view it shows, so changes of
 * the commit state and double clicks in the view arrive here directly.
 */
#pragma once

#include "EditEventPlaceSheetBaseSection.h"
#include "PlaceLookupView.h"

// Looks a new place up in the geographic database.
class EditEventPlaceSheetLookupNewPlaceSection : public EditEventPlaceSheetBaseSection, public PlaceLookupViewDelegate
{
    Q_OBJECT
public:
    using EditEventPlaceSheetBaseSection::EditEventPlaceSheetBaseSection;
    ~EditEventPlaceSheetLookupNewPlaceSection() override;

    PlaceLookupView *placeLookupView() const { return m_placeLookupView; }
    QString localizedTitle() const override;
    void willBeAddedAsFrontView() override;
    void didAddAsFrontView() override;
    bool canCommit() const override;
    void commitWithCompletionHandler(std::function<void(bool)> completionHandler) override;
    void placeLookupViewDidChangeCanCommitState(PlaceLookupView *view) override;
    void placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *view) override;
    void teardown() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Null until the section is first about to come to the front, and again after teardown. The
    // view is a child widget, so Qt may delete it too, which also nulls this pointer.
    QPointer<PlaceLookupView> m_placeLookupView;
};
