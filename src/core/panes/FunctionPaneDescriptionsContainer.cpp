/*
 * Holds the path of panes a window shows and a history of earlier paths. While m_currentIndex is
 * -1 the path is live and not part of the history; otherwise it is the history entry at that
 * index. Edits go through mutate, which drops the forward entries, optionally records the old path
 * and then changes it. Moves through history only switch the index and the path, after first
 * recording a live path so that it can be reached again.
 */
#include "core/panes/FunctionPaneDescriptionsContainer.h"

#include <QDebug>

FunctionPaneDescriptionsContainer::FunctionPaneDescriptionsContainer(QObject *parent)
    : QObject(parent)
{
}

FunctionPaneDescriptionsContainer::~FunctionPaneDescriptionsContainer() = default;

std::shared_ptr<FunctionPaneDescriptionsContainer>
FunctionPaneDescriptionsContainer::containerWithRootFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &root)
{
    auto container = std::make_shared<FunctionPaneDescriptionsContainer>();
    if (root)
        container->m_path.append(root);
    return container;
}

FunctionPaneDescriptionPtr FunctionPaneDescriptionsContainer::lastFunctionPaneDescription() const
{
    return m_path.isEmpty() ? nullptr : m_path.last();
}

void FunctionPaneDescriptionsContainer::willChangePath()
{
    // The did signals follow in reverse order, so the notifications for the three keys nest as
    // pairs.
    Q_EMIT willChangeValueForKey(FunctionPaneDescriptionsKey);
    Q_EMIT willChangeValueForKey(CanGoBackKey);
    Q_EMIT willChangeValueForKey(CanGoForwardKey);
}

void FunctionPaneDescriptionsContainer::didChangePath()
{
    Q_EMIT didChangeValueForKey(CanGoForwardKey);
    Q_EMIT didChangeValueForKey(CanGoBackKey);
    Q_EMIT didChangeValueForKey(FunctionPaneDescriptionsKey);
}

// The snapshot comes before the change, so it records the path being left. Callers check their
// arguments first, because entering here already discards forward history.
template <typename Change>
void FunctionPaneDescriptionsContainer::mutate(bool takeSnapshot, Change &&change)
{
    willChangePath();
    collapseHistoryIfNecessary();
    if (takeSnapshot)
        takeHistorySnapshot();
    change();
    didChangePath();
}

void FunctionPaneDescriptionsContainer::collapseHistoryIfNecessary()
{
    if (m_currentIndex == -1)
        return;
    // Drops the shown entry and all after it: with entries A, B, C and index 1 only A stays. B is
    // not lost yet, since the path still holds it, and a snapshot can append it again.
    m_history.erase(m_history.begin() + m_currentIndex, m_history.end());
    m_currentIndex = -1;
}

void FunctionPaneDescriptionsContainer::takeHistorySnapshot()
{
    // Does nothing when called from mutate, which has already collapsed; the public snapshot call
    // relies on it.
    collapseHistoryIfNecessary();
    Q_EMIT willChangeValueForKey(CanGoBackKey);
    Q_EMIT willChangeValueForKey(CanGoForwardKey);
    Snapshot snapshot;
    snapshot.reserve(m_path.size());
    // Descriptions can be changed in place, so the entry stores copies that later edits of the
    // live path do not touch.
    for (const FunctionPaneDescriptionPtr &description : std::as_const(m_path))
        snapshot.append(description->copy());
    // An empty path is not recorded, so history entries are never empty.
    if (!snapshot.isEmpty())
        m_history.append(snapshot);
    Q_EMIT didChangeValueForKey(CanGoForwardKey);
    Q_EMIT didChangeValueForKey(CanGoBackKey);
}

void FunctionPaneDescriptionsContainer::addFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description, bool takeSnapshot)
{
    if (!description)
        return;
    mutate(takeSnapshot, [&] { m_path.append(description); });
}

void FunctionPaneDescriptionsContainer::removeFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description, bool takeSnapshot)
{
    if (!description)
        return;
    mutate(takeSnapshot, [&] { m_path.removeAll(description); });
}

void FunctionPaneDescriptionsContainer::removeLastFunctionPaneDescription(bool takeSnapshot)
{
    // Keeps the root pane: a path of one or none stays as it is.
    if (m_path.size() <= 1)
        return;
    mutate(takeSnapshot, [&] { m_path.removeLast(); });
}

void FunctionPaneDescriptionsContainer::removeFunctionPaneAtIndex(int index, bool takeSnapshot)
{
    if (index < 0 || index >= m_path.size()) {
        qWarning().noquote() << QStringLiteral(
                                    "removeFunctionPaneAtIndex: index %1 outside a path of %2")
                                    .arg(index)
                                    .arg(m_path.size());
        return;
    }
    mutate(takeSnapshot, [&] { m_path.removeAt(index); });
}

void FunctionPaneDescriptionsContainer::removeFunctionPaneDescriptionsToIndex(int index,
                                                                              bool takeSnapshot)
{
    // The pane at the index is the last one kept: for a path of four, index 1 leaves two panes. An
    // index at or past the end returns early and leaves the history alone.
    if (index + 1 >= m_path.size())
        return;
    mutate(takeSnapshot, [&] {
        // Any negative index clears the path. Without the clamp, an index of -2 would keep the
        // loop removing from an empty list.
        while (m_path.size() > qMax(index + 1, 0))
            m_path.removeLast();
    });
}

