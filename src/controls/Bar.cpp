/*
 * Draws the chrome of a horizontal bar from stacked child widgets: a material view at the bottom,
 * the content container over it, then hairline separators and shadow strips. Setters store a wish
 * and call an update method, which creates, places or deletes the child concerned. A resize goes
 * through the virtual frameChanged, which sizes the material and the container before the
 * separators, shadows and corner mask that depend on them. Palette, activation and show events
 * reset the separator colours, because these depend on whether the window is active. After
 * teardown the event handlers leave the children alone.
 */
#include "Bar.h"

#include "platform/CommonColorsHelper.h"
#include "ControlsColors.h"

#include "platform/NotificationCenter.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QScreen>
#include <QWindow>

#include <algorithm>

// ---- BarContentContainerView ----

BarContentContainerView::BarContentContainerView(const QRect &frame, Bar *bar)
    : QWidget(bar)
    , m_bar(bar)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
}

BarContentContainerView::~BarContentContainerView()
{
    teardown();
}

// Runs from Bar::teardown as well as from the destructor. Dropping the pointer keeps a late
// palette change from calling into a bar that is being destroyed, since Qt deletes child widgets
// after the body of ~Bar has run.
void BarContentContainerView::teardown()
{
    m_bar = nullptr;
}

void BarContentContainerView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_bar)
        m_bar->frameChanged();
}

// ---- BarBackgroundView ----

BarBackgroundView::BarBackgroundView(Bar *bar)
    : QWidget(bar)
    , m_bar(bar)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BarBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The clamped radius is used rather than the requested one, so the painted shape agrees with
    // the mask that updateCornerRadius puts on the content.
    const double r = m_bar->effectiveCornerRadius();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), r, r);
    // The title-bar material: a translucent wash of the window colour.
    const bool dark = ControlsColors::widgetIsDark(this);
    const QColor material = dark ? QColor(44, 44, 46, 236) : QColor(240, 240, 242, 236);
    p.fillPath(shape, material);
    // The tint fills the same path as the material, so it cannot spill past the rounded corners.
    // It has to come second, because its composition mode blends with what is already painted.
    if (m_bar->hasTintOverlay()) {
        p.setOpacity(m_bar->tintOverlayOpacity());
        p.setCompositionMode(QPainter::CompositionMode(m_bar->tintOverlayCompositionMode()));
        p.fillPath(shape, m_bar->visualEffectTintColor());
    }
}

// ---- BarSeparatorView ----

BarSeparatorView::BarSeparatorView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// An invalid colour means "not assigned": paintEvent then draws nothing, and the next
// Bar::updateSeparators fills in the current default.
void BarSeparatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void BarSeparatorView::setThickness(qreal thickness)
{
    m_thickness = thickness;
    update();
}

void BarSeparatorView::paintEvent(QPaintEvent *)
{
    if (!m_color.isValid())
        return;
    QPainter p(this);
    // The widget is a whole number of points high while the line may be thinner. With thickness
    // 0.5 in a strip 1 high, a bottom line starts at y 0.5 and so touches the outer edge.
    const qreal y = m_atBottom ? height() - m_thickness : 0;
    p.fillRect(QRectF(0, y, width(), m_thickness), m_color);
}

// ---- BarShadowView ----

BarShadowView::BarShadowView(QWidget *parent, Direction direction)
    : QWidget(parent)
    , m_direction(direction)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BarShadowView::setShadowOpacity(qreal opacity)
{
    m_shadowOpacity = opacity;
    update();
}

void BarShadowView::setAlphaValue(qreal alpha)
{
    m_alpha = alpha;
    update();
}

void BarShadowView::paintEvent(QPaintEvent *)
{
    if (m_alpha <= 0)
        return;
    QPainter p(this);
    // Darkest at the bar's edge, fading away from the bar.
    QLinearGradient g(0, 0, 0, height());
    // The fade alpha scales the base opacity: 0.125 at a fade of 0.5 gives 0.0625.
    const QColor dark = CommonColorsHelper::colorWithAlpha(Qt::black, m_shadowOpacity * m_alpha);
    const QColor clear = CommonColorsHelper::colorWithAlpha(Qt::black, 0);
    // Gradient position 0 is the top of the strip. A Downward shadow hangs below the bar and is
    // dark at its top; an Upward one is dark at its bottom.
    g.setColorAt(m_direction == Downward ? 0 : 1, dark);
    g.setColorAt(m_direction == Downward ? 1 : 0, clear);
    p.fillRect(rect(), g);
}

// ---- Bar ----

