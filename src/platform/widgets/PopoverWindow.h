#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// A small frameless window with an arrow that points at a rectangle of a view and shows a
// content widget. Transient popovers are Qt::Popup windows (they close on a click outside);
// semi-transient ones are Qt::Tool windows that stay until closed. Escape closes both.
// The popover appears on the preferred edge of the rectangle and flips to the opposite edge
// when it does not fit the screen there. Signals: willShow / didShow around showing, and
// willClose / didClose exactly once each per showing, however it closes.
class PopoverWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Behaviour { Transient, SemiTransient };
    // The side of the anchor rectangle on which the popover appears.
    enum class Edge { Top, Bottom, Left, Right };

    static constexpr int ArrowLength = 10; // how far the arrow sticks out
    static constexpr int ArrowWidth = 20;  // the arrow's base
    static constexpr int CornerRadius = 8;
    static constexpr int BorderWidth = 1;

    explicit PopoverWindow(Behaviour behaviour = Behaviour::Transient, QWidget *parent = nullptr);
    ~PopoverWindow() override;

    Behaviour behaviour() const { return m_behaviour; }
    void setBehaviour(Behaviour behaviour); // takes effect at the next showing

    // The popover holds the content (reparented into it; owned by the popover from then on).
    void setContentWidget(QWidget *content);
    QWidget *contentWidget() const { return m_content; }
    // The content's size; the window is larger by the border and the arrow.
    void setContentSize(const QSize &size);
    QSize contentSize() const;

    // Shows the popover pointing at rect (in view's coordinates). Nothing, answering false,
    // when it is already shown or the view is null.
    bool showRelativeToRect(const QRect &rect, QWidget *view, Edge preferredEdge);
    // Moves the shown popover to point at another rectangle of the same view.
    void setPositioningRect(const QRect &rect);
    bool isShown() const { return m_shown; }
    QWidget *anchorView() const { return m_anchorView; }
    Edge actualEdge() const { return m_edge; }
    // Where the arrow's tip lies, in the popover's own coordinates.
    QPoint arrowTip() const { return m_arrowTip; }

    struct Placement
    {
        QRect geometry;  // the window in global coordinates
        Edge edge;       // the edge used after flipping
        QPoint arrowTip; // in window coordinates
    };
    // Where a popover of windowSize goes for an anchor (both global) on a screen area.
    static Placement placementFor(const QRect &anchor, const QSize &windowSize,
                                  Edge preferredEdge, const QRect &screenArea);
    // The window size for a content size and an edge.
    static QSize windowSizeForContentSize(const QSize &contentSize, Edge edge);

Q_SIGNALS:
    void willShow();
    void didShow();
    void willClose();
    void didClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The content size, grown to what the content needs.
    void followAnchor(bool follow);
    QSize shownContentSize() const;
    void applyWindowFlags();
    void layoutForEdge(Edge edge);
    void reposition();
    QPainterPath outlinePath() const;

    Behaviour m_behaviour;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_anchorView;
    // The anchor and its parents, watched for moves while shown.
    QList<QPointer<QWidget>> m_watchedAnchorChain;
    QRect m_anchorRect;
    Edge m_preferredEdge = Edge::Bottom;
    Edge m_edge = Edge::Bottom;
    QPoint m_arrowTip;
    QSize m_contentSize;
    bool m_shown = false;
    bool m_willCloseSent = false;
};
