/*
 * Declares the section that offers FamilySearch matches for the local person. It stands between
 * two partners: the content view, which draws the rows and calls back through the delegate
 * methods, and the status handler, which supplies the matches and carries out links and
 * rejections. The "should enable" and "should highlight" questions all compare a row's ID with the
 * one the local person is linked to.
 */
#pragma once

#include "familysearch/FamilySearchPersonMatchesContentView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

class FamilySearchPersonStatusHandler;

// The status sheet's matches: the FamilySearch persons that may be the local person, linked,
// compared or rejected through the status handler.
class FamilySearchPersonStatusSectionedViewMatchesView : public FamilySearchSectionedViewBaseSectionView,
                                                         public FamilySearchPersonMatchesContentViewDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewMatchesView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewMatchesView() override;
    void teardown() override;
    // Fills the list from the handler. Having the same name as other base overloads it would hide
    // them, hence the using declaration that follows.
    void update() override;
    using FamilySearchSectionedViewBaseSectionView::update;

    // Null after teardown(), which deletes the list.
    FamilySearchPersonMatchesContentView *matchesContentView() const { return m_contentView; }
    FamilySearchPersonStatusHandler *statusHandler() const;

    // The three questions about a row change nothing and are answered from the current link: the
    // linked row is highlighted, and its match and reject buttons are off.
    bool familySearchPersonMatchesContentViewShouldEnableMatchButtonForMatchWithFamilySearchID(
        FamilySearchPersonMatchesContentView *view, const QString &familySearchID) override;
    bool familySearchPersonMatchesContentViewShouldEnableRejectButtonForMatchWithFamilySearchID(
        FamilySearchPersonMatchesContentView *view, const QString &familySearchID) override;
    bool familySearchPersonMatchesContentViewShouldAutoMatchHighlightRowForFamilySearchID(
        FamilySearchPersonMatchesContentView *view, const QString &familySearchID) override;
    bool familySearchPersonMatchesContentViewCanCompare(FamilySearchPersonMatchesContentView *view) override;
    // The "wants to" methods act on the user's choice. They pass the ID on without checking it
    // against the link again, so the button rules above are what keeps the linked row out.
    void familySearchPersonMatchesContentViewWantsToMatchLocalPersonToFamilySearchID(FamilySearchPersonMatchesContentView *view,
                                                                                     const QString &familySearchID) override;
    void familySearchPersonMatchesContentViewWantsToCompareLocalPersonToFamilySearchID(
        FamilySearchPersonMatchesContentView *view, const QString &familySearchID) override;
    void familySearchPersonMatchesContentViewWantsToRejectMatchFamilySearchID(FamilySearchPersonMatchesContentView *view,
                                                                              const QString &familySearchID) override;
    void familySearchPersonMatchesContentViewWantsToShowContextOfFamilySearchID(FamilySearchPersonMatchesContentView *view,
                                                                                const QString &familySearchID,
                                                                                QWidget *responsibleView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // FamilySearch ID of the handler's local person, or a null string when there is no handler or
    // no person.
    QString linkedID() const;

    // A child widget of this section; the QPointer notices when it is deleted, by teardown() or by
    // Qt.
    QPointer<FamilySearchPersonMatchesContentView> m_contentView;
};
