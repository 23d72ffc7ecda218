/*
 * Adds an icon to the label description; text, formatting and alignment stay with the base class.
 * Its own identity keeps it from matching a row meant for plain labels.
 */
#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

#include <QImage>

// A label with a small icon before its text.
class FreeformControlsIconLabelControlDescription : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsIconLabelControlDescription)

public:
    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;

    QImage platformIconToDisplayInControl() const { return m_platformIconToDisplayInControl; }
    void setPlatformIconToDisplayInControl(const QImage &value)
    {
        setContentMember(m_platformIconToDisplayInControl, value);
    }

private:
    QImage m_platformIconToDisplayInControl;
};
