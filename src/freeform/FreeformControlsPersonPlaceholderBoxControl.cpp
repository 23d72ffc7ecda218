/*
 * Draws an empty person slot as a dashed card with text and turns clicks on it into the
 * description's action or menu. The control holds a background widget, the text label is a child
 * of that background, and the menu button is a sibling that exists only while the description has
 * menu items. Building creates the views with empty frames, a description change sets text, font
 * and button, and layout then places them. The views are held in QPointers that go null on
 * deletion, so the methods check them before use.
 */
#include "freeform/FreeformControlsPersonPlaceholderBoxControl.h"

#include "core/forms/FreeformControlsPersonPlaceholderBoxControlDescription.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/ViewAnimator.h"
#include "platform/widgets/WindowTint.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Null for a missing description as well as for one of another type, so callers need just one
// check.
FreeformControlsPersonPlaceholderBoxControlDescription *placeholderDescription(
    FreeformControlsBaseControlDescription *description)
{
    return dynamic_cast<FreeformControlsPersonPlaceholderBoxControlDescription *>(description);
}

} // namespace

// Background

FreeformControlsPersonPlaceholderBoxControlBackgroundView::
    FreeformControlsPersonPlaceholderBoxControlBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    // The background covers the control, so mouse events have to fall through it to reach the
    // control that handles the click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FreeformControlsPersonPlaceholderBoxControlBackgroundView::setOutlineColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void FreeformControlsPersonPlaceholderBoxControlBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, 3);
    pen.setDashPattern({5.0 / 3.0, 5.0 / 3.0}); // 5 on, 5 off, in units of the pen width
    pen.setDashOffset(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The stroke is centred on its path, so the rectangle is inset by 1.5, half the pen width of
    // 3, to keep the whole line inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

// Control

FreeformControlsPersonPlaceholderBoxControl::FreeformControlsPersonPlaceholderBoxControl() = default;

// Inside a destructor the call runs this class's teardown, and the flag there keeps the view
// cleanup from running twice if the owner already tore the control down.
FreeformControlsPersonPlaceholderBoxControl::~FreeformControlsPersonPlaceholderBoxControl()
{
    teardown();
}

void FreeformControlsPersonPlaceholderBoxControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    m_backgroundView = new FreeformControlsPersonPlaceholderBoxControlBackgroundView(this);
    // The empty frame marks the view as not yet laid out; the first layout recognises it and
    // places the view without animation.
    m_backgroundView->setGeometry(QRect());
    m_backgroundView->show();
    m_placeholderLabel = new QLabel(m_backgroundView);
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    m_placeholderLabel->setWordWrap(true);
    m_placeholderLabel->setGeometry(QRect());
    m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    delete m_menuOptionsButton.data();
    updateColorsAndAlpha();
}

void FreeformControlsPersonPlaceholderBoxControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    auto *d = placeholderDescription(controlDescription());
    if (!d || !m_placeholderLabel)
        return;
    if (!d->placeholder().isEmpty()) {
        m_placeholderLabel->setText(d->placeholder());
        m_placeholderLabel->show();
    } else {
        m_placeholderLabel->hide();
    }
    QFont font = m_placeholderLabel->font();
    // Rounded to whole pixels, so a scaling of 1.5 gives 16.5 and then 17. The lower bound of 1 is
    // there because Qt rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(11 * sizeModeScaling()))));
    font.setWeight(QFont::Medium);
    m_placeholderLabel->setFont(font);
    if (d->canHaveMenuItems() && !m_menuOptionsButton) {
        m_menuOptionsButton = new FreeformControlsMenuOptionsButton(this, this);
        m_menuOptionsButton->setGeometry(QRect());
        m_menuOptionsButton->show();
        // The button starts transparent and is faded in by the layout that runs when the pointer
        // enters.
        ViewAnimator::setAlphaDirectly(m_menuOptionsButton, 0.0);
    } else if (!d->canHaveMenuItems() && m_menuOptionsButton) {
        m_menuOptionsButton->teardown();
        delete m_menuOptionsButton.data();
    }
    updateColorsAndAlpha();
}

// Text and outline get the same colour at 0.35 alpha. Runs after each description change and
// window state change, which may come when the views do not exist.
void FreeformControlsPersonPlaceholderBoxControl::updateColorsAndAlpha()
{
    if (!m_backgroundView || !m_placeholderLabel)
        return;
    const QColor blended = CommonColorsHelper::blendedColor(
        CommonColorsHelper::invertedPredominantBackgroundColor(), 0.5,
        tintColorIfAvailableOrDefaultColor(this));
    const QColor color = CommonColorsHelper::colorWithAlpha(blended, 0.35);
    QPalette palette = m_placeholderLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_placeholderLabel->setPalette(palette);
    m_backgroundView->setOutlineColor(color);
    const bool main = window() && window()->isActiveWindow();
    ViewAnimator::setAlphaDirectly(m_backgroundView, main ? 1.0 : 0.7);
}

