/*
 * Draws one value of a comparison, with its text lines and icon, and keeps a child button for each
 * usable action. Data comes in through update(), which copies texts, icon and display mode from
 * the cell description, matches buttons to actions by identifier and then lays out again if
 * needed. layoutForWidth() computes the geometry for a width and caches the last result, so height
 * queries, layoutViews() and painting rest on the same numbers. Whoever changes a text, the icon,
 * the buttons or the column must drop that cache before calling layoutViews(). Painting uses only
 * the stored frames, while mouse events switch the buttons and run the click callback.
 */
#include "familysearch/FamilySearchCompareTableCellView.h"

#include "familysearch/FamilySearchCompareTableUserActionButton.h"
#include "familysearch/FamilySearchCompareTableView.h"
#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <tuple>

namespace {

// Rounds halves away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double v)
{
    return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// A null icon stays null, and layoutForWidth() relies on that to reserve no icon space.
QImage tintedIcon(const QImage &icon)
{
    return icon.isNull() ? QImage()
                         : TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, CommonColorsHelper::secondaryLabelColor());
}

} // namespace

// The rectangle is drawn in by one pixel on each side so that its smoothed edge stays within the
// widget. A child widget paints after its parent, so the cell's own text shows through this fill;
// the low alpha is what keeps it readable.
void FamilySearchCompareTableCellViewBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    QColor tint = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    tint.setAlphaF(0.3);
    painter.fillPath(path, tint);
}

FamilySearchCompareTableCellView::FamilySearchCompareTableCellView(
    const FamilySearchCompareTableBaseCellDescriptionPtr &cellDescription, FamilySearchCompareTableView *compareTableView,
    QWidget *parent)
    : QWidget(parent), m_cellDescription(cellDescription), m_compareTableView(compareTableView)
{
}

FamilySearchCompareTableCellView::~FamilySearchCompareTableCellView()
{
    teardown();
}

// Lets go of the description first, after which update() answers false and clicks do nothing. The
// destructor calls this too; after an earlier call it finds the lists empty and the pointers null.
void FamilySearchCompareTableCellView::teardown()
{
    m_cellDescription.reset();
    m_compareTableView.clear();
    // The deletion is deferred, so a button that is still handling an event can finish it.
    for (FamilySearchCompareTableUserActionButton *button : std::as_const(m_userActionButtons)) {
        button->teardown();
        button->deleteLater();
    }
    m_userActionButtons.clear();
    m_identifierToUserActionButtonMap.clear();
    if (m_backgroundView)
        m_backgroundView->deleteLater();
    m_backgroundView.clear();
}

// paintEvent() draws with this font, while measured() may take its metrics from the table. The two
// have to agree, or the text wraps differently from the space laid out for it.
QFont FamilySearchCompareTableCellView::mainFont()
{
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}

QFont FamilySearchCompareTableCellView::addendumFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

QFont FamilySearchCompareTableCellView::subFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

QRect FamilySearchCompareTableCellView::positionLabelInRect(const QRectF &rect)
{
    return QRect(roundHalfAway(rect.x()), roundHalfAway(rect.y() - 2), int(std::ceil(rect.width())),
                 int(std::ceil(rect.height())));
}

// Before the first update() the mode is -1, which falls to the fainter colour.
QColor FamilySearchCompareTableCellView::mainTextColor() const
{
    const int mode = m_displayMode;
    return mode == 0 || mode == 2 || mode == 3 ? CommonColorsHelper::labelColor() : CommonColorsHelper::secondaryLabelColor();
}

// Stays one step fainter than mainTextColor() in either case, so the smaller lines remain
// subordinate.
QColor FamilySearchCompareTableCellView::subTextColor() const
{
    const int mode = m_displayMode;
    return mode == 0 || mode == 2 || mode == 3 ? CommonColorsHelper::secondaryLabelColor() : CommonColorsHelper::tertiaryLabelColor();
}

// The cached layout is keyed by width alone, so a change of column has to drop it by hand. The
// repaint is called as QWidget::update() because this class's own update() hides it and would read
// the description instead.
void FamilySearchCompareTableCellView::setIsPositionedInRightColumn(bool right)
{
    if (m_isPositionedInRightColumn == right)
        return;
    m_isPositionedInRightColumn = right;
    m_cachedWidth = -1;
    layoutViews();
    QWidget::update();
}

