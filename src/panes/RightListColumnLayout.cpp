/*
 * Computes where a main column, a splitter and a list column at the right lie, all from one
 * number, the splitter's offset. The offset comes from the live splitter or from the user
 * defaults, is changed by dragging, and is clamped wherever it is read or written here.
 * rectOfColumn takes the offset as given, so callers pass it one that is already limited, such as
 * the result of storedOffset.
 */
#include "panes/RightListColumnLayout.h"

#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "platform/UserDefaults.h"

#include <algorithm>

int RightListColumnLayout::limitedOffset(int offset) const
{
    // std::clamp requires minimumOffset to be no greater than maximumOffset; otherwise the
    // behaviour is undefined.
    return std::clamp(offset, minimumOffset, maximumOffset);
}

int RightListColumnLayout::storedOffset(const BaseFunctionPaneController *pane) const
{
    if (FunctionPaneContainerView *view = pane ? pane->functionPaneContainerView() : nullptr)
        if (FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(splitterIdentifier))
            return limitedOffset(splitter->offset());
    // Without a stored entry the value converts to 0, which is then clamped like any other offset.
    const QVariantMap stored = UserDefaults::standardUserDefaults().dictionaryForKey(
        QStringLiteral("SplitterUserInfo_%1_%2").arg(pane ? pane->className() : QString(), splitterIdentifier));
    return limitedOffset(stored.value(QStringLiteral("offset")).toInt());
}

QRect RightListColumnLayout::rectOfColumn(const QString &columnClassName, const QRect &bounds, int offset) const
{
    // For bounds at x 0 with width 1000, listWidth 260 and offset 20, p is 760: the main column
    // covers 0 to 759, the splitter gets pixel 760, and the list starts at 761 with width 239. A
    // larger offset therefore narrows the list.
    const int p = bounds.width() - listWidth + offset;
    if (columnClassName == mainColumnClassName)
        return QRect(bounds.x(), bounds.y(), p, bounds.height());
    if (columnClassName == listColumnClassName)
        return QRect(p + 1, bounds.y(), bounds.width() - p - 1, bounds.height());
    return {};
}

FunctionPaneContainerViewSplitterView *RightListColumnLayout::makeSplitter(BaseFunctionPaneController *pane) const
{
    FunctionPaneContainerView *view = pane ? pane->functionPaneContainerView() : nullptr;
    if (!view)
        return nullptr;
    auto *splitter = new FunctionPaneContainerViewSplitterView(splitterIdentifier, FunctionPaneContainerViewSplitterView::Vertical,
                                                               pane);
    splitter->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(listColumnClassName),
                                                          FunctionPaneContainerViewSplitterView::MinXEdge);
    splitter->setSetsRightMarginForBars(true);
    // The range may differ from the one the offset was saved under. An offset already in range is
    // not written again.
    if (splitter->offset() != limitedOffset(splitter->offset()))
        splitter->setOffset(limitedOffset(splitter->offset()));
    return splitter;
}

int RightListColumnLayout::positionOfSplitter(const FunctionPaneContainerViewSplitterView *splitter, const QRect &bounds) const
{
    if (!splitter || splitter->identifier() != splitterIdentifier)
        return -1;
    // Must stay the same formula as p in rectOfColumn, or the splitter leaves the one-pixel gap
    // between the columns.
    return bounds.width() - listWidth + limitedOffset(splitter->offset());
}

void RightListColumnLayout::splitterDragged(FunctionPaneContainerViewSplitterView *splitter, int delta) const
{
    // With a maximum of 100, offset 90 and delta 30 give 100, so a drag stops at the end of the
    // range.
    if (splitter && splitter->identifier() == splitterIdentifier)
        splitter->setOffset(limitedOffset(splitter->offset() + delta));
}
