#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"

#include <QImage>
#include <QString>

// A switch with a title and an optional icon; its value is a boolean.
class FreeformControlsToggleControlDescription : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsToggleControlDescription)

public:
    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    QString title() const { return m_title; }
    void setTitle(const QString &value) { setContentMember(m_title, value); }
    QImage platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QImage &value) { setContentMember(m_platformIcon, value); }

private:
    QString m_title;
    QImage m_platformIcon;
};
