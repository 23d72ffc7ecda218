/*
 * Shows a form description as a stack of section views and keeps the two in step. A change
 * reported by the description leads to an incremental rebuild(), at once or gathered up until the
 * run loop is about to wait; rebuild() reuses the section views that still match, makes or removes
 * others, and then lays out and links the tab order. Layout first has the section layouter compute
 * target frames, then moves and fades the sections towards them. A height that no longer fits is
 * reported to the delegate, since the view does not resize itself. After teardown() the rebuild
 * and layout methods return without doing anything.
 */
#include "FreeformControlsView.h"

#include "core/forms/FreeformControlsAssignedLabelsControlDescription.h"
#include "core/forms/FreeformControlsAutoCompleteTextFieldControlDescription.h"
#include "core/forms/FreeformControlsBaseObjectControlDescription.h"
#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "core/forms/FreeformControlsColorControlDescription.h"
#include "core/forms/FreeformControlsCoordinateControlDescription.h"
#include "core/forms/FreeformControlsDateLabelControlDescription.h"
#include "core/forms/FreeformControlsDateTextFieldControlDescription.h"
#include "core/forms/FreeformControlsEventsControlDescription.h"
#include "core/forms/FreeformControlsFileIconMediasControlDescription.h"
#include "core/forms/FreeformControlsIconLabelControlDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsLongTextFieldControlDescription.h"
#include "core/forms/FreeformControlsMediaRelationIconsControlDescription.h"
#include "core/forms/FreeformControlsMediaRelationsControlDescription.h"
#include "core/forms/FreeformControlsNotesControlDescription.h"
#include "core/forms/FreeformControlsPersonControlDescription.h"
#include "core/forms/FreeformControlsPlaceControlDescription.h"
#include "core/forms/FreeformControlsPlaceWebLinkImagesControlDescription.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/forms/FreeformControlsSourceRelationCertaintyControlDescription.h"
#include "core/forms/FreeformControlsSourceRelationsControlDescription.h"
#include "core/forms/FreeformControlsPersonPlaceholderBoxControlDescription.h"
#include "freeform/FreeformControlsPersonPlaceholderBoxControl.h"
#include "core/forms/FreeformControlsStorySectionRelationsControlDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/forms/FreeformControlsToggleControlDescription.h"
#include "freeform/FreeformControlsAutoCompleteTextFieldControl.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsDateTextFieldControl.h"
#include "freeform/FreeformControlsBaseIconsListControl.h"
#include "freeform/FreeformControlsBaseObjectControl.h"
#include "freeform/FreeformControlsButtonControl.h"
#include "freeform/FreeformControlsColorControl.h"
#include "freeform/FreeformControlsLabelControl.h"
#include "freeform/FreeformControlsPopupButtonControl.h"
#include "freeform/FreeformControlsToggleControl.h"
#include "freeform/FreeformControlsBaseImageBrowserControl.h"
#include "freeform/FreeformControlsLongTextFieldControl.h"
#include "freeform/FreeformControlsSectionView.h"
#include "freeform/FreeformControlsTextFieldControl.h"
#include "platform/widgets/ViewAnimator.h"

#include <QMouseEvent>

#include <algorithm>
#include <array>

