#pragma once

#include <QWidget>

// A badge's number: white bold digits in a translucent red capsule with a shadow outside it.
class InfoBadgeNumberView : public QWidget
{
    Q_OBJECT
public:
    explicit InfoBadgeNumberView(QWidget *parent = nullptr);

    qint64 numberToDisplay() const { return m_numberToDisplay; }
    void setNumberToDisplay(qint64 number);
    QString numberText() const { return m_text; }
    // The digits' size within 100 × 100, plus 20 in width and 16 in height.
    QSize requiredSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont numberFont() const;

    qint64 m_numberToDisplay = -1;
    QString m_text;
};