Bar::Bar(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    // The default QRect() is invalid, so a bar made without a frame keeps the geometry Qt gave it.
    if (frame.isValid())
        setGeometry(frame);
    // The container must exist before setBackgroundMode runs, which uses it without a null check.
    m_contentContainer = new BarContentContainerView(rect(), this);
    // -1 equals none of the modes, so the call below gets past its "nothing changed" test and
    // builds the material.
    m_backgroundMode = -1;
    m_backgroundIsVisible = true;
    setBackgroundMode(MaterialBackground);
    // The handler captures this, so teardown has to remove the observer before the bar is gone.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { appearanceChanged(); });
}

// Inside a destructor the virtual call reaches Bar::teardown and no override. A subclass with its
// own teardown must call it from its own destructor; the second run then returns at once.
Bar::~Bar()
{
    teardown();
}

QWidget *Bar::viewToAddSubViews() const
{
    return m_contentContainer;
}

// Switches the background and rebuilds the stacking order. The mode is stored first because
// separatorHost, used further down, reads it.
void Bar::setBackgroundMode(int mode)
{
    if (mode == m_backgroundMode)
        return;
    m_backgroundMode = mode;
    // There is no glass here: glass is shown as the material.
    const bool wantsMaterial = mode == MaterialBackground || mode == GlassBackground;
    if (wantsMaterial) {
        // Going between the material and glass modes keeps the existing view, along with any
        // opacity effect installed on it.
        if (!m_materialView) {
            m_materialView = new BarBackgroundView(this);
            m_materialView->setGeometry(rect());
            m_materialView->lower();
            m_materialView->show();
            updateVisualEffectViewTint();
        }
    } else {
        removeMaterialView();
    }
    if (m_contentContainer->parentWidget() != this) {
        m_contentContainer->setParent(this);
        m_contentContainer->setGeometry(rect());
        m_contentContainer->show();
    }
    // Raising the content puts it above the material, but also above the shadows, so those are
    // raised again below.
    m_contentContainer->raise();
    // Separators live in the background when there is one, else in the content.
    for (BarSeparatorView *separator : {m_topSeparator, m_bottomSeparator}) {
        if (separator && separator->parentWidget() != separatorHost()) {
            separator->setParent(separatorHost());
            // QWidget::setParent hides the widget, hence the explicit show.
            separator->show();
        }
    }
    if (m_topShadow)
        m_topShadow->raise();
    if (m_bottomShadow)
        m_bottomShadow->raise();
    updateVisualEffectViewTint();
    frameChanged();
}

void Bar::removeMaterialView()
{
    if (!m_materialView)
        return;
    // Qt deletes children with their parent. The separators must move out before the delete, or
    // m_topSeparator and m_bottomSeparator would dangle. The move hides them; updateSeparators
    // shows them again.
    for (BarSeparatorView *separator : {m_topSeparator, m_bottomSeparator}) {
        if (separator && separator->parentWidget() == m_materialView)
            separator->setParent(m_contentContainer);
    }
    delete m_materialView;
    m_materialView = nullptr;
    updateVisualEffectViewTint();
}

// Falls back to the content container when the material view is absent, so the result can serve as
// a parent at any time after construction.
QWidget *Bar::separatorHost() const
{
    if ((m_backgroundMode == MaterialBackground || m_backgroundMode == GlassBackground) &&
        m_materialView)
        return m_materialView;
    return m_contentContainer;
}

// With a material, just that view and the shadows fade and the content stays. In NoBackground mode
// the whole bar fades, content included.
void Bar::setBackgroudIsVisible(bool visible, bool animated)
{
    if (visible == m_backgroundIsVisible)
        return;
    m_backgroundIsVisible = visible;
    QWidget *faded = nullptr;
    if (m_backgroundMode == MaterialBackground || m_backgroundMode == GlassBackground)
        faded = m_materialView;
    else
        faded = this;
    if (!faded)
        return;
    const qreal alpha = visible ? 1.0 : 0.0;
    setFadeAlpha(faded, alpha, animated);
    // The shadows are siblings of the material view, so its opacity effect does not reach them and
    // they are faded separately.
    for (BarShadowView *shadow : {m_topShadow, m_bottomShadow}) {
        if (!shadow)
            continue;
        if (animated) {
            // The shadow owns the animation and is the context of the connection, so deleting the
            // shadow in mid-fade, as updateShadows may do, ends both.
            auto *animation = new QVariantAnimation(shadow);
            animation->setDuration(FadeDurationMs);
            animation->setStartValue(shadow->alphaValue());
            animation->setEndValue(alpha);
            connect(animation, &QVariantAnimation::valueChanged, shadow,
                    [shadow](const QVariant &v) { shadow->setAlphaValue(v.toReal()); });
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            shadow->setAlphaValue(alpha);
        }
    }
}

