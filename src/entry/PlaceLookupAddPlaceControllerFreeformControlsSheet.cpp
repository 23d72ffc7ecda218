/*
 * Shows a form built from a FreeformControlsDescription in a sheet of fixed width whose height
 * follows the form. The form reports possible height changes through its delegate call, and
 * resizeToContent() then sizes form, content and sheet together. Add and cancel just end the sheet
 * with result 1 or 0. The third button instead opens a place picker, whose choice goes straight to
 * the controller and asks it to add the entry as a detail of that place.
 */
#include "PlaceLookupAddPlaceControllerFreeformControlsSheet.h"

#include "PlaceSheetBottomBar.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/places/PlaceLookupAddPlaceController.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "platform/L10n.h"

PlaceLookupAddPlaceControllerFreeformControlsSheet::PlaceLookupAddPlaceControllerFreeformControlsSheet(
    FreeformControlsDescriptionPtr description, PlaceLookupAddPlaceController *controller, QObject *parent)
    : BaseSheet(parent)
    , m_description(std::move(description))
    , m_controller(controller)
{
}

PlaceLookupAddPlaceControllerFreeformControlsSheet::~PlaceLookupAddPlaceControllerFreeformControlsSheet()
{
    teardown();
}

QString PlaceLookupAddPlaceControllerFreeformControlsSheet::titleForHeader() const
{
    return L10n::app("_PlaceLookupAddPlaceControllerFreeformControlsSheet_Title");
}

bool PlaceLookupAddPlaceControllerFreeformControlsSheet::loadNibNamed(const QString &name)
{
    // teardown() releases the description, so the sheet cannot be loaded again afterwards either.
    if (name != nibName() || !m_description)
        return false;
    auto *container = new QWidget;
    // The height of 200 is provisional; resizeToContent() replaces it when the sheet is about to
    // appear.
    container->resize(Width, 200);
    m_formView = new FreeformControlsView(container->rect(), m_description, container);
    m_formView->setDelegate(this);
    setContentView(container);
    m_addAsPlaceDetailButton = new QPushButton(L10n::app("_PlaceLookupAddPlaceControllerFreeformControlsSheet_AddAsPlaceDetail"));
    auto *cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_commitButton = new QPushButton(L10n::app("_PlaceLookupAddPlaceControllerFreeformControlsSheet_AddButton"));
    setBottomBarContentView(PlaceSheetBottomBar::make(Width, {cancelButton, m_commitButton.data()}, {m_addAsPlaceDetailButton.data()}));
    // Decided once at load: the button stays hidden without a controller or if the controller
    // cannot be reconfigured at that moment.
    m_addAsPlaceDetailButton->setVisible(m_controller && m_controller->canReconfigureToAddAsPlaceDetail());
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_commitButton, &QPushButton::clicked, this, [this] { commit(); });
    connect(m_addAsPlaceDetailButton, &QPushButton::clicked, this,
            [this] { addAsPlaceDetailButtonClicked(m_addAsPlaceDetailButton); });
    return true;
}

void PlaceLookupAddPlaceControllerFreeformControlsSheet::sheetWillAppear()
{
    resizeToContent();
}

void PlaceLookupAddPlaceControllerFreeformControlsSheet::resizeToContent()
{
    // A height report can come while the form is being set up, before the content view exists, and
    // is then ignored; sheetWillAppear measures again.
    if (!m_formView || !contentView())
        return;
    const int height = m_formView->requiredHeightForWidth(Width);
    m_formView->setGeometry(0, 0, Width, height);
    contentView()->resize(Width, height);
    // The sheet needs room for its bars on top of the form. A form that requires 300 gives a
    // content height of 300 and a sheet height of 300 plus BottomBarHeight plus TitleBarHeight.
    resizeToSize(QSize(Width, height + BottomBarHeight + TitleBarHeight));
}

void PlaceLookupAddPlaceControllerFreeformControlsSheet::freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *)
{
    resizeToContent();
}

void PlaceLookupAddPlaceControllerFreeformControlsSheet::cancel()
{
    setModalSessionResult(0);
    close();
}

void PlaceLookupAddPlaceControllerFreeformControlsSheet::commit()
{
    // The field being edited hands its text over before the sheet ends.
    if (QWidget *focus = sheet() ? sheet()->focusWidget() : nullptr)
        focus->clearFocus();
    // This follows the clearing of focus above, so the last edit has reached the form before the
    // result is set and the sheet closes.
    setModalSessionResult(1);
    close(m_commitButton);
}

void PlaceLookupAddPlaceControllerFreeformControlsSheet::addAsPlaceDetailButtonClicked(QWidget *sender)
{
    if (!m_controller || !sender)
        return;
    ManagedObjectContext *context = m_controller->managedObjectContext();
    if (!context)
        return;
    auto widget = std::make_shared<PlaceSelectionWidget>(context);
    // The picker's callback may run after this sheet or the controller is gone. It therefore
    // captures a guarded pointer to the controller and not the sheet.
    QPointer<PlaceLookupAddPlaceController> controller = m_controller;
    // A raw pointer is captured because a shared one, kept in the widget's own callback, would
    // make the widget hold itself alive.
    PlaceSelectionWidget *raw = widget.get();
    widget->setCommitCallback([controller, raw] {
        const ObjectList selected = raw->selectedPlaces();
        // Reconfigures for exactly one selected place; with none or several the commit changes
        // nothing.
        if (controller && selected.size() == 1)
            controller->reconfigureToAddAsPlaceDetailOfPlace(static_cast<Place *>(selected.front()));
    });
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void PlaceLookupAddPlaceControllerFreeformControlsSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The form view was built from the description, so it is ended before this sheet lets go of
    // its reference.
    if (m_formView)
        m_formView->teardown();
    m_description.reset();
    BaseSheet::teardown();
}