void FunctionPaneDescriptionsContainer::replaceFunctionPaneWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description, bool takeSnapshot)
{
    if (!description)
        return;
    mutate(takeSnapshot, [&] {
        if (m_path.isEmpty())
            m_path.append(description);
        else
            m_path.last() = description;
    });
}

void FunctionPaneDescriptionsContainer::replaceFunctionPaneAtIndex(
    int index, const FunctionPaneDescriptionPtr &description, bool takeSnapshot)
{
    if (index < 0 || index >= m_path.size() || !description) {
        qWarning().noquote() << QStringLiteral(
                                    "replaceFunctionPaneAtIndex: index %1 outside a path of %2")
                                    .arg(index)
                                    .arg(m_path.size());
        return;
    }
    mutate(takeSnapshot, [&] { m_path[index] = description; });
}

void FunctionPaneDescriptionsContainer::replaceFunctionPaneDescriptionsWithFunctionPaneDescriptions(
    const QList<FunctionPaneDescriptionPtr> &descriptions, bool takeSnapshot)
{
    mutate(takeSnapshot, [&] {
        m_path.clear();
        // Null entries are skipped, since snapshots dereference every description in the path.
        for (const FunctionPaneDescriptionPtr &description : descriptions)
            if (description)
                m_path.append(description);
    });
}

void FunctionPaneDescriptionsContainer::takeHistorySnapshotOfCurrentFunctionPaneDescriptions()
{
    takeHistorySnapshot();
}

void FunctionPaneDescriptionsContainer::goBackInHistory()
{
    // Computed before the snapshot below grows the history. With entries A, B and live path C, i
    // is 2; C is appended as entry 2, the path becomes B and the index 1, and going forward
    // reaches the copy of C.
    const int i = m_currentIndex == -1 ? int(m_history.size()) : m_currentIndex;
    if (i <= 0)
        return;
    if (m_currentIndex == -1)
        takeHistorySnapshot();
    willChangePath();
    // The path now shares the descriptions of the entry, so a change made in place also changes
    // that entry.
    m_path = m_history.at(i - 1);
    m_currentIndex = i - 1;
    didChangePath();
}

void FunctionPaneDescriptionsContainer::goForwardInHistory()
{
    // A live path has nothing ahead of it, and neither has the newest entry.
    if (m_currentIndex == -1 || m_currentIndex + 1 >= m_history.size())
        return;
    willChangePath();
    m_path = m_history.at(m_currentIndex + 1);
    ++m_currentIndex;
    didChangePath();
}

void FunctionPaneDescriptionsContainer::jumpToFunctionPaneDescriptionsInHistoryAtIndex(int index)
{
    if (index < 0 || index >= m_history.size())
        return;
    // Appending the live path at the end does not shift the index checked above.
    if (m_currentIndex == -1)
        takeHistorySnapshot();
    willChangePath();
    m_path = m_history.at(index);
    m_currentIndex = index;
    didChangePath();
}

void FunctionPaneDescriptionsContainer::jumpToFunctionPaneDescriptionsInHistory(
    const Snapshot &snapshot)
{
    if (snapshot.isEmpty())
        return;
    // Compares the shared pointers, not the contents, so the snapshot must hold the very
    // descriptions of a history entry, as the before and after lists do.
    const qsizetype index = m_history.indexOf(snapshot);
    if (index >= 0)
        jumpToFunctionPaneDescriptionsInHistoryAtIndex(int(index));
}

void FunctionPaneDescriptionsContainer::flushHistory()
{
    willChangePath();
    // The current path stays and becomes live, with nothing to go back or forward to.
    m_history.clear();
    m_currentIndex = -1;
    didChangePath();
}

QList<FunctionPaneDescriptionsContainer::Snapshot>
FunctionPaneDescriptionsContainer::allFunctionPaneDescriptionsBeforeCurrentDescription() const
{
    QList<Snapshot> result;
    // Lists the nearest entry first: A, B, C with a live path gives C, B, A, and index 1 gives
    // only A.
    const int start = m_currentIndex == -1 ? int(m_history.size()) - 1 : m_currentIndex - 1;
    for (int i = start; i >= 0; --i)
        result.append(m_history.at(i));
    return result;
}

QList<FunctionPaneDescriptionsContainer::Snapshot>
FunctionPaneDescriptionsContainer::allFunctionPaneDescriptionsAfterCurrentDescription() const
{
    QList<Snapshot> result;
    if (m_currentIndex == -1)
        return result;
    // Also nearest first, which here is history order: index 0 of A, B, C gives B, C.
    for (int i = m_currentIndex + 1; i < m_history.size(); ++i)
        result.append(m_history.at(i));
    return result;
}

bool FunctionPaneDescriptionsContainer::canGoBackInHistory() const
{
    // Mirrors the checks of goBackInHistory: from a live path any entry will do, while the oldest
    // entry has none before it.
    if (m_currentIndex == -1)
        return !m_history.isEmpty();
    return m_currentIndex > 0;
}

bool FunctionPaneDescriptionsContainer::canGoForwardInHistory() const
{
    if (m_currentIndex == -1)
        return false;
    return m_currentIndex + 1 < m_history.size();
}
