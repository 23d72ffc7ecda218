/*
 * Shows an on/off value as a painted switch with a title and an optional icon, and writes clicks
 * back to the description. A click on the switch arrives through its own signal, while one on the
 * title or icon falls through to the control's mouse handling; both assign a value, and
 * valueHasBeenChanged() sets the switch from the description. Measuring and placing share
 * metricsForWidth(), so the height asked for fits the layout made later. That in turn relies on
 * the size and icon state set in controlDescriptionHasBeenChanged().
 */
#include "freeform/FreeformControlsToggleControl.h"

#include "core/forms/FreeformControlsToggleControlDescription.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

// ---- Switch -----------------------------------------------------------------------------------

FreeformControlsToggleControlSwitch::FreeformControlsToggleControlSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    // Checkable, so a click flips the state before clicked is emitted and checkboxChanged() reads
    // the new one.
    setCheckable(true);
    // The switch takes focus by keyboard but not by mouse, so a click leaves the current focus
    // where it is.
    setFocusPolicy(Qt::TabFocus);
}

void FreeformControlsToggleControlSwitch::setSmall(bool small)
{
    // The flag changes sizeHint(), hence both a new geometry request and a repaint.
    m_small = small;
    updateGeometry();
    update();
}

QSize FreeformControlsToggleControlSwitch::sizeHint() const
{
    return m_small ? QSize(32, 18) : QSize(38, 22);
}

void FreeformControlsToggleControlSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a switch of 38 by 23 the track is 36 by 21 with a radius of 10.5, and the knob is 19
    // wide. Switched on, its left edge is at 37 - 1 - 19 = 17; switched off, at 1 + 1 = 2. The
    // knob thus keeps one point of track around it at either end.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    QColor on = tintColorIfAvailableOrDefaultColor(this);
    QColor off = CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.15);
    QPainterPath path;
    path.addRoundedRect(track, radius, radius);
    // Set before the first fill, so track and knob are dimmed alike when disabled.
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    painter.fillPath(path, isChecked() ? on : off);
    const qreal knob = track.height() - 2;
    const qreal x = isChecked() ? track.right() - 1 - knob : track.left() + 1;
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 1, knob, knob));
}

// ---- Toggle control ---------------------------------------------------------------------------

FreeformControlsToggleControl::FreeformControlsToggleControl() = default;

FreeformControlsToggleControl::~FreeformControlsToggleControl()
{
    teardown();
}

void FreeformControlsToggleControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    m_toggleLabel = new QLabel(this);
    m_toggleLabel->setWordWrap(true);
    // The label lets clicks through to the control, where mouseUpWithCursorInside() handles them.
    // The icon view below does the same.
    m_toggleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_toggleLabel->setGeometry(QRect());
    m_toggleLabel->show();
    m_switchButton = new FreeformControlsToggleControlSwitch(this);
    // Bound to clicked and not to toggled: setChecked() in valueHasBeenChanged() does not emit
    // clicked, so a value shown here is not assigned back.
    connect(m_switchButton, &QAbstractButton::clicked, this,
            &FreeformControlsToggleControl::checkboxChanged);
    m_switchButton->setGeometry(QRect());
    m_switchButton->show();
    m_iconView = new QLabel(this);
    m_iconView->setAlignment(Qt::AlignCenter);
    m_iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_iconView->setGeometry(QRect());
    m_iconView->show();
}

void FreeformControlsToggleControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    auto *d = dynamic_cast<FreeformControlsToggleControlDescription *>(controlDescription());
    if (!d || !m_toggleLabel)
        return;
    m_toggleLabel->setText(d->title());
    m_toggleLabel->setFont(
        TQDrawing_FontHelper::systemFontOfSize(std::lround(14 * sizeModeScaling())));
    m_switchButton->setSmall(sizeMode() == 2);
    m_switchButton->setEnabled(d->enabled());
    QPalette palette = m_toggleLabel->palette();
    palette.setColor(QPalette::WindowText, d->enabled() ? CommonColorsHelper::labelColor()
                                                        : CommonColorsHelper::tertiaryLabelColor());
    m_toggleLabel->setPalette(palette);
    QImage icon = d->platformIcon();
    // Noted before the icon is tinted and scaled. The metrics and the click test depend on this
    // flag to reserve and recognise the icon's place.
    m_hasIcon = !icon.isNull();
    if (TQDrawing_ImagesHelper::isTemplateImage(icon))
        icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            icon, CommonColorsHelper::secondaryLabelColor());
    // Cut down to whole points, so a scaling of 0.8 gives 12.8 and so 12. The longer side of the
    // icon gets this length and the other follows its proportions.
    const int side = int(16 * sizeModeScaling());
    m_iconView->setPixmap(m_hasIcon ? QPixmap::fromImage(icon.scaled(side, side, Qt::KeepAspectRatio,
                                                                     Qt::SmoothTransformation))
                                    : QPixmap());
}

void FreeformControlsToggleControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    // Any number but 0 is on. A value that cannot be read as a number counts as 0 and so as off.
    if (FreeformControlsBaseControlDescription *d = controlDescription())
        m_switchButton->setChecked(d->findValue().toInt() != 0);
}

void FreeformControlsToggleControl::checkboxChanged()
{
    if (FreeformControlsBaseControlDescription *d = controlDescription())
        d->assignValue(QVariant(int(m_switchButton->isChecked() ? 1 : 0)));
}

// At a scaling of 1 and a width of 200 the switch takes 38. With an icon the label gets 200 - 38 -
// 16 - 4 - 4 = 138, without one 200 - 38 - 0 - 4 = 158. The label width can turn negative in a
// narrow control, so callers clamp it.
FreeformControlsToggleControl::Metrics
FreeformControlsToggleControl::metricsForWidth(int width) const
{
    const double s = sizeModeScaling();
    Metrics m;
    m.gap = int(4 * s);
    m.iconWidth = m_hasIcon ? int(16 * s) : 0;
    const QSize hint = m_switchButton ? m_switchButton->sizeHint() : QSize();
    m.switchSize = QSize(hint.width(), hint.height() + 1);
    m.labelWidth = width - m.switchSize.width() - m.iconWidth - m.gap - (m_hasIcon ? m.gap : 0);
    return m;
}

void FreeformControlsToggleControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    if (!m_switchButton)
        return;
    const QRect C = contentRect();
    const Metrics m = metricsForWidth(C.width());
    const int labelHeight = m_toggleLabel->heightForWidth(std::max(1, m.labelWidth));
    const double midY = C.y() + C.height() / 2.0;
    // QRect::right() is the last column inside, hence the + 1 in the steps below. With content 200
    // by 30 at the origin and an icon, the switch is at y 4, the icon starts at 37 + 1 + 4 = 42
    // and the label at 57 + 1 + 4 = 62, ending at 200. Without an icon the icon frame is zero wide
    // and the label starts at 42.
    const QRect switchFrame(C.x(), int(std::lround(midY - m.switchSize.height() / 2.0)),
                            m.switchSize.width(), m.switchSize.height());
    const QRect iconFrame(switchFrame.right() + 1 + m.gap, C.y(), m.iconWidth, C.height());
    const int labelX = iconFrame.right() + 1 + (m_hasIcon ? m.gap : 0);
    const QRect labelFrame(labelX, int(std::floor(midY - std::ceil(labelHeight / 2.0))),
                           std::max(0, m.labelWidth), labelHeight);
    ViewAnimator animator(animated && hasBeenLayoutedBefore());
    animator.setFrame(m_switchButton, switchFrame);
    animator.setFrame(m_iconView, iconFrame);
    animator.setFrame(m_toggleLabel, labelFrame);
}

int FreeformControlsToggleControl::requiredHeightForWidth(int width)
{
    // Uses the same label width as the layout, so a wrapped title gets the height it will need.
    // The taller of switch and label counts.
    const Metrics m = metricsForWidth(width);
    const int label = m_toggleLabel ? m_toggleLabel->heightForWidth(std::max(1, m.labelWidth)) : 0;
    return FreeformControlsBaseLabeledControl::requiredHeightForWidth(width) +
           std::max(m.switchSize.height(), label);
}

void FreeformControlsToggleControl::mouseUpWithCursorInside(bool inside, const QPoint &point)
{
    FreeformControlsBaseLabeledControl::mouseUpWithCursorInside(inside, point);
    FreeformControlsBaseControlDescription *d = controlDescription();
    if (!inside || !d || !d->enabled())
        return;
    // Compares with the frames the views are heading for, so a click during an animation counts at
    // the final place. The switch is left out because it reports its own clicks.
    if (ViewAnimator::targetFrame(m_toggleLabel).contains(point) ||
        (m_hasIcon && ViewAnimator::targetFrame(m_iconView).contains(point)))
        d->assignValue(QVariant(d->findValue().toInt() == 0));
}

bool FreeformControlsToggleControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &point)
{
    // Without an icon the icon's frame has no width and contains no point, so no extra test is
    // needed.
    return ViewAnimator::targetFrame(m_toggleLabel).contains(point) ||
           ViewAnimator::targetFrame(m_iconView).contains(point) ||
           ViewAnimator::targetFrame(m_switchButton).contains(point);
}

void FreeformControlsToggleControl::teardown()
{
    // Also called by the destructor; the flag keeps the second run from reaching the base class
    // again.
    if (m_toggleTornDown)
        return;
    m_toggleTornDown = true;
    // The QPointers turn null with these deletes, so the accessors return null afterwards.
    delete m_toggleLabel.data();
    delete m_switchButton.data();
    delete m_iconView.data();
    FreeformControlsBaseLabeledControl::teardown();
}
