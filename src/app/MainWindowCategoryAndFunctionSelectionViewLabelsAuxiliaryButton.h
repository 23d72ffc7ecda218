#pragma once

#include "app/MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton.h"

#include <functional>

class QMenu;

// Pops up the document's labels menu under the button.
class MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton : public MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton
{
    Q_OBJECT
public:
    // Makes the menu for a document (the program's labels menu controller installs it); the
    // caller owns the menu. Without a provider the button shows a menu saying there is nothing.
    using MenuProvider = std::function<QMenu *(PathPaneDocument *document, QWidget *parent)>;
    static void setMenuProvider(MenuProvider provider);

    explicit MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton(MainWindowCategoryAndFunctionSelectionView *sidebar);
    QImage iconMask() const override;
    // The menu the next press shows (a new one each time).
    QMenu *menuForPress();
    int menuRequestCount() const { return m_menuRequests; }
    // Presses pop up the menu without waiting for it (tests).
    static void setShowsMenusModally(bool modally);

protected:
    void mouseDownWithEvent(QMouseEvent *event) override;

private:
    int m_menuRequests = 0;
};
