#pragma once

#include <QRect>

// Something the UserInterfaceLayouter places: a section of a form, a control of a section.
class UserInterfaceLayoutable
{
public:
    virtual ~UserInterfaceLayoutable() = default;

    virtual int requiredHeightForWidth(int width) = 0;
    virtual QRect targetFrame() const = 0;
    virtual void setTargetFrame(const QRect &frame) = 0;

    // Optional: a layoutable that does not participate gets no frame and takes no room.
    virtual bool shouldParticipateInLayout() const { return true; }
    // Optional: the width it would like in a row; 0 for none (it then takes the whole row).
    virtual int preferredWidth() { return 0; }
    // Optional: the column it wants in a packed-column layout of that many columns; a negative
    // or too large answer lets the layouter choose the shortest column.
    virtual int preferredColumnInPackedColumnLayoutStrategy(int numberOfColumns)
    {
        Q_UNUSED(numberOfColumns);
        return -1;
    }
};
