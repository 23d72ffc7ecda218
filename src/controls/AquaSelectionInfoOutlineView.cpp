/*
 * Sets up the outline on its mixin and runs teardown on destruction.
 */
#include "AquaSelectionInfoOutlineView.h"

AquaSelectionInfoOutlineView::AquaSelectionInfoOutlineView(QWidget *parent)
    : AquaSelectionInfoViewMixin<AquaSelectionOutlineView>(parent)
{
}

AquaSelectionInfoOutlineView::~AquaSelectionInfoOutlineView()
{
    teardown();
}
