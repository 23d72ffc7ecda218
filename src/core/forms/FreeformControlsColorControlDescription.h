/*
 * Adds to the base description one flag, whether the alpha of the colour may be edited, and its
 * own class identity.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"

// A colour value (a QColor) edited with a colour well.
class FreeformControlsColorControlDescription : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsColorControlDescription)

public:
    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    bool canEditColorAlpha() const { return m_canEditColorAlpha; }
    void setCanEditColorAlpha(bool value) { setContentMember(m_canEditColorAlpha, value); }

private:
    // Off by default, so alpha editing must be asked for.
    bool m_canEditColorAlpha = false;
};
