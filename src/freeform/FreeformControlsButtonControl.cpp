/*
 * Builds one of three button widgets from the description's look number, keeps its contents in
 * step with the description, and turns a click into a menu or an action. buildContentViews must
 * run first: it creates the widget and stores the look in m_builtLook, which sizing, tint and
 * layout then go by. controlDescriptionHasBeenChanged fills in title, icon, font and enabled state
 * for whichever button pointer is set. The three kinds of button send their click to the same
 * method.
 */
#include "freeform/FreeformControlsButtonControl.h"

#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "corewidgets/EffectButton.h"
#include "freeform/FreeformControlsIconContentDrawing.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>

namespace {

const QColor RedTint = QColor::fromRgbF(1, 0.3f, 0.3f, 1);


} // namespace

FreeformControlsButtonControl::FreeformControlsButtonControl() = default;

FreeformControlsButtonControl::~FreeformControlsButtonControl()
{
    teardown();
}

// Null when there is no description or it is of another kind, so callers have to test the result.
FreeformControlsButtonControlDescription *FreeformControlsButtonControl::buttonDescription() const
{
    return dynamic_cast<FreeformControlsButtonControlDescription *>(controlDescription());
}

QWidget *FreeformControlsButtonControl::buttonWidget() const
{
    if (m_effectButton)
        return m_effectButton;
    if (m_iconButton)
        return m_iconButton;
    return m_button;
}

QWidget *FreeformControlsButtonControl::firstKeyView() const
{
    return buttonWidget();
}

void FreeformControlsButtonControl::buildContentViews()
{
    FreeformControlsBaseControl::buildContentViews();
    FreeformControlsButtonControlDescription *d = buttonDescription();
    // Without a description the look is 0, which builds a push button, as does a number outside 3
    // to 7.
    m_builtLook = d ? d->look() : 0;
    if (m_builtLook >= 5 && m_builtLook <= 7) {
        m_effectButton = new EffectButton(this);
        configureEffectButton(m_effectButton);
        connect(m_effectButton, &EffectButton::clicked, this,
                &FreeformControlsButtonControl::clicked);
        m_effectButton->setGeometry(QRect());
        m_effectButton->show();
        updateEffectButtonTintColor();
    } else if (m_builtLook == 3 || m_builtLook == 4) {
        m_iconButton = new FreeformControlsIconNSButton(this);
        m_iconButton->setText(QStringLiteral("NOTSET"));
        connect(m_iconButton, &QAbstractButton::clicked, this,
                &FreeformControlsButtonControl::clicked);
        m_iconButton->setGeometry(QRect());
        m_iconButton->show();
    } else {
        m_button = new QPushButton(QStringLiteral("NOTSET"), this);
        connect(m_button, &QPushButton::clicked, this, &FreeformControlsButtonControl::clicked);
        m_button->setGeometry(QRect());
        m_button->show();
    }
}

void FreeformControlsButtonControl::configureEffectButton(EffectButton *button)
{
    button->setAdditionalLabelsIconSpacing(2);
    button->setXContentInsets(5);
    button->setYContentInsets(5);
    button->setIconFillMode(1);
    button->setDarkApperanceBackgroundTintFactor(0.4);
    button->setDarkAppearanceShadowOpacity(0.2);
}

void FreeformControlsButtonControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseControl::controlDescriptionHasBeenChanged();
    FreeformControlsButtonControlDescription *d = buttonDescription();
    if (!d)
        return;
    const bool small = sizeMode() == 2;
    const qreal fontSize = small ? TQDrawing_FontHelper::smallSystemFontSize()
                                 : TQDrawing_FontHelper::systemFontSize();
    const int look = d->look();
    if (m_button) {
        QImage icon = d->platformIcon();
        // A template image is recoloured with the label colour before it becomes a pixmap, since
        // QIcon would draw its pixels as they are.
        if (TQDrawing_ImagesHelper::isTemplateImage(icon))
            icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
                icon, CommonColorsHelper::labelColor());
        m_button->setIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
        m_button->setFont(look == 1 ? TQDrawing_FontHelper::semiboldSystemFontOfSize(fontSize)
                                    : TQDrawing_FontHelper::systemFontOfSize(fontSize));
        m_button->setText(d->title());
        QPalette palette = m_button->palette();
        // The colour is set for the other looks too, from the application's palette, so a red left
        // by look 2 does not stay when the look changes.
        palette.setColor(QPalette::ButtonText,
                         look == 2 ? CommonColorsHelper::blendedColor(
                                         QColor(255, 0, 0), 0.5,
                                         CommonColorsHelper::invertedPredominantBackgroundColor())
                                   : QApplication::palette().color(QPalette::ButtonText));
        m_button->setPalette(palette);
        m_button->setEnabled(d->enabled());
    }
    if (m_iconButton) {
        m_iconButton->setImage(d->platformIcon());
        m_iconButton->setFont(TQDrawing_FontHelper::systemFontOfSize(fontSize));
        m_iconButton->setText(look == 3 ? QString() : d->title());
        m_iconButton->setEnabled(d->enabled());
    }
    if (m_effectButton) {
        m_effectButton->setPlatformIcon(d->platformIcon());
        m_effectButton->setTitle(d->title());
        m_effectButton->setTitleFontSize(int(fontSize));
        m_effectButton->setTitleFontWeight(look == 6 ? QFont::DemiBold : QFont::Normal);
        m_effectButton->setEnabled(d->enabled());
    }
}

