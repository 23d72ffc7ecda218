#pragma once

#include "app/PaneCategory.h"
#include "app/PlaceholderPaneContentViewTextView.h"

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

private:
    QPointer<PaneCategory> m_category;
};
