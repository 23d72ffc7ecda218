/*
 * Shows suggestion strings as rows in a popup, tracks one selected row and works out where the
 * popup fits beside its control. New strings go through rebuildRowViews, which reuses row widgets,
 * asks the delegate for a frame and lays the rows out. The container turns mouse positions into a
 * selection, the move methods do the same for stepping, and applySelection hands the selected
 * string to the delegate. Event filters on the control and its ancestors request a new frame and,
 * for changes inside the window, a delayed clipping check. teardown removes the filters and clears
 * the delegate.
 */
#include "AutoCompleteWindow.h"

#include "AutoCompleteWindowDelegate.h"
#include "platform/CommonColorsHelper.h"
#include "ControlsColors.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

// ---- AutoCompleteWindowRowView ----

AutoCompleteWindowRowView::AutoCompleteWindowRowView(AutoCompleteWindow *window,
                                                     const QString &string, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_string(string)
{
    // Mouse events pass through to the container, which finds the row by position; a drag can then
    // move from row to row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AutoCompleteWindowRowView::setIsSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void AutoCompleteWindowRowView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor text = CommonColorsHelper::labelColor();
    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 4, 4);
        p.fillPath(path, tintColorIfAvailableOrDefaultColor(m_window));
        text = Qt::white;
    }
    // The label: 3 points in, 6 narrower than the row, centred vertically, truncated in the
    // middle.
    const QFont font = TQDrawing_FontHelper::systemFontOfSize(13);
    const QFontMetricsF metrics(font);
    const double labelHeight = std::ceil(metrics.height());
    // The inset of 3 on the left and the reduced width leave 3 on the right too. With a row height
    // of 20 and a label height of 17, the top is 1.5, rounded to 2.
    const QRectF label(3, std::round((height() - labelHeight) / 2), width() - 6, labelHeight);
    p.setFont(font);
    p.setPen(text);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(m_string, Qt::ElideMiddle, label.width()));
}

// ---- AutoCompleteWindowRowContainerView ----

AutoCompleteWindowRowContainerView::AutoCompleteWindowRowContainerView(AutoCompleteWindow *window)
    : QWidget(nullptr)
    , m_window(window)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void AutoCompleteWindowRowContainerView::updateSelectedRowViewWithPosition(const QPoint &pos)
{
    AutoCompleteWindowRowView *hit = nullptr;
    // The rows are children of this container, so their geometry and pos share coordinates. A
    // position outside the rows, such as y = 2 in the top spacing, leaves hit null and clears the
    // selection.
    for (AutoCompleteWindowRowView *row : m_window->rowViews()) {
        if (row->geometry().contains(pos)) {
            hit = row;
            break;
        }
    }
    m_window->setSelectedRowView(hit);
}

void AutoCompleteWindowRowContainerView::mousePressEvent(QMouseEvent *event)
{
    updateSelectedRowViewWithPosition(event->position().toPoint());
}

void AutoCompleteWindowRowContainerView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        updateSelectedRowViewWithPosition(event->position().toPoint());
}

void AutoCompleteWindowRowContainerView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release position decides: letting go outside the rows clears the selection, so nothing
    // is applied. applySelection comes last because the delegate may close the list during it.
    updateSelectedRowViewWithPosition(event->position().toPoint());
    if (m_window->selectedRowView())
        m_window->applySelection();
}

// ---- AutoCompleteWindowContentView ----

AutoCompleteWindowContentView::AutoCompleteWindowContentView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void AutoCompleteWindowContentView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-unit inset keeps the 1-wide outline inside the widget instead of cutting off its
    // outer half.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    p.fillPath(path, dark ? QColor(40, 40, 42, 245) : QColor(248, 248, 248, 245));
    p.setPen(QPen(ControlsColors::primarySeparatorColor(), 1));
    p.drawPath(path);
}

// ---- AutoCompleteWindow ----

// A tool-tip window: above its parent window and never activated, so that the field keeps the
// keyboard while the list is open.
AutoCompleteWindow::AutoCompleteWindow(AutoCompleteWindowDelegate *delegate, QWidget *control)
    : QWidget(delegate->windowToAttachAutoCompleteWindowTo(this),
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_delegate(delegate)
    , m_control(control)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    m_contentView = new AutoCompleteWindowContentView(this);
    m_scrollView = new QScrollArea(m_contentView->viewForSubviews());
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // layoutRowViews sizes the container itself, so the scroll area must not resize it.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setAutoFillBackground(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_scrollView->setFocusPolicy(Qt::NoFocus);
    m_rowContainer = new AutoCompleteWindowRowContainerView(this);
    // The container was created without a parent; the scroll area takes ownership of it here.
    m_scrollView->setWidget(m_rowContainer);
    m_occlusionTimer = new QTimer(this);
    m_occlusionTimer->setSingleShot(true);
    m_occlusionTimer->setInterval(OcclusionDelayMs);
    connect(m_occlusionTimer, &QTimer::timeout, this, [this] { occlusionTimerFired(); });
    // Done last, because a filtered move or resize uses the timer.
    watchAncestors();
}

