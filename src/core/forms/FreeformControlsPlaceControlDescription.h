#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

#include <functional>
#include <memory>

class EditEventPlaceController;

// A label showing an event's place; a click opens the event place sheet over the controller
// that the getter hands out (none: nothing opens).
class FreeformControlsPlaceControlDescription : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsPlaceControlDescription)

public:
    using EditEventPlaceControllerGetter =
        std::function<std::shared_ptr<EditEventPlaceController>()>;

    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;

    const EditEventPlaceControllerGetter &editEventPlaceControllerGetter() const
    {
        return m_editEventPlaceControllerGetter;
    }
    void setEditEventPlaceControllerGetter(EditEventPlaceControllerGetter value)
    {
        m_editEventPlaceControllerGetter = std::move(value);
    }

    bool hasEditEventPlaceControllerGetter() const
    {
        return bool(m_editEventPlaceControllerGetter);
    }
    std::shared_ptr<EditEventPlaceController> editEventPlaceController() const
    {
        return m_editEventPlaceControllerGetter ? m_editEventPlaceControllerGetter() : nullptr;
    }

private:
    EditEventPlaceControllerGetter m_editEventPlaceControllerGetter;
};
