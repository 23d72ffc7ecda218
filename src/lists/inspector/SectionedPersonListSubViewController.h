#pragma once

#include "SectionedListSubViewController.h"

class SegmentedInspectorSectionedPersonListContentView;

// The person column: the persons of the tree (with a scope bar, titled "Persons") and the
// relatives of the selected person. It selects its initial person only through the page shown.
class SectionedPersonListSubViewController : public SectionedListSubViewController
{
    Q_OBJECT
public:
    explicit SectionedPersonListSubViewController(FunctionPaneContainerView *containerView);
    void pathPaneContainerControllerDidFinishAddingPane() override;
    SegmentedInspectorSectionedPersonListContentView *personListContentView() const;

private:
    QPointer<SegmentedInspectorSectionedPersonListContentView> m_personPage;
};
