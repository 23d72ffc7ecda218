/*
 * Lays out and draws the popover list of further actions, and runs the one that is clicked. The
 * list creates an entry for each action and stacks them; its resizeEvent() sets the entries'
 * geometry, which in turn makes an entry place its own labels. Heights flow the other way: the
 * list's required height is the sum of what the entries ask for at the inner width. Measuring and
 * placing share the same arithmetic in both classes, so a spacing changed in one place must be
 * changed in its counterpart.
 */
#include "familysearch/FamilySearchCompareTableUserActionsView.h"

#include "panes/BaseFloatingWidget.h"
#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Used twice over: as the margin inside an entry and as the margin of the list around its entries.
constexpr int Inset = 6;

QFont titleFont(int size)
{
    QFont font;
    // Sizes other than these two keep the application's default font.
    if (size == FamilySearchCompareTableUserAction::RegularSize || size == FamilySearchCompareTableUserAction::SmallSize) {
        font.setPixelSize(size == FamilySearchCompareTableUserAction::RegularSize ? 12 : 10);
        font.setWeight(QFont::DemiBold);
    }
    return font;
}

QFont informativeFont(int size)
{
    QFont font;
    if (size == FamilySearchCompareTableUserAction::RegularSize || size == FamilySearchCompareTableUserAction::SmallSize)
        font.setPixelSize(size == FamilySearchCompareTableUserAction::RegularSize ? 11 : 9);
    return font;
}

QLabel *wrappingLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this the labels would take the mouse events and a click on the text would not reach
    // the entry.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::invertedPredominantBackgroundColor());
    label->setPalette(palette);
    return label;
}

} // namespace

// --- One entry ------------------------------------------------------------------------------

FamilySearchCompareTableUserActionView::FamilySearchCompareTableUserActionView(
    const FamilySearchCompareTableUserActionPtr &userAction, QWidget *parent)
    : QWidget(parent), m_userAction(userAction)
{
    setMouseTracking(true);
    // An entry without an action has no labels, so its required height is 0.
    if (!userAction)
        return;
    if (!userAction->title().isEmpty())
        m_titleLabel = wrappingLabel(userAction->title(), titleFont(userAction->size()), this);
    if (!userAction->informative().isEmpty())
        m_informativeLabel = wrappingLabel(userAction->informative(), informativeFont(userAction->size()), this);
    // Coloured once, at construction; the entry does not tint the icon again later.
    if (!userAction->platformIcon().isNull())
        m_icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(userAction->platformIcon(),
                                                                          CommonColorsHelper::invertedPredominantBackgroundColor());
    setAccessibleName(userAction->title());
}

FamilySearchCompareTableUserActionView::~FamilySearchCompareTableUserActionView()
{
    teardown();
}

void FamilySearchCompareTableUserActionView::teardown()
{
    m_userAction.reset();
}

int FamilySearchCompareTableUserActionView::iconWidth() const
{
    if (m_icon.isNull() || !m_userAction)
        return 0;
    switch (m_userAction->size()) {
    case FamilySearchCompareTableUserAction::RegularSize: return 32;
    case FamilySearchCompareTableUserAction::SmallSize: return 20;
    // An action of another size has no icon column, and paintEvent() then skips the icon.
    default: return 0;
    }
}

int FamilySearchCompareTableUserActionView::layoutForWidth(int width, bool setFrames) const
{
    // The height comes from the texts alone, so an entry with just an icon takes no height.
    if (!m_titleLabel && !m_informativeLabel)
        return 0;
    const int i = iconWidth();
    const int textX = m_icon.isNull() ? Inset : Inset + i + 8;
    // In a list 350 wide an entry is 350 - 12 = 338 wide. With a regular icon the text starts at 6
    // + 32 + 8 = 46 and may be 338 - 12 - 40 = 286 wide.
    const int textWidth = m_icon.isNull() ? width - 2 * Inset : width - 2 * Inset - (i + 8);
    int y = Inset;
    auto place = [&](QLabel *label) {
        // Measured with the label's own font, so the label must have been given its font before
        // the first layout. The qMax() keeps the box valid when the entry is narrower than its
        // margins.
        const QRect measured = label->fontMetrics().boundingRect(QRect(0, 0, qMax(1, textWidth), 300),
                                                                 Qt::TextWordWrap | Qt::AlignLeft, label->text());
        const int w = int(std::ceil(qMin(measured.width(), qMax(1, textWidth))));
        const int h = int(std::ceil(measured.height()));
        // When measuring, y still advances but the labels stay where they are, so a height can be
        // asked for at a width the entry does not have.
        if (setFrames)
            label->setGeometry(textX, y, w, h);
        y += h;
    };
    if (m_titleLabel)
        place(m_titleLabel);
    if (m_titleLabel && m_informativeLabel) {
        const int size = m_userAction ? m_userAction->size() : -1;
        // The gap exists only between two texts. A regular entry with a title 15 high and an
        // explanation 13 high needs 6 + 15 + 4 + 13 + 6 = 44.
        y += size == FamilySearchCompareTableUserAction::RegularSize ? 4 : size == FamilySearchCompareTableUserAction::SmallSize ? 2 : 0;
    }
    if (m_informativeLabel)
        place(m_informativeLabel);
    // Written when measuring too, which is why the member is mutable. That does not disturb
    // painting, which uses the position and width, and these do not depend on the entry's width.
    m_iconRect = QRect(Inset, Inset, i, y - 2 * Inset);
    return y + Inset;
}

