/*
 * Turns input and state of a tree viewer into calls and drawing that do not depend on how the
 * cards are projected. Clicks and hovers become delegate calls, the rectangles of a card's round
 * buttons are worked out and painted, and the options for drawing cards are gathered from the tree
 * view, its configuration and the app's colors. A viewer such as the 3D one passes in card
 * rectangles already in its own screen coordinates. The same button rectangles have to serve for
 * painting and for hit testing, or clicks would miss what is drawn.
 */
#include "InteractiveTreeViewBaseViewer.h"

#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "core/trees/InteractiveTreeViewRenderer.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QPainter>
#include <QPainterPath>

InteractiveTreeViewBaseViewer::InteractiveTreeViewBaseViewer(InteractiveTreeView *treeView)
    : QWidget(treeView)
    , m_treeView(treeView)
{
}

InteractiveTreeViewBaseViewer::~InteractiveTreeViewBaseViewer() = default;

// Clears only the pointer: the QWidget parent set in the constructor stays, so Qt's parent still
// deletes this widget.
void InteractiveTreeViewBaseViewer::teardown()
{
    m_treeView = nullptr;
}

// Null info means the click hit no card. A right click ends after its own delegate call; every
// other button takes the ordinary click path.
void InteractiveTreeViewBaseViewer::reportClick(InteractiveTreeViewBaseInfo *info, const QPointF &point,
                                                Qt::MouseButton button, int clickCount)
{
    InteractiveTreeView *view = treeView();
    InteractiveTreeViewDelegate *delegate = view ? view->delegate() : nullptr;
    if (!delegate)
        return;
    if (button == Qt::RightButton) {
        if (info)
            delegate->interactiveTreeViewDidRightClickOnInfo(view, info, clickCount);
        else
            delegate->interactiveTreeViewDidRightClickIntoEmptySpace(view, clickCount);
        return;
    }
    if (!info) {
        delegate->interactiveTreeViewDidClickIntoEmptySpace(view, clickCount, point);
        return;
    }
    // Only a click count of 1 can go on to the actions, so a click reported with count 2 does not
    // ask for them again.
    delegate->interactiveTreeViewDidClickOnInfo(view, info, clickCount, point);
    // An "add" card offers its actions at once.
    if (clickCount == 1 && info->kind() == InteractiveTreeViewBaseInfo::AddRelativeKind
        && view->infoContainer()->infos().size() > size_t(info->index())
        && view->infoContainer()->infos()[size_t(info->index())].get() == info)
        delegate->interactiveTreeViewWantsToPresentActionInfo(view, info, info->availableActions(), point);
}


// Returns true when a button used the click, so that the caller can tell it from a click on the
// card itself. A button the card lacks comes as an empty rectangle, which contains no point and so
// needs no check of its own.
bool InteractiveTreeViewBaseViewer::reportOverlayButtonClick(InteractiveTreeViewBaseInfo *hovered,
                                                             const QRectF &focusButton,
                                                             const QRectF &actionsButton,
                                                             const QPointF &point)
{
    InteractiveTreeView *view = treeView();
    InteractiveTreeViewDelegate *delegate = view ? view->delegate() : nullptr;
    if (!delegate || !hovered)
        return false;
    if (focusButton.contains(point)) {
        delegate->interactiveTreeViewDidClickOnFocusOnPersonInfo(view, hovered);
        return true;
    }
    if (actionsButton.contains(point)) {
        delegate->interactiveTreeViewWantsToPresentActionInfo(view, hovered, hovered->availableActions(), point);
        return true;
    }
    return false;
}

// Leaves its render hint and pen set on the painter; anything drawn later with it inherits them.
void InteractiveTreeViewBaseViewer::paintOverlayButtons(QPainter &painter, InteractiveTreeViewRenderer &renderer,
                                                        const QRectF &focusButton,
                                                        const QRectF &actionsButton,
                                                        const InteractiveTreeViewRenderOptions &options)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = options.accentColor;
    auto button = [&](const QRectF &r, const QString &icon) {
        if (r.isEmpty())
            return;
        QPainterPath path;
        path.addEllipse(r);
        painter.fillPath(path, options.dark ? QColor(0x3a, 0x3d, 0x44) : QColor(0xff, 0xff, 0xff));
        painter.setPen(QPen(tint, 1.2));
        painter.drawPath(path);
        // The icon is scaled into the circle's rectangle less 5 on each side, which keeps its
        // corners away from the outline.
        painter.drawImage(r.adjusted(5, 5, -5, -5), renderer.tintedMask(icon, 28, tint));
    };
    button(focusButton, QStringLiteral("InteractiveTreeFocusIcon"));
    button(actionsButton, QStringLiteral("InteractiveTreeActionsIcon"));
}

