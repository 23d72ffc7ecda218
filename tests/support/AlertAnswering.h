#pragma once

// Finding the alert a test's step opened and answering it with one of its buttons, as a user
// does.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QtTest/QtTest>

namespace AlertAnswering {

// The alert on show (on its own or as a sheet of any window), or null.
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

// Waits for an alert, clicks its button of that title and answers what it said (message and
// informative text), or a text in angle brackets naming what was missing.
inline QString answerAlert(const QString &title)
{
    QMessageBox *box = nullptr;
    for (int i = 0; i < 100 && !(box = openAlert()); ++i)
        QTest::qWait(20);
    if (!box)
        return QStringLiteral("<no alert>");
    const QString shown = box->text() + QStringLiteral("\n") + box->informativeText();
    for (QAbstractButton *b : box->buttons())
        if (b->text() == title) {
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::qWait(30);
            return shown;
        }
    return QStringLiteral("<no button ") + title + QStringLiteral(">");
}

} // namespace AlertAnswering