namespace {

struct ControlClassRow
{
    FreeformControlsDescriptionClass descriptionClass;
    FreeformControlsControlClass controlClass; // none while the control is not built
};

// Tried in this order; the first row whose description class equals the description's gives
// the control class.
const std::array<ControlClassRow, 26> &controlClassTable()
{
    // Built on the first call and then shared, so the class identities are not asked for during
    // program start. The row count is part of the type: a new row needs the number raised here and
    // in the return type, since too many rows do not compile and too few leave empty ones at the
    // end.
    static const std::array<ControlClassRow, 26> table{{
        {FreeformControlsDateTextFieldControlDescription::descriptionClass(),
         FreeformControlsDateTextFieldControl::controlClass()},
        {FreeformControlsLongTextFieldControlDescription::descriptionClass(),
         FreeformControlsLongTextFieldControl::controlClass()},
        {FreeformControlsTextFieldControlDescription::descriptionClass(),
         FreeformControlsTextFieldControl::controlClass()},
        {FreeformControlsPlaceControlDescription::descriptionClass(),
         FreeformControlsPlaceControl::controlClass()},
        {FreeformControlsLabelControlDescription::descriptionClass(),
         FreeformControlsLabelControl::controlClass()},
        {FreeformControlsIconLabelControlDescription::descriptionClass(),
         FreeformControlsIconLabelControl::controlClass()},
        {FreeformControlsButtonControlDescription::descriptionClass(),
         FreeformControlsButtonControl::controlClass()},
        {FreeformControlsPopupButtonControlDescription::descriptionClass(),
         FreeformControlsPopupButtonControl::controlClass()},
        {FreeformControlsPersonControlDescription::descriptionClass(),
         FreeformControlsPersonControl::controlClass()},
        {FreeformControlsBaseObjectControlDescription::descriptionClass(),
         FreeformControlsBaseObjectControl::controlClass()},
        {FreeformControlsToggleControlDescription::descriptionClass(),
         FreeformControlsToggleControl::controlClass()},
        {FreeformControlsAssignedLabelsControlDescription::descriptionClass(),
         FreeformControlsAssignedLabelsControl::controlClass()},
        {FreeformControlsMediaRelationsControlDescription::descriptionClass(),
         FreeformControlsMediaRelationsControl::controlClass()},
        {FreeformControlsPlaceWebLinkImagesControlDescription::descriptionClass(),
         FreeformControlsPlaceWebLinkImagesControl::controlClass()},
        {FreeformControlsFileIconMediasControlDescription::descriptionClass(),
         FreeformControlsFileIconMediasControl::controlClass()},
        {FreeformControlsNotesControlDescription::descriptionClass(),
         FreeformControlsNotesControl::controlClass()},
        {FreeformControlsEventsControlDescription::descriptionClass(),
         FreeformControlsEventsControl::controlClass()},
        {FreeformControlsSourceRelationsControlDescription::descriptionClass(),
         FreeformControlsSourceRelationsControl::controlClass()},
        {FreeformControlsAutoCompleteTextFieldControlDescription::descriptionClass(),
         FreeformControlsAutoCompleteTextFieldControl::controlClass()},
        {FreeformControlsCoordinateControlDescription::descriptionClass(),
         FreeformControlsCoordinateControl::controlClass()},
        {FreeformControlsSourceRelationCertaintyControlDescription::descriptionClass(),
         FreeformControlsSourceRelationCertaintyControl::controlClass()},
        {FreeformControlsDateLabelControlDescription::descriptionClass(),
         FreeformControlsDateLabelControl::controlClass()},
        {FreeformControlsColorControlDescription::descriptionClass(),
         FreeformControlsColorControl::controlClass()},
        {FreeformControlsMediaRelationIconsControlDescription::descriptionClass(),
         FreeformControlsMediaRelationIconsControl::controlClass()},
        {FreeformControlsStorySectionRelationsControlDescription::descriptionClass(),
         FreeformControlsStorySectionRelationsControl::controlClass()},
        {FreeformControlsPersonPlaceholderBoxControlDescription::descriptionClass(),
         FreeformControlsPersonPlaceholderBoxControl::controlClass()},
    }};
    return table;
}

} // namespace

FreeformControlsView::FreeformControlsView(
    const QRect &frame, FreeformControlsDescriptionPtr freeformControlsDescription, QWidget *parent)
    : QWidget(parent)
    , m_description(std::move(freeformControlsDescription))
{
    // The frame is set first because the rebuild may lay out the sections, and that needs a size.
    setGeometry(frame);
    if (m_description)
        m_description->addDelegate(this);
    rebuild(false);
}

FreeformControlsView::FreeformControlsView(
    const QRect &frame, FreeformControlsDescriptionPtr freeformControlsDescription, QWidget *parent,
    DeferInitialBuild)
    : QWidget(parent)
    , m_description(std::move(freeformControlsDescription))
{
    // Does the same as the other constructor but leaves the first build to the caller; until
    // rebuild() runs there are no section views. Calls made from a base constructor do not reach a
    // subclass's overrides, so a subclass that needs them can start the build from its own
    // constructor.
    setGeometry(frame);
    if (m_description)
        m_description->addDelegate(this);
}

FreeformControlsView::~FreeformControlsView()
{
    teardown();
}

