/*
 * Toggles a help popover from a button, which comes in a painted round form and a tinted text
 * form. A click first tries to close; only if no popover is shown or was closed in the last 250 ms
 * is a new one built from the current text and width. didClose starts the m_closedAt clock and
 * schedules the popover's deletion, after which the QPointer reads null.
 */
#include "InlineHelpWidgetBaseButton.h"

#include "InlineHelpWidget.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/widgets/WindowTint.h"

#include <QEvent>
#include <QPainter>

InlineHelpWidgetBaseButton::InlineHelpWidgetBaseButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { buttonClicked(); });
}

InlineHelpWidgetBaseButton::~InlineHelpWidgetBaseButton()
{
    // The popover's parent is the window, not this button, so it would otherwise outlive the
    // button.
    if (m_widget)
        m_widget->deleteLater();
}

bool InlineHelpWidgetBaseButton::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyVisible()
{
    if (m_widget && m_widget->isShown()) {
        m_widget->close();
        return true;
    }
    // The popover may already have closed by the time the click arrives, so the time since then
    // decides: 100 ms still counts as a closing click, 250 ms does not. Before the first close the
    // timer is invalid and the answer is false.
    return m_closedAt.isValid() && m_closedAt.elapsed() < RecentlyClosedMs;
}

void InlineHelpWidgetBaseButton::buttonClicked()
{
    if (closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyVisible())
        return;
    if (m_widget)
        m_widget->deleteLater();
    m_widget = new InlineHelpWidget(m_helpString, int(m_width), window());
    connect(m_widget, &PopoverWindow::didClose, this, [this] {
        m_closedAt.start();
        if (m_widget)
            m_widget->deleteLater();
    });
    m_widget->showRelativeToRect(rect(), this, PopoverWindow::Edge::Left);
}

InlineHelpWidgetButton::InlineHelpWidgetButton(QWidget *parent)
    : InlineHelpWidgetBaseButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

void InlineHelpWidgetButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At 21 x 21 this leaves a circle 18 across, with room for the outline inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    p.setPen(QPen(CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.25), 1));
    p.setBrush(isDown() ? (dark ? QColor(90, 90, 92) : QColor(215, 215, 215))
                        : (dark ? QColor(70, 70, 72) : QColor(250, 250, 250)));
    p.drawEllipse(circle);
    QFont font = this->font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(CommonColorsHelper::labelColor());
    p.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
}

InlineHelpWidgetTextualButton::InlineHelpWidgetTextualButton(QWidget *parent)
    : InlineHelpWidgetBaseButton(parent)
{
    setFlat(true);
    setText(L10n::core(QStringLiteral("_Common_Help"), QStringLiteral("CoreCommon")));
    updateTintColor();
}

void InlineHelpWidgetTextualButton::updateTintColor()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, tintColorIfAvailableOrDefaultColor(this));
    setPalette(palette);
}

void InlineHelpWidgetTextualButton::changeEvent(QEvent *event)
{
    InlineHelpWidgetBaseButton::changeEvent(event);
    // setPalette in updateTintColor sends a change event of its own; reacting to ParentChange
    // alone keeps that from looping.
    if (event->type() == QEvent::ParentChange)
        updateTintColor();
}

void InlineHelpWidgetTextualButton::showEvent(QShowEvent *event)
{
    InlineHelpWidgetBaseButton::showEvent(event);
    // The tint is looked up for this widget and may have changed since construction, so it is
    // fetched again on each show.
    updateTintColor();
}