int FamilySearchCompareTableUserActionView::requiredHeightForWidth(int width) const
{
    return layoutForWidth(width, false);
}

void FamilySearchCompareTableUserActionView::resizeEvent(QResizeEvent *)
{
    layoutForWidth(width(), true);
}

void FamilySearchCompareTableUserActionView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_mouseIsInside) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        QColor tint = PaneColors::tintColorIfAvailableOrDefaultColor(this);
        tint.setAlphaF(0.35);
        painter.fillPath(path, tint);
    }
    // The icon is fitted into a square as wide as its column: a 64 by 32 icon in a column of 32 is
    // drawn 32 by 16.
    if (!m_icon.isNull() && m_iconRect.width() > 0) {
        // Aligned to the top of its column, proportions kept.
        QSize size = m_icon.size().scaled(m_iconRect.width(), m_iconRect.width(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(m_iconRect.topLeft(), size), m_icon);
    }
}

void FamilySearchCompareTableUserActionView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_mouseIsInside) {
        m_mouseIsInside = true;
        update();
    }
}

void FamilySearchCompareTableUserActionView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_mouseIsInside) {
        m_mouseIsInside = false;
        update();
    }
}

void FamilySearchCompareTableUserActionView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseIsDown = true;
    m_mouseIsDownInside = true;
    update();
}

void FamilySearchCompareTableUserActionView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_mouseIsDown)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_mouseIsDownInside) {
        m_mouseIsDownInside = inside;
        update();
    }
}

void FamilySearchCompareTableUserActionView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The position is tested again at release, since the last move event may be older than the
    // release.
    const bool run = m_mouseIsDown && m_mouseIsDownInside && rect().contains(event->position().toPoint());
    m_mouseIsDown = false;
    m_mouseIsDownInside = false;
    update();
    if (!run || !m_userAction)
        return;
    // Keeps the action alive through its own callback, which may tear this entry down. No member
    // is touched after the call for the same reason.
    const FamilySearchCompareTableUserActionPtr action = m_userAction;
    if (action->didClick())
        action->didClick()();
    // Runs after the action and also when the action has no callback, so a click closes the
    // popovers either way.
    BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
}

// --- The list -------------------------------------------------------------------------------

FamilySearchCompareTableUserActionsView::FamilySearchCompareTableUserActionsView(
    const QList<FamilySearchCompareTableUserActionPtr> &userActions, QWidget *parent)
    : QWidget(parent), m_userActions(userActions)
{
    rebuild();
}

FamilySearchCompareTableUserActionsView::~FamilySearchCompareTableUserActionsView()
{
    teardown();
}

void FamilySearchCompareTableUserActionsView::teardown()
{
    // The entries let go of their actions but remain as child widgets, which Qt deletes together
    // with the list.
    for (FamilySearchCompareTableUserActionView *view : std::as_const(m_userActionViews))
        view->teardown();
    m_userActions.clear();
}

void FamilySearchCompareTableUserActionsView::rebuild()
{
    for (FamilySearchCompareTableUserActionView *view : std::as_const(m_userActionViews)) {
        view->teardown();
        view->deleteLater();
    }
    m_userActionViews.clear();
    // One view per action in the same order, null actions included; the stacking follows this
    // order.
    for (const FamilySearchCompareTableUserActionPtr &action : std::as_const(m_userActions))
        m_userActionViews << new FamilySearchCompareTableUserActionView(action, this);
}

int FamilySearchCompareTableUserActionsView::requiredHeightForWidth(int width) const
{
    int total = 0;
    int entries = 0;
    for (FamilySearchCompareTableUserActionView *view : m_userActionViews) {
        const int h = view->requiredHeightForWidth(width - 2 * Inset);
        total += h;
        ++entries;
    }
    // If no entry has anything to show, the margins are dropped too and the list asks for no
    // height.
    if (total <= 0)
        return 0;
    // Gaps lie between entries, not after the last one: heights of 44 and 30 give 74 + 10 + 12 =
    // 96.
    return total + (entries - 1) * 10 + 2 * Inset;
}

void FamilySearchCompareTableUserActionsView::resizeEvent(QResizeEvent *)
{
    int y = Inset;
    // Same inner width, gap and order as in requiredHeightForWidth(); if they differed, the last
    // entries would be cut off or leave a hole. An entry of height 0 still takes its gap of 10 in
    // both.
    for (FamilySearchCompareTableUserActionView *view : std::as_const(m_userActionViews)) {
        const int h = view->requiredHeightForWidth(width() - 2 * Inset);
        view->setGeometry(Inset, y, width() - 2 * Inset, h);
        y += h + 10;
    }
}
