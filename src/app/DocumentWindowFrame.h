#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where a database's window goes: the frame kept for the database file in the user defaults
// ("WindowPositionOfFile_<path>", written as "{{x, y}, {width, height}}"), moved onto the
// screens present, or else at least 0.7 of the screen's available area, centred.
namespace DocumentWindowFrame {

QString stringFromRect(const QRect &rect);
// False for text that is not a frame, or a frame without area or out of all bounds.
bool rectFromString(const QString &text, QRect *rect);
// The frame moved and cut so that it lies on one of the screens present; an empty rectangle
// when no screen exists.
QRect rectClampedToScreens(const QRect &rect);

// How far each new window is set down and right from one that already starts there.
inline constexpr int CascadeOffset = 24;
// A cascaded frame that reaches the screen's edge shrinks down to this size, then starts again.
inline constexpr QSize MinimumCascadedSize(640, 480);
// The frame moved down and right until it starts where none of the other windows does, so that
// a new window never hides the one before it exactly; back to the top left at the screen's edge.
QRect cascadedFrame(const QRect &frame, const QList<QPoint> &occupiedOrigins,
                    const QRect &available);

QString defaultsKeyForFile(const QString &filePath);
void placeWindowForFile(QWidget *window, const QString &filePath);
void saveFrameForFile(const QWidget *window, const QString &filePath);

} // namespace DocumentWindowFrame
