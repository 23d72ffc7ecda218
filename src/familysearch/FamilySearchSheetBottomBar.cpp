/*
 * Builds a parentless bar widget around two button lists; the caller owns the result until it
 * places it.
 */
#include "familysearch/FamilySearchSheetBottomBar.h"

#include <QHBoxLayout>
#include <QPushButton>

QWidget *familySearchSheetBottomBar(const QList<QPushButton *> &leading, const QList<QPushButton *> &trailing)
{
    auto *bar = new QWidget;
    bar->resize(480, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    for (QPushButton *button : leading)
        row->addWidget(button);
    row->addStretch(1);
    for (QPushButton *button : trailing)
        row->addWidget(button);
    // last() needs a non-empty list; without trailing buttons no default is set.
    if (!trailing.isEmpty())
        trailing.last()->setDefault(true);
    return bar;
}
