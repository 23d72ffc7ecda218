/*
 * Construction passes the parent through; the user data starts as an invalid QVariant.
 */
#include "ButtonsOptionsWidgetButton.h"

ButtonsOptionsWidgetButton::ButtonsOptionsWidgetButton(QWidget *parent)
    : QPushButton(parent)
{
}
