#pragma once

#include <QFont>
#include <QSize>
#include <QWidget>

// The bar above each list of the person chooser: a title, centred while it fits beside the
// count, and the count at the right.
class PersonGroupSelectionHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit PersonGroupSelectionHeaderView(const QRect &frame, QWidget *parent = nullptr);

    QString headerText() const { return m_headerText; }
    void setHeaderText(const QString &text);
    QString countText() const { return m_countText; }
    void setCountText(const QString &text);
    QFont headerFont() const { return m_headerFont; }
    QFont countFont() const { return m_countFont; }
    QSize textInset() const { return QSize(10, 10); }

    QSize sizeForWidth(int width) const;
    // Where the two texts are drawn at the current size.
    QRect headerTextRect() const;
    QRect countTextRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize countSizeForWidth(int width) const;
    QSize headerSizeForWidth(int width, int countWidth) const;

    QString m_headerText;
    QString m_countText;
    QFont m_headerFont;
    QFont m_countFont;
};
