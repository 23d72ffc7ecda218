#pragma once

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <memory>

class FamilySearchChangeHistoryContentView;
class FamilySearchDisplayAgentWidget;

class FamilySearchChangeHistoryContentViewDelegate
{
public:
    virtual ~FamilySearchChangeHistoryContentViewDelegate() = default;
    // Restore shows only where the delegate says the change can be restored.
    virtual bool canFamilySearchChangeHistoryContentViewRestoreChangeHistoryEntry(FamilySearchChangeHistoryContentView *,
                                                                                 const FamilySearchChangeHistoryEntry &)
    {
        return false;
    }
    virtual void familySearchChangeHistoryContentViewRequestsRestoreOfChange(FamilySearchChangeHistoryContentView *,
                                                                            const FamilySearchChangeHistoryEntry &)
    {
    }
};

// A FamilySearch person's changes, newest first: what changed, when, the contributor's reason,
// the contributor (whose card opens from the row) and Restore where the change can be undone.
class FamilySearchChangeHistoryContentView : public FamilySearchBaseContentView
{
    Q_OBJECT
public:
    FamilySearchChangeHistoryContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchChangeHistoryContentView() override;
    void teardown() override;

    FamilySearchChangeHistoryContentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FamilySearchChangeHistoryContentViewDelegate *delegate) { m_delegate = delegate; }

    const QList<FamilySearchChangeHistoryEntry> &changeHistoryEntriesToDisplay() const { return m_entries; }
    // An equal list changes nothing (rows and scroll position stay).
    void setChangeHistoryEntriesToDisplay(const QList<FamilySearchChangeHistoryEntry> &entries);

    // The rows, in order, named "changeRow-<ID>" (each with the buttons "restoreChangeButton",
    // present only where the change can be restored, and "showAgentButton").
    QList<QWidget *> rowViews() const { return m_rows; }
    QLabel *emptyListLabel() const { return m_emptyLabel; }
    void reloadData();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeRow(const FamilySearchChangeHistoryEntry &entry);
    void showAgent(const QString &agentID, QWidget *button);

    FamilySearchChangeHistoryContentViewDelegate *m_delegate = nullptr;
    QList<FamilySearchChangeHistoryEntry> m_entries;
    QPointer<QScrollArea> m_tableViewScrollView;
    QPointer<QWidget> m_tableView;
    QPointer<QLabel> m_emptyLabel;
    QList<QWidget *> m_rows;
    std::shared_ptr<FamilySearchDisplayAgentWidget> m_agentWidget;
    bool m_reloadedOnce = false;
};
