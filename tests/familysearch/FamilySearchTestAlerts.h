#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

// Waiting in the event loop and answering the alerts the FamilySearch views show.
namespace FamilySearchTestAlerts {

inline void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline QMessageBox *openAlert()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
        for (QMessageBox *box : w->findChildren<QMessageBox *>())
            if (box->isVisible())
                return box;
    }
    return nullptr;
}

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

} // namespace FamilySearchTestAlerts
