#pragma once

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

class FamilySearchPersonMatchesContentView;
class Person;

class FamilySearchPersonMatchesContentViewDelegate
{
public:
    virtual ~FamilySearchPersonMatchesContentViewDelegate() = default;
    virtual bool familySearchPersonMatchesContentViewShouldEnableMatchButtonForMatchWithFamilySearchID(
        FamilySearchPersonMatchesContentView *, const QString &)
    {
        return true;
    }
    virtual bool familySearchPersonMatchesContentViewShouldEnableRejectButtonForMatchWithFamilySearchID(
        FamilySearchPersonMatchesContentView *, const QString &)
    {
        return true;
    }
    virtual bool familySearchPersonMatchesContentViewShouldAutoMatchHighlightRowForFamilySearchID(
        FamilySearchPersonMatchesContentView *, const QString &)
    {
        return false;
    }
    // Compare is offered only when the delegate can show a comparison.
    virtual bool familySearchPersonMatchesContentViewCanCompare(FamilySearchPersonMatchesContentView *) { return false; }
    virtual void familySearchPersonMatchesContentViewWantsToMatchLocalPersonToFamilySearchID(
        FamilySearchPersonMatchesContentView *, const QString &)
    {
    }
    virtual void familySearchPersonMatchesContentViewWantsToCompareLocalPersonToFamilySearchID(
        FamilySearchPersonMatchesContentView *, const QString &)
    {
    }
    virtual void familySearchPersonMatchesContentViewWantsToRejectMatchFamilySearchID(
        FamilySearchPersonMatchesContentView *, const QString &)
    {
    }
    virtual void familySearchPersonMatchesContentViewWantsToShowContextOfFamilySearchID(
        FamilySearchPersonMatchesContentView *, const QString &, QWidget *responsibleView)
    {
        Q_UNUSED(responsibleView)
    }
};

// The FamilySearch persons that may be a local person, one row each with Link, Compare, Not a
// Match and the person's family; the person already linked is green, with Link and Not a
// Match off. Above the rows, the local person to compare with.
class FamilySearchPersonMatchesContentView : public FamilySearchBaseContentView
{
    Q_OBJECT
public:
    FamilySearchPersonMatchesContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchPersonMatchesContentView() override;
    void teardown() override;

    FamilySearchPersonMatchesContentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FamilySearchPersonMatchesContentViewDelegate *delegate) { m_delegate = delegate; }

    const QList<FamilySearchPersonMatchResult> &personMatchDictionariesToDisplay() const { return m_matches; }
    // An equal list changes nothing (rows and scroll position stay).
    void setPersonMatchDictionariesToDisplay(const QList<FamilySearchPersonMatchResult> &matches);
    Person *localPersonToDisplayForComparison() const { return m_localPerson; }
    void setLocalPersonToDisplayForComparison(Person *person);

    // The rows, in order (each has the buttons named "matchButton", "compareButton",
    // "rejectMatchButton", "showContextButton" and the label "autoMatchLabel").
    QList<QWidget *> rowViews() const { return m_rows; }
    QLabel *localPersonSummaryNameLabel() const { return m_summaryLabel; }
    void reloadData();

    // A FamilySearch person in a row: the name (bold) with the ID, and the birth and death.
    static QString nameTextOf(const FamilySearchDataConverter::PersonSummary &person, const QString &familySearchID);
    static QString lifeTextOf(const FamilySearchDataConverter::PersonSummary &person);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeRow(const FamilySearchPersonMatchResult &match);
    void updateSummaryView();
    void applyRowColor(QWidget *row) const;
    void applySummaryColor();

    FamilySearchPersonMatchesContentViewDelegate *m_delegate = nullptr;
    QList<FamilySearchPersonMatchResult> m_matches;
    Person *m_localPerson = nullptr;
    QPointer<QLabel> m_summaryLabel;
    QPointer<QScrollArea> m_tableViewScrollView;
    QPointer<QWidget> m_tableView;
    QList<QWidget *> m_rows;
    bool m_reloadedOnce = false;
};
