#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class BooksStartView;
class BooksStartViewSectionItemView;

// One titled section of the start view: its items in a grid of cells as wide as the width
// allows (at least one item per row), each item centred in its cell.
class BooksStartViewSectionView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double TitleHeight = 55;
    static constexpr double Inset = 10;
    static constexpr double MinimalHorizontalSpacing = 20;
    static constexpr double VerticalSpacing = 20;

    explicit BooksStartViewSectionView(QWidget *parent = nullptr);

    BooksStartView *booksStartView() const;
    void setBooksStartView(BooksStartView *view);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QList<BooksStartViewSectionItemView *> sectionItemViews() const { return m_sectionItemViews; }
    void addSectionItemView(BooksStartViewSectionItemView *item);

    // Items per row for a width: never fewer than one.
    static int itemsPerRowForWidth(double width);
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    void layoutItems();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_booksStartView;
    QString m_title;
    QList<BooksStartViewSectionItemView *> m_sectionItemViews;
};