// Tints from the untinted source, so colours don't build up over repeated changes. The layout asks
// only whether there is an icon, so the cached one stays valid.
void FamilySearchCompareTableCellView::appearanceDidChange()
{
    if (!m_iconSource.isNull())
        m_icon = tintedIcon(m_iconSource);
    QWidget::update();
}

// Tells two kinds of change apart: "changed" drops the cached layout and places things again,
// "repaint" only draws again. Either one makes the answer true. The buttons are checked on each
// call, even when the revision is the same.
bool FamilySearchCompareTableCellView::update()
{
    if (!m_cellDescription)
        return false;
    const FamilySearchCompareTableBaseCellDescription &d = *m_cellDescription;
    bool changed = false;
    bool repaint = false;
    // Texts, icon and highlight only when the description changed since the last update.
    if (d.revision() != m_seenRevision) {
        m_seenRevision = d.revision();
        // Highlight and colours: a repaint, the layout stays.
        const int mode = d.displayMode();
        const bool highlighted = mode == FamilySearchCompareTableBaseCellDescription::HighlightedDisplayMode;
        if (highlighted && !m_backgroundView) {
            m_backgroundView = new FamilySearchCompareTableCellViewBackgroundView(this);
            m_backgroundView->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_backgroundView->setGeometry(rect());
            // Keeps the highlight below the sibling buttons. The show() that follows is needed
            // because a child added to a widget already on screen starts hidden.
            m_backgroundView->lower();
            m_backgroundView->show();
        } else if (m_backgroundView && m_backgroundView->isHidden() == highlighted) {
            if (highlighted && m_backgroundView->geometry() != rect())
                m_backgroundView->setGeometry(rect());
            m_backgroundView->setVisible(highlighted);
        }
        if (mode != m_displayMode) {
            m_displayMode = mode;
            repaint = true;
        }
        // Texts and icon.
        auto take = [&changed](QString &kept, const QString &now) {
            if (kept != now) {
                kept = now;
                changed = true;
            }
        };
        take(m_main, d.mainTextDescription());
        take(m_addendum, d.mainTextDescriptionAddendum());
        take(m_sub1, d.textSubDescription1());
        take(m_sub2, d.textSubDescription2());
        const QImage icon = d.platformIconForMainTextDescription();
        // The cache key spares a comparison of pixels. Copies sharing the same image data have the
        // same key, while an equal image built anew counts as a change.
        const qint64 iconKey = icon.isNull() ? 0 : icon.cacheKey();
        if (iconKey != m_iconSourceKey) {
            m_iconSourceKey = iconKey;
            m_iconSource = icon;
            m_icon = tintedIcon(icon);
            changed = true;
        }
    }
    // Buttons, in the order of the actions; those whose action went are removed.
    QList<FamilySearchCompareTableUserActionButton *> ordered;
    QSet<QString> kept;
    const QList<FamilySearchCompareTableUserActionPtr> &actions = d.userActions();
    // The same actions in the same order: the buttons only take their actions' state.
    bool sameActions = actions.size() == m_userActionButtons.size()
                       && m_identifierToUserActionButtonMap.size() == m_userActionButtons.size();
    // The identifier is compared with the object name given at creation, since the same action
    // object could carry a different identifier by now, and the map would then hold the button
    // under the old key.
    for (qsizetype i = 0; sameActions && i < actions.size(); ++i)
        sameActions = actions.at(i) && m_userActionButtons.at(i)->userAction() == actions.at(i)
                      && m_userActionButtons.at(i)->objectName() == actions.at(i)->identifier();
    if (sameActions) {
        for (qsizetype i = 0; i < actions.size(); ++i) {
            m_userActionButtons.at(i)->setUserAction(actions.at(i));
            m_userActionButtons.at(i)->setHiddenIfNoFloatingWidgetsAttached(!m_mouseIsInside);
        }
        if (changed) {
            m_cachedWidth = -1;
            layoutViews();
        }
        if (changed || repaint)
            QWidget::update();
        return changed || repaint;
    }
    for (const FamilySearchCompareTableUserActionPtr &action : actions) {
        // For a repeated identifier the first action wins, and the later ones are skipped.
        if (!action || action->identifier().isEmpty() || kept.contains(action->identifier()))
            continue;
        kept.insert(action->identifier());
        FamilySearchCompareTableUserActionButton *button = findButtonForIdentifier(action->identifier());
        if (button) {
            button->setUserAction(action);
        } else {
            button = findOrCreateButtonForUserAction(action);
            changed = true;
        }
        ordered << button;
        button->setHiddenIfNoFloatingWidgetsAttached(!m_mouseIsInside);
    }
    // The pointer is read before erase() invalidates the iterator, and erase() returns the next
    // one to continue from. The button is hidden at once because deleteLater() takes effect only
    // back in the event loop.
    for (auto it = m_identifierToUserActionButtonMap.begin(); it != m_identifierToUserActionButtonMap.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        FamilySearchCompareTableUserActionButton *button = it.value();
        it = m_identifierToUserActionButtonMap.erase(it);
        button->teardown();
        button->hide();
        button->deleteLater();
        changed = true;
    }
    // Also catches a mere change of order, such as a, b becoming b, a, where no button was made or
    // removed. Storing the new list also drops the pointers to the buttons removed above, before
    // the layout walks it.
    if (ordered != m_userActionButtons) {
        m_userActionButtons = ordered;
        changed = true;
    }
    if (changed) {
        // Must come before layoutViews(), which would otherwise get the old layout back for the
        // unchanged width.
        m_cachedWidth = -1;
        layoutViews();
    }
    if (changed || repaint)
        QWidget::update();
    return changed || repaint;
}

