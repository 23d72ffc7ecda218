#include "FreeformControlsSectionView.h"

#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsSectionBezelBackgroundView.h"
#include "freeform/FreeformControlsView.h"
#include "platform/widgets/ViewAnimator.h"

#include <QSet>

#include <algorithm>

FreeformControlsSectionView::FreeformControlsSectionView(
    FreeformControlsView *freeformControlsView,
    FreeformControlsSectionDescriptionPtr sectionDescription)
    : m_freeformControlsView(freeformControlsView)
    , m_sectionDescription(std::move(sectionDescription))
{
    setGeometry(QRect());
}

FreeformControlsSectionView::~FreeformControlsSectionView()
{
    teardown();
}

bool FreeformControlsSectionView::needsToRebuild() const
{
    return m_sectionDescription &&
           m_lastUpdateMagicNumber != m_sectionDescription->updateMagicNumber();
}

bool FreeformControlsSectionView::shouldParticipateInLayout() const
{
    return m_sectionDescription && m_sectionDescription->anyVisibleControlDescriptionPresent();
}

std::vector<UserInterfaceLayoutable *> FreeformControlsSectionView::layoutables() const
{
    return std::vector<UserInterfaceLayoutable *>(m_controls.begin(), m_controls.end());
}

int FreeformControlsSectionView::requiredHeightForWidth(int width)
{
    return m_controlsLayouter.calculateTargetFramesForLayoutablesAndReturnHeight(layoutables(),
                                                                                 width, false);
}

FreeformControlsBaseControl *
FreeformControlsSectionView::findControlForIdentifier(const QString &identifier) const
{
    return m_identifierToControlMap.value(identifier, nullptr);
}

FreeformControlsBaseControl *FreeformControlsSectionView::findControlForControlDescription(
    const FreeformControlsBaseControlDescription *description) const
{
    if (!description || !m_freeformControlsView)
        return nullptr;
    FreeformControlsBaseControl *control = findControlForIdentifier(description->identifier());
    if (!control)
        return nullptr;
    const FreeformControlsControlClass wanted =
        m_freeformControlsView->controlClassForControlDescription(description);
    return wanted && control->classOfControl() == wanted ? control : nullptr;
}

void FreeformControlsSectionView::dropControl(FreeformControlsBaseControl *control)
{
    const QString identifier =
        control->controlDescription() ? control->controlDescription()->identifier() : QString();
    auto it = m_identifierToControlMap.find(identifier);
    if (it != m_identifierToControlMap.end() && it.value() == control)
        m_identifierToControlMap.erase(it);
    control->hide();
    control->setParent(nullptr);
    control->teardown();
    control->deleteLater();
}

void FreeformControlsSectionView::rebuild(bool incremental)
{
    if (!m_sectionDescription || !m_freeformControlsView)
        return;
    m_lastUpdateMagicNumber = m_sectionDescription->updateMagicNumber();
    m_controlsLayouter.setLayoutStrategies(m_sectionDescription->controlsLayoutStrategies());

    if (!incremental) {
        for (FreeformControlsBaseControl *control : m_controls)
            dropControl(control);
        m_controls.clear();
        m_identifierToControlMap.clear();
    }

    const auto &descriptions = m_sectionDescription->controlDescriptions();

    // Frames of vanished controls: a new control of another class with the same identifier
    // starts where its predecessor stood.
    QHash<QString, QRect> vanishedFrames;
    for (FreeformControlsBaseControl *control : m_controls) {
        FreeformControlsBaseControlDescription *d = control->controlDescription();
        if (!d)
            continue;
        const bool listed = std::any_of(descriptions.begin(), descriptions.end(),
                                        [d](const auto &p) { return p.get() == d; });
        if (!listed && !d->hidden() && !ViewAnimator::isZeroFrame(control->geometry()))
            vanishedFrames.insert(d->identifier(), control->geometry());
    }

    std::vector<FreeformControlsBaseControl *> ordered;
    QSet<FreeformControlsBaseControl *> kept;
    QSet<FreeformControlsBaseControl *> created;
    for (const FreeformControlsBaseControlDescriptionPtr &description : descriptions) {
        if (FreeformControlsBaseControl *control =
                findControlForControlDescription(description.get())) {
            if (!kept.contains(control)) {
                ordered.push_back(control);
                kept.insert(control);
            }
            continue;
        }
        const FreeformControlsControlClass controlClass =
            m_freeformControlsView->controlClassForControlDescription(description.get());
        if (!controlClass || !controlClass->create)
            continue;
        const QRect frame = vanishedFrames.value(description->identifier(), QRect());
        FreeformControlsBaseControl *control = controlClass->create();
        control->setParent(this);
        control->setGeometry(QRect());
        control->initWithFrame(frame, this, description);
        if (!ViewAnimator::isZeroFrame(frame))
            control->setFrameHasBeenAssignedFromOtherSimilarControl(true);
        else
            ViewAnimator::setAlphaDirectly(control, 0.0);
        control->show();
        m_identifierToControlMap.insert(description->identifier(), control);
        ordered.push_back(control);
        kept.insert(control);
        created.insert(control);
    }

    for (FreeformControlsBaseControl *control : m_controls)
        if (!kept.contains(control))
            dropControl(control);
    m_controls = std::move(ordered);

    for (FreeformControlsBaseControl *control : m_controls) {
        const bool isNew = created.contains(control);
        if (!incremental || isNew || control->needsControlDescriptionHasBeenChangedCall()) {
            control->controlDescriptionHasBeenChanged();
            control->valueHasBeenChanged();
            if (isNew)
                control->mouseInsideFreeControlsViewStateChanged();
        }
    }
    // Keep the stacking order of the description, with the background below everything.
    for (FreeformControlsBaseControl *control : m_controls)
        control->raise();
    updateBackgroundIfNecessary();
}

