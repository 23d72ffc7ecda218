/*
 * Shows one controller's progress spinner and placeholder texts and gives subclasses the update
 * and layout cycle they build on. Binding stores the controller and owner and then builds the
 * content. After that updateIfNecessary() refreshes the content and layoutIfNecessaryAnimated()
 * places it, each comparing a number from the controller with the one it handled last. The update
 * has to come first, because layout is put off while an update is pending. Teardown drops the
 * controller and owner, after which the accessors give fallback values and both steps return at
 * once.
 */
#include "editor/renderer/BaseEditContentControllerView.h"

#include "controls/ControlsSpinner.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QLabel>

#include <cmath>

BaseEditContentControllerView::BaseEditContentControllerView()
{
    // Enter and leave events arrive without this attribute; setting it would make Qt repaint the
    // view each time the pointer crosses its edge.
    setAttribute(Qt::WA_Hover, false);
}

BaseEditContentControllerView::~BaseEditContentControllerView()
{
    // In a destructor this runs the base version, not an override, so a subclass with its own
    // teardown has to call it from its own destructor.
    teardown();
}

void BaseEditContentControllerView::initWithEditContentController(
    BaseEditContentControllerPtr editContentController, EditControllerViewContentProviderView *owner)
{
    setGeometry(QRect());
    // The largest value stands for "not updated yet", so the first updateIfNecessary() goes
    // through unless the controller reports that very number.
    m_lastUpdateMagicNumber = std::numeric_limits<quint64>::max();
    m_controller = std::move(editContentController);
    m_owner = owner;
    // Comes last because an override may already need the controller, the owner, style() or
    // scaling().
    buildContentViews();
}

EditControllerViewContentProviderView *BaseEditContentControllerView::contentProviderView() const
{
    return m_owner;
}

EditControllerView *BaseEditContentControllerView::editControllerView() const
{
    return m_owner ? m_owner->editControllerView() : nullptr;
}

// Without an editor, as before binding or after teardown, this is 0, the same value as the pane
// style.
int BaseEditContentControllerView::style() const
{
    EditControllerView *view = editControllerView();
    return view ? view->style() : 0;
}

double BaseEditContentControllerView::scaling() const
{
    return m_controller ? m_controller->controlSizeModeScaling() : 1.0;
}

// Runs once; the flag is set first, so a second call, such as the destructor's after an explicit
// teardown, returns at once.
void BaseEditContentControllerView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    teardownPlaceholders();
    if (m_controller)
        m_controller.reset();
    m_sectionIdentifier.clear();
    m_owner = nullptr;
}

// Asks the controller rather than the labels, so the answer can be ahead of what is on screen
// until the next updateContent().
bool BaseEditContentControllerView::isCurrentlyDisplayingPlaceholderOrProgress() const
{
    if (!m_controller)
        return false;
    return m_controller->showProgressIndicator() || !m_controller->largePlaceholder().isEmpty() ||
           !m_controller->smallPlaceholder().isEmpty();
}

bool BaseEditContentControllerView::shouldParticipateInLayout() const
{
    return m_controller && !m_controller->hidden();
}

int BaseEditContentControllerView::preferredColumnInPackedColumnLayoutStrategy(int numberOfColumns)
{
    Q_UNUSED(numberOfColumns)
    return m_controller ? m_controller->preferredColumn() : -1;
}

void BaseEditContentControllerView::updateIfNecessary()
{
    if (!m_controller || m_tornDown)
        return;
    if (m_controller->updateMagicNumber() == m_lastUpdateMagicNumber)
        return;
    // Stored before updateContent() runs, so a nested call during the update doesn't start it
    // again for the same number.
    m_lastUpdateMagicNumber = m_controller->updateMagicNumber();
    updateContent();
}

void BaseEditContentControllerView::layoutIfNecessaryAnimated(bool animated)
{
    if (!m_controller || m_tornDown)
        return;
    if (m_controller->layoutMagicNumber() == m_lastLayoutMagicNumber)
        return;
    // Sizes depend on the content, so layout waits for the update. With a controller at update
    // number 5 and 4 handled here, nothing is laid out and the layout number stays unhandled, so a
    // call after updateIfNecessary() can still do it.
    if (m_controller->updateMagicNumber() != m_lastUpdateMagicNumber)
        return;
    m_lastLayoutMagicNumber = m_controller->layoutMagicNumber();
    // With no width the number counts as handled though nothing was placed; setNewFrame() clears
    // it once a real frame arrives.
    if (layoutBounds().width() > 0)
        layoutContentViewsAnimated(animated);
}