AutoCompleteWindow::~AutoCompleteWindow()
{
    teardown();
}

void AutoCompleteWindow::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    for (const QPointer<QWidget> &w : std::as_const(m_watched)) {
        // The QPointer is null when a watched widget was destroyed before the list.
        if (w)
            w->removeEventFilter(this);
    }
    m_watched.clear();
    m_occlusionTimer->stop();
    m_delegate = nullptr;
}

void AutoCompleteWindow::watchAncestors()
{
    // Goes from the control up to its window and stops there: a field in a panel in a window gives
    // three watched widgets.
    for (QWidget *w = m_control; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
    }
}

bool AutoCompleteWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_tornDown && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // A change to the window itself only needs a new frame. A change to a widget inside it, as
        // when scrolling, can also hide the control, so anyViewFrameChanged starts the clipping
        // check too.
        if (widget && widget->isWindow())
            m_delegate->autoCompleteWindowRequestsToUpdateFrame(this); // the window moved
        else
            anyViewFrameChanged();
    }
    return QWidget::eventFilter(watched, event);
}

void AutoCompleteWindow::anyViewFrameChanged()
{
    // A running timer is not restarted, so a steady stream of moves cannot keep postponing the
    // check.
    if (!m_occlusionTimer->isActive())
        m_occlusionTimer->start();
    m_delegate->autoCompleteWindowRequestsToUpdateFrame(this);
}

void AutoCompleteWindow::occlusionTimerFired()
{
    if (m_tornDown || !m_delegate)
        return;
    // A partly clipped control (1) closes the list just as an entirely clipped one (2) does.
    if (m_delegate->checkIfViewIsClippedBySuperViews() != 0)
        m_delegate->forceCloseAutoCompleteWindow(this);
}

void AutoCompleteWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content view must have its new size first, since layoutRowViews takes the scroll area's
    // geometry from it.
    m_contentView->setGeometry(rect());
    layoutRowViews();
}

void AutoCompleteWindow::setAutoCompleteStringsToDisplay(const QStringList &strings)
{
    // An equal list keeps its rows and also the current selection, which a rebuild would clear.
    if (strings == m_strings)
        return;
    m_strings = strings;
    rebuildRowViews();
}

AutoCompleteWindowRowView *
AutoCompleteWindow::rowViewForAutoCompleteString(const QString &string) const
{
    for (AutoCompleteWindowRowView *row : m_rowViews) {
        if (row->autoCompleteString() == string)
            return row;
    }
    return nullptr;
}

void AutoCompleteWindow::rebuildRowViews()
{
    const int maximum = m_delegate ? m_delegate->maximumNumberOfSuggestionsToDisplay() : 100;
    QList<AutoCompleteWindowRowView *> previous = m_rowViews;
    QList<AutoCompleteWindowRowView *> used;
    for (int i = 0; i < m_strings.size() && i < maximum; ++i) {
        const QString &string = m_strings[i];
        AutoCompleteWindowRowView *row = nullptr;
        for (AutoCompleteWindowRowView *candidate : used) {
            if (candidate->autoCompleteString() == string)
                row = candidate;
        }
        if (row)
            continue; // equal suggestions share one row
        // Going from a, b, c to b, d reuses the row for b, creates one for d and leaves a and c in
        // previous to be deleted. Taking b out of previous is what saves it, and the break is
        // needed because the list being walked has just changed.
        for (AutoCompleteWindowRowView *candidate : std::as_const(previous)) {
            if (candidate->autoCompleteString() == string) {
                row = candidate;
                previous.removeOne(candidate);
                break;
            }
        }
        if (!row) {
            row = new AutoCompleteWindowRowView(this, string, m_rowContainer);
            // A child added to a parent that is already visible stays hidden until it is shown.
            row->show();
        }
        used.append(row);
    }
    for (AutoCompleteWindowRowView *row : std::as_const(previous))
        delete row;
    m_rowViews = used;
    // The old selection may point to a row deleted above, so the pointer is dropped directly;
    // setSelectedRowView would first call setIsSelected on it.
    m_selectedRowView = nullptr;
    // Reused rows may still carry the highlight from before.
    for (AutoCompleteWindowRowView *row : std::as_const(m_rowViews))
        row->setIsSelected(false);
    if (m_delegate)
        m_delegate->autoCompleteWindowRequestsToUpdateFrame(this);
    // Runs after the frame request, because the layout depends on the window's size, and is called
    // explicitly because an unchanged size brings no resizeEvent.
    layoutRowViews();
}

