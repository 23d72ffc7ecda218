#pragma once

#include <QWidget>

// The background behind a sheet's content: in the dark appearance the window's tint blended
// strongly into black; in the light appearance nothing (the window's own background shows).
class BaseSheetContentBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseSheetContentBackgroundView(QWidget *parent = nullptr);
    ~BaseSheetContentBackgroundView() override;

    // The colour it fills with, or an invalid colour for none.
    QColor backgroundFillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};