// Places the outline, then the button, then the text, because a shown button takes width from the
// text. With a content rect of 200 by 40 at the origin and scaling 1, the inner rect is 184 by 30
// at (8, 5). Under the pointer the 20 pixel button lands at (172, 10) and the text keeps 184 - 20
// - 8 = 156 pixels.
void FreeformControlsPersonPlaceholderBoxControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    if (!m_backgroundView)
        return;
    const QRect content = contentRect();
    // Must be read before the new frame is set, since afterwards the target is no longer empty.
    const bool jump = ViewAnimator::isZeroFrame(ViewAnimator::targetFrame(m_backgroundView));
    ViewAnimator animator(animated && !jump);
    animator.setFrame(m_backgroundView, content);
    QRect inner = content.adjusted(8, 5, -8, -5);
    if (m_menuOptionsButton) {
        if (mouseIsInside()) {
            const int b = int(20 * sizeModeScaling());
            m_menuOptionsButton->setGeometry(inner.x() + inner.width() - b,
                                             inner.y() + inner.height() / 2 - b / 2, b, b);
            inner.setWidth(inner.width() - b - 8);
            ViewAnimator button(animated);
            button.setAlpha(m_menuOptionsButton, 1.0);
            m_menuOptionsButton->raise();
        } else {
            // The button keeps its frame while fading out, and the text takes back the full inner
            // width.
            ViewAnimator button(animated);
            button.setAlpha(m_menuOptionsButton, 0.0);
        }
    }
    // isHidden tells whether the label itself was hidden for an empty text; isVisible would also
    // be false while the window is not shown yet, and the label would miss its layout.
    if (m_placeholderLabel && !m_placeholderLabel->isHidden()) {
        const int fitted = m_placeholderLabel->heightForWidth(std::max(1, inner.width()));
        // The label gets its wrapped height, capped at the inner height. A result of zero or less
        // means no usable height, and the full inner height is taken.
        const int h = std::min(inner.height(), fitted > 0 ? fitted : inner.height());
        // A text taller than the box keeps its first lines; the rest is cut.
        m_placeholderLabel->setAlignment(fitted > inner.height() ? Qt::AlignHCenter | Qt::AlignTop
                                                                 : Qt::AlignCenter);
        const int y = int(std::lround(inner.y() + inner.height() / 2.0 - h / 2.0));
        // The label is a child of the background, whose frame is the content rect, so the content
        // origin is subtracted to get the label's own coordinates.
        const QRect frame(inner.x() - content.x(), y - content.y(), inner.width(), h);
        const bool labelJump = ViewAnimator::isZeroFrame(ViewAnimator::targetFrame(m_placeholderLabel));
        ViewAnimator labelAnimator(animated && !labelJump);
        labelAnimator.setFrame(m_placeholderLabel, frame);
    }
}

int FreeformControlsPersonPlaceholderBoxControl::requiredHeightForWidth(int width)
{
    return FreeformControlsBaseLabeledControl::requiredHeightForWidth(width)
           + int(40 * sizeModeScaling());
}

int FreeformControlsPersonPlaceholderBoxControl::preferredWidth()
{
    auto *d = placeholderDescription(controlDescription());
    // A missing description also gives 200.
    return d && d->role() == 2 ? 190 : 200;
}

void FreeformControlsPersonPlaceholderBoxControl::mouseInsideStateDidChange()
{
    // Only the layout reads the pointer state, so entering and leaving both go through it to fade
    // the button and rewrap the text.
    layoutContentViewsAnimated(true);
}

void FreeformControlsPersonPlaceholderBoxControl::mouseUpWithCursorInside(bool inside,
                                                                          const QPoint &)
{
    auto *d = placeholderDescription(controlDescription());
    if (inside && d && d->hasTargetAndAction())
        d->perform();
}

QMenu *FreeformControlsPersonPlaceholderBoxControl::menuForMenuOptionsButton(
    FreeformControlsMenuOptionsButton *)
{
    auto *d = placeholderDescription(controlDescription());
    return d ? buildMenuFromFreeformControlMenuItems(d->menuItems()) : nullptr;
}

void FreeformControlsPersonPlaceholderBoxControl::teardown()
{
    if (!m_placeholderTornDown) {
        m_placeholderTornDown = true;
        if (m_menuOptionsButton) {
            m_menuOptionsButton->teardown();
            delete m_menuOptionsButton.data();
        }
        // The label goes before its parent; deleting the background first would delete it too and
        // leave the QPointer null.
        delete m_placeholderLabel.data();
        delete m_backgroundView.data();
    }
    FreeformControlsBaseLabeledControl::teardown();
}