// Installs one opacity effect per widget and reuses it on later fades. The widget owns the effect
// and the effect owns its animation, so nothing needs to be freed here.
void Bar::setFadeAlpha(QWidget *widget, qreal alpha, bool animated)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(1.0);
        widget->setGraphicsEffect(effect);
    }
    if (animated) {
        // No start value is set, so Qt starts from the effect's opacity at that moment: 1.0 for a
        // new effect, or wherever an earlier fade left it.
        auto *animation = new QPropertyAnimation(effect, "opacity", effect);
        animation->setDuration(FadeDurationMs);
        animation->setEndValue(alpha);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        effect->setOpacity(alpha);
    }
}

// Reads the opacity from the effect, so during an animation it gives the momentary value. A widget
// that was never faded has no effect and counts as 1.0.
qreal Bar::backgroundAlpha() const
{
    const QWidget *faded =
        (m_backgroundMode == MaterialBackground || m_backgroundMode == GlassBackground)
            ? static_cast<const QWidget *>(m_materialView)
            : this;
    if (!faded)
        return m_backgroundIsVisible ? 1.0 : 0.0;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(faded->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void Bar::setVisualEffectTintColor(const QColor &color)
{
    if (color == m_tintColor)
        return;
    m_tintColor = color;
    updateVisualEffectViewTint();
}

qreal Bar::tintOverlayOpacity() const
{
    // Over the material: screen at 0.7 when light, multiply at full strength when dark.
    return ControlsColors::widgetIsDark(this) ? 1.0 : 0.7;
}

int Bar::tintOverlayCompositionMode() const
{
    return ControlsColors::widgetIsDark(this) ? QPainter::CompositionMode_Multiply
                                              : QPainter::CompositionMode_Screen;
}

// An invalid colour switches the overlay off. The flag is stored before frameChanged is called,
// and the closing update covers a change from one valid colour to another, where the flag stays
// the same.
void Bar::updateVisualEffectViewTint()
{
    const bool wanted = m_tintColor.isValid();
    if (wanted != m_hasTintOverlay) {
        m_hasTintOverlay = wanted;
        if (wanted && m_materialView)
            frameChanged();
    }
    if (m_materialView)
        m_materialView->update();
}

void Bar::setHasSeparatorOnTop(bool value)
{
    if (value == m_hasSeparatorOnTop)
        return;
    m_hasSeparatorOnTop = value;
    updateSeparators();
}

void Bar::setHasSeparatorOnBottom(bool value)
{
    if (value == m_hasSeparatorOnBottom)
        return;
    m_hasSeparatorOnBottom = value;
    updateSeparators();
}

void Bar::setHasShadowOnTop(bool value)
{
    if (value == m_hasShadowOnTop)
        return;
    m_hasShadowOnTop = value;
    updateShadows();
}

void Bar::setHasShadowOnBottom(bool value)
{
    if (value == m_hasShadowOnBottom)
        return;
    m_hasShadowOnBottom = value;
    updateShadows();
}

void Bar::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    updateCornerRadius();
}

// updateSeparators colours just those separators that have no valid colour, so the old colour is
// wiped first. Without this a line would keep the shade of the previous activation state.
void Bar::forceUpdateSeparatorColors()
{
    for (BarSeparatorView *separator : {m_topSeparator, m_bottomSeparator}) {
        if (separator)
            separator->setColor(QColor());
    }
    updateSeparators();
}

bool Bar::isInWindow() const
{
    return isVisible();
}

bool Bar::isInMainWindow() const
{
    return isInWindow() && window()->isActiveWindow();
}

void Bar::updateSeparators()
{
    QWidget *host = separatorHost();
    auto sync = [&](bool wanted, BarSeparatorView *&separator) {
        if (!wanted && separator) {
            delete separator;
            separator = nullptr;
        } else if (wanted && !separator) {
            separator = new BarSeparatorView(host);
        }
    };
    sync(m_hasSeparatorOnTop, m_topSeparator);
    sync(m_hasSeparatorOnBottom, m_bottomSeparator);

    // The line is one device pixel thick: at a ratio of 2 it is 0.5 points, in a widget rounded up
    // to 1 point. A bar not yet shown uses 1.0 until showEvent runs this again.
    const qreal thickness = isInWindow() ? 1.0 / devicePixelRatioF() : 1.0;
    const int strip = int(std::ceil(thickness));
    // The line is half as strong in an inactive window: 0.1125 instead of 0.225.
    const QColor base = CommonColorsHelper::colorWithAlpha(
        Qt::black, isInMainWindow() ? SeparatorAlpha : SeparatorAlpha / 2);
    auto place = [&](BarSeparatorView *separator, bool bottom) {
        if (!separator)
            return;
        if (separator->parentWidget() != host)
            separator->setParent(host);
        separator->setThickness(thickness);
        separator->setAtBottomOfParent(bottom);
        separator->setGeometry(0, bottom ? height() - strip : 0, width(), strip);
        if (!separator->color().isValid())
            separator->setColor(base);
        separator->raise();
        separator->show();
    };
    place(m_bottomSeparator, true);
    place(m_topSeparator, false);
}

void Bar::updateShadows()
{
    auto sync = [&](bool wanted, BarShadowView *&shadow, BarShadowView::Direction direction) {
        if (wanted && !shadow) {
            shadow = new BarShadowView(this, direction);
            shadow->setShadowOpacity(ShadowOpacity);
            // A shadow made while the background is hidden starts at alpha 0, otherwise it would
            // appear beside an invisible background.
            if (!m_backgroundIsVisible)
                shadow->setAlphaValue(0);
        } else if (!wanted && shadow) {
            shadow->teardown();
            delete shadow;
            shadow = nullptr;
        }
    };
    sync(m_hasShadowOnBottom, m_bottomShadow, BarShadowView::Downward);
    sync(m_hasShadowOnTop, m_topShadow, BarShadowView::Upward);
    // The strips reach 2 points beyond the bar's edge; the part inside the bar is the edge.
    if (m_bottomShadow) {
        // For a bar 40 high this strip covers rows 39 to 41 and the top one rows -2 to 0, so they
        // overlap the bar by one row.
        m_bottomShadow->setGeometry(0, height() - 1, width(), 3);
        m_bottomShadow->raise();
        m_bottomShadow->show();
    }
    if (m_topShadow) {
        m_topShadow->setGeometry(0, -2, width(), 3);
        m_topShadow->raise();
        m_topShadow->show();
    }
}

// The requested radius is kept unclamped, so it comes back when the bar grows: 20 on a bar 30 high
// acts as 15, and at height 50 it is 20 again. A negative radius acts as 0.
void Bar::updateCornerRadius()
{
    const double r = std::min({m_cornerRadius, width() / 2.0, height() / 2.0});
    m_effectiveCornerRadius = std::max(0.0, r);
    if (m_effectiveCornerRadius > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(m_contentContainer->rect()), m_effectiveCornerRadius,
                            m_effectiveCornerRadius);
        // The mask is built from the container's own rectangle, so the container must already have
        // its new size; frameChanged sets that first.
        m_contentContainer->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        m_contentContainer->clearMask();
    }
    if (m_materialView)
        m_materialView->update();
}

