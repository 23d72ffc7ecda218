/*
 * Describes the font controls of an options panel: which fonts to offer, how large a size may get
 * and whether a null font disables the control. The optional font list also decides the type of
 * the property's value, so the list and the property must agree.
 */
#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"
#include "FontConfigurationUserInterfaceControlConfigurationAvailableFontFamily.h"
#include <optional>

// Font family, variant and size pop-ups. With availableFontsToDisplay set (even empty) the
// value is a FontDescription of the listed fonts; otherwise a QFont of the installed ones.
class FontConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    const std::optional<
        QList<FontConfigurationUserInterfaceControlConfigurationAvailableFontFamily>> &
    availableFontsToDisplay() const
    {
        return m_availableFontsToDisplay;
    }
    // Passing {} makes an empty optional and so means the installed fonts; to offer a list with no
    // fonts, pass an empty QList explicitly.
    void setAvailableFontsToDisplay(
        const std::optional<
            QList<FontConfigurationUserInterfaceControlConfigurationAvailableFontFamily>>
            &availableFontsToDisplay)
    {
        m_availableFontsToDisplay = availableFontsToDisplay;
    }
    int maximumFontSize() const { return m_maximumFontSize; }
    void setMaximumFontSize(int maximumFontSize) { m_maximumFontSize = maximumFontSize; }
    bool shouldDisableAutomaticallyIfFontIsNull() const
    {
        return m_shouldDisableAutomaticallyIfFontIsNull;
    }
    void setShouldDisableAutomaticallyIfFontIsNull(bool shouldDisableAutomaticallyIfFontIsNull)
    {
        m_shouldDisableAutomaticallyIfFontIsNull = shouldDisableAutomaticallyIfFontIsNull;
    }

private:
    std::optional<QList<FontConfigurationUserInterfaceControlConfigurationAvailableFontFamily>>
        m_availableFontsToDisplay{};
    // The default upper limit for the size; the setter stores any number without a check.
    int m_maximumFontSize = 288;
    bool m_shouldDisableAutomaticallyIfFontIsNull = false;
};
