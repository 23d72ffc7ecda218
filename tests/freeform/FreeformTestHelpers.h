#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsView.h"

#include <QEventLoop>
#include <QTimer>

// Runs the event loop until it has waited once, so that before-waiting observers run
// (processEvents never waits).
inline void spinEventLoop(int ms = 20)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A description that counts the brackets of rebuilds and layouts.
class CountingFreeformControlsDescription : public FreeformControlsDescription
{
public:
    int rebuilds = 0;
    int layouts = 0;
    void willBeginRebuildingSectionsAndControls() override
    {
        FreeformControlsDescription::willBeginRebuildingSectionsAndControls();
        ++rebuilds;
    }
    void willBeginLayoutingSectionsAndControls() override
    {
        FreeformControlsDescription::willBeginLayoutingSectionsAndControls();
        ++layouts;
    }
};

struct CountingFormDelegate : FreeformControlsViewDelegate
{
    int willRebuild = 0;
    int didRebuild = 0;
    int heightChanges = 0;
    void freeformControlsViewWillRebuild(FreeformControlsView *) override { ++willRebuild; }
    void freeformControlsViewDidRebuild(FreeformControlsView *) override { ++didRebuild; }
    void freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *) override
    {
        ++heightChanges;
    }
};

// A control of fixed height without key views, for plain labels in tests.
class FixedHeightTestControl : public FreeformControlsBaseControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FixedHeightTestControl)

public:
    int requiredHeightForWidth(int) override { return 20; }
};

// A form that also makes FixedHeightTestControl for label descriptions.
class ClassTableTestFormView : public FreeformControlsView
{
    Q_OBJECT

public:
    ClassTableTestFormView(const QRect &frame, FreeformControlsDescriptionPtr description)
        : FreeformControlsView(frame, std::move(description), nullptr, DeferInitialBuild())
    {
        rebuild(false);
    }
    FreeformControlsControlClass controlClassForControlDescription(
        const FreeformControlsBaseControlDescription *description) const override
    {
        if (description && description->classIdentity() ==
                               FreeformControlsLabelControlDescription::descriptionClass())
            return FixedHeightTestControl::controlClass();
        return FreeformControlsView::controlClassForControlDescription(description);
    }
};
