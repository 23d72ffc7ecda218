#pragma once

// What the tests of the editor's rows and relatives share: the cards and rows on show, the menus
// they pop up and the person picker, driven as a user drives them.

#include "EditPaneTestSupport.h"

#include "editor/renderer/BaseDecoratedEditContentControllerView.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditListContentControllerView.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsButtonControl.h"
#include "freeform/FreeformControlsView.h"
#include "lists/core/SectionedListTableViewConnector.h"
#include "controls/AquaSelectionContextualTableView.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QUndoStack>

namespace {

// The card of the content controller class in the window, or null.
BaseDecoratedEditContentControllerView *cardOfClass(QWidget *window, const QString &className)
{
    for (auto *card : window->findChildren<BaseDecoratedEditContentControllerView *>())
        if (card->editContentController() && card->editContentController()->className() == className)
            return card;
    return nullptr;
}

EditListContentControllerView *listCard(QWidget *window, const QString &className)
{
    return qobject_cast<EditListContentControllerView *>(cardOfClass(window, className));
}

// The objects of a list card's rows, in order.
ObjectList rowObjects(EditListContentControllerView *card)
{
    ObjectList objects;
    if (card)
        for (EditListContentControllerRowView *row : card->rowViews())
            objects.push_back(row->row() ? row->row()->object() : nullptr);
    return objects;
}

// The card scrolled into view, as a user scrolls to it.
void scrollToCard(OpenedPane &o, QWidget *card)
{
    o.pane()->editControllerView()->findChild<QScrollArea *>()->ensureWidgetVisible(card, 0, 60);
    settle();
}

// The row of the object scrolled into view, in the widget tree.
EditListContentControllerRowView *shownRow(OpenedPane &o, EditListContentControllerView *card, BaseObject *object)
{
    if (!card)
        return nullptr;
    for (EditListContentControllerRowView *row : card->rowViews())
        if (row->row() && row->row()->object() == object) {
            card->scrollRowToVisible(row->row(), false);
            settle(3);
            Q_UNUSED(o)
            return row->isVisible() ? row : nullptr;
        }
    return nullptr;
}

using TestSupport::shownMenu;

QStringList menuTitles(QMenu *menu)
{
    QStringList titles;
    if (menu)
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                titles << action->text();
    return titles;
}

// Clicks the item of the menu on show; false when there is no such item.
bool chooseFromShownMenu(const QString &title)
{
    const bool chosen = TestSupport::clickShownMenuItem(title);
    settle(4);
    return chosen;
}

// A right-click on the widget, as the window system delivers it.
void rightClick(QWidget *widget, QPoint point = {})
{
    if (point.isNull())
        point = widget->rect().center();
    QTest::mousePress(widget, Qt::RightButton, {}, point);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
    if (!shownMenu())
        QApplication::sendEvent(widget, &menuEvent);
    QTest::mouseRelease(widget, Qt::RightButton, {}, point);
    settle(3);
}

// The button of a card's bar with that title.
FreeformControlsButtonControl *barButton(BaseDecoratedEditContentControllerView *card, const QString &title)
{
    if (!card || !card->barControlsView())
        return nullptr;
    for (auto *button : card->barControlsView()->findChildren<FreeformControlsButtonControl *>())
        if (button->button() && button->button()->text() == title)
            return button;
    return nullptr;
}

// The person picker the editor shows, or null.
PersonSelectionWidget *shownPersonPicker(OpenedPane &o)
{
    auto *picker = qobject_cast<PersonSelectionWidget *>(o.pane()->editControllerView()->currentPicker());
    return picker && picker->isOpen() ? picker : nullptr;
}

// Types the text (when there is one) into the picker's search field, clicks the object's row
// and the confirm button.
bool chooseInPicker(BaseObjectSelectionWidget *picker, BaseObject *object, const QString &typed)
{
    if (!picker || !picker->popover())
        return false;
    if (!typed.isEmpty()) {
        QLineEdit *search = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!search || !picker->popover()->isAncestorOf(search)) {
            search = nullptr;
            for (QLineEdit *field : picker->popover()->findChildren<QLineEdit *>())
                if (field->isVisible()) {
                    search = field;
                    break;
                }
            if (!search)
                return false;
            QTest::mouseClick(search, Qt::LeftButton);
        }
        QTest::keyClicks(search, typed);
        settle(10);
    }
    auto *page = dynamic_cast<SegmentedInspectorSectionedBaseListContentView *>(
        picker->segmentedInspectorView()->selectedSegmentedInspectorContentView());
    if (!page || !page->sectionedListView())
        return false;
    SectionedListView *list = page->sectionedListView();
    SectionedListTableViewConnector *connector = list->tableViewConnector();
    for (int row = 0; row < connector->numberOfRows(); ++row)
        if (connector->rowItemAtRow(row).object == object) {
            QTableView *table = list->tableView();
            table->scrollTo(table->model()->index(row, 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(row, 0)).center());
            settle(3);
            if (!picker->confirmButton()->isEnabled())
                return false;
            QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
            settle(6);
            return true;
        }
    return false;
}

bool chooseInPicker(PersonSelectionWidget *picker, Person *person)
{
    return chooseInPicker(picker, person, person->fullName());
}

// Answers the question shown on the window with the button of that title.
bool answerQuestion(QWidget *window, const QString &buttonTitle)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        for (QMessageBox *box : window->findChildren<QMessageBox *>())
            if (box->isVisible())
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == buttonTitle) {
                        button->click();
                        settle(4);
                        return true;
                    }
        settle(1);
    }
    return false;
}

void showPerson(OpenedPane &o, Person *person)
{
    o.pane()->sectionedListSubViewController()->setSelectedObjects({person});
    settle();
}

} // namespace
