#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/UserInterfaceLayouter.h"
#include "freeform/FreeformControlsControlClass.h"
#include "platform/RunLoopObserver.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class FreeformControlsBaseControl;
class FreeformControlsSectionView;
class FreeformControlsView;

// What a form tells its owner. Every operation is optional.
class FreeformControlsViewDelegate
{
public:
    virtual ~FreeformControlsViewDelegate() = default;
    virtual void freeformControlsViewWillRebuild(FreeformControlsView *view) { Q_UNUSED(view); }
    virtual void freeformControlsViewDidRebuild(FreeformControlsView *view) { Q_UNUSED(view); }
    virtual void freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *view)
    {
        Q_UNUSED(view);
    }
};

// A live form built from a core form description: one section view per section description
// and in it one control per control description. Description updates rebuild only what changed,
// by default once per event-loop turn; the layout glides to its new frames and new parts fade in.
// Clicks on parts without key views go to the description's no-key-view actions.
class FreeformControlsView : public QWidget, public FreeformControlsDescriptionDelegate
{
    Q_OBJECT

public:
    FreeformControlsView(const QRect &frame,
                         FreeformControlsDescriptionPtr freeformControlsDescription,
                         QWidget *parent = nullptr);
    ~FreeformControlsView() override;

    // The control class for a description: the table row whose description class equals the
    // description's own class (a subclass of a listed class matches nothing), or none.
    virtual FreeformControlsControlClass controlClassForControlDescription(
        const FreeformControlsBaseControlDescription *description) const;
    static FreeformControlsControlClass defaultControlClassForControlDescription(
        const FreeformControlsBaseControlDescription *description);

    void rebuild(bool incremental);
    void layoutContentAnimated(bool animated);
    void setNewFrame(const QRect &frame, bool animate);
    void prelayoutToPrepareNewControlsForAnimation();
    int requiredHeightForWidth(int width);

    FreeformControlsBaseControl *findControlForIdentifier(const QString &identifier) const;
    FreeformControlsSectionView *findSectionViewForSectionDescription(
        const FreeformControlsSectionDescription *sectionDescription) const;
    QRect targetFrameOfControlForIdentifier(const QString &identifier) const;

    QWidget *findFirstKeyView() const;
    QWidget *findLastKeyView() const;
    void rebuildKeyViews();

    FreeformControlsDescription *freeformControlsDescription() const { return m_description.get(); }
    const std::vector<FreeformControlsSectionView *> &sectionViews() const
    {
        return m_sectionViews;
    }
    FreeformControlsViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FreeformControlsViewDelegate *delegate) { m_delegate = delegate; }

    bool automaticallyRebuildOnUpdate() const { return m_automaticallyRebuildOnUpdate; }
    void setAutomaticallyRebuildOnUpdate(bool on) { m_automaticallyRebuildOnUpdate = on; }
    bool delayedRebuildOnUpdate() const { return m_delayedRebuildOnUpdate; }
    void setDelayedRebuildOnUpdate(bool on) { m_delayedRebuildOnUpdate = on; }
    bool automaticallyLayoutOnFrameChange() const { return m_automaticallyLayoutOnFrameChange; }
    void setAutomaticallyLayoutOnFrameChange(bool on) { m_automaticallyLayoutOnFrameChange = on; }
    bool skipFadeAnimations() const { return m_skipFadeAnimations; }
    void setSkipFadeAnimations(bool skip) { m_skipFadeAnimations = skip; }
    bool skipFrameAnimations() const { return m_skipFrameAnimations; }
    void setSkipFrameAnimations(bool skip) { m_skipFrameAnimations = skip; }
    bool mouseIsInside() const { return m_mouseIsInside; }
    bool hasPendingDelayedRebuild() const;

    static double defaultAnimationDuration() { return 0.3; }
    static bool animationsEnabled();

    void freeformControlsDescriptionDidUpdate(FreeformControlsDescription *description) override;
    void freeformControlsDescriptionLayoutMayHaveChanged(
        FreeformControlsDescription *description) override;
    void delayedAutoRebuild();

    virtual void teardown();

protected:
    // For subclasses that replace controlClassForControlDescription(): builds nothing, so that
    // the subclass's constructor runs rebuild(false) once its own table answers.
    struct DeferInitialBuild
    {
    };
    FreeformControlsView(const QRect &frame,
                         FreeformControlsDescriptionPtr freeformControlsDescription,
                         QWidget *parent, DeferInitialBuild);

    virtual void rebuildAdditionalContent(bool incremental) { Q_UNUSED(incremental); }
    virtual void layoutAdditionalContentAnimated(bool animated) { Q_UNUSED(animated); }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<UserInterfaceLayoutable *> sectionLayoutables() const;
    void setMouseInside(bool inside);

    FreeformControlsDescriptionPtr m_description;
    QPointer<QObject> m_delegateGuard;
    FreeformControlsViewDelegate *m_delegate = nullptr;
    std::vector<FreeformControlsSectionView *> m_sectionViews;
    UserInterfaceLayouter m_sectionLayouter;
    bool m_automaticallyRebuildOnUpdate = true;
    bool m_delayedRebuildOnUpdate = true;
    bool m_automaticallyLayoutOnFrameChange = true;
    bool m_skipFadeAnimations = false;
    bool m_skipFrameAnimations = false;
    bool m_mouseIsInside = false;
    RunLoopObserver::Handle m_delayedRebuildObserverRef;
    bool m_tornDown = false;
};
