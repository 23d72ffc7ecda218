/*
 * Turns a list of layoutables and a width into frames and a total height. The width first selects
 * a strategy, then one of four placing functions walks the participating items in order, asks each
 * for its height at the width it was given, and records a frame. The placing functions change
 * nothing in the items; frames are handed out only in a second pass, when the caller asks for it.
 * The strategies are the only state kept between calls.
 */
#include "UserInterfaceLayouter.h"

#include "core/forms/UserInterfaceLayoutable.h"

#include <algorithm>

UserInterfaceLayouter::UserInterfaceLayouter() = default;

UserInterfaceLayouter::~UserInterfaceLayouter()
{
    teardown();
}

void UserInterfaceLayouter::setLayoutStrategies(const UserInterfaceLayoutStrategies &strategies)
{
    m_strategies = strategies;
}

UserInterfaceLayoutStrategy UserInterfaceLayouter::strategyForWidth(int width) const
{
    if (m_strategies.isEmpty())
        return UserInterfaceLayoutStrategy();
    const UserInterfaceLayoutStrategy *best = nullptr;
    for (const UserInterfaceLayoutStrategy &s : m_strategies) {
        // The comparison is strict, so of two strategies with the same minimumWidth the earlier
        // one wins. With minimum widths 0, 400 and 800, a width of 600 selects 400. The width is
        // the full one, before margins are taken off.
        if (s.minimumWidth <= width && (!best || s.minimumWidth > best->minimumWidth))
            best = &s;
    }
    return best ? *best : m_strategies.first();
}

namespace {

struct Placement
{
    // One frame for each item passed in, in the same order; the assigning pass relies on this.
    std::vector<QRect> frames;
    int height = 0;
};

Placement placeVerticalStack(const std::vector<UserInterfaceLayoutable *> &items, int width,
                             const UserInterfaceLayoutStrategy &s)
{
    Placement p;
    const int x = s.margins.left();
    const int w = std::max(0, width - s.margins.left() - s.margins.right());
    int y = s.margins.top();
    for (UserInterfaceLayoutable *item : items) {
        // A negative height counts as zero, so an item can't pull the next one upwards.
        const int h = std::max(0, item->requiredHeightForWidth(w));
        p.frames.emplace_back(x, y, w, h);
        y += h + s.verticalSpacing;
    }
    // The loop adds a spacing after the last item too, which is taken off here. Heights 20 and 30
    // with spacing 6 and no margins bring y to 62, and the height is 56. This needs at least one
    // item, which calculateTargetFrames() ensures.
    p.height = y - s.verticalSpacing + s.margins.bottom();
    return p;
}

Placement placeRows(const std::vector<UserInterfaceLayoutable *> &items, int width,
                    const UserInterfaceLayoutStrategy &s)
{
    Placement p;
    const int left = s.margins.left();
    const int available = std::max(0, width - s.margins.left() - s.margins.right());
    int x = left;
    int y = s.margins.top();
    int rowHeight = 0;
    bool rowEmpty = true;
    for (UserInterfaceLayoutable *item : items) {
        int w = item->preferredWidth();
        // Capping the width at the available room means an item at the start of a row fits,
        // however wide it would like to be.
        if (w <= 0 || w > available)
            w = available;
        // The spacing after an item doesn't count against the row. With 300 available, spacing 8
        // and items 140 wide, the second ends at 288 and stays; the third would start at 296 and
        // wraps.
        if (!rowEmpty && x + w > left + available) {
            y += rowHeight + s.verticalSpacing;
            x = left;
            rowHeight = 0;
            rowEmpty = true;
        }
        const int h = std::max(0, item->requiredHeightForWidth(w));
        p.frames.emplace_back(x, y, w, h);
        rowHeight = std::max(rowHeight, h);
        x += w + s.horizontalSpacing;
        rowEmpty = false;
    }
    p.height = y + rowHeight + s.margins.bottom();
    return p;
}

// Column i of n across the available width; the last column takes what division leaves.
QRect columnSpan(int i, int n, int left, int available, int spacing)
{
    // Only x and width of the result matter; callers set y and height themselves. With 300
    // available, 3 columns and spacing 8, columnWidth is 284 / 3 = 94, the columns start at 0, 102
    // and 204, and the last is 96 wide, so the right edge is met exactly.
    const int columnWidth = std::max(0, (available - (n - 1) * spacing) / n);
    const int x = left + i * (columnWidth + spacing);
    const int w = i == n - 1 ? std::max(0, left + available - x) : columnWidth;
    return QRect(x, 0, w, 0);
}

Placement placeFixedColumns(const std::vector<UserInterfaceLayoutable *> &items, int width,
                            const UserInterfaceLayoutStrategy &s)
{
    Placement p;
    const int n = std::max(1, s.numberOfColumns);
    const int left = s.margins.left();
    const int available = std::max(0, width - s.margins.left() - s.margins.right());
    int y = s.margins.top();
    int rowHeight = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const int column = int(i % n);
        // A new row starts below the tallest item of the previous one; shorter items keep their
        // own height and are not stretched.
        if (column == 0 && i > 0) {
            y += rowHeight + s.verticalSpacing;
            rowHeight = 0;
        }
        const QRect span = columnSpan(column, n, left, available, s.horizontalSpacing);
        const int h = std::max(0, items[i]->requiredHeightForWidth(span.width()));
        p.frames.emplace_back(span.x(), y, span.width(), h);
        rowHeight = std::max(rowHeight, h);
    }
    p.height = y + rowHeight + s.margins.bottom();
    return p;
}

