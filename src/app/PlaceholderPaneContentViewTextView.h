#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// The common part of the overview's text views: one text drawn centred and wrapped in the
// bounds, dimmed while the window is not the active one.
class PlaceholderPaneContentViewTextView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderPaneContentViewTextView(QWidget *parent = nullptr);

    virtual QString text() const = 0;
    virtual QFont textFont() const = 0;
    virtual QColor textColor() const = 0;
    bool windowIsMain() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};
