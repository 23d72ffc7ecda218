/*
 * Paints a flat push button whose strength follows the enabled state and the activation of its
 * window. Both alphas are worked out afresh at each paint, so nothing is stored, but a change of
 * activation has to trigger a repaint, which event() does.
 */
#include "SearchAndReplaceButton.h"

#include "platform/TQDrawing_FontHelper.h"

#include <QEvent>
#include <QPainter>

SearchAndReplaceButton::SearchAndReplaceButton(const QString &title, QWidget *parent)
    : QPushButton(title, parent)
{
    setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    setMinimumHeight(28);
    setCursor(Qt::PointingHandCursor);
}

SearchAndReplaceButton *SearchAndReplaceButton::buttonWithTitle(const QString &title,
                                                                QObject *target,
                                                                std::function<void()> action,
                                                                QWidget *parent)
{
    auto *button = new SearchAndReplaceButton(title, parent);
    // The target is the context of the connection, so clicks stop reaching the action once the
    // target is destroyed. The button keeps its own copy of the action, and an empty one is
    // ignored.
    QObject::connect(button, &QPushButton::clicked, target, [action] {
        if (action)
            action();
    });
    return button;
}

qreal SearchAndReplaceButton::fillAlpha() const
{
    const bool key = window() && window()->isActiveWindow();
    return (isEnabled() && key) ? 1.0 : 0.3;
}

qreal SearchAndReplaceButton::titleAlpha() const
{
    const bool key = window() && window()->isActiveWindow();
    return (isEnabled() && key) ? 1.0 : 0.5;
}

bool SearchAndReplaceButton::event(QEvent *event)
{
    // The event still goes on to the base class afterwards.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QPushButton::event(event);
}

void SearchAndReplaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = fillColor();
    fill.setAlphaF(float(fillAlpha()));
    // darker(115) divides the brightness by 1.15, from 0.59 to about 0.51, and keeps the alpha set
    // before.
    if (isDown())
        fill = fill.darker(115);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
    QColor title(Qt::white);
    title.setAlphaF(float(titleAlpha()));
    painter.setPen(title);
    painter.setFont(font());
    painter.drawText(rect().adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextSingleLine, text());
}
