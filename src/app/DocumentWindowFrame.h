#pragma once

#include <QRect>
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

QString defaultsKeyForFile(const QString &filePath);
void placeWindowForFile(QWidget *window, const QString &filePath);
void saveFrameForFile(const QWidget *window, const QString &filePath);

} // namespace DocumentWindowFrame
