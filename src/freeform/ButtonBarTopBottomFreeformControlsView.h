#pragma once

#include "controls/ButtonBarBaseTopBottomView.h"
#include "core/forms/FreeformControlsDescription.h"
#include "freeform/PersonRelationsFreeformControlsView.h"

#include <QPointer>


// The top or bottom view that hosts a form of freeform controls for a pane (the editor's
// relations bar). The form rebuilds at once when its description changes and lays itself out
// when its frame changes; a rebuild makes the bar measure again.
class ButtonBarTopBottomFreeformControlsView : public ButtonBarBaseTopBottomView,
                                               public FreeformControlsViewDelegate
{
    Q_OBJECT
public:
    // Without a description the form is empty (height 0).
    explicit ButtonBarTopBottomFreeformControlsView(
        FreeformControlsDescriptionPtr description = nullptr, QObject *functionPane = nullptr);
    ~ButtonBarTopBottomFreeformControlsView() override;

    QObject *functionPaneController() const { return m_functionPane; }
    PersonRelationsFreeformControlsView *freeformControlsView() const { return m_form; }
    FreeformControlsDescription *freeformControlsDescription() const;

    int requiredHeightForAvailableWidth(int width) const override;
    void layoutSubviewsForWidth(int width) override;
    void freeformControlsViewDidRebuild(FreeformControlsView *view = nullptr) override;
    void teardown() override;

private:
    QPointer<QObject> m_functionPane;
    QPointer<PersonRelationsFreeformControlsView> m_form;
};
