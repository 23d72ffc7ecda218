#pragma once

#include "app/MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton.h"

#include <QString>

#include <functional>

class QMenu;

// An auxiliary button that pops up a menu of the document under itself. Subclasses name the
// tooltip, the icon and the item of the menu shown when there is nothing, and keep the provider
// that makes the menu.
class MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton : public MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton
{
    Q_OBJECT
public:
    // Makes the menu for a document; the caller owns the menu.
    using MenuProvider = std::function<QMenu *(PathPaneDocument *document, QWidget *parent)>;

    QImage iconMask() const override;
    // The menu the next press shows (a new one each time).
    QMenu *menuForPress();
    int menuRequestCount() const { return m_menuRequests; }

protected:
    MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton(
        MainWindowCategoryAndFunctionSelectionView *sidebar, const QString &tooltipKey,
        const QString &iconName, const QString &emptyMenuItemKey);

    virtual const MenuProvider &menuProvider() const = 0;
    virtual bool showsMenusModally() const = 0;

    void mouseDownWithEvent(QMouseEvent *event) override;

private:
    QString m_iconName;
    QString m_emptyMenuItemKey;
    int m_menuRequests = 0;
};
