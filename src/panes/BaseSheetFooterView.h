#pragma once

#include <QWidget>

class BaseSheet;

// The footer bar of a sheet that holds its bottom-bar content: the window's tint blended into
// the background and a hairline along its top edge.
class BaseSheetFooterView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseSheetFooterView(QWidget *parent = nullptr);

    BaseSheet *baseSheet() const { return m_baseSheet; }
    void setBaseSheet(BaseSheet *baseSheet) { m_baseSheet = baseSheet; }

    QColor backgroundFillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BaseSheet *m_baseSheet = nullptr;
};