void FreeformControlsButtonControl::clicked()
{
    FreeformControlsButtonControlDescription *d = buttonDescription();
    // A description that can have menu items does not perform its action here, even when no menu
    // comes back.
    if (d && d->canHaveMenuItems()) {
        QWidget *button = buttonWidget();
        QMenu *menu = buildMenuFromFreeformControlMenuItems(d->menuItems(), true, chosenItemPerformer(),
                                                            sizeModeScaling());
        if (!menu || !button)
            return;
        // popup returns at once while the menu is still open, so the menu has to delete itself
        // when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        return;
    }
    if (d && d->hasTargetAndAction())
        d->perform();
}

void FreeformControlsButtonControl::updateEffectButtonTintColor()
{
    if (!m_effectButton)
        return;
    // Look 7 keeps its red whatever the view's tint is; looks 5 and 6 follow the tint, so this
    // runs again on tint changes and show events.
    m_effectButton->setPlatformContentTintColor(m_builtLook == 7
                                                    ? RedTint
                                                    : tintColorIfAvailableOrDefaultColor(this));
}

void FreeformControlsButtonControl::tintColorHasBeenChangedForced(bool)
{
    updateEffectButtonTintColor();
    update();
}

void FreeformControlsButtonControl::showEvent(QShowEvent *event)
{
    FreeformControlsBaseControl::showEvent(event);
    updateEffectButtonTintColor();
}

// At a scale of 0.75, look 4 is 36 high, look 3 is 12 and an effect button 60. A push button goes
// by its own size hint instead, capped at 50 and not multiplied by the scale.
int FreeformControlsButtonControl::buttonHeight() const
{
    const double s = sizeModeScaling();
    if (m_iconButton)
        return int((m_builtLook == 4 ? 48 : 16) * s);
    if (m_button)
        return m_button->sizeHint().boundedTo(QSize(300, 50)).height();
    if (m_effectButton)
        return int(80 * s);
    return 0;
}

int FreeformControlsButtonControl::requiredHeightForWidth(int width)
{
    return FreeformControlsBaseControl::requiredHeightForWidth(width) + buttonHeight();
}

// With a scale of 1 and a padding of 4, look 4 adds 2 * 4 + 16 = 24 to its fitting width, and a
// push button adds 2 * (2 * 4 + 8) = 32 to its hint. Look 3 is a fixed 16 and the effect button
// measures itself; both leave the padding out.
int FreeformControlsButtonControl::preferredWidth()
{
    FreeformControlsButtonControlDescription *d = buttonDescription();
    const int padding = d ? d->additionalLeftRightPadding() : 0;
    const double s = sizeModeScaling();
    if (m_iconButton && m_builtLook == 4)
        return int(m_iconButton->sizeThatFits(QSize(500, 500)).width() + s * (2 * padding + 16));
    if (m_iconButton)
        return int(16 * s);
    if (m_button)
        return int(m_button->sizeHint().width() + 2 * s * (2 * padding + 8));
    if (m_effectButton)
        return m_effectButton->requiredWidthForFullNameAndDetails();
    return 0;
}

void FreeformControlsButtonControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseControl::layoutContentViewsAnimated(animated);
    QWidget *widget = buttonWidget();
    if (!widget)
        return;
    const QRect C = contentRect();
    QRect frame = C;
    if (m_button || m_iconButton) {
        const int e = (m_builtLook >= 0 && m_builtLook <= 2) ? int(8 * sizeModeScaling()) : 0;
        // For an icon button in a content rect at (10, 10), 100 by 16, this gives (5, 12), 110 by
        // 16: 5 points more on both sides and 2 lower.
        frame = QRect(C.x() - 5, C.y() + 2 - e, C.width() + 10, C.height() + 2 * e);
        // A push button draws its own margins; it keeps to the content here.
        if (m_button)
            frame = C;
    }
    // The button is created with an empty frame, so animating the first layout would make it grow
    // out of nothing.
    ViewAnimator animator(animated && hasBeenLayoutedBefore());
    animator.setFrame(widget, frame);
}

bool FreeformControlsButtonControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &)
{
    return true;
}

void FreeformControlsButtonControl::teardown()
{
    // teardown can be called ahead of the destructor, which calls it again; the flag makes the
    // second call do nothing.
    if (m_buttonTornDown)
        return;
    m_buttonTornDown = true;
    // The effect button gets its own teardown while it still exists, and the base class is torn
    // down last, after the buttons are gone.
    if (m_effectButton)
        m_effectButton->teardown();
    delete m_effectButton.data();
    delete m_iconButton.data();
    delete m_button.data();
    FreeformControlsBaseControl::teardown();
}
