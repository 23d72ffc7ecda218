#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class Bar;
class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The widget that hosts a bar's content; content moves with the background.
class BarContentContainerView : public QWidget
{
    Q_OBJECT
public:
    BarContentContainerView(const QRect &frame, Bar *bar);
    ~BarContentContainerView() override;
    Bar *bar() const { return m_bar; }
    void teardown();

protected:
    void changeEvent(QEvent *event) override;

private:
    Bar *m_bar = nullptr;
};

// The translucent background of a bar ("material"); it paints the tint overlay as well and hosts
// the separators.
class BarBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit BarBackgroundView(Bar *bar);
    Bar *bar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bar *m_bar;
};

// A hairline along one edge of a bar. Its colour is assigned only when it has none.
class BarSeparatorView : public QWidget
{
    Q_OBJECT
public:
    explicit BarSeparatorView(QWidget *parent);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal thickness() const { return m_thickness; }
    void setThickness(qreal thickness);
    bool atBottomOfParent() const { return m_atBottom; }
    void setAtBottomOfParent(bool bottom) { m_atBottom = bottom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_thickness = 1.0;
    bool m_atBottom = false;
};

// A soft shadow strip 3 points high that darkens toward the bar.
class BarShadowView : public QWidget
{
    Q_OBJECT
public:
    enum Direction { Downward = 0, Upward = 1 };
    BarShadowView(QWidget *parent, Direction direction);
    Direction direction() const { return m_direction; }
    qreal shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(qreal opacity);
    qreal alphaValue() const { return m_alpha; }
    void setAlphaValue(qreal alpha);
    void teardown() {}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction m_direction;
    qreal m_shadowOpacity = 0.125;
    qreal m_alpha = 1.0;
};

// The base of every horizontal bar: background (material, glass, which falls back to the material
// here, or none), a tint overlay, hairline separators, soft shadows, corner radius, a fade of the
// background and one content container for the subclasses' views. Main thread only.
class Bar : public QWidget
{
    Q_OBJECT
public:
    enum BackgroundMode { MaterialBackground = 0, GlassBackground = 1, NoBackground = 2 };

    static constexpr double SeparatorAlpha = 0.225;
    static constexpr double ShadowOpacity = 0.125;
    static constexpr int FadeDurationMs = 400;

    explicit Bar(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~Bar() override;

    // Every content view goes here, never onto the bar directly.
    QWidget *viewToAddSubViews() const;
    BarContentContainerView *contentContainerView() const { return m_contentContainer; }

    int backgroundMode() const { return m_backgroundMode; }
    void setBackgroundMode(int mode);
    BarBackgroundView *backgroundVisualEffectView() const { return m_materialView; }

    bool backgroundIsVisible() const { return m_backgroundIsVisible; }
    void setBackgroudIsVisible(bool visible, bool animated);
    // The alpha the background (or in mode 2 the whole bar) is drawn with now or is fading to.
    qreal backgroundAlpha() const;

    QColor visualEffectTintColor() const { return m_tintColor; }
    void setVisualEffectTintColor(const QColor &color);
    bool hasTintOverlay() const { return m_hasTintOverlay; }
    // Opacity and composition of the overlay as drawn over the material.
    qreal tintOverlayOpacity() const;
    int tintOverlayCompositionMode() const;

    bool hasSeparatorOnTop() const { return m_hasSeparatorOnTop; }
    void setHasSeparatorOnTop(bool value);
    bool hasSeparatorOnBottom() const { return m_hasSeparatorOnBottom; }
    void setHasSeparatorOnBottom(bool value);
    BarSeparatorView *topSeparator() const { return m_topSeparator; }
    BarSeparatorView *bottomSeparator() const { return m_bottomSeparator; }

    bool hasShadowOnTop() const { return m_hasShadowOnTop; }
    void setHasShadowOnTop(bool value);
    bool hasShadowOnBottom() const { return m_hasShadowOnBottom; }
    void setHasShadowOnBottom(bool value);
    BarShadowView *topShadowView() const { return m_topShadow; }
    BarShadowView *bottomShadowView() const { return m_bottomShadow; }

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    // The radius in effect: the requested one clamped to half the width and height.
    double effectiveCornerRadius() const { return m_effectiveCornerRadius; }

    void forceUpdateSeparatorColors();
    virtual void frameChanged();
    void keyWindowChanged();
    void updateSeparators();
    void updateShadows();
    void updateCornerRadius();
    void updateVisualEffectViewTint();

    // Whether the bar is in a shown window that is the active (main) window.
    bool isInMainWindow() const;
    bool isInWindow() const;

    virtual void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    virtual void appearanceChanged();

private:
    void removeMaterialView();
    void setFadeAlpha(QWidget *widget, qreal alpha, bool animated);
    QWidget *separatorHost() const;

    int m_backgroundMode = -1;
    BarContentContainerView *m_contentContainer = nullptr;
    BarBackgroundView *m_materialView = nullptr;
    bool m_backgroundIsVisible = true;
    QColor m_tintColor;
    bool m_hasTintOverlay = false;
    bool m_hasSeparatorOnTop = false;
    bool m_hasSeparatorOnBottom = false;
    BarSeparatorView *m_topSeparator = nullptr;
    BarSeparatorView *m_bottomSeparator = nullptr;
    double m_cornerRadius = 0;
    double m_effectiveCornerRadius = 0;
    bool m_hasShadowOnTop = false;
    bool m_hasShadowOnBottom = false;
    BarShadowView *m_topShadow = nullptr;
    BarShadowView *m_bottomShadow = nullptr;
    bool m_tornDown = false;
    QMetaObject::Connection m_screenConnection;
};
