/*
 * Holds one string and hands it to the base class through text(), so the base's painting draws it
 * with the font and colour the overrides supply.
 */
#pragma once

#include "app/PlaceholderPaneContentViewTextView.h"

// The message under the overview's title.
class PlaceholderPaneContentViewSubTitleView : public PlaceholderPaneContentViewTextView
{
    Q_OBJECT
public:
    PlaceholderPaneContentViewSubTitleView(const QString &subTitle, QWidget *parent);
    QString subTitle() const { return m_subTitle; }
    void setSubTitle(const QString &subTitle);
    QString text() const override { return m_subTitle; }
    QFont textFont() const override;
    QColor textColor() const override;

private:
    QString m_subTitle;
};
