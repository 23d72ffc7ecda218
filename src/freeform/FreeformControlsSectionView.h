#pragma once

#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/UserInterfaceLayoutable.h"
#include "core/forms/UserInterfaceLayouter.h"
#include "freeform/FreeformControlsView.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

class FreeformControlsBaseControl;
class FreeformControlsSectionBezelBackgroundView;

// One section of a form: the controls made for the section's control descriptions, kept in
// step with the description, laid out by its own layouter, with an optional rounded background.
class FreeformControlsSectionView : public QWidget, public UserInterfaceLayoutable
{
    Q_OBJECT

public:
    FreeformControlsSectionView(FreeformControlsView *freeformControlsView,
                                FreeformControlsSectionDescriptionPtr sectionDescription);
    ~FreeformControlsSectionView() override;

    void rebuild(bool incremental);
    bool needsToRebuild() const;
    void layoutContentAnimated(bool animated);
    void prelayoutToPrepareNewControlsForAnimation();

    FreeformControlsBaseControl *findControlForIdentifier(const QString &identifier) const;
    FreeformControlsBaseControl *findControlForControlDescription(
        const FreeformControlsBaseControlDescription *description) const;

    void updateBackgroundIfNecessary();
    void layoutBackgroundAnimated(bool animated);
    FreeformControlsSectionBezelBackgroundView *bezelBackgroundView() const
    {
        return m_bezelBackgroundView;
    }

    FreeformControlsView *freeformControlsView() const { return m_freeformControlsView; }
    FreeformControlsSectionDescription *sectionDescription() const
    {
        return m_sectionDescription.get();
    }
    const std::vector<FreeformControlsBaseControl *> &controls() const { return m_controls; }

    // UserInterfaceLayoutable
    int requiredHeightForWidth(int width) override;
    QRect targetFrame() const override { return m_targetFrame; }
    void setTargetFrame(const QRect &frame) override { m_targetFrame = frame; }
    bool shouldParticipateInLayout() const override;

    bool hasBeenLayoutedBefore() const { return m_hasBeenLayoutedBefore; }
    void setHasBeenLayoutedBefore(bool laidOut) { m_hasBeenLayoutedBefore = laidOut; }
    quint64 lastUpdateMagicNumber() const { return m_lastUpdateMagicNumber; }

    void teardown();

private:
    std::vector<UserInterfaceLayoutable *> layoutables() const;
    void dropControl(FreeformControlsBaseControl *control);

    QPointer<FreeformControlsView> m_freeformControlsView;
    FreeformControlsSectionDescriptionPtr m_sectionDescription;
    std::vector<FreeformControlsBaseControl *> m_controls;
    QHash<QString, FreeformControlsBaseControl *> m_identifierToControlMap;
    UserInterfaceLayouter m_controlsLayouter;
    FreeformControlsSectionBezelBackgroundView *m_bezelBackgroundView = nullptr;
    QRect m_targetFrame;
    bool m_hasBeenLayoutedBefore = false;
    quint64 m_lastUpdateMagicNumber = 0;
    bool m_tornDown = false;
};
