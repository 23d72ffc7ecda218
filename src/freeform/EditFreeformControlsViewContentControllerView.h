#pragma once

#include "editor/renderer/BaseDecoratedEditContentControllerView.h"

class BaseEditFreeformControlsViewContentController;
class FreeformControlsView;

// The editor's card for a form content controller: the card frames a form over the
// controller's description. The card, not the form, decides when to rebuild and how to size and
// animate, so that all cards of an editor move together.
class EditFreeformControlsViewContentControllerView : public BaseDecoratedEditContentControllerView
{
    Q_OBJECT
public:
    EditFreeformControlsViewContentControllerView();
    ~EditFreeformControlsViewContentControllerView() override;

    void buildContentViews() override;
    void updateContent() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    void makeKeyViewWithUserInfo(const QVariantMap &userInfo) override;
    bool makeFirstControlKeyView() override;
    QColor contentClipViewBackgroundColor() const override;
    void teardown() override;

    FreeformControlsView *freeformControlsView() const { return m_freeformControlsView; }

private:
    BaseEditFreeformControlsViewContentController *formController() const;

    FreeformControlsView *m_freeformControlsView = nullptr;
    bool m_formTornDown = false;
};