FreeformControlsControlClass FreeformControlsView::defaultControlClassForControlDescription(
    const FreeformControlsBaseControlDescription *description)
{
    if (!description)
        return nullptr;
    const FreeformControlsDescriptionClass identity = description->classIdentity();
    // Rejects a description whose real class is not the one it reports, such as a subclass without
    // an identity of its own. It gets no control rather than the one of its parent class.
    if (!identity || !identity->isExactClassOf(*description))
        return nullptr;
    for (const ControlClassRow &row : controlClassTable())
        if (row.descriptionClass == identity)
            return row.controlClass;
    return nullptr;
}

FreeformControlsControlClass FreeformControlsView::controlClassForControlDescription(
    const FreeformControlsBaseControlDescription *description) const
{
    // The per-view way to choose a control class; here it simply follows the shared table.
    return defaultControlClassForControlDescription(description);
}

bool FreeformControlsView::animationsEnabled()
{
    // The application-wide switch for animations, which rebuild() combines with the view's own
    // settings.
    return ViewAnimator::animationsEnabled();
}

std::vector<UserInterfaceLayoutable *> FreeformControlsView::sectionLayoutables() const
{
    return std::vector<UserInterfaceLayoutable *>(m_sectionViews.begin(), m_sectionViews.end());
}

// A full rebuild throws away the existing section views and starts anew, without animation. An
// incremental one keeps a section view as long as its description is still in the form, so that it
// can glide to its new place, and rebuilds just those that ask for it.
void FreeformControlsView::rebuild(bool incremental)
{
    if (!m_description || m_tornDown)
        return;
    const FreeformControlsDescriptionPtr keep = m_description; // a delegate may drop the form
    keep->willBeginRebuildingSectionsAndControls();
    if (m_delegate)
        m_delegate->freeformControlsViewWillRebuild(this);

    // With the list emptied here, the loop below finds no old view and makes new ones. The old
    // views are hidden and torn down now but deleted later, since the rebuild may have been
    // started from an event that one of their controls is still handling.
    if (!incremental) {
        for (FreeformControlsSectionView *section : m_sectionViews) {
            section->hide();
            section->setParent(nullptr);
            section->teardown();
            section->deleteLater();
        }
        m_sectionViews.clear();
    }

    // Collects the views in the order of the description, so sections that were moved in the form
    // change place without being made again.
    std::vector<FreeformControlsSectionView *> ordered;
    for (const FreeformControlsSectionDescriptionPtr &sectionDescription : keep->sections()) {
        FreeformControlsSectionView *section =
            findSectionViewForSectionDescription(sectionDescription.get());
        if (!section) {
            section = new FreeformControlsSectionView(this, sectionDescription);
            section->setParent(this);
            // Starts transparent; layoutContentAnimated() later brings it to full alpha, which
            // makes it fade in.
            ViewAnimator::setAlphaDirectly(section, 0.0);
            section->show();
            if (!incremental)
                section->rebuild(false);
        } else if (!incremental) {
            section->rebuild(false);
        }
        // New sections pass this test as well: in an incremental run their content is built here
        // and not in the branch above.
        if (incremental && section->needsToRebuild()) {
            section->rebuild(true);
            const bool participates = section->shouldParticipateInLayout();
            section->setVisible(participates);
            if (!participates) {
                // Placed directly and faded in when it comes back.
                section->setHasBeenLayoutedBefore(false);
                ViewAnimator::setAlphaDirectly(section, 0.0);
            }
        }
        ordered.push_back(section);
    }
    // What is in the old list but not in the new one has lost its description. This must happen
    // before the old list is overwritten, as it holds the last pointers to these views. After a
    // full rebuild the list is empty and nothing happens.
    for (FreeformControlsSectionView *section : m_sectionViews) {
        if (std::find(ordered.begin(), ordered.end(), section) != ordered.end())
            continue;
        section->hide();
        section->setParent(nullptr);
        section->teardown();
        section->deleteLater();
    }
    m_sectionViews = std::move(ordered);
    // In an incremental run visibility was already set for the sections that were rebuilt, and the
    // others keep theirs.
    if (!incremental)
        for (FreeformControlsSectionView *section : m_sectionViews)
            section->setVisible(section->shouldParticipateInLayout());

    // Extra content and the delegate get their turn before the layout, so changes they make are
    // included in it.
    rebuildAdditionalContent(incremental);
    if (m_delegate)
        m_delegate->freeformControlsViewDidRebuild(this);
    // Without automatic layout the caller has to lay out the view after a rebuild. Animation needs
    // three things: an incremental run, animations switched on and no request to skip them.
    if (m_automaticallyLayoutOnFrameChange)
        layoutContentAnimated(incremental && animationsEnabled() && !m_skipFrameAnimations);
    // Done after each rebuild because new or removed controls break the old tab chain.
    rebuildKeyViews();
    keep->didEndRebuildingSectionsAndControls();
}

