#pragma once

#include "FamilySearchTestWindow.h"

#include <QAbstractButton>

// The alert that shows, waiting up to two seconds for it.
inline QMessageBox *waitForAlert()
{
    QMessageBox *box = nullptr;
    for (int i = 0; i < 100 && !(box = openAlert()); ++i)
        runEventLoop(20);
    return box;
}

// Presses the button with that title of the alert that shows.
inline bool answerAlert(const QString &title)
{
    QMessageBox *box = waitForAlert();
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

// Presses the alert's button whose text contains the title (the default button for an empty one).
inline bool pressAlertButton(const QString &title = QString())
{
    QMessageBox *box = waitForAlert();
    if (!box)
        return false;
    QAbstractButton *chosen = box->defaultButton();
    for (QAbstractButton *button : box->buttons())
        if (!title.isEmpty() && button->text().contains(title))
            chosen = button;
    if (!chosen)
        return false;
    QTest::mouseClick(chosen, Qt::LeftButton);
    return true;
}
