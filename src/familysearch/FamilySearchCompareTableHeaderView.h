#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class FamilySearchCompareTableView;

// The header naming both sides of the compare table: a title with an optional icon and a
// smaller subtitle per side. It floats over the top of the scroll area and its background
// fades in as the rows scroll under it.
class FamilySearchCompareTableHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchCompareTableHeaderView(FamilySearchCompareTableView *compareTableView, QWidget *parent = nullptr);
    ~FamilySearchCompareTableHeaderView() override;
    void teardown();

    void rebuild();
    int requiredHeightForWidth(int width) const;
    qreal shouldDrawBackgroundFactor() const { return m_shouldDrawBackgroundFactor; }
    void setShouldDrawBackgroundFactor(qreal factor);
    int tag() const { return 256; }

    QColor backgroundColor() const;
    QColor bottomSeparatorColor() const;
    // What each side shows and where (Qt coordinates of the header).
    QString leftTitle() const { return m_leftTitle; }
    QString rightTitle() const { return m_rightTitle; }
    QString leftSubTitle() const { return m_leftSubTitle; }
    QString rightSubTitle() const { return m_rightSubTitle; }
    QRect leftTitleFrame() const { return m_leftTitleFrame; }
    QRect rightTitleFrame() const { return m_rightTitleFrame; }
    QRect leftIconFrame() const { return m_leftIconFrame; }
    QRect rightIconFrame() const { return m_rightIconFrame; }
    QRect leftSubTitleFrame() const { return m_leftSubTitleFrame; }
    QRect rightSubTitleFrame() const { return m_rightSubTitleFrame; }
    QRect bottomSeparatorFrame() const { return m_bottomSeparatorFrame; }

    static QFont titleFont();
    static QFont subTitleFont();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutContent();
    int subTitleHeight(const QString &text, int width) const;

    QPointer<FamilySearchCompareTableView> m_compareTableView;
    qreal m_shouldDrawBackgroundFactor = -1;
    QString m_leftTitle, m_rightTitle, m_leftSubTitle, m_rightSubTitle;
    QImage m_leftIcon, m_rightIcon;
    QRect m_leftTitleFrame, m_rightTitleFrame, m_leftIconFrame, m_rightIconFrame, m_leftSubTitleFrame, m_rightSubTitleFrame;
    QRect m_bottomSeparatorFrame;
};