// Computes the target frames of the sections for the current target width and moves the sections
// there. Sections shown for the first time are placed directly and just fade in, since they have
// no earlier place to come from.
void FreeformControlsView::layoutContentAnimated(bool animated)
{
    if (!m_description || m_tornDown)
        return;
    m_sectionLayouter.setLayoutStrategies(m_description->sectionsLayoutStrategies());
    // The target size counts, not the current one, so during an animated resize the sections are
    // laid out for the final width.
    const QSize bounds = ViewAnimator::targetFrame(this).size();
    // Gives up just when both sides are empty. A view of 300 by 0 goes on: if its sections need
    // 120, the comparison at the end sees 120 against 0 and tells the delegate.
    if (bounds.width() <= 0 && bounds.height() <= 0)
        return;
    m_description->willBeginLayoutingSectionsAndControls();
    // The last argument is true where the computed frames are applied afterwards, and false in
    // requiredHeightForWidth(), which wants nothing but the height.
    const int height = m_sectionLayouter.calculateTargetFramesForLayoutablesAndReturnHeight(
        sectionLayoutables(), bounds.width(), true);
    {
        // Two animators, so that fades can be skipped while movements still run. Both end with
        // this block, before the description hears that layout is over.
        ViewAnimator fades(animated && !m_skipFadeAnimations, defaultAnimationDuration());
        ViewAnimator frames(animated, defaultAnimationDuration());
        for (FreeformControlsSectionView *section : m_sectionViews) {
            if (!section->shouldParticipateInLayout())
                continue;
            fades.setAlpha(section, 1.0);
            if (section->hasBeenLayoutedBefore())
                frames.setFrame(section, section->targetFrame());
            else
                ViewAnimator::setFrameDirectly(section, section->targetFrame());
            // A new section places its own content directly too. The flag is set after this line
            // because both decisions above still need the old state.
            section->layoutContentAnimated(animated && section->hasBeenLayoutedBefore());
            section->setHasBeenLayoutedBefore(true);
        }
    }
    m_description->didEndLayoutingSectionsAndControls();
    layoutAdditionalContentAnimated(animated);
    // The view leaves its own height alone; it is up to the delegate to ask for the new height and
    // set a frame.
    if (height != bounds.height() && m_delegate)
        m_delegate->freeformControlsViewRequiredHeightMightHaveChanged(this);
}

// When animated, the order matters: new sections first get a place in the old frame, then the view
// starts towards the new one, and the layout reads that target. Sections therefore move together
// with the view instead of appearing at their end position.
void FreeformControlsView::setNewFrame(const QRect &frame, bool animate)
{
    if (animate) {
        prelayoutToPrepareNewControlsForAnimation();
        ViewAnimator animator(true, defaultAnimationDuration());
        animator.setFrame(this, frame);
    } else {
        ViewAnimator::setFrameDirectly(this, frame);
    }
    layoutContentAnimated(animate);
}

// Gives new sections a starting position at the present width, so that the next layout can animate
// them like the others. They are marked as laid out but keep their alpha, and so still fade in.
void FreeformControlsView::prelayoutToPrepareNewControlsForAnimation()
{
    if (!m_description)
        return;
    // The layouter runs just when some visible section has no position yet; otherwise the existing
    // frames are left untouched.
    const bool anyNew = std::any_of(
        m_sectionViews.begin(), m_sectionViews.end(), [](FreeformControlsSectionView *s) {
            return s->shouldParticipateInLayout() && !s->hasBeenLayoutedBefore();
        });
    if (anyNew) {
        m_sectionLayouter.setLayoutStrategies(m_description->sectionsLayoutStrategies());
        m_sectionLayouter.calculateTargetFramesForLayoutablesAndReturnHeight(
            sectionLayoutables(), ViewAnimator::targetFrame(this).width(), true);
    }
    for (FreeformControlsSectionView *section : m_sectionViews) {
        if (!section->shouldParticipateInLayout())
            continue;
        if (!section->hasBeenLayoutedBefore()) {
            ViewAnimator::setFrameDirectly(section, section->targetFrame());
            section->setHasBeenLayoutedBefore(true);
        }
        // Sections that were already placed are asked as well, as they may hold new controls.
        section->prelayoutToPrepareNewControlsForAnimation();
    }
}

