#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

class PaneButtonBar;

// What a pane bar asks of its owner.
class PaneButtonBarDelegate
{
public:
    virtual ~PaneButtonBarDelegate() = default;
    virtual void buttonBarChangedRequiredHeight(PaneButtonBar *) {}
};

// A view a pane bar holds that wants to know its bar (the title view of the navigation bar).
class PaneButtonBarView
{
public:
    virtual ~PaneButtonBarView() = default;
    virtual void setButtonBar(PaneButtonBar *bar) = 0;
    virtual bool wantsFullSizeIfSoleCenterView() const { return false; }
};

// The pane framework's own thin bar of views - a row of left, centre and right groups with an
// optional view above (bottom bars) or below (the navigation bar) the row - used by the
// navigation bar and the bottom bars until the common button bar takes its place.
class PaneButtonBar : public QWidget
{
    Q_OBJECT
public:
    enum Position { Center = 0, Left = 1, Right = 2 };

    explicit PaneButtonBar(QWidget *parent = nullptr);
    ~PaneButtonBar() override;

    void setDelegate(PaneButtonBarDelegate *delegate) { m_delegate = delegate; }
    PaneButtonBarDelegate *delegate() const { return m_delegate; }

    // A populate pass: views added between begin and end replace the previous items (views no
    // longer added are hidden and released from the bar, not destroyed).
    void beginPopulating();
    void addView(QWidget *view, Position position, bool adjustHeight = true);
    void addSpacer(int width, Position position);
    void endPopulating();
    bool hasItems() const { return !m_items.empty(); }
    QList<QWidget *> allViewsWithoutSpacers() const;

    int buttonHeight() const { return m_buttonHeight; }
    void setButtonHeight(int height);
    int leftSpacing() const { return m_leftSpacing; }
    void setLeftSpacing(int spacing);
    int rightSpacing() const { return m_rightSpacing; }
    void setRightSpacing(int spacing);
    void setSpaceBetweenViews(int space) { m_spaceBetweenViews = space; }
    void alignViews();

    // A view above the row (bottom bars) or below it (the navigation bar).
    void setTopViewAboveButtons(QWidget *view);
    QWidget *topViewAboveButtons() const { return m_topView; }
    void setBottomViewBelowButtons(QWidget *view);
    QWidget *bottomViewBelowButtons() const { return m_bottomView; }
    int requiredHeightForDesiredButtonsHeight(int desiredHeight, int width) const;

    void setBackgroudIsVisible(bool visible, bool animated);
    bool backgroundIsVisible() const { return m_backgroundVisible; }
    void setVisualEffectTintColor(const QColor &color);
    QColor visualEffectTintColor() const { return m_tint; }
    void setShowsTopSeparator(bool shows) { m_topSeparator = shows; }
    void setShowsBottomShadow(bool shows) { m_bottomShadow = shows; }

    virtual void teardown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Item
    {
        QPointer<QWidget> view;
        Position position;
        int spacerWidth = 0;
    };
    void setExtraView(QPointer<QWidget> &slot, QWidget *view);
    void notifyHeight();

    PaneButtonBarDelegate *m_delegate = nullptr;
    std::vector<Item> m_items;
    std::vector<Item> m_previousItems;
    QPointer<QWidget> m_topView;
    QPointer<QWidget> m_bottomView;
    int m_buttonHeight = 28;
    int m_leftSpacing = 8;
    int m_rightSpacing = 8;
    int m_spaceBetweenViews = 6;
    int m_lastRequiredHeight = -1;
    bool m_populating = false;
    bool m_backgroundVisible = true;
    bool m_topSeparator = false;
    bool m_bottomShadow = false;
    QColor m_tint;
};