Placement placePackedColumns(const std::vector<UserInterfaceLayoutable *> &items, int width,
                             const UserInterfaceLayoutStrategy &s)
{
    Placement p;
    const int n = std::max(1, s.numberOfColumns);
    const int left = s.margins.left();
    const int available = std::max(0, width - s.margins.left() - s.margins.right());
    std::vector<int> bottoms(n, s.margins.top());
    std::vector<bool> used(n, false);
    for (UserInterfaceLayoutable *item : items) {
        int column = item->preferredColumnInPackedColumnLayoutStrategy(n);
        if (column < 0 || column >= n)
            column = int(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
        const QRect span = columnSpan(column, n, left, available, s.horizontalSpacing);
        // Spacing goes only between items of a column, not above its first. With two columns,
        // spacing 6 and heights 50, 20 and 30, the third item goes below the second at y 26 and
        // the height becomes 56.
        const int y = bottoms[column] + (used[column] ? s.verticalSpacing : 0);
        const int h = std::max(0, item->requiredHeightForWidth(span.width()));
        p.frames.emplace_back(span.x(), y, span.width(), h);
        bottoms[column] = y + h;
        used[column] = true;
    }
    p.height = *std::max_element(bottoms.begin(), bottoms.end()) + s.margins.bottom();
    return p;
}

} // namespace

std::vector<QRect> UserInterfaceLayouter::calculateTargetFrames(
    const std::vector<UserInterfaceLayoutable *> &layoutables, int width, int *height) const
{
    std::vector<UserInterfaceLayoutable *> items;
    items.reserve(layoutables.size());
    for (UserInterfaceLayoutable *l : layoutables)
        if (l && l->shouldParticipateInLayout())
            items.push_back(l);

    // Without participants the height is zero, margins included.
    if (items.empty()) {
        if (height)
            *height = 0;
        return {};
    }
    const UserInterfaceLayoutStrategy s = strategyForWidth(width);
    Placement p;
    switch (s.kind) {
    case UserInterfaceLayoutStrategy::Rows:
        p = placeRows(items, width, s);
        break;
    case UserInterfaceLayoutStrategy::FixedColumns:
        p = placeFixedColumns(items, width, s);
        break;
    case UserInterfaceLayoutStrategy::PackedColumns:
        p = placePackedColumns(items, width, s);
        break;
    case UserInterfaceLayoutStrategy::VerticalStack:
    default:
        p = placeVerticalStack(items, width, s);
        break;
    }
    if (height)
        *height = std::max(0, p.height);
    return p.frames;
}

int UserInterfaceLayouter::calculateTargetFramesForLayoutablesAndReturnHeight(
    const std::vector<UserInterfaceLayoutable *> &layoutables, int width, bool assign)
{
    int height = 0;
    const std::vector<QRect> frames = calculateTargetFrames(layoutables, width, &height);
    if (assign) {
        size_t i = 0;
        // The filter must match the one in calculateTargetFrames(), because i advances only for
        // participating items. The bound keeps the index valid should an answer change between the
        // two passes.
        for (UserInterfaceLayoutable *l : layoutables)
            if (l && l->shouldParticipateInLayout() && i < frames.size())
                l->setTargetFrame(frames[i++]);
    }
    return height;
}

void UserInterfaceLayouter::teardown()
{
    // Without strategies the layouter falls back to the default vertical stack; setting new ones
    // makes it fully usable again.
    m_strategies.clear();
}
