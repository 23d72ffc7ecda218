#pragma once

#include "app/PlaceholderPaneContentViewTextView.h"
#include "panes/PaneCategory.h"

#include <QPointer>

// The overview's category title in large letters, in the tint colour.
class PlaceholderPaneContentViewTitleView : public PlaceholderPaneContentViewTextView
{
    Q_OBJECT
public:
    PlaceholderPaneContentViewTitleView(PaneCategory *category, QWidget *parent);
    void setPaneCategory(PaneCategory *category);
    QString text() const override;
    QFont textFont() const override;
    QColor textColor() const override;
    // The title shrinks with the buttons below it in a small window (1: full size).
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);

private:
    QPointer<PaneCategory> m_category;
    qreal m_scale = 1.0;
};
