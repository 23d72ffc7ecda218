#pragma once

#include "AquaSelectionInfoOutlineView.h"

// An outline with a contextual menu for the items of its selected rows and a keyboard delegate
// for the Delete key and typed characters. The menu's objects are the items' Qt::UserRole
// values (rows without one are left out). Delegates are not owned.
class AquaSelectionContextualOutlineView : public AquaSelectionInfoOutlineView
{
    Q_OBJECT
public:
    static constexpr int ObjectRole = Qt::UserRole;

    explicit AquaSelectionContextualOutlineView(QWidget *parent = nullptr);
    ~AquaSelectionContextualOutlineView() override;

    AquaSelectionKeyboardDelegate *keyboardDelegate() const { return m_keyboardDelegate; }
    void setKeyboardDelegate(AquaSelectionKeyboardDelegate *d) { m_keyboardDelegate = d; }
    AquaSelectionContextualMenuDelegate *contextualMenuDelegate() const { return m_menuDelegate; }
    void setContextualMenuDelegate(AquaSelectionContextualMenuDelegate *d) { m_menuDelegate = d; }

    void checkPopupMenuWithEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                 const QPoint &pos);
    void performDelete();
    bool validateDeleteMenuItem() const;
    void teardown() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    AquaSelectionKeyboardDelegate *m_keyboardDelegate = nullptr;
    AquaSelectionContextualMenuDelegate *m_menuDelegate = nullptr;
};
