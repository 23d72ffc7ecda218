#pragma once

#include <QRect>

#include <functional>

class QColor;
class QEvent;
class QMenu;
class QPainter;
class QWidget;

// The context button at the right of a FamilySearch list row: where it is, how it is drawn, and
// the click (or a right click anywhere on the row) that pops up the row's menu.
namespace FamilySearchRowContextButton {

QRect rect(const QRect &cellRect);
void paint(QPainter *painter, const QRect &cellRect, const QColor &tint);
// Handles a mouse release on the row: pops up the menu made by makeMenu (owned here) under the
// button or at the right click. Answers whether the event was taken.
bool handleMouseRelease(QEvent *event, const QRect &cellRect, QWidget *anchor,
                        const std::function<QMenu *(const QRect &buttonRect)> &makeMenu);

} // namespace FamilySearchRowContextButton
