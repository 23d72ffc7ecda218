/*
 * Couples a text with a callback: the overrides describe how the text looks, and the mouse
 * handlers decide when the callback runs.
 */
#pragma once

#include "app/PlaceholderPaneContentViewTextView.h"

#include <functional>

// The clickable text below the overview's buttons; a release inside calls its action.
class PlaceholderPaneContentViewActionView : public PlaceholderPaneContentViewTextView
{
    Q_OBJECT
public:
    using Action = std::function<void(QWidget *sender)>;
    PlaceholderPaneContentViewActionView(const QString &actionText, Action action, QWidget *parent);
    QString actionText() const { return m_text; }
    // Replaces text and action together and repaints, so the view can be kept across rebuilds.
    void setAction(const QString &actionText, Action action);
    QString text() const override { return m_text; }
    QFont textFont() const override;
    QColor textColor() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    // May be empty, and a click then does nothing.
    Action m_action;
};
