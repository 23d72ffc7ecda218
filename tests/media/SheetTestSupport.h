#pragma once

// Small helpers of the tests of sheets that open sub-sheets and alerts.

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTest>

namespace SheetTestSupport {

inline void settle(int rounds = 6)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// The alert a user sees now, if any.
inline QMessageBox *visibleAlert()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Clicks the first button of every alert shown.
inline void dismissAlerts()
{
    while (QMessageBox *box = visibleAlert()) {
        box->buttons().value(0)->click();
        settle(2);
    }
}

// The titles of a pop-up's items, in order.
inline QStringList itemsOf(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace SheetTestSupport
