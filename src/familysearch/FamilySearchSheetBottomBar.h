#pragma once

#include <QList>

class QPushButton;
class QWidget;

// The bottom bar of a FamilySearch sheet: the leading buttons at the left, a stretch, the
// trailing buttons at the right (the last one the default). The buttons become the bar's.
QWidget *familySearchSheetBottomBar(const QList<QPushButton *> &leading, const QList<QPushButton *> &trailing);
