#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"

#include <QString>
#include <QVariantMap>

#include <functional>

// A value shown as text. The display mode picks font and colour; the formatter turns the value
// into the text (the value's string form without one).
class FreeformControlsLabelControlDescription : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsLabelControlDescription)

public:
    enum LineBreakMode {
        WordWrapping = 0,
        CharWrapping = 1,
        Clipping = 2,
        TruncatingHead = 3,
        TruncatingTail = 4,
        TruncatingMiddle = 5,
    };
    using Formatter = std::function<QString(const QVariant &value, bool isReplacementValue)>;

    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode) { setContentMember(m_displayMode, mode); }
    // Qt::Alignment flags of the text.
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { setContentMember(m_alignment, alignment); }
    int lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(int mode) { setContentMember(m_lineBreakMode, mode); }

    void setLabelStringFormatter(Formatter formatter)
    {
        m_formatter = std::move(formatter);
        noteContentChanged();
    }
    virtual QString labelStringFromValueToDisplay(const QVariant &value,
                                                  bool isReplacementValue) const
    {
        if (m_formatter)
            return m_formatter(value, isReplacementValue);
        return value.toString();
    }
    // Rich text (Qt's HTML subset) for the plain text; empty when the plain text is shown.
    virtual QString attributedLabelStringFromStringToDisplay(const QString &text,
                                                             bool isReplacementValue) const
    {
        Q_UNUSED(text);
        Q_UNUSED(isReplacementValue);
        return {};
    }

    // For labels that open a popover editor: what the editor is told besides its object.
    QVariantMap popoverAuxiliaryInformation() const { return m_popoverAuxiliaryInformation; }
    void setPopoverAuxiliaryInformation(const QVariantMap &information)
    {
        m_popoverAuxiliaryInformation = information;
    }

private:
    QVariantMap m_popoverAuxiliaryInformation;
    int m_displayMode = 0;
    int m_alignment = 1; // Qt::AlignLeft
    int m_lineBreakMode = WordWrapping;
    Formatter m_formatter;
};
