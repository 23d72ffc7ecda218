/*
 * Keeps window geometry as text under a key per file path and works out where a window opens.
 * placeWindowForFile reads the kept text, clamps the rectangle to a screen and cascades it away
 * from other windows; when there is no usable frame it falls through to a centred default,
 * cascaded the same way. Saving uses geometry() and placing uses setGeometry(), so both mean the
 * area without the window's decoration.
 */
#include "DocumentWindowFrame.h"

#include "AppDefaultsKeys.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace DocumentWindowFrame {

QString defaultsKeyForFile(const QString &filePath)
{
    return AppDefaultsKeys::WindowPositionOfFileFormat.arg(filePath);
}

QString stringFromRect(const QRect &rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Takes negative origins, as on a screen left of the primary one, but no negative sizes: "{{-50,
// 20}, {800.4, 600}}" gives QRect(-50, 20, 800, 600). On false the caller's rect is untouched; a
// null rect only tests the text.
bool rectFromString(const QString &text, QRect *rect)
{
    // "{{x, y}, {width, height}}"
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*\{\s*\{\s*(-?\d+(?:\.\d+)?)\s*,\s*(-?\d+(?:\.\d+)?)\s*\}\s*,)"
                       R"(\s*\{\s*(\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const double values[4] = {match.captured(1).toDouble(), match.captured(2).toDouble(),
                              match.captured(3).toDouble(), match.captured(4).toDouble()};
    for (double v : values) {
        if (v > 1e6 || v < -1e6)
            return false;
    }
    if (values[2] < 1 || values[3] < 1)
        return false;
    if (rect)
        *rect = QRect(qRound(values[0]), qRound(values[1]), qRound(values[2]), qRound(values[3]));
    return true;
}

QRect rectClampedToScreens(const QRect &rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    // The screen the frame overlaps most, else the primary one.
    QScreen *best = nullptr;
    qint64 bestArea = -1;
    for (QScreen *screen : screens) {
        const QRect overlap = screen->availableGeometry().intersected(rect);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    // Without any overlap, as when the screen of a kept frame is unplugged, best is merely the
    // first screen of the list, so the primary one replaces it.
    if (bestArea <= 0)
        best =
            QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen() : screens.first();
    const QRect available = best->availableGeometry();
    QRect result = rect;
    result.setWidth(qMin(rect.width(), available.width()));
    result.setHeight(qMin(rect.height(), available.height()));
    // The size already fits, so no move pushes the opposite edge out. On a screen from 0 to 1919,
    // a frame at x 1800 with width 400 ends at 2199 and moves back to x 1520.
    if (result.right() > available.right())
        result.moveRight(available.right());
    if (result.bottom() > available.bottom())
        result.moveBottom(available.bottom());
    if (result.left() < available.left())
        result.moveLeft(available.left());
    if (result.top() < available.top())
        result.moveTop(available.top());
    return result;
}

// With windows at (100, 100) and (124, 124), a frame at (100, 100) ends at (148, 148) if there is
// room. An empty available area turns off the edge checks, not the stepping.
QRect cascadedFrame(const QRect &frame, const QList<QPoint> &occupiedOrigins,
                   const QRect &available)
{
    QRect result = frame;
    // Bounded: with the whole screen stacked the frame starts again at the top left.
    for (int step = 0; step < 64 && occupiedOrigins.contains(result.topLeft()); ++step) {
        result.translate(CascadeOffset, CascadeOffset);
        if (available.isEmpty())
            continue;
        // A frame that fills the screen gives up a little of its size to step aside.
        if (result.right() > available.right()
            && result.width() - CascadeOffset >= MinimumCascadedSize.width())
            result.setRight(available.right());
        // A frame 1000 high on a screen from 0 to 999 steps to 24, would end at 1023 and is cut to
        // a height of 976.
        if (result.bottom() > available.bottom()
            && result.height() - CascadeOffset >= MinimumCascadedSize.height())
            result.setBottom(available.bottom());
        // It cannot shrink further, so it starts over in its full original size; the loop goes on
        // from that corner if it is taken too.
        if (result.right() > available.right() || result.bottom() > available.bottom())
            result = QRect(available.topLeft(), frame.size());
    }
    return result;
}

namespace {

// Where the other visible windows of the program start.
QList<QPoint> visibleWindowOrigins(const QWidget *except)
{
    QList<QPoint> origins;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        // The window being placed is left out, or its own present position would push it aside.
        if (widget != except && widget->isVisible() && widget->isWindow() && type != Qt::Popup
            && type != Qt::ToolTip && type != Qt::Tool)
            origins << widget->geometry().topLeft();
    }
    return origins;
}

} // namespace

void placeWindowForFile(QWidget *window, const QString &filePath)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (!filePath.isEmpty()) {
        const QString key = defaultsKeyForFile(filePath);
        QRect saved;
        if (defaults.hasValue(key) && rectFromString(defaults.stringForKey(key), &saved)) {
            const QRect clamped = rectClampedToScreens(saved);
            if (!clamped.isEmpty()) {
                window->setGeometry(
                    cascadedFrame(clamped, visibleWindowOrigins(window), available));
                return;
            }
        }
    }
    if (!screen)
        return;
    // The size is only raised, then capped: with 1000 by 800 available, a window of 900 by 300
    // becomes 900 by 560.
    QSize size = window->size();
    size.setWidth(qMax(size.width(), int(0.7 * available.width())));
    size.setHeight(qMax(size.height(), int(0.7 * available.height())));
    size = size.boundedTo(available.size());
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    window->setGeometry(cascadedFrame(frame, visibleWindowOrigins(window), available));
}

void saveFrameForFile(const QWidget *window, const QString &filePath)
{
    // A database without a path has no key to keep a frame under.
    if (filePath.isEmpty() || !window)
        return;
    UserDefaults::standardUserDefaults().setString(defaultsKeyForFile(filePath),
                                                   stringFromRect(window->geometry()));
}

} // namespace DocumentWindowFrame
