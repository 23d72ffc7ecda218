#pragma once

#include <QWidget>

class FamilySearchLogoView;
#include <QLabel>

// The overview's header: the service's logo on the left half and an explanation on the right
// half of a block at most 600 points wide, centred, over a translucent ground with a line at
// its foot.
class FamilySearchOverviewHandlerPaneHeaderView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 140;

    explicit FamilySearchOverviewHandlerPaneHeaderView(QWidget *parent = nullptr);

    FamilySearchLogoView *logoImageView() const { return m_logoImageView; }
    QLabel *explanationLabel() const { return m_explanationLabel; }
    QWidget *bottomLine() const { return m_bottomLine; }
    void layoutContent();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    FamilySearchLogoView *m_logoImageView;
    QLabel *m_explanationLabel;
    QWidget *m_bottomLine;
};