// Wraps the text to the width and remembers the result in the slot. The font is not part of the
// comparison, so a slot must be used with one role only. Callers use just the size, since right
// alignment moves the rectangle's x.
QRect FamilySearchCompareTableCellView::measured(TextMeasurement &slot, FontRole role, const QString &text, int width,
                                                 int flags) const
{
    if (text.isEmpty())
        return QRect();
    // A very narrow cell can leave a bound of zero or less; one pixel keeps the measurement
    // meaningful.
    width = qMax(1, width);
    if (slot.width == width && slot.flags == flags && slot.text == text)
        return slot.rect;
    QFontMetrics metrics = m_compareTableView ? m_compareTableView->cellFontMetrics(int(role))
                                              : QFontMetrics(role == MainFont ? mainFont() : role == AddendumFont ? addendumFont() : subFont());
    slot.text = text;
    slot.width = width;
    slot.flags = flags;
    // The height of 100 is no limit: wrapped text that needs more gives a taller rectangle.
    slot.rect = metrics.boundingRect(QRect(0, 0, width, 100), flags | Qt::TextWordWrap, text);
    return slot.rect;
}

FamilySearchCompareTableUserActionButton *FamilySearchCompareTableCellView::findButtonForIdentifier(const QString &identifier) const
{
    return m_identifierToUserActionButtonMap.value(identifier);
}

// Answers null without an action or identifier. A new button goes into the map only; update() puts
// it in the ordered list, and until then the layout gives it no place.
FamilySearchCompareTableUserActionButton *
FamilySearchCompareTableCellView::findOrCreateButtonForUserAction(const FamilySearchCompareTableUserActionPtr &action)
{
    if (!action || action->identifier().isEmpty())
        return nullptr;
    if (FamilySearchCompareTableUserActionButton *button = findButtonForIdentifier(action->identifier())) {
        button->setUserAction(action);
        return button;
    }
    auto *button = new FamilySearchCompareTableUserActionButton(action, this);
    button->setObjectName(action->identifier());
    m_identifierToUserActionButtonMap.insert(action->identifier(), button);
    button->setHiddenIfNoFloatingWidgetsAttached(!m_mouseIsInside);
    return button;
}

