#pragma once

#include "SectionedListSubViewController.h"

// The columns of the other entities. Families, sources, places and to-dos show all objects and
// the objects of a scope; groups and stories one list. After the pages are set each column
// selects the pane's initial objects once more.
class SectionedEntityListSubViewController : public SectionedListSubViewController
{
    Q_OBJECT
public:
    using PageFactory = std::function<SegmentedInspectorContentView *(
        const QRect &frame, SegmentedInspectorView *inspector, bool withScopeSelection,
        ManagedObjectContext *context)>;

    SectionedEntityListSubViewController(FunctionPaneContainerView *containerView,
                                         PageFactory factory, bool withScopedPage);
    void pathPaneContainerControllerDidFinishAddingPane() override;

private:
    PageFactory m_factory;
    bool m_withScopedPage = false;
};

class SectionedFamilyListSubViewController : public SectionedEntityListSubViewController
{
    Q_OBJECT
public:
    explicit SectionedFamilyListSubViewController(FunctionPaneContainerView *containerView);
};

class SectionedSourceListSubViewController : public SectionedEntityListSubViewController
{
    Q_OBJECT
public:
    explicit SectionedSourceListSubViewController(FunctionPaneContainerView *containerView);
};

class SectionedPlaceListSubViewController : public SectionedEntityListSubViewController
{
    Q_OBJECT
public:
    explicit SectionedPlaceListSubViewController(FunctionPaneContainerView *containerView);
};

class SectionedToDoListSubViewController : public SectionedEntityListSubViewController
{
    Q_OBJECT
public:
    explicit SectionedToDoListSubViewController(FunctionPaneContainerView *containerView);
};

class SectionedPersonGroupListSubViewController : public SectionedEntityListSubViewController
{
    Q_OBJECT
public:
    explicit SectionedPersonGroupListSubViewController(FunctionPaneContainerView *containerView);
};

class SectionedStoryListSubViewController : public SectionedEntityListSubViewController
{
    Q_OBJECT
public:
    explicit SectionedStoryListSubViewController(FunctionPaneContainerView *containerView);
};
