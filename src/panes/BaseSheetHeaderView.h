#pragma once

#include <QPointer>
#include <QWidget>

class BaseSheet;

// The header bar of a sheet: the window's tint blended into the background, the title centred
// in a semibold 15-point font, and (style 0) a hairline along its bottom edge.
class BaseSheetHeaderView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 38;

    explicit BaseSheetHeaderView(QWidget *parent = nullptr);

    BaseSheet *baseSheet() const { return m_baseSheet; }
    void setBaseSheet(BaseSheet *baseSheet) { m_baseSheet = baseSheet; }
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    int style() const { return m_style; }
    void setStyle(int style);

    // The colour the header is filled with, or an invalid colour when it has no tint.
    QColor backgroundFillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BaseSheet *m_baseSheet = nullptr;
    QString m_title;
    int m_style = 0;
};