QRect BaseEditContentControllerView::layoutBounds() const
{
    return QRect(QPoint(0, 0), ViewAnimator::targetFrame(this).size());
}

void BaseEditContentControllerView::setNewFrame(const QRect &frame, bool animated)
{
    // Both are compared because a view still moving towards this frame has the right target but
    // not yet the right geometry.
    if (ViewAnimator::targetFrame(this) == frame && geometry() == frame)
        return;
    setFrameOfSubview(this, frame, animated);
    // A new size needs a new layout even if the controller's number stands still; 0 makes the next
    // layoutIfNecessaryAnimated() see a difference for a controller whose number is not 0.
    m_lastLayoutMagicNumber = 0;
}

void BaseEditContentControllerView::setFrameOfSubview(QWidget *view, const QRect &frame,
                                                      bool animated)
{
    if (!view)
        return;
    ViewAnimator *animator = animated && m_owner ? m_owner->layoutAnimator() : nullptr;
    if (animator)
        animator->setFrame(view, frame);
    else
        ViewAnimator::setFrameDirectly(view, frame);
}

void BaseEditContentControllerView::setAlphaOfSubview(QWidget *view, qreal alpha, bool animated)
{
    if (!view)
        return;
    ViewAnimator *animator = animated && m_owner ? m_owner->layoutAnimator() : nullptr;
    if (animator) {
        animator->setAlpha(view, alpha);
    } else if (animated && EditControllerView::animationsEnabled()) {
        // Unlike a frame, an alpha change still fades when the owner offers no layout animator: it
        // gets one of its own with the default duration.
        ViewAnimator own(true, EditControllerView::defaultAnimationDuration());
        own.setAlpha(view, alpha);
    } else {
        ViewAnimator::setAlphaDirectly(view, alpha);
    }
}

void BaseEditContentControllerView::layoutContentViewsAnimated(bool animated)
{
    if (!m_controller)
        return;
    layoutPlaceholdersAnimated(animated, contentRect().y());
    // Recorded here too, so a direct call also counts and the next layoutIfNecessaryAnimated()
    // doesn't repeat the work.
    m_lastLayoutMagicNumber = m_controller->layoutMagicNumber();
    m_controller->setHasBeenLayouted(true);
}

void BaseEditContentControllerView::updateContent()
{
    updatePlaceholders();
}

int BaseEditContentControllerView::requiredHeightForWidth(int width)
{
    // Just the width of the result is used, so the height of 500 is only a filler for the
    // rectangle.
    const QRect content = contentRectForBounds(QRect(0, 0, width, 500));
    return heightForTitleOrNullIfNoTitle() + bottomPaddingOrNullIfNone() +
           requiredHeightForWidthForPlaceholders(content.width());
}

// Brings the spinner and labels in line with the controller. A widget exists exactly while it has
// something to show, which lets the height and layout methods test the pointers alone.
void BaseEditContentControllerView::updatePlaceholders()
{
    if (!m_controller)
        return;
    QWidget *parent = viewForSubviews();
    if (m_controller->showProgressIndicator()) {
        if (!m_progressIndicator) {
            m_progressIndicator = new ControlsSpinner(parent);
            m_progressIndicator->setGeometry(QRect(QPoint(), m_progressIndicator->sizeHint()));
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            m_progressIndicator->show();
            m_progressIndicator->startAnimation();
        }
    } else if (m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        delete m_progressIndicator.data();
        m_progressIndicator = nullptr;
    }

    const double s = scaling();
    auto syncLabel = [&](QPointer<QLabel> &label, const QString &text, double size, QFont::Weight weight) {
        if (text.isEmpty()) {
            delete label.data();
            label = nullptr;
            return;
        }
        if (!label) {
            label = new QLabel(parent);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setTextInteractionFlags(Qt::NoTextInteraction);
            // The empty frame marks a label that has not been placed yet;
            // layoutPlaceholdersAnimated() looks for it to decide whether to animate.
            label->setGeometry(QRect());
            label->show();
        }
        // Font and colour are set again on each update, so an existing label follows a changed
        // scaling or appearance.
        QFont font = label->font();
        font.setPointSizeF(size);
        font.setWeight(weight);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         CommonColorsHelper::tertiaryLabelColor());
        label->setPalette(palette);
        label->setText(text);
    };
    syncLabel(m_largePlaceholderLabel, m_controller->largePlaceholder(), 15 * s, QFont::DemiBold);
    syncLabel(m_smallPlaceholderLabel, m_controller->smallPlaceholder(), 12 * s, QFont::Normal);
}

