#pragma once

#include "ButtonBarButton.h"

#include <QMenu>
#include <QPointer>

class ButtonBarPopUpButton;
class QMenu;

// Answers the menu a ButtonBarPopUpButton pops up. The menu is asked for anew at every press;
// the button takes ownership of the returned menu and deletes it after it closed.
class ButtonBarPopUpButtonDelegateProtocol
{
public:
    virtual ~ButtonBarPopUpButtonDelegateProtocol() = default;
    virtual QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
    {
        (void)button;
        return nullptr;
    }
};

// A bar button that pops up a menu on mouse-down instead of sending an action: the delegate's
// menu, else its own fallback menu. Its image gets a small drop-down triangle on its right.
class ButtonBarPopUpButton : public ButtonBarButton
{
    Q_OBJECT
public:
    ButtonBarPopUpButton(const QImage &maskImage, const QString &label, const QString &toolTip,
                         Action action, bool hasSmallDropDownTriangle = true,
                         QWidget *parent = nullptr);

    // The image widened by 16 points with a downward triangle 2 points from its right edge.
    static QImage imageWithDropDownTriangle(const QImage &maskImage);

    // The fallback menu (not owned).
    QMenu *fallbackMenu() const { return m_menu; }
    void setMenu(QMenu *menu) { m_menu = menu; }
    QFont menuFont() const { return m_menuFont; }
    void setMenuFont(const QFont &font)
    {
        m_menuFont = font;
        m_hasMenuFont = true;
    }
    ButtonBarPopUpButtonDelegateProtocol *delegate() const { return m_delegate; }
    void setDelegate(ButtonBarPopUpButtonDelegateProtocol *delegate) { m_delegate = delegate; }

    bool callTargetAndActionOnMouseUp() const override { return false; }
    void teardown() override;

protected:
    void buttonMouseDown(const QPoint &pos) override;
    void buttonMouseDragged(const QPoint &) override {}

private:
    QPointer<QMenu> m_menu;
    QFont m_menuFont;
    bool m_hasMenuFont = false;
    ButtonBarPopUpButtonDelegateProtocol *m_delegate = nullptr;
};
