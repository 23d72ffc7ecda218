#pragma once

#include "core/panes/FunctionPaneDescription.h"

#include <QList>
#include <QObject>

#include <memory>

// The panes of one window as a path (element 0 the root, the last the pane on screen) with a
// back-and-forward history of snapshots. Every change is announced with willChangeValueForKey /
// didChangeValueForKey for "functionPaneDescriptions" (and its dependent keys
// "canGoBackInHistory" and "canGoForwardInHistory"); taking a snapshot alone announces only the
// two history keys. Main thread only.
class FunctionPaneDescriptionsContainer : public QObject
{
    Q_OBJECT
public:
    using Snapshot = QList<FunctionPaneDescriptionPtr>;

    static inline const QString FunctionPaneDescriptionsKey =
        QStringLiteral("functionPaneDescriptions");
    static inline const QString CanGoBackKey = QStringLiteral("canGoBackInHistory");
    static inline const QString CanGoForwardKey = QStringLiteral("canGoForwardInHistory");

    explicit FunctionPaneDescriptionsContainer(QObject *parent = nullptr);
    ~FunctionPaneDescriptionsContainer() override;

    static std::shared_ptr<FunctionPaneDescriptionsContainer>
    containerWithRootFunctionPaneDescription(const FunctionPaneDescriptionPtr &root);

    const QList<FunctionPaneDescriptionPtr> &functionPaneDescriptions() const { return m_path; }
    FunctionPaneDescriptionPtr lastFunctionPaneDescription() const;
    int count() const { return int(m_path.size()); }
    const QList<Snapshot> &functionPaneDescriptionsHistory() const { return m_history; }
    int currentIndexInHistory() const { return m_currentIndex; }

    void addFunctionPaneDescription(const FunctionPaneDescriptionPtr &description,
                                    bool takeHistorySnapshot);
    void removeFunctionPaneDescription(const FunctionPaneDescriptionPtr &description,
                                       bool takeHistorySnapshot);
    void removeLastFunctionPaneDescription(bool takeHistorySnapshot);
    // An index outside the path is logged and ignored.
    void removeFunctionPaneAtIndex(int index, bool takeHistorySnapshot);
    void removeFunctionPaneDescriptionsToIndex(int index, bool takeHistorySnapshot);
    void
    replaceFunctionPaneWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description,
                                                   bool takeHistorySnapshot);
    // An index outside the path is logged and ignored.
    void replaceFunctionPaneAtIndex(int index, const FunctionPaneDescriptionPtr &description,
                                    bool takeHistorySnapshot);
    void replaceFunctionPaneDescriptionsWithFunctionPaneDescriptions(
        const QList<FunctionPaneDescriptionPtr> &descriptions, bool takeHistorySnapshot);

    void takeHistorySnapshotOfCurrentFunctionPaneDescriptions();
    void goBackInHistory();
    void goForwardInHistory();
    void jumpToFunctionPaneDescriptionsInHistoryAtIndex(int index);
    void jumpToFunctionPaneDescriptionsInHistory(const Snapshot &snapshot);
    void flushHistory();
    // Drops the restored snapshot and everything after it (nothing at the live head).
    void collapseHistoryIfNecessary();

    // Older snapshots, newest first (an empty list also when there is no history).
    QList<Snapshot> allFunctionPaneDescriptionsBeforeCurrentDescription() const;
    // Newer snapshots, oldest first.
    QList<Snapshot> allFunctionPaneDescriptionsAfterCurrentDescription() const;
    bool canGoBackInHistory() const;
    bool canGoForwardInHistory() const;

Q_SIGNALS:
    void willChangeValueForKey(const QString &key);
    void didChangeValueForKey(const QString &key);

private:
    void takeHistorySnapshot();
    void willChangePath();
    void didChangePath();
    template <typename Change> void mutate(bool takeSnapshot, Change &&change);

    QList<FunctionPaneDescriptionPtr> m_path;
    QList<Snapshot> m_history;
    int m_currentIndex = -1;
};

using FunctionPaneDescriptionsContainerPtr = std::shared_ptr<FunctionPaneDescriptionsContainer>;
