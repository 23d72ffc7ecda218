#pragma once

#include <QPointer>
#include <QRect>

#include <functional>

class QParallelAnimationGroup;
class QWidget;

// Moves and fades widgets, animated as one group or directly.
//
// An animated animator collects frame and opacity changes into one parallel group of the given
// duration, started by start() (or when the animator goes out of scope). A widget whose frame
// is still the zero rectangle (never placed) gets its frame directly, so that new parts appear
// where they belong. A direct change, or a new animation of the same property, stops any running
// animation of that widget's property first. Opacity is a QGraphicsOpacityEffect that is removed
// again once the widget is fully opaque. Nothing animates while "AnimateGUIElements" is off.
class ViewAnimator
{
public:
    static inline constexpr double DefaultDuration = 0.3;

    explicit ViewAnimator(bool animated, double duration = DefaultDuration);
    ~ViewAnimator();

    ViewAnimator(const ViewAnimator &) = delete;
    ViewAnimator &operator=(const ViewAnimator &) = delete;

    bool isAnimated() const { return m_animated; }

    void setFrame(QWidget *widget, const QRect &frame);
    void setAlpha(QWidget *widget, qreal alpha);
    // Called once the group has finished (at once for a direct animator).
    void setCompletionHandler(std::function<void()> handler) { m_completion = std::move(handler); }
    void start();

    static void setFrameDirectly(QWidget *widget, const QRect &frame);
    static void setAlphaDirectly(QWidget *widget, qreal alpha);
    static qreal alpha(const QWidget *widget);
    // The frame a widget is moving to, or its frame when nothing moves it.
    static QRect targetFrame(const QWidget *widget);
    static bool isZeroFrame(const QRect &frame)
    {
        return frame.x() == 0 && frame.y() == 0 && frame.width() <= 0 && frame.height() <= 0;
    }
    static bool isAnimating(const QWidget *widget);

    // The user default "AnimateGUIElements" (a missing value counts as off).
    static bool animationsEnabled();

private:
    bool m_animated;
    int m_durationMs;
    QPointer<QParallelAnimationGroup> m_group;
    std::function<void()> m_completion;
    bool m_started = false;
};
