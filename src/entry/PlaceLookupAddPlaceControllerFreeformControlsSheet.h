/*
 * Declares a sheet that shows a form for the given description and acts as that form's delegate,
 * so it is told when the height the form needs may have changed. PlaceLookupView opens it over its
 * window and reads a modal result of 1 as a commit and any other value as none.
 */
#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "freeform/FreeformControlsView.h"
#include "panes/BaseSheet.h"

#include <QPushButton>
#include <QPointer>

class PlaceLookupAddPlaceController;

// Asks the user to complete a new place's name parts before it is added; it can also turn the
// new place into a detail of an existing place.
class PlaceLookupAddPlaceControllerFreeformControlsSheet : public BaseSheet, public FreeformControlsViewDelegate
{
    Q_OBJECT
public:
    static constexpr int Width = 460;
    static constexpr int BottomBarHeight = 52;

    PlaceLookupAddPlaceControllerFreeformControlsSheet(FreeformControlsDescriptionPtr description,
                                                       PlaceLookupAddPlaceController *controller,
                                                       QObject *parent = nullptr);
    ~PlaceLookupAddPlaceControllerFreeformControlsSheet() override;

    QString nibName() const override { return QStringLiteral("PlaceLookupAddPlaceControllerFreeformControlsSheet"); }
    QString titleForHeader() const override;
    // Null until the button exists and again once it is destroyed, as the member is a QPointer.
    QPushButton *addAsPlaceDetailButton() const { return m_addAsPlaceDetailButton; }
    QPushButton *commitButton() const { return m_commitButton; }

    void cancel();
    void commit();
    void addAsPlaceDetailButtonClicked(QWidget *sender);
    void freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *view) override;
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;

private:
    void resizeToContent();

    FreeformControlsDescriptionPtr m_description;
    // Turns null by itself if the controller is destroyed while the sheet is open, so test it
    // before use.
    QPointer<PlaceLookupAddPlaceController> m_controller;
    QPointer<FreeformControlsView> m_formView;
    QPointer<QPushButton> m_addAsPlaceDetailButton;
    QPointer<QPushButton> m_commitButton;
    bool m_tornDown = false;
};
