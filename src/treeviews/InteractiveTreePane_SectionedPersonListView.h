#pragma once

#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"

// The right column of the interactive tree pane: the person column's inspector with the inline
// edit page first, then the persons of the tree and the relatives of the root. Choosing a
// person there makes them the root of the tree (the pane answers the inspector's questions).
class InteractiveTreePane_SectionedPersonListView : public SectionedPersonListSubViewController
{
    Q_OBJECT
public:
    explicit InteractiveTreePane_SectionedPersonListView(FunctionPaneContainerView *containerView);

    QString nibName() const override { return QStringLiteral("InteractiveTreePane_SectionedPersonListView"); }
    int backgroundMode() const override { return 12; }
    void pathPaneContainerControllerDidFinishAddingPane() override;

    InteractiveTreePane_SectionedPersonListView_EditControllerContentView *editContentView() const
    {
        return m_editPage;
    }
    SegmentedInspectorSectionedPersonListContentView *personPage() const { return personListContentView(); }

private:
    QPointer<InteractiveTreePane_SectionedPersonListView_EditControllerContentView> m_editPage;
};
