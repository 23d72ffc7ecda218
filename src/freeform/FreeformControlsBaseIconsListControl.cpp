/*
 * Shows a description's icons as small views wrapped onto rows, or a placeholder label while there
 * are none. A value change throws the icon views away and builds them anew, then decides about the
 * placeholder; positions come later from layoutAndReturnHeightForWidth, which measures and places
 * with the same arithmetic. The icon views and the label let mouse events through, so clicks reach
 * the control itself, where two derived controls open the labels popover or perform the
 * description's action.
 */
#include "freeform/FreeformControlsBaseIconsListControl.h"

#include "core/forms/FreeformControlsAssignedLabelsControlDescription.h"
#include "core/forms/FreeformControlsMediaRelationIconsControlDescription.h"
#include "corewidgets/RoundImageView.h"
#include "freeform/FreeformControlsLabelControl.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <cmath>

FreeformControlsBaseIconsListControl::FreeformControlsBaseIconsListControl() = default;

// A virtual call in a destructor reaches this class's own teardown(), which does nothing if the
// control was torn down earlier.
FreeformControlsBaseIconsListControl::~FreeformControlsBaseIconsListControl()
{
    teardown();
}

void FreeformControlsBaseIconsListControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    updatePlaceholder();
}

void FreeformControlsBaseIconsListControl::valueHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::valueHasBeenChanged();
    auto *d = dynamic_cast<FreeformControlsBaseIconsListControlDescription *>(controlDescription());
    // The old views go before the description is checked, so a control whose description is of
    // another kind ends up without icons.
    qDeleteAll(m_iconViews);
    m_iconViews.clear();
    if (!d)
        return;
    for (const auto &icon : d->icons()) {
        auto *view = new RoundImageView(this);
        // The inset makes room for the shadow around the picture. Layout enlarges the frame by the
        // same inset, so the picture keeps iconViewSize() in both styles.
        if (d->iconsHaveShadowAndRoundCorners()) {
            view->setCornerRadius(3);
            view->setShadowRadius(2);
            view->setImageInset(4);
        } else {
            view->setCornerRadius(0);
            view->setShadowRadius(0);
            view->setShadowOffset(QPointF());
            view->setImageInset(0);
        }
        view->setImage(icon.platformIcon, TQDrawing_ImagesHelper::isTemplateImage(icon.platformIcon));
        view->setToolTip(icon.tooltip);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        // An empty frame marks a view that has no place yet; the first layout then sets its frame
        // without gliding from the corner.
        view->setGeometry(QRect());
        view->show();
        m_iconViews.append(view);
    }
    // Has to follow the loop, because the placeholder depends on whether m_iconViews is empty.
    updatePlaceholder();
}

void FreeformControlsBaseIconsListControl::updatePlaceholder()
{
    auto *d = dynamic_cast<FreeformControlsBaseIconsListControlDescription *>(controlDescription());
    const QString text = d ? d->placeholderLabel() : QString();
    if (!m_iconViews.isEmpty() || text.isEmpty()) {
        // Deleting the label also clears the QPointer, so later checks see null; with no label
        // this deletes null, which does nothing.
        delete m_placeholderLabel.data();
        return;
    }
    if (!m_placeholderLabel) {
        m_placeholderLabel = new QLabel(text, this);
        m_placeholderLabel->setWordWrap(true);
        m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = m_placeholderLabel->palette();
        palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
        m_placeholderLabel->setPalette(palette);
        m_placeholderLabel->setGeometry(QRect());
        // The label starts invisible and is brought to full opacity by the first layout that
        // really sets frames.
        ViewAnimator::setAlphaDirectly(m_placeholderLabel, 0.0);
        m_placeholderLabel->show();
    }
    // Set on each call, for an existing label too, so that the font follows a changed size mode.
    m_placeholderLabel->setFont(TQDrawing_FontHelper::systemFontOfSize(13 * sizeModeScaling()));
}

// Returns the y coordinate below the content, not its height alone. With width 60, scaling 1,
// 16-point icons and gaps of 4, icons start at x 2, 22 and 42; a fourth would end at 78, so it
// wraps to x 2 and 20 points lower. From yStart 20 the result is 20 + 20 + 16 = 56.
int FreeformControlsBaseIconsListControl::layoutAndReturnHeightForWidth(int width, bool animated,
                                                                        int yStart,
                                                                        bool reallySetFrames)
{
    const int x0 = int(2 * sizeModeScaling());
    if (!m_iconViews.isEmpty()) {
        const QSize size = iconViewSize();
        const QSize gaps = iconViewSpacings();
        int x = x0;
        int y = yStart;
        for (RoundImageView *view : std::as_const(m_iconViews)) {
            if (x + size.width() > width) {
                x = x0;
                y = y + gaps.height() + size.height();
            }
            if (reallySetFrames) {
                const int inset = int(view->imageInset());
                // The slot grows by the inset on all sides: a 16-point icon with inset 4 gets a
                // 24-point frame, which may reach into the gaps.
                const QRect frame =
                    QRect(QPoint(x, y), size).adjusted(-inset, -inset, inset, inset);
                ViewAnimator animator(animated && !ViewAnimator::isZeroFrame(view->geometry()) &&
                                      hasBeenLayoutedBefore());
                animator.setFrame(view, frame);
            }
            x = x + size.width() + gaps.width();
        }
        return y + size.height();
    }
    if (m_placeholderLabel) {
        // Keeps the width asked about at 1 or more when the control has no width yet.
        const int height = m_placeholderLabel->heightForWidth(std::max(1, width));
        const int textWidth = std::min(width, m_placeholderLabel->sizeHint().width());
        if (reallySetFrames) {
            const QRect frame(x0, yStart, textWidth, height);
            const bool glide = animated && hasBeenLayoutedBefore() &&
                               !ViewAnimator::isZeroFrame(m_placeholderLabel->geometry());
            // Moving and fading are animated separately: a label without an earlier frame is put
            // in place at once but can still fade in.
            ViewAnimator move(glide);
            move.setFrame(m_placeholderLabel, frame);
            ViewAnimator fade(animated);
            fade.setAlpha(m_placeholderLabel, 1.0);
        }
        return yStart + height;
    }
    // With neither icons nor placeholder the control adds nothing to the height it was given.
    return yStart;
}

void FreeformControlsBaseIconsListControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    const QRect C = contentRect();
    layoutAndReturnHeightForWidth(C.width(), animated, C.y(), true);
}

// The height needed by the base becomes yStart, so the icons are counted below it. No frame is
// touched, which lets the layouter ask for several widths freely.
int FreeformControlsBaseIconsListControl::requiredHeightForWidth(int width)
{
    return layoutAndReturnHeightForWidth(
        width, false, FreeformControlsBaseLabeledControl::requiredHeightForWidth(width), false);
}

int FreeformControlsBaseIconsListControl::preferredWidth()
{
    int width = 0;
    if (!m_iconViews.isEmpty()) {
        const int count = int(m_iconViews.size());
        // The width of a single unwrapped row: five 16-point icons with gaps of 4 at scaling 1
        // need 2 + 80 + 16 = 98.
        width = int(2 * sizeModeScaling() + count * iconViewSize().width() +
                    (count - 1) * iconViewSpacings().width());
    } else if (m_placeholderLabel) {
        width = std::min(1000, m_placeholderLabel->sizeHint().width());
    }
    return std::max(width, FreeformControlsBaseLabeledControl::preferredWidth());
}

// The flag lets teardown() be called explicitly and again from the destructor. Own child views go
// before the base is torn down.
void FreeformControlsBaseIconsListControl::teardown()
{
    if (m_iconsTornDown)
        return;
    m_iconsTornDown = true;
    qDeleteAll(m_iconViews);
    m_iconViews.clear();
    delete m_placeholderLabel.data();
    FreeformControlsBaseLabeledControl::teardown();
}

// ---- Assigned labels --------------------------------------------------------------------------

bool FreeformControlsAssignedLabelsControl::canOpenEditor() const
{
    // Shared by the press and release hooks, so a click is claimed under the same condition under
    // which it opens the popover.
    FreeformControlsBaseControlDescription *d = controlDescription();
    return d && d->editable() &&
           FreeformControlsPopoverEditors::canOpenControllerClass(ControllerClassName);
}

bool FreeformControlsAssignedLabelsControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &)
{
    return canOpenEditor();
}

void FreeformControlsAssignedLabelsControl::mouseUpWithCursorInside(bool inside,
                                                                    const QPoint &point)
{
    FreeformControlsBaseIconsListControl::mouseUpWithCursorInside(inside, point);
    if (inside && canOpenEditor())
        openEditLabelsWidget();
}

// Becoming the key view opens the popover only under the label control's click-through behaviour;
// otherwise nothing happens here.
void FreeformControlsAssignedLabelsControl::shouldBecomeKeyView()
{
    if (FreeformControlsLabelControl::clickThroughBehaviour())
        openEditLabelsWidget();
}

void FreeformControlsAssignedLabelsControl::openEditLabelsWidget()
{
    FreeformControlsBaseControlDescription *d = controlDescription();
    // The key view path does not ask canOpenEditor(), so this check stands before both ways of
    // opening.
    if (!FreeformControlsPopoverEditors::mayOpenFromControl(d, this))
        return;
    FreeformControlsPopoverEditors::openControllerClassForObject(ControllerClassName,
                                                                 d->objectForValue(), this);
}

// ---- Media relation icons ---------------------------------------------------------------------

bool FreeformControlsMediaRelationIconsControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &)
{
    // Without a target and action the click is not claimed and can go on to the form.
    auto *d = dynamic_cast<FreeformControlsMediaRelationIconsControlDescription *>(
        controlDescription());
    return d && d->hasTargetAndAction();
}

void FreeformControlsMediaRelationIconsControl::mouseUpWithCursorInside(bool inside,
                                                                        const QPoint &point)
{
    FreeformControlsBaseIconsListControl::mouseUpWithCursorInside(inside, point);
    auto *d = dynamic_cast<FreeformControlsMediaRelationIconsControlDescription *>(
        controlDescription());
    // Asked again at release, since the press and the release are separate calls and the
    // description is looked up anew in each.
    if (inside && d && d->hasTargetAndAction())
        d->perform();
}
