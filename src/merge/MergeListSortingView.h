#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;
class MergeListSortingView;

// What the sorting bar asks of the page that owns the order of its list.
class MergeListSortingViewDelegateProtocol
{
public:
    virtual ~MergeListSortingViewDelegateProtocol() = default;
    virtual void setUsesReversedSorting(bool reversed, MergeListSortingView *view) = 0;
    virtual bool usesReversedSortingForListSortingView(MergeListSortingView *view) = 0;
    virtual QString currentSortingIdentifierForListSortingView(MergeListSortingView *view) = 0;
    virtual QStringList sortingIdentifiersForListSortingView(MergeListSortingView *view) = 0;
    virtual void setCurrentSortingIdentifier(const QString &identifier, MergeListSortingView *view) = 0;
    virtual QString localizedNameForSortingIdentifier(const QString &identifier) = 0;
};

// The bar above a merge list: the name of the current order (a click shows the choice) and a
// button that reverses it. The choice is kept in the user defaults under "<key>-SortIdentifier"
// and "<key>-SortOrder".
class MergeListSortingView : public QWidget
{
    Q_OBJECT
public:
    MergeListSortingView(const QRect &frame, MergeListSortingViewDelegateProtocol *delegate,
                         const QString &preferencesKey, QWidget *parent = nullptr);
    ~MergeListSortingView() override;
    void teardown();

    QString preferencesKey() const { return m_preferencesKey; }
    // Hands the remembered order to the delegate and shows it; the owner calls it once the bar
    // is in place.
    void restoreFromDefaults();
    void updateSortingName();
    void updateSortIcon();
    void selectSorting(const QString &identifier);
    void changeSortOrder();
    // The menu of orderings, with the item of the current one checked.
    QMenu *menuForSorting();
    QLabel *textField() const { return m_textField; }
    QToolButton *sortButton() const { return m_sortButton; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layoutBar();

    MergeListSortingViewDelegateProtocol *m_delegate;
    QString m_preferencesKey;
    QLabel *m_textField = nullptr;
    QToolButton *m_sortButton = nullptr;
    QColor m_backgroundColor;
    bool m_tornDown = false;
};
