#pragma once

#include "FamilySearchTestWindow.h"

#include <QAbstractButton>

// Presses the button with that title of the alert that shows (waiting up to two seconds for it).
inline bool answerAlert(const QString &title)
{
    QMessageBox *box = nullptr;
    for (int i = 0; i < 100 && !(box = openAlert()); ++i)
        runEventLoop(20);
    if (!box)
        return false;
    for (QAbstractButton *button : box->buttons())
        if (button->text() == title) {
            button->click();
            runEventLoop(50);
            return true;
        }
    return false;
}
