#pragma once

#include "controls/ImagePopUpButton.h"

#include <QMenu>

// The menu button of a row: faint until the pointer rests on the row, then fully shown.
class BookContentsListBaseItemContextMenuButton : public ImagePopUpButton
{
    Q_OBJECT
public:
    explicit BookContentsListBaseItemContextMenuButton(QWidget *parent = nullptr);

    int backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(int style);
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);
    int neededWidthForHeight(int height) const { return height; }
    static QImage buttonIconForBackgroundStyle(int style, const QColor &tintColor, const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_backgroundStyle = 0;
    qreal m_alpha = 0.1;
};
