/*
 * Computes the rectangle a column splitter occupies, paints it, keeps its saved state and handles
 * its resize cursor. The constructor reads the saved user info once; after that setUserInfo
 * changes the member and the user defaults together, and setOffset goes through it. The rectangle
 * comes from the attached column's frame or, with nothing attached, from the position and rays.
 * Cursor pushes and pops have to balance, and the destructor clears whatever is left.
 */
#include "panes/FunctionPaneContainerViewSplitterView.h"

#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PaneColors.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QPainter>

FunctionPaneContainerViewSplitterView::FunctionPaneContainerViewSplitterView(
    const QString &identifier, int orientation, BaseFunctionPaneController *pane)
    : m_identifier(identifier)
    , m_orientation(orientation)
    , m_pane(pane)
    , m_paneClassName(pane ? pane->className() : QString())
{
    setGeometry(QRect());
    // Presses are handled by the column container (the window routes them there).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The key needs m_paneClassName, which the initializer list has filled by now. The name is
    // kept as a copy because m_pane is a QPointer and can go null while the key is still needed.
    const QString key = keyForUserInfoInUserDefaults();
    if (!defaults.objectIsMissing(key))
        m_userInfo = defaults.objectForKey(key);
}

FunctionPaneContainerViewSplitterView::~FunctionPaneContainerViewSplitterView()
{
    forceRemoveAllPushedCursors();
}

void FunctionPaneContainerViewSplitterView::setAttachedSubViewControllerForVisualization(
    BaseFunctionPaneContainerSubViewController *column, int edge)
{
    m_attached = column;
    m_attachedEdge = edge;
}

QString FunctionPaneContainerViewSplitterView::keyForUserInfoInUserDefaults() const
{
    return QStringLiteral("SplitterUserInfo_%1_%2").arg(m_paneClassName, m_identifier);
}

void FunctionPaneContainerViewSplitterView::setUserInfo(const QVariant &userInfo)
{
    m_userInfo = userInfo;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // An invalid variant deletes the stored entry, so the next splitter with this key starts
    // without user info.
    if (userInfo.isValid())
        defaults.setObject(keyForUserInfoInUserDefaults(), userInfo);
    else
        defaults.removeObjectForKey(keyForUserInfoInUserDefaults());
}

int FunctionPaneContainerViewSplitterView::offset() const
{
    // User info that is not a map converts to an empty one, which gives 0 here.
    return m_userInfo.toMap().value(QStringLiteral("offset")).toInt();
}

void FunctionPaneContainerViewSplitterView::setOffset(int offset)
{
    setUserInfo(QVariantMap{{QStringLiteral("offset"), offset}});
}

QRect FunctionPaneContainerViewSplitterView::rectOfSplitterWithThreshold(int t) const
{
    const int thickness = 2 * t + 1;
    if (m_attached) {
        const QWidget *frameView = m_attached->view();
        if (!frameView)
            return {};
        const QRect f = frameView->geometry();
        // Each band is centred on the pixel line just outside the frame. With t = 2 and a frame at
        // x = 100 of width 50, MinXEdge covers 97 to 101 around 99, and MaxXEdge covers 148 to 152
        // around 150.
        switch (m_attachedEdge) {
        case MinXEdge:
            return QRect(f.x() - t - 1, f.y(), thickness, f.height());
        case MinYEdge:
            return QRect(f.x(), f.y() - t - 1, f.width(), thickness);
        case MaxXEdge:
            return QRect(f.x() + f.width() - t, f.y(), thickness, f.height());
        case MaxYEdge:
            return QRect(f.x(), f.y() + f.height() - t, f.width(), thickness);
        default:
            return {};
        }
    }
    // A free splitter is centred on m_position and runs between the two rays: position 200 with t
    // = 2 covers 198 to 202.
    if (m_orientation == Vertical)
        return QRect(int(m_position) - t, int(m_minimumRay), thickness,
                     int(m_maximumRay - m_minimumRay));
    return QRect(int(m_minimumRay), int(m_position) - t, int(m_maximumRay - m_minimumRay),
                 thickness);
}

void FunctionPaneContainerViewSplitterView::pushCursorForSplitter()
{
    if (!m_canBeMoved)
        return;
    // Qt stacks override cursors, so only the first push sets one and later pushes just count.
    if (m_cursorIsPushedCount == 0)
        QGuiApplication::setOverrideCursor(m_orientation == Vertical ? Qt::SplitHCursor
                                                                     : Qt::SplitVCursor);
    ++m_cursorIsPushedCount;
}

void FunctionPaneContainerViewSplitterView::popCursorForSplitter()
{
    if (!m_canBeMoved || m_cursorIsPushedCount <= 0)
        return;
    if (--m_cursorIsPushedCount == 0)
        QGuiApplication::restoreOverrideCursor();
}

// Ignores m_canBeMoved, unlike the pop, so a cursor pushed before the splitter became fixed still
// comes off.
void FunctionPaneContainerViewSplitterView::forceRemoveAllPushedCursors()
{
    // One override stands for every push of this splitter.
    if (m_cursorIsPushedCount > 0)
        QGuiApplication::restoreOverrideCursor();
    m_cursorIsPushedCount = 0;
}

void FunctionPaneContainerViewSplitterView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (PaneColors::isDarkAppearance()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const bool active = window() && window()->isActiveWindow();
    painter.fillRect(rect(), PaneColors::predominantBackgroundColorShiftedToInvertedByFactor(
                                 active ? 0.15 : 0.075));
}

BaseFunctionPaneController *FunctionPaneContainerViewSplitterView::functionPaneController() const
{
    return m_pane;
}

BaseFunctionPaneContainerSubViewController *
FunctionPaneContainerViewSplitterView::attachedSubViewControllerForVisualization() const
{
    return m_attached;
}
