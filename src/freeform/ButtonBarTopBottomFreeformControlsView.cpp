/*
 * Hosts a relations form in a bar view and carries messages both ways. The bar asks for a height
 * at a given width and the form answers; the bar then stretches the form over that width and its
 * own height. When the form rebuilds, its delegate call makes the bar measure again.
 */
#include "ButtonBarTopBottomFreeformControlsView.h"

#include "freeform/PersonRelationsFreeformControlsView.h"

ButtonBarTopBottomFreeformControlsView::ButtonBarTopBottomFreeformControlsView(
    FreeformControlsDescriptionPtr description, QObject *functionPane)
    : ButtonBarBaseTopBottomView(QRect(0, 0, 0, 0))
    , m_functionPane(functionPane)
{
    if (!description)
        description = std::make_shared<FreeformControlsDescription>();
    m_form = new PersonRelationsFreeformControlsView(rect(), std::move(description), this);
    m_form->setAutomaticallyRebuildOnUpdate(true);
    m_form->setDelayedRebuildOnUpdate(false);
    m_form->setAutomaticallyLayoutOnFrameChange(true);
    m_form->setDelegate(this);
}

ButtonBarTopBottomFreeformControlsView::~ButtonBarTopBottomFreeformControlsView()
{
    teardown();
}

FreeformControlsDescription *ButtonBarTopBottomFreeformControlsView::freeformControlsDescription() const
{
    return m_form ? m_form->freeformControlsDescription() : nullptr;
}

int ButtonBarTopBottomFreeformControlsView::requiredHeightForAvailableWidth(int width) const
{
    return m_form ? m_form->requiredHeightForWidth(width) : 0;
}

void ButtonBarTopBottomFreeformControlsView::layoutSubviewsForWidth(int width)
{
    if (m_form)
        m_form->setGeometry(0, 0, width, height());
}

void ButtonBarTopBottomFreeformControlsView::freeformControlsViewDidRebuild(FreeformControlsView *)
{
    requiredHeightMightHaveChanged();
}

void ButtonBarTopBottomFreeformControlsView::teardown()
{
    m_functionPane = nullptr;
    if (m_form) {
        // With the delegate cleared first, nothing the form does during its teardown can reach the
        // bar.
        m_form->setDelegate(nullptr);
        m_form->teardown();
        // Deleting the form clears the QPointer, so a repeated teardown, such as the one from the
        // destructor, skips this block.
        delete m_form.data();
    }
    ButtonBarBaseTopBottomView::teardown();
}
