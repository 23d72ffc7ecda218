/*
 * Holds the icons, the rounding choice and the placeholder of an icon row. Each setter passes its
 * value through the base's setContentMember, and a control reads the state back through the
 * getters.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"

#include <QImage>
#include <QList>
#include <QString>

// A row of small icons that wraps, or a placeholder text while there are none.
class FreeformControlsBaseIconsListControlDescription
    : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsBaseIconsListControlDescription)

public:
    struct Icon
    {
        QImage platformIcon;
        QString tooltip;
        // Compares the tooltip first because that is cheap, while comparing two QImages can mean
        // going through their pixels. Icons with the same picture but different tooltips are
        // unequal.
        bool operator==(const Icon &other) const
        {
            return tooltip == other.tooltip && platformIcon == other.platformIcon;
        }
    };

    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    QList<Icon> icons() const { return m_icons; }
    void setIcons(const QList<Icon> &icons) { setContentMember(m_icons, icons); }
    bool iconsHaveShadowAndRoundCorners() const { return m_rounded; }
    void setIconsHaveShadowAndRoundCorners(bool rounded) { setContentMember(m_rounded, rounded); }
    QString placeholderLabel() const { return m_placeholderLabel; }
    void setPlaceholderLabel(const QString &text) { setContentMember(m_placeholderLabel, text); }

private:
    QList<Icon> m_icons;
    bool m_rounded = false;
    QString m_placeholderLabel;
};