// Computes frames without moving any widget. Only the last width is kept, so asking for another
// width replaces the cached layout.
FamilySearchCompareTableCellView::Layout FamilySearchCompareTableCellView::layoutForWidth(int width) const
{
    if (m_cachedWidth == width)
        return m_cached;
    Layout layout;
    const QSize buttonSize = FamilySearchCompareTableUserActionButton::requiredSize();
    int leftWidth = 0, rightWidth = 0, tallest = 0;
    QList<bool> atLeftEdge;
    for (FamilySearchCompareTableUserActionButton *button : m_userActionButtons) {
        const bool innermost = button->userAction() && button->userAction()->shouldBePositionedInnermost();
        // Innermost means toward the centre: the right edge of a left-column cell and the left
        // edge of a right-column cell. Other buttons go to the outer edge.
        const bool left = m_isPositionedInRightColumn == innermost;
        atLeftEdge << left;
        (left ? leftWidth : rightWidth) += buttonSize.width();
        tallest = qMax(tallest, buttonSize.height());
    }
    const int leftBand = leftWidth > 0 ? leftWidth + XInsets : 0;
    const int rightBand = rightWidth > 0 ? rightWidth + XInsets : 0;
    const int x0 = leftBand + XInsets;
    // The width left for text. At width 300 without buttons, x0 is 10 and t is 280; with 20 pixels
    // of buttons on the left, the band is 30, x0 is 40 and t is 250.
    const int t = width - leftBand - 2 * XInsets - rightBand;
    const bool right = m_isPositionedInRightColumn;
    const bool hasIcon = !m_icon.isNull();
    int y = YInsets;

    const int addendumFlags = right ? Qt::AlignRight : Qt::AlignLeft;
    QRect addendum = measured(m_addendumMeasurement, AddendumFont, m_addendum, t, addendumFlags);
    // An addendum wider than half the space is wrapped to that half, so the main text keeps room:
    // with t at 280, one of 180 is measured again at 140. The separate slot keeps both
    // measurements cached.
    if (!m_addendum.isEmpty() && addendum.width() > t / 2)
        addendum = measured(m_narrowAddendumMeasurement, AddendumFont, m_addendum, t / 2, addendumFlags);
    // With t at 280, an addendum of 100 and an icon, the main text gets 280 - 100 - 2 - 20 = 158.
    const int mainWidthBound = (m_addendum.isEmpty() ? t : t - addendum.width() - 2) - (hasIcon ? 20 : 0);
    const QRect main = measured(m_mainMeasurement, MainFont, m_main, mainWidthBound, right ? Qt::AlignLeft : Qt::AlignRight);
    // Follows the main text's height less 2. Without main text that would be negative, so 16 is
    // used.
    const int iconHeight = hasIcon ? (main.height() - 2 > 0 ? main.height() - 2 : 16) : 0;
    if (!m_main.isEmpty() || !m_addendum.isEmpty() || hasIcon) {
        if (!right) {
            // In the left column the main text ends at the inner edge with the icon just before
            // it, and the addendum starts at the outer edge. The other branch mirrors the two
            // ends, but the icon still precedes the text.
            const int mainX = x0 + t - main.width();
            if (!m_main.isEmpty())
                layout.main = positionLabelInRect(QRectF(mainX, y, main.width(), main.height()));
            if (hasIcon)
                layout.icon = QRect(mainX - 20, y, 20, iconHeight);
            if (!m_addendum.isEmpty())
                layout.addendum = positionLabelInRect(QRectF(x0, y, addendum.width(), addendum.height()));
        } else {
            if (hasIcon)
                layout.icon = QRect(x0, y, 20, iconHeight);
            if (!m_main.isEmpty())
                layout.main = positionLabelInRect(QRectF(hasIcon ? x0 + 20 : x0, y, main.width(), main.height()));
            if (!m_addendum.isEmpty())
                layout.addendum = positionLabelInRect(QRectF(x0 + t - addendum.width(), y, addendum.width(), addendum.height()));
        }
        // The tallest item sets the height of the line. Without a first line y stays at the top
        // inset, so the smaller lines move up.
        y += InterLabelSpacing + qMax(qMax(main.height(), addendum.height()), iconHeight);
    }
    for (const auto &[text, frame, slot] : {std::tuple{&m_sub1, &layout.sub1, &m_sub1Measurement},
                                            std::tuple{&m_sub2, &layout.sub2, &m_sub2Measurement}}) {
        if (text->isEmpty())
            continue;
        const QRect sub = measured(*slot, SubFont, *text, t, right ? Qt::AlignLeft : Qt::AlignRight);
        *frame = positionLabelInRect(QRectF(x0, y, t, sub.height()));
        y += sub.height() + InterLabelSpacing;
    }
    // Here y already includes the spacing after the last line: a main text 16 high and one smaller
    // line of 14 give 6 + 2 + 16 + 14 + 2 = 40. Taller buttons raise the height to their own.
    layout.height = qMax(y, tallest);
    // Buttons: the left group from the left inset rightwards, the right group from the right
    // inset leftwards (its first button outermost), all centred on the height.
    int leftX = XInsets;
    int rightX = width - XInsets;
    // Adds one rectangle per button in list order, because layoutViews() pairs the two by index.
    for (int i = 0; i < m_userActionButtons.size(); ++i) {
        const int by = layout.height / 2 - buttonSize.height() / 2;
        if (atLeftEdge[i]) {
            layout.buttons << QRect(QPoint(leftX, by), buttonSize);
            leftX += buttonSize.width();
        } else {
            rightX -= buttonSize.width();
            layout.buttons << QRect(QPoint(rightX, by), buttonSize);
        }
    }
    m_cached = layout;
    m_cachedWidth = width;
    return layout;
}

