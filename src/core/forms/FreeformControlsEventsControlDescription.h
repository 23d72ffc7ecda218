#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

#include <functional>

class Event;

// A label counting events; a click offers them in a picker and hands the chosen one to the
// edit action.
class FreeformControlsEventsControlDescription : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsEventsControlDescription)

public:
    using EditEventAction =
        std::function<void(FreeformControlsEventsControlDescription *description, Event *event)>;

    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;

    const EditEventAction &editEventAction() const { return m_editEventAction; }
    void setEditEventAction(EditEventAction value) { m_editEventAction = std::move(value); }

    bool hasEditEventTargetAndAction() const { return bool(m_editEventAction); }

private:
    EditEventAction m_editEventAction;
};
