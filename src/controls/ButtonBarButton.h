#pragma once

#include "ButtonBarViewProtocol.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <functional>

class ButtonBar;
class QTimer;
class QVariantAnimation;

// The control of every button bar: a mask image tinted with the window's tint, an optional
// caption below it (or centred without an icon), an optional rounded background, a hover
// highlight, a pulsing glow and a red badge. A completed click performs the action with the
// sender (normally the button itself). The whole content is rendered into an image at each
// change so that state changes can cross-fade. Main thread only.
class ButtonBarButton : public QWidget, public ButtonBarViewProtocol
{
    Q_OBJECT
public:
    using Action = std::function<void(QWidget *sender)>;

    struct EdgeInsets
    {
        double top = 2, left = 2, bottom = 4, right = 2;
        bool operator==(const EdgeInsets &o) const = default;
    };

    static constexpr int GlowIntervalMs = 50;
    static constexpr int FadeDurationMs = 250;

    ButtonBarButton(const QImage &maskImage, const QString &label, const QString &toolTip,
                    Action action, QWidget *parent = nullptr);
    ~ButtonBarButton() override;

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color);
    QImage maskImage() const { return m_maskImage; }
    void setMaskImage(const QImage &image);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QString badgeString() const { return m_badgeString; }
    void setBadgeString(const QString &badge);
    bool highlightsOnHover() const { return m_highlightsOnHover; }
    void setHighlightsOnHover(bool value);
    double imageInset() const { return m_imageInset; }
    void setImageInset(double inset);
    EdgeInsets buttonFrameInsets() const { return m_insets; }
    void setButtonFrameInsets(const EdgeInsets &insets);
    Action action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }

    bool glows() const;
    void setGlows(bool glows);
    // The icon's alpha factor a glow gives after that many seconds (1 at the start, 0.25 at the
    // bottom of each pulse, period 2π/7 seconds).
    static double glowAlphaFactor(double secondsSinceStart);

    ButtonBar *buttonBar() const;
    void setButtonBar(ButtonBar *bar) override;
    std::optional<int> requiredWidth() const override;

    QRectF labelRect() const;
    QRectF imageRect() const;
    QRectF badgeRect() const;
    QColor tintedColorForContent() const;
    // The content colour of any bar item: black when light, white when dark, blended toward
    // the window tint by the bar's factor (30 % of it when the view's appearance differs from
    // the application's); plain outside a bar.
    static QColor tintedColorForContentOfView(const QWidget *view, const ButtonBar *bar);
    // The alpha icon and caption are drawn with in the current state.
    double contentAlpha() const;
    // The colour and rectangle of the rounded background in the current state (invalid when
    // none is drawn).
    QColor currentBackgroundFillColor() const;
    QRectF currentBackgroundRect() const;

    void flushImageCache();
    void updateContentsLayerAnimated(bool animated);
    QImage renderedContents() const { return m_contents; }
    bool contentsHasBeenUpdatedBefore() const { return m_contentsHasBeenUpdatedBefore; }
    // The window's tint changed: drop the cache and re-render with a fade.
    virtual void tintColorHasBeenChangedForced(bool forced);

    bool mouseIsDown() const { return m_mouseIsDown; }
    bool mouseIsDownAndInside() const { return m_mouseIsDownAndInside; }
    bool hoverMouseIsInside() const { return m_hoverMouseIsInside; }

    // Widgets currently pointing at this button.
    void floatingWidgetDidShowAttached(QObject *widget);
    void floatingWidgetDidCloseAttached(QObject *widget);
    int attachedFloatingWidgetCount() const { return m_attachedWidgets.size(); }

    virtual bool callTargetAndActionOnMouseUp() const { return true; }
    // Performs the action with the sender; false when there is none or the button is disabled.
    bool performAction(QWidget *sender);

    void teardown() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

    virtual void buttonMouseDown(const QPoint &pos);
    virtual void buttonMouseUp(const QPoint &pos);
    virtual void buttonMouseDragged(const QPoint &pos);
    void setNeedsDisplay();
    void drawContent(QPainter &painter);
    void drawBadge(QPainter &painter);

private:
    bool windowIsMain() const;
    void stopGlow();
    void leftWindow();

    QPointer<ButtonBar> m_buttonBar;
    bool m_contentsHasBeenUpdatedBefore = false;
    QString m_label;
    QFont m_labelFont;
    QColor m_labelColor;
    QImage m_maskImage;
    QImage m_cachedImage;
    QColor m_backgroundColor;
    Action m_action;
    bool m_mouseIsDown = false;
    bool m_mouseIsDownAndInside = false;
    double m_imageInset = 6;
    EdgeInsets m_insets;
    bool m_highlightsOnHover = false;
    bool m_hoverMouseIsInside = false;
    QTimer *m_glowTimer = nullptr;
    QElapsedTimer m_glowStart;
    QString m_badgeString;
    QVariant m_representedObject;
    QSet<QObject *> m_attachedWidgets;

    QImage m_contents;
    QImage m_previousContents;
    bool m_needsRender = true;
    QVariantAnimation *m_fade = nullptr;
    qreal m_fadeProgress = 1.0;
    bool m_tornDown = false;
};