int FamilySearchCompareTableCellView::requiredHeightForWidth(int width)
{
    return layoutForWidth(width).height;
}

// Applies the layout for the present width. Buttons and highlight are moved only if their geometry
// differs, which spares needless move and resize events.
void FamilySearchCompareTableCellView::layoutViews()
{
    const Layout layout = layoutForWidth(width());
    m_mainFrame = layout.main;
    m_addendumFrame = layout.addendum;
    m_sub1Frame = layout.sub1;
    m_sub2Frame = layout.sub2;
    m_iconFrame = layout.icon;
    for (int i = 0; i < m_userActionButtons.size() && i < layout.buttons.size(); ++i)
        if (m_userActionButtons[i]->geometry() != layout.buttons[i])
            m_userActionButtons[i]->setGeometry(layout.buttons[i]);
    if (m_backgroundView && m_backgroundView->geometry() != rect())
        m_backgroundView->setGeometry(rect());
}

void FamilySearchCompareTableCellView::resizeEvent(QResizeEvent *)
{
    layoutViews();
}

void FamilySearchCompareTableCellView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool right = m_isPositionedInRightColumn;
    const int flags = Qt::TextWordWrap | Qt::AlignTop;
    painter.setPen(mainTextColor());
    if (!m_mainFrame.isEmpty()) {
        // The frame is drawn one pixel wider than measured, which gives the wrapping some slack.
        // The smaller lines go without, as their frames span the full text width.
        painter.setFont(mainFont());
        painter.drawText(m_mainFrame.adjusted(0, 0, 1, 0), flags | (right ? Qt::AlignLeft : Qt::AlignRight), m_main);
    }
    if (!m_addendumFrame.isEmpty()) {
        painter.setFont(addendumFont());
        painter.drawText(m_addendumFrame.adjusted(0, 0, 1, 0), flags | (right ? Qt::AlignRight : Qt::AlignLeft), m_addendum);
    }
    painter.setPen(subTextColor());
    painter.setFont(subFont());
    for (const auto &[frame, text] : {std::pair{m_sub1Frame, &m_sub1}, std::pair{m_sub2Frame, &m_sub2}})
        if (!frame.isEmpty())
            painter.drawText(frame, flags | (right ? Qt::AlignLeft : Qt::AlignRight), *text);
    if (!m_iconFrame.isEmpty() && !m_icon.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fits the icon into its frame less a margin and centres it: a frame of 20 by 14 leaves 16
        // by 12, so a square icon becomes 12 by 12, offset by 4 and 1.
        const QSize size = m_icon.size().scaled(m_iconFrame.size() - QSize(4, 2), Qt::KeepAspectRatio);
        const QRect target(m_iconFrame.x() + (m_iconFrame.width() - size.width()) / 2,
                           m_iconFrame.y() + (m_iconFrame.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, m_icon);
    }
}

void FamilySearchCompareTableCellView::setButtonsHidden(bool hidden)
{
    for (FamilySearchCompareTableUserActionButton *button : std::as_const(m_userActionButtons))
        button->setHiddenIfNoFloatingWidgetsAttached(hidden);
}

void FamilySearchCompareTableCellView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_mouseIsInside)
        return;
    // Set before the buttons are told, and kept because update() reads it to give buttons the
    // state that fits the mouse.
    m_mouseIsInside = true;
    setButtonsHidden(false);
}

void FamilySearchCompareTableCellView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!m_mouseIsInside)
        return;
    m_mouseIsInside = false;
    setButtonsHidden(true);
}

void FamilySearchCompareTableCellView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_cellDescription
        && m_cellDescription->didClickOnCell()) {
        // Works on a copy of the callback, as running it may lead to teardown(), which releases
        // the description that holds it.
        const auto callback = m_cellDescription->didClickOnCell();
        callback();
    }
}
