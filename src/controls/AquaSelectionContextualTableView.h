#pragma once

#include "AquaSelectionInfoTableView.h"

// A table with a contextual menu for its selected objects (right click) and a keyboard delegate
// for the delete keys and typed characters. Delegates are not owned.
class AquaSelectionContextualTableView : public AquaSelectionInfoTableView
{
    Q_OBJECT
public:
    explicit AquaSelectionContextualTableView(QWidget *parent = nullptr);
    ~AquaSelectionContextualTableView() override;

    AquaSelectionKeyboardDelegate *keyboardDelegate() const { return m_keyboardDelegate; }
    void setKeyboardDelegate(AquaSelectionKeyboardDelegate *d) { m_keyboardDelegate = d; }
    AquaSelectionContextualMenuDelegate *contextualMenuDelegate() const { return m_menuDelegate; }
    void setContextualMenuDelegate(AquaSelectionContextualMenuDelegate *d) { m_menuDelegate = d; }

    // Opens the contextual menu for a right click (or a primary click with the Control key of
    // keyboards that have one apart from the command key) at pos (viewport coordinates).
    void checkPopupMenuWithEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                 const QPoint &pos);
    // The standard Delete command and whether it is available.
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
