#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"

#include <QImage>
#include <QString>
#include "core/forms/FreeformControlsDescriptionAction.h"
#include "core/forms/FreeformControlsMenuItemsProvider.h"

// A push button; its look (0 to 7) picks the kind of button. A button with menu items offers
// them when clicked instead of performing an action.
class FreeformControlsButtonControlDescription
    : public FreeformControlsBaseControlDescription,
      public FreeformControlsDescriptionAction<FreeformControlsButtonControlDescription>,
      public FreeformControlsMenuItemsProvider
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsButtonControlDescription)

public:
    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    QString title() const { return m_title; }
    void setTitle(const QString &value) { setContentMember(m_title, value); }
    QImage platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QImage &value) { setContentMember(m_platformIcon, value); }
    int additionalLeftRightPadding() const { return m_additionalLeftRightPadding; }
    void setAdditionalLeftRightPadding(int value)
    {
        setContentMember(m_additionalLeftRightPadding, value);
    }

private:
    QString m_title;
    QImage m_platformIcon;
    int m_additionalLeftRightPadding = 0;
};
