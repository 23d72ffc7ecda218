#pragma once

#include "search/EditFilterBaseComponentView.h"

#include <QImage>

class ManagedObjectContext;
#include <QAction>
class QLabel;
class QMenu;

// A component whose value is chosen from a list: comparison keys, conclusion types, labels,
// templates and template keys. A small token with an optional 16-point icon and the chosen
// entry's title; a click pops up every entry with the chosen one ticked.
class EditFilterSelectionComponentView : public EditFilterBaseComponentView
{
    Q_OBJECT
public:
    static constexpr int IconSize = 16;

    EditFilterSelectionComponentView(EditSubFilterView *filterView,
                                     const QueryObjectsControllerFilterComponent *component,
                                     const QString &componentKey);
    ~EditFilterSelectionComponentView() override;
    void teardown() override;

    QMenu *menu() const { return m_menu; }
    QAction *selectedMenuItem() const { return m_selectedMenuItem; }
    QLabel *textField() const { return m_textField; }
    QImage image() const { return m_image; }

    void buildMenuForFilterComponent(const QueryObjectsControllerFilterComponent *component);
    // The action of every entry of the menu.
    void changedSelection(QAction *item);
    // Pops the menu up with the ticked entry at the view's top-left corner.
    void popUpMenu();

    void updateViewAppearance() override;
    QSize layoutSubViewsAndReturnSizeForWidth(int width, bool setFrames, bool animated) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showItem(QAction *item);
    QAction *addEntry(const QString &title, const QImage &image, const QVariant &value, bool ticked);

    ManagedObjectContext *m_managedObjectContext = nullptr;
    QLabel *m_textField = nullptr;
    QImage m_image;
    QMenu *m_menu = nullptr;
    QPointer<QAction> m_selectedMenuItem;
};
