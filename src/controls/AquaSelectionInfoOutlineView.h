#pragma once

#include "AquaSelectionInfoViewMixin.h"
#include "AquaSelectionOutlineView.h"

// An outline that, while it has no rows, draws a help text in its middle; the text always waits
// for the 0.5-second check after a reload.
class AquaSelectionInfoOutlineView : public AquaSelectionInfoViewMixin<AquaSelectionOutlineView>
{
    Q_OBJECT
public:
    explicit AquaSelectionInfoOutlineView(QWidget *parent = nullptr);
    ~AquaSelectionInfoOutlineView() override;
};
