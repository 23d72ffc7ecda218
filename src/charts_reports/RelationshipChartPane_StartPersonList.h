#pragma once

#include "lists/inspector/SectionedPersonListSubViewController.h"

// The relationship chart's list of the start person, above the target list, with a header naming it.
class RelationshipChartPane_StartPersonList : public SectionedPersonListSubViewController
{
    Q_OBJECT
public:
    using SectionedPersonListSubViewController::SectionedPersonListSubViewController;
    QString subViewDisplayName() const override;
    bool showHeaderTab() const override { return true; }
    int headerTabHeight() const override;
};
