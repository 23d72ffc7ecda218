#pragma once

#include "lists/inspector/SectionedPersonListSubViewController.h"

// The relationship chart's list of the target person, below the start list, with a header naming it.
class RelationshipChartPane_TargetPersonList : public SectionedPersonListSubViewController
{
    Q_OBJECT
public:
    using SectionedPersonListSubViewController::SectionedPersonListSubViewController;
    QString subViewDisplayName() const override;
    bool showHeaderTab() const override { return true; }
    int headerTabHeight() const override;
};
