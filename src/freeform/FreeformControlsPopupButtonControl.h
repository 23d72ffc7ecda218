#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"
#include "platform/widgets/WindowTint.h"

#include <QPointer>

#include "corewidgets/EffectButton.h"
#include "freeform/FreeformControlsBorderedNSPopupButton.h"
#include "freeform/FreeformControlsIconContentDrawing.h"

#include <QPushButton>

class FreeformControlsPopupButtonControlDescription;
#include <QMenu>

// A choice among the description's menu items. Looks 0 to 2 are combo boxes (plain, bordered
// on white, bordered on a tinted background), 3 and 4 icon pop-ups (with the selected title for
// 4), 5 to 7 effect buttons that open the menu on mouse down. A pull-down shows its first item as
// its title and offers the others. A chosen item without an action of its own becomes the value;
// an item with one runs it, and the pop-up goes on showing the value.
class FreeformControlsPopupButtonControl : public FreeformControlsBaseLabeledControl,
                                           public TintColorObserver
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsPopupButtonControl)

public:
    FreeformControlsPopupButtonControl();
    ~FreeformControlsPopupButtonControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    QWidget *firstKeyView() const override;
    void itemWithTargetAndActionHasBeenCalled(FreeformControlsBaseMenuItem *item) override;
    void teardown() override;
    void tintColorHasBeenChangedForced(bool forced) override;

    void updateSelectedItemInPopup();
    void popupSelectionChanged(int index);
    void popupWillOpen();
    void effectButtonDown();
    void updateEffectButtonPropertiesForChangedSelectionOrMenu();
    void updateEffectButtonTintColor();

    FreeformControlsBorderedNSPopupButton *popupButton() const { return m_popupButton; }
    FreeformControlsIconNSPopupButton *iconPopupButton() const { return m_iconPopupButton; }
    QPushButton *pullDownButton() const { return m_pullDownButton; }
    EffectButton *effectButton() const { return m_effectButton; }
    // The menu the control shows now (null without items).
    QMenu *currentMenu() const { return m_menu; }
    QMenu *lastPoppedUpMenu() const { return m_lastPoppedUp; }
    int builtLook() const { return m_builtLook; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    FreeformControlsPopupButtonControlDescription *popupDescription() const;
    QWidget *buttonWidget() const;
    void rebuildMenu(bool forOpening);
    void connectValueItems(QMenu *menu);
    void fillComboFromMenu();
    void popUpMenuFrom(QWidget *widget, const QPoint &point);

    QPointer<FreeformControlsBorderedNSPopupButton> m_popupButton;
    QPointer<FreeformControlsIconNSPopupButton> m_iconPopupButton;
    QPointer<QPushButton> m_pullDownButton;
    QPointer<EffectButton> m_effectButton;
    QPointer<QMenu> m_menu;
    QPointer<QMenu> m_lastPoppedUp;
    int m_builtLook = -1;
    bool m_filling = false;
    bool m_popupTornDown = false;
};