// Measures without moving the section views, so a delegate can ask for it before it chooses a
// frame. Without a description the height is 0.
int FreeformControlsView::requiredHeightForWidth(int width)
{
    if (!m_description)
        return 0;
    m_sectionLayouter.setLayoutStrategies(m_description->sectionsLayoutStrategies());
    return m_sectionLayouter.calculateTargetFramesForLayoutablesAndReturnHeight(
        sectionLayoutables(), width, false);
}

// The first match in section order wins; null if no section has such a control.
FreeformControlsBaseControl *
FreeformControlsView::findControlForIdentifier(const QString &identifier) const
{
    for (FreeformControlsSectionView *section : m_sectionViews)
        if (FreeformControlsBaseControl *control = section->findControlForIdentifier(identifier))
            return control;
    return nullptr;
}

FreeformControlsSectionView *FreeformControlsView::findSectionViewForSectionDescription(
    const FreeformControlsSectionDescription *sectionDescription) const
{
    // Compares addresses, not content: an equal description in a new object counts as a new
    // section.
    for (FreeformControlsSectionView *section : m_sectionViews)
        if (section->sectionDescription() == sectionDescription)
            return section;
    return nullptr;
}

// Answers in this view's coordinates with the place where the control will end up, even during an
// animation. An unknown identifier gives an empty rectangle at the origin.
QRect FreeformControlsView::targetFrameOfControlForIdentifier(const QString &identifier) const
{
    FreeformControlsBaseControl *control = findControlForIdentifier(identifier);
    if (!control || !control->parentWidget())
        return QRect(0, 0, 0, 0);
    const QRect target = control->targetFrame();
    const auto *section = qobject_cast<FreeformControlsSectionView *>(control->parentWidget());
    // A control's frame is relative to its parent. A target of (10, 5) in a section heading for
    // (0, 100) gives (10, 105). With another kind of parent its current position is used instead.
    const QPoint offset =
        section ? section->targetFrame().topLeft() : control->parentWidget()->mapTo(this, QPoint());
    return target.translated(offset);
}

// Controls that have no key view are passed over; null means that nothing in the form can take the
// keyboard.
QWidget *FreeformControlsView::findFirstKeyView() const
{
    for (FreeformControlsSectionView *section : m_sectionViews)
        for (FreeformControlsBaseControl *control : section->controls())
            if (QWidget *key = control->firstKeyView())
                return key;
    return nullptr;
}

QWidget *FreeformControlsView::findLastKeyView() const
{
    for (auto s = m_sectionViews.rbegin(); s != m_sectionViews.rend(); ++s)
        for (auto c = (*s)->controls().rbegin(); c != (*s)->controls().rend(); ++c)
            if (QWidget *key = (*c)->lastKeyView())
                return key;
    return nullptr;
}

// Links the last key view of a control to the first one of the next, across section borders. For A
// with views a1 to a3, then a label without key views, then B with b1, it sets a3 before b1. The
// order inside a control is left to that control.
void FreeformControlsView::rebuildKeyViews()
{
    QWidget *previous = nullptr;
    for (FreeformControlsSectionView *section : m_sectionViews) {
        for (FreeformControlsBaseControl *control : section->controls()) {
            QWidget *first = control->firstKeyView();
            QWidget *last = control->lastKeyView();
            if (!first || !last)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, first);
            previous = last;
        }
    }
}

bool FreeformControlsView::hasPendingDelayedRebuild() const
{
    return RunLoopObserver::isScheduled(m_delayedRebuildObserverRef);
}