void FreeformControlsSectionView::layoutContentAnimated(bool animated)
{
    m_controlsLayouter.calculateTargetFramesForLayoutablesAndReturnHeight(
        layoutables(), m_targetFrame.width(), true);
    const bool skipFades = m_freeformControlsView && m_freeformControlsView->skipFadeAnimations();
    ViewAnimator fades(animated && !skipFades, FreeformControlsView::defaultAnimationDuration());
    ViewAnimator frames(animated, FreeformControlsView::defaultAnimationDuration());
    ViewAnimator direct(false);
    for (FreeformControlsBaseControl *control : m_controls) {
        FreeformControlsBaseControlDescription *d = control->controlDescription();
        if (!d)
            continue;
        if (!d->onlyShownIfMouseInsideView())
            fades.setAlpha(control, 1.0);
        bool needsLayout = control->needsToLayout();
        if (ViewAnimator::targetFrame(control) != control->targetFrame()) {
            const bool move = control->hasBeenLayoutedBefore() ||
                              control->frameHasBeenAssignedFromOtherSimilarControl();
            (move ? frames : direct).setFrame(control, control->targetFrame());
            needsLayout = true;
        }
        control->setVisible(!d->hidden());
        if (!d->hidden()) {
            if (needsLayout)
                control->layoutContentViewsAnimated(animated);
            control->setHasBeenLayoutedBefore(true);
        } else {
            control->setHasBeenLayoutedBefore(false);
        }
        control->setFrameHasBeenAssignedFromOtherSimilarControl(false);
    }
    layoutBackgroundAnimated(animated);
}

void FreeformControlsSectionView::prelayoutToPrepareNewControlsForAnimation()
{
    const bool anyNew =
        std::any_of(m_controls.begin(), m_controls.end(), [](FreeformControlsBaseControl *c) {
            return c->shouldParticipateInLayout() && !c->hasBeenLayoutedBefore();
        });
    if (!anyNew)
        return;
    m_controlsLayouter.calculateTargetFramesForLayoutablesAndReturnHeight(
        layoutables(), m_targetFrame.width(), true);
    for (FreeformControlsBaseControl *control : m_controls) {
        if (!control->shouldParticipateInLayout() || control->hasBeenLayoutedBefore())
            continue;
        ViewAnimator::setFrameDirectly(control, control->targetFrame());
        control->layoutContentViewsAnimated(false);
        control->setHasBeenLayoutedBefore(true);
    }
}

void FreeformControlsSectionView::updateBackgroundIfNecessary()
{
    const int background = m_sectionDescription ? m_sectionDescription->background() : 0;
    if (background == 1 || background == 2) {
        if (!m_bezelBackgroundView) {
            m_bezelBackgroundView = new FreeformControlsSectionBezelBackgroundView(rect(), this);
            m_bezelBackgroundView->show();
        }
        m_bezelBackgroundView->lower();
        m_bezelBackgroundView->setBackground(background);
    } else if (m_bezelBackgroundView) {
        delete m_bezelBackgroundView;
        m_bezelBackgroundView = nullptr;
    }
}

void FreeformControlsSectionView::layoutBackgroundAnimated(bool animated)
{
    if (!m_bezelBackgroundView)
        return;
    ViewAnimator animator(animated, FreeformControlsView::defaultAnimationDuration());
    animator.setFrame(m_bezelBackgroundView, QRect(QPoint(0, 0), m_targetFrame.size()));
}

void FreeformControlsSectionView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_freeformControlsView = nullptr;
    m_identifierToControlMap.clear();
    for (FreeformControlsBaseControl *control : m_controls)
        control->teardown();
    m_controls.clear();
    m_controlsLayouter.teardown();
    delete m_bezelBackgroundView;
    m_bezelBackgroundView = nullptr;
    m_sectionDescription.reset();
}