void InteractiveTreeViewBaseViewer::paintTruncatedNotice(QPainter &painter, bool dark)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QString notice = L10n::core(QStringLiteral("_InteractiveTreeView_TruncatedNotice"),
                                      QStringLiteral("CoreInteractiveTreeView"));
    // The same font must be set and measured, or the pill would not fit its text.
    QFont f = painter.font();
    f.setPixelSize(12);
    painter.setFont(f);
    const QMargins insets = treeView() ? treeView()->edgeInsets() : QMargins();
    // With a height of 600 and no insets the box runs from 564 to 588, leaving 12 below it.
    const QRectF box(insets.left() + 12, height() - insets.bottom() - 36,
                     width() - insets.left() - insets.right() - 24, 24);
    QPainterPath path;
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(notice) + 24;
    // Centered in the box, with 12 of padding at each end: in a view 800 wide without insets, text
    // 200 wide gives a pill from 288 to 512. The corner radius is half the height of 24, so the
    // ends are round.
    const QRectF pill(box.center().x() - textWidth / 2, box.top(), textWidth, box.height());
    path.addRoundedRect(pill, 12, 12);
    painter.fillPath(path, dark ? QColor(0x3a, 0x3d, 0x44, 230) : QColor(0xff, 0xff, 0xff, 230));
    painter.setPen(dark ? QColor(0xe0, 0xe0, 0xe0) : QColor(0x40, 0x40, 0x40));
    painter.drawText(pill, Qt::AlignCenter, notice);
}

QRectF InteractiveTreeViewBaseViewer::focusButtonRectOnCard(const InteractiveTreeViewBaseInfo *info,
                                                           const QRectF &card)
{
    if (!info || card.isEmpty() || info->kind() != InteractiveTreeViewBaseInfo::PersonKind)
        return {};
    // Leaves room for the actions button on its right. With a button size of 20 and a card ending
    // at 200, this one spans 152 to 172 and the other 176 to 196, a gap of 4.
    return QRectF(card.right() - 2 * OverlayButtonSize - 8, card.top() - OverlayButtonSize / 2,
                  OverlayButtonSize, OverlayButtonSize);
}

QRectF InteractiveTreeViewBaseViewer::actionsButtonRectOnCard(const InteractiveTreeViewBaseInfo *info,
                                                             const QRectF &card)
{
    if (!info || card.isEmpty() || !info->isCard())
        return {};
    // Centered on the card's top edge, so its upper half lies outside the card and a hit test on
    // the card alone would miss it.
    return QRectF(card.right() - OverlayButtonSize - 4, card.top() - OverlayButtonSize / 2,
                  OverlayButtonSize, OverlayButtonSize);
}

// Without a tree view or configuration the show flags keep the defaults of the options type.
// Colors are read on each call, so a change of appearance reaches the next options built.
InteractiveTreeViewRenderOptions InteractiveTreeViewBaseViewer::renderOptionsWithZoom(
    qreal zoom, bool forScreen, const InteractiveTreeViewBaseInfo *hovered) const
{
    InteractiveTreeViewRenderOptions options;
    options.zoom = zoom;
    options.dark = CommonColorsHelper::isDarkAppearance();
    options.accentColor = CommonColorsHelper::generalAppTintColor();
    InteractiveTreeView *view = treeView();
    if (InteractiveTreeViewConfiguration *c = view ? view->configuration() : nullptr) {
        options.showPhotos = c->showPhotos();
        options.showDates = c->showDates();
        options.showPlaces = c->showPlaces();
    }
    if (view) {
        options.rootInfo = view->rootObjectInfo();
        // Selection and hover belong to the live view only; other output, with forScreen false,
        // carries neither mark, but still gets the root.
        if (forScreen) {
            const auto selected = view->selectedInfos();
            options.selectedInfos.assign(selected.begin(), selected.end());
        }
    }
    if (forScreen)
        options.hoveredInfo = hovered;
    return options;
}

// Null info is passed on as it is.
void InteractiveTreeViewBaseViewer::reportHover(InteractiveTreeViewBaseInfo *info)
{
    if (treeView() && treeView()->delegate())
        treeView()->delegate()->interactiveTreeViewDidHoverInfo(treeView(), info);
}
