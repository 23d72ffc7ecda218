#pragma once

#include "platform/widgets/WindowTint.h"

#include <QWidget>

// The rounded background of a form section: neutral (style 1) or tinted (style 2).
class FreeformControlsSectionBezelBackgroundView : public QWidget, public TintColorObserver
{
    Q_OBJECT

public:
    explicit FreeformControlsSectionBezelBackgroundView(const QRect &frame,
                                                        QWidget *parent = nullptr);

    int background() const { return m_background; }
    void setBackground(int background);

    // The colours of a style in the appearance (0 light, 1 dark) with the tint colour.
    static QColor backgroundColorForStyle(int style, int appearance, const QColor &tint);
    static QColor borderColorForStyle(int style, int appearance, const QColor &tint);

    void tintColorHasBeenChangedForced(bool forced) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_background = 0;
};
