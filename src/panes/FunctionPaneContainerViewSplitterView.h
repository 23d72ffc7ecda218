#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

class BaseFunctionPaneController;
class BaseFunctionPaneContainerSubViewController;

// A splitter between columns: free (placed by its position and rays) or attached to one edge of
// a column. Its userInfo (the pane's memory of it, as a rule {"offset": n}) is kept in the user
// defaults under "SplitterUserInfo_<pane class>_<identifier>".
class FunctionPaneContainerViewSplitterView : public QWidget
{
    Q_OBJECT
public:
    enum Orientation { Horizontal = 0, Vertical = 1 }; // vertical: dragged along x
    enum RectEdge { MinXEdge = 0, MinYEdge = 1, MaxXEdge = 2, MaxYEdge = 3 };

    FunctionPaneContainerViewSplitterView(const QString &identifier, int orientation,
                                          BaseFunctionPaneController *pane);
    ~FunctionPaneContainerViewSplitterView() override;

    QString identifier() const { return m_identifier; }
    int orientation() const { return m_orientation; }
    qint64 position() const { return m_position; }
    void setPosition(qint64 position) { m_position = position; }
    qint64 minimumRay() const { return m_minimumRay; }
    void setMinimumRay(qint64 ray) { m_minimumRay = ray; }
    qint64 maximumRay() const { return m_maximumRay; }
    void setMaximumRay(qint64 ray) { m_maximumRay = ray; }
    bool canBeMoved() const { return m_canBeMoved; }
    void setCanBeMoved(bool movable) { m_canBeMoved = movable; }
    bool setsRightMarginForBars() const { return m_setsRightMarginForBars; }
    void setSetsRightMarginForBars(bool sets) { m_setsRightMarginForBars = sets; }
    qint64 cursorIsPushedCount() const { return m_cursorIsPushedCount; }
    BaseFunctionPaneController *functionPaneController() const;
    BaseFunctionPaneContainerSubViewController *attachedSubViewControllerForVisualization() const;
    void
    setAttachedSubViewControllerForVisualization(BaseFunctionPaneContainerSubViewController *column,
                                                 int edge);
    int attachedSubViewControllerRectEdgeForVisualization() const { return m_attachedEdge; }
    QVariant userInfo() const { return m_userInfo; }
    void setUserInfo(const QVariant &userInfo);
    QString keyForUserInfoInUserDefaults() const;
    // The stored offset of the usual {"offset": n} user info (0 when none).
    int offset() const;
    void setOffset(int offset);

    QRect rectOfSplitterWithThreshold(int threshold) const;

    void pushCursorForSplitter();
    void popCursorForSplitter();
    void forceRemoveAllPushedCursors();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_identifier;
    int m_orientation;
    qint64 m_position = 0;
    qint64 m_minimumRay = 0;
    qint64 m_maximumRay = 0;
    bool m_canBeMoved = true;
    bool m_setsRightMarginForBars = false;
    qint64 m_cursorIsPushedCount = 0;
    QPointer<BaseFunctionPaneController> m_pane;
    QPointer<BaseFunctionPaneContainerSubViewController> m_attached;
    int m_attachedEdge = MinXEdge;
    QVariant m_userInfo;
    QString m_paneClassName;
};
