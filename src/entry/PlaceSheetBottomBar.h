#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include <initializer_list>

// The button row of the place sheets: buttons on the right in the given order, the last one the
// default; optional leading widgets on the left.
namespace PlaceSheetBottomBar {

inline QWidget *make(int width, std::initializer_list<QPushButton *> buttons, std::initializer_list<QWidget *> leading = {})
{
    auto *bar = new QWidget;
    bar->resize(width, 52);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(8);
    for (QWidget *widget : leading) {
        widget->setParent(bar);
        layout->addWidget(widget);
    }
    layout->addStretch(1);
    QPushButton *last = nullptr;
    for (QPushButton *button : buttons) {
        button->setParent(bar);
        button->setMinimumWidth(button->sizeHint().width() + 24);
        layout->addWidget(button);
        last = button;
    }
    if (last)
        last->setDefault(true);
    return bar;
}

} // namespace PlaceSheetBottomBar
