#pragma once

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>

class FamilySearchPersonDuplicatesContentView;

class FamilySearchPersonDuplicatesContentViewDelegate
{
public:
    virtual ~FamilySearchPersonDuplicatesContentViewDelegate() = default;
    // Merge and Compare are offered only when the delegate can show their sheets.
    virtual bool familySearchPersonDuplicatesContentViewCanMerge(FamilySearchPersonDuplicatesContentView *) { return false; }
    virtual bool familySearchPersonDuplicatesContentViewCanCompare(FamilySearchPersonDuplicatesContentView *) { return false; }
    virtual void familySearchPersonDuplicatesContentViewWantsToMergeFamilySearchID(FamilySearchPersonDuplicatesContentView *,
                                                                                   const QString &)
    {
    }
    virtual void familySearchPersonDuplicatesContentViewWantsToCompareLocalPersonToFamilySearchID(
        FamilySearchPersonDuplicatesContentView *, const QString &)
    {
    }
    virtual void familySearchPersonDuplicatesContentViewWantsToRejectMatchFamilySearchID(FamilySearchPersonDuplicatesContentView *,
                                                                                         const QString &)
    {
    }
    virtual void familySearchPersonDuplicatesContentViewWantsToShowContextOfFamilySearchID(
        FamilySearchPersonDuplicatesContentView *, const QString &, QWidget *responsibleView)
    {
        Q_UNUSED(responsibleView)
    }
};

// The FamilySearch persons that may be the same person entered twice, one row each with Merge,
// Compare, Not a Match and the person's family.
class FamilySearchPersonDuplicatesContentView : public FamilySearchBaseContentView
{
    Q_OBJECT
public:
    FamilySearchPersonDuplicatesContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchPersonDuplicatesContentView() override;
    void teardown() override;

    FamilySearchPersonDuplicatesContentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FamilySearchPersonDuplicatesContentViewDelegate *delegate) { m_delegate = delegate; }

    const QList<FamilySearchPersonMatchResult> &personDuplicateDictionariesToDisplay() const { return m_duplicates; }
    // An equal list changes nothing (rows and scroll position stay).
    void setPersonDuplicateDictionariesToDisplay(const QList<FamilySearchPersonMatchResult> &duplicates);

    // The rows, in order, named "duplicateRow-<ID>" (each has the buttons "mergeButton",
    // "compareButton", "rejectMatchButton" and "showContextButton").
    QList<QWidget *> rowViews() const { return m_rows; }
    void reloadData();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeRow(const FamilySearchPersonMatchResult &duplicate);

    FamilySearchPersonDuplicatesContentViewDelegate *m_delegate = nullptr;
    QList<FamilySearchPersonMatchResult> m_duplicates;
    QPointer<QLabel> m_explanationLabel;
    QPointer<QScrollArea> m_tableViewScrollView;
    QPointer<QWidget> m_tableView;
    QList<QWidget *> m_rows;
    bool m_reloadedOnce = false;
};