int BaseEditContentControllerView::fittingHeightOfLabel(QLabel *label, int width) const
{
    if (!label)
        return 0;
    // At least 1, since the callers subtract margins and can go below zero: a width of 20 less 24
    // would give -4. Texts taller than 500 are cut off there.
    return std::min(500, label->heightForWidth(std::max(1, width)));
}

// Has to match layoutPlaceholdersAnimated(): the 24 taken from the width is its inset of 12 on
// both sides, and the 4 is its gap between the labels. With scaling 1, labels of 18 and 15 and no
// spinner, style 0 needs 18 + 15 + 4 + 8 = 45 and style 1 needs 57, plus the top margin.
int BaseEditContentControllerView::requiredHeightForWidthForPlaceholders(int width)
{
    if (!m_progressIndicator && !m_largePlaceholderLabel && !m_smallPlaceholderLabel)
        return 0;
    const double s = scaling();
    double height = 0;
    if (m_progressIndicator)
        height += std::ceil(double(m_progressIndicator->height()));
    height += std::ceil(double(fittingHeightOfLabel(m_largePlaceholderLabel, width - 24)));
    height += std::ceil(double(fittingHeightOfLabel(m_smallPlaceholderLabel, width - 24)));
    if (m_largePlaceholderLabel && m_smallPlaceholderLabel)
        height += 4 * s;
    height += (style() == 1 || style() == 2) ? 20 * s : 8 * s;
    return int(height) + topMarginForPlaceholders();
}

void BaseEditContentControllerView::layoutPlaceholdersAnimated(bool animated, int y)
{
    const QRect area = contentRect().adjusted(12, 0, -12, 0);
    y += topMarginForPlaceholders();
    const double s = scaling();
    if (m_progressIndicator) {
        const QSize size = m_progressIndicator->size();
        // The spinner starts out with a real size, so its own frame can't tell whether it is new;
        // the large label's frame is asked instead, before this pass changes it.
        const bool animate = animated && m_largePlaceholderLabel &&
                             !ViewAnimator::isZeroFrame(m_largePlaceholderLabel->geometry());
        setFrameOfSubview(m_progressIndicator,
                          QRect(area.center().x() + 1 - size.width() / 2, y, size.width(),
                                size.height()),
                          animate);
        y += size.height();
    }
    if (m_largePlaceholderLabel) {
        const int h = fittingHeightOfLabel(m_largePlaceholderLabel, area.width());
        // A label without a frame is put in place at once, so that it doesn't grow out of the top
        // left corner.
        setFrameOfSubview(m_largePlaceholderLabel, QRect(area.x(), y, area.width(), h),
                          animated && !ViewAnimator::isZeroFrame(m_largePlaceholderLabel->geometry()));
        y += h;
    }
    if (m_smallPlaceholderLabel) {
        if (m_largePlaceholderLabel)
            y += int(4 * s);
        const int h = fittingHeightOfLabel(m_smallPlaceholderLabel, area.width());
        setFrameOfSubview(m_smallPlaceholderLabel, QRect(area.x(), y, area.width(), h),
                          animated && !ViewAnimator::isZeroFrame(m_smallPlaceholderLabel->geometry()));
    }
}

void BaseEditContentControllerView::teardownPlaceholders()
{
    if (m_progressIndicator)
        m_progressIndicator->stopAnimation();
    delete m_progressIndicator.data();
    delete m_largePlaceholderLabel.data();
    delete m_smallPlaceholderLabel.data();
}

void BaseEditContentControllerView::mouseEnteredView()
{
    // Set before the hook, so an override that reads mouseIsInside() gets the new state.
    m_mouseIsInside = true;
    mouseEntered();
}

void BaseEditContentControllerView::mouseExitedView()
{
    m_mouseIsInside = false;
    mouseExited();
}

void BaseEditContentControllerView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_tornDown)
        mouseEnteredView();
}

void BaseEditContentControllerView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A leave without a matching enter is dropped, so mouseExited() isn't run for a pointer that
    // was never reported inside.
    if (!m_tornDown && m_mouseIsInside)
        mouseExitedView();
}