void FreeformControlsView::freeformControlsDescriptionDidUpdate(FreeformControlsDescription *)
{
    if (!m_automaticallyRebuildOnUpdate || m_tornDown)
        return;
    // Without the delay each reported change rebuilds at once.
    if (!m_delayedRebuildOnUpdate) {
        delayedAutoRebuild();
        return;
    }
    if (hasPendingDelayedRebuild())
        return; // the pending rebuild sees this change too
    // Several changes made in one turn of the run loop thus end in a single rebuild, just before
    // the loop goes to sleep.
    m_delayedRebuildObserverRef = RunLoopObserver::addObserver(
        this, [this] { delayedAutoRebuild(); }, RunLoopObserver::Activity::BeforeWaiting, 0, false);
}

// Passes the news on without rebuilding or laying out; the delegate decides whether the height has
// to change.
void FreeformControlsView::freeformControlsDescriptionLayoutMayHaveChanged(
    FreeformControlsDescription *)
{
    if (m_delegate && !m_tornDown)
        m_delegate->freeformControlsViewRequiredHeightMightHaveChanged(this);
}

void FreeformControlsView::delayedAutoRebuild()
{
    // Cleared before the rebuild, so that a change made while it runs can schedule the next one
    // instead of being taken for already pending.
    m_delayedRebuildObserverRef = RunLoopObserver::Handle();
    rebuild(true);
}

void FreeformControlsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While the form glides to a new frame it was laid out for that frame already.
    if (m_automaticallyLayoutOnFrameChange && !ViewAnimator::isAnimating(this))
        layoutContentAnimated(false);
}

void FreeformControlsView::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // so that the matching release comes here
}

// Handles clicks that no child widget has kept for itself. Releasing outside the view cancels the
// click, and without both a target and a primary action nothing happens, whichever mouse button
// was used.
void FreeformControlsView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint point = event->position().toPoint();
    if (!rect().contains(point) || !parentWidget() || !m_description)
        return;
    if (!m_description->targetWhenClickedOnNoKeyView() ||
        !m_description->actionWhenClickedOnNoKeyView())
        return;
    FreeformControlsBaseControl *clicked = nullptr;
    // The hit widget may be a label or another part deep inside a control, so the search climbs to
    // the nearest control. On empty ground it reaches this view and clicked stays null.
    for (QWidget *hit = childAt(point); hit && hit != this; hit = hit->parentWidget()) {
        if (auto *control = qobject_cast<FreeformControlsBaseControl *>(hit)) {
            clicked = control;
            break;
        }
    }
    // The right button, or the left one with Control held down, picks the contextual action. If
    // that one is not set, the primary action does not step in.
    const bool contextual =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
    const FreeformControlsDescription::NoKeyViewAction action =
        contextual ? m_description->actionWhenContextualClickedOnNoKeyView()
                   : m_description->actionWhenClickedOnNoKeyView();
    if (!action)
        return;
    // The action may close the form and drop this view's description, so a reference is held until
    // the call returns.
    const FreeformControlsDescriptionPtr keep = m_description;
    action(keep.get(), clicked ? clicked->controlDescription() : nullptr);
}

void FreeformControlsView::setMouseInside(bool inside)
{
    // Controls are told just about real changes, not about repeated enter or leave events.
    if (m_mouseIsInside == inside)
        return;
    m_mouseIsInside = inside;
    for (FreeformControlsSectionView *section : m_sectionViews)
        for (FreeformControlsBaseControl *control : section->controls())
            control->mouseInsideFreeControlsViewStateChanged();
}

void FreeformControlsView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setMouseInside(true);
}

void FreeformControlsView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setMouseInside(false);
}

void FreeformControlsView::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that calls arriving during the steps below find the view closed and return
    // early.
    m_tornDown = true;
    // The scheduled rebuild captures this view and must not run once it is gone.
    RunLoopObserver::invalidateAndRemoveObserver(m_delayedRebuildObserverRef);
    m_delayedRebuildObserverRef = RunLoopObserver::Handle();
    m_sectionLayouter.teardown();
    // The section views are torn down but not deleted here; as child widgets they are deleted by
    // Qt together with this view.
    for (FreeformControlsSectionView *section : m_sectionViews)
        section->teardown();
    m_sectionViews.clear();
    // The description can outlive the view when others hold it too, so it must forget this
    // delegate before the reference is released.
    if (m_description)
        m_description->removeDelegate(this);
    m_description.reset();
    m_delegate = nullptr;
}