// Subclasses extend this to lay out their own views. The guard stops resizes that arrive after
// teardown.
void Bar::frameChanged()
{
    if (m_tornDown)
        return;
    if (m_materialView)
        m_materialView->setGeometry(rect());
    m_contentContainer->setGeometry(rect());
    updateSeparators();
    updateShadows();
    updateCornerRadius();
}

void Bar::keyWindowChanged()
{
    forceUpdateSeparatorColors();
    updateShadows();
}

void Bar::appearanceChanged()
{
    forceUpdateSeparatorColors();
    updateShadows();
    updateVisualEffectViewTint();
    update();
}

void Bar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameChanged();
}

// The content container reacts to its own palette change by calling frameChanged; this handler
// renews the colours.
void Bar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (m_tornDown)
        return;
    if (event->type() == QEvent::PaletteChange) {
        appearanceChanged();
    }
}

bool Bar::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // Children hear of their window's activation through these two events.
    if (!m_tornDown &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        keyWindowChanged();
    return result;
}

void Bar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_tornDown)
        return;
    forceUpdateSeparatorColors();
    // The hairline follows the backing scale of the screen the window is on.
    QObject::disconnect(m_screenConnection);
    if (QWindow *handle = window()->windowHandle())
        m_screenConnection =
            connect(handle, &QWindow::screenChanged, this, [this] { updateSeparators(); });
}

void Bar::paintEvent(QPaintEvent *)
{
    // The bar itself draws nothing; its background view and content do.
}

// Cuts the links to the outside and may be called repeatedly. The child widgets stay alive here;
// Qt deletes them with the bar.
void Bar::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    QObject::disconnect(m_screenConnection);
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_contentContainer)
        m_contentContainer->teardown();
}
