#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

class BaseMapsControllerDataSource;
class MapsDiagramPaneTimeframeControl;

class MapsDiagramPaneTimeframeControlDelegate
{
public:
    virtual ~MapsDiagramPaneTimeframeControlDelegate() = default;
    virtual void timeframeControlDidChangeFromYearTo(MapsDiagramPaneTimeframeControl *control, int year) = 0;
    virtual void timeframeControlDidChangeToYearTo(MapsDiagramPaneTimeframeControl *control, int year) = 0;
    virtual bool canTimeframeControlChangeTimeframe(MapsDiagramPaneTimeframeControl *control) = 0;
};

// The year-range control of the maps pane: a track over the data source's years, two knobs for
// the chosen from and to years with their years under them, and arrows that move the whole
// window by its own length. The delegate hears the new years when the mouse is released; years
// set from elsewhere make the knobs glide there.
class MapsDiagramPaneTimeframeControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LeftRightSpacing = 50;
    static constexpr int AnimationIntervalMilliseconds = 50;

    explicit MapsDiagramPaneTimeframeControl(QWidget *parent = nullptr);
    ~MapsDiagramPaneTimeframeControl() override;

    void setDelegate(MapsDiagramPaneTimeframeControlDelegate *delegate) { m_delegate = delegate; }
    MapsDiagramPaneTimeframeControlDelegate *delegate() const { return m_delegate; }
    void updateWithDataSource(const BaseMapsControllerDataSource *dataSource);
    void updateWithYears(int minYear, int maxYear, int fromYear, int toYear);

    // The year at a position (clamped into the years unless asked not to) and back. With equal
    // first and last years, or a control narrower than its margins, every position is the first
    // year and every year the left end.
    int yearForXPosition(int x, bool clampYearToRange = true) const;
    float xPositionForYear(float year) const;
    bool jumpBackControlEnabled() const;
    bool jumpNextControlEnabled() const;

    int minYear() const { return m_minYear; }
    int maxYear() const { return m_maxYear; }
    int fromYearKnobPosition() const { return m_fromKnob; }
    int toYearKnobPosition() const { return m_toKnob; }
    float displayFromYearKnobPosition() const { return m_displayFrom; }
    float displayToYearKnobPosition() const { return m_displayTo; }
    bool isAnimating() const { return m_animationTimer.isActive(); }
    bool showsToYearLabel() const;

    int trackMidY() const { return int(height() * 0.5 - 7); }
    QRect rectForJumpBackControl() const { return QRect(30, trackMidY() - 8, 16, 16); }
    QRect rectForJumpNextControl() const { return QRect(width() - 46, trackMidY() - 8, 16, 16); }
    QRect rectForFromControl() const { return knobRect(m_displayFrom); }
    QRect rectForToControl() const { return knobRect(m_displayTo); }

    void startAnimation();
    void stopAnimation();
    void animationTimerFired();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect knobRect(float displayYear) const;
    bool canChange() const;
    void limitDisplayPositions();
    void drawKnob(QPainter &painter, const QRect &rect, bool dragging, float year, bool showYear);

    MapsDiagramPaneTimeframeControlDelegate *m_delegate = nullptr;
    int m_minYear = 0, m_maxYear = 0, m_fromYear = 0, m_toYear = 0;
    int m_fromKnob = 0, m_toKnob = 0;
    float m_displayFrom = 0, m_displayTo = 0;
    bool m_didHitFrom = false, m_didHitTo = false, m_didHitJumpBack = false, m_didHitJumpNext = false;
    QTimer m_animationTimer;
};