int AutoCompleteWindow::requiredHeightForWidth(int) const
{
    const int maximum = m_delegate ? m_delegate->maximumNumberOfSuggestionsToDisplay() : 100;
    // Three strings need 3 * 20 + 2 * 5 = 70; with a maximum of 100, 150 strings need 2010.
    return int(std::min<qsizetype>(m_strings.size(), maximum)) * RowHeight + 2 * TopBottomSpacing;
}

void AutoCompleteWindow::layoutRowViews()
{
    if (width() <= 0 || height() <= 0)
        return;
    m_scrollView->setGeometry(m_contentView->rect());
    const int required = requiredHeightForWidth(0);
    const bool scrolls = required > m_scrollView->height();
    // Room for the scroll bar is taken off only when the rows do not fit. Ten strings need 210; in
    // a view 200 wide and 100 high with a bar of 15, W is 185 and each row is 175 wide.
    const int W = m_scrollView->width() -
                  (scrolls ? m_scrollView->verticalScrollBar()->sizeHint().width() : 0);
    if (2 * LeftRightSpacing >= W)
        return;
    m_rowContainer->setGeometry(0, 0, W, required);
    for (int i = 0; i < m_rowViews.size(); ++i) {
        m_rowViews[i]->setGeometry(LeftRightSpacing, i * RowHeight + TopBottomSpacing,
                                   W - 2 * LeftRightSpacing, RowHeight);
    }
}

// Null clears the selection. Another row must come from m_rowViews, since the move methods look up
// its index there.
void AutoCompleteWindow::setSelectedRowView(AutoCompleteWindowRowView *row)
{
    if (m_selectedRowView)
        m_selectedRowView->setIsSelected(false);
    m_selectedRowView = row;
    if (row) {
        row->setIsSelected(true);
        m_scrollView->ensureWidgetVisible(row, 0, 0);
    }
}

bool AutoCompleteWindow::moveSelectionDown()
{
    if (m_rowViews.isEmpty())
        return false;
    // With nothing selected, the first step down picks the first row.
    if (!m_selectedRowView) {
        setSelectedRowView(m_rowViews.first());
        return true;
    }
    const int index = m_rowViews.indexOf(m_selectedRowView);
    // On the last row the selection stays and false is returned; there is no wrapping to the top.
    if (index + 1 >= m_rowViews.size())
        return false;
    setSelectedRowView(m_rowViews[index + 1]);
    return true;
}

bool AutoCompleteWindow::moveSelectionUp()
{
    if (!m_selectedRowView)
        return false;
    const int index = m_rowViews.indexOf(m_selectedRowView);
    // False on the first row keeps it selected and leaves the caller to decide what moving above
    // it means.
    if (index <= 0)
        return false;
    setSelectedRowView(m_rowViews[index - 1]);
    return true;
}

bool AutoCompleteWindow::applySelection()
{
    if (!m_selectedRowView || !m_delegate)
        return false;
    // The string is passed from a copy, not from the row's own member, so it outlasts the row if
    // the delegate closes the list.
    m_delegate->applyAutoCompleteStringFromAutoCompleteWindow(
        m_selectedRowView->autoCompleteString(), this);
    return true;
}

std::optional<QRect> AutoCompleteWindow::frameForControl(const QRect &control, int height,
                                                         const QRect &visibleScreen)
{
    if (!control.isValid() || control.isEmpty())
        return std::nullopt;
    if (visibleScreen.width() <= 50 || visibleScreen.height() <= 50)
        return std::nullopt;
    // Keeps the list 10 away from each screen edge. On a 1000 by 800 screen at the origin, a
    // control at y = 700 and 22 high with a list of 110 has only 64 left below (726 to 790) but
    // the full 110 above (586 to 696), so above is chosen.
    const QRect area = visibleScreen.adjusted(10, 10, -10, -10);
    const QRect below(control.x(), control.y() + control.height() + 4, control.width(), height);
    const QRect above(control.x(), control.y() - 4 - height, control.width(), height);
    const QRect clippedBelow = below.intersected(area);
    const QRect clippedAbove = above.intersected(area);
    std::optional<QRect> chosen;
    const bool hasBelow = !clippedBelow.isEmpty();
    const bool hasAbove = !clippedAbove.isEmpty();
    // Equal heights go to the place below.
    if (hasBelow && hasAbove)
        chosen = clippedBelow.height() < clippedAbove.height() ? clippedAbove : clippedBelow;
    else if (hasBelow)
        chosen = clippedBelow;
    else if (hasAbove)
        chosen = clippedAbove;
    // These limits apply to the part left after clipping: 20 high or 50 wide is refused, 21 by 51
    // is accepted.
    if (!chosen || chosen->height() <= 20 || chosen->width() <= 50)
        return std::nullopt;
    return chosen;
}
